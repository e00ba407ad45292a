#include "framework/xml/ComputeXmlChecksum.h"

#include <tinyxml.h>

#include <string>

namespace OrbinFramework {

namespace {

// The sum of the bytes TiXmlPrinter would print, without the text: the
// printer indents each line by four spaces per level, which makes its text
// grow with the square of the nesting. Four spaces add 4 * 32 per level.
class PrintedByteSum {
public:
    uint8_t Of(const TiXmlNode& root) {
        // Walked without recursion, so no nesting can exhaust the stack.
        const TiXmlNode* node = &root;
        while (true) {
            Enter(*node);
            if (IsContainer(*node) && PrintedFirstChild(*node)) {
                node = node->FirstChild();
                continue;
            }
            while (true) {
                Leave(*node);
                if (node == &root) return sum;
                if (node->NextSibling()) {
                    node = node->NextSibling();
                    break;
                }
                node = node->Parent();
            }
        }
    }

private:
    static bool IsContainer(const TiXmlNode& node) { return node.ToElement() || node.ToDocument(); }
    // An empty text as the only child reads back as no child at all, so it
    // counts as none: a saved file's sum is the sum of what reading it gives.
    static const TiXmlNode* PrintedFirstChild(const TiXmlNode& node) {
        const TiXmlNode* first = node.FirstChild();
        const TiXmlText* text = first ? first->ToText() : nullptr;
        if (text && !text->CDATA() && text->ValueStr().empty() && node.LastChild() == first) return nullptr;
        return first;
    }

    void Add(const char* text) {
        for (const char* c = text; *c; ++c) sum = static_cast<uint8_t>(sum + static_cast<unsigned char>(*c));
    }
    void Add(const std::string& text) { Add(text.c_str()); }
    void Indent() { sum = static_cast<uint8_t>(sum + depth * 4 * ' '); }
    void LineBreak() { Add("\n"); }
    // A line of its own: indent, the markup around the value, line break.
    void Line(const char* open, const std::string& value, const char* close) {
        Indent();
        Add(open);
        Add(value);
        Add(close);
        LineBreak();
    }

    void Enter(const TiXmlNode& node) {
        if (const TiXmlElement* element = node.ToElement()) {
            Indent();
            Add("<");
            Add(element->Value());
            for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
                std::string printed;
                a->Print(nullptr, 0, &printed);
                Add(" ");
                Add(printed);
            }
            const TiXmlNode* first = PrintedFirstChild(*element);
            if (!first) {
                Add(" />");
                LineBreak();
            } else {
                Add(">");
                if (first->ToText() && element->LastChild() == first && !first->ToText()->CDATA())
                    simpleTextPrint = true;
                else
                    LineBreak();
            }
            ++depth;
        } else if (const TiXmlText* text = node.ToText()) {
            if (text->CDATA()) {
                Line("<![CDATA[", text->ValueStr(), "]]>");
            } else {
                std::string encoded;
                TiXmlBase::EncodeString(text->ValueTStr(), &encoded);
                if (!simpleTextPrint) Indent();
                Add(encoded);
                if (!simpleTextPrint) LineBreak();
            }
        } else if (const TiXmlDeclaration* declaration = node.ToDeclaration()) {
            std::string printed;
            declaration->Print(nullptr, 0, &printed);
            Line("", printed, "");
        } else if (const TiXmlComment* comment = node.ToComment()) {
            Line("<!--", comment->ValueStr(), "-->");
        } else if (const TiXmlUnknown* unknown = node.ToUnknown()) {
            Line("<", unknown->ValueStr(), ">");
        }
    }

    void Leave(const TiXmlNode& node) {
        const TiXmlElement* element = node.ToElement();
        if (!element) return;
        --depth;
        if (!PrintedFirstChild(*element)) return;
        if (simpleTextPrint)
            simpleTextPrint = false;
        else
            Indent();
        Add("</");
        Add(element->Value());
        Add(">");
        LineBreak();
    }

    uint8_t sum = 0;
    unsigned depth = 0;
    bool simpleTextPrint = false;
};

}  // namespace

int8_t ComputeXmlChecksum(const TiXmlNode& node)
{
    return static_cast<int8_t>(PrintedByteSum().Of(node));
}

}  // namespace OrbinFramework
