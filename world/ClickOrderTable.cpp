/*
 * Turns a click on the island into an order for one member, or into a sign that the member will
 * not do it. RunClickOrder bundles world, member and click into an SClick, looks the clicked type
 * up in kClickRows and calls that row's function. The function checks what the island and the
 * member allow, then gives a command through Order or OrderWithIdea, calls a method of the member,
 * or ends in Ask. Nothing is kept here between clicks; the rows read the world afresh each time.
 */
#include "world/ClickOrderTable.h"

#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "objects/CCampEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CHutEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "objects/CLassoEntity.h"
#include "objects/CNestEntity.h"
#include "objects/CGardenEntity.h"
#include "objects/COvenEntity.h"
#include "objects/CPalmEntity.h"
#include "objects/CStableEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <algorithm>
#include <memory>

namespace OrbinFramework {

namespace {

// Holds references and lives for one call of RunClickOrder, so it must not be kept. at.target may
// be null when the click met a footprint and not a picture; the rows test it first or pass it
// through dynamic_cast, which gives null for null.
struct SClick {
    CTerrainEntity& world;
    CHumanEntity& human;
    const SClickTarget& at;
};

// A new player order at the click cell; a refused one is freed here.
bool Order(const SClick& c, int state, const hgeVector& target) {
    // GiveCommand gets the pointer itself by reference, so it can take the order over; what it
    // leaves behind is freed when the pointer goes out of scope.
    auto order = std::make_unique<SCommand>(1, state, target);
    return c.human.GiveCommand(order);
}

bool Order(const SClick& c, int state) { return Order(c, state, c.at.cell); }

void Idea(const SClick& c, const char* key) { c.human.ShowIdea(key, CHumanEntity::kIdeaSeconds); }

void Ask(const SClick& c) {
    Idea(c, "IdeasQuestion");
    CEngine* engine = GetEngine();
    c.human.PlaySound(engine && engine->audio ? engine->audio->GetSound("Question") : nullptr);
}

// The idea and the closed hint follow only an accepted order.
void OrderWithIdea(const SClick& c, int state, const char* idea, int closedHint = HINT_NONE) {
    if (!Order(c, state)) return;
    Idea(c, idea);
    if (closedHint != HINT_NONE) c.world.CloseFastHint(closedHint);
}

bool Stands(const SClick& c, int type) { return c.world.CountObjectsOfType(type) > 0; }

bool IsChild(const SClick& c) { return c.human.GetAge() < CHumanEntity::kChildAge; }

// Asked with the clicked type, so each building stage is allowed on its own. Without a player
// profile everything may be built.
bool Permitted(const SClick& c) { return !c.world.player || c.world.player->IsBuildAllowed(c.at.type); }

// A palm's fruit load; anything else has none to run out of.
float FruitLoadOf(const CObject* object) {
    // The -1 for anything but a palm cannot equal the 0 of an empty one, so the callers' test for
    // 0 passes over other objects.
    const auto* palm = dynamic_cast<const CPalmEntity*>(object);
    return palm ? palm->GetFruitLoad() : -1.0f;
}

// A stage the player may not build: the question and the no-build sign on
// the site when the click was on its picture.
void RefuseBuild(const SClick& c) {
    Ask(c);
    if (c.at.target) c.at.target->CreateNoBuildMarker();
}

// ---- Rows -------------------------------------------------------------------

void Nothing(const SClick&) {}

void AskRow(const SClick& c) { Ask(c); }

void Chop(const SClick& c) { OrderWithIdea(c, CHOP_STATE, "IdeasChop"); }

// Only a clicked palm with a load of exactly 0 is turned down. A click beside the picture has no
// target, so the order goes out without a look at the load. GatherCoconuts keeps the same rule.
void GatherBananas(const SClick& c) {
    if (c.at.target && FruitLoadOf(c.at.target) == 0.0f)
        Ask(c);
    else
        OrderWithIdea(c, GATHER_FRUITS_BANANAS, "IdeasCollectBanan", HINT_FAST_FRUIT_TREE);
}

void GatherCoconuts(const SClick& c) {
    if (c.at.target && FruitLoadOf(c.at.target) == 0.0f)
        Ask(c);
    else
        OrderWithIdea(c, GATHER_FRUITS_COCO, "IdeasCollectCoconut", HINT_FAST_COCONUT_TREE);
}

// A hut's footprint off its picture: nothing.
void Hut(const SClick& c) {
    if (!c.at.target) return;
    const auto* hut = dynamic_cast<const CHutEntity*>(c.at.target);
    // The target must be a hut, nobody may be in it and the member must be grown; if one of these
    // fails, the member asks.
    if (hut && !hut->HasOccupants() && !IsChild(c))
        c.human.GoSleep(&c.at.cell);
    else
        Ask(c);
}

void EatDepot(const SClick& c) {
    if (IsChild(c))
        Ask(c);
    else
        c.human.GoEat(&c.at.cell);
}

void Well(const SClick& c) {
    if (IsChild(c))
        Ask(c);
    else
        c.human.GoDrink(&c.at.cell);
}

void ShamanHutSite(const SClick& c) {
    if (!Permitted(c)) {
        RefuseBuild(c);
        return;
    }
    if (Order(c, BUILD_STATE)) {
        c.world.CloseFastHint(HINT_FAST_SHAMAN_HUT);
        Idea(c, "IdeasBuild");
    }
    // This runs after the order so that a command just accepted can count: with four members and
    // three already building, the fourth one's order can close the help hint. It is reached after
    // a refused order too.
    const auto& all = c.world.humans;
    if (std::all_of(all.begin(), all.end(), [](const CHumanEntity* h) { return h->HasCommand(BUILD_STATE); }))
        c.world.CloseFastHint(HINT_FAST_SHAMAN_HUT_HELP);
}

// Differs from TotemSite only in the hint that an accepted order closes.
void FirstTotemSite(const SClick& c) {
    if (Permitted(c))
        OrderWithIdea(c, BUILD_STATE, "IdeasBuild", HINT_FAST_TOTEM_1);
    else
        RefuseBuild(c);
}

void TotemSite(const SClick& c) {
    if (Permitted(c))
        OrderWithIdea(c, BUILD_STATE, "IdeasBuild");
    else
        RefuseBuild(c);
}

// Shared by the sites without a rule of their own. An accepted order closes the water tower hint
// whichever site it is for.
void BuildSite(const SClick& c) {
    if (Permitted(c)) {
        OrderWithIdea(c, BUILD_STATE, "IdeasBuild", HINT_FAST_WATER_TOWER);
        return;
    }
    RefuseBuild(c);
    // The hint is placed by the target's cell, so a click beside the picture gets the question
    // alone.
    if (c.at.target)
        c.world.ShowFastHint(HINT_FAST_NO_BUILD, "TEXT_HINT_FAST_NO_BUILD", hgeVector(0, -25), true,
                             c.at.target->cell * CTerrainEntity::kCellSize, hgeVector(0, 0));
}

void KinderGarten(const SClick& c) {
    if (IsChild(c))
        c.human.WalkIntoKindergarten();
    else
        Ask(c);
}

// Only a clicked ripe field, and only while a mill takes the corn.
void Garden(const SClick& c) {
    // A click off the picture gives null here and ends in the question. The mill is looked for
    // last, so objects are counted only for a ripe field.
    const auto* garden = dynamic_cast<const CGardenEntity*>(c.at.target);
    if (garden && garden->IsRipe() && Stands(c, MILL))
        OrderWithIdea(c, PLANT_COLLECT_STATE, "IdeasCollectCorn");
    else
        Ask(c);
}

// The oven itself must be under the mouse, since meal is read from it: 0 brings the question, 1 or
// more the order. Mill asks only whether an oven stands, so its footprint is enough.
void Oven(const SClick& c) {
    const auto* oven = dynamic_cast<const COvenEntity*>(c.at.target);
    if (oven && oven->meal >= 1)
        OrderWithIdea(c, CARRY_BAKE_STATE, "IdeasGivePutBread");
    else
        Ask(c);
}
void Mill(const SClick& c) {
    if (Stands(c, OVEN))
        OrderWithIdea(c, CARRY_MEAL_STATE, "IdeasGivePutMeal");
    else
        Ask(c);
}

void Swing(const SClick& c) {
    // The && stops at a grown member, so Order runs only for a child. A grown member and a refused
    // child both get the question, where OrderWithIdea would stay silent.
    if (IsChild(c) && Order(c, SWING_STATE))
        Idea(c, "IdeasSwing");
    else
        Ask(c);
}

void Stone(const SClick& c) { OrderWithIdea(c, QUARRY_STONE, "IdeasStones"); }

void DeepWater(const SClick& c) {
    if (Stands(c, WELL))
        OrderWithIdea(c, FISH_STATE, "IdeasFish");
    else
        OrderWithIdea(c, DRINK_FROM_RIVER, "IdeasDrink");
}

// Across a bridge only to open ground under the mouse.
void Bridge(const SClick& c) {
    // The goal is the cell under the mouse, not the clicked cell. The grid test comes first
    // because || stops there, which keeps GetCellType from being asked about a cell outside.
    const hgeVector mouse = c.world.GetMouseCell();
    const int i = static_cast<int>(mouse.x);
    const int j = static_cast<int>(mouse.y);
    if (!c.world.IsCellInGrid(i, j) || c.world.GetCellType(i, j) != NONE) return;
    Order(c, WALK_STATE, mouse);
    Idea(c, "IdeasWalk");
}

void Totem(const SClick& c) { OrderWithIdea(c, PLAY_TOTEM_STATE, "IdeasGame"); }

void PreciousStone(const SClick& c) {
    if (Stands(c, HUT_SHAMAN))
        OrderWithIdea(c, CURTSEY_PRECIOUS_STONE, "IdeasTake");
    else
        Ask(c);
}

void Skins(const SClick& c) { OrderWithIdea(c, CURTSEY_SKINS, "IdeasTake"); }

// The egg is taken standing on the egg cell, where it lies.
void StableNest(const SClick& c) {
    // The nest is reached through the world's stable and not through at.target, so a click on the
    // footprint works as well as one on the picture.
    CStableEntity* stable = c.world.stable;
    if (!stable || !stable->GetNest()->HasEggs()) {
        Ask(c);
        return;
    }
    if (Order(c, CURTSEY_EGGS, stable->GetNest()->GetApproachCell())) Idea(c, "IdeasCollectEgg");
}

// Baiting only an empty decoy of a stable whose nest holds no egg.
void StableLasso(const SClick& c) {
    auto* stable = dynamic_cast<CStableEntity*>(c.at.target);
    if (stable && !stable->GetLasso()->HasBait() && !stable->GetNest()->HasEggs())
        OrderWithIdea(c, GATHER_BANAN_FOR_DECOY, "IdeasTake");
    else
        Ask(c);
}

// The camp clicked: the one under the mouse, else the one whose footprint
// holds the clicked cell (a click beside its picture); null for a camp cell
// of the island file that no camp set.
const CCampEntity* ClickedCamp(const SClick& c) {
    if (const auto* camp = dynamic_cast<const CCampEntity*>(c.at.target)) return camp;
    const int i = static_cast<int>(c.at.cell.x);
    const int j = static_cast<int>(c.at.cell.y);
    // The grid test guards the access to cells. An owner that is missing or no camp comes out as
    // null.
    if (!c.world.IsCellInGrid(i, j)) return nullptr;
    return dynamic_cast<const CCampEntity*>(c.world.cells.At(i, j).owner);
}

void Camp(const SClick& c) {
    // Each path of this branch returns, so an ill shaman is not sent to eat grass here. The other
    // members get an order only when they are ill and there is grass in stock.
    if (c.human.IsShaman()) {
        const CCampEntity* camp = ClickedCamp(c);
        if (!camp) {
            Ask(c);
            return;
        }
        if (camp->HasFire()) {
            Ask(c);
            return;
        }
        // The order names the camp by its own cell, where the executor finds
        // it: an order at a footprint cell would find no camp to walk to and
        // leave the shaman standing for good.
        Order(c, FIRE_CAMP, camp->cell);
        Idea(c, "IdeasFire");
        return;
    }
    if (c.human.IsIll() && c.world.player && c.world.player->Cargo.GetGrass() != 0)
        OrderWithIdea(c, EAT_HEALTH_GRASS, "IdeasEatGrass");
    else
        Ask(c);
}

void Tools(const SClick& c) {
    if (Order(c, CURTSEY_TOOLS))
        Idea(c, "IdeasTake");
    else
        Ask(c);
}

void Fern(const SClick& c) {
    // The fern is looked up by cell, so no clicked picture is needed. One with longevity set shows
    // its hint whoever clicks, but only a shaman gets the order. In all other cases the rule below
    // applies.
    const CGrassEntity* fern = c.world.FindGrassAt(c.at.cell);
    if (fern && fern->longevity) {
        c.world.ShowFastHint(HINT_FAST_MAGIC_FLOWER, "TEXT_HINT_FAST_MAGIC_FLOWER", hgeVector(0, -60), true,
                             fern->GetCell() * CTerrainEntity::kCellSize, hgeVector(12, 12));
        if (c.human.IsShaman())
            OrderWithIdea(c, EAT_LONGEVITY_GRASS, "IdeasTake");
        else
            Ask(c);
        return;
    }
    const auto* camp = dynamic_cast<const CCampEntity*>(c.world.FindObjectOfType(CAMP));
    // Grass is gathered only while a fire burns and the stock is below 5: at 4 the member is sent,
    // at 5 it asks.
    if (camp && camp->HasFire() && c.world.player && c.world.player->Cargo.GetGrass() < 5)
        OrderWithIdea(c, CURTSEY_GRASS, "IdeasTake");
    else
        Ask(c);
}

// Open ground and everything without a row of its own; a child on a play
// cell walks into the kindergarten instead.
void Walk(const SClick& c) {
    // Tested before the walk order, or a child's click on a play cell would become a plain walk.
    if (IsChild(c) && c.world.kinderGarten && c.world.kinderGarten->IsPlayCell(c.at.cell)) {
        c.human.WalkIntoKindergarten();
        return;
    }
    if (!c.world.IsCellInGrid(static_cast<int>(c.at.cell.x), static_cast<int>(c.at.cell.y))) return;
    Order(c, WALK_STATE);
    Idea(c, "IdeasWalk");
}

// Both ends belong to the range, so a row for one type names it twice. A range also takes in every
// number between its ends, which matters when types are added or renumbered.
struct SClickOrderRow {
    int first;
    int last;
    void (*act)(const SClick&);
};

// The first row whose type range holds the clicked type acts; a type
// without a row does nothing.
const SClickOrderRow kClickRows[] = {
    {PALM_1_EMPTY, PALM_1_EMPTY, Chop},
    {PALM_1_BANAN, PALM_1_BANAN, GatherBananas},
    {PALM_1_COCO, PALM_1_COCO, GatherCoconuts},
    {PALM_2_EMPTY, PALM_2_EMPTY, Chop},
    {PALM_2_BANAN, PALM_2_BANAN, GatherBananas},
    {PALM_2_COCO, PALM_2_COCO, GatherCoconuts},
    {PALM_3_EMPTY, PALM_3_EMPTY, Chop},
    {PALM_3_BANAN, PALM_3_BANAN, GatherBananas},
    {PALM_3_COCO, PALM_3_COCO, GatherCoconuts},
    {HUT_1, HUT_1, Hut},
    {HUT_1_BASIS_1, HUT_1_BASIS_2, BuildSite},
    {HUT_2, HUT_2, Hut},
    {HUT_2_BASIS_1, HUT_2_BASIS_2, BuildSite},
    {HUT_3, HUT_3, Hut},
    {HUT_3_BASIS_1, HUT_3_BASIS_2, BuildSite},
    {HUT_SHAMAN, HUT_SHAMAN, Hut},
    {HUT_SHAMAN_BASIS_1, HUT_SHAMAN_BASIS_1, BuildSite},
    {HUT_SHAMAN_BASIS_2, HUT_SHAMAN_BASIS_2, ShamanHutSite},
    {HUT_DEPOT_EAT, HUT_DEPOT_EAT, EatDepot},
    {HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2, BuildSite},
    {HUT_DEPOT_WOOD, HUT_DEPOT_WOOD, Walk},
    {HUT_DEPOT_WOOD_BASIS_1, HUT_DEPOT_WOOD_BASIS_2, BuildSite},
    {27, 27, Walk},
    {WELL, WELL, Well},
    {WELL_BASIS_1, WELL_BASIS_2, BuildSite},
    {31, 31, Walk},
    {KINDER_GARTEN, KINDER_GARTEN, KinderGarten},
    {KINDER_GARTEN_BASIS_1, KINDER_GARTEN_BASIS_2, BuildSite},
    {STABLE, STABLE, AskRow},
    {STABLE_BASIS_1, STABLE_BASIS_2, BuildSite},
    {STABLE_NEST, STABLE_NEST, StableNest},
    {STABLE_LASSO, STABLE_LASSO, StableLasso},
    {GARTEN, GARTEN, Garden},
    {GARTEN_BASIS_1, GARTEN_BASIS_2, BuildSite},
    {MILL, MILL, Mill},
    {MILL_BASIS_1, MILL_BASIS_2, BuildSite},
    {OVEN, OVEN, Oven},
    {OVEN_BASIS_1, OVEN_BASIS_2, BuildSite},
    {SWING, SWING, Swing},
    {SWING_BASIS_1, SWING_BASIS_2, BuildSite},
    {TAKE_GATHER_SHAMAN, PASSABILITY, Walk},
    {STONE, STONE, Stone},
    {DEEP_WATER, DEEP_WATER, DeepWater},
    {HUMAN, 60, Walk},
    {MAGIC_PLACE_REPLACE, MAGIC_PLACE_GOMOKU, Walk},
    {BRIDGE, BRIDGE, Bridge},
    {BRIDGE_BASIS_1, BRIDGE_BASIS_2, BuildSite},
    {TOTEM_1, TOTEM_1, Totem},
    {TOTEM_1_BASIS_1, TOTEM_1_BASIS_2, FirstTotemSite},
    {TOTEM_2, TOTEM_2, Totem},
    {TOTEM_2_BASIS_1, TOTEM_2_BASIS_2, TotemSite},
    {TOTEM_3, TOTEM_3, Totem},
    {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2, TotemSite},
    {76, 76, Walk},
    {PRECIOUS_STONE, PRECIOUS_STONE, PreciousStone},
    {SKINS, SKINS, Skins},
    {CAMP, CAMP, Camp},
    {CAMP_BASIS_1, CAMP_BASIS_2, BuildSite},
    {TOOLS_OBJECT, TOOLS_OBJECT, Tools},
    {FERN_HEALTH, FERN_HEALTH, Fern},
    {GOPHER, GOPHER, Walk},
    {SHIPYARD, SHIPYARD, AskRow},
    {SHIPYARD_BASIS_1, SHIPYARD_BASIS_2, BuildSite},
    {PTERODACTYL, PTERODACTYL, Walk},
    {PTERODACTYL_NEST, PTERODACTYL_NEST, Nothing},
    {WATER_TOWER, WATER_TOWER, AskRow},
    {WATER_TOWER_BASIS_1, WATER_TOWER_BASIS_2, BuildSite},
    {NONE, NONE, Walk},
    {MAGIC_PLACE_SPROUT, MAGIC_PLACE_SPROUT, Walk},
    {MAGIC_PLACE_ANIMALS, MAGIC_PLACE_ANIMALS, Walk},
    {MAGIC_PLACE_TAILS, MAGIC_PLACE_TAILS, Walk},
    {MAGIC_PLACE_COMPARE, MAGIC_PLACE_COMPARE, Walk},
    {MAGIC_PLACE_BRICK, MAGIC_PLACE_BRICK, Walk},
    {TOTEM_ICON_SPROUT, TOTEM_ICON_SPROUT, AskRow},
    {TOTEM_ICON_REPLACE, TOTEM_ICON_REPLACE, AskRow},
    {TOTEM_ICON_BRICK, TOTEM_ICON_BRICK, AskRow},
};

}  // namespace

void RunClickOrder(CTerrainEntity& world, CHumanEntity& human, const SClickTarget& click) {
    const SClick c{world, human, click};
    for (const SClickOrderRow& row : kClickRows) {
        // Type 27 against the row {27, 27} is neither below nor above, so Walk runs, and the
        // return keeps later rows from acting on the same click.
        if (click.type < row.first || click.type > row.last) continue;
        row.act(c);
        return;
    }
}

// Tells how the table covers a type: 0 means a click on it does nothing, and more than 1 means
// overlapping ranges, of which RunClickOrder uses just the first. PTERODACTYL_NEST is counted
// through its row Nothing, although a click on it has no effect.
int CountClickOrderRows(int type) {
    return static_cast<int>(std::count_if(std::begin(kClickRows), std::end(kClickRows),
                                          [type](const SClickOrderRow& row) { return type >= row.first && type <= row.last; }));
}

}  // namespace OrbinFramework
