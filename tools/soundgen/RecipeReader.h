// Reads a recipe file. Each line is "kind [name] key=value ..."; a value may
// be quoted to hold blanks; '#' starts a comment; an indented line belongs
// to the last line that was not indented.
#pragma once

#include "Directive.h"

#include <string>
#include <vector>

namespace soundgen {

class RecipeReader {
public:
    // Throws std::runtime_error with file and line on a malformed line or a
    // missing file.
    static std::vector<Directive> ReadFile(const std::string& path);
    static std::vector<Directive> ReadText(const std::string& text, const std::string& source);
};

}  // namespace soundgen
