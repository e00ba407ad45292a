// Lays every generated image out on one PNG, with its resource name, so
// the art can be looked at as a whole.
#pragma once

#include "Description.h"

#include <string>

class ContactSheet {
public:
    static bool Render(const Description& d, const std::string& dataDir, const std::string& outPng,
                       std::string& error);
};
