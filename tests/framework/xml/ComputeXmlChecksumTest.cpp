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
