// The starting island the build bakes: it loads, its water is the water of
// the generated background (judged by the pictures, not the classification),
// it holds the content a new game needs, and it survives a save. Also the
// bake itself: same bytes twice, bad entries refused with their line.
#include "WorldTestSupport.h"

#include "app/FamilyRole.h"
#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "objects/CGrassEntity.h"
#include "objects/CPalmEntity.h"
#include "objects/GopherPositions.h"
#include "platform/os/PathResolver.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CNet.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

// The system's optimised decoder, as the engine uses it.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <tinyxml.h>

namespace world_test {
namespace {

// Checks the baked island by loading it into a world and comparing that world with evidence from
// elsewhere: the background tiles' pixels, the sprites' opaque texels, the land text file and
// fresh runs of the bake. Background answers whether a cell's picture is water. Pictures turns the
// buildings into pixel rectangles, and Overlaps compares these with each other and with the owned
// cells. The bake tests write a description into the test folder, run the program through the
// shell and judge its status, messages and output. The descriptions must be loaded before a world
// is, which SetUp takes care of.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A path that cannot be opened inserts nothing, so the caller gets an empty string and no
    // error.
    s << in.rdbuf();
    return s.str();
}

// The six generated background tiles, read once.
class Background {
public:
    // Decodes the tiles in order, so bg_1 is at index 0. A failed or wrongly sized tile clears
    // `loaded` but still takes its slot, possibly as null, which is why a test must assert
    // `loaded` before it calls IsWater.
    Background() {
        for (int n = 1; n <= 6; ++n) {
            int w = 0, h = 0, c = 0;
            const std::string path = kBuild + "/data/Resource/island/bg_" + std::to_string(n) + ".png";
            // The last argument forces four channels, so the stride of 4 bytes in IsWater holds
            // whatever format the file has.
            tiles.push_back(stbi_load(path.c_str(), &w, &h, &c, 4));
            loaded = loaded && tiles.back() && w == 1024 && h == 1024;
        }
    }
    // Frees what stbi_load allocated. A null left by a failed load is harmless here, since stb
    // frees it with free().
    ~Background() {
        for (unsigned char* t : tiles) stbi_image_free(t);
    }
    // Water has more blue than red; sand, cream and grass more red than blue.
    bool IsWater(int i, int j) const {
        // Samples the centre of the 20 pixel cell. Cell (60, 55) is pixel (1210, 1110), which
        // falls in tile 1 + 3 * 1 = 4, the file bg_5, at (186, 86) within it. The last cell (152,
        // 101) gives (3050, 2030), still inside the three by two tiles of 1024, so a larger grid
        // would need this arithmetic changed.
        const int x = 20 * i + 10, y = 20 * j + 10;
        const unsigned char* p = tiles[(x / 1024) + 3 * (y / 1024)] + 4 * ((y % 1024) * 1024 + x % 1024);
        // Channels are in RGBA order. Equal red and blue count as land.
        return p[2] > p[0];
    }
    bool loaded = true;

private:
    // Row by row, three tiles to a row, as the index in IsWater expects. The buffers belong to
    // this object.
    std::vector<unsigned char*> tiles;
};

// A building's pictures at all its stages (site, second stage, finished),
// in island pixels: the whole picture and its opaque part.
struct BuildingPicture {
    // Borrowed from the world the picture was made from, so that world must outlive the list.
    const CObject* object;
    std::string texture;
    // `ink` stays clean when the texture's alpha could not be read or no texel was opaque enough;
    // Overlaps skips such pictures.
    hgeRect whole, ink;
};

// The shipyard test searches for this exact wording in the problem lines, so a change here must be
// made there too.
std::string Name(const CObject* o) {
    std::ostringstream s;
    s << "type " << o->GetType() << " at (" << o->cell.x << ", " << o->cell.y << ")";
    return s.str();
}

class ShippedIslandTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        // Pictures leaves out objects without a description, so with an empty table the overlap
        // checks could pass with nothing to compare. A fatal failure here keeps the test body from
        // running.
        ASSERT_FALSE(GetGameData()->objectDescriptions.empty());
    }

    // Prints the Main element alone, so anything saved beside it under Base does not take part in
    // the comparison.
    static std::string MainPrint(const CTerrainEntity* w) {
        TiXmlDocument doc;
        w->BuildSaveDocument(doc);
        TiXmlPrinter printer;
        doc.FirstChildElement("Base")->FirstChildElement("Main")->Accept(&printer);
        return printer.CStr();
    }

    // Runs the bake; returns its exit status, the messages in `messages`.
    static int Bake(const std::string& description, const std::string& out, std::string& messages) {
        const std::string errors = out + ".err";
        // The bake is started from the build folder because both the program and island_land.txt
        // are named relative to it. The quotes keep paths with spaces in one piece, and standard
        // error goes to a file next to the output so that it can be read back.
        const std::string command = "cd '" + kBuild + "' && ./islandbake '" + description + "' island_land.txt '" +
                                    out + "' 2>'" + errors + "' >/dev/null";
        // On POSIX this is a wait status: exit code 1 arrives as 256. Callers should therefore
        // compare it with zero and nothing else.
        const int status = std::system(command.c_str());
        messages = Slurp(errors);
        return status;
    }

    // Finds the stage pictures by name: it strips the stage suffix from the description's texture
    // and looks up the bare name and both suffixed ones, whichever stage the object is in now.
    std::vector<BuildingPicture> Pictures(const CTerrainEntity* w) {
        // The data root is shared by the whole process, so it is pointed at the build's resources
        // for the lookup and put back before returning.
        const std::string previousRoot = PathResolver::DataRoot();
        PathResolver::SetDataRoot(kBuild);
        std::vector<BuildingPicture> pictures;
        {
            // The inner block ends the manager's life before the old root returns. The collected
            // pictures keep names and rectangles but no sprite, so they stay valid afterwards.
            hgeResourceManager art("data\\Resource\\main.res");
            for (const CObject* o : w->objects) {
                // Palms, rocks and nests are no buildings.
                if (!o->description || o->GetType() <= PALM_3_COCO || o->GetType() == STONE ||
                    o->GetType() == PTERODACTYL_NEST)
                    continue;
                std::string stem = o->description->texture;
                // Both suffixes are 8 characters long. A texture X_Basis_2 becomes X, and the loop
                // below then tries X, X_Basis_1 and X_Basis_2.
                for (const char* stage : {"_Basis_1", "_Basis_2"})
                    if (stem.size() > 8 && stem.compare(stem.size() - 8, 8, stage) == 0) stem.resize(stem.size() - 8);
                for (const std::string& texture : {stem, stem + "_Basis_1", stem + "_Basis_2"}) {
                    hgeSprite* sprite = art.GetSprite(texture.c_str());
                    // A building may lack a picture for some stage; that stage is passed over.
                    if (!sprite) continue;
                    pictures.push_back(Place(o, texture, *sprite));
                }
            }
        }
        PathResolver::SetDataRoot(previousRoot);
        return pictures;
    }

    // One line per picture over another building's picture or footprint.
    static std::vector<std::string> Overlaps(const CTerrainEntity* w, const std::vector<BuildingPicture>& pictures) {
        std::vector<std::string> problems;
        // Pairs already reported, so two buildings whose pictures meet at several stages give one
        // line. The order in the pair matters: a building's picture over the other's footprint can
        // still add a line if the pair was stored the other way round.
        std::set<std::pair<const CObject*, const CObject*>> told;
        for (const BuildingPicture& a : pictures)
            for (const BuildingPicture& b : pictures) {
                // The pictures lie in one vector, so comparing addresses compares positions and a
                // pair is examined once. Stages of the same building may cover each other freely.
                if (a.object == b.object || &a > &b || a.ink.IsClean() || b.ink.IsClean()) continue;
                if (a.ink.Intersect(&b.ink) && told.insert({a.object, b.object}).second)
                    problems.push_back("the picture " + a.texture + " of " + Name(a.object) + " overlaps " +
                                       b.texture + " of " + Name(b.object));
            }
        for (const BuildingPicture& p : pictures)
            for (int j = 0; j < w->GetRows(); ++j)
                for (int i = 0; i < w->GetColumns(); ++i) {
                    const CObject* owner = w->cells.At(i, j).owner;
                    // The owner is not filtered by type as in Pictures, so a picture over the
                    // cells of a palm or rock that has a description is reported as well.
                    if (!owner || owner == p.object || !owner->description || p.ink.IsClean()) continue;
                    // The cell is shrunk by a pixel on every side so that a picture ending at the
                    // cell's edge does not count. Cell (10, 5) becomes 201 to 219 across and 101
                    // to 119 down.
                    const hgeRect cell(i * 20.0f + 1, j * 20.0f + 1, i * 20.0f + 19, j * 20.0f + 19);
                    if (p.ink.Intersect(&cell) && told.insert({p.object, owner}).second)
                        problems.push_back("the picture " + p.texture + " of " + Name(p.object) +
                                           " lies over the footprint of " + Name(owner));
                }
        return problems;
    }

    // Where the sprite stands for the object, and the box round its texels
    // at least half opaque (shadows and soft edges do not count).
    BuildingPicture Place(const CObject* o, const std::string& texture, hgeSprite& sprite) {
        float hx = 0, hy = 0, tx = 0, ty = 0, tw = 0, th = 0;
        sprite.GetHotSpot(&hx, &hy);
        sprite.GetTextureRect(&tx, &ty, &tw, &th);
        // The hot spot falls on the top left corner of the anchor cell. With an anchor at (30, 74)
        // and a hot spot of (50, 40), the picture starts at (600 - 50, 1480 - 40) = (550, 1440).
        const float x = o->cell.x * 20 - hx, y = o->cell.y * 20 - hy;
        BuildingPicture p{o, texture, hgeRect(x, y, x + tw, y + th), hgeRect()};
        int pitch = 0, texW = 0, texH = 0;
        const uint8_t* alpha = engine->hge->Texture_LockAlpha(sprite.GetTexture(), &pitch, &texW, &texH);
        // Nothing was locked, so nothing is unlocked; the picture goes back with its whole
        // rectangle and a clean `ink`.
        if (!alpha) return p;
        // The sprite may be one part of a larger texture, so the scan covers its own rectangle and
        // is also cut off at the texture's size.
        for (int v = int(ty); v < int(ty + th) && v < texH; ++v)
            for (int u = int(tx); u < int(tx + tw) && u < texW; ++u) {
                if (alpha[v * pitch + u] < 128) continue;
                // Moves the texel from texture coordinates to island pixels by its offset within
                // the sprite.
                const float px = x + (u - tx), py = y + (v - ty);
                p.ink.Encapsulate(px, py);
                // Adding the far corner too gives a texel its full width: a lone texel at (10, 10)
                // makes a box from 10 to 11 instead of an empty one.
                p.ink.Encapsulate(px + 1, py + 1);
            }
        engine->hge->Texture_UnlockAlpha(sprite.GetTexture());
        return p;
    }
};

TEST_F(ShippedIslandTest, LoadsWithItsChecksumAndItsWaterIsThePicturesWater) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    // The loops below and the tile arithmetic in IsWater rest on this grid size, so a mismatch has
    // to stop the test here.
    ASSERT_EQ(153, w->GetColumns());
    ASSERT_EQ(102, w->GetRows());
    Background bg;
    ASSERT_TRUE(bg.loaded);
    int water = 0;
    for (int j = 0; j < 102; ++j)
        for (int i = 0; i < 153; ++i) {
            const STerrainCell& cell = w->cells.At(i, j);
            SCOPED_TRACE(std::to_string(i) + ", " + std::to_string(j));
            if (bg.IsWater(i, j)) {
                ++water;
                // Together with the opposite assertion for land this demands agreement both ways:
                // neither water missing from the grid nor water where the picture shows land.
                ASSERT_EQ(DEEP_WATER, cell.type);
            } else {
                ASSERT_NE(DEEP_WATER, cell.type);
                // Only NONE ground, or what an object owns, a member or a dinosaur marks.
                if (!cell.owner && cell.type != HUMAN && cell.type != DINO) {
                    ASSERT_EQ(NONE, cell.type);
                }
            }
            if (cell.owner) {
                ASSERT_FALSE(bg.IsWater(i, j));
            }
        }
    // Guards against a comparison that agrees because nothing was judged to be water. The grid has
    // 153 * 102 = 15606 cells.
    EXPECT_GT(water, 5000);
    for (const CHumanEntity* h : w->humans) EXPECT_FALSE(bg.IsWater(int(h->cell.x), int(h->cell.y)));
}


// What the player sees while the island grows: no tool appears inside a
// building's picture (where it would seem to lie on a roof), and no
// building's picture, at any stage, covers another's picture or the cells
// its footprint takes.
TEST_F(ShippedIslandTest, ToolsKeepClearOfTheBuildingsPictures) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    const std::vector<BuildingPicture> pictures = Pictures(w);
    // Without pictures or tools the loops below would pass without testing anything.
    ASSERT_FALSE(pictures.empty());
    ASSERT_FALSE(w->tools.empty());
    // Tests the centre of the candidate cell, so (60, 46) is the point (1210, 930). It uses the
    // whole picture, transparent margins included, which is stricter than the opaque box Overlaps
    // works with.
    for (const CToolsEntity* tool : w->tools)
        for (const hgeVector& c : tool->candidateCells)
            for (const BuildingPicture& p : pictures)
                EXPECT_FALSE(p.whole.TestPoint(c.x * 20 + 10, c.y * 20 + 10))
                    << "tool " << tool->GetToolType() << " at " << c.x << ", " << c.y << " in the picture "
                    << p.texture << " of " << Name(p.object);
}

// The task texts name one place for each tool ("a bag lies by the wood
// store"): every cell it may appear on is open and near the first. The bag
// once had a second cell far in the south-west.
TEST_F(ShippedIslandTest, EachToolAppearsWhereItsTextsSay) {
    // Straight-line distance in cells, measured from the tool's first candidate.
    constexpr float kReach = 8.0f;
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    for (const CToolsEntity* tool : w->tools) {
        SCOPED_TRACE(tool->GetToolType());
        // Must stop the test, since front() on an empty list is undefined.
        ASSERT_FALSE(tool->candidateCells.empty());
        const hgeVector first = tool->candidateCells.front();
        for (const hgeVector& c : tool->candidateCells) {
            EXPECT_TRUE(w->IsAreaFree(int(c.x), int(c.y))) << c.x << ", " << c.y;
            EXPECT_LE((c - first).Length(), kReach) << c.x << ", " << c.y << " far from " << first.x << ", " << first.y;
        }
    }
}

TEST_F(ShippedIslandTest, NoBuildingCoversAnotherAtAnyStage) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    // Adds one failure per problem, so a single run names every clash found.
    for (const std::string& problem : Overlaps(w, Pictures(w))) ADD_FAILURE() << problem;
}

// The shipyard's site where it once stood, under the kindergarten's yard.
TEST_F(ShippedIslandTest, FindsTheShipyardUnderTheKindergarten) {
    // Shows that Overlaps does find a clash: the shipped description is changed so that one is
    // certain, baked, loaded and examined like the real island.
    std::string text = Slurp(std::string(TARVELO_SOURCE_DIR) + "/editor/bake/island_1.txt");
    // The leading newline ties the match to the start of a line, and the trailing space keeps
    // longer numbers beginning with 86 from matching.
    const size_t line = text.find("\nobject 86 ");
    ASSERT_NE(line, std::string::npos);
    // Replaces the text between the two newlines and keeps both, so the neighbouring lines are
    // untouched.
    text.replace(line + 1, text.find('\n', line + 1) - line - 1, "object 86 30 74 site");
    const std::string description = folder.File("shipyard.txt"), out = folder.File("shipyard.xml");
    std::ofstream(description) << text;
    std::string messages;
    ASSERT_EQ(0, Bake(description, out, messages)) << messages;
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(out));
    const std::vector<std::string> problems = Overlaps(w, Pictures(w));
    // Exactly one also means that the moved site clashes with no other building and that the pair
    // is not told twice.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find("of type 33 at (40, 66)"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("of type 86 at (30, 74)"), std::string::npos) << problems[0];
}

TEST_F(ShippedIslandTest, HoldsWhatANewGameNeeds) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    std::set<int> types;
    for (CObject* o : w->objects) {
        types.insert(o->GetType());
        // Hint anchors and everything else stay left of cell x 133.
        EXPECT_LT(o->cell.x, 133.0f);
        // The two depots stand finished from the start.
        const bool finished = o->GetType() == HUT_DEPOT_EAT || o->GetType() == HUT_DEPOT_WOOD;
        // A site is whatever is neither palm, rock, nest nor finished depot. A new kind of object
        // that needs no building has to be excluded here.
        const bool site = o->GetType() != PTERODACTYL_NEST && o->GetType() != STONE && o->GetType() > PALM_3_COCO &&
                          !finished;
        if (site) {
            EXPECT_NE(nullptr, o->buildState) << o->GetType();
        }
        // A first work step opens these sites' games only on a site not begun.
        const int type = o->GetType();
        if ((type == STABLE_BASIS_1 || type == MILL_BASIS_1 || type == WATER_TOWER_BASIS_1) && o->buildState) {
            EXPECT_EQ(o->buildState->Building, 0.0f) << type;
        }
    }
    // Relies on the palm types being consecutive numbers from the first to the last.
    for (int palm = PALM_1_EMPTY; palm <= PALM_3_COCO; ++palm) EXPECT_TRUE(types.count(palm)) << palm;
    for (int t : {STONE, HUT_DEPOT_EAT, HUT_DEPOT_WOOD, HUT_SHAMAN_BASIS_2, CAMP_BASIS_1, KINDER_GARTEN_BASIS_1, STABLE_BASIS_1, GARTEN_BASIS_1,
                  MILL_BASIS_1, OVEN_BASIS_1, TOTEM_1_BASIS_1, TOTEM_2_BASIS_1, TOTEM_3_BASIS_1, SHIPYARD_BASIS_1,
                  WATER_TOWER_BASIS_1, BRIDGE_BASIS_1})
        EXPECT_TRUE(types.count(t)) << t;
    // The bridge stands on the shore (its own cells are on land, checked
    // above) and its deck, the footprint's empty cells, lies over the water.
    for (const CObject* o : w->objects) {
        if (o->GetType() != BRIDGE_BASIS_1) continue;
        ASSERT_NE(nullptr, o->description);
        float ax = 0, ay = 0;
        // Gives the position within `field` that corresponds to the object's anchor cell, needed
        // to turn field indices into grid cells.
        o->description->FindFirstFootprintCell(ax, ay);
        int deck = 0;
        for (size_t a = 0; a < o->description->field.size(); ++a)
            for (size_t b = 0; b < o->description->field[a].size(); ++b) {
                if (o->description->field[a][b] != '-') continue;
                // The first index runs along columns, the second along rows. With an anchor at
                // (50, 60) and a first footprint cell of (2, 1), field[0][3] is cell (50 - 2 + 0,
                // 60 - 1 + 3) = (48, 62).
                const int i = int(o->cell.x - ax) + int(a), j = int(o->cell.y - ay) + int(b);
                ++deck;
                EXPECT_EQ(DEEP_WATER, w->cells.At(i, j).type) << i << ", " << j;
            }
        // A footprint without empty cells would otherwise pass with no deck checked.
        EXPECT_GT(deck, 0);
    }
    ASSERT_NE(nullptr, w->GetObjectAt(44, 27));
    EXPECT_EQ(WELL_BASIS_1, w->GetObjectAt(44, 27)->GetType());
    ASSERT_NE(nullptr, w->GetObjectAt(35, 58));
    EXPECT_EQ(PTERODACTYL_NEST, w->GetObjectAt(35, 58)->GetType());
    // Fatal because the loop indexes four members. Their order matters too: man, woman, man,
    // woman, with ids 1 to 4.
    ASSERT_EQ(4u, w->humans.size());
    for (size_t n = 0; n < 4; ++n) {
        const CHumanEntity* h = w->humans[n];
        EXPECT_EQ(n % 2 == 0, h->IsMan());
        EXPECT_EQ(int(n) + 1, h->id);
        EXPECT_GE(h->age, 17.0f);
        EXPECT_LE(h->age, 35.0f);
        EXPECT_FALSE(h->inHut);
        EXPECT_TRUE(h->commands.empty());
        // The last two are the starting couple, without children.
        if (n < 2) {
            EXPECT_TRUE(h->members.empty());
        } else {
            ASSERT_EQ(h->members.size(), 1u);
            EXPECT_EQ(h->members[0].role, h->IsMan() ? WIFE : HUSBAND);
            // The couple refer to each other by id: index 2 has id 3 and names 4, index 3 has id 4
            // and names 3.
            EXPECT_EQ(h->members[0].id, n == 2 ? 4 : 3);
        }
        EXPECT_LT(h->cell.x, 133.0f);
    }
    EXPECT_TRUE(w->pendingHints.empty());
    EXPECT_LE(w->x, 0.0f);
    // About six ferns, one of them the shaman fern.
    EXPECT_GE(w->grass.size(), 5u);
    int shamanFerns = 0;
    for (const CGrassEntity* fern : w->grass) shamanFerns += fern->longevity ? 1 : 0;
    EXPECT_EQ(shamanFerns, 1);
}

TEST_F(ShippedIslandTest, FourteenHiddenStonesWithRoomAndAWayToTheTribe) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    ASSERT_FALSE(w->humans.empty());
    const hgeVector tribe = w->humans.front()->cell;
    std::set<std::string> textures;
    // Indexed by totem number, 1 to 3; slot 0 stays unused. The two fatal range checks in the loop
    // come before the index is used.
    int perTotem[4] = {0, 0, 0, 0};
    for (const CPuzzlePartEntity* stone : w->preciousStones) {
        SCOPED_TRACE(stone->texture);
        EXPECT_TRUE(textures.insert(stone->texture).second);
        ASSERT_GE(stone->totem, 1);
        ASSERT_LE(stone->totem, 3);
        ++perTotem[stone->totem];
        // Texture names count totems from zero, so a stone of totem 1 must start with
        // Totem_0_PreciousStone_. Position 0 makes this a prefix test.
        EXPECT_EQ(0u, stone->texture.find("Totem_" + std::to_string(stone->totem - 1) + "_PreciousStone_"));
        EXPECT_TRUE(stone->IsHidden());
        EXPECT_FALSE(stone->found || stone->taken);
        EXPECT_EQ(nullptr, stone->releaseTimer) << "waits for its task";
        const int i = int(stone->centre.x), j = int(stone->centre.y);
        EXPECT_TRUE(w->IsAreaFree(i, j));
        EXPECT_TRUE(w->net->IsReachable(stone->centre, tribe));
        // Totem 1's are found while the tribe is still small.
        if (stone->totem == 1) {
            // Distance is columns plus rows: a stone 18 cells across and 12 down is just within
            // the limit.
            EXPECT_LE(std::fabs(stone->centre.x - tribe.x) + std::fabs(stone->centre.y - tribe.y), 30.0f);
        }
    }
    // The sum of the three counts below, 3 + 6 + 5.
    EXPECT_EQ(14u, w->preciousStones.size());
    EXPECT_EQ(3, perTotem[1]);
    EXPECT_EQ(6, perTotem[2]);
    EXPECT_EQ(5, perTotem[3]);
}

TEST_F(ShippedIslandTest, ToolsCanAppearWavesLieOnWaterAndWorkersHaveStandCells) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    ASSERT_EQ(7u, w->tools.size());
    // Seven tools in total and each of the types 0 to 6 found means that no type occurs twice.
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        const CToolsEntity* tool = w->FindTool(type);
        ASSERT_NE(nullptr, tool);
        EXPECT_TRUE(tool->IsHidden());
        bool free = false;
        for (const hgeVector& c : tool->candidateCells) free = free || w->IsAreaFree(int(c.x), int(c.y));
        EXPECT_TRUE(free) << "a candidate with a free 3 x 3 area";
    }
    EXPECT_GE(w->waves.size(), 10u);
    for (const CWaveEntity* wave : w->waves) {
        // Taking away the terrain's own position makes the result independent of where the view is
        // scrolled. A wave 410 pixels right of the terrain's origin is in column 20.
        const int i = int((wave->GetAbsoluteX() - w->GetAbsoluteX()) / 20);
        const int j = int((wave->GetAbsoluteY() - w->GetAbsoluteY()) / 20);
        ASSERT_TRUE(w->IsCellInGrid(i, j));
        EXPECT_EQ(DEEP_WATER, w->GetCellType(i, j)) << i << ", " << j;
    }
    // Choppers stand at the bare palm's offsets, gatherers and quarrymen
    // three cells either side.
    int workplaces = 0;
    for (CObject* o : w->objects) {
        std::vector<hgeVector> offsets;
        if (auto* palm = dynamic_cast<CPalmEntity*>(o)) {
            // Leaves the list empty for a palm that sets no offsets of its own; the line below
            // then supplies the usual three cells either side.
            palm->GetGatherCells(offsets);
            if (offsets.empty()) offsets = {hgeVector(-3, 0), hgeVector(3, 0)};
        } else if (o->GetType() == STONE) {
            offsets = {hgeVector(-3, 0), hgeVector(3, 0)};
        } else {
            continue;
        }
        ++workplaces;
        EXPECT_FALSE(o->gatherCells.empty());
        for (const hgeVector& g : o->gatherCells)
            for (const hgeVector& d : offsets) {
                // A gather cell is where the work is, and the offset leads from it to where the
                // worker stands. All such cells must be passable, not just one.
                const hgeVector at = g + d;
                EXPECT_TRUE(w->IsCellPassable(int(at.x), int(at.y))) << o->GetType() << " at " << at.x << ", " << at.y;
            }
    }
    EXPECT_EQ(11, workplaces);
}

TEST_F(ShippedIslandTest, LoadSaveLoadGivesTheSamePrint) {
    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(kIsland));
    const std::string first = MainPrint(w);
    // Goes through a real file, so writing and reading are both covered, and the second world
    // starts with nothing from the first.
    w->Save(folder.File("again.xml"));
    CTerrainEntity* other = MakeWorld();
    ASSERT_TRUE(other->Load(folder.File("again.xml")));
    EXPECT_EQ(first, MainPrint(other));
}

TEST_F(ShippedIslandTest, ClassificationIsThePaintersWaterTest) {
    std::istringstream land(Slurp(kBuild + "/island_land.txt"));
    int columns = 0, rows = 0;
    land >> columns >> rows;
    ASSERT_EQ(153, columns);
    ASSERT_EQ(102, rows);
    Background bg;
    ASSERT_TRUE(bg.loaded);
    std::string line;
    // The numbers were read with >>, which leaves the rest of the header line behind. Without this
    // call the first row would be read as that remainder.
    std::getline(land, line);
    for (int j = 0; j < rows; ++j) {
        ASSERT_TRUE(std::getline(land, line));
        // Checked before the row is indexed; a shorter line would be read past its end.
        ASSERT_EQ(153u, line.size());
        for (int i = 0; i < columns; ++i) ASSERT_EQ(bg.IsWater(i, j), line[i] == '~') << i << ", " << j;
    }
}

TEST_F(ShippedIslandTest, TwoBakesGiveTheSameBytes) {
    std::string messages;
    const std::string description = std::string(TARVELO_SOURCE_DIR) + "/editor/bake/island_1.txt";
    ASSERT_EQ(0, Bake(description, folder.File("a.xml"), messages)) << messages;
    ASSERT_EQ(0, Bake(description, folder.File("b.xml"), messages)) << messages;
    EXPECT_EQ(Slurp(folder.File("a.xml")), Slurp(folder.File("b.xml")));
    // Ties the island in the build to the current description and bake: one left over from an
    // earlier state of either fails here.
    EXPECT_EQ(Slurp(kIsland), Slurp(folder.File("a.xml")));
}

// The shipped description with the axe's candidates moved onto the sea.
std::string ToolOnWater() {
    std::string text = Slurp(std::string(TARVELO_SOURCE_DIR) + "/editor/bake/island_1.txt");
    // The tool's whole line is exchanged for one with the single candidate (2, 2), a cell the rows
    // below also use as water. The rest stays, so the other entries remain as shipped.
    const size_t line = text.find("\ntool 0 ");
    if (line == std::string::npos) return "";
    const size_t end = text.find('\n', line + 1);
    return text.substr(0, line) + "\ntool 0 2 2" + text.substr(end);
}

// The shipped description with lines added at its end, or one text replaced.
std::string Shipped(const std::string& added, const std::string& from = "", const std::string& to = "") {
    std::string text = Slurp(std::string(TARVELO_SOURCE_DIR) + "/editor/bake/island_1.txt");
    // With an empty `from` nothing is replaced and the text is just extended. Otherwise the first
    // occurrence is replaced, and a text that is not found gives an empty description.
    if (!from.empty()) {
        const size_t at = text.find(from);
        if (at == std::string::npos) return "";
        text.replace(at, from.size(), to);
    }
    // The newline in front keeps the added entry on its own line even if the file does not end
    // with one.
    return text + "\n" + added;
}

TEST_F(ShippedIslandTest, BadEntriesAreRefusedWithTheirLine) {
    struct Row {
        const char* name;
        std::string description;
        // Searched for as a part of the bake's messages, so a row may give just the beginning or
        // the part that matters.
        std::string message;
    };
    // A valid member line by itself: the entry is accepted, and the bake then fails for the fixed
    // points that are not there.
    const std::string men = "member man 72 58 1 24 46 0 0 0 0 A 1 3\n";
    // Rows with a few lines of their own test faults the bake can tell from those entries. Rows
    // built with Shipped or ToolOnWater start from the complete island, so that the one change is
    // what gets refused.
    const std::vector<Row> rows = {
        {"object on water", "# sea\nobject 1 2 2\n", "line 2: object 1 at (2, 2): cell (2, 2) lies on water"},
        {"overlapping footprints", "object 56 88 34\nobject 56 89 34\n", "line 2: object 56 at (89, 34) overlaps"},
        {"off the grid", "object 56 152 34\n", "line 1: object 56 at (152, 34) leaves the grid"},
        {"member on water", "member woman 1 1 2 20 45 0 0 0 0 B 1 3\n", "line 1: member 2 at (1, 1)"},
        {"member on a footprint", "object 56 88 34\nmember man 88 34 1 24 46 0 0 0 0 A 1 3\n", "line 2: member 1"},
        {"not understood", "palm 3 4\n", "line 1: not understood"},
        {"missing fixed point", men, "fixed point not met: a well site anchored at (44, 27)"},
        {"wave on land", "wave 72 58\n", "line 1: wave not on water"},
        {"tool twice", "tool 0 60 46\ntool 0 61 46\n", "line 2: tool 0 given twice"},
        {"tool without a free candidate", ToolOnWater(), "tool 0 has no candidate with a free 3 x 3 area"},
        {"fern on a rock", Shipped("grass 88 34\n"), "grass at (88, 34) is not on free land"},
        {"fern on water", Shipped("grass 2 2\n"), "grass at (2, 2) is not on free land"},
        {"fern on a fern", Shipped("grass 40 20\ngrass 40 20\n"), "grass at (40, 20) is not on free land"},
        {"fern by a tool", Shipped("grass 61 45\n"), "grass at (61, 45) lies in the appearance area of tool 0"},
        {"fern out of reach", Shipped("grass 114 15\n"), "grass at (114, 15) cannot be reached from the members"},
        {"second shaman fern", Shipped("grass 40 20 shaman\n"), "grass at (40, 20) is a second shaman fern"},
        {"fern line", Shipped("grass 40\n"), "grass needs <i> <j> [shaman]"},
        {"couple married twice", Shipped("couple 3 4\n"), "couple needs a single man and a single woman given before"},
        {"couple of two men", Shipped("couple 1 3\n"), "couple needs a single man and a single woman"},
        {"child", Shipped("", "member woman 74 58 2 22", "member woman 74 58 2 8"), "member 2 is a child"},
        {"adults far apart", Shipped("", "member woman 74 58 2 22", "member woman 74 58 2 36"),
         "the first man and the first woman are 12 or more years apart"},
        {"stone picture no sprite", "stone 1 Totem_0_Gem_1 72 50\n",
         "line 1: stone texture Totem_0_Gem_1 is not a precious-stone sprite"},
        {"stone picture twice",
         "stone 1 Totem_0_PreciousStone_1 72 50\nstone 2 Totem_0_PreciousStone_1 80 40\n",
         "line 2: stone texture Totem_0_PreciousStone_1 used twice"},
        {"stone of a fourth totem", "stone 4 Totem_2_PreciousStone_1 72 50\n", "line 1: stone totem 4 is not 1, 2 or 3"},
        {"stone on water", "stone 1 Totem_0_PreciousStone_1 2 2\n", "line 1: stone at (2, 2) is not on free land"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string description = folder.File("bad.txt");
        std::ofstream(description) << row.description;
        // The rows share this path, so a row that wrongly bakes leaves a file behind and makes the
        // existence check fail for later rows too.
        const std::string out = folder.File("bad.xml");
        std::string messages;
        EXPECT_NE(0, Bake(description, out, messages));
        EXPECT_NE(std::string::npos, messages.find(row.message)) << messages;
        // A refused description must leave no output that could be mistaken for an island.
        EXPECT_FALSE(std::ifstream(out).good());
    }
}

}  // namespace
}  // namespace world_test
