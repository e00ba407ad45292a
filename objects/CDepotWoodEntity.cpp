/*
 * Draws the goods lying in the depot and guards its removal. Both jobs compare the player's stock
 * with the storage capacity of the whole island, not with a store of this depot alone, so each
 * wood depot shows the same fill. Render runs through the table kStacks, whose member pointers tie
 * a sprite of the depot to its stock field and its layer places.
 */
#include "objects/CDepotWoodEntity.h"

#include "app/CGameData.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "objects/DepotRefusal.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

// Keeps the ratio finite for a capacity of 0.
constexpr float kCapacityEpsilon = 0.0001f;
// A layer shows when the fill is strictly above its value, so the first appears with the smallest
// stock.
const float kLayerAbove[] = {0.0f, 0.33f, 0.66f};

struct SStackRow {
    hgeSprite* CDepotWoodEntity::*sprite;
    int SCargo::*stock;
    float x;
    // One y for each entry of kLayerAbove; a smaller y puts the layer higher on the screen.
    float y[3];
};

const SStackRow kStacks[] = {
    {&CDepotWoodEntity::wood, &SCargo::Wood, -14.0f, {45.0f, 35.0f, 25.0f}},
    {&CDepotWoodEntity::stones, &SCargo::Stones, -69.0f, {35.0f, 25.0f, 15.0f}},
    {&CDepotWoodEntity::skins, &SCargo::Skines, 35.0f, {45.0f, 35.0f, 25.0f}},
};

}  // namespace

CDepotWoodEntity::CDepotWoodEntity(SObjectDescription* objectDescription, float objectOrder,
                                   const hgeVector& position)
    : CObject(objectDescription, objectOrder, position),
      wood(LookupSprite(engine, "WoodInDepot")),
      stones(LookupSprite(engine, "StoneInDepot")),
      skins(LookupSprite(engine, "SkinInDepot")) {}

CDepotWoodEntity::~CDepotWoodEntity() = default;

void CDepotWoodEntity::Render() {
    CObject::Render();
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (!world || !player) return;
    const SAbsTransform t = GetAbsoluteTransform();
    // The depot's fade goes into the top byte over plain white.
    const DWORD colour = (static_cast<DWORD>(t.alpha * 255.0f) << 24) | 0x00FFFFFFu;
    for (const SStackRow& row : kStacks) {
        hgeSprite* s = this->*row.sprite;
        const int have = player->Cargo.*row.stock;
        // A missing sprite or an empty stock skips this kind only; the others are still drawn.
        if (!s || have < 1) continue;
        // With room for 100, a stock of 33 draws one layer, 34 two and 67 three. With a capacity
        // of 0, a single piece gives a ratio of about 10000 and so all three layers.
        const float ratio = static_cast<float>(have) / (static_cast<float>(world->storageCapacity.*row.stock) +
                                                        kCapacityEpsilon);
        // The sprite is a shared resource, so its colour is set anew before it is drawn.
        s->SetColor(colour);
        for (int layer = 0; layer < 3; ++layer)
            if (ratio > kLayerAbove[layer])
                s->RenderEx(t.x + row.x * t.sx, t.y + row.y[layer] * t.sy, 0.0f, t.sx, t.sy);
    }
}

void CDepotWoodEntity::AskDelete() {
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Without these there is nothing to compare, and the base class asks at once.
    if (!description || !world || !player) {
        CObject::AskDelete();
        return;
    }
    const SCargo& capacity = world->storageCapacity;
    const SCargo& own = description->contents;
    // The first kind that would not fit ends the check with the refusal. With a capacity of 60, a
    // share of 20 and 45 in stock, 45 does not fit into the remaining 40.
    for (int SCargo::*kind : {&SCargo::Wood, &SCargo::Stones, &SCargo::Skines}) {
        const float left = static_cast<float>(capacity.*kind);
        if (WouldOverflow(left, static_cast<float>(player->Cargo.*kind), static_cast<float>(own.*kind))) {
            const char* said = LookupText(engine, "Q_DEPOT_WOOD_DELETE");
            ShowDepotRefusal(*this, said ? said : "Q_DEPOT_WOOD_DELETE");
            return;
        }
    }
    CObject::AskDelete();
}

}  // namespace OrbinFramework
