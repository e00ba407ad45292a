// Bitmap font read from an [HGEFONT] description. Unlike the engine font, a
// whole line runs along the rotation, so rotated captions stay in one piece.
#pragma once

#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"

#include <cmath>
#include <string>

struct hgeFontLetter;

namespace OrbinFramework {

class CBitmapFont {
public:
    CBitmapFont(const char* filename, bool mipmap);
    ~CBitmapFont();

    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // Draws the text as it stands (no format directives are expanded).
    void Render(float x, float y, int align, const char* text);
    void Printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    void PrintfWrapped(float x, float y, float w, float h, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    // Word-wraps the text as it stands into the box and aligns it there;
    // returns the line count used for the vertical placement.
    int RenderWrapped(float x, float y, float w, float h, int align, const char* text);

    // Width of the text up to its first newline, scaled; never negative.
    float GetLineWidth(const char* text) const;
    float GetStringWidth(const char* text, bool multiline) const;

    void SetColor(DWORD colour);
    void SetZ(float z);
    void SetBlendMode(int mode);
    DWORD GetColor() const { return m_colour; }
    float GetZ() const { return m_z; }
    int GetBlendMode() const { return m_blend; }

    hgeSprite* GetLetter(unsigned char c) const { return m_letters[c]; }
    float GetPre(unsigned char c) const { return m_pre[c]; }
    float GetPost(unsigned char c) const { return m_post[c]; }

    // Set directly by callers, which reset scale and rotation after drawing
    // because fonts are shared.
    float height = 0.0f;
    float scale = 1.0f;
    float proportion = 1.0f;
    float rotation = 0.0f;
    float tracking = 0.0f;
    float spacing = 1.0f;

private:
    void AddLetter(const hgeFontLetter& letter);
    // The character's own letter, else "?", else 0 (no letter, no room).
    int LetterIndex(unsigned char c) const;
    float LineWidth(const char* begin, const char* end) const;
    float StartOffset(int align, const char* line) const;
    // Breaks the text in place into lines no wider than w; returns the
    // line count plus one per word found too wide alone on its line.
    int Wrap(char* text, float w) const;
    // Lays the text out as Render does: calls at (letter index, offset along
    // the line, line top) for each letter drawn.
    template <typename At>
    void WalkLetters(float y, int align, const char* text, At at) {
        float d = StartOffset(align, text);
        for (const char* p = text; *p; ++p) {
            if (*p == '\n') {
                // Lines always go straight down, whatever the sign of the spacing.
                y += std::fabs(std::trunc(height * scale * spacing));
                d = StartOffset(align, p + 1);
                continue;
            }
            const int i = LetterIndex(static_cast<unsigned char>(*p));
            if (i < 0) continue;
            d += m_pre[i] * scale * proportion;
            at(i, d, y);
            d += (m_letters[i]->GetWidth() + m_post[i] + tracking) * scale * proportion;
        }
    }

    static HGE* s_hge;
    static char s_buffer[1024];

    HTEXTURE m_texture = 0;
    hgeSprite* m_letters[256];
    float m_pre[256];
    float m_post[256];
    DWORD m_colour = 0xFFFFFFFF;
    float m_z = 0.5f;
    int m_blend = BLEND_DEFAULT;
};

}  // namespace OrbinFramework
