// Pictures of the gophers in the real window, for a person to look at:
// <build>/screens/gophers_<state>.png. A new game as in the end-to-end test;
// the view on a gopher of the starting island, a second one put beside it
// through the world's own call; one eats while the other looks around.
#include "RealWindowTest.h"

#include "objects/CGopherEntity.h"

namespace {

using namespace island_session;

class GopherShotsTest : public island_shots::RealWindowTest {
protected:
    std::string Prefix() const override { return "gophers"; }
};

TEST_F(GopherShotsTest, OneEatsOneLooksAround) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    ASSERT_FALSE(world->gophers.empty());
    CGopherEntity* first = world->gophers.front();
    const hgeVector at = first->GetCell();
    world->CenterViewOn(at * CTerrainEntity::kCellSize);
    // A free patch of land a few cells beside it, clear of the members
    // standing below, for the second one.
    CGopherEntity* second = nullptr;
    for (int dj : {-1, 1, -2})
        for (int di : {-5, -6, -7, 5, 6, 7})
            if (!second && world->IsAreaFree(static_cast<int>(at.x) + di, static_cast<int>(at.y) + dj) &&
                world->IsAreaPassable(static_cast<int>(at.x) + di, static_cast<int>(at.y) + dj))
                second = world->AddGopher(hgeVector(at.x + di, at.y + dj));
    ASSERT_NE(second, nullptr);
    second->SetFacing(-first->GetFacing());
    RunUntil([] { return false; }, 1.0f);
    first->PlayEat();
    second->PlaySeek();
    RunUntil([] { return false; }, 0.4f);
    ASSERT_NO_FATAL_FAILURE(Shoot("eating_and_looking"));
}

}  // namespace
