// Replaces a file as a whole: the new content goes to a temporary file in
// the same folder, is flushed to the disk and then renamed over the old
// file, so a crash or a failed write never leaves a half-written file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class TiXmlDocument;

namespace OrbinFramework {

class SafeFileWriter {
public:
    // Fills the open temporary file; false aborts the replacement.
    typedef std::function<bool(FILE*)> Filler;

    // False (old file untouched, error logged) when anything fails.
    static bool Write(const std::string& path, const Filler& fill);
    static bool WriteBytes(const std::string& path, const std::string& bytes);
    // The document in TinyXML's own file layout.
    static bool WriteDocument(const std::string& path, const TiXmlDocument& document);
    // Removes the temporaries a killed writer left beside the given files of
    // the folder: regular files named exactly like Write's ("users.xml" +
    // ".tmp" + six letters or digits); nothing else is touched. One log line
    // per file removed; returns how many were.
    static int RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);
    // Why the last failed write failed, for a message to the user.
    static const std::string& LastFailure();
};

}  // namespace OrbinFramework
