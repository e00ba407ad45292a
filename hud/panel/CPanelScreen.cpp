#include "hud/panel/CPanelScreen.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

// Right of the next-member arrow, above the tribe and score line and left of
// the stone counter.
const hgeRect kNobodyBox(356.0f, 494.0f, 580.0f, 548.0f);
constexpr float kNobodyScale = 0.84f;

struct SHoverArea {
    float cx, cy, w, h;
    const char* key;
    StockCounter counter;
};

struct SFoodNotice {
    float (SFood::*amount)() const;
    const char* key;
};

const SFoodNotice kFoodNotices[CPanelScreen::kFoodKinds] = {
    {&SFood::GetBanans, "TEXT_FOOD_OUT_BANANAS"}, {&SFood::GetCoco, "TEXT_FOOD_OUT_COCONUTS"},
    {&SFood::GetFish, "TEXT_FOOD_OUT_FISH"},      {&SFood::GetEggs, "TEXT_FOOD_OUT_EGGS"},
    {&SFood::GetBake, "TEXT_FOOD_OUT_BREAD"},
};

// A bar counter's hover label ends this high on the screen, just above the
// bar's highest number.
constexpr float kHoverLabelBottom = 476.0f;

// Below this hunger an idle member goes to eat.
constexpr float kHungry = 5.0f;

}  // namespace

CPanelScreen::CPanelScreen(CTerrainEntity* panelWorld)
    : world(panelWorld), player(GetGameData()->GetCurrentPlayer()) {
    background = LookupSprite(engine, "PanelInfo");
    SetAbsolutePosition(kX, kY);
    // The icons are painted into the bar's picture at these centres. The
    // food rows stand high: the Menu and Map tabs rise under the third.
    const SHoverArea areas[] = {
        {41, 494, 16, 16, "TEXT_GASIPAES", StockCounter(&SCargo::GetBanans)},
        {41, 517, 16, 16, "TEXT_COCO", StockCounter(&SCargo::GetCoco)},
        {41, 540, 16, 16, "TEXT_FISH", StockCounter(&SCargo::GetFish)},
        {138, 494, 16, 16, "TEXT_EGGS", StockCounter(&SCargo::GetEggs)},
        {138, 517, 18, 16, "TEXT_BREAD", StockCounter(&SCargo::GetBake)},
        {138, 540, 18, 16, "TEXT_GRASS", StockCounter(&SCargo::GetGrass)},
        {605, 517, 18, 18, "TEXT_STONES", StockCounter(&SCargo::GetStones)},
        {605, 552, 18, 18, "TEXT_WOOD", StockCounter(&SCargo::GetWood)},
        // The gem counter's area covers its icon and its number, so a
        // pointer on either says what it counts; its detail stays on screen.
        {710, 518, 96, 20, "TEXT_DIAMOND", StockCounter()},
        {703, 551, 18, 18, "TEXT_SKINES_2", StockCounter(&SCargo::GetSkines)},
    };
    for (const SHoverArea& a : areas) AddHoverArea(a.cx, a.cy, a.w, a.h, a.key, a.counter);

    statusLine = new CStatusHumanEntity;
    statusLine->AttachTo(this);
    // Under the bar's picture, so only the part above the bar shows.
    statusLine->SetOrder(-1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(statusLine);
}

void CPanelScreen::Update(float dt) {
    // Read afresh: the stored player may be gone while the island closes.
    const SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    if (!current) return;
    // Another player's stock starts a new watch without a notice.
    const bool same = current == foodOf;
    foodOf = current;
    const char* ranOut = nullptr;
    for (int k = 0; k < kFoodKinds; ++k) {
        const float now = (current->Cargo.*kFoodNotices[k].amount)();
        if (same && lastFood[k] > 0.0f && now <= 0.0f) ranOut = kFoodNotices[k].key;
        lastFood[k] = now;
    }
    if (!statusLine) return;
    // A tribe that eats the store empty also eats each new fruit at once:
    // the player must be told to gather for the hungry first, and told
    // again while the store stays empty.
    if (!current->Cargo.HasAny() && IsTribeHungry()) {
        hungryAgain -= dt;
        if (ranOut || (hungryAgain <= 0.0f && !statusLine->IsNoticeShown())) {
            statusLine->ShowNotice("TEXT_FOOD_OUT_HUNGRY");
            hungryAgain = kHungryRepeatSeconds;
        }
        return;
    }
    hungryAgain = 0.0f;
    if (ranOut) statusLine->ShowNotice(ranOut);
}

bool CPanelScreen::IsTribeHungry() const {
    if (!world) return false;
    for (const CHumanEntity* h : world->humans)
        if (h->hunger < kHungry) return true;
    return false;
}

void CPanelScreen::AddHoverArea(float cx, float cy, float w, float h, const std::string& key,
                                const StockCounter& counter) {
    auto* area = new CPanelSmileEntity(hgeRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2));
    area->AttachTo(this);
    area->SetAbsolutePosition(cx, cy);
    area->SetOrder(0.0001f);
    const char* text = LookupText(engine, key);
    if (counter.IsEmpty())
        area->ShowDetail(text ? text : "");
    else
        area->ShowDetailWithCounter(text ? text : "", counter);
    // Its box would end at the icon's middle: raised above the bar, so it
    // hides none of the bar's numbers, its own included.
    if (area->detail) area->detail->SetPosition(0.0f, kHoverLabelBottom - cy);
    if (engine && engine->entityManager) engine->entityManager->Add(area);
}

void CPanelScreen::CountTotemStones(int& total, int& found) const {
    total = 0;
    found = 0;
    if (!world || !player) return;
    for (const CPuzzlePartEntity* stone : world->preciousStones) {
        if (stone->totem != player->totem) continue;
        ++total;
        if (stone->found) ++found;
    }
}

void CPanelScreen::DrawStockNumber(CBitmapFont* font, float px, float py, float amount, bool full) const {
    const int n = static_cast<int>(amount);
    if (!full) {
        font->Printf(px, py, HGETEXT_CENTER, "%d", n);
        return;
    }
    const float a = GetAbsoluteAlpha();
    font->SetColor(ScaleAlpha(0xD74AF049, a));
    font->Printf(px, py, HGETEXT_CENTER, "%d", n);
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
}

void CPanelScreen::Render() {
    const float a = GetAbsoluteAlpha();
    const DWORD white = ScaleAlpha(0xFFFFFFFF, a);
    if (background) {
        background->SetColor(white, -1);
        background->Render(kX, kY);
    }
    if (!world) return;
    CBitmapFont* font = GetFontRegistry()->GetFont("Small");
    if (!font) return;
    static const SCargo kNone;
    const SCargo& stock = player ? player->Cargo : kNone;
    const SCargo& capacity = world->storageCapacity;
    int total = 0;
    int found = 0;
    CountTotemStones(total, found);

    font->SetColor(white);
    const char* people = LookupText(engine, "TEXT_PEOPLES");
    const char* score = LookupText(engine, "TEXT_SCORE");
    font->Render(405, kScoreY, HGETEXT_RIGHT, people ? people : "");
    font->Render(495, kScoreY, HGETEXT_RIGHT, score ? score : "");
    font->Printf(428, kScoreY, HGETEXT_CENTER, "%d", static_cast<int>(world->humans.size()));
    font->Printf(kScoreX, kScoreY, HGETEXT_CENTER, "%d", player ? player->experience : 0);

    // Each number in the middle of its slot, which holds six digits. The
    // second food column stands left of the Map hint's arrow.
    DrawStockNumber(font, 86, 485, stock.Banans, stock.Banans >= capacity.Banans);
    DrawStockNumber(font, 86, 508, stock.Coco, stock.Coco >= capacity.Coco);
    DrawStockNumber(font, 86, 531, stock.Fish, stock.Fish >= capacity.Fish);
    DrawStockNumber(font, 180, 485, stock.Eggs, stock.Eggs >= capacity.Eggs);
    DrawStockNumber(font, 180, 508, stock.Bake, stock.Bake >= capacity.Bake);
    DrawStockNumber(font, 180, 531, static_cast<float>(stock.Grass), stock.Grass >= capacity.Grass);
    DrawStockNumber(font, 652, 507, static_cast<float>(stock.Stones), stock.Stones >= capacity.Stones);
    DrawStockNumber(font, 652, 540, static_cast<float>(stock.Wood), stock.Wood >= capacity.Wood);
    font->Printf(749, 507, HGETEXT_CENTER, "%d/%d", found, total);
    DrawStockNumber(font, 749, 540, static_cast<float>(stock.Skines), stock.Skines >= capacity.Skines);
    DrawNobodySelected(font);
}

bool CPanelScreen::IsAnythingSelected() const {
    if (!world) return false;
    if (world->FindSelectedHuman()) return true;
    return std::any_of(world->objects.begin(), world->objects.end(), [](const CObject* o) { return o->selected; });
}

void CPanelScreen::DrawNobodySelected(CBitmapFont* font) {
    if (IsAnythingSelected()) return;
    const char* said = LookupText(engine, "TEXT_NOBODY_SELECTED");
    if (!said) return;
    // Where the member's name and need bars stand: the empty portrait frame
    // then says why it is empty and how to fill it, in the object
    // descriptions' letters.
    font->scale = kNobodyScale;
    font->RenderWrapped(kNobodyBox.x1, kNobodyBox.y1, kNobodyBox.x2 - kNobodyBox.x1, kNobodyBox.y2 - kNobodyBox.y1,
                        HGETEXT_CENTER | HGETEXT_TOP, said);
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
