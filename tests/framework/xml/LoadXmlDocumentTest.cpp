/*
 * Writes small files into a scratch folder, loads them with LoadXmlDocument and checks the return
 * value, the state of the TiXmlDocument and the lines in the engine log. Damaged, too deep and
 * missing files must fail with a log line that names the path. The log outlives a single test, so
 * each test that reads it clears it first.
 */
#include "framework/xml/LoadXmlDocument.h"

#include "platform/hge/HgeTest.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <tinyxml.h>

using OrbinFramework::LoadXmlDocument;

namespace {

// A match anywhere inside a line is enough, so callers give only the part they care about.
bool Logged(const std::string& text) {
    for (const auto& line : hge_test::LogLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// `levels` elements opened, none closed.
std::string Opened(int levels) {
    // Opened(2) gives "<a><a>". The end tags can be left out because such texts are meant to be
    // refused for their depth first.
    std::string text;
    for (int k = 0; k < levels; ++k) text += "<a>";
    return text;
}

TEST(LoadXmlDocument, ReadsWholeFilesAndRefusesDamagedOnesWithTheFileAndReason) {
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        const char* rootText;  // text of the root's first child element, when it loads
        const char* logged;    // part of the log line, when it does not
    };
    // The count 21 in the NUL row keeps the bytes behind the NUL in the string: 15 of XML, the NUL
    // and the 5 of "<junk". Without it the string would end at the NUL.
    const Case cases[] = {
        {"plain", "<?xml version=\"1.0\"?><a><b>x y</b></a>", true, "x y", nullptr},
        {"longer than one read block", "<a><b>" + std::string(200000, 'q') + "</b></a>", true, nullptr, nullptr},
        {"cut inside a two-byte character", "<?xml version=\"1.0\"?><a>\xdb", false, nullptr, "XML Error ("},
        {"cut inside a four-byte character", "<a>\xf0\x9f", false, nullptr, "XML Error ("},
        {"profile store cut in its checksum",
         "<?xml version=\"1.0\"?><Main><AllUsers><player name=\"Ugo\"/></AllUsers><crc>\xdb", false, nullptr,
         "XML Error ("},
        {"not well-formed", "<a><b></a>", false, nullptr, "XML Error ("},
        {"empty", "", false, nullptr, "XML Error ("},
        {"NUL in the middle ends the text", std::string("<a><b>x</b></a>\0<junk", 21), true, "x", nullptr},
        {"nested 100,000 deep, refused before the parser recurses",
         Opened(100000),
         false, nullptr, "XML Error ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Folder and document are new for each row, so nothing carries over from the row before.
        ScratchFolder folder;
        const std::string path = folder.Write("file.xml", c.bytes);
        hge_test::ClearLog();
        TiXmlDocument doc;
        EXPECT_EQ(LoadXmlDocument(path, doc), c.loads);
        if (c.loads) {
            EXPECT_FALSE(doc.Error());
            ASSERT_NE(doc.RootElement(), nullptr);
            const TiXmlElement* child = doc.RootElement()->FirstChildElement();
            ASSERT_NE(child, nullptr);
            // The row longer than one read block has no rootText; for it only the presence of the
            // child is checked.
            if (c.rootText) {
                EXPECT_STREQ(child->GetText(), c.rootText);
            }
            EXPECT_TRUE(hge_test::LogLines().empty());
        } else {
            EXPECT_TRUE(doc.Error());
            // The pieces join to "XML Error (", the path and "): ", which ties the line to this
            // very file.
            EXPECT_TRUE(Logged(std::string(c.logged) + path + "): ")) << "no line naming the file";
            EXPECT_TRUE(Logged(doc.ErrorDesc())) << "no reason";
        }
    }
}

TEST(LoadXmlDocument, LineEndsCountAsLoadFileCountsThem) {
    ScratchFolder folder;
    hge_test::ClearLog();
    TiXmlDocument doc;
    const std::string path = folder.Write("lines.xml", "<a>\r\n\r<b>\n</a>");
    EXPECT_FALSE(LoadXmlDocument(path, doc));
    EXPECT_EQ(doc.ErrorRow(), 4);
    EXPECT_TRUE(Logged("at line 4"));
    // TinyXML's own LoadFile reads the same file as the reference for the row.
    TiXmlDocument direct;
    EXPECT_FALSE(direct.LoadFile(path));
    EXPECT_EQ(direct.ErrorRow(), doc.ErrorRow());
}

TEST(LoadXmlDocument, ARefusedDocumentGivesItsReasonToTheReader) {
    ScratchFolder folder;
    const std::string path = folder.Write("deep.xml", "<r>\n" + Opened(1000));
    hge_test::ClearLog();
    TiXmlDocument doc;
    std::string refused = "stale";
    EXPECT_FALSE(LoadXmlDocument(path, doc, refused));
    EXPECT_EQ(refused, "nested deeper than 64 levels at line 2");
    EXPECT_TRUE(Logged("ERROR: XML Error (" + path + "): nested deeper than 64 levels at line 2"));
    EXPECT_TRUE(doc.Error());
    // A refusal leaves no partial tree behind, only the error.
    EXPECT_EQ(doc.FirstChild(), nullptr);

    // The same document and string are used again, so the refusal before must leave no trace in
    // either.
    ASSERT_TRUE(LoadXmlDocument(folder.Write("fine.xml", "<a><b/></a>"), doc, refused));
    EXPECT_EQ(refused, "");
    EXPECT_FALSE(LoadXmlDocument(folder.Write("bad.xml", "<a>"), doc, refused));
    EXPECT_EQ(refused, "") << "a parse error is the parser's own";
}

TEST(LoadXmlDocument, MissingFileIsAnOpeningError) {
    ScratchFolder folder;
    hge_test::ClearLog();
    TiXmlDocument doc;
    const std::string path = folder.File("missing.xml");
    EXPECT_FALSE(LoadXmlDocument(path, doc));
    // The error id is what sets a file that cannot be opened apart from one with bad content.
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_TRUE(Logged("ERROR: Can't open XML file (" + path + ")"));
}

TEST(LoadXmlDocument, ADocumentReusedHoldsOnlyTheLastFile) {
    ScratchFolder folder;
    TiXmlDocument doc;
    ASSERT_TRUE(LoadXmlDocument(folder.Write("one.xml", "<one/>"), doc));
    EXPECT_FALSE(LoadXmlDocument(folder.Write("bad.xml", "<two>"), doc));
    // The document has held a tree and then an error by now. Both must be gone, and "three" must
    // be the only root element rather than one added behind "one".
    ASSERT_TRUE(LoadXmlDocument(folder.Write("three.xml", "<three/>"), doc));
    EXPECT_STREQ(doc.RootElement()->Value(), "three");
    EXPECT_EQ(doc.RootElement()->NextSiblingElement(), nullptr);
}

}  // namespace
