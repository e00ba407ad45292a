/*
 * Builds the match-3 level map in the constructor, then lets button, timer and frame events drive
 * it. The saved progress decides which points are enabled, which one is selected and whether the
 * tiger gets a walk. That walk is prepared at once but waits for the timer; OnTimer starts it and
 * Update drops it when it has finished. A click on a point moves the selection and cancels the
 * walk, while "Play" and a click on the tiger share one branch that closes the map and starts the
 * selected level.
 */
#include "minigames/match3/CStartMiniGameScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CClouds.h"
#include "framework/entity/CCloudsEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/kit/LevelSelectParts.h"
#include "minigames/match3/CMiniGameMapIcon.h"
#include "minigames/match3/Match3LevelReading.h"
#include "world/CPlayScreen.h"

#include <cstdlib>

namespace OrbinFramework {

namespace {

constexpr int kMatch3MapGroup = 111;
// Both ids are checked in OnTimer, so the timer and its event must be built with these same
// values.
constexpr int kWalkTimerId = 1;
constexpr int kWalkEvent = 101;
// The tiger stands this far above a point.
constexpr float kTigerLift = 30.0f;
// The walk starts at 1.2 on the timer and lasts 0.7, so the tiger arrives at about 1.9.
constexpr float kWalkTime = 0.7f;
constexpr int kMatch3Clouds = 6;

// A missing engine or resource manager gives null, which SetTigerAnimation takes as "leave the
// tiger as it is".
hgeAnimation* LookupAnimation(CEngine* engine, const std::string& animationName) {
    return engine && engine->resources ? engine->resources->GetAnimation(animationName.c_str()) : nullptr;
}

}  // namespace

CStartMiniGameScreen::CStartMiniGameScreen(const std::string& entityName) : CScreenEntity(entityName) {
    // The destructor gives this use back only when releaseGroup is set, which the "Back" branch
    // alone does.
    GetResourceGroupCounter()->AddRef(kMatch3MapGroup);
    playButton = MakeButton("Play", 0xFFB0DE18, 70.0f, "PLAY");
    backButton = MakeButton("Back", 0xFFFF7200, 270.0f, "EXIT");
    SetAlpha(0.5f);
    FadeIn();

    tiger = new CAnimEntity;
    tiger->AttachTo(this);
    SetTigerAnimation("TigerWait");
    // Orders on this map are clouds 0.5, mountain 0.9, points 2 and tiger 5; a new child has to
    // fit in between.
    tiger->SetOrder(5.0f);
    tiger->SetScale(0.8f);
    AddToManager(tiger);

    const int count = GetGameData()->GetLevelCount(MAGIC_PLACE_REPLACE);
    hgeSprite* point = LookupSprite(engine, "PointSmall");
    for (int i = 0; i < count; ++i) {
        const SLevelInfo* entry = GetGameData()->GetLevelPath(MAGIC_PLACE_REPLACE, static_cast<unsigned>(i));
        if (!entry) continue;
        // The icon's name is its level number in decimal, and OnButtonPressed turns that name back
        // into the index.
        auto* icon = new CMiniGameMapIcon(std::to_string(i), this);
        if (point) icon->SetSprite(*point);
        icon->AttachTo(this);
        icon->SetPosition(entry->x, entry->y);
        icon->SetOrder(2.0f);
        // Every point starts disabled; the progress block below enables those up to the current
        // level.
        icon->enabled = false;
        AddToManager(icon);
        icons.push_back(icon);
    }

    // With level_cur 3, points 0 to 3 are enabled, point 3 is selected and the tiger waits on
    // point 2 for its walk to 3. At level 0 there is no earlier point, so it stands on point 0
    // without a walk. Without progress no point is enabled or selected.
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_REPLACE);
    if (progress) {
        const int current = progress->level_cur;
        // As far as icons exist: a longer list of an older build must not crash.
        for (int i = 0; i <= current && i < static_cast<int>(icons.size()); ++i) icons[i]->enabled = true;
        if (CMiniGameMapIcon* icon = Icon(current)) icon->SetSelected(true);
        if (current != 0) {
            PrepareWalk(current - 1, current);
            PlaceTiger(current - 1);
        } else {
            PlaceTiger(0);
        }
    }
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // With all levels complete there is no next point to walk to: the tiger goes straight to the
    // current one and the prepared walk is killed before the timer can start it.
    if (progress && progress->complete) {
        PlaceTiger(progress->level_cur);
        if (walk) walk->Kill();
        walk = nullptr;
    }

    for (int i = 0; i < kMatch3Clouds; ++i) {
        auto* cloud = new CCloudsEntity;
        cloud->CreateSprite("CloudsMatch3");
        cloud->AttachTo(this);
        cloud->SetOrder(0.5f);
        AddToManager(cloud);
        auto* drift = new CClouds(0.0f, 300.0f);
        drift->AttachTo(cloud);
        AddToManager(drift);
    }

    auto* mountain = new CSpriteEntity;
    mountain->CreateSprite("Mountain");
    mountain->AttachTo(this);
    mountain->SetOrder(0.9f);
    mountain->SetPosition(400.0f, 300.0f);
    AddToManager(mountain);

    walkTimer = new CTimer(kWalkTimerId, this);
    walkTimer->AttachTo(this);
    // Gives the player a moment to see the tiger on the earlier point before it sets off.
    walkTimer->AddEvent(kWalkEvent, 1.2f);
    walkTimer->Resume();
    AddToManager(walkTimer);
}

CStartMiniGameScreen::~CStartMiniGameScreen() {
    if (releaseGroup) GetResourceGroupCounter()->Release(kMatch3MapGroup);
    // Keeps the cleared intro flag and completion note.
    GetGameData()->SaveProfiles();
}

CMyButtonEntity* CStartMiniGameScreen::MakeButton(const std::string& buttonName, DWORD tint, float px,
                                                  const std::string& caption) {
    return MakeLevelSelectButton(this, this, buttonName, tint, px, caption, 1.0f);
}

CMiniGameMapIcon* CStartMiniGameScreen::Icon(int index) const {
    // The lower bound matters as much as the upper one, since a negative index cast to size_t
    // would become a huge one.
    return index >= 0 && index < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(index)] : nullptr;
}

void CStartMiniGameScreen::PlaceTiger(int index) {
    // Screen y grows downwards, so a point at y 200 puts the tiger at 170. Without an icon the
    // tiger keeps its position.
    if (CMiniGameMapIcon* icon = Icon(index)) tiger->SetPosition(icon->x, icon->y - kTigerLift);
}

// Lays the keys for a straight walk between two points but does not start it; OnTimer does. If
// either point is missing, walk stays null and the other methods treat that as no walk.
void CStartMiniGameScreen::PrepareWalk(int from, int to) {
    CMiniGameMapIcon* a = Icon(from);
    CMiniGameMapIcon* b = Icon(to);
    if (!a || !b) return;
    walk = new CAnimationEffector;
    walk->AttachTo(tiger);
    walk->playMode = 0;
    walk->AddKey(CAnimationEffector::TRACK_X, 0.0f, a->x);
    walk->AddKey(CAnimationEffector::TRACK_X, kWalkTime, b->x);
    // The same lift as in PlaceTiger, so the tiger does not jump when the walk begins or ends.
    walk->AddKey(CAnimationEffector::TRACK_Y, 0.0f, a->y - kTigerLift);
    walk->AddKey(CAnimationEffector::TRACK_Y, kWalkTime, b->y - kTigerLift);
    AddToManager(walk);
    // A negative horizontal scale mirrors the tiger for a walk to the left: 0.8 becomes -0.8.
    if (b->x < a->x) tiger->SetScaleX(-tiger->hscale);
}

void CStartMiniGameScreen::DropWalk() {
    if (!walk) return;
    walk->Kill();
    // Cleared together with the kill, because Update, OnTimer and this method all test the pointer
    // to learn whether a walk exists.
    walk = nullptr;
    SetTigerAnimation("TigerWait");
}

void CStartMiniGameScreen::SetTigerAnimation(const std::string& animationName) {
    hgeAnimation* animation = LookupAnimation(engine, animationName);
    // An unknown name keeps the running animation instead of leaving the tiger without one.
    if (!animation) return;
    tiger->SetAnimationCopy(*animation);
    tiger->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
    tiger->animation->Play();
}

void CStartMiniGameScreen::OnTimer(int timerId, int eventId) {
    // The walk may be gone by now, through a click on a point or a completed map; then the tiger
    // keeps waiting.
    if (timerId != kWalkTimerId || eventId != kWalkEvent || !walk) return;
    walk->Start();
    SetTigerAnimation("TigerRight");
    // Null here tells Update that the walk has been started, so that a later pause means it has
    // ended.
    walkTimer = nullptr;
}

void CStartMiniGameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_REPLACE);
    // Notes wait until the fade-in has reached full alpha.
    const bool shown = GetAbsoluteAlpha() == 1.0f;
    if (shown)
        ShowLevelSelectNotes(this, this, progress,
                             {"TEXT_START_MINI_GAME_2", HINT_LEVELS_COMPLETE_MATCH3, "TEXT_HINT_LEVELS_COMPLETE_MATCH3",
                              -110.0f, 90.0f});
    // The timer test protects a walk that is still waiting for its start from being dropped as
    // finished.
    if (!walkTimer && walk && walk->IsPaused()) DropWalk();

    HGE* hge = engine ? engine->hge : nullptr;
    // Input_KeyDown reports the press itself, not a held button, so one click gives one "Play".
    if (hge && hge->Input_KeyDown(HGEK_LBUTTON) && tiger && tiger->animation) {
        const SAbsTransform t = tiger->GetAbsoluteTransform();
        hgeRect box;
        // The box is taken from the absolute transform, so the click area follows the tiger while
        // it walks and keeps its scale.
        tiger->animation->GetBoundingBoxEx(t.x, t.y, t.angle, t.sx, t.sy, &box);
        if (box.TestPoint(engine->mouseX, engine->mouseY)) OnButtonPressed("Play");
    }
}

void CStartMiniGameScreen::Render() {
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge) return;
    const float a = GetAbsoluteAlpha();
    const DWORD top = ScaleAlpha(0xFF335BB0, a);
    const DWORD bottom = ScaleAlpha(0xFF62B6DB, a);
    DrawShadedRect(*hge, 0, 0, 800, 600, top, bottom);
}

void CStartMiniGameScreen::OnActivate() {
    // Once the screen is closing, its pause state and buttons are left as they are.
    if (closeWhenFaded) return;
    paused = false;
    playButton->Resume();
    backButton->Resume();
}

void CStartMiniGameScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    playButton->Pause();
    backButton->Pause();
}

void CStartMiniGameScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

// Starts the first icon marked as selected; its position in the list is the level index. On the
// island the play screen starts the level, otherwise it is read directly.
void CStartMiniGameScreen::StartSelectedLevel() {
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]->selected) continue;
        if (CPlayScreen* root = GetGameData()->playScreen)
            root->StartMiniGameLevel(MAGIC_PLACE_REPLACE, static_cast<int>(i));
        else
            ReadMatch3Level(static_cast<int>(i));
        return;
    }
}

void CStartMiniGameScreen::OnButtonPressed(const std::string& buttonName) {
    // Ignores further presses while the screen fades out, so a second click cannot start a level
    // twice.
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    CEntityManager* manager = engine ? engine->entityManager : nullptr;
    if (buttonName == "Back") {
        Close();
        // The map leaves the screen stack before the next screen is made.
        if (manager) manager->RemoveScreen(this);
        releaseGroup = true;
        if (CPlayScreen* root = GetGameData()->playScreen) root->CreateGameScreen();
    } else if (buttonName == "Play") {
        Close();
        if (manager) manager->RemoveScreen(this);
        StartSelectedLevel();
    } else if (CMiniGameMapIcon* icon = Icon(std::atoi(buttonName.c_str()))) {
        // Deselecting first keeps at most one icon selected, which StartSelectedLevel relies on.
        for (CMiniGameMapIcon* other : icons)
            if (other->selected) other->SetSelected(false);
        icon->SetSelected(true);
        PlaceTiger(std::atoi(buttonName.c_str()));
        // Without this a running walk would go on moving the tiger away from the chosen point.
        DropWalk();
    }
}

}  // namespace OrbinFramework
