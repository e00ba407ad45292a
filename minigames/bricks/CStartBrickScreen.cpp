/*
 * Shows the bricks levels as a row of icons and starts the marked one. The constructor derives
 * each icon's state from the player's progress and pushes the screen on the stack; button presses
 * then move the mark, start a level or leave. Both ways out go through Leave, which closes the
 * screen and takes it off the stack before the next screen is asked for. At most one icon is
 * marked at a time, and PLAY relies on that.
 */
#include "minigames/bricks/CStartBrickScreen.h"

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
#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CBrickMapIcon.h"
#include "minigames/kit/LevelSelectParts.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

constexpr int kBricksGroup = 345;
constexpr int kSharedGroup = 111;

}  // namespace

CStartBrickScreen::CStartBrickScreen() {
    GetResourceGroupCounter()->AddRef(kBricksGroup);
    GetResourceGroupCounter()->AddRef(kSharedGroup);
    playButton = MakeButton("Play", 0xFFB0DE18, 70.0f, "PLAY");
    backButton = MakeButton("Back", 0xFFFF7200, 270.0f, "EXIT");

    const int n = static_cast<int>(GetGameData()->GetLevelCount(MAGIC_PLACE_BRICK));
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_BRICK);
    // A zero-based level index that also counts the icons shown as won; without progress it is 0,
    // so only the first icon is enabled.
    const int c = progress ? progress->level_cur : 0;
    for (int i = 0; i < n; ++i) {
        // Icon names start at 1 while indices start at 0: the icon named "4" starts level 3.
        // OnButtonPressed finds icons by these names.
        auto* icon = new CBrickMapIcon(std::to_string(i + 1), this);
        if (const SLevelInfo* entry = GetGameData()->GetLevelPath(MAGIC_PLACE_BRICK, static_cast<unsigned>(i)))
            icon->SetPosition(entry->x, entry->y);
        icon->SetOrder(static_cast<float>(i + 1));
        icon->AttachTo(this);
        AddToManager(engine, icon);
        icons.push_back(icon);
    }
    for (int i = 0; i < c && i < n; ++i) {
        icons[static_cast<size_t>(i)]->SetEnabled(true);
        icons[static_cast<size_t>(i)]->SetAnimation("Brick_Icon_" + std::to_string(i + 1), 3.0f);
    }
    // The last level won draws itself again; guarded for a longer list of
    // an older build.
    if (c > 0 && c <= n) {
        icons[static_cast<size_t>(c - 1)]->SetEnabled(true);
        icons[static_cast<size_t>(c - 1)]->SetAnimation("Brick_Icon_" + std::to_string(c), 0.0f);
    }
    // Marks the icon at the smaller of c and n - 1. With 10 levels, c = 3 marks index 3, and c =
    // 10 falls back to index 9. With no levels nothing is marked.
    for (int i = 0; i < n; ++i) {
        if (i != c && i != n - 1) continue;
        icons[static_cast<size_t>(i)]->SetMarked(true);
        icons[static_cast<size_t>(i)]->SetEnabled(true);
        break;
    }
    // When c equals n, the block above has just given the last icon 0.0f; a completed game sets it
    // back to 3.0f like the other won levels.
    if (progress && progress->complete && n > 0)
        icons[static_cast<size_t>(n - 1)]->SetAnimation("Brick_Icon_" + std::to_string(n), 3.0f);
    SetAlpha(0.5f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
}

// Starting a level also closes this screen but leaves releaseGroups false, so the groups stay in
// use while the level runs.
CStartBrickScreen::~CStartBrickScreen() {
    if (releaseGroups) {
        GetResourceGroupCounter()->Release(kBricksGroup);
        GetResourceGroupCounter()->Release(kSharedGroup);
    }
    GetGameData()->SaveProfiles();
}

CMyButtonEntity* CStartBrickScreen::MakeButton(const std::string& buttonName, DWORD tint, float px,
                                               const std::string& caption) {
    return MakeLevelSelectButton(this, this, buttonName, tint, px, caption, 100.0f);
}

void CStartBrickScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // The comparison is exact, so no notes are requested until the fade has reached full alpha.
    if (GetAbsoluteAlpha() != 1.0f) return;
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_BRICK);
    if (!progress) return;
    ShowLevelSelectNotes(this, this, progress,
                         {"TEXT_START_BRICK_GAME", HINT_LEVELS_COMPLETE_BRICKS, "TEXT_HINT_LEVELS_COMPLETE_BRICKS",
                          -90.0f, 90.0f});
}

void CStartBrickScreen::Render() {
    if (hgeSprite* background = LookupSprite(engine, "BrickStartBackground")) {
        // The colour is set before each draw so that the background follows the screen's fade.
        background->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
        background->Render(400.0f, 300.0f);
    }
}

void CStartBrickScreen::OnActivate() {
    // Once the screen is set to close, being covered or uncovered no longer changes its pause
    // state.
    if (!closeWhenFaded) paused = false;
}

void CStartBrickScreen::OnDeactivate() {
    if (!closeWhenFaded) paused = true;
}

void CStartBrickScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CStartBrickScreen::Leave() {
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

void CStartBrickScreen::StartLevel(int level) {
    // With a play screen the level is started through it; without one the bricks level is opened
    // directly.
    if (CPlayScreen* root = GetGameData()->playScreen)
        root->StartMiniGameLevel(MAGIC_PLACE_BRICK, level);
    else
        OpenBricksLevel(level);
}

void CStartBrickScreen::OnButtonPressed(const std::string& buttonName) {
    // Stops a second press during the closing fade from starting another level or leaving twice.
    if (closeWhenFaded) return;
    if (buttonName == "Back") {
        PlayDialogSound(engine, "ButtonPress");
        Leave();
        // Written after Leave and read in the destructor, so Leave must not delete the screen at
        // once.
        releaseGroups = true;
        if (CPlayScreen* root = GetGameData()->playScreen) root->CreateGameScreen();
        return;
    }
    if (buttonName == "Play") {
        PlayDialogSound(engine, "ButtonPress");
        for (size_t i = 0; i < icons.size(); ++i) {
            if (!icons[i]->marked) continue;
            Leave();
            StartLevel(static_cast<int>(i));
            return;
        }
        // Nothing marked (an empty list): stay.
        return;
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i]->name != buttonName) continue;
        PlayDialogSound(engine, "ButtonPress");
        // The first press on an icon only moves the mark to it; a press on the icon already marked
        // starts its level.
        if (icons[i]->marked) {
            Leave();
            StartLevel(static_cast<int>(i));
            return;
        }
        // Old marks are cleared before the new one is set, which keeps a single mark for PLAY to
        // find.
        for (CBrickMapIcon* icon : icons)
            if (icon->marked) icon->SetMarked(false);
        icons[i]->SetMarked(true);
        return;
    }
}

}  // namespace OrbinFramework
