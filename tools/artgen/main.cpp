// artgen: makes the game's images, fonts, particle files and image resource
// script from the art description, or renders a contact sheet of them.
//   artgen <description> <data folder> <font folder>
//   artgen --sheet <description> <data folder> <out.png>
//   artgen --screens <data folder> <out folder>
#include "ContactSheet.h"
#include "Description.h"
#include "FrameTrim.h"
#include "Generator.h"
#include "ScreenPreview.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--screens") == 0) {
        std::string error;
        if (!ScreenPreview::Render(argv[2], argv[3], error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    bool sheet = argc > 1 && std::strcmp(argv[1], "--sheet") == 0;
    int base = sheet ? 2 : 1;
    if (argc != base + 3) {
        std::fprintf(stderr, "usage: artgen <description> <data folder> <font folder>\n"
                             "       artgen --sheet <description> <data folder> <out.png>\n");
        return 2;
    }
    Description d;
    std::string error;
    if (!d.Load(argv[base], error)) {
        std::fprintf(stderr, "artgen: %s: %s\n", argv[base], error.c_str());
        return 1;
    }
    // Both the files and the sheet of them see the frames as cut.
    if (!TrimFrames(d.Entries(), error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    bool ok = sheet ? ContactSheet::Render(d, argv[base + 1], argv[base + 2], error)
                    : Generator(argv[base + 1], argv[base + 2]).Run(d, error);
    if (!ok) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
