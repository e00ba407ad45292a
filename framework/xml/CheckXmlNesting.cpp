#include "framework/xml/CheckXmlNesting.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace OrbinFramework {

namespace {

// TinyXML's white space: the C locale's isspace.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The library takes every byte from 127 up as a letter.
bool IsNameStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 127; }

bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// Bytes the library takes for a character starting with this byte, at most.
int SequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

class Scan {
public:
    Scan(const char* text, size_t size) : s(text), n(size) {
        if (const void* nul = std::memchr(text, '\0', size)) n = static_cast<size_t>(static_cast<const char*>(nul) - text);
    }

    bool Run(std::string& why) {
        if (!CharactersWhole(why)) return false;
        while (i < n) {
            const char* lt = static_cast<const char*>(std::memchr(s + i, '<', n - i));
            if (!lt) return true;
            i = static_cast<size_t>(lt - s);
            const size_t at = i;
            bool more = true;
            if (StartsWith("<!--", false))
                more = SkipPast("-->", i + 4);
            else if (StartsWith("<![CDATA[", false))
                more = SkipPast("]]>", i + 9);
            else if (StartsWith("<?xml", true)) {
                if (!Declaration()) {
                    why = "an XML declaration of a form the game does not read at line " + Line(at);
                    return false;
                }
            } else if (At(i + 1) == '/') {
                // Closing a level; at the top the library reads it as unknown markup.
                if (depth > 0) --depth;
                more = SkipPast(">", i + 2);
            } else if (IsNameStart(At(i + 1))) {
                if (!StartTag(more)) {
                    why = "nested deeper than " + std::to_string(kMaxXmlDepth) + " levels at line " + Line(at);
                    return false;
                }
            } else {
                more = SkipPast(">", i + 1);  // <!DOCTYPE ...>, <?target ...?> and stray '<'
            }
            if (!more) return true;
        }
        return true;
    }

private:
    unsigned char At(size_t k) const { return k < n ? static_cast<unsigned char>(s[k]) : 0; }

    bool StartsWith(const char* literal, bool ignoreCase) const {
        for (size_t k = 0; literal[k]; ++k) {
            unsigned char c = At(i + k);
            if (ignoreCase && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
            if (c != static_cast<unsigned char>(literal[k])) return false;
        }
        return true;
    }

    // False at the end of the text: the library stops there too.
    bool SkipPast(const char* literal, size_t from) {
        const size_t found = std::string_view(s, n).find(literal, from);
        if (found == std::string_view::npos) return false;
        i = found + std::strlen(literal);
        return true;
    }

    std::string Line(size_t at) const {
        return std::to_string(1 + std::count(s, s + std::min(at, n), '\n'));
    }

    // In UTF-8 the library steps over a lead byte's whole sequence: an ASCII
    // byte inside it (a quote, a '<') would be stepped over unseen.
    bool CharactersWhole(std::string& why) const {
        for (size_t k = 0; k < n; ++k) {
            const int length = SequenceLength(At(k));
            for (int m = 1; m < length && k + m < n; ++m) {
                if (At(k + m) < 0x80) {
                    why = "a character cut short at line " + Line(k);
                    return false;
                }
            }
        }
        return true;
    }

    // An element's start tag, at i. Depth grows on '>'; "/>" ends the element
    // at once, one level below the open ones. Where the
    // library would fail (a broken attribute, the end of the text) the scan
    // stops with more = false and the parser gives its own error. False when
    // the nesting goes beyond the limit.
    bool StartTag(bool& more) {
        size_t k = i + 1;
        while (IsNameChar(At(k))) ++k;
        while (true) {
            while (IsSpace(At(k))) ++k;
            const unsigned char c = At(k);
            if (c == '/') {
                if (At(k + 1) != '>') break;
                i = k + 2;
                return depth + 1 <= kMaxXmlDepth;  // an empty element is a level too
            }
            if (c == '>') {
                i = k + 1;
                return ++depth <= kMaxXmlDepth;
            }
            if (!IsNameStart(c)) break;
            while (IsNameChar(At(k))) ++k;
            while (IsSpace(At(k))) ++k;
            if (At(k) != '=') break;
            ++k;
            while (IsSpace(At(k))) ++k;
            const unsigned char quote = At(k);
            if (quote == '"' || quote == '\'') {
                const char* end = static_cast<const char*>(std::memchr(s + k + 1, quote, n - k - 1));
                if (!end) break;
                k = static_cast<size_t>(end - s) + 1;
            } else {
                while (At(k) && !IsSpace(At(k)) && At(k) != '/' && At(k) != '>') ++k;
            }
        }
        more = false;
        return true;
    }

    // <?xml name="value" ...?> with quoted values free of spaces, quotes and
    // markup: the library reads some of its attributes by their quotes and
    // steps over the rest up to a space or '>', and only in this form do both
    // readings end at the same '>'.
    bool Declaration() {
        size_t k = i + 5;
        while (true) {
            while (IsSpace(At(k))) ++k;
            const unsigned char c = At(k);
            if (c == 0) {
                i = n;
                return true;
            }
            if (c == '>' || (c == '?' && At(k + 1) == '>')) {
                i = k + (c == '>' ? 1 : 2);
                return true;
            }
            if (!IsNameStart(c)) return false;
            while (IsNameChar(At(k))) ++k;
            while (IsSpace(At(k))) ++k;
            if (At(k) != '=') return false;
            ++k;
            while (IsSpace(At(k))) ++k;
            const unsigned char quote = At(k);
            if (quote != '"' && quote != '\'') return false;
            ++k;
            for (; At(k) != quote; ++k) {
                const unsigned char v = At(k);
                if (v == 0 || IsSpace(v) || v == '"' || v == '\'' || v == '<' || v == '>' || v == '=') return false;
            }
            ++k;
        }
    }

    const char* s;
    size_t n;
    size_t i = 0;
    int depth = 0;
};

}  // namespace

bool CheckXmlNesting(const char* text, size_t size, std::string& why) {
    why.clear();
    if (!text) return true;
    return Scan(text, size).Run(why);
}

}  // namespace OrbinFramework
