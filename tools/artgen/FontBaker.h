// Renders a TrueType face into an [HGEFONT] description and its bitmap:
// white letters with a dark rim, each cell widened by the margin that the
// font's negative tracking eats, and made tall enough for its line spacing.
#pragma once

#include "Description.h"

#include <string>

class FontBaker {
public:
    explicit FontBaker(std::string fontDir) : fontDir_(std::move(fontDir)) {}
    // Writes <outDir>/<file>.fnt and <file>.png. Returns false with error set.
    bool Bake(const ArtEntry& e, const std::string& outDir, std::string& error) const;

private:
    std::string fontDir_;
};
