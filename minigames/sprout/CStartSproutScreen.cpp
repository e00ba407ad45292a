/*
 * Runs the level select of the sprout game and opens the chosen level. The constructor makes a
 * flower for each level entry, enables those the player has reached and selects the current one.
 * Presses arrive in OnButtonPressed by name: Back returns to the game, Play starts the selected
 * flower, and a flower, named by its level index, is selected first and started by a further
 * press. The ways out go through Leave, and closeWhenFaded then blocks further input while the
 * screen closes.
 */
#include "minigames/sprout/CStartSproutScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/kit/CFieldScreen.h"
#include "minigames/kit/LevelSelectParts.h"
#include "minigames/sprout/CBackgroundSproutEntity.h"
#include "minigames/sprout/CFlowerIcon.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/FlowerSprite.h"
#include "minigames/sprout/SproutTufts.h"
#include "world/CPlayScreen.h"

#include <cstdlib>

namespace OrbinFramework {

namespace {

constexpr int kSproutGroup = 113;

}  // namespace

// The index goes into seedField before LoadLevel, which reads it from there; the manager gets the
// screen only after loading.
void OpenSproutLevel(int level) {
    auto* screen = new CMiniGame_1_Screen("sprout");
    screen->SetLayer(40.0f);
    screen->seedField->levelIndex = level;
    screen->LoadLevel();
    AddToManager(screen->engine, screen);
}

// A running play screen is asked to start the level itself; only without one is the level screen
// opened directly.
void StartSproutLevel(int level) {
    if (CPlayScreen* root = GetGameData()->playScreen)
        root->StartMiniGameLevel(MAGIC_PLACE_SPROUT, level);
    else
        OpenSproutLevel(level);
}

CStartSproutScreen::CStartSproutScreen(const std::string& entityName) : CScreenEntity(entityName) {
    GetResourceGroupCounter()->AddRef(kSproutGroup);
    playButton = MakeButton("Play", 0xFFB0DE18, 70.0f, "PLAY");
    backButton = MakeButton("Back", 0xFFFF7200, 270.0f, "EXIT");
    SetAlpha(0.5f);
    FadeIn();

    for (const SSproutTuft& tuft : kSproutTufts) AddGrass(tuft.x, tuft.y, tuft.horizontalScale);

    // Unsigned: an empty list must not wrap.
    const unsigned count = GetGameData()->GetLevelCount(MAGIC_PLACE_SPROUT);
    // Filled in step with flowers, so one position gives both a flower and its level entry.
    std::vector<const SLevelInfo*> entries;
    for (unsigned i = 0; i < count; ++i) {
        const SLevelInfo* entry = GetGameData()->GetLevelPath(MAGIC_PLACE_SPROUT, i);
        if (!entry) continue;
        auto* flower = new CFlowerIcon(std::to_string(i), this);
        flower->AttachTo(this);
        flower->SetPosition(entry->x, entry->y);
        flower->SetOrder(100.0f + static_cast<float>(i));
        const SFlowerSprite look = GetFlowerSprite(static_cast<int>(i));
        flower->SetSprite(look.sprite);
        // The stalk spans from the flower to its ground: ground 500 and y 350 give a length of
        // 150.
        flower->AddStalk(look.ground - entry->y);
        AddToManager(engine, flower);
        flowers.push_back(flower);
        entries.push_back(entry);
    }

    if (SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_SPROUT)) {
        const int current = progress->level_cur;
        const int n = static_cast<int>(flowers.size());
        // The current level is included: level_cur 2 enables flowers 0, 1 and 2. With level_cur 12
        // and ten flowers all ten are enabled, and the range test below then selects none.
        for (int i = 0; i <= current && i < n; ++i) flowers[static_cast<size_t>(i)]->enabled = true;
        // A profile from a build with a longer list has no current flower.
        if (current >= 0 && current < n) {
            flowers[static_cast<size_t>(current)]->SetSelected(true);
            if (current > 0 && !progress->complete) {
                const SLevelInfo* previous = entries[static_cast<size_t>(current - 1)];
                flowers[static_cast<size_t>(current)]->FlyButterflyFrom(previous->x, previous->y);
            }
        }
    }
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);

    auto* sky = new CBackgroundSproutEntity("Clouds", 400.0f, 0xFF0F2166, 0xFF62B6DB);
    sky->AttachTo(this);
    sky->SetOrder(-100.0f);
    AddToManager(engine, sky);
}

CStartSproutScreen::~CStartSproutScreen() {
    // Only Back gives up the reference taken in the constructor; when a level is started instead,
    // the flag stays false and the reference is kept.
    if (leavingByBack) GetResourceGroupCounter()->Release(kSproutGroup);
    // Won levels and paid rewards outlive a crash, as in the other games.
    GetGameData()->SaveProfiles();
}

CMyButtonEntity* CStartSproutScreen::MakeButton(const std::string& buttonName, DWORD tint, float px,
                                                const std::string& caption) {
    return MakeLevelSelectButton(this, this, buttonName, tint, px, caption, 1.0f);
}

void CStartSproutScreen::AddGrass(float px, float py, float horizontalScale) {
    auto* grass = new CSpriteEntity;
    grass->CreateSpriteFromRect("StartSproutGrass", 0.0f, 0.0f, 257.0f, 63.0f);
    grass->AttachTo(this);
    grass->SetPosition(px, py);
    grass->SetOrder(50.0f);
    grass->SetScaleX(horizontalScale);
    AddToManager(engine, grass);
}

void CStartSproutScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Notes wait until the screen is fully opaque, so none are shown during a fade.
    if (GetAbsoluteAlpha() != 1.0f) return;
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_SPROUT);
    if (!progress) return;
    ShowLevelSelectNotes(this, this, progress,
                         {"TEXT_START_SPROUT_GAME", HINT_LEVELS_COMPLETE_SPROUT, "TEXT_HINT_LEVELS_COMPLETE_SPROUT",
                          -110.0f, 95.0f});
}

void CStartSproutScreen::Render() {
    if (hgeSprite* background = LookupSprite(engine, "StartSproutBackground")) {
        background->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
        background->Render(400.0f, 300.0f);
    }
}

void CStartSproutScreen::OnActivate() {
    if (closeWhenFaded) return;
    paused = false;
    playButton->Resume();
    backButton->Resume();
}

void CStartSproutScreen::OnDeactivate() {
    // A closing screen must keep running: pausing it here would hold up the fade that ends it.
    if (closeWhenFaded) return;
    paused = true;
    playButton->Pause();
    backButton->Pause();
}

void CStartSproutScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CStartSproutScreen::Leave() {
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

void CStartSproutScreen::OnButtonPressed(const std::string& buttonName) {
    // A second press during the fade is ignored, so a level cannot be started twice.
    if (closeWhenFaded) return;
    if (buttonName == "Back") {
        PlayDialogSound(engine, "ButtonPress");
        Leave();
        // The screen still exists after Leave; the destructor reads this flag later.
        leavingByBack = true;
        if (CPlayScreen* root = GetGameData()->playScreen) root->CreateGameScreen();
        return;
    }
    if (buttonName == "Play") {
        PlayDialogSound(engine, "ButtonPress");
        for (size_t i = 0; i < flowers.size(); ++i) {
            if (!flowers[i]->selected) continue;
            Leave();
            StartSproutLevel(static_cast<int>(i));
            return;
        }
        // Nothing chosen (an empty list, or a profile beyond it): stay.
        return;
    }
    // The names Back and Play must be handled before this point, because atoi turns text without
    // digits into 0, which would pick the first flower.
    const int chosen = std::atoi(buttonName.c_str());
    if (chosen < 0 || chosen >= static_cast<int>(flowers.size())) return;
    PlayDialogSound(engine, "ButtonPress");
    for (size_t i = 0; i < flowers.size(); ++i) {
        CFlowerIcon* flower = flowers[i];
        if (static_cast<int>(i) != chosen) {
            flower->SetSelected(false);
            continue;
        }
        // The first press on a flower selects it and the next one starts it. While butterflyFlight
        // is set, a press on the selected flower does not start the level, though Play still does.
        if (flower->selected && !flower->butterflyFlight) {
            Leave();
            StartSproutLevel(chosen);
            return;
        }
        flower->SetSelected(true);
    }
}

}  // namespace OrbinFramework
