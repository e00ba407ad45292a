// A texture rectangle drawn through a grid of movable, coloured nodes.
#pragma once

#include "platform/hge/hge.h"

#include <vector>

// Reference points for a displacement: the node's regular grid place, the mesh's top left corner
// or its centre.
#define HGEDISP_NODE 0
#define HGEDISP_TOPLEFT 1
#define HGEDISP_CENTER 2

// Nodes are held by value, while the texture is only a handle that the mesh never frees, so it
// must outlive the drawing.
class hgeDistortionMesh {
public:
    hgeDistortionMesh(int cols, int rows);
    hgeDistortionMesh(const hgeDistortionMesh& dm);
    // The default assignment leaves the static engine pointer alone, so the count of engine
    // references stays balanced.
    hgeDistortionMesh& operator=(const hgeDistortionMesh& dm) = default;
    ~hgeDistortionMesh();

    void Render(float x, float y);
    void Clear(DWORD col = 0xFFFFFFFF, float z = 0.5f);

    // Stores the handle only; the texture coordinates change with the next SetTextureRect.
    void SetTexture(HTEXTURE tex) { quad.tex = tex; }
    void SetTextureRect(float x, float y, float w, float h);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetZ(int col, int row, float z);
    void SetColor(int col, int row, DWORD color);
    void SetDisplacement(int col, int row, float dx, float dy, int ref);

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const {
        *x = tx;
        *y = ty;
        *w = width;
        *h = height;
    }
    int GetBlendMode() const { return quad.blend; }
    float GetZ(int col, int row) const;
    DWORD GetColor(int col, int row) const;
    void GetDisplacement(int col, int row, float* dx, float* dy, int ref) const;

    int GetRows() const { return nRows; }
    int GetCols() const { return nCols; }

private:
    bool InRange(int col, int row) const { return col >= 0 && row >= 0 && col < nCols && row < nRows; }
    // Row-major and without a bounds check, so callers test InRange first or loop within the grid:
    // column 3, row 2 of five columns is element 13.
    hgeVertex& Node(int col, int row) { return disp_array[row * nCols + col]; }
    const hgeVertex& Node(int col, int row) const { return disp_array[row * nCols + col]; }

    static HGE* hge;

    std::vector<hgeVertex> disp_array;
    int nRows, nCols;
    float cellw, cellh;
    float tx, ty, width, height;
    hgeQuad quad;
};
