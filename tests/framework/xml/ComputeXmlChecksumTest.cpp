#include "framework/xml/ComputeXmlChecksum.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using OrbinFramework::ComputeXmlChecksum;

TEST(ComputeXmlChecksum, FixedElements)
{
    // "<a />\n" = 308 -> 52.
    TiXmlElement empty("a");
    EXPECT_EQ(52, ComputeXmlChecksum(empty));

    // "<b x=\"5\">hi</b>\n" = 1040 -> 16.
    TiXmlElement withText("b");
    withText.SetAttribute("x", 5);
    withText.LinkEndChild(new TiXmlText("hi"));
    EXPECT_EQ(16, ComputeXmlChecksum(withText));

    // The printer's indentation counts: "<c>\n    <d />\n</c>\n" = 948 -> -76.
    TiXmlElement nested("c");
    nested.LinkEndChild(new TiXmlElement("d"));
    EXPECT_EQ(-76, ComputeXmlChecksum(nested));

    // "<ddd />\n" = 511: a low byte of 0xFF reads as -1.
    TiXmlElement minusOne("ddd");
    EXPECT_EQ(-1, ComputeXmlChecksum(minusOne));

    // Bytes above 0x7F wrap like the rest: "<a>" C3 A9 "</a>\n" = 859 -> 91.
    TiXmlElement utf8("a");
    utf8.LinkEndChild(new TiXmlText("\xC3\xA9"));
    EXPECT_EQ(91, ComputeXmlChecksum(utf8));
}

TEST(ComputeXmlChecksum, ChangesWithContentAndReadsTextNodes)
{
    TiXmlText text("abc");  // printed "abc\n" = 304 -> 48
    EXPECT_EQ(48, ComputeXmlChecksum(text));

    TiXmlElement a("save");
    a.SetAttribute("money", 10);
    int8_t before = ComputeXmlChecksum(a);
    a.SetAttribute("money", 11);
    EXPECT_EQ(static_cast<int8_t>(before + 1), ComputeXmlChecksum(a));
}

namespace {

int8_t PrintedSum(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    uint8_t sum = 0;
    for (unsigned char c : printer.Str())
        sum = static_cast<uint8_t>(sum + c);
    return static_cast<int8_t>(sum);
}

// A tree of every node kind the printer prints, with text that needs
// escaping; the same seed gives the same tree.
void Grow(TiXmlNode& parent, unsigned& seed, int depth)
{
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const char* const texts[] = {"plain", "a < b & c > \"d\" 'e'", "\xC3\xA9t\xC3\xA9", "  spaced  ", "x"};
    const unsigned children = depth > 7 ? 0 : next(5);
    for (unsigned k = 0; k < children; ++k) {
        switch (next(8)) {
        case 0: {
            TiXmlText* cdata = new TiXmlText(texts[next(5)]);
            cdata->SetCDATA(true);
            parent.LinkEndChild(cdata);
            break;
        }
        case 1: parent.LinkEndChild(new TiXmlText(texts[next(5)])); break;
        case 2: {
            TiXmlComment* comment = new TiXmlComment();
            comment->SetValue(" note ");
            parent.LinkEndChild(comment);
            break;
        }
        case 3: {
            TiXmlElement* only = new TiXmlElement("t");
            only->LinkEndChild(new TiXmlText(texts[next(5)]));
            parent.LinkEndChild(only);
            break;
        }
        default: {
            TiXmlElement* e = new TiXmlElement(next(2) ? "human" : "com");
            for (unsigned a = next(3); a > 0; --a)
                e->SetAttribute(("a" + std::to_string(a)).c_str(), texts[next(5)]);
            parent.LinkEndChild(e);
            Grow(*e, seed, depth + 1);
        }
        }
    }
}

}  // namespace

// Saves and stores written before keep verifying: the sum is that of the
// printed text, byte for byte.
TEST(ComputeXmlChecksum, IsTheSumOfThePrintedText)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        unsigned state = seed;
        TiXmlElement root("Main");
        Grow(root, state, 0);
        EXPECT_EQ(PrintedSum(root), ComputeXmlChecksum(root));
    }
    TiXmlDocument document;
    document.Parse("<?xml version=\"1.0\" standalone=\"yes\" ?><!DOCTYPE x><!-- c --><Base><Main a='\"'>"
                   "<x/><y>t</y><z>t<w/></z><![CDATA[ <raw> ]]></Main><crc>5</crc></Base>");
    ASSERT_FALSE(document.Error());
    EXPECT_EQ(PrintedSum(document), ComputeXmlChecksum(document));
    EXPECT_EQ(PrintedSum(*document.RootElement()), ComputeXmlChecksum(*document.RootElement()));
}

// A value saved as the empty text prints as "<Tools></Tools>" and reads back
// as an element with no child: both must give the same sum, or the game's
// own save is refused as damaged.
TEST(ComputeXmlChecksum, AnEmptyTextSumsAsItReadsBack)
{
    TiXmlElement main("Main");
    TiXmlElement* tools = new TiXmlElement("Tools");
    tools->LinkEndChild(new TiXmlText(""));
    main.LinkEndChild(tools);
    TiXmlElement* name = new TiXmlElement("Name");
    name->LinkEndChild(new TiXmlText("axe"));
    main.LinkEndChild(name);
    TiXmlPrinter printer;
    main.Accept(&printer);
    TiXmlDocument reread;
    reread.Parse(printer.CStr());
    ASSERT_FALSE(reread.Error());
    ASSERT_EQ(nullptr, reread.RootElement()->FirstChildElement("Tools")->FirstChild());
    EXPECT_EQ(ComputeXmlChecksum(*reread.RootElement()), ComputeXmlChecksum(main));
}

// The printer's text grows with the square of the nesting; the sum does not
// and needs no stack per level.
TEST(ComputeXmlChecksum, DeepTreeWithoutRecursion)
{
    // Each level prints "<a>\n" and "</a>\n" (505) with two indents of 4 * 32
    // per enclosing level; the innermost prints "<a />\n" (308) once.
    auto expected = [](uint64_t levels) {
        uint64_t sum = 308 + levels * 128;
        for (uint64_t d = 0; d < levels; ++d)
            sum += 505 + 2 * d * 128;
        return static_cast<int8_t>(static_cast<uint8_t>(sum));
    };
    for (int levels : {3, 50, 200000}) {
        SCOPED_TRACE(levels);
        TiXmlElement root("a");
        TiXmlNode* at = &root;
        for (int k = 0; k < levels; ++k)
            at = at->LinkEndChild(new TiXmlElement("a"));
        if (levels < 1000) {
            EXPECT_EQ(PrintedSum(root), expected(levels));
        }
        EXPECT_EQ(expected(levels), ComputeXmlChecksum(root));
        // TinyXML deletes a node's children by recursion: free from the inside.
        while (at != &root) {
            TiXmlNode* parent = at->Parent();
            parent->RemoveChild(at);
            at = parent;
        }
    }
}
