/*
 * Keeps one sprite per character code and lays text out with them. The formatting methods expand
 * their arguments and hand the result to the plain drawing ones; wrapped drawing first breaks a
 * copy of the text into lines, then draws it as ordinary multi-line text. Measuring and drawing
 * choose letters by the same fallback, so alignment agrees with what is drawn. The text buffer is
 * static and shared by all fonts, so its content lasts only until the next Printf or wrapped call.
 */
#include "framework/gui/CBitmapFont.h"

#include "framework/hge/hgeFontReader.h"
#include "framework/hge/hgeSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace OrbinFramework {

HGE* CBitmapFont::s_hge = nullptr;
char CBitmapFont::s_buffer[1024];

namespace {

// The shared buffer keeps at most 1023 characters and its terminator. The
// length is measured first, so a longer text is cut without strncpy's
// unterminated case; memmove, since the text may be the buffer itself.
void CopyToBuffer(char* buffer, size_t size, const char* text) {
    const char* from = text ? text : "";
    const size_t length = strnlen(from, size - 1);
    std::memmove(buffer, from, length);
    buffer[length] = '\0';
}

}  // namespace

CBitmapFont::CBitmapFont(const char* filename, bool mipmap) {
    // Each font takes its own reference to the engine interface, which the destructor gives back
    // with Release.
    s_hge = hgeCreate(HGE_VERSION);
    for (int i = 0; i < 256; ++i) {
        m_letters[i] = nullptr;
        m_pre[i] = 0.0f;
        m_post[i] = 0.0f;
    }
    if (filename) {
        hgeFontReader::Read(s_hge, filename, mipmap, m_texture,
                            [this](const hgeFontLetter& letter) { AddLetter(letter); });
    }
}

CBitmapFont::~CBitmapFont() {
    for (hgeSprite*& letter : m_letters) {
        delete letter;
        letter = nullptr;
    }
    // The texture must be freed before Release, while this font still holds its reference to the
    // interface.
    if (m_texture) s_hge->Texture_Free(m_texture);
    s_hge->Release();
}

void CBitmapFont::AddLetter(const hgeFontLetter& letter) {
    const unsigned char chr = letter.code;
    // If a description lists a code twice, the later letter replaces the earlier one; deleting a
    // null entry does nothing.
    delete m_letters[chr];
    m_letters[chr] = new hgeSprite(letter.texture, static_cast<float>(letter.x), static_cast<float>(letter.y),
                                   static_cast<float>(letter.w), static_cast<float>(letter.h));
    m_letters[chr]->SetColor(m_colour);
    m_letters[chr]->SetZ(m_z);
    m_letters[chr]->SetBlendMode(m_blend);
    m_pre[chr] = static_cast<float>(letter.pre);
    m_post[chr] = static_cast<float>(letter.post);
    // The line height ends up as that of the tallest letter loaded.
    if (letter.h > height) height = static_cast<float>(letter.h);
}

int CBitmapFont::LetterIndex(unsigned char c) const {
    if (m_letters[c]) return c;
    if (m_letters[static_cast<unsigned char>('?')]) return '?';
    return -1;
}

float CBitmapFont::LineWidth(const char* begin, const char* end) const {
    float sum = 0.0f;
    // A null end never equals p, so the scan then runs to the newline or the terminator; Wrap
    // passes a real end to measure part of a line.
    for (const char* p = begin; p != end && *p && *p != '\n'; ++p) {
        const int i = LetterIndex(static_cast<unsigned char>(*p));
        if (i < 0) continue;
        sum += tracking + m_letters[i]->GetWidth() + m_pre[i] + m_post[i];
    }
    // Negative tracking or pre and post values can pull the sum below zero, which would shift
    // aligned text the wrong way.
    if (!(sum > 0.0f)) sum = 0.0f;
    return sum * scale * proportion;
}

float CBitmapFont::GetLineWidth(const char* text) const { return text ? LineWidth(text, nullptr) : 0.0f; }

float CBitmapFont::StartOffset(int align, const char* line) const {
    switch (align & HGETEXT_HORZMASK) {
        case HGETEXT_RIGHT:
            return -GetLineWidth(line);
        case HGETEXT_CENTER:
            return -std::trunc(GetLineWidth(line) / 2.0f);
        default:
            return 0.0f;
    }
}

void CBitmapFont::Render(float x, float y, int align, const char* text) {
    if (!text) return;
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    // The offset d along the line is turned by the rotation, so letters follow the slanted
    // baseline, while the top of each line is passed in unrotated.
    WalkLetters(y, align, text, [&](int i, float d, float top) {
        m_letters[i]->RenderEx(x + c * d, top + s * d, rotation, scale * proportion, scale);
    });
}

void CBitmapFont::Printf(float x, float y, int align, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(s_buffer, sizeof(s_buffer), format, args);
    va_end(args);
    s_buffer[sizeof(s_buffer) - 1] = '\0';
    Render(x, y, align, s_buffer);
}

void CBitmapFont::PrintfWrapped(float x, float y, float w, float h, int align, const char* format, ...) {
    char formatted[sizeof(s_buffer)];
    va_list args;
    va_start(args, format);
    std::vsnprintf(formatted, sizeof(formatted), format, args);
    va_end(args);
    formatted[sizeof(formatted) - 1] = '\0';
    RenderWrapped(x, y, w, h, align, formatted);
}

// Greedy wrapping that overwrites a separator with a newline, so the text never grows. With
// letters 10 wide and w = 50, "aa bb cc" fits "aa bb" at exactly 50; adding "cc" makes 80, so the
// space before it becomes a newline and the result is 2.
int CBitmapFont::Wrap(char* text, float w) const {
    char* lineStart = text;
    char* p = text;
    char* previousSeparator = nullptr;
    int n = 0;
    for (;;) {
        char* wordStart = p;
        char* end = p;
        while (*end && *end != ' ' && *end != '\n') ++end;
        if (LineWidth(lineStart, end) > w) {
            if (wordStart == lineStart || !previousSeparator) {
                // Too wide on its own: it keeps a line to itself.
                if (*end) {
                    *end = '\n';
                    lineStart = end + 1;
                }
            } else {
                *previousSeparator = '\n';
                lineStart = previousSeparator + 1;
            }
            ++n;
        }
        if (*end == '\n') {
            previousSeparator = end;
            // An explicit newline starts a fresh line, so the width is measured from the next
            // character on.
            lineStart = p = end + 1;
            ++n;
            continue;
        }
        if (!*end) {
            ++n;
            break;
        }
        previousSeparator = end;
        p = end + 1;
    }
    return n;
}

int CBitmapFont::RenderWrapped(float x, float y, float w, float h, int align, const char* text) {
    CopyToBuffer(s_buffer, sizeof(s_buffer), text);
    const int n = Wrap(s_buffer, w);

    float tx = x;
    float ty = y;
    // Render takes x as the left edge, right edge or centre depending on the alignment, so the
    // anchor moves to the matching place in the box.
    switch (align & HGETEXT_HORZMASK) {
        case HGETEXT_RIGHT:
            tx = x + w;
            break;
        case HGETEXT_CENTER:
            tx = x + std::trunc(w / 2.0f);
            break;
    }
    // Two lines of height 20 at scale and spacing 1 make a block of 40; centred in a box 100 high,
    // it starts 30 below y.
    const float blockHeight = height * spacing * scale * static_cast<float>(n);
    switch (align & HGETEXT_VERTMASK) {
        case HGETEXT_BOTTOM:
            ty = y + h - blockHeight;
            break;
        case HGETEXT_MIDDLE:
            ty = y + std::trunc((h - blockHeight) / 2.0f);
            break;
    }
    Render(tx, ty, align, s_buffer);
    return n;
}

// Without multiline only the first line counts; with it the widest line wins, and a run of
// newlines and carriage returns after a line is skipped as one break.
float CBitmapFont::GetStringWidth(const char* text, bool multiline) const {
    if (!text) return 0.0f;
    float widest = 0.0f;
    const char* p = text;
    while (*p) {
        float lineWidth = 0.0f;
        while (*p && *p != '\n') {
            const int i = LetterIndex(static_cast<unsigned char>(*p));
            if (i >= 0) lineWidth += m_letters[i]->GetWidth() + m_pre[i] + m_post[i] + tracking;
            ++p;
        }
        if (!multiline) return lineWidth * scale * proportion;
        widest = std::max(widest, lineWidth);
        while (*p == '\n' || *p == '\r') ++p;
    }
    return widest * scale * proportion;
}

void CBitmapFont::SetColor(DWORD colour) {
    // The value is kept as well as applied, because AddLetter gives it to letters created later.
    m_colour = colour;
    for (hgeSprite* letter : m_letters)
        if (letter) letter->SetColor(colour);
}

void CBitmapFont::SetZ(float z) {
    m_z = z;
    for (hgeSprite* letter : m_letters)
        if (letter) letter->SetZ(z);
}

void CBitmapFont::SetBlendMode(int mode) {
    m_blend = mode;
    for (hgeSprite* letter : m_letters)
        if (letter) letter->SetBlendMode(mode);
}

}  // namespace OrbinFramework
