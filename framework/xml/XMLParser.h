// Base of the game's stream readers of XML data files. A reader gathers the
// text of the element it is in (only text on the tags' own line) and may hand
// an element over to a nested reader created with itself as the parent.
#pragma once

#include "platform/xml/expatpp.h"

#include <string>

namespace OrbinFramework {

class XMLParser : public expatppNesting {
public:
    static const int TextBufferSize = 512;

    // Top-level reader with its own expat parser.
    XMLParser();
    // Nested reader: takes every callback until the current element closes,
    // then is deleted by the parsing itself.
    explicit XMLParser(XMLParser* parent);
    ~XMLParser() override;

    // The base versions empty the text buffer.
    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;
    void CharData(const XML_Char* text, int len) override;

    const char* GetText() const { return m_text; }

protected:
    // Text seen since the last start or end tag, NUL-terminated, at most
    // TextBufferSize - 1 characters (longer text is cut).
    char* m_text;
};

// Reads the file, refuses it when CheckXmlNesting does, and feeds it to the
// reader in 1024-byte blocks; true when the whole file parsed. Errors go to the engine log (and the HTML log for bad XML). The
// reader is not deleted.
bool ParseXMLFile(const std::string& path, XMLParser& parser);

}  // namespace OrbinFramework
