// Whether a text from outside the game (a folder's name, say) can go into an
// XML file as it is and read back the same. A file system allows any byte
// but '/' and NUL in a name, so a folder named in Latin-1 or cut inside a
// character would make a document that the reader refuses (CheckXmlNesting
// takes a lead byte followed by markup for a character cut short).
#pragma once

#include <string_view>

namespace OrbinFramework {

// True when the text is UTF-8 throughout (no overlong form, no surrogate,
// nothing beyond U+10FFFF) and every character is one an XML document may
// hold: tab, line feed, carriage return, and from U+0020 up, but for U+FFFE
// and U+FFFF. The printer writes tab and line breaks as references.
bool IsXmlText(std::string_view text);

}  // namespace OrbinFramework
