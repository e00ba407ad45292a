/*
 * Reads an XML file into a TiXmlDocument with a guard between the bytes and the parser.
 * LoadXmlDocument resets the document, reads the file up to a cap and hands the bytes to
 * ParseXmlBytes, which unifies line ends, runs CheckXmlNesting and only then parses. On failure
 * the document carries an error; refused is filled when the reader or the guard gave the reason,
 * and stays empty for a missing file or an error of TinyXML's own.
 */
#include "framework/xml/LoadXmlDocument.h"

#include "framework/xml/CheckXmlNesting.h"

#include "platform/hge/hge.h"
#include "platform/os/RegularFile.h"

#include <cstdio>
#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// More than the longest UTF-8 sequence, so a lead byte cut off at the end of
// the file only ever steps onto NULs.
const size_t kPadding = 8;

void LogFailure(const std::string& line) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("%s", line.c_str());
    hge->Release();
}

// CR LF and a lone CR become LF, as TiXmlDocument::LoadFile reads them.
std::string MapLineEnds(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + kPadding);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            out += bytes[i];
            continue;
        }
        out += '\n';
        // The LF of a pair is skipped, so CR LF CR becomes two line feeds, not three.
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return out;
}

}  // namespace

bool LoadXmlDocument(const std::string& path, TiXmlDocument& document) {
    std::string refused;
    return LoadXmlDocument(path, document, refused);
}

bool LoadXmlDocument(const std::string& path, TiXmlDocument& document, std::string& refused) {
    refused.clear();
    document.Clear();
    document.ClearError();
    document.SetValue(path);
    std::string bytes, why;
    const RegularFile::Status status = RegularFile::ReadAll(path, kMaxXmlFileBytes, &bytes, &why);
    if (status != RegularFile::Read) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        if (status == RegularFile::Missing)
            LogFailure("ERROR: Can't open XML file (" + path + ")");
        else
            LogFailure("ERROR: Can't read XML file (" + path + "): it " + why);
        // Not the markup's fault: the reader's message names the reason.
        if (status != RegularFile::Missing) refused = why;
        return false;
    }
    if (ParseXmlBytes(bytes, document, refused)) return true;
    // A reason here means the guard stopped the text before TinyXML saw it; otherwise the
    // document's own error and row are logged.
    if (!refused.empty()) {
        LogFailure("ERROR: XML Error (" + path + "): " + refused);
        return false;
    }
    std::string where = document.ErrorRow() > 0 ? " at line " + std::to_string(document.ErrorRow()) : "";
    LogFailure("ERROR: XML Error (" + path + "): " + document.ErrorDesc() + where);
    return false;
}

bool ParseXmlBytes(const std::string& bytes, TiXmlDocument& document, std::string& refused) {
    refused.clear();
    std::string text = MapLineEnds(bytes);
    // Comes after the mapping, since lines are counted by line feeds, and before the padding, so
    // the size covers only the file's text.
    if (!CheckXmlNesting(text.data(), text.size(), refused)) {
        document.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    text.append(kPadding, '\0');
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}

}  // namespace OrbinFramework
