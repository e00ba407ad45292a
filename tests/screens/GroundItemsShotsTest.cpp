// Pictures of everything a player picks up or uses where it lies on the
// island, laid out on the grass and then on the beach of a new game in the
// real window: <build>/screens/ground_items_<ground>.png, for a person to
// judge size, rim and likeness at the game's own scale.
#include "RealWindowTest.h"

#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CToolsEntity.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace island_session;

class GroundItemsShotsTest : public island_shots::RealWindowTest {
protected:
    std::string Prefix() const override { return "ground_items"; }

    // Per cell (row by row) whether deep water lies within `reach` cells.
    std::vector<bool> NearWater(int reach) const {
        const CTerrainEntity* world = World();
        const int columns = world->GetColumns(), rows = world->GetRows();
        std::vector<bool> near(size_t(columns) * rows, false);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                if (world->GetCellType(i, j) != DEEP_WATER) continue;
                for (int y = std::max(0, j - reach); y <= std::min(rows - 1, j + reach); ++y)
                    for (int x = std::max(0, i - reach); x <= std::min(columns - 1, i + reach); ++x)
                        near[size_t(y) * columns + x] = true;
            }
        return near;
    }

    // The view centred on the cell whose surroundings (a screen's worth)
    // hold the most open cells the test accepts.
    void ViewTheMost(const std::function<bool(int, int)>& accept) {
        CTerrainEntity* world = World();
        const int columns = world->GetColumns(), rows = world->GetRows();
        // Sums over the rectangle from (0, 0) to each cell.
        std::vector<int> sum(size_t(columns + 1) * (rows + 1), 0);
        auto at = [&](int i, int j) -> int& { return sum[size_t(j) * (columns + 1) + i]; };
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const bool good = world->IsCellPassable(i, j) && world->IsCellFree(i, j) && accept(i, j);
                at(i + 1, j + 1) = at(i, j + 1) + at(i + 1, j) - at(i, j) + (good ? 1 : 0);
            }
        constexpr int kHalfW = 16, kHalfH = 9;
        int best = -1;
        hgeVector centre(0, 0);
        for (int j = kHalfH; j + kHalfH < rows; ++j)
            for (int i = kHalfW; i + kHalfW < columns; ++i) {
                const int n = at(i + kHalfW, j + kHalfH) - at(i - kHalfW, j + kHalfH) - at(i + kHalfW, j - kHalfH) +
                              at(i - kHalfW, j - kHalfH);
                if (n > best) best = n, centre = hgeVector(static_cast<float>(i), static_cast<float>(j));
            }
        world->CenterViewOn(hgeVector(centre.x * 20.0f + 10.0f, centre.y * 20.0f + 10.0f));
        Frames(2);
    }

    // Up to `count` open cells in view that the test accepts, three cells
    // apart at least, so the pictures do not overlap.
    std::vector<hgeVector> OpenCellsInView(size_t count, const std::function<bool(int, int)>& accept) {
        CTerrainEntity* world = World();
        std::vector<hgeVector> cells;
        for (int j = 0; j < world->GetRows() && cells.size() < count; ++j)
            for (int i = 0; i < world->GetColumns() && cells.size() < count; ++i) {
                const hgeVector c(static_cast<float>(i), static_cast<float>(j));
                if (!OnScreen(world, c) || !world->IsCellPassable(i, j) || !accept(i, j)) continue;
                bool crowded = false;
                for (const hgeVector& o : cells)
                    crowded = crowded || (std::fabs(o.x - c.x) < 3 && std::fabs(o.y - c.y) < 3);
                if (crowded || !world->IsAreaFree(i, j)) continue;
                // Open around, so no picture in front hides part of the item.
                bool open = true;
                for (const hgeVector& d : {hgeVector(0, 0), hgeVector(-1, -1), hgeVector(1, -1), hgeVector(-1, 1),
                                           hgeVector(1, 1)})
                    open = open && NothingUnderTheMouseAt(world, c + d);
                if (open) cells.push_back(c);
            }
        return cells;
    }

    // Each tool, a skin, a stone of each totem, a healing fern and the
    // shaman's magic fern, one per cell, as many as there are cells.
    void LayOut(const std::vector<hgeVector>& cells) {
        CTerrainEntity* world = World();
        size_t next = 0;
        auto cell = [&]() -> const hgeVector* { return next < cells.size() ? &cells[next++] : nullptr; };
        for (int tool : {TOOLS_AX, TOOLS_BASKET, TOOLS_PICK, TOOLS_LANCE, TOOLS_BAG, TOOLS_MOLOT, TOOLS_LASSO})
            if (const hgeVector* at = cell()) world->FindOrAddTool(tool)->ShowAt(*at);
        if (const hgeVector* at = cell()) {
            CSkinesEntity* skin = world->skins.empty() ? world->AddSkins() : world->skins.front();
            skin->SetCell(*at);
        }
        for (const char* stone : {"Totem_0_PreciousStone_1", "Totem_1_PreciousStone_2", "Totem_2_PreciousStone_3"})
            for (CPuzzlePartEntity* p : world->preciousStones)
                if (p->texture == stone)
                    if (const hgeVector* at = cell()) {
                        p->Place(*at);
                        break;
                    }
        CGrassEntity *healing = nullptr, *magic = nullptr;
        for (CGrassEntity* g : world->grass) (g->longevity ? magic : healing) = g;
        if (!healing) healing = world->AddGrass();
        if (!magic) {
            magic = world->AddGrass();
            magic->MakeShamanFern();
        }
        if (const hgeVector* at = cell()) healing->SetCell(*at);
        if (const hgeVector* at = cell()) magic->SetCell(*at);
    }
};

TEST_F(GroundItemsShotsTest, OnGrassAndOnSand) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    const int columns = World()->GetColumns();
    constexpr size_t kItems = 13;
    const std::vector<bool> inland = NearWater(5), shore = NearWater(2);
    const struct {
        const char* ground;
        std::function<bool(int, int)> accept;
    } grounds[] = {
        {"grass", [&](int i, int j) { return !inland[size_t(j) * columns + i]; }},
        {"sand", [&](int i, int j) { return shore[size_t(j) * columns + i]; }},
    };
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.ground);
        ViewTheMost(g.accept);
        const std::vector<hgeVector> cells = OpenCellsInView(kItems, g.accept);
        EXPECT_GE(cells.size(), kItems / 2) << "room for the items in view";
        LayOut(cells);
        hge_test::SetMouse(400, 300);
        Frames(20);
        Shoot(g.ground);
    }
}

}  // namespace
