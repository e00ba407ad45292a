/*
 * Keeps the depot's baskets in step with the player's food, tints the roof while the depot flashes
 * and guards its removal. Update compares each stock with the basket pointers and calls ShowFood
 * where they disagree, so a basket is made or killed only on a change. Baskets and roof are
 * entities of their own, which is why Render draws just the depot's sprite and the outlines once
 * there is a roof. The table kBaskets joins each kind's name, stock field and place, and its index
 * is also the index into the baskets array.
 */
#include "objects/CDepotEatEntity.h"

#include "app/CGameData.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "objects/DepotRefusal.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

constexpr float kRoofOrder = 0.0001f;
constexpr int kOutlineAlpha = 155;
constexpr int kBlinkGrey = 51;

// The rows must stand in the order of the enum Kind, because Update and ShowFood use one index for
// both the table and the baskets. The member pointer lets one loop read each kind's stock. The
// position is the basket's; the food lies at 0, 0 of its basket.
struct SBasketRow {
    const char* name;
    float SFood::*stock;
    float x, y;
    float basketOrder;
    const char* food;
    float foodOrder;
};

// The banana heap draws over the roof; the others under it.
const SBasketRow kBaskets[CDepotEatEntity::KIND_COUNT] = {
    {"banana", &SFood::Banans, -38.0f, 61.0f, -0.00001f, "GasipaesInDepotEat", 0.0008f},
    {"coco", &SFood::Coco, 2.0f, 61.0f, -0.00002f, "CoconutInDepotEat", 0.00008f},
    {"fish", &SFood::Fish, -48.0f, 35.0f, -0.00005f, "FishInDepotEat", 0.00008f},
    {"eggs", &SFood::Eggs, -9.0f, 32.0f, -0.00006f, "EggsInDepotEat", 0.00008f},
    {"bread", &SFood::Bake, 27.0f, 40.0f, -0.00007f, "BreadInDepotEat", 0.00008f},
};

CSpriteEntity* AddChild(CEntity* parent, hgeSprite* sprite, float x, float y, float order) {
    auto* child = new CSpriteEntity;
    // The sprite is handed over as it is, not copied, so unlike the roof's it must not be changed
    // for one depot alone.
    child->SetSprite(sprite);
    child->AttachTo(parent);
    child->SetPosition(x, y);
    child->SetOrder(order);
    if (parent->engine && parent->engine->entityManager) parent->engine->entityManager->Add(child);
    return child;
}

}  // namespace

CDepotEatEntity::CDepotEatEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {}

CDepotEatEntity::~CDepotEatEntity() = default;

void CDepotEatEntity::SetRoof(const std::string& spriteName) {
    if (roof) roof->Kill();
    roof = new CSpriteEntity;
    // The roof needs its own copy because Update switches the blend mode, which on the resource's
    // sprite would show wherever else that is drawn.
    if (hgeSprite* source = LookupSprite(engine, spriteName)) roof->SetSpriteCopy(*source);
    roof->AttachTo(this);
    roof->SetOrder(kRoofOrder);
    if (engine && engine->entityManager) engine->entityManager->Add(roof);
}

void CDepotEatEntity::ShowFood(bool show, const std::string& kindName) {
    for (int k = 0; k < KIND_COUNT; ++k) {
        const SBasketRow& row = kBaskets[k];
        if (kindName != row.name) continue;
        // The old basket goes in either case, so showing a kind twice replaces its basket instead
        // of stacking a second one.
        if (baskets[k]) baskets[k]->Kill();
        baskets[k] = nullptr;
        if (!show) return;
        baskets[k] = AddChild(this, LookupSprite(engine, "BasketInDepotEat"), row.x, row.y, row.basketOrder);
        // The food hangs on the basket, and only the basket is remembered in the array.
        AddChild(baskets[k], LookupSprite(engine, row.food), 0.0f, 0.0f, row.foodOrder);
        return;
    }
}

void CDepotEatEntity::Update(float dt) {
    CObject::Update(dt);
    if (const SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) {
        for (int k = 0; k < KIND_COUNT; ++k) {
            // Stocks are fractions: 0.9 of a food shows no basket yet, 1.0 does.
            const bool inStock = player->Cargo.*kBaskets[k].stock >= 1.0f;
            if (inStock && !baskets[k]) ShowFood(true, kBaskets[k].name);
            if (!inStock && baskets[k]) ShowFood(false, kBaskets[k].name);
        }
    }
    if (!roof || !roof->sprite) return;
    // The roof lights up and fades back with the depot's flash.
    if (blinkTimer) {
        // The grey falls from 51 at the start of the flash through 25 at its middle to 0 at its
        // end. The blend mode below adds this colour to the picture, so the light dies away to the
        // plain roof.
        const int grey = static_cast<int>((1.0f - blinkTimer->time / kBlinkSeconds) * kBlinkGrey);
        roof->colour = Argb(255, grey, grey, grey);
        roof->sprite->SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND | BLEND_NOZWRITE);
    } else {
        // The default mode multiplies by the colour, so it has to be white again to leave the
        // picture unchanged.
        roof->colour = Argb(255, 255, 255, 255);
        roof->sprite->SetBlendMode(BLEND_DEFAULT);
    }
}

void CDepotEatEntity::Render() {
    hgeSprite* roofSprite = roof ? roof->sprite : nullptr;
    if (!roofSprite) {
        CObject::Render();
        return;
    }
    RenderSprite();
    // Touching either sprite outlines both, so depot and roof read as one building. A paused depot
    // shows no outline.
    if (IsPaused() || !(HitTestSprite(sprite) || HitTestSprite(roofSprite))) return;
    // The outline fades with the depot: at an alpha of 0.5 it is drawn with 77 instead of 155.
    const DWORD colour = Argb(static_cast<int>(GetAbsoluteAlpha() * kOutlineAlpha), 255, 255, 255);
    const float x = GetAbsoluteX();
    const float y = GetAbsoluteY();
    CGameData* data = GetGameData();
    data->DrawSpriteOutline(roofSprite, x, y, hscale, colour);
    if (sprite) data->DrawSpriteOutline(sprite, x, y, hscale, colour);
}

bool CDepotEatEntity::IsMouseOver() {
    return HitTestSprite(sprite) || (roof && HitTestSprite(roof->sprite));
}

void CDepotEatEntity::AskDelete() {
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Without these the stock cannot be compared, so the question goes straight to the base class.
    if (!description || !world || !player) {
        CObject::AskDelete();
        return;
    }
    const SFood& capacity = world->storageCapacity;
    const SFood& stock = player->Cargo;
    const SFood& own = description->contents;
    for (float SFood::*kind : {&SFood::Banans, &SFood::Coco, &SFood::Eggs, &SFood::Fish, &SFood::Bake}) {
        // If the island can hold 50 of a kind and 20 of that is this depot's share, 30 remain; a
        // stock of 45 refuses the removal. One such kind is enough, and the rest are not looked
        // at.
        if (WouldOverflow(capacity.*kind, stock.*kind, own.*kind)) {
            // If the text is not found, its key is shown in its place.
            const char* said = LookupText(engine, "Q_DEPOT_EAT_DELETE");
            ShowDepotRefusal(*this, said ? said : "Q_DEPOT_EAT_DELETE");
            return;
        }
    }
    CObject::AskDelete();
}

}  // namespace OrbinFramework
