/*
 * Draws text by looking up each byte in a table of letter sprites, filled once by the constructor
 * through hgeFontReader and AddLetter. Render walks the string with a moving pen, and
 * GetStringWidth sums the same advances, so aligned lines start where their drawn width requires.
 * The two formatting methods write into one static buffer and hand it to Render, printfb after
 * wrapping it in place. Colour, depth and blend mode live in the sprites, while scale, spacing and
 * rotation are applied at drawing time.
 */
#include "framework/hge/hgeFont.h"

#include "framework/hge/NearestInt.h"
#include "framework/hge/hgeFontReader.h"

#include <cstdarg>
#include <cstdio>

HGE* hgeFont::hge = nullptr;
// Shared by all fonts and overwritten by each printf or printfb call; it holds 1023 characters and
// the terminator, and longer text is cut.
char hgeFont::buffer[1024];

hgeFont::hgeFont(const char* filename, bool bMipmap) {
    hge = hgeCreate(HGE_VERSION);

    // The defaults must be set before the file is read, because AddLetter uses the colour, depth,
    // blend mode, height and letter table.
    hTexture = 0;
    fHeight = 0.0f;
    fScale = 1.0f;
    fProportion = 1.0f;
    fRot = 0.0f;
    fTracking = 0.0f;
    fSpacing = 1.0f;
    dwCol = 0xFFFFFFFF;
    fZ = 0.5f;
    nBlend = BLEND_DEFAULT;
    for (int i = 0; i < 256; ++i) {
        letters[i] = nullptr;
        pre[i] = 0.0f;
        post[i] = 0.0f;
    }
    if (filename) {
        hgeFontReader::Read(hge, filename, bMipmap, hTexture,
                            [this](const hgeFontLetter& letter) { AddLetter(letter); });
    }
}

hgeFont::~hgeFont() {
    for (hgeSprite*& letter : letters) {
        delete letter;
        letter = nullptr;
    }
    // The texture has to be freed before Release gives up the engine reference it is freed
    // through.
    if (hTexture) hge->Texture_Free(hTexture);
    hge->Release();
}

void hgeFont::AddLetter(const hgeFontLetter& letter) {
    const unsigned char chr = letter.code;
    // A second line for the same code replaces the first letter; fHeight, however, keeps the
    // tallest height seen.
    delete letters[chr];
    letters[chr] = new hgeSprite(letter.texture, static_cast<float>(letter.x), static_cast<float>(letter.y),
                                 static_cast<float>(letter.w), static_cast<float>(letter.h));
    letters[chr]->SetColor(dwCol);
    letters[chr]->SetZ(fZ);
    letters[chr]->SetBlendMode(nBlend);
    pre[chr] = static_cast<float>(letter.pre);
    post[chr] = static_cast<float>(letter.post);
    if (letter.h > fHeight) fHeight = static_cast<float>(letter.h);
}

hgeSprite* hgeFont::LetterFor(unsigned char c) const {
    if (letters[c]) return letters[c];
    return letters[static_cast<unsigned char>('?')];
}

// The width stops at the first newline, so line may point into longer text. With x 100 and a width
// of 30, right alignment starts at 70 and centring at 85.
float hgeFont::LineStartX(float x, int align, const char* line) const {
    switch (align & HGETEXT_HORZMASK) {
        case HGETEXT_RIGHT:
            return x - GetStringWidth(line, false);
        case HGETEXT_CENTER:
            return x - static_cast<float>(NearestInt(GetStringWidth(line, false) / 2.0f));
        default:
            return x;
    }
}

void hgeFont::Render(float x, float y, int align, const char* string) {
    if (!string) return;
    float fx = LineStartX(x, align, string);
    for (const char* p = string; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            y += static_cast<float>(NearestInt(fHeight * fScale * fSpacing));
            fx = LineStartX(x, align, p + 1);
            continue;
        }
        hgeSprite* letter = LetterFor(c);
        if (!letter) continue;
        // Spacing must come from the letter really drawn, so a byte without a sprite takes the
        // widths of "?" too.
        const unsigned char used = letters[c] ? c : static_cast<unsigned char>('?');
        fx += pre[used] * fScale * fProportion;
        letter->RenderEx(fx, y, fRot, fScale * fProportion, fScale);
        fx += (letter->GetWidth() + post[used] + fTracking) * fScale * fProportion;
    }
}

void hgeFont::printf(float x, float y, int align, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    buffer[sizeof(buffer) - 1] = '\0';
    Render(x, y, align, buffer);
}

void hgeFont::printfb(float x, float y, float w, float h, int align, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    buffer[sizeof(buffer) - 1] = '\0';

    // Word by word: a word that overflows the box starts a new line at the
    // blank before it, or, as the first word of its line, ends the line.
    char* lineStart = buffer;
    char* p = buffer;
    while (*p) {
        char* wordStart = p;
        while (*p && *p != ' ' && *p != '\n') ++p;
        const char saved = *p;
        *p = '\0';
        // The text is cut at the word's end for the moment, so this measures from the line's start
        // through the current word.
        const float lineWidth = GetStringWidth(lineStart, false);
        *p = saved;
        if (lineWidth > w) {
            // A first word wider than the box cannot move down, so it stays and the blank after it
            // becomes the break.
            if (wordStart == lineStart) {
                if (*p) {
                    *p = '\n';
                    lineStart = p + 1;
                }
            } else {
                // Breaks replace blanks, so the text never grows. With 10 units per character and
                // w 50, "aa bb cc" measures 20, 50, then 80, and breaks before "cc".
                wordStart[-1] = '\n';
                lineStart = wordStart;
            }
        }
        if (*p == '\n') lineStart = p + 1;
        if (*p) ++p;
    }

    int lines = 1;
    for (const char* q = buffer; *q; ++q)
        if (*q == '\n') ++lines;
    const float totalHeight = fHeight * fSpacing * fScale * lines;

    // Render takes x as the left edge, right edge or centre depending on align, so x moves to that
    // point of the box.
    switch (align & HGETEXT_HORZMASK) {
        case HGETEXT_RIGHT:
            x += w;
            break;
        case HGETEXT_CENTER:
            x += static_cast<float>(NearestInt(w / 2.0f));
            break;
    }
    switch (align & HGETEXT_VERTMASK) {
        case HGETEXT_BOTTOM:
            y += h - totalHeight;
            break;
        case HGETEXT_MIDDLE:
            y += static_cast<float>(NearestInt((h - totalHeight) / 2.0f));
            break;
    }
    Render(x, y, align, buffer);
}

float hgeFont::GetStringWidth(const char* string, bool bMultiline) const {
    if (!string) return 0.0f;
    float widest = 0.0f;
    const char* p = string;
    while (*p) {
        float lineWidth = 0.0f;
        while (*p && *p != '\n') {
            const unsigned char c = static_cast<unsigned char>(*p);
            const unsigned char used = letters[c] ? c : static_cast<unsigned char>('?');
            // A byte with neither its own letter nor "?" adds nothing, just as Render skips it.
            if (letters[used]) lineWidth += letters[used]->GetWidth() + pre[used] + post[used] + fTracking;
            ++p;
        }
        if (!bMultiline) return lineWidth * fScale * fProportion;
        if (lineWidth > widest) widest = lineWidth;
        while (*p == '\n' || *p == '\r') ++p;
    }
    return widest * fScale * fProportion;
}

void hgeFont::SetColor(DWORD col) {
    dwCol = col;
    for (hgeSprite* letter : letters)
        if (letter) letter->SetColor(col);
}

void hgeFont::SetZ(float z) {
    fZ = z;
    for (hgeSprite* letter : letters)
        if (letter) letter->SetZ(z);
}

void hgeFont::SetBlendMode(int blend) {
    nBlend = blend;
    for (hgeSprite* letter : letters)
        if (letter) letter->SetBlendMode(blend);
}
