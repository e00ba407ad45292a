// The guard every XML file passes before TinyXML reads it. The library
// parses nested elements by recursion, so a document nested some tens of
// thousands deep overflows the stack; no file of ours comes near the limit
// (the data and the saves nest fewer than ten levels). The bytes are scanned
// the way the library will read them, so what it will nest is counted.
#pragma once

#include <cstddef>
#include <string>

namespace OrbinFramework {

// Deepest element nesting a file may have; the game's own files stay far
// below it.
constexpr int kMaxXmlDepth = 64;

// True when TinyXML may parse the text (it may still find it malformed). False
// with the reason and its line ("nested deeper than 64 levels at line 65")
// for a document nested deeper than kMaxXmlDepth, a multi-byte character cut
// short by markup (the library would step over that markup) or an XML
// declaration of a form the scan cannot follow. Reading stops at the first NUL
// byte, as the library's does. Linear in the size of the text.
bool CheckXmlNesting(const char* text, size_t size, std::string& why);

}  // namespace OrbinFramework
