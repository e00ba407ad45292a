// installmanifest <folder>: writes <folder>/manifest.txt, the list of what
// the installation in <folder> holds (app.ini and data/), from the files
// the build put there. Run by the build after the data copy, the generators
// and the bake.
#include "framework/engine/CInstallationManifest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using OrbinFramework::CInstallationManifest;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: installmanifest <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<CInstallationManifest::Entry> entries;
    std::string why;
    if (!CInstallationManifest::Describe(folder, &entries, &why)) {
        std::fprintf(stderr, "installmanifest: %s\n", why.c_str());
        return 1;
    }
    const std::filesystem::path target = std::filesystem::path(folder) / CInstallationManifest::FileName;
    const std::filesystem::path temp = target.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << CInstallationManifest::Format(entries);
        if (!out.flush()) {
            std::fprintf(stderr, "installmanifest: %s cannot be written\n", temp.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "installmanifest: %s cannot be written: %s\n", target.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
