// Replaces a file as a whole: the new content goes to a temporary file in
// the same folder, is flushed to the disk and then renamed over the old
// file, so a crash or a failed write never leaves a half-written file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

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
    // Why the last failed write failed, for a message to the user.
    static const std::string& LastFailure();
};

}  // namespace OrbinFramework
