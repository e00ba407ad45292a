/*
 * Builds the hover areas and the status line once, then redraws the numbers from live data. The
 * constructor's table ties an icon's centre to a text key and a getter, and AddHoverArea turns
 * each row into a child entity. Render takes stock from the player stored at construction and
 * capacity from the world, and tells DrawStockNumber whether the store is full. Positions are
 * fixed screen coordinates matched to the picture, so moving the bar means changing the table and
 * the figures in Render as well.
 */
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
#include "tribe/CPuzzlePartEntity.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

// One row of the constructor's table: centre and full size in screen pixels, the caption's key and
// the getter for the stock line. An empty counter gives a caption without numbers, as for the
// precious stones.
struct SHoverArea {
    float cx, cy, w, h;
    const char* key;
    StockCounter counter;
};

}  // namespace

CPanelScreen::CPanelScreen(CTerrainEntity* panelWorld)
    : world(panelWorld), player(GetGameData()->GetCurrentPlayer()) {
    background = LookupSprite(engine, "PanelInfo");
    SetAbsolutePosition(kX, kY);
    // The icons are painted into the bar's picture at these centres.
    const SHoverArea areas[] = {
        {41, 510, 16, 16, "TEXT_GASIPAES", StockCounter(&SCargo::GetBanans)},
        {41, 538, 16, 16, "TEXT_COCO", StockCounter(&SCargo::GetCoco)},
        {41, 565, 16, 16, "TEXT_FISH", StockCounter(&SCargo::GetFish)},
        {138, 511, 16, 16, "TEXT_EGGS", StockCounter(&SCargo::GetEggs)},
        {138, 538, 18, 16, "TEXT_BREAD", StockCounter(&SCargo::GetBake)},
        {138, 565, 18, 16, "TEXT_GRASS", StockCounter(&SCargo::GetGrass)},
        {605, 517, 18, 18, "TEXT_STONES", StockCounter(&SCargo::GetStones)},
        {605, 552, 18, 18, "TEXT_WOOD", StockCounter(&SCargo::GetWood)},
        {702, 518, 16, 14, "TEXT_DIAMOND", StockCounter()},
        {703, 551, 18, 18, "TEXT_SKINES_2", StockCounter(&SCargo::GetSkines)},
    };
    for (const SHoverArea& a : areas) AddHoverArea(a.cx, a.cy, a.w, a.h, a.key, a.counter);

    statusLine = new CStatusHumanEntity;
    statusLine->AttachTo(this);
    // Under the bar's picture, so only the part above the bar shows.
    statusLine->SetOrder(-1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(statusLine);
}

// Turns centre and size into corners: a 16 x 16 area at (41, 510) covers x from 33 to 49 and y
// from 502 to 518. The rectangle decides the hover test, while the entity's own position is what
// the detail panel hangs from. The caption is looked up once, here.
void CPanelScreen::AddHoverArea(float cx, float cy, float w, float h, const std::string& key,
                                const StockCounter& counter) {
    auto* area = new CPanelSmileEntity(hgeRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2));
    area->AttachTo(this);
    area->SetAbsolutePosition(cx, cy);
    area->SetOrder(0.0001f);
    const char* text = LookupText(engine, key);
    // The empty case must be told apart, because calling an empty counter would throw.
    if (counter.IsEmpty())
        area->ShowDetail(text ? text : "");
    else
        area->ShowDetailWithCounter(text ? text : "", counter);
    if (engine && engine->entityManager) engine->entityManager->Add(area);
}

void CPanelScreen::CountTotemStones(int& total, int& found) const {
    // Zeroed before the null test, so a caller gets 0 and 0 when the world or the player is
    // missing.
    total = 0;
    found = 0;
    if (!world || !player) return;
    for (const CPuzzlePartEntity* stone : world->preciousStones) {
        if (stone->totem != player->totem) continue;
        ++total;
        if (stone->found) ++found;
    }
}

// Expects the font to be white already and leaves it white, so calls can follow each other in any
// order. The caller compares the unrounded amounts: 9.6 of 10 is drawn as 9 and is not yet full.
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
    // Everything below reads the world, so without one the bar stays a bare picture.
    if (!world) return;
    CBitmapFont* font = GetFontRegistry()->GetFont("Small");
    if (!font) return;
    // Stands in for the stock when there is no player, so the lines below need no null tests of
    // their own.
    static const SCargo kNone;
    const SCargo& stock = player ? player->Cargo : kNone;
    const SCargo& capacity = world->storageCapacity;
    int total = 0;
    int found = 0;
    CountTotemStones(total, found);

    // Sets the white that the captions, the plain numbers and the stone count rely on.
    font->SetColor(white);
    const char* people = LookupText(engine, "TEXT_PEOPLES");
    const char* score = LookupText(engine, "TEXT_SCORE");
    font->Render(405, kScoreY, HGETEXT_RIGHT, people ? people : "");
    font->Render(500, kScoreY, HGETEXT_RIGHT, score ? score : "");
    font->Printf(428, kScoreY, HGETEXT_CENTER, "%d", static_cast<int>(world->humans.size()));
    font->Printf(kScoreX, kScoreY, HGETEXT_CENTER, "%d", player ? player->experience : 0);

    // Fullness is compared in each amount's own type; the casts further down only fit integer
    // amounts to the float parameter.
    DrawStockNumber(font, 81, 501, stock.Banans, stock.Banans >= capacity.Banans);
    DrawStockNumber(font, 81, 528, stock.Coco, stock.Coco >= capacity.Coco);
    DrawStockNumber(font, 81, 552, stock.Fish, stock.Fish >= capacity.Fish);
    DrawStockNumber(font, 177, 501, stock.Eggs, stock.Eggs >= capacity.Eggs);
    DrawStockNumber(font, 177, 528, stock.Bake, stock.Bake >= capacity.Bake);
    DrawStockNumber(font, 177, 552, static_cast<float>(stock.Grass), stock.Grass >= capacity.Grass);
    DrawStockNumber(font, 645, 507, static_cast<float>(stock.Stones), stock.Stones >= capacity.Stones);
    DrawStockNumber(font, 645, 540, static_cast<float>(stock.Wood), stock.Wood >= capacity.Wood);
    // Found against existing stones, not stock against capacity, so it bypasses DrawStockNumber
    // and its colour for a full store.
    font->Printf(742, 507, HGETEXT_CENTER, "%d/%d", found, total);
    DrawStockNumber(font, 742, 540, static_cast<float>(stock.Skines), stock.Skines >= capacity.Skines);
}

}  // namespace OrbinFramework
