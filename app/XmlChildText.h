// Small helpers over TinyXML for the records that keep one value per child
// element as its text.
#pragma once

#include <string>

class TiXmlElement;

namespace OrbinFramework {

// The text of the first child element with that name. False when there is
// no such child; a child without text gives the empty text.
bool ReadChildText(const TiXmlElement* parent, const char* name, std::string& text);

// Appends <name>text</name> as the parent's last child and returns it. The
// text is written as it will read back: blanks at either end dropped, a run
// of blanks made one.
TiXmlElement* AppendTextChild(TiXmlElement* parent, const char* name, const std::string& text);

}  // namespace OrbinFramework
