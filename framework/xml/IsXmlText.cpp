/*
 * Decodes the text one UTF-8 sequence at a time and stops at the first that is malformed or not an
 * XML character; an empty text passes.
 */
#include "framework/xml/IsXmlText.h"

namespace OrbinFramework {

namespace {

bool IsXmlChar(char32_t c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

}  // namespace

bool IsXmlText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int more = 0;
        char32_t c = lead;
        // The smallest character each length may carry: below it the form is
        // overlong.
        char32_t least = 0;
        // C0, C1 and F5 to FF match no branch but the last: they could only start an overlong form
        // or a value past U+10FFFF.
        if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, c = lead & 0x07, least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0x80) {
            return false;  // a continuation byte alone, or no lead byte of UTF-8
        }
        if (text.size() - i <= static_cast<size_t>(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes; E0 80 AF gives 0x2F, below 0x800, and is
        // refused.
        if (c < least || !IsXmlChar(c)) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

}  // namespace OrbinFramework
