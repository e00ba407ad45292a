// artgen: makes the game's images, fonts, particle files and image resource
// script from the art description, or renders a contact sheet of them.
//   artgen <description> <data folder> <font folder>
//   artgen --sheet <description> <data folder> <out.png>
#include "ContactSheet.h"
#include "Description.h"
#include "Generator.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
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
    bool ok = sheet ? ContactSheet::Render(d, argv[base + 1], argv[base + 2], error)
                    : Generator(argv[base + 1], argv[base + 2]).Run(d, error);
    if (!ok) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
