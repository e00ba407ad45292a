// The one way the game reads an XML file into a TinyXML document. The library
// steps over a UTF-8 lead byte's whole length even when the file ends inside
// it, so the bytes are parsed from a buffer that ends in NUL padding, never
// through TiXmlDocument::LoadFile; and it recurses per nested element, so the
// bytes pass CheckXmlNesting first.
#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace OrbinFramework {

// No game or player XML file comes near this size; a larger one is refused
// unread, so it cannot fill the memory (the parsed tree takes many times the
// bytes).
const size_t kMaxXmlFileBytes = 8 * 1024 * 1024;

// Reads the file (a game path, resolved like every data path) into the
// document, line ends mapped as LoadFile maps them. True when it parsed. On
// failure: false, one engine-log line naming the file and the reason, and the
// document's error set (ErrorDesc() says why); the file is left as it is.
// Only a regular file of at most kMaxXmlFileBytes is read (RegularFile): a
// FIFO, device or folder in its place never blocks or floods the reader.
bool LoadXmlDocument(const std::string& path, TiXmlDocument& document);
// The same; a file that exists but is refused before parsing leaves the
// reason in `refused` ("" otherwise), for the reader's own message: not a
// regular file, too large or unreadable (the error is then
// TIXML_ERROR_OPENING_FILE: "is a FIFO (named pipe), not a regular file"),
// or bytes CheckXmlNesting refused (nested too deep, ...).
bool LoadXmlDocument(const std::string& path, TiXmlDocument& document, std::string& refused);
// The bytes of a file as LoadXmlDocument parses them, for a writer that reads
// back what it would write: line ends mapped, CheckXmlNesting (its reason in
// `refused`), then parsed. Logs nothing; false with the document's error set.
bool ParseXmlBytes(const std::string& bytes, TiXmlDocument& document, std::string& refused);

}  // namespace OrbinFramework
