/*
 * Holds a grid of vertices and draws it as textured quads between neighbouring nodes.
 * SetTextureRect fixes the cell size and the texture coordinates, SetDisplacement and the colour
 * and depth setters change single nodes, and Render adds the screen position without altering
 * them. Node positions are stored relative to the mesh's top left corner. The texture must be set
 * before SetTextureRect, which divides by that texture's size.
 */
#include "framework/hge/hgeDistortionMesh.h"

// One pointer is shared by all meshes; each constructor takes an engine reference and the
// destructor releases it.
HGE* hgeDistortionMesh::hge = nullptr;

namespace {
// A damaged script could ask for any grid; far beyond what a screen can show.
const long long kMaxNodes = 1 << 20;
}  // namespace

hgeDistortionMesh::hgeDistortionMesh(int cols, int rows) {
    hge = hgeCreate(HGE_VERSION);

    nRows = rows > 0 ? rows : 0;
    nCols = cols > 0 ? cols : 0;
    // Multiplying as long long avoids int overflow; 1024 x 1024 nodes just fit, 2000 x 1000 do
    // not.
    if (static_cast<long long>(nRows) * nCols > kMaxNodes) {
        hge->System_Log("Distortion mesh of %d x %d nodes is too large; it stays empty.", cols, rows);
        nRows = nCols = 0;
    }
    cellw = cellh = 0;
    tx = ty = width = height = 0;

    quad.tex = 0;
    quad.blend = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;

    hgeVertex node{};
    node.z = 0.5f;
    node.col = 0xFFFFFFFF;
    disp_array.assign(static_cast<size_t>(nRows) * nCols, node);
}

hgeDistortionMesh::hgeDistortionMesh(const hgeDistortionMesh& dm) {
    hge = hgeCreate(HGE_VERSION);
    *this = dm;
}

hgeDistortionMesh::~hgeDistortionMesh() { hge->Release(); }

void hgeDistortionMesh::SetTextureRect(float x, float y, float w, float h) {
    tx = x;
    ty = y;
    width = w;
    height = h;

    float tw = w, th = h;
    // Without a texture the rectangle's own size is the divisor, so the coordinates span exactly
    // 1.
    if (quad.tex) {
        tw = static_cast<float>(hge->Texture_GetWidth(quad.tex));
        th = static_cast<float>(hge->Texture_GetHeight(quad.tex));
    }
    // Five columns over a width of 64 give four cells of 16.
    cellw = w / (nCols - 1);
    cellh = h / (nRows - 1);

    for (int j = 0; j < nRows; ++j) {
        for (int i = 0; i < nCols; ++i) {
            hgeVertex& v = Node(i, j);
            v.tx = (x + i * cellw) / tw;
            v.ty = (y + j * cellh) / th;
            // Placing the nodes on the regular grid drops earlier displacements; colour and depth
            // stay.
            v.x = i * cellw;
            v.y = j * cellh;
        }
    }
}

// Puts the nodes back on the grid with the cell size of the last SetTextureRect; texture
// coordinates are kept.
void hgeDistortionMesh::Clear(DWORD col, float z) {
    for (int j = 0; j < nRows; ++j) {
        for (int i = 0; i < nCols; ++i) {
            hgeVertex& v = Node(i, j);
            v.x = i * cellw;
            v.y = j * cellh;
            v.col = col;
            v.z = z;
        }
    }
}

void hgeDistortionMesh::Render(float x, float y) {
    // The last row and column only close cells: 3 x 3 nodes give 4 quads, an empty mesh none.
    for (int j = 0; j < nRows - 1; ++j) {
        for (int i = 0; i < nCols - 1; ++i) {
            const hgeVertex* corners[4] = {&Node(i, j), &Node(i + 1, j), &Node(i + 1, j + 1), &Node(i, j + 1)};
            for (int k = 0; k < 4; ++k) {
                hgeVertex& q = quad.v[k];
                q.x = x + corners[k]->x;
                q.y = y + corners[k]->y;
                q.z = corners[k]->z;
                q.col = corners[k]->col;
                q.tx = corners[k]->tx;
                q.ty = corners[k]->ty;
                q.tx2 = 0.0f;
                q.ty2 = 0.0f;
            }
            hge->Gfx_RenderQuad(&quad);
        }
    }
}

void hgeDistortionMesh::SetZ(int col, int row, float z) {
    if (InRange(col, row)) Node(col, row).z = z;
}

void hgeDistortionMesh::SetColor(int col, int row, DWORD color) {
    if (InRange(col, row)) Node(col, row).col = color;
}

float hgeDistortionMesh::GetZ(int col, int row) const { return InRange(col, row) ? Node(col, row).z : 0.0f; }

DWORD hgeDistortionMesh::GetColor(int col, int row) const { return InRange(col, row) ? Node(col, row).col : 0; }

void hgeDistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int ref) {
    if (!InRange(col, row)) return;
    switch (ref) {
        case HGEDISP_NODE:
            // The offset becomes a position: in column 2 with cells 16 wide, a dx of 3 is stored
            // as 35.
            dx += col * cellw;
            dy += row * cellh;
            break;
        case HGEDISP_CENTER:
            // Adds half the mesh's width, which is 32 for five columns with cells 16 wide.
            dx += cellw * (nCols - 1) / 2;
            dy += cellh * (nRows - 1) / 2;
            break;
        default:
            break;
    }
    Node(col, row).x = dx;
    Node(col, row).y = dy;
}

void hgeDistortionMesh::GetDisplacement(int col, int row, float* dx, float* dy, int ref) const {
    // For a node out of range, as for an unknown ref, the outputs keep the caller's values.
    if (!InRange(col, row)) return;
    const hgeVertex& v = Node(col, row);
    switch (ref) {
        case HGEDISP_NODE:
            *dx = v.x - col * cellw;
            *dy = v.y - row * cellh;
            break;
        case HGEDISP_CENTER:
            *dx = v.x - cellw * (nCols - 1) / 2;
            *dy = v.y - cellh * (nRows - 1) / 2;
            break;
        case HGEDISP_TOPLEFT:
            *dx = v.x;
            *dy = v.y;
            break;
        default:
            break;
    }
}
