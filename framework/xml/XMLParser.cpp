/*
 * Collects element text for stream readers and feeds whole XML files to them. ParseXMLFile reads
 * all the bytes and passes them through the nesting check; only then does it hand them to the
 * reader in blocks, and the reader's callbacks run inside that loop. The callbacks share m_text:
 * character data is appended to it and either tag empties it. A derived reader must therefore use
 * the text in its own EndElement before it calls the base version.
 */
#include "framework/xml/XMLParser.h"

#include "framework/engine/CHtmlLog.h"
#include "framework/xml/CheckXmlNesting.h"
#include "platform/hge/hge.h"
#include "platform/hge/OpenGameFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace OrbinFramework {

namespace {

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

const int BlockSize = 1024;

}  // namespace

XMLParser::XMLParser() : m_text(new char[TextBufferSize])
{
    m_text[0] = '\0';
}

XMLParser::XMLParser(XMLParser* parent) : expatppNesting(parent), m_text(new char[TextBufferSize])
{
    m_text[0] = '\0';
}

XMLParser::~XMLParser()
{
    delete[] m_text;
}

void XMLParser::StartElement(const XML_Char* name, const XML_Char** atts)
{
    m_text[0] = '\0';
}

void XMLParser::EndElement(const XML_Char* name)
{
    m_text[0] = '\0';
}

void XMLParser::CharData(const XML_Char* text, int len)
{
    if (len <= 0 || !text)
        return;
    // White space alone never reaches a reader. The run is measured within
    // the chunk: expat's buffer past it is not ours to read.
    int run = 0;
    while (run < len && IsXmlSpace(text[run]))
        ++run;
    if (run == len)
        return;
    if (EmptyCharData(text, len))
        return;
    if (len == 1 && (text[0] == '\n' || text[0] == '\r'))
        return;
    // Indented text (a chunk that starts with a TAB) is layout, not a value.
    if (text[0] == '\t')
        return;

    char scratch[TextBufferSize];
    std::memset(scratch, 0, sizeof(scratch));
    // At most 511 bytes are copied into the zeroed buffer, so a NUL always remains at the end for
    // the strlen below.
    std::memcpy(scratch, text, len < TextBufferSize - 1 ? len : TextBufferSize - 1);
    size_t used = std::strlen(m_text);
    // Room leaves one byte for the terminator. With 500 characters held, 11 more fit; of a
    // 20-character chunk the last 9 are dropped.
    size_t room = TextBufferSize - 1 - used;
    size_t add = std::strlen(scratch);
    if (add > room)
        add = room;
    std::memcpy(m_text + used, scratch, add);
    m_text[used + add] = '\0';
}

bool ParseXMLFile(const std::string& path, XMLParser& parser)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    bool missing = false;
    FILE* file = OpenGameFile(path, &missing);
    if (!file) {
        // Anything else standing there was logged by the opening.
        if (missing)
            hge->System_Log("ERROR: Can't open XML file (%s)", path.c_str());
        hge->Release();
        return false;
    }

    // The whole file first: it passes the same nesting guard as every other
    // XML file before a reader sees any of it.
    std::string bytes;
    char block[BlockSize];
    size_t got;
    while ((got = std::fread(block, 1, BlockSize, file)) > 0)
        bytes.append(block, got);
    // A zero from fread means either the end or an error, so the stream is asked which, and before
    // fclose makes it unusable.
    const bool read = !std::ferror(file);
    std::fclose(file);
    std::string refused;
    if (!read) {
        hge->System_Log("ERROR: Can't read XML file (%s)", path.c_str());
        hge->Release();
        return false;
    }
    if (!CheckXmlNesting(bytes.data(), bytes.size(), refused)) {
        hge->System_Log("ERROR: XML Error (%s): %s", path.c_str(), refused.c_str());
        GetHtmlLog()->Error("XML Error (" + path + "): " + refused);
        hge->Release();
        return false;
    }

    bool ok = false;
    try {
        size_t at = 0;
        while (true) {
            // The first block shorter than 1024 bytes is the last: 2500 bytes go in as 1024, 1024
            // and 452. A file of exactly 2048 bytes gets a third, empty block, which tells expat
            // that the document has ended.
            const size_t take = std::min(bytes.size() - at, static_cast<size_t>(BlockSize));
            bool last = take < static_cast<size_t>(BlockSize);
            if (parser.Parse(bytes.data() + at, static_cast<int>(take), last) == XML_STATUS_ERROR) {
                int line = parser.GetCurrentLineNumber();
                const char* error = XML_ErrorString(parser.GetErrorCode());
                if (!error)
                    error = "";
                hge->System_Log("ERROR: XML Error (%s): %s at line %d\n", path.c_str(), error, line);
                GetHtmlLog()->Error(std::string("XML Error (") + path + "):" + error + "at line" +
                                    std::to_string(line));
                break;
            }
            at += take;
            if (last) {
                ok = true;
                break;
            }
        }
    } catch (...) {
        // The reader's callbacks run inside Parse, so whatever they throw lands here and counts as
        // a failed file; the engine reference is still released below.
        hge->System_Log("ERROR: Unknown XML error (%s)", path.c_str());
        GetHtmlLog()->Error(std::string("ERROR: Unknown XML error") + path);
        ok = false;
    }
    hge->Release();
    return ok;
}

}  // namespace OrbinFramework
