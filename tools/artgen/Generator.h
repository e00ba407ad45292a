// Turns a description into files: one PNG per image file (frames side by
// side, wrapping at the sheet width), the fonts, the particle files and the
// resource script that declares every image resource.
#pragma once

#include "Description.h"
#include "SheetPlan.h"

#include <string>
#include <vector>

class Generator {
public:
    Generator(std::string outDir, std::string fontDir)
        : outDir_(std::move(outDir)), fontDir_(std::move(fontDir)) {}

    bool Run(const Description& d, std::string& error);

    // Widest sheet; longer strips of frames wrap onto further rows.
    static constexpr int kMaxSheetWidth = 2048;
    static void SheetSize(int w, int h, int frames, int& sheetW, int& sheetH);
    // "data\Resource\a\b.png" for the description's file "a/b.png".
    static std::string ScriptPath(const std::string& file);

private:
    // One image file with every picture placed in it.
    bool DrawImage(const std::vector<const ArtEntry*>& pictures, const SheetPlan& plan, std::string& error);
    std::string outDir_, fontDir_;
};
