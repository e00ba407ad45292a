/*
 * Loads the starting island and looks for the first thing wrong with it: an unreadable file, bad
 * XML, a missing Base, Main or crc element, or a checksum mismatch. ReadXml covers the first two;
 * FindDamagedGameData walks the parsed tree, where an empty `why` means no fault so far, and
 * returns the reason with the path.
 */
#include "app/GameDataCheck.h"

#include "framework/hge/Conversions.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "framework/xml/LoadXmlDocument.h"
#include "platform/os/RegularFile.h"

#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

const char* const kShippedStartingIsland = "data\\Map\\island_1.xml";

std::string ElementText(const TiXmlElement* e) { return e && e->GetText() ? e->GetText() : std::string(); }

// The document, or why it cannot be had: not there, not a file, not XML.
std::string ReadXml(const std::string& path, TiXmlDocument& document) {
    std::string why;
    const RegularFile::Status status = RegularFile::Check(path, kMaxXmlFileBytes, &why);
    if (status == RegularFile::Missing) return "is missing";
    if (status != RegularFile::Read) return why;
    std::string refused;
    if (LoadXmlDocument(path, document, refused)) return std::string();
    // `refused` is the loader's own reason; when it is empty, TinyXML's error text and position
    // describe the failure.
    why = "does not parse: " + (refused.empty() ? std::string(document.ErrorDesc()) : refused);
    if (refused.empty() && document.ErrorRow() > 0)
        why += " at line " + std::to_string(document.ErrorRow()) + ", column " + std::to_string(document.ErrorCol());
    return why;
}

}  // namespace

// What the island's load refuses before it reads a single object.
SDataFileFault FindDamagedGameData() {
    TiXmlDocument document;
    std::string why = ReadXml(kShippedStartingIsland, document);
    const TiXmlElement* base = why.empty() ? document.FirstChildElement("Base") : nullptr;
    if (why.empty() && !base) why = "has no \"Base\" element";
    const TiXmlElement* main = base ? base->FirstChildElement("Main") : nullptr;
    if (why.empty() && !main) why = "has no \"Main\" element";
    const TiXmlElement* crc = base ? base->FirstChildElement("crc") : nullptr;
    if (why.empty() && !crc) why = "has no checksum";
    // An empty `why` proves that main and crc were found, so both can be used here. Only the low
    // bytes count: a stored 300 matches a computed 44.
    if (why.empty() && (StringToInt(ElementText(crc)) & 0xFF) != (static_cast<int>(ComputeXmlChecksum(*main)) & 0xFF))
        why = "fails its checksum";
    return why.empty() ? SDataFileFault() : SDataFileFault{kShippedStartingIsland, why};
}

}  // namespace OrbinFramework
