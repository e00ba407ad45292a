/*
 * Turns the table of paired spots into two button lists whose equal indices belong together, and
 * runs the search for them. A press arrives by button name, OnButtonPressed finds the pair and
 * marks both halves found, and Update waits until both sides have finished appearing before it
 * raises the level's end. The counter drawn by Render reads the same found flags, so no separate
 * score has to be kept in step.
 */
#include "minigames/compare/CCompareScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/hge/hgeResourceManager.h"
#include "minigames/compare/CBttnCompare.h"
#include "minigames/compare/CompareSpots.h"

#include <string>

namespace OrbinFramework {

namespace {

constexpr int kCompareGroup = 212;

}  // namespace

CCompareScreen::CCompareScreen() : COneLevelScreen(MAGIC_PLACE_COMPARE) {
    if (engine && engine->resources) engine->resources->Precache(kCompareGroup);
    SetBackground("CompareBG");
    // Names count from 1 but the table from 0: Left_1 and Right_1 both read kCompareSpots[0] and
    // both take Circle_1.
    for (int n = 1; n <= kCompareSpotCount; ++n) {
        const SCompareSpot& s = kCompareSpots[n - 1];
        leftSpots.push_back(CreateSpot("Left_" + std::to_string(n), s.leftX, s.leftY, n));
    }
    for (int n = 1; n <= kCompareSpotCount; ++n) {
        const SCompareSpot& s = kCompareSpots[n - 1];
        rightSpots.push_back(CreateSpot("Right_" + std::to_string(n), s.rightX, s.rightY, n));
    }
}

CCompareScreen::~CCompareScreen() {
    if (engine && engine->resources) engine->resources->Purge(kCompareGroup);
}

CBttnCompare* CCompareScreen::CreateSpot(const std::string& spotName, float px, float py, int number) {
    auto* spot = new CBttnCompare(spotName, this);
    spot->AttachTo(this);
    spot->SetOrder(10.0f);
    spot->SetPosition(px, py);
    spot->SetCircle("Circle_" + std::to_string(number));
    AddToManager(engine, spot);
    return spot;
}

int CCompareScreen::FoundCount() const {
    int found = 0;
    for (const CBttnCompare* s : leftSpots) found += s->found ? 1 : 0;
    return found;
}

// A found spot still counts as unfinished while its appear is set. Both lists are tested because
// the two halves of a pair are started with different values, 0.0 and 0.3.
bool CCompareScreen::AllShown() const {
    for (const auto* spots : {&leftSpots, &rightSpots})
        for (const CBttnCompare* s : *spots)
            if (!s->found || s->appear) return false;
    return true;
}

void CCompareScreen::OnButtonPressed(const std::string& buttonName) {
    COneLevelScreen::OnButtonPressed(buttonName);
    for (size_t i = 0; i < leftSpots.size() && i < rightSpots.size(); ++i) {
        CBttnCompare* left = leftSpots[i];
        CBttnCompare* right = rightSpots[i];
        // A pair already found is passed over, so pressing it again does not restart its rings.
        if (left->found || right->found) continue;
        if (buttonName == left->name) {
            left->SetFound(true, 0.0f);
            right->SetFound(true, 0.3f);
            return;
        }
        if (buttonName == right->name) {
            right->SetFound(true, 0.0f);
            left->SetFound(true, 0.3f);
            return;
        }
    }
}

void CCompareScreen::Update(float dt) {
    COneLevelScreen::Update(dt);
    ShowIntroOnce("TEXT_START_COMPARE_GAME");
    // Once the screen is closing, the win must not be raised again.
    if (closeWhenFaded) return;
    if (AllShown()) {
        DisableSkipButton();
        ShowLevelComplete();
    }
}

void CCompareScreen::Render() {
    COneLevelScreen::Render();
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    // Full white whatever the fade.
    font->SetColor(0xFFFFFFFF);
    font->scale = 1.6f;
    // Counting the left list is enough, since a press marks both sides: three pairs found reads
    // 3/6, not 6/12.
    font->Printf(670.0f, 500.0f, HGETEXT_CENTER, "%d/%d", FoundCount(), static_cast<int>(leftSpots.size()));
    // The font comes from the registry, so the scale is put back for whoever draws with it next.
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
