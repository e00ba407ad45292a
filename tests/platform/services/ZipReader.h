// Reads entries back from a zip archive with minizip, checking their CRC.
#pragma once

#include <string>
#include <vector>

#include <minizip/unzip.h>

// False when the archive or entry is missing or the CRC does not match.
inline bool ReadZipEntry(const std::string& archive, const std::string& name, std::string* out) {
    unzFile z = unzOpen(archive.c_str());
    if (!z) return false;
    bool ok = unzLocateFile(z, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK;
    if (ok) {
        out->clear();
        char buf[4096];
        int n;
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0) out->append(buf, n);
        ok = n == 0;
        ok = unzCloseCurrentFile(z) == UNZ_OK && ok;
    }
    unzClose(z);
    return ok;
}

inline std::vector<std::string> ZipEntryNames(const std::string& archive) {
    std::vector<std::string> names;
    unzFile z = unzOpen(archive.c_str());
    if (!z) return names;
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        char name[256];
        unz_file_info info;
        if (unzGetCurrentFileInfo(z, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names.push_back(name);
    }
    unzClose(z);
    return names;
}
