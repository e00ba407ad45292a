// A texture rectangle drawn as one quad. The sprite keeps no position:
// every drawing call writes the corners into its quad and hands it over.
#pragma once

#include "framework/hge/hgeRect.h"
#include "platform/hge/hge.h"

class hgeSprite {
public:
    hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& spr);
    // Copies every field; engine references are counted per object, not per copy.
    hgeSprite& operator=(const hgeSprite& spr) = default;
    ~hgeSprite();

    void Render(float x, float y);
    // vscale 0 means vscale = hscale.
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    void RenderStretch(float x1, float y1, float x2, float y2);
    void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
    void SetColor(DWORD col, int i = -1);
    void SetZ(float z, int i = -1);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y) {
        hotX = x;
        hotY = y;
    }
    // bHotSpot: the hot spot is mirrored with the sprite.
    void SetFlip(bool bX, bool bY, bool bHotSpot = false);

    void SetTexture2(HTEXTURE tex2, float x, float y, float w, float h);
    void SetTexture2Position(float x, float y) {
        tex2_pos_x = x;
        tex2_pos_y = y;
    }
    void GetTexture2Position(float* x, float* y) const {
        *x = tex2_pos_x;
        *y = tex2_pos_y;
    }

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const {
        *x = tx;
        *y = ty;
        *w = width;
        *h = height;
    }
    DWORD GetColor(int i = 0) const { return quad.v[i].col; }
    float GetZ(int i = 0) const { return quad.v[i].z; }
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float* x, float* y) const {
        *x = hotX;
        *y = hotY;
    }
    void GetFlip(bool* bX, bool* bY) const {
        *bX = bXFlip;
        *bY = bYFlip;
    }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const {
        rect->Set(x - hotX, y - hotY, x - hotX + width, y - hotY + height);
        return rect;
    }
    hgeRect* GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale, hgeRect* rect) const;

    // The quad as last drawn (corners of the last drawing call).
    const hgeQuad& GetQuad() const { return quad; }

protected:
    // Corner texture coordinates of the texel rectangle, then the flips again.
    void SetCornerTexCoords(float x, float y, float w, float h);
    // Corner texture coordinates only, in corner order, flips not applied.
    void StoreTexRect(float x, float y, float w, float h);
    void ReapplyFlip();
    // Corners of the sprite scaled and rotated about its hot spot at (x, y).
    void TransformedCorners(float x, float y, float rot, float hscale, float vscale, float xs[4], float ys[4]) const;
    // Axis-aligned corners from top left (x1, y1) to bottom right (x2, y2).
    void PlaceCorners(float x1, float y1, float x2, float y2);
    void UpdateTex2Offset(float hscale, float vscale, float rot, bool ex);

    static HGE* hge;

    hgeQuad quad;
    float tx, ty, width, height;
    float tex_width, tex_height;
    float hotX, hotY;
    bool bXFlip, bYFlip, bHSFlip;
    float tex2_origin_x, tex2_origin_y;
    float tex2_pos_x, tex2_pos_y;
    float tex2_scale_x, tex2_scale_y;
};
