/*
 * Runs the large window of one tribe member: needs, skills, age, relatives, a turning figure, and
 * buttons to train, rename and browse. The window keeps only the member's id and looks the member
 * up for each use, so each path copes with a null result. The constructor builds the fixed parts,
 * then Rebuild makes the parts that depend on the member; browsing and the animation button call
 * Rebuild again. Update keeps the training buttons and hints current, and Render reads the live
 * values, so training needs no rebuild.
 */
#include "hud/member/CInfoMainHumanScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBodyRotatedEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "hud/member/CButtonRenameEntity.h"
#include "hud/member/CInfoFamilyEntity.h"
#include "hud/member/CRenameHumanScreen.h"
#include "hud/member/DrawBoneMeter.h"
#include "hud/member/WindowPainter.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSymbolEntity.h"
#include "tribe/StructNeeds.h"
#include "world/CTerrainEntity.h"

#include <algorithm>
#include <cstdio>

namespace OrbinFramework {

// The order is the skill index used by Skill, SetSkill and the row tables. The strings are also
// the training buttons' names, which OnButtonPressed compares to find the skill.
const char* const CInfoMainHumanScreen::kSkillNames[kSkills] = {"Lumberer", "Builder", "Gatherer", "Fisherman",
                                                                "Getter"};

namespace {

constexpr float kYouthAge = 16.0f;
// Only the first two family links get cards: a member holds more only
// through a hand-made save.
const hgeVector kCardPlaces[] = {hgeVector(-55.0f, 64.0f), hgeVector(-55.0f, 180.0f)};
// Rows of the five skills, relative to the window.
const float kSkillMeterY[] = {-140, -87, -34, 23, 80};
const float kSkillLabelY[] = {-155, -102, -49, 8, 65};
const float kSkillBoneY[] = {-117, -64, -9, 48, 105};
const char* const kSkillLabels[] = {"TEXT_LUMBERER", "TEXT_BUILDER", "TEXT_GETHERER", "TEXT_FISHERMAN",
                                    "TEXT_GETTER"};

// Index 4 and any other value fall through to getter. Callers here only read through the
// reference; changes go through SetSkill and the member's own setters.
float& Skill(CHumanEntity& h, int skill) {
    switch (skill) {
        case 0: return h.lumberer;
        case 1: return h.builder;
        case 2: return h.gatherer;
        case 3: return h.fisherman;
        default: return h.getter;
    }
}

void SetSkill(CHumanEntity& h, int skill, float value) {
    switch (skill) {
        case 0: h.SetLumberer(value); break;
        case 1: h.SetBuilder(value); break;
        case 2: h.SetGatherer(value); break;
        case 3: h.SetFisherman(value); break;
        default: h.SetGetter(value); break;
    }
}

// A save can hold any float: clamp before the integer conversion.
int WholeNumber(float v) {
    // Written as a negated comparison so that NaN, for which each comparison is false, also gives
    // 0 and never reaches the cast.
    if (!(v > 0.0f)) return 0;
    return static_cast<int>(std::min(v, 10000.0f));
}

}  // namespace

CInfoMainHumanScreen::CInfoMainHumanScreen(int id) : humanId(id) {
    player = GetGameData()->GetCurrentPlayer();
    emptyBone = LookupSprite(engine, "BoneEmptyProfession");
    fullBone = LookupSprite(engine, "BoneFullProfession");
    if (engine && engine->resources) {
        engine->resources->Precache(kGroupWindow);
        engine->resources->Precache(kGroupBones);
    }
    // The window comes before the buttons and icons because they attach to it and take positions
    // relative to its centre point at (400, 300).
    window = new CWindowEntity;
    window->AttachTo(this);
    window->SetPosition(400.0f, 300.0f);
    window->OnPositionChanged();
    window->SetOrder(-2.0f);
    window->SetSpriteName("WindowUser");
    AddToManager(window);

    okButton = new CMyButtonEntity("Ok", this);
    okButton->AttachTo(window);
    okButton->SetSprite("ButtonWhite");
    okButton->colour = 0xFFB0DE18;
    okButton->SetCaption("OK");
    okButton->SetPosition(5.0f, 260.0f);
    okButton->OnPositionChanged();
    okButton->SetOrder(5.0f);
    okButton->SetHitSize(130.0f, 56.0f);
    okButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(okButton);

    renameButton = new CButtonRenameEntity("Rename", this);
    renameButton->AttachTo(window);
    renameButton->SetPosition(-215.0f, -190.0f);
    renameButton->OnPositionChanged();
    renameButton->SetOrder(5.0f);
    renameButton->textScale = 0.8f;
    // This text stands until Rebuild replaces it with the member's name, and it remains if the
    // member cannot be found. The scale is set just above because SetText sizes the hit rectangle
    // with it.
    const char* renameText = LookupText(engine, "RENAME");
    renameButton->SetText(renameText ? renameText : "RENAME");
    AddToManager(renameButton);

    animButton = new CMyButtonEntity("PlayAnim", this);
    animButton->AttachTo(window);
    animButton->SetSprite("ButtonWhite");
    animButton->colour = 0xFFFF7200;
    // The caption doubles as the animation state: STOP means the figure is playing. Starting with
    // it makes the first Rebuild start the animation.
    animButton->SetCaption("STOP");
    animButton->SetPosition(-220.0f, 230.0f);
    animButton->OnPositionChanged();
    animButton->SetOrder(5.0f);
    animButton->SetHitSize(90.0f, 40.0f);
    animButton->hscale = animButton->vscale = 0.7f;
    animButton->OnScaleChanged();
    AddToManager(animButton);

    // One corner sprite serves both directions: the negative horizontal scale mirrors it. The
    // training buttons below use the same trick at 0.7.
    rightButton = CreateCornerButton("HumanRight", hgeVector(80.0f, -75.0f), 40.0f, 34.0f, -0.9f, 0.9f);
    leftButton = CreateCornerButton("HumanLeft", hgeVector(-31.0f, -75.0f), 40.0f, 34.0f, 0.9f, 0.9f);
    const float trainY[] = {-125, -72, -19, 37, 95};
    for (int s = 0; s < kSkills; ++s)
        professionButtons[s] = CreateCornerButton(kSkillNames[s], hgeVector(324.0f, trainY[s]), 30.0f, 30.0f, -0.7f, 0.7f);
    AddIcon("IdeasChop", hgeVector(159.0f, -126.0f));
    AddIcon("IdeasBuild", hgeVector(159.0f, -70.0f));
    AddIcon("IdeasCollectAll", hgeVector(159.0f, -15.0f));
    AddIcon("IdeasFish", hgeVector(159.0f, 35.0f));
    AddIcon("IdeasStones", hgeVector(159.0f, 95.0f));

    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // Last, because Rebuild reads animButton's caption, writes renameButton's text and attaches
    // its parts to the window.
    Rebuild();
}

// Purges the two resource groups that the constructor precached.
CInfoMainHumanScreen::~CInfoMainHumanScreen() {
    if (engine && engine->resources) {
        engine->resources->Purge(kGroupWindow);
        engine->resources->Purge(kGroupBones);
    }
}

void CInfoMainHumanScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// The name given here is what comes back in OnButtonPressed, so it must match a branch there or an
// entry of kSkillNames. The window must already exist.
CMyButtonEntity* CInfoMainHumanScreen::CreateCornerButton(const std::string& buttonName, const hgeVector& position,
                                                          float hitW, float hitH, float sx, float sy) {
    auto* button = new CMyButtonEntity(buttonName, this);
    button->AttachTo(window);
    button->SetSprite("ButtonCorner");
    button->SetPosition(position.x, position.y);
    button->OnPositionChanged();
    button->SetOrder(1.0f);
    button->SetHitSize(hitW, hitH);
    button->hscale = sx;
    button->vscale = sy;
    button->OnScaleChanged();
    AddToManager(button);
    return button;
}

void CInfoMainHumanScreen::AddIcon(const char* textureName, const hgeVector& position) {
    auto* icon = new CSpriteEntity;
    icon->AttachTo(window);
    icon->CreateSprite(textureName);
    icon->SetPosition(position.x, position.y);
    icon->OnPositionChanged();
    icon->SetOrder(1.0f);
    AddToManager(icon);
}

// The result may be null, with no world or with the member gone. It is fetched again for each use
// rather than stored, so no pointer to a removed member is kept.
CHumanEntity* CInfoMainHumanScreen::FindMember() const {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    return world ? world->FindHumanById(humanId) : nullptr;
}

// Replaces the portrait, cards and figure to suit the current humanId. Old parts are killed and
// their pointers cleared before the member is tested, so a missing member leaves no stale pointers
// behind.
void CInfoMainHumanScreen::Rebuild() {
    CHumanEntity* member = FindMember();
    // Read before the old figure is killed and given to the new one below, so the figure keeps its
    // pose when the user browses or toggles the animation.
    const int frame = figure ? figure->GetFrame() : 0;
    if (portrait) portrait->Kill();
    portrait = nullptr;
    for (CInfoFamilyEntity* card : cards) card->Kill();
    cards.clear();
    if (figure) figure->Kill();
    figure = nullptr;
    // A member no longer on the island shows the window without its parts.
    if (!member) return;

    portrait = new CSymbolEntity(humanId);
    portrait->AttachTo(window);
    portrait->SetPosition(30.0f, -140.0f);
    portrait->OnPositionChanged();
    portrait->SetOrder(1.0f);
    AddToManager(portrait);

    for (const SFamilyMember& link : member->members) {
        // The number of cards made so far is also the index of the next place, so this limit keeps
        // the index inside kCardPlaces.
        if (cards.size() == std::size(kCardPlaces)) break;
        auto* card = new CInfoFamilyEntity(link);
        card->AttachTo(window);
        card->SetOrder(10.0f);
        const hgeVector& place = kCardPlaces[cards.size()];
        card->SetPosition(place.x, place.y);
        card->OnPositionChanged();
        AddToManager(card);
        cards.push_back(card);
    }

    figure = new CBodyRotatedEntity(this, "body");
    figure->AttachTo(window);
    figure->SetPosition(-495.0f, -100.0f);
    figure->OnPositionChanged();
    figure->SetOrder(25.0f);
    AddToManager(figure);
    if (member->age > CHumanEntity::kChildAge)
        figure->SetAppearance(member->appearance);
    else
        figure->SetBabyAppearance(member->appearance);
    // The caption names what a click would do, so STOP goes with a running animation.
    // OnButtonPressed changes the caption before it calls Rebuild.
    if (animButton->captionKey == "STOP")
        figure->PlayAnimation();
    else
        figure->StopAnimation();
    figure->SetFrame(frame);
    // A figure made while the window is paused missed the Pause call in OnDeactivate, so it is
    // paused here.
    if (paused) figure->Pause();

    renameButton->SetText(member->name);
}

// Ages above 1 are shown in whole years, the rest in months: 2.9 gives 2 years, 0.5 gives 6
// months, and exactly 1 gives 12 months. A newborn's 0 is raised to 1 month. A missing member
// gives an empty text, and a missing translation shows its key.
void CInfoMainHumanScreen::GetAgeText(std::string& out) const {
    const CHumanEntity* member = FindMember();
    if (!member) {
        out.clear();
        return;
    }
    const float age = member->age;
    int number;
    const char* unitKey;
    if (age > 1.0f) {
        number = WholeNumber(age);
        unitKey = "TEXT_YEARS";
    } else {
        number = WholeNumber(age * 12.0f);
        if (number == 0) number = 1;
        unitKey = "TEXT_MONTHS";
    }
    const char* ageText = LookupText(engine, "TEXT_AGE");
    const char* unit = LookupText(engine, unitKey);
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", number);
    out = std::string(ageText ? ageText : "TEXT_AGE") + " - " + digits + " " + (unit ? unit : unitKey);
}

// Without a profile, without points or without a member, no skill can be trained. Update calls
// this repeatedly, so spending points or browsing is reflected without extra calls.
void CInfoMainHumanScreen::UpdateProfessionButtons() {
    CHumanEntity* member = FindMember();
    if (!player || player->experience == 0 || !member) {
        for (CMyButtonEntity* b : professionButtons) b->Disable();
        return;
    }
    for (int s = 0; s < kSkills; ++s) {
        // A skill of exactly 3 is full, so its button goes dead.
        if (Skill(*member, s) == 3.0f)
            professionButtons[s]->Disable();
        else
            professionButtons[s]->Enable();
    }
    // The age rules run after the loop and only disable, so they override what it has just
    // enabled.
    if (member->age < CHumanEntity::kChildAge) {
        for (CMyButtonEntity* b : professionButtons) b->Disable();
    } else if (member->age > CHumanEntity::kChildAge && member->age <= kYouthAge) {
        // A youth may train gathering and fishing only.
        for (int s : {0, 1, 4}) professionButtons[s]->Disable();
    }
}

void CInfoMainHumanScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (paused) return;
    UpdateProfessionButtons();
    ShowHints();
}

// Tries the hints in order: the window itself, renaming, then skills. A later one is tried only
// when the earlier call returned no panel, so at most one is handled per update. Nothing is asked
// for until the fade-in has reached full alpha.
void CInfoMainHumanScreen::ShowHints() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (GetAbsoluteAlpha() != 1.0f || !world) return;
    CHintGlobalScreen* panel = world->ShowFastHintWithPointer(
        HINT_FAST_INFO_MAIN_HUMAN_SCREEN, "TEXT_HINT_FAST_INFO_MAIN_HUMAN_SCREEN", hgeVector(0.0f, -45.0f), true,
        hgeVector(400.0f, 400.0f), hgeVector(0.0f, 50.0f), 0.0f);
    // The first hint speaks of the whole window, so its pointer is taken off.
    if (panel)
        panel->RemovePointer();
    else
        panel = world->ShowFastHintWithPointer(HINT_FAST_RENAME_HUMAN, "TEXT_HINT_FAST_RENAME_HUMAN",
                                               hgeVector(0.0f, -35.0f), false, hgeVector(190.0f, 380.0f),
                                               hgeVector(0.0f, -50.0f), -3.1415927f);
    if (!panel && player && player->experience != 0)
        panel = world->ShowFastHintWithPointer(HINT_FAST_SKILLS, "TEXT_HINT_FAST_SKILLS", hgeVector(0.0f, -45.0f),
                                               false, hgeVector(570.0f, 300.0f), hgeVector(120.0f, 40.0f), -0.5f);
    // Raised one layer above this window, which would otherwise share or cover the panel's layer.
    if (panel) panel->SetLayer(GetAbsoluteLayer() + 1.0f);
}

// Draws three empty bones 41 pixels apart, then lays full ones over the first few. The level is
// capped at 3, and zero or less draws no full bone.
void CInfoMainHumanScreen::RenderLevelBones(float x, float y, int level, float alpha) const {
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, alpha);
    for (int i = 0; i < 3; ++i)
        if (emptyBone) {
            emptyBone->SetColor(colour);
            emptyBone->Render(x + 41.0f * i, y);
        }
    for (int i = 0; i < std::min(level, 3); ++i)
        if (fullBone) {
            fullBone->SetColor(colour);
            fullBone->Render(x + 41.0f * i, y);
        }
}

// Captions, meters and bones are drawn even when the member is gone, with values of 0; only the
// age and the condition marks are left out. Positions are relative to the window entity, so moving
// it moves the whole layout.
void CInfoMainHumanScreen::Render() {
    const float wx = window->GetAbsoluteX();
    const float wy = window->GetAbsoluteY();
    const float alpha = GetAbsoluteAlpha();
    const WindowPainter paint(alpha);
    CHumanEntity* member = FindMember();

    paint.KeyText("Doriv_0", 1.4f, wx - 5, wy - 285, "TEXT_PROFILE");
    if (member) {
        std::string age;
        GetAgeText(age);
        paint.Text("Doriv_0", 0.7f, wx - 215, wy - 182, age);
        if (member->IsShaman()) {
            paint.Sprite("SmileShaman", wx - 90, wy - 185);
            if (member->IsIll()) paint.Sprite("SmileIll", wx - 78, wy - 169, 0.5f, 0.5f);
        } else if (member->IsIll()) {
            paint.Sprite("SmileIll", wx - 90, wy - 185);
        }
    }

    const WindowPainter& ink = paint;
    ink.KeyText("Small", 0.9f, wx - 18, wy - 55, "TEXT_HUNGER");
    ink.KeyText("Small", 0.9f, wx - 18, wy - 30, "TEXT_THIRST");
    ink.KeyText("Small", 0.9f, wx + 69, wy - 55, "TEXT_VIVACITY");
    ink.KeyText("Small", 0.9f, wx + 69, wy - 30, "TEXT_TIREDNESS");
    DrawBoneMeter(wx - 57, wy - 40, member ? member->hunger : 0.0f, StructNeeds::kFull, alpha);
    DrawBoneMeter(wx - 57, wy - 15, member ? member->thirst : 0.0f, StructNeeds::kFull, alpha);
    DrawBoneMeter(wx + 31, wy - 40, member ? member->vivacity : 0.0f, StructNeeds::kFull, alpha);
    DrawBoneMeter(wx + 31, wy - 15, member ? member->tiredness : 0.0f, StructNeeds::kFull, alpha);

    ink.KeyText("Small", 1.3f, wx + 255, wy - 200, "TEXT_PROFESSION");
    for (int s = 0; s < kSkills; ++s) {
        const float skill = member ? Skill(*member, s) : 0.0f;
        // The meter shows progress on a scale to 1, unlike the needs above, which fill at kFull;
        // the row of bones underneath shows the level.
        DrawBoneMeter(wx + 210, wy + kSkillMeterY[s], StructProfession::Progress(skill), 1.0f, alpha);
    }
    for (int s = 0; s < kSkills; ++s)
        ink.KeyText("Small", 0.9f, wx + (s == 4 ? 255.0f : 252.0f), wy + kSkillLabelY[s], kSkillLabels[s]);
    for (int s = 0; s < kSkills; ++s) {
        const float skill = member ? Skill(*member, s) : 0.0f;
        RenderLevelBones(wx + 209, wy + kSkillBoneY[s], StructProfession::Level(skill), alpha);
    }

    paint.KeyText("Doriv_0", 0.6f, wx + 237, wy + 158, "TEXT_SCORE_INFO_HUMAN");
    char points[16];
    std::snprintf(points, sizeof(points), "%d", player ? player->experience : 0);
    paint.Text("Doriv_0", 1.3f, wx + 236, wy + 207, points);
}

// A window that is already closing ignores this, so it cannot be woken again during its fade. The
// null test matters for the figure, which does not exist before Rebuild or when the member is
// gone.
void CInfoMainHumanScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
    for (CEntity* e : {static_cast<CEntity*>(okButton), static_cast<CEntity*>(renameButton),
                       static_cast<CEntity*>(animButton), static_cast<CEntity*>(rightButton),
                       static_cast<CEntity*>(leftButton), static_cast<CEntity*>(figure)})
        if (e) e->Resume();
}

// Sets the same flag that stops Update from refreshing buttons and hints, and that Rebuild reads
// to pause a new figure.
void CInfoMainHumanScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    for (CEntity* e : {static_cast<CEntity*>(okButton), static_cast<CEntity*>(renameButton),
                       static_cast<CEntity*>(animButton), static_cast<CEntity*>(rightButton),
                       static_cast<CEntity*>(leftButton), static_cast<CEntity*>(figure)})
        if (e) e->Pause();
}

void CInfoMainHumanScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

// Receives the presses of all the window's buttons and of the figure, told apart by name. Presses
// during the closing fade are dropped.
void CInfoMainHumanScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (buttonName == "Ok") {
        // Held for the renaming and training hints.
        if (world && player && player->use_hint &&
            (world->IsHintPending(HINT_FAST_RENAME_HUMAN) ||
             (world->IsHintPending(HINT_FAST_SKILLS) && player->experience != 0)))
            return;
        CloseAndSelect();
    } else if (buttonName == "PlayAnim") {
        // The caption must change first, since Rebuild chooses between playing and stopping from
        // it.
        animButton->SetCaption(animButton->captionKey == "PLAY" ? "STOP" : "PLAY");
        Rebuild();
    } else if (buttonName == "Rename") {
        if (world) world->CloseFastHint(HINT_FAST_RENAME_HUMAN);
        CHumanEntity* member = FindMember();
        if (!member) return;
        // The dialog starts with the current name and sits one layer above; the new name arrives
        // later through OnTextAnswer.
        auto* dialog = new CRenameHumanScreen(this, member->name);
        dialog->SetLayer(GetAbsoluteLayer() + 1.0f);
        AddToManager(dialog);
    } else if (figure && buttonName == figure->name) {
        // A click on the figure itself flips only the caption, with no rebuild, so the same figure
        // stays on.
        animButton->SetCaption(animButton->captionKey == "STOP" ? "PLAY" : "STOP");
    } else if (buttonName == "HumanRight") {
        Browse(1);
    } else if (buttonName == "HumanLeft") {
        Browse(-1);
    } else {
        for (int s = 0; s < kSkills; ++s)
            if (buttonName == kSkillNames[s]) Train(s);
    }
}

// Steps through the world's members in list order and wraps at both ends. With 5 members, index 0
// and step -1 give (-1 + 5) % 5 = 4; adding count is needed because % keeps the negative sign.
// Only the id is changed, then Rebuild follows it.
void CInfoMainHumanScreen::Browse(int step) {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!world || world->humans.empty()) return;
    const auto& humans = world->humans;
    const int count = static_cast<int>(humans.size());
    int index = -1;
    for (int n = 0; n < count; ++n)
        if (humans[n]->id == humanId) index = n;
    // From a member that is gone: the first going right, the last going left.
    const int next = index < 0 ? (step > 0 ? 0 : count - 1) : ((index + step) % count + count) % count;
    humanId = humans[next]->id;
    Rebuild();
}

// The gain is a tenth of a level for 10 points or more and shrinks below that: 25 points add 0.1,
// 4 points add 0.04. The points are read before SetExperience, so the gain rests on the balance
// before payment.
void CInfoMainHumanScreen::Train(int skill) {
    CHumanEntity* member = FindMember();
    if (!member || !player) return;
    const int points = player->experience;
    const float gain = std::min(points / 10.0f, 1.0f);
    player->SetExperience(points - 10);
    SetSkill(*member, skill, Skill(*member, skill) + 0.1f * gain);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    CHintGlobalScreen* active = world ? world->GetActiveHint() : nullptr;
    // Closed only when it is the active hint, so training leaves another open hint alone.
    if (active && active->hintId == HINT_FAST_SKILLS) world->CloseFastHint(HINT_FAST_SKILLS);
}

// Selects the member shown last, which after browsing may differ from the one the window opened
// with. The old selection is cleared first, so it ends even if the member is gone. A member inside
// a hut is not selected, but the view still moves to its cell, scaled by the cell size into world
// units.
void CInfoMainHumanScreen::CloseAndSelect() {
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!world) return;
    for (CHumanEntity* h : world->humans) h->SetSelected(false);
    CHumanEntity* member = world->FindHumanById(humanId);
    if (!member) return;
    if (!member->inHut) member->SetSelected(true);
    world->CenterViewOn(member->GetCell() * CTerrainEntity::kCellSize);
}

// The answer is dropped if the member vanished while the dialog was open. The button shows the
// name read back from the member, so it matches what SetName stored, and SetText resizes the
// clickable area to it.
void CInfoMainHumanScreen::OnTextAnswer(const std::string&, const std::string& newName) {
    CHumanEntity* member = FindMember();
    if (!member) return;
    member->SetName(newName);
    renameButton->SetText(member->name);
}

}  // namespace OrbinFramework
