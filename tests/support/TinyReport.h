// A finished crash report as the reporter writes them (a zip archive), for a
// report slot of a test: one entry, report.txt, holding the given text.
#pragma once

#include "platform/crash/ZipWriter.h"

#include <string>

inline bool WriteTinyReport(const std::string& path, const std::string& text)
{
    ZipWriter zip;
    if (!zip.Open(path.c_str(), 0))
        return false;
    const bool ok = zip.BeginEntry("report.txt") && zip.Write(text.data(), text.size()) && zip.EndEntry();
    return zip.Close() && ok;
}
