// Bitmap font from an [HGEFONT] description: one sprite per byte value,
// drawn letter by letter. Owns its letter sprites and its texture.
#pragma once

#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"

struct hgeFontLetter;

class hgeFont {
public:
    hgeFont(const char* filename, bool bMipmap = false);
    ~hgeFont();

    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    // The text is drawn verbatim, never used as a format.
    void Render(float x, float y, int align, const char* string);
    void printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Wraps the text into the box width and aligns it in the box.
    void printfb(float x, float y, float w, float h, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));

    void SetColor(DWORD col);
    void SetZ(float z);
    void SetBlendMode(int blend);
    void SetScale(float scale) { fScale = scale; }
    void SetProportion(float prop) { fProportion = prop; }
    void SetRotation(float rot) { fRot = rot; }
    void SetTracking(float tracking) { fTracking = tracking; }
    void SetSpacing(float spacing) { fSpacing = spacing; }

    DWORD GetColor() const { return dwCol; }
    float GetZ() const { return fZ; }
    int GetBlendMode() const { return nBlend; }
    float GetScale() const { return fScale; }
    float GetProportion() const { return fProportion; }
    float GetRotation() const { return fRot; }
    float GetTracking() const { return fTracking; }
    float GetSpacing() const { return fSpacing; }

    hgeSprite* GetSprite(char chr) const { return letters[static_cast<unsigned char>(chr)]; }
    float GetPreWidth(char chr) const { return pre[static_cast<unsigned char>(chr)]; }
    float GetPostWidth(char chr) const { return post[static_cast<unsigned char>(chr)]; }
    float GetHeight() const { return fHeight; }
    // Width of the first line (multiline false) or of the widest line.
    float GetStringWidth(const char* string, bool bMultiline = true) const;

private:
    void AddLetter(const hgeFontLetter& letter);
    // The letter drawn for a byte: its own, else "?", else none.
    hgeSprite* LetterFor(unsigned char c) const;
    float LineStartX(float x, int align, const char* line) const;

    static HGE* hge;
    static char buffer[1024];

    HTEXTURE hTexture;
    hgeSprite* letters[256];
    float pre[256];
    float post[256];
    float fHeight;
    float fScale;
    float fProportion;
    float fRot;
    float fTracking;
    float fSpacing;
    DWORD dwCol;
    float fZ;
    int nBlend;
};
