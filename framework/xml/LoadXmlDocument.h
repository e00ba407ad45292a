// The one way the game reads an XML file into a TinyXML document. The library
// steps over a UTF-8 lead byte's whole length even when the file ends inside
// it, so the bytes are parsed from a buffer that ends in NUL padding, never
// through TiXmlDocument::LoadFile; and it recurses per nested element, so the
// bytes pass CheckXmlNesting first.
#pragma once

#include <string>

class TiXmlDocument;

namespace OrbinFramework {

// Reads the file (a game path, resolved like every data path) into the
// document, line ends mapped as LoadFile maps them. True when it parsed. On
// failure: false, one engine-log line naming the file and the reason, and the
// document's error set (ErrorDesc() says why); the file is left as it is.
bool LoadXmlDocument(const std::string& path, TiXmlDocument& document);
// The same; a document refused before parsing (CheckXmlNesting: nested too
// deep, ...) also leaves the reason in `refused` ("" otherwise), for the
// reader's own message.
bool LoadXmlDocument(const std::string& path, TiXmlDocument& document, std::string& refused);

}  // namespace OrbinFramework
