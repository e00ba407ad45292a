// Writes a particle system description: the 128-byte little-endian record
// the engine's particle system reads.
#pragma once

#include "Description.h"

#include <string>
#include <vector>

class ParticleFile {
public:
    static std::vector<unsigned char> Encode(const ArtEntry& e);
    static bool Write(const ArtEntry& e, const std::string& path, std::string& error);
};
