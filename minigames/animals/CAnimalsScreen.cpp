/*
 * Runs a puzzle in which six tracks lie in the wrong places and have to be swapped home. The
 * constructor makes the buttons, tells each its home and shuffles them. A press selects a track,
 * and a press on a second one tries to swap the two; the selection is kept in the buttons
 * themselves. Update waits until the tracks are home and at rest, then disables the skip button
 * and starts the closing timer, after which presses no longer move tracks.
 */
#include "minigames/animals/CAnimalsScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/SwayingTwig.h"
#include "minigames/animals/AnimalsPlaces.h"
#include "minigames/animals/CBttnFoot.h"
#include "platform/os/StdRandom.h"

#include <utility>

namespace OrbinFramework {

namespace {

constexpr int kAnimalsGroup = 116;

// Twigs on the clearing, relative to its centre.
struct STwig {
    float scaleX, scaleY, order, angle, x, y;
};
constexpr STwig kAnimalsTwigs[] = {
    {0.8f, 1.0f, 1.03f, 1.55f, -361, -255}, {-0.9f, 1.0f, 1.04f, 0.86f, -363, 235},
    {0.9f, 1.0f, 1.05f, 0.1f, -358, 296},   {-0.8f, 0.9f, 1.06f, 0.15f, -32, 337},
    {0.7f, 0.8f, 1.07f, -0.2f, -32, 337},   {-0.9f, 1.0f, 1.08f, 0.3f, 284, 318},
    {-1.0f, 1.0f, 1.09f, 0.2f, 384, 240},   {-0.9f, 0.9f, 1.1f, -0.45f, 451, 146},
    {0.9f, 0.9f, 1.11f, 4.5f, 366, 62},     {1.0f, 1.0f, 1.12f, 3.6f, 309, -263},
    {1.0f, 1.0f, 1.13f, 3.2f, 413, -264},
};

}  // namespace

CAnimalsScreen::CAnimalsScreen() : COneLevelScreen(MAGIC_PLACE_ANIMALS) {
    GetResourceGroupCounter()->AddRef(kAnimalsGroup);
    SetBackground("BgAnimals");
    // Picture names count from 1 and places from 0: n = 1 takes "AnimalsBttnFoot_1", x = 157 and
    // order 10.
    for (int n = 1; n <= kAnimalPlaceCount; ++n)
        AddFootButton("AnimalsBttnFoot_" + std::to_string(n), "AnimalsBttnFootLight_" + std::to_string(n),
                      kAnimalPlaceX[n - 1], kAnimalPlaceY, 9.0f + n);
    // Homes must be known before Shuffle, whose loop ends on the answer of IsInPlace.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetHome(static_cast<int>(i));
    Shuffle();
    for (const STwig& t : kAnimalsTwigs)
        twigs.push_back(AddSwayingTwig(background, t.scaleX, t.scaleY, t.order, t.angle, t.x, t.y));
}

CAnimalsScreen::~CAnimalsScreen() { GetResourceGroupCounter()->Release(kAnimalsGroup); }

void CAnimalsScreen::AddFootButton(const std::string& spriteName, const std::string& lightName, float px, float py,
                                   float order) {
    // The sprite name doubles as the button's name, which OnButtonPressed uses to find the track
    // again.
    auto* button = new CBttnFoot(spriteName, this);
    button->AttachTo(this);
    button->SetOrder(order);
    button->SetPosition(px, py);
    // A missing picture leaves a track that is not drawn and takes no press.
    if (hgeSprite* sprite = LookupSprite(engine, spriteName)) button->SetSprite(*sprite);
    if (hgeSprite* glow = LookupSprite(engine, lightName)) button->SetLight(*glow);
    AddToManager(engine, button);
    buttons.push_back(button);
}

// The standard library's shuffle over the process-wide generator, repeated
// until no track stands in its own place.
void CAnimalsScreen::Shuffle() {
    // The loops below index six buttons, so with another count the tracks stay where they were
    // made.
    if (buttons.size() != kAnimalPlaceCount) return;
    int p[kAnimalPlaceCount];
    // p[i] is the place given to track i, starting with each one at home.
    for (int i = 0; i < kAnimalPlaceCount; ++i) p[i] = i;
    bool someoneHome = true;
    // Of the 720 orders of six tracks, 265 leave none at home, so a few rounds are normally
    // enough. Each round shuffles on from the last order.
    while (someoneHome) {
        // Entry k changes with one of the entries 0 to k, itself included. The mask keeps the
        // number from being negative: 32767 at k = 5 gives 32767 % 6 = 1, so p[5] and p[1] change
        // places.
        for (int k = 1; k < kAnimalPlaceCount; ++k) std::swap(p[k], p[(StdRand() & 0x7FFF) % (k + 1)]);
        someoneHome = false;
        for (int i = 0; i < kAnimalPlaceCount; ++i) {
            buttons[i]->SetPosition(kAnimalPlaceX[p[i]], kAnimalPlaceY);
            // Position and place number are set together, since the picture follows the first and
            // IsInPlace the second.
            buttons[i]->SetPlace(p[i]);
            someoneHome = someoneHome || buttons[i]->IsInPlace();
        }
    }
}

CBttnFoot* CAnimalsScreen::FindSelected() const {
    for (CBttnFoot* b : buttons)
        if (b->selected) return b;
    return nullptr;
}

bool CAnimalsScreen::IsSolved() const {
    for (const CBttnFoot* b : buttons)
        if (!b->IsInPlace() || b->IsMoving()) return false;
    // Without buttons the loop finds nothing wrong, so an empty list is ruled out here.
    return !buttons.empty();
}

void CAnimalsScreen::DeselectAll() {
    for (CBttnFoot* b : buttons) b->SetSelected(false);
}

void CAnimalsScreen::OnButtonPressed(const std::string& buttonName) {
    COneLevelScreen::OnButtonPressed(buttonName);
    // The base class has handled the press first; while the closing timer is set, tracks no longer
    // react.
    if (levelCompleteTimer) return;
    CBttnFoot* button = nullptr;
    for (CBttnFoot* b : buttons)
        if (b->name == buttonName) button = b;
    // Presses from buttons that are not tracks end here.
    if (!button) return;
    if (button->selected) {
        button->SetSelected(false);
        return;
    }
    if (CBttnFoot* chosen = FindSelected()) {
        // A successful swap leaves nothing selected. When it is refused, the choice moves on: with
        // track 2 chosen, a refused press on track 5 leaves only 5 selected.
        if (chosen->TrySwap(*button)) {
            DeselectAll();
            PlayDialogSound(engine, "Turn");
            return;
        }
        DeselectAll();
    }
    button->SetSelected(true);
}

void CAnimalsScreen::Update(float dt) {
    COneLevelScreen::Update(dt);
    ShowIntroOnce("TEXT_START_ANIMALS_GAME");
    // IsSolved also wants the tracks at rest, so the end waits for the last swap to finish moving.
    // The timer test keeps a solved board from starting it again.
    if (levelCompleteTimer || !IsSolved()) return;
    DisableSkipButton();
    StartLevelCompleteTimer(3.0f);
}

}  // namespace OrbinFramework
