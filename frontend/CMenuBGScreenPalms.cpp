// The backdrop's palms: the palm table and their drawing orders.
#include "frontend/CMenuBGScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeVector.h"
#include "objects/CPalmEntity.h"

#include <algorithm>
#include <vector>

namespace OrbinFramework {

namespace {

// One scale serves both axes. The first row, added to the base point (0, 68), stands at (498,
// 509).
struct SPalmPlace {
    float x, y, scale;
};

// Offsets from the base point. The first 24 cycle through the three palm
// types; the rest are the first type. Palms 35 and 36 share a point.
const SPalmPlace kPalms[] = {
    {498, 441, 0.2f},  {478, 424, 0.2f},  {512, 425, 0.2f},  {530, 416, 0.2f},  {545, 423, 0.2f},  {552, 395, 0.2f},
    {562, 375, 0.2f},  {580, 366, 0.2f},  {608, 361, 0.2f},  {615, 362, 0.2f},  {629, 393, 0.2f},  {611, 400, 0.2f},
    {606, 405, 0.2f},  {588, 413, 0.2f},  {497, 392, 0.2f},  {504, 384, 0.2f},  {465, 383, 0.2f},  {425, 398, 0.2f},
    {428, 351, 0.2f},  {462, 340, 0.2f},  {484, 336, 0.2f},  {497, 340, 0.2f},  {511, 334, 0.2f},  {544, 330, 0.2f},
    {621, 315, 0.2f},  {672, 265, 0.2f},  {713, 219, 0.18f}, {697, 147, 0.12f}, {710, 156, 0.12f}, {677, 185, 0.15f},
    {622, 223, 0.15f}, {654, 217, 0.15f}, {662, 193, 0.15f}, {637, 200, 0.15f}, {630, 197, 0.15f}, {630, 197, 0.15f},
    {628, 176, 0.15f}, {601, 174, 0.15f}, {647, 166, 0.14f}, {613, 149, 0.13f}, {558, 168, 0.12f}, {552, 165, 0.13f},
    {539, 165, 0.12f}, {530, 164, 0.13f}, {525, 165, 0.14f}, {512, 170, 0.11f}, {473, 173, 0.12f}, {469, 196, 0.13f},
    {452, 188, 0.13f}, {436, 201, 0.14f}, {435, 161, 0.12f}, {413, 190, 0.14f}, {394, 196, 0.12f}, {381, 184, 0.12f},
    {372, 183, 0.14f}, {366, 183, 0.14f}, {350, 183, 0.12f}, {331, 186, 0.12f},
};
// Eight full rounds of the three types. Types follow the position in the table, so a row inserted
// among the first 24 changes the type of those after it.
const int kCyclingPalms = 24;

}  // namespace

void CMenuBGScreen::AddPalm(float px, float py, int objectType, float scale) {
    SObjectDescription* description = GetGameData()->GetObjectDescriptionByType(objectType);
    // A palm left out here does not shift the types of the others: AddPalms counts table rows, not
    // palms made.
    if (!description) return;
    auto* palm = new CPalmEntity(description, 0.0f, hgeVector(0.0f, 0.0f));
    palm->AttachTo(this);
    palm->SetScaleX(scale);
    palm->SetScaleY(scale);
    // Called once both axes are set, so the palm sees its final scale.
    palm->OnScaleChanged();
    palm->SetPosition(px, py);
    if (engine && engine->entityManager) engine->entityManager->Add(palm);
    palms.push_back(palm);
}

void CMenuBGScreen::AddPalms(float baseX, float baseY) {
    const int cycle[] = {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY};
    int n = 0;
    for (const SPalmPlace& p : kPalms) {
        // Row 4, counted from 0, gives 4 % 3 = 1, the second type; from row 24 on the first type
        // is used.
        const int type = n < kCyclingPalms ? cycle[n % 3] : PALM_1_EMPTY;
        AddPalm(baseX + p.x, baseY + p.y, type, p.scale);
        ++n;
    }
}

// Adds the same offsets to the same base constants the constructor hands to AddPalms, so the two
// agree as long as that call does not change. Being static, it needs no backdrop or engine.
std::vector<std::pair<float, float>> CMenuBGScreen::PalmFeet() {
    std::vector<std::pair<float, float>> feet;
    for (const SPalmPlace& p : kPalms) feet.push_back({kPalmBaseX + p.x, kPalmBaseY + p.y});
    return feet;
}

void CMenuBGScreen::SortPalms() {
    // The list sort is stable, so palms that compare equal keep their table order and do not swap
    // from one run to the next.
    palms.sort([](const CPalmEntity* a, const CPalmEntity* b) { return CompareEntityY(a, b); });
    int k = 0;
    for (CPalmEntity* palm : palms) {
        // Orders rise by 0.001 along the sorted list, so a later palm covers an earlier one. With
        // all 58 palms they run from 0.01 to 0.067, well under the clouds at 0.6.
        palm->SetOrder(0.01f + 0.001f * static_cast<float>(k++));
        // Layer 0: the menu's layer, not the world objects' 10 above every sign.
        palm->SetLayer(0.0f);
    }
}

}  // namespace OrbinFramework
