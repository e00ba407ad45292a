// The installation's list for a test's own small program folder, written as
// the build writes it for the real one (tools/manifest).
#pragma once

#include "framework/engine/CInstallationManifest.h"

#include <fstream>
#include <string>
#include <vector>

// False with the reason in `why` when the folder cannot be described.
inline bool WriteFixtureManifest(const std::string& folder, std::string* why = nullptr)
{
    using OrbinFramework::CInstallationManifest;
    std::vector<CInstallationManifest::Entry> entries;
    std::string reason;
    if (!CInstallationManifest::Describe(folder, &entries, &reason)) {
        if (why)
            *why = reason;
        return false;
    }
    std::ofstream out(folder + "/" + CInstallationManifest::FileName, std::ios::binary | std::ios::trunc);
    out << CInstallationManifest::Format(entries);
    return static_cast<bool>(out.flush());
}
