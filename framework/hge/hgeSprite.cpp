/*
 * Draws a textured quad, with an optional second texture laid over it. The setters prepare texture
 * coordinates, colours and depth in the quad; each render call then fills in the corner positions
 * and the second texture's offset and hands the quad to the engine. Corners run (x1,y1), (x2,y1),
 * (x2,y2), (x1,y2) throughout, and flipping relies on that order. Texture coordinates are stored
 * as fractions of the texture size, so tex_width and tex_height must match the texture in use.
 */
#include "framework/hge/hgeSprite.h"

#include <cmath>
#include <utility>

// Shared by all sprites. Both constructors call hgeCreate and the destructor calls Release, so the
// engine references stay paired.
HGE* hgeSprite::hge = nullptr;

hgeSprite::hgeSprite(HTEXTURE texture, float texx, float texy, float w, float h) {
    hge = hgeCreate(HGE_VERSION);

    tx = texx;
    ty = texy;
    width = w;
    height = h;
    if (texture) {
        tex_width = static_cast<float>(hge->Texture_GetWidth(texture));
        tex_height = static_cast<float>(hge->Texture_GetHeight(texture));
    } else {
        // A size of 1 keeps the divisions in StoreTexRect defined when there is no texture.
        tex_width = 1.0f;
        tex_height = 1.0f;
    }
    hotX = 0;
    hotY = 0;
    bXFlip = false;
    bYFlip = false;
    bHSFlip = false;
    tex2_origin_x = tex2_origin_y = 0;
    tex2_pos_x = tex2_pos_y = 0;
    tex2_scale_x = tex2_scale_y = 1.0f;

    quad.tex = texture;
    // Needs tex_width and tex_height set above. No flip is in force yet, so the plain store is
    // enough.
    StoreTexRect(texx, texy, w, h);
    for (hgeVertex& v : quad.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    quad.blend = BLEND_DEFAULT;
}

hgeSprite::hgeSprite(const hgeSprite& spr) {
    *this = spr;
    hge = hgeCreate(HGE_VERSION);
}

hgeSprite::~hgeSprite() { hge->Release(); }

// Turns the second texture's pixel position into a fraction of its size. With position 10, origin
// 2 and a width of 64 the offset is 0.125; in the extended form an hscale of 2 makes it 0.25, and
// the rotation is applied after the scaling.
void hgeSprite::UpdateTex2Offset(float hscale, float vscale, float rot, bool ex) {
    if (!quad.tex2) return;
    const float w2 = static_cast<float>(hge->Texture_GetWidth(quad.tex2));
    const float h2 = static_cast<float>(hge->Texture_GetHeight(quad.tex2));
    if (!ex) {
        quad.tex2_u = (tex2_pos_x - tex2_origin_x) / w2;
        quad.tex2_v = (tex2_pos_y - tex2_origin_y) / h2;
        return;
    }
    const float u = (tex2_pos_x - tex2_origin_x) / w2 * hscale;
    const float v = (tex2_pos_y - tex2_origin_y) / h2 * vscale;
    if (rot != 0.0f) {
        const float c = std::cos(rot), s = std::sin(rot);
        quad.tex2_u = u * c - v * s;
        quad.tex2_v = u * s + v * c;
    } else {
        quad.tex2_u = u;
        quad.tex2_v = v;
    }
}

void hgeSprite::Render(float x, float y) {
    // The hot spot lands on the given point: x 100, hotX 16 and width 32 span 84 to 116.
    PlaceCorners(x - hotX, y - hotY, x - hotX + width, y - hotY + height);
    if (quad.tex2) {
        const float w2 = static_cast<float>(hge->Texture_GetWidth(quad.tex2));
        const float h2 = static_cast<float>(hge->Texture_GetHeight(quad.tex2));
        // Divides the position by quad.tex2_scale, which UpdateTex2Offset doesn't do; the scale
        // must not be zero.
        quad.tex2_u = (tex2_pos_x / quad.tex2_scale - tex2_origin_x) / w2;
        quad.tex2_v = (tex2_pos_y / quad.tex2_scale - tex2_origin_y) / h2;
    }
    hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
    // A vertical scale of zero stands for "same as horizontal".
    if (vscale == 0.0f) vscale = hscale;
    float xs[4], ys[4];
    TransformedCorners(x, y, rot, hscale, vscale, xs, ys);
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
    }
    UpdateTex2Offset(hscale, vscale, rot, true);
    hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    PlaceCorners(x1, y1, x2, y2);
    UpdateTex2Offset(1.0f, 1.0f, 0.0f, false);
    hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    quad.v[0].x = x0;
    quad.v[0].y = y0;
    quad.v[1].x = x1;
    quad.v[1].y = y1;
    quad.v[2].x = x2;
    quad.v[2].y = y2;
    quad.v[3].x = x3;
    quad.v[3].y = y3;
    UpdateTex2Offset(1.0f, 1.0f, 0.0f, false);
    hge->Gfx_RenderQuad(&quad);
}

hgeRect* hgeSprite::GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale, hgeRect* rect) const {
    // Marks the rectangle clean so the first corner replaces its old extent instead of being
    // merged with it.
    rect->Clear();
    float xs[4], ys[4];
    TransformedCorners(x, y, rot, hscale, vscale, xs, ys);
    for (int i = 0; i < 4; ++i) rect->Encapsulate(xs[i], ys[i]);
    return rect;
}

// Takes the corners relative to the hot spot, scales them, rotates them around it by an angle in
// radians and then moves them to x, y. RenderEx and GetBoundingBoxEx share this, so the box
// matches what is drawn for equal arguments.
void hgeSprite::TransformedCorners(float x, float y, float rot, float hscale, float vscale, float xs[4],
                                   float ys[4]) const {
    const float tx1 = -hotX * hscale, ty1 = -hotY * vscale;
    const float tx2 = (width - hotX) * hscale, ty2 = (height - hotY) * vscale;
    const float cx[4] = {tx1, tx2, tx2, tx1}, cy[4] = {ty1, ty1, ty2, ty2};
    if (rot != 0.0f) {
        const float c = std::cos(rot), s = std::sin(rot);
        for (int i = 0; i < 4; ++i) {
            xs[i] = cx[i] * c - cy[i] * s + x;
            ys[i] = cx[i] * s + cy[i] * c + y;
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            xs[i] = cx[i] + x;
            ys[i] = cy[i] + y;
        }
    }
}

void hgeSprite::PlaceCorners(float x1, float y1, float x2, float y2) {
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
    }
}

void hgeSprite::SetFlip(bool bX, bool bY, bool bHotSpot) {
    // Undoes the mirroring in force before the new setting applies: with width 32, a hotX of 10
    // was mirrored to 22, and 32 - 22 gives 10 again.
    if (bHSFlip && bXFlip) hotX = width - hotX;
    if (bHSFlip && bYFlip) hotY = height - hotY;

    bHSFlip = bHotSpot;
    // The hot spot follows the flips as they stand, before this call's.
    if (bHSFlip && bXFlip) hotX = width - hotX;
    if (bHSFlip && bYFlip) hotY = height - hotY;

    // Swaps the left and right corners' coordinates, but only on a change, as a second swap would
    // cancel the first.
    if (bX != bXFlip) {
        std::swap(quad.v[0].tx, quad.v[1].tx);
        std::swap(quad.v[0].ty, quad.v[1].ty);
        std::swap(quad.v[3].tx, quad.v[2].tx);
        std::swap(quad.v[3].ty, quad.v[2].ty);
        bXFlip = !bXFlip;
    }
    if (bY != bYFlip) {
        std::swap(quad.v[0].tx, quad.v[3].tx);
        std::swap(quad.v[0].ty, quad.v[3].ty);
        std::swap(quad.v[1].tx, quad.v[2].tx);
        std::swap(quad.v[1].ty, quad.v[2].ty);
        bYFlip = !bYFlip;
    }
}

void hgeSprite::SetTexture(HTEXTURE tex) {
    quad.tex = tex;
    float tw = 1.0f, th = 1.0f;
    if (tex) {
        tw = static_cast<float>(hge->Texture_GetWidth(tex));
        th = static_cast<float>(hge->Texture_GetHeight(tex));
    }
    // Rescales so that the same pixels stay selected: 0.5 of a 64 wide texture is pixel 32, which
    // becomes 0.25 at a width of 128.
    if (tw != tex_width || th != tex_height) {
        for (hgeVertex& v : quad.v) {
            v.tx = v.tx * tex_width / tw;
            v.ty = v.ty * tex_height / th;
        }
        tex_width = tw;
        tex_height = th;
    }
}

void hgeSprite::SetCornerTexCoords(float x, float y, float w, float h) {
    StoreTexRect(x, y, w, h);
    ReapplyFlip();
}

// Writes unflipped coordinates from a pixel rectangle: x 16 and w 32 on a 64 wide texture give
// 0.25 and 0.75. Once a flip may be set, ReapplyFlip has to follow.
void hgeSprite::StoreTexRect(float x, float y, float w, float h) {
    const float tx1 = x / tex_width, ty1 = y / tex_height;
    const float tx2 = (x + w) / tex_width, ty2 = (y + h) / tex_height;
    const float us[4] = {tx1, tx2, tx2, tx1}, vs[4] = {ty1, ty1, ty2, ty2};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].tx = us[i];
        quad.v[i].ty = vs[i];
    }
}

void hgeSprite::ReapplyFlip() {
    const bool bX = bXFlip, bY = bYFlip, bHS = bHSFlip;
    // With both flags cleared, SetFlip leaves the hot spot as it is and swaps the fresh
    // coordinates once for each flip that was on.
    bXFlip = false;
    bYFlip = false;
    SetFlip(bX, bY, bHS);
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize) {
    tx = x;
    ty = y;
    // Without this the drawn size stays, and the new region is stretched to fit it.
    if (adjSize) {
        width = w;
        height = h;
    }
    SetCornerTexCoords(x, y, w, h);
}

void hgeSprite::SetColor(DWORD col, int i) {
    // Any value other than -1 is used directly as a vertex index, so it must be 0 to 3.
    if (i != -1) {
        quad.v[i].col = col;
        return;
    }
    for (hgeVertex& v : quad.v) v.col = col;
}

void hgeSprite::SetZ(float z, int i) {
    if (i != -1) {
        quad.v[i].z = z;
        return;
    }
    for (hgeVertex& v : quad.v) v.z = z;
}

void hgeSprite::SetTexture2(HTEXTURE tex2, float x, float y, float w, float h) {
    quad.tex2 = tex2;
    quad.blend2 = 2;
    // Offsets left from a previous second texture would otherwise shift the new one.
    tex2_origin_x = tex2_origin_y = 0;
    tex2_pos_x = tex2_pos_y = 0;
    tex2_scale_x = tex2_scale_y = 1.0f;
    float w2 = 1.0f, h2 = 1.0f;
    if (tex2) {
        w2 = static_cast<float>(hge->Texture_GetWidth(tex2));
        h2 = static_cast<float>(hge->Texture_GetHeight(tex2));
    }
    const float tx1 = x / w2, ty1 = y / h2;
    const float tx2 = (x + w) / w2, ty2 = (y + h) / h2;
    const float us[4] = {tx1, tx2, tx2, tx1}, vs[4] = {ty1, ty1, ty2, ty2};
    for (int i = 0; i < 4; ++i) {
        // These are separate from tx and ty, and SetFlip doesn't swap them, so the second layer
        // keeps its orientation when the sprite is flipped.
        quad.v[i].tx2 = us[i];
        quad.v[i].ty2 = vs[i];
    }
}
