/*
 * Checks a mesh of nodes that is drawn as textured quads: how many it draws, what the vertices
 * carry, how nodes are displaced and that copies are independent. The drawing tests set the
 * texture rectangle and node values, render the mesh and read the recorded quads back. Where a
 * test renders more than one mesh, it clears the recorded draws in between so that Quads holds
 * just the latest.
 */
#include "HgeHelperFixture.h"

#include "framework/hge/hgeDistortionMesh.h"

namespace {

class DistortionMeshTest : public HgeHelperTest {};

TEST_F(DistortionMeshTest, DrawsOneQuadPerCell) {
    const struct {
        int cols, rows;
        size_t quads;
    } cases[] = {{2, 2, 1}, {4, 3, 6}, {1, 5, 0}, {5, 1, 0}, {0, 0, 0}, {-3, 2, 0}, {100000, 100000, 0}};
    // A cell lies between four nodes, so the count is (cols - 1) x (rows - 1): 4 x 3 nodes give 3
    // x 2 = 6 quads, and a single row or column gives none.
    for (const auto& c : cases) {
        hge_test::ClearDraws();
        hgeDistortionMesh mesh(c.cols, c.rows);
        mesh.SetTextureRect(0, 0, 30, 20);
        mesh.Render(0, 0);
        EXPECT_EQ(Quads().size(), c.quads) << c.cols << "x" << c.rows;
    }
    EXPECT_TRUE(Logged("Distortion mesh of 100000 x 100000 nodes is too large"));
}

TEST_F(DistortionMeshTest, NodesCarryTexturePositionColourAndDepth) {
    const HTEXTURE tex = hge_test::TextureFromPixels(128, 64, nullptr);
    hgeDistortionMesh mesh(3, 2);
    EXPECT_EQ(mesh.GetBlendMode(), BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE);
    mesh.SetTexture(tex);
    mesh.SetTextureRect(32, 0, 64, 32);
    mesh.Clear(0x80FFFFFF, 0.2f);
    mesh.SetColor(2, 1, 0xFF00FF00);
    mesh.Render(10, 20);
    ASSERT_EQ(Quads().size(), 2u);
    const hgeQuad second = Quads()[1];  // cell (1, 0): nodes (1,0) (2,0) (2,1) (1,1)
    EXPECT_EQ(second.tex, tex);
    // A rectangle of 64 x 32 over 3 x 2 nodes makes cells of 32 x 32. Rendered at (10, 20), node 1
    // lies at x 10 + 32 = 42, node 2 at 74 and the lower row at y 52.
    EXPECT_FLOAT_EQ(second.v[0].x, 42);
    EXPECT_FLOAT_EQ(second.v[2].x, 74);
    EXPECT_FLOAT_EQ(second.v[2].y, 52);
    // Texture coordinates count from the left edge of the rectangle at 32: node 1 is at pixel 64
    // of 128, node 2 at 96.
    EXPECT_FLOAT_EQ(second.v[0].tx, 64.0f / 128);
    EXPECT_FLOAT_EQ(second.v[2].tx, 96.0f / 128);
    EXPECT_FLOAT_EQ(second.v[2].ty, 0.5f);
    EXPECT_EQ(second.v[2].col, 0xFF00FF00u);
    EXPECT_EQ(second.v[0].col, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(second.v[3].z, 0.2f);
    EXPECT_FLOAT_EQ(second.v[1].tx2, 0.0f);

    // Without texture the rectangle's own size stands in for it.
    hgeDistortionMesh plain(2, 2);
    plain.SetTextureRect(0, 0, 10, 10);
    hge_test::ClearDraws();
    plain.Render(0, 0);
    EXPECT_FLOAT_EQ(Quads()[0].v[2].tx, 1.0f);
}

TEST_F(DistortionMeshTest, DisplacementsByReferencePoint) {
    hgeDistortionMesh mesh(3, 3);
    mesh.SetTextureRect(0, 0, 40, 20);  // cells 20 x 10, centre (20, 10)
    float dx = -1, dy = -1;

    // Moves the node away first so that the zero displacement after it has something to undo. Back
    // at rest, node (1, 1) is one cell, (20, 10), from the top left.
    mesh.SetDisplacement(1, 1, 5, 5, HGEDISP_TOPLEFT);
    mesh.SetDisplacement(1, 1, 0, 0, HGEDISP_NODE);
    mesh.GetDisplacement(1, 1, &dx, &dy, HGEDISP_TOPLEFT);
    EXPECT_FLOAT_EQ(dx, 20);
    EXPECT_FLOAT_EQ(dy, 10);

    mesh.SetDisplacement(0, 0, 0, 0, HGEDISP_CENTER);
    mesh.GetDisplacement(0, 0, &dx, &dy, HGEDISP_TOPLEFT);
    EXPECT_FLOAT_EQ(dx, 20);
    EXPECT_FLOAT_EQ(dy, 10);

    mesh.SetDisplacement(2, 0, 3, -4, HGEDISP_CENTER);
    mesh.GetDisplacement(2, 0, &dx, &dy, HGEDISP_CENTER);
    EXPECT_FLOAT_EQ(dx, 3);
    EXPECT_FLOAT_EQ(dy, -4);
    mesh.GetDisplacement(2, 0, &dx, &dy, HGEDISP_NODE);
    // From the centre (20, 10) the node was put at x 20 + 3 = 23 and y 10 - 4 = 6. Its rest place
    // is (40, 0), which leaves -17 and 6.
    EXPECT_FLOAT_EQ(dx, 23 - 40);
    EXPECT_FLOAT_EQ(dy, 6);

    // Out of range: ignored, outputs untouched, getters 0.
    dx = dy = 99;
    mesh.SetDisplacement(3, 0, 1, 1, HGEDISP_NODE);
    mesh.GetDisplacement(0, 3, &dx, &dy, HGEDISP_NODE);
    EXPECT_FLOAT_EQ(dx, 99);
    mesh.SetZ(5, 5, 1.0f);
    EXPECT_FLOAT_EQ(mesh.GetZ(5, 5), 0.0f);
    EXPECT_EQ(mesh.GetColor(-1, 0), 0u);

    // Clear also undoes displacements: node (0, 0) was moved to the centre above.
    mesh.Clear();
    mesh.GetDisplacement(0, 0, &dx, &dy, HGEDISP_NODE);
    EXPECT_FLOAT_EQ(dx, 0);
    EXPECT_FLOAT_EQ(dy, 0);
}

TEST_F(DistortionMeshTest, CopiesOwnTheirNodes) {
    hgeDistortionMesh mesh(2, 2);
    mesh.SetTextureRect(0, 0, 10, 10);
    hgeDistortionMesh copy(mesh);
    copy.SetColor(0, 0, 0x11111111);
    EXPECT_EQ(mesh.GetColor(0, 0), 0xFFFFFFFFu);
    hgeDistortionMesh assigned(4, 4);
    assigned = copy;
    // Self-assignment through an alias, as a container's shuffle would do it.
    hgeDistortionMesh& alias = assigned;
    // An assignment that released its own nodes before copying would lose them here; size and
    // colour must survive.
    assigned = alias;
    EXPECT_EQ(assigned.GetCols(), 2);
    EXPECT_EQ(assigned.GetColor(0, 0), 0x11111111u);
}

}  // namespace
