/*
 * Runs a table of XML texts through CheckXmlNesting and compares its verdict and its reason with
 * what each row expects. A text that is accepted and not too long is then parsed by TinyXML, and
 * the resulting tree must not be deeper than kMaxXmlDepth. The parser thus serves as a second
 * judge of what the guard lets through. Small helpers build the deep texts by repetition and
 * measure the tree.
 */
#include "framework/xml/CheckXmlNesting.h"

#include <gtest/gtest.h>

#include <string>
#include <tinyxml.h>

using OrbinFramework::CheckXmlNesting;
using OrbinFramework::kMaxXmlDepth;

namespace {

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += part;
    return out;
}

// `open` nested `levels` deep, each level closed by `close`.
std::string Nested(int levels, const std::string& open = "<a>", const std::string& close = "</a>") {
    // Nested(2) gives "<a><a></a></a>". The two parts need not match, which lets rows put a decoy
    // end tag inside `open` while `close` stays the real one.
    return Repeat(open, levels) + Repeat(close, levels);
}

// Deepest element nesting of what TinyXML made of the text.
int TreeDepth(const TiXmlNode* node) {
    // A node without element children gives 0, so a document holding "<a><b/></a>" gives 2: the
    // document itself is no level, and text or comments are passed over.
    int deepest = 0;
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling())
        if (c->ToElement()) deepest = std::max(deepest, 1 + TreeDepth(c));
    return deepest;
}

// Each row: what the guard says, and, where the library reads the text
// whole, that nothing nested deeper than the limit gets past it. The tricks
// hide levels from a scan that reads the bytes differently from the parser.
TEST(CheckXmlNesting, RefusesWhatTheParserWouldNestTooDeepAndNothingOfOurs) {
    // The smallest depth that must be refused. The reasons in the table spell the limit out as 64,
    // so they have to change together with kMaxXmlDepth.
    const int over = kMaxXmlDepth + 1;
    const struct {
        const char* what;
        std::string text;
        const char* refusedWith;  // part of the reason; nullptr when accepted
    } cases[] = {
        {"a profile store", "<?xml version=\"1.0\" ?>\n<Main>\n    <AllUsers>\n        <player name=\"Ugo\" "
                            "save_file=\"1.xml\">\n            <task>3</task>\n        </player>\n    </AllUsers>\n"
                            "    <crc>-12</crc>\n</Main>\n", nullptr},
        {"at the limit", Nested(kMaxXmlDepth), nullptr},
        {"one level over, named by its line", "<r>\n" + Nested(kMaxXmlDepth), "nested deeper than 64 levels at line 2"},
        {"100,000 levels (the reproducer)", Nested(100000), "nested deeper than 64 levels at line 1"},
        {"unclosed levels count", Repeat("<a>", over), "nested deeper"},
        {"an empty element is a level", Repeat("<a>", kMaxXmlDepth) + "<b/>", "nested deeper"},
        {"siblings do not nest", Repeat("<a><b/></a>", 10000), nullptr},
        {"empty elements do not nest", "<r>" + Repeat("<a x='1' />", 5000) + "</r>", nullptr},
        {"comments, CDATA and markup are no levels",
         "<!DOCTYPE r><r><?pi a?><!-- <a><a><a> --><![CDATA[<a><a>]]></r>", nullptr},
        {"an end tag in an attribute closes nothing", Nested(over, "<a x=\"</a>\" y='/>'>"), "nested deeper"},
        {"an end tag in a comment closes nothing", Nested(over, "<a><!--</a>-->"), "nested deeper"},
        {"an end tag in CDATA closes nothing", Nested(over, "<a><![CDATA[</a>]]>"), "nested deeper"},
        {"an unquoted attribute", Nested(over, "<a x=1>"), "nested deeper"},
        {"levels after a declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Nested(over), "nested deeper"},
        {"a declaration hiding an end of comment",
         "<?xml v=\"><!--\"?>" + Nested(over) + "-->", "XML declaration of a form the game does not read"},
        {"a lead byte stepping over an end tag", "<?xml version=\"1.0\"?>" + Repeat("<a>\xF0</a>", over),
         "a character cut short at line 1"},
        {"whole UTF-8 characters", "<a n=\"J\xC3\xA9r\xC3\xB4me \xE2\x82\xAC \xF0\x9F\x90\x9F\">\xC3\xA9</a>", nullptr},
        {"a file cut inside a character is left to the parser", "<a>\xF0\x9F", nullptr},
        {"the text ends at its first NUL", std::string("<a/>\0", 5) + Nested(over), nullptr},
        {"a broken tag is left to the parser", "<Main>\n<AllUsers <</Main>" + Nested(over), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Not empty at the start, so an accepted text passes only if the guard clears the reason.
        std::string why = "stale";
        // The full size is passed, bytes after a NUL included, so the guard has to stop at the NUL
        // by itself as the parser does.
        const bool accepted = CheckXmlNesting(c.text.data(), c.text.size(), why);
        if (!c.refusedWith) {
            EXPECT_TRUE(accepted) << why;
            EXPECT_EQ("", why);
        } else {
            EXPECT_FALSE(accepted);
            EXPECT_NE(std::string::npos, why.find(c.refusedWith)) << why;
        }
        // The two long sibling rows, of 110,000 and 55,007 bytes, are accepted but not parsed
        // here.
        if (accepted && c.text.size() < 20000) {
            TiXmlDocument doc;
            doc.Parse(c.text.c_str());
            // A parse error is not checked, because the rows left to the parser may cause one; the
            // limit must hold for whatever tree it built.
            EXPECT_LE(TreeDepth(&doc), kMaxXmlDepth);
        }
    }
}

}  // namespace
