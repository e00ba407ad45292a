/*
 * Drives XMLParser through small reader classes that write each event they see into a trace, and
 * compares that trace with the expected order. The first tests hand bytes straight to Parse and
 * cover the gathering of text and the life of nested readers. The later ones go through
 * ParseXMLFile with real files and also check the engine log and the HTML log. Nested readers are
 * created with new and never deleted by the tests; their parents have to free them.
 */
#include "framework/xml/XMLParser.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/HgeTest.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using OrbinFramework::GetHtmlLog;
using OrbinFramework::ParseXMLFile;
using OrbinFramework::XMLParser;

namespace {

typedef std::vector<std::string> Trace;

// Records "<name" on start tags and "name>text" (the gathered text) on end tags.
class Recorder : public XMLParser {
public:
    explicit Recorder(Trace* trace) : m_trace(trace) {}
    // The tag becomes the prefix of this reader's trace lines: "itemx>1" is the end of x as seen
    // by the reader nested on "item".
    Recorder(Recorder* parent, Trace* trace, const char* tag)
        : XMLParser(parent), m_trace(trace), m_tag(tag) {}
    ~Recorder() override
    {
        // Only nested readers have a tag, so the outermost reader leaves no line when it goes.
        if (!m_tag.empty())
            m_trace->push_back("~" + m_tag);
    }

    void StartElement(const XML_Char* name, const XML_Char** atts) override
    {
        m_trace->push_back(m_tag + "<" + name);
        // The pointer is dropped on purpose: the reader is tied to its parent through the
        // constructor and freed from there, so it must come from new. It is created before the
        // base call here, while Chain and Root below create theirs after it; both orders must
        // work.
        if (m_nestOn == name)
            new Recorder(this, m_trace, name);
        XMLParser::StartElement(name, atts);
    }
    void EndElement(const XML_Char* name) override
    {
        // The text is taken before the base class handles the tag, since no text survives from one
        // tag to the next.
        m_trace->push_back(m_tag + name + ">" + GetText());
        XMLParser::EndElement(name);
        // Thrown after the line was recorded, so the trace still shows the tag at which reading
        // stopped.
        if (m_throwOn == name)
            throw std::runtime_error("reader failed");
    }

    // Set by a test after construction. Empty matches no element, and a nested Recorder starts
    // with both empty, so it neither nests further nor throws.
    std::string m_nestOn;
    std::string m_throwOn;

private:
    // Not owned, and it must outlive the reader, whose destructor may still write to it.
    Trace* m_trace;
    std::string m_tag;
};

std::string TextOf(const std::string& xml)
{
    Trace trace;
    Recorder reader(&trace);
    EXPECT_EQ(XML_STATUS_OK, reader.Parse(xml.data(), static_cast<int>(xml.size()), true)) << xml;
    // The last event is the end tag of the outermost element, so "a>12" gives "12". A name holds
    // no '>', so the first one is the separator even when the text has others; "?" means that no
    // event came.
    return trace.empty() ? "?" : trace.back().substr(trace.back().find('>') + 1);
}

}  // namespace

TEST(XMLParser, TextOnlyFromTheTagsLine)
{
    // Expat reports line breaks and entities as chunks of their own. "\n\t\t12\n" arrives as "\n",
    // "\t\t12" and "\n": the middle one starts with a TAB and the others are line breaks, so
    // nothing is left. "x&amp;y" comes in three chunks and is joined again.
    struct Case {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<a>12</a>", "12"},
        {"<a>  </a>", ""},
        {"<a> x</a>", " x"},
        {"<a>\tx</a>", ""},                    // TAB-led chunk is layout
        {"<a>\n\t\t12\n</a>", ""},             // indented value never arrives
        {"<a>\r\n</a>", ""},
        {"<a>x&amp;y</a>", "x&y"},             // entity splits the chunk
        {"<a>x&#65;y&lt;</a>", "xAy<"},
        {"<!DOCTYPE a [<!ENTITY e \"mid\">]><a>1&e;2</a>", "1mid2"},  // declared entities expand
        {"<a>one\ntwo</a>", "onetwo"},         // line breaks dropped
        {"<r><a>5</a>\n\t<b/></r>", ""},       // the end tag of r sees nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, TextOf(c.xml)) << c.xml;
}

TEST(XMLParser, TextIsClearedByEveryTagAndCutAtBufferSize)
{
    Trace trace;
    Recorder reader(&trace);
    std::string xml = "<r>before<a>in</a>after</r>";
    ASSERT_EQ(XML_STATUS_OK, reader.Parse(xml.data(), static_cast<int>(xml.size()), true));
    // "before" is gone once a starts and "in" once it ends, so only "after" is left for the end
    // tag of r.
    EXPECT_EQ((Trace{"<r", "<a", "a>in", "r>after"}), trace);

    std::string longText(2000, 'z');
    // Text that is too long is cut without an error: TextOf still expects Parse to succeed.
    EXPECT_EQ(std::string(XMLParser::TextBufferSize - 1, 'z'), TextOf("<a>" + longText + "</a>"));
}

TEST(XMLParser, NestedReadersTakeOverOneElementEach)
{
    Trace trace;
    Recorder reader(&trace);
    reader.m_nestOn = "item";
    std::string xml =
        "<list><item><x>1</x><y>2</y></item><item/><tail>t</tail></list>";
    ASSERT_EQ(XML_STATUS_OK, reader.Parse(xml.data(), static_cast<int>(xml.size()), true));
    // The nested reader sees the inside, and is deleted just before its
    // parent's end of the element that created it.
    EXPECT_EQ((Trace{"<list", "<item", "item<x", "itemx>1", "item<y", "itemy>2", "~item",
                     "item>", "<item", "~item", "item>", "<tail", "tail>t", "list>"}),
              trace);
    // Back to zero, so the elements handled by nested readers have not upset the count of the
    // outer one.
    EXPECT_EQ(0, reader.depth);
}

TEST(XMLParser, ReadersNestInsideNestedReaders)
{
    Trace trace;
    std::string xml = "<r><a><b><c>3</c></b></a><a/></r>";
    // Each nested reader creates a nested reader of its own for "b".
    class Chain : public XMLParser {
    public:
        Chain(XMLParser* parent, Trace* t, int level) : XMLParser(parent), m_t(t), m_level(level) {}
        ~Chain() override { m_t->push_back("~" + std::to_string(m_level)); }
        void StartElement(const XML_Char* name, const XML_Char** atts) override
        {
            m_t->push_back(std::to_string(m_level) + "<" + name);
            XMLParser::StartElement(name, atts);
            if (std::string(name) == "b")
                new Chain(this, m_t, m_level + 1);
        }

    private:
        Trace* m_t;
        int m_level;
    };
    // Records only end tags, under level 0, which shows that the nested reader is deleted before
    // its parent hears of the end of a.
    class Root : public XMLParser {
    public:
        explicit Root(Trace* t) : m_t(t) {}
        void StartElement(const XML_Char* name, const XML_Char** atts) override
        {
            XMLParser::StartElement(name, atts);
            if (std::string(name) == "a")
                new Chain(this, m_t, 1);
        }
        void EndElement(const XML_Char* name) override
        {
            m_t->push_back(std::string("0>") + name);
            XMLParser::EndElement(name);
        }

    private:
        Trace* m_t;
    };
    Root root(&trace);
    ASSERT_EQ(XML_STATUS_OK, root.Parse(xml.data(), static_cast<int>(xml.size()), true));
    // Level 1 takes over inside the first a and creates level 2 on b, which sees c. The end of b
    // frees level 2 and the end of a frees level 1. The empty second a gets a reader of its own,
    // which sees nothing before it is freed.
    EXPECT_EQ((Trace{"1<b", "2<c", "~2", "~1", "0>a", "~1", "0>a", "0>r"}), trace);
}

TEST(XMLParser, BrokenDocumentFreesReadersStillNested)
{
    // Leak checking shows a nested reader left behind.
    Trace trace;
    {
        // The reader lives in an inner scope so that its destructor has run before the trace is
        // examined; freeing the reader nested on "item" writes the last line.
        Recorder reader(&trace);
        reader.m_nestOn = "item";
        std::string xml = "<list><item><x>1</x><y>";
        // The false says that more input may follow, so the unclosed elements are no error yet and
        // the nested reader is still in place.
        EXPECT_EQ(XML_STATUS_OK, reader.Parse(xml.data(), static_cast<int>(xml.size()), false));
    }
    EXPECT_EQ("~item", trace.back());
}

class ParseXMLFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge_test::Reset();
        hge_test::ClearLog();
        // The HTML log is reached through a global accessor, so it is pointed at this test's own
        // folder before the header is written; otherwise rows of another test could be counted.
        GetHtmlLog()->SetFileName(m_folder.File("Log.html"));
        GetHtmlLog()->WriteHeader();
    }
    int HtmlErrorRows() const
    {
        std::string html = m_folder.Read("Log.html");
        int n = 0;
        // Counts the cells that read "Error:", so a result of 1 also proves that the error was not
        // written twice.
        for (size_t at = html.find(">Error:<"); at != std::string::npos;
             at = html.find(">Error:<", at + 1))
            ++n;
        return n;
    }
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : hge_test::LogLines())
            if (l.find(line) != std::string::npos)
                return true;
        return false;
    }

    ScratchFolder m_folder;
};

TEST_F(ParseXMLFileTest, MissingFileIsLoggedOnlyInTheEngineLog)
{
    Trace trace;
    Recorder reader(&trace);
    std::string path = m_folder.File("none.xml");
    EXPECT_FALSE(ParseXMLFile(path, reader));
    EXPECT_TRUE(Logged("ERROR: Can't open XML file (" + path + ")"));
    EXPECT_EQ(0, HtmlErrorRows());
}

TEST_F(ParseXMLFileTest, MalformedFileKeepsWhatWasReadAndNamesTheLine)
{
    m_folder.Write("bad.xml", "<list>\n<a>1</a>\n<b>2</c>\n</list>\n");
    Trace trace;
    Recorder reader(&trace);
    std::string path = m_folder.File("bad.xml");
    EXPECT_FALSE(ParseXMLFile(path, reader));
    EXPECT_EQ((Trace{"<list", "<a", "a>1", "<b"}), trace);
    EXPECT_TRUE(Logged("ERROR: XML Error (" + path + "): mismatched tag at line 3"));
    EXPECT_EQ(1, HtmlErrorRows());
    // The HTML row holds the same parts without spaces between them, so the expected text runs
    // together here, unlike the engine log line.
    EXPECT_NE(std::string::npos,
              m_folder.Read("Log.html").find("XML Error (" + path + "):mismatched tagat line3"));
}

TEST_F(ParseXMLFileTest, DeeplyNestedFileIsRefusedBeforeAnyReaderSeesIt)
{
    std::string deep = "<list>\n";
    for (int k = 0; k < 100000; ++k)
        deep += "<a>";
    m_folder.Write("deep.xml", deep);
    Trace trace;
    Recorder reader(&trace);
    std::string path = m_folder.File("deep.xml");
    EXPECT_FALSE(ParseXMLFile(path, reader));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Logged("ERROR: XML Error (" + path + "): nested deeper than 64 levels at line 2"));
    EXPECT_EQ(1, HtmlErrorRows());
}

TEST_F(ParseXMLFileTest, FileSizesAroundTheBlockSize)
{
    // One byte short of a 1024-byte block, exactly one block, one byte over, and several blocks.
    for (size_t size : {size_t(1023), size_t(1024), size_t(1025), size_t(3000)}) {
        std::string head = "<r>", tail = "</r>\n";
        // Pads the text so that the file has exactly the wanted size: 1023 - 3 - 5 gives 1015
        // letters.
        std::string xml = head + std::string(size - head.size() - tail.size(), 'q') + tail;
        ASSERT_EQ(size, xml.size());
        m_folder.Write("sized.xml", xml);
        Trace trace;
        Recorder reader(&trace);
        EXPECT_TRUE(ParseXMLFile(m_folder.File("sized.xml"), reader)) << size;
        ASSERT_EQ(2u, trace.size()) << size;
        // Holds only while TextBufferSize - 1 is at most 1015, the letters in the smallest file;
        // with a larger buffer the text would no longer be cut.
        EXPECT_EQ("r>" + std::string(XMLParser::TextBufferSize - 1, 'q'), trace[1]) << size;
    }
}

TEST_F(ParseXMLFileTest, ThrowingReaderIsCaughtAndLogged)
{
    m_folder.Write("ok.xml", "<list><a>1</a><b>2</b></list>");
    Trace trace;
    Recorder reader(&trace);
    reader.m_throwOn = "a";
    std::string path = m_folder.File("ok.xml");
    // The exception must not leave ParseXMLFile; the caller sees only false and the log lines.
    EXPECT_FALSE(ParseXMLFile(path, reader));
    EXPECT_EQ((Trace{"<list", "<a", "a>1"}), trace);  // stopped at the throw
    EXPECT_TRUE(Logged("ERROR: Unknown XML error (" + path + ")"));
    EXPECT_NE(std::string::npos, m_folder.Read("Log.html").find("ERROR: Unknown XML error" + path));
}
