/*
 * Checks IsXmlText against a table of byte strings and backs each acceptance with a round trip.
 * The text is printed as an attribute by TinyXML, parsed again by ParseXmlBytes and compared with
 * the original. One refused text is sent the same way at the end and must fail.
 */
#include "framework/xml/IsXmlText.h"

#include "framework/xml/LoadXmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <tinyxml.h>

using OrbinFramework::IsXmlText;
using OrbinFramework::ParseXmlBytes;

namespace {

// The text as an attribute of a printed document, read back the way the
// game reads its files.
bool ReadsBackAsWritten(const std::string& text) {
    TiXmlDocument out;
    TiXmlElement* e = new TiXmlElement("p");
    // The document takes over the element and frees it, so there is no delete here.
    out.LinkEndChild(e);
    e->SetAttribute("f", text);
    TiXmlPrinter printer;
    out.Accept(&printer);
    TiXmlDocument in;
    std::string refused;
    // A parse that succeeds without a root element also counts as a failure, which keeps the next
    // line from using a null root.
    if (!ParseXmlBytes(printer.Str(), in, refused) || !in.RootElement()) return false;
    const char* read = in.RootElement()->Attribute("f");
    // Attribute gives null when the name is missing, so that is tested before the comparison.
    return read && text == read;
}

// Every text said to be XML's reads back whole through the game's own
// reader; the bytes that broke the profile store are refused.
TEST(IsXmlText, TakesWhatReadsBackAndRefusesBytesThatAreNoUtf8OrNoXmlCharacter) {
    const struct {
        const char* what;
        std::string text;
        bool xml;
    } cases[] = {
        {"ASCII path", "/home/ugo/.local/share/Zeltworks/Tarvelo/1.xml", true},
        {"empty", "", true},
        {"two, three and four bytes", "Jos\xc3\xa9 \xe5\xb3\xb6 \xf0\x9f\x8c\xb4", true},
        {"the last character", "\xf4\x8f\xbf\xbf", true},
        {"tab, line feed, carriage return", "a\tb\nc\rd", true},
        {"markup characters", "a & b <c> \"d\" 'e' &#x41;", true},
        {"DEL", "\x7f", true},
        {"Latin-1 before a separator", "caf\xe9/1.xml", false},
        {"Latin-1 at the end", "J\xfcrgen", false},
        {"a sequence cut at the end", "lead\xc3", false},
        {"a sequence cut by a separator", "lead\xe5\xb3/1.xml", false},
        {"a lone continuation byte", "a\x80z", false},
        {"0xFF alone", "\xff", false},
        {"0xC0, never a lead byte", "\xc0\xaf", false},
        {"overlong slash", "\xe0\x80\xaf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
        {"U+FFFE", "\xef\xbf\xbe", false},
        {"control byte 0x01", "a\x01z", false},
        {"escape", "\x1b[0m", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.xml, IsXmlText(c.text));
        // The check runs one way only: a refused row is not required to fail the round trip.
        if (c.xml) {
            EXPECT_TRUE(ReadsBackAsWritten(c.text));
        }
    }
    EXPECT_FALSE(ReadsBackAsWritten("caf\xe9/1.xml")) << "the reader refuses what the store once wrote";
}

}  // namespace
