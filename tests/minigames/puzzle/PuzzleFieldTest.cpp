// The puzzle field and its pieces: joining, turning, grabbing and dragging
// groups, the shuffle, completion and the fade-out, driven by the mouse
// through real frames.
#include "PuzzleTestSupport.h"

#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace puzzle_test;

constexpr float kQuarter = 1.5707964f;

class PuzzleFieldTest : public PuzzleTest {
protected:
    // A field whose pieces lie at the given places, unturned, with their
    // grid neighbours linked; homes tile `step` x `step` from (100, 100).
    struct SPlace {
        int kx, ky;
        float x, y;
    };
    CPuzzleField* MakeField(std::initializer_list<SPlace> places, float step = 80.0f) {
        if (field) field->Kill();
        Frame();
        field = new CPuzzleField(&reports);
        Manager()->Add(field);
        for (const SPlace& p : places) {
            CPuzzleEntity* piece = field->AddPiece("Piece", p.kx, p.ky);
            piece->SetHome(100.0f + step * static_cast<float>(p.kx), 100.0f + step * static_cast<float>(p.ky));
        }
        engine->hge->Random_Seed(3);
        field->Shuffle();
        size_t i = 0;
        for (const SPlace& p : places) {
            field->pieces[i]->SetAngle(0.0f);
            field->pieces[i]->SetAbsolutePosition(p.x, p.y);
            ++i;
        }
        // Entities added outside a frame start updating in the next one.
        Manager()->Update(0.0f);
        EndSounds();
        return field;
    }
    CPuzzleEntity* Piece(size_t i) const { return field->pieces[i]; }
    static hgeRect Box(const CPuzzleEntity* piece) {
        const CEntity::SAbsTransform t = piece->GetAbsoluteTransform();
        hgeRect box;
        piece->sprite->GetBoundingBoxEx(t.x, t.y, t.angle, t.sx, t.sy, &box);
        return box;
    }
    static bool Joined(const CPuzzleEntity* a, const CPuzzleEntity* b) {
        for (const CPuzzleEntity* p : a->joined)
            if (p == b) return true;
        return false;
    }
    void ExpectCornerOffset(const CPuzzleEntity* a, const CPuzzleEntity* b, float dx, float dy) {
        float ax, ay, bx, by;
        a->GetCorner(ax, ay);
        b->GetCorner(bx, by);
        EXPECT_NEAR(dx, bx - ax, 1e-3f);
        EXPECT_NEAR(dy, by - ay, 1e-3f);
    }

    ReportCount reports;
    CPuzzleField* field = nullptr;
};

// The corners' distances may be off their homes' by less than 4 px, the x
// and y errors added.
TEST_F(PuzzleFieldTest, NeighboursJoinWithinFourPixelsOfTheirHomeDistanceWhenUnturned) {
    const struct {
        const char* what;
        float step;  // between the homes
        float dx, dy;
        int turnsOfSecond;
        bool joins;
    } cases[] = {
        {"homes 100 apart, 98 across and 1 down: error 3", 100.0f, 98.0f, 1.0f, 0, true},
        {"homes 100 apart, 97 across and 1 down: error 4", 100.0f, 97.0f, 1.0f, 0, false},
        {"homes 100 apart, 102 across and 1 up: error 3", 100.0f, 102.0f, -1.0f, 0, true},
        {"homes 100 apart, 100 across and 4 down: error 4", 100.0f, 100.0f, 4.0f, 0, false},
        {"80 + 1 apart across, 2 down: error 3", 80.0f, 81.0f, 2.0f, 0, true},
        {"82 across, 1 down: error 3", 80.0f, 82.0f, 1.0f, 0, true},
        {"83 across, 1 down: error 4", 80.0f, 83.0f, 1.0f, 0, false},
        {"92 across, 7 down: error 19", 80.0f, 92.0f, 7.0f, 0, false},
        {"mirror side, exact distance", 80.0f, -80.0f, 0.0f, 0, true},
        {"turned neighbour at its exact offset", 80.0f, 80.0f, 0.0f, 1, false},
        {"turned twice at its exact offset", 80.0f, 80.0f, 0.0f, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A third piece far away keeps the field from completing.
        MakeField({{0, 0, 300.0f, 300.0f}, {1, 0, 300.0f + c.dx, 300.0f + c.dy}, {2, 0, 700.0f, 100.0f}}, c.step);
        for (int i = 0; i < c.turnsOfSecond; ++i) Piece(1)->Rotate();
        const int couplings = Played("PuzzleCoupling");
        Frame();
        EXPECT_EQ(c.joins, Joined(Piece(0), Piece(1)));
        EXPECT_EQ(c.joins, Joined(Piece(1), Piece(0)));
        EXPECT_EQ(c.joins, Piece(0)->neighbours.empty());
        if (c.joins) {
            // Both pieces play it in one frame: one stream, started once.
            EXPECT_EQ(couplings + 1, Played("PuzzleCoupling"));
        }
        // Joining moves nothing.
        EXPECT_FLOAT_EQ(300.0f + c.dx, Piece(1)->GetAbsoluteX());
    }
}

TEST_F(PuzzleFieldTest, TheNextGroupMovePutsAMirroredPieceOnItsHomeSide) {
    // Three in a row: the middle one joined on the wrong side of the first.
    MakeField({{0, 0, 300.0f, 300.0f}, {1, 0, 220.0f, 300.0f}, {2, 0, 600.0f, 500.0f}});
    Frame();
    ASSERT_TRUE(Joined(Piece(0), Piece(1)));
    Press(HGEK_LBUTTON, 300.0f, 300.0f);
    ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
    MoveMouse(350.0f, 320.0f);
    Frame();
    ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
    float ax, ay;
    Piece(0)->GetCorner(ax, ay);
    EXPECT_FLOAT_EQ(310.0f, ax);
    EXPECT_FLOAT_EQ(280.0f, ay);
}

TEST_F(PuzzleFieldTest, AGroupKeepsItsHomeOffsetsWhateverTheJoinOrder) {
    for (bool fromTheLeft : {true, false}) {
        SCOPED_TRACE(fromTheLeft ? "left pair first" : "right pair first");
        // The first pair lies within the error, the third piece far away.
        if (fromTheLeft)
            MakeField({{0, 0, 300.0f, 300.0f}, {1, 0, 381.0f, 302.0f}, {2, 0, 700.0f, 100.0f}});
        else
            MakeField({{0, 0, 100.0f, 500.0f}, {1, 0, 381.0f, 302.0f}, {2, 0, 461.0f, 301.0f}});
        Frame();
        // Drag the pair so that the third piece comes within reach.
        CPuzzleEntity* held = fromTheLeft ? Piece(1) : Piece(2);
        Press(HGEK_LBUTTON, held->GetAbsoluteX(), held->GetAbsoluteY());
        if (fromTheLeft) {
            MoveMouse(Piece(2)->GetAbsoluteX() - 79.0f, Piece(2)->GetAbsoluteY() + 1.0f);
        } else {
            MoveMouse(Piece(0)->GetAbsoluteX() + 160.5f, Piece(0)->GetAbsoluteY() - 1.5f);
        }
        Frame();
        Frame();
        Release(HGEK_LBUTTON);
        ASSERT_TRUE(field->IsComplete());
        // Completion aligned the picture at the first piece's corner.
        ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
        ExpectCornerOffset(Piece(0), Piece(2), 160.0f, 0.0f);
    }
}

TEST_F(PuzzleFieldTest, FourTurnsComeBackToExactlyZeroAndAJoinedPieceDoesNotTurn) {
    MakeField({{0, 0, 300.0f, 300.0f}, {1, 0, 500.0f, 300.0f}, {2, 0, 600.0f, 500.0f}});
    const float expected[] = {kQuarter, kQuarter + kQuarter, kQuarter + kQuarter + kQuarter, 0.0f};
    for (int i = 0; i < 4; ++i) {
        const int sounds = Played("PuzzleRotate");
        Press(HGEK_RBUTTON, 500.0f, 300.0f);
        Release(HGEK_RBUTTON);
        EXPECT_EQ(expected[i], Piece(1)->GetAbsoluteAngle()) << "turn " << i + 1;
        EXPECT_EQ(sounds + 1, Played("PuzzleRotate"));
    }
    EXPECT_EQ(0.0f, Piece(1)->angle);
    // Join the two, then the right button drags the group without a turn.
    Piece(1)->SetAbsolutePosition(380.0f, 300.0f);
    Frame();
    ASSERT_TRUE(Joined(Piece(0), Piece(1)));
    const int sounds = Played("PuzzleRotate");
    Press(HGEK_RBUTTON, 380.0f, 300.0f);
    MoveMouse(420.0f, 340.0f);
    Frame();
    EXPECT_EQ(0.0f, Piece(1)->GetAbsoluteAngle());
    EXPECT_EQ(sounds, Played("PuzzleRotate"));
    ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
    float cx, cy;
    Piece(1)->GetCorner(cx, cy);
    EXPECT_NEAR(380.0f, cx, 1e-3f);
    EXPECT_NEAR(300.0f, cy, 1e-3f);
}

TEST_F(PuzzleFieldTest, AGrabbedPieceDoesNotJumpAtAnyQuarterTurnAndFollowsTheMouse) {
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        MakeField({{0, 0, 400.0f, 300.0f}});
        for (int i = 0; i < turns; ++i) Piece(0)->Rotate();
        const hgeRect before = Box(Piece(0));
        // Off-centre in both axes.
        Press(HGEK_LBUTTON, 423.0f, 289.0f);
        ASSERT_TRUE(Piece(0)->grabbed);
        hgeRect after = Box(Piece(0));
        EXPECT_NEAR(before.x1, after.x1, 1e-3f);
        EXPECT_NEAR(before.y1, after.y1, 1e-3f);
        EXPECT_NEAR(before.x2, after.x2, 1e-3f);
        EXPECT_NEAR(before.y2, after.y2, 1e-3f);
        MoveMouse(433.0f, 294.0f);
        Frame();
        after = Box(Piece(0));
        EXPECT_NEAR(before.x1 + 10.0f, after.x1, 1e-3f);
        EXPECT_NEAR(before.y1 + 5.0f, after.y1, 1e-3f);
        // Drawn brightened while dragged, plain once dropped.
        EXPECT_EQ(BLEND_COLORADD | BLEND_ALPHABLEND, Piece(0)->sprite->GetBlendMode());
        EXPECT_EQ(0xff161616u, Piece(0)->sprite->GetColor());
        Release(HGEK_LBUTTON);
        EXPECT_FALSE(Piece(0)->grabbed);
        EXPECT_EQ(BLEND_COLORMUL | BLEND_ALPHABLEND, Piece(0)->sprite->GetBlendMode());
        EXPECT_EQ(0xffffffffu, Piece(0)->sprite->GetColor());
    }
}

// A drag as a player's hand makes it, seen by frames of any speed: the
// press takes the loose piece under it, not what lies under the pointer
// once the frame runs; only that piece moves and lands where the release
// was. A joined pair lies under the drag's midpoint.
TEST_F(PuzzleFieldTest, ADragCarriesThePiecePressedWhateverFramesSeeTheSteps) {
    const float ax = 650.0f, ay = 200.0f, mx = 425.0f, my = 350.0f, ex = 200.0f, ey = 500.0f;
    for (const SDragFraming& c : DragFramings(ax, ay, mx, my, ex, ey)) {
        SCOPED_TRACE(c.what);
        MoveMouse(0.0f, 0.0f);
        // The fourth piece, far away, keeps the field from completing.
        MakeField({{0, 0, 400.0f, 350.0f}, {1, 0, 480.0f, 350.0f}, {3, 3, ax, ay}, {3, 2, 700.0f, 520.0f}});
        Frame();
        ASSERT_TRUE(Joined(Piece(0), Piece(1)));
        const hgeRect left = Box(Piece(0)), right = Box(Piece(1));
        ASSERT_TRUE(left.TestPoint(mx, my)) << "the pair lies under the midpoint";
        for (const auto& frame : c.frames) FrameOf(frame);
        Frame();
        EXPECT_EQ(nullptr, field->GetGrabbedPiece());
        const hgeRect laid = Box(Piece(2));
        EXPECT_NEAR(ex - 40.0f, laid.x1, 1e-3f);
        EXPECT_NEAR(ey - 40.0f, laid.y1, 1e-3f);
        EXPECT_NEAR(left.x1, Box(Piece(0)).x1, 1e-3f) << "the pair stays";
        EXPECT_NEAR(left.y1, Box(Piece(0)).y1, 1e-3f);
        EXPECT_NEAR(right.x1, Box(Piece(1)).x1, 1e-3f);
    }
}

// While the left button drags a piece, the right button turns it and its
// release lets it go. A release the field did not see (it was paused under
// a window) still lets go: the piece does not follow the mouse into the
// next drag.
TEST_F(PuzzleFieldTest, AHeldPieceIsLetGoOnceItsButtonIsUp) {
    MakeField({{0, 0, 300.0f, 300.0f}, {4, 4, 600.0f, 400.0f}});
    Press(HGEK_LBUTTON, 300.0f, 300.0f);
    ASSERT_TRUE(Piece(0)->grabbed);
    Press(HGEK_RBUTTON, 300.0f, 300.0f);
    EXPECT_TRUE(Piece(0)->grabbed);
    EXPECT_EQ(kQuarter, Piece(0)->angle) << "the right press turns the held piece";
    Release(HGEK_RBUTTON);
    EXPECT_FALSE(Piece(0)->grabbed) << "the right release lets go";
    Release(HGEK_LBUTTON);
    Press(HGEK_LBUTTON, 300.0f, 300.0f);
    ASSERT_TRUE(Piece(0)->grabbed);
    field->paused = true;
    Release(HGEK_LBUTTON);
    field->paused = false;
    Frame();
    EXPECT_EQ(nullptr, field->GetGrabbedPiece());
    MoveMouse(600.0f, 400.0f);
    Frame();
    EXPECT_FLOAT_EQ(300.0f, Box(Piece(0)).x1 + 40.0f) << "it stays where it was let go";
}

// The mouse outside 30 .. 770 x 30 .. 570 leaves the dragged piece at the
// border of that rectangle.
TEST_F(PuzzleFieldTest, TheDraggedPieceStaysInsideTheBorderRectangle) {
    const struct {
        float mx, my, x, y;
    } cases[] = {{900.0f, -40.0f, 770.0f, 30.0f}, {-5.0f, 650.0f, 30.0f, 570.0f}, {500.0f, 200.0f, 500.0f, 200.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
        MakeField({{0, 0, 400.0f, 300.0f}});
        Press(HGEK_LBUTTON, 400.0f, 300.0f);
        MoveMouse(c.mx, c.my);
        Frame();
        EXPECT_FLOAT_EQ(c.x, Piece(0)->GetAbsoluteX());
        EXPECT_FLOAT_EQ(c.y, Piece(0)->GetAbsoluteY());
    }
}

TEST_F(PuzzleFieldTest, ThePieceOnTopIsTakenAndComesUpWithItsGroup) {
    MakeField({{0, 0, 400.0f, 300.0f}, {3, 0, 410.0f, 300.0f}, {4, 0, 400.0f, 300.0f}, {1, 0, 480.0f, 300.0f}});
    Frame();
    ASSERT_TRUE(Joined(Piece(0), Piece(3)));
    Piece(0)->SetGroupOrder(12.5f);
    Piece(1)->SetOrder(12.2f);
    Piece(2)->SetOrder(12.5f);
    Piece(3)->SetOrder(12.0f);
    Press(HGEK_LBUTTON, 405.0f, 300.0f);
    // Equal orders: the first in the list.
    EXPECT_TRUE(Piece(0)->grabbed);
    EXPECT_FALSE(Piece(2)->grabbed);
    EXPECT_FLOAT_EQ(12.51f, Piece(0)->order);
    EXPECT_FLOAT_EQ(12.51f, Piece(3)->order);
    Release(HGEK_LBUTTON);
    Press(HGEK_LBUTTON, 405.0f, 300.0f);
    EXPECT_TRUE(Piece(0)->grabbed) << "still on top";
    EXPECT_FLOAT_EQ(12.52f, Piece(3)->order);
}

TEST_F(PuzzleFieldTest, TheShuffleLinksScattersTurnsAndOrdersFromTheEnginesGenerator) {
    field = new CPuzzleField(&reports);
    Manager()->Add(field);
    for (int ky = 0; ky < 2; ++ky)
        for (int kx = 0; kx < 3; ++kx) field->AddPiece("Piece", kx, ky);
    engine->hge->Random_Seed(12345);
    const int rotations = Played("PuzzleRotate");
    field->Shuffle();
    // Neighbours: right, left, up, down.
    const struct {
        int piece;
        std::vector<int> neighbours;
    } links[] = {{0, {1, 3}}, {1, {2, 0, 4}}, {4, {5, 3, 1}}, {5, {4, 2}}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.piece);
        ASSERT_EQ(link.neighbours.size(), Piece(link.piece)->neighbours.size());
        for (size_t i = 0; i < link.neighbours.size(); ++i)
            EXPECT_EQ(Piece(link.neighbours[i]), Piece(link.piece)->neighbours[i]);
    }
    // The same draws replayed: position, then the number of turns.
    engine->hge->Random_Seed(12345);
    int turnsSeen[3] = {};
    int totalTurns = 0;
    for (size_t i = 0; i < field->pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const float x = engine->hge->Random_Float(0.0f, 700.0f);
        const float y = engine->hge->Random_Float(0.0f, 500.0f);
        const int turns = engine->hge->Random_Int(0, 2);
        ++turnsSeen[turns];
        totalTurns += turns;
        EXPECT_FLOAT_EQ(x, Piece(i)->GetAbsoluteX());
        EXPECT_FLOAT_EQ(y, Piece(i)->GetAbsoluteY());
        const float angles[3] = {0.0f, kQuarter, kQuarter + kQuarter};
        EXPECT_EQ(angles[turns], Piece(i)->angle);
        EXPECT_FLOAT_EQ(12.0f + 0.01f * static_cast<float>(i), Piece(i)->order);
    }
    EXPECT_GT(totalTurns, 0) << "the seed turns something";
    EXPECT_LT(rotations, Played("PuzzleRotate"));
}

// Two pieces laid side by side by hand join: the piece is taken off its
// centre, walked there through whole-pixel mouse steps frame by frame and
// dropped; also after being turned upright by right clicks first, and on
// the mirror side. Beyond the rule's error it stays apart. Joining moves
// neither piece; the next move of the group sets them exactly side by side.
TEST_F(PuzzleFieldTest, APieceLaidBySideByHandJoinsItsNeighbour) {
    const struct {
        const char* what;
        size_t dragged;  // piece 1 is piece 0's right neighbour, piece 2 is not its neighbour
        int turnsFirst;  // quarter turns before the player's right clicks
        float dx, dy;    // where its corner lands from piece 0's
        bool joins;
    } cases[] = {
        {"to the right, 1 px wide and 2 px low", 1, 0, 81.0f, 2.0f, true},
        {"to the right after three right clicks", 1, 1, 80.0f, -1.0f, true},
        {"on the mirror side", 1, 0, -79.0f, 1.0f, true},
        {"to the right, 2 px narrow and 1 px high", 1, 0, 78.0f, -1.0f, true},
        {"to the right, 3 px wide and 2 px low", 1, 0, 83.0f, 2.0f, false},
        {"to the right, 12 px wide and 6 px low", 1, 0, 92.0f, 6.0f, false},
        {"below it instead of beside it", 1, 0, 0.0f, 80.0f, false},
        {"a piece of another column laid beside it", 2, 0, 80.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeField({{0, 0, 300.0f, 300.0f}, {1, 0, 600.0f, 450.0f}, {2, 0, 700.0f, 100.0f}});
        CPuzzleEntity* laid = Piece(c.dragged);
        for (int i = 0; i < c.turnsFirst; ++i) laid->Rotate();
        for (int i = 0; c.turnsFirst && i < 4 - c.turnsFirst; ++i) {
            Press(HGEK_RBUTTON, 610.0f + static_cast<float>(i), 440.0f);
            Release(HGEK_RBUTTON);
        }
        ASSERT_EQ(0.0f, laid->GetAbsoluteAngle());
        float ax, ay, bx, by;
        Piece(0)->GetCorner(ax, ay);
        laid->GetCorner(bx, by);
        // Taken 57 px right of and 27 px below its corner.
        const float fromX = bx + 57.0f, fromY = by + 27.0f;
        const float toX = ax + c.dx + 57.0f, toY = ay + c.dy + 27.0f;
        Press(HGEK_LBUTTON, fromX, fromY);
        for (int i = 1; i <= 40; ++i) {
            MoveMouse(std::round(fromX + (toX - fromX) * static_cast<float>(i) / 40.0f),
                      std::round(fromY + (toY - fromY) * static_cast<float>(i) / 40.0f));
            Frame();
        }
        Release(HGEK_LBUTTON);
        Frame();
        EXPECT_EQ(c.joins, Joined(Piece(0), laid));
        EXPECT_EQ(c.joins, Joined(laid, Piece(0)));
        if (!c.joins) continue;
        ExpectCornerOffset(Piece(0), laid, c.dx, c.dy);
        // Taken again: the two lie exactly side by side, the right piece on the right.
        Press(HGEK_LBUTTON, toX, toY);
        MoveMouse(toX + 5.0f, toY + 5.0f);
        Frame();
        Release(HGEK_LBUTTON);
        ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
    }
}

// A hand carries a piece towards its neighbour in small steps and does not
// stop exactly at its place: the piece joins as it passes there, and from
// then on the neighbour goes with it, exactly beside it.
TEST_F(PuzzleFieldTest, APieceCarriedAcrossItsPlaceInSmallStepsJoinsAsItPasses) {
    const struct {
        const char* what;
        float fromX, fromY;               // where it starts from piece 0
        std::vector<float> stepX, stepY;  // the hand's moves, repeated
    } cases[] = {
        {"from the right, 1 px a frame", 200.0f, 0.0f, {-1.0f}, {0.0f}},
        {"from the right, 3 px a frame, 2 px low", 200.0f, 2.0f, {-3.0f}, {0.0f}},
        {"from far right, 1 to 6 px a frame, wobbling 1 px", 230.0f, 1.0f, {-2.0f, -5.0f, -1.0f, -6.0f, -3.0f},
         {1.0f, -1.0f, 0.0f, 0.0f, 0.0f}},
        {"from below right, 2 across and 2 up a frame", 180.0f, 100.0f, {-2.0f}, {-2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two, far apart, keep the field from completing.
        MakeField({{0, 0, 300.0f, 300.0f},
                   {1, 0, 300.0f + c.fromX, 300.0f + c.fromY},
                   {3, 3, 700.0f, 80.0f},
                   {3, 2, 700.0f, 520.0f}});
        Frame();
        ASSERT_FALSE(Joined(Piece(0), Piece(1)));
        const int couplings = Played("PuzzleCoupling");
        // Taken 57 px right of and 27 px below its corner.
        float x = 300.0f + c.fromX + 17.0f, y = 300.0f + c.fromY - 13.0f;
        Press(HGEK_LBUTTON, x, y);
        ASSERT_TRUE(Piece(1)->grabbed);
        // On past its place by 30 px at least, the pair dragged along. A
        // frame tests the join where the last one left the piece.
        bool passed = false;
        float joinedAt = -1.0f;
        for (size_t i = 0; !passed || x > 300.0f + 17.0f + 80.0f - 30.0f; ++i) {
            float cx, cy;
            Piece(1)->GetCorner(cx, cy);
            x += c.stepX[i % c.stepX.size()];
            y += c.stepY[i % c.stepY.size()];
            MoveMouse(x, y);
            Frame();
            if (joinedAt < 0.0f && Joined(Piece(1), Piece(0)))
                joinedAt = std::fabs(cx - 340.0f) + std::fabs(cy - 260.0f);
            passed |= x < 300.0f + 17.0f + 80.0f;
            ASSERT_LT(i, 400u);
        }
        EXPECT_LT(joinedAt, 4.0f) << "joined " << joinedAt << " px off its place";
        EXPECT_GE(joinedAt, 0.0f) << "never joined";
        EXPECT_TRUE(Joined(Piece(0), Piece(1)));
        EXPECT_TRUE(Joined(Piece(1), Piece(0)));
        EXPECT_EQ(couplings + 1, Played("PuzzleCoupling"));
        Release(HGEK_LBUTTON);
        Frame();
        ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
        float ax, ay;
        Piece(0)->GetCorner(ax, ay);
        EXPECT_LT(ax, 260.0f - 20.0f) << "carried along past its place";
    }
}

TEST_F(PuzzleFieldTest, TheLastJoinAlignsDropsStopsInputAndReportsThreeSecondsLater) {
    MakeField({{0, 0, 300.0f, 300.0f}, {1, 0, 600.0f, 400.0f}});
    Press(HGEK_LBUTTON, 310.0f, 290.0f);
    ASSERT_TRUE(Piece(0)->grabbed);
    Piece(1)->SetAbsolutePosition(381.5f, 301.0f);
    Frame();
    ASSERT_TRUE(field->IsComplete());
    ASSERT_NE(nullptr, field->winTimer);
    EXPECT_FALSE(Piece(0)->grabbed);
    ExpectCornerOffset(Piece(0), Piece(1), 80.0f, 0.0f);
    // No more input: neither grab nor turn.
    Release(HGEK_LBUTTON);
    Press(HGEK_RBUTTON, 381.0f, 301.0f);
    Release(HGEK_RBUTTON);
    EXPECT_EQ(nullptr, field->GetGrabbedPiece());
    EXPECT_EQ(0.0f, Piece(1)->angle);
    RunFor(2.9f);
    EXPECT_EQ(0, reports.complete);
    RunFor(0.15f);
    EXPECT_EQ(1, reports.complete);
    RunFor(1.0f);
    EXPECT_EQ(1, reports.complete);
    EXPECT_EQ(0, reports.closed);
}

TEST_F(PuzzleFieldTest, AFieldClosesAtOnceWithoutPiecesAndAfterItsPiecesFadedOut) {
    MakeField({});
    Frame();
    EXPECT_GE(reports.closed, 1);
    field->Kill();
    field = nullptr;
    reports.closed = 0;
    MakeField({{0, 0, 300.0f, 300.0f}, {4, 4, 500.0f, 300.0f}});
    Frame();
    EXPECT_EQ(0, reports.closed);
    field->FadeOutAll();
    field->FadeOutAll();
    EXPECT_TRUE(field->finishing);
    RunFor(0.5f);
    EXPECT_EQ(0, reports.closed);
    EXPECT_GT(Piece(0)->GetAbsoluteAlpha(), 0.3f);
    RunFor(0.6f);
    EXPECT_GE(reports.closed, 1);
    EXPECT_EQ(0.0f, Piece(1)->GetAbsoluteAlpha());
}

}  // namespace
