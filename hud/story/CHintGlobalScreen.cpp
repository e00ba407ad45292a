#include "hud/story/CHintGlobalScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "hud/COffViewArrow.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/story/HintPlacement.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kHintTextScale = 0.85f;
constexpr float kClickTextScale = 0.8f;
constexpr float kTextRaise = 12.0f;
// A panel by a point in view keeps its parchment (300 x 170 around a hot
// spot 140 px above the panel's position) on the screen; one by the edge
// arrow keeps it 100 px inside the island view's sides and 55 px above
// its foot, clear of the arrow and its line.
constexpr float kInViewLeft = 150.0f, kInViewRight = 650.0f, kInViewTop = 235.0f, kInViewBottom = 585.0f;
constexpr float kBesideLeft = 250.0f, kBesideRight = 550.0f, kBesideTop = 290.0f, kBesideBottom = 400.0f;

// The parchment about the panel's position, as "HintBG" draws it (300 x
// 170, its hot spot 95 px from the top, 140 px above the position): 150 px
// to each side, from 235 to 65 px above it.
constexpr float kParchmentHalfWidth = 150.0f, kParchmentTop = 235.0f, kParchmentBottom = 65.0f;
constexpr float kArrowGap = 8.0f;
constexpr float kScreenWidth = 800.0f;
// Between the parchment and the shape it points at: the arrow, 35 px past
// the parchment's edge, then reaches 25 px into the shape's rectangle, past
// the picture's transparent margin.
constexpr float kSubjectGap = 10.0f;
// The arrow's base lies this far inside the parchment's edge, as the
// default one does, and this far from its corners at least.
constexpr float kPointerInset = 25.0f;
constexpr float kPointerCorner = 40.0f;
// Between a placed parchment and the member's status line below it.
constexpr float kStatusLineGap = 4.0f;

// The place moved the shortest way that takes the parchment off the edge
// arrow and its caption: the panel beside it covered both.
hgeVector ClearOfArrow(const hgeRect& arrow, hgeVector place) {
    const hgeRect parchment(place.x - kParchmentHalfWidth, place.y - kParchmentTop, place.x + kParchmentHalfWidth,
                            place.y - kParchmentBottom);
    if (arrow.x2 <= arrow.x1 || !parchment.Intersect(&arrow)) return place;
    const float down = arrow.y2 + kArrowGap - parchment.y1, up = parchment.y2 - (arrow.y1 - kArrowGap);
    const float right = arrow.x2 + kArrowGap - parchment.x1, left = parchment.x2 - (arrow.x1 - kArrowGap);
    const float least = std::min({down, up, right, left});
    if (least == down)
        place.y += down;
    else if (least == up)
        place.y -= up;
    else if (least == right)
        place.x += right;
    else
        place.x -= left;
    return place;
}

// Skip tutorial shows while a panel is open and no window covers the island.
void RefreshIslandSkip() {
    if (CTerrainScreen* screen = GetGameData()->GetTerrainScreen()) screen->UpdateSkipButton();
}

// What a parchment over the island leaves readable and clickable: the Task
// button's plate, the Skip tutorial button and the member's status line
// where it shows above the bar.
// The member's status line where it shows above the bar; empty without an
// island screen.
hgeRect StatusLineShownRect() {
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    const CStatusHumanEntity* strip = screen && screen->panel ? screen->panel->statusLine : nullptr;
    hgeRect r;
    if (strip && strip->background && strip->parent)
        strip->background->GetBoundingBox(strip->GetAbsoluteX(),
                                           strip->parent->GetAbsoluteY() + CStatusHumanEntity::kShownY, &r);
    return r;
}

std::vector<hgeRect> IslandControls(CEngine* engine) {
    std::vector<hgeRect> rects;
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    if (!screen) return rects;
    hgeRect r;
    if (screen->taskButton && screen->taskButton->IsShown())
        if (hgeSprite* plate = LookupSprite(engine, "BgTaskBttn")) rects.push_back(*plate->GetBoundingBox(CTaskButtonEntity::kPlateX, CTaskButtonEntity::kPlateY, &r));
    if (screen->skipButton && screen->skipButton->IsShown()) rects.push_back(screen->skipButton->hitRect);
    if (const hgeRect strip = StatusLineShownRect(); !IsEmptyRect(strip)) rects.push_back(strip);
    return rects;
}

CBestTextEntity* MakeText(CEntity* parent, const std::string& key, float px, float py, float order, float scale) {
    auto* text = new CBestTextEntity;
    text->AttachTo(parent);
    const char* said = LookupText(text->engine, key);
    text->text = said ? said : key;
    text->SetOrder(order);
    text->SetPosition(px, py);
    text->hscale = scale;
    text->vscale = scale;
    text->OnScaleChanged();
    text->font = GetFontRegistry()->GetFont("History");
    return text;
}

}  // namespace

int CHintGlobalScreen::OpenCount = 0;
std::vector<CHintGlobalScreen*> CHintGlobalScreen::s_live;

CHintGlobalScreen::CHintGlobalScreen() {
    ++OpenCount;
    s_live.push_back(this);
    SetAlpha(0.0f);

    background = new CSpriteEntity;
    background->AttachTo(this);
    background->SetPosition(0.0f, -140.0f);
    background->SetOrder(-10.0f);
    if (hgeSprite* parchment = LookupSprite(engine, "HintBG")) background->SetSpriteCopy(*parchment);
    AddToManager(background);

    region = new CMyButtonEntity("region", this);
    region->AttachTo(background);
    region->SetHitSize(300.0f, 140.0f);
    region->SetOrder(1.0f);
    AddToManager(region);

    SetPointer(hgeVector(0.0f, 50.0f), 0.0f);

    if (engine && engine->entityManager && !engine->entityManager->screens.empty())
        openedOver = engine->entityManager->screens.back();
    RefreshIslandSkip();
}

CHintGlobalScreen::~CHintGlobalScreen() {
    --OpenCount;
    s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end());
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (CTerrainEntity* world = GetGameData()->GetTerrain()) {
        // An anchored panel can die with its anchor, unseen by the world:
        // the world must not keep pointing at it.
        auto& open = world->openHintPanels;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        world->RemovePendingHint(hintId);
    }
    RefreshIslandSkip();
}

void CHintGlobalScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

bool CHintGlobalScreen::IsLive(const CEntity* e) const {
    if (!e || !engine || !engine->entityManager) return false;
    for (auto* list : {&engine->entityManager->entities, &engine->entityManager->pending})
        if (std::find(list->begin(), list->end(), e) != list->end()) return !e->dead;
    return false;
}

void CHintGlobalScreen::CloseImmediately() { Kill(); }

void CHintGlobalScreen::OnActivate() {
    if (!closeWhenFaded) paused = false;
}

void CHintGlobalScreen::OnDeactivate() {
    if (!closeWhenFaded) paused = true;
}

void CHintGlobalScreen::SetText(const std::string& key, const hgeVector& offset, float) {
    if (text) text->Kill();
    // 28 px clear of the 300-px parchment's sides, 16 px inside its 12-px
    // wooden rim (a full line of a 260-px box came within 6 px of the rim),
    // and 12 px above the callers' places, which left the last line on the
    // parchment's lower rim.
    text = MakeText(background, key, offset.x, offset.y - kTextRaise, 1.0f, kHintTextScale);
    text->SetBox(244.0f, 100.0f);
    text->alignment = 10;
    AddToManager(text);
}

void CHintGlobalScreen::ShowAt(const hgeVector& screenPosition) {
    shownAt = screenPosition;
    placedOnScreen = true;
    KeepOffStatusLine();
    FadeIn();
}

hgeRect CHintGlobalScreen::ParchmentRect() const {
    hgeRect r(-kParchmentHalfWidth, -kParchmentTop, kParchmentHalfWidth, -kParchmentBottom);
    if (background && background->sprite) background->sprite->GetBoundingBox(background->x, background->y, &r);
    return hgeRect(GetAbsoluteX() + r.x1, GetAbsoluteY() + r.y1, GetAbsoluteX() + r.x2, GetAbsoluteY() + r.y2);
}

hgeRect CHintGlobalScreen::SubjectRect() const {
    CEntity* subject = nullptr;
    // An anchor taken is alive while the panel is: they die together.
    if (IsLive(keepClearOf))
        subject = keepClearOf;
    else if (anchorTaken ? parent == anchor : AnchorIsAlive())
        subject = anchor;
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!subject && humanId >= 0 && world) subject = world->FindHumanById(humanId);
    hgeRect box;
    if (auto* object = dynamic_cast<CObject*>(subject); object && object->GetDrawnRect(box)) return box;
    if (auto* member = dynamic_cast<CHumanEntity*>(subject); member && member->GetBodyRect(box)) return box;
    return hgeRect();
}

hgeVector CHintGlobalScreen::ClearPlace(const hgeVector& place, const hgeRect& arrow, const hgeRect& subject) const {
    SHintLayout layout;
    const hgeRect sheet = ParchmentRect();
    layout.parchment = hgeRect(sheet.x1 - GetAbsoluteX(), sheet.y1 - GetAbsoluteY(), sheet.x2 - GetAbsoluteX(),
                               sheet.y2 - GetAbsoluteY());
    layout.bounds = hgeRect(0.0f, 0.0f, kScreenWidth, CTerrainEntity::kHudTop);
    layout.keepOff = IslandControls(engine);
    layout.keepOff.push_back(arrow);
    // A hint that sends the tribe to work leaves the members it names in
    // sight: the player reads it and clicks them.
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (hintId == HINT_FAST_SHAMAN_HUT_HELP && world)
        for (const CHumanEntity* member : world->humans) {
            hgeRect body;
            if (member && !member->dead && member->GetBodyRect(body)) layout.keepOff.push_back(body);
        }
    layout.subject = subject;
    layout.subjectGap = kSubjectGap;
    return PlaceHintClear(layout, place);
}

bool CHintGlobalScreen::PointAtSubject(const hgeRect& subject) {
    const hgeRect sheet = ParchmentRect();
    const EHintSide side = SideOfSubject(sheet, subject);
    if (side == EHintSide::kOver || !pointer || !background) return false;
    // Across from the subject's middle as far as the corners allow.
    const float midX = std::clamp((subject.x1 + subject.x2) / 2.0f, sheet.x1 + kPointerCorner, sheet.x2 - kPointerCorner);
    const float midY = std::clamp((subject.y1 + subject.y2) / 2.0f, sheet.y1 + kPointerCorner, sheet.y2 - kPointerCorner);
    hgeVector base(midX, sheet.y2 - kPointerInset);
    if (side == EHintSide::kBelow) base = hgeVector(midX, sheet.y1 + kPointerInset);
    if (side == EHintSide::kLeft) base = hgeVector(sheet.x2 - kPointerInset, midY);
    if (side == EHintSide::kRight) base = hgeVector(sheet.x1 + kPointerInset, midY);
    // Turned to the subject's nearest point.
    const hgeVector to(std::clamp(base.x, subject.x1, subject.x2) - base.x,
                       std::clamp(base.y, subject.y1, subject.y2) - base.y);
    pointer->SetPosition(base.x - background->GetAbsoluteX(), base.y - background->GetAbsoluteY());
    pointer->SetAngle(std::atan2(-to.x, to.y));
    return true;
}

hgeVector CHintGlobalScreen::PlaceFor(const hgeVector& screenPoint, const hgeVector& offset, bool inView,
                                      const hgeRect& arrow) {
    const hgeVector wanted = screenPoint + offset;
    if (inView)
        return hgeVector(std::clamp(wanted.x, kInViewLeft, kInViewRight), std::clamp(wanted.y, kInViewTop, kInViewBottom));
    return ClearOfArrow(arrow, hgeVector(std::clamp(wanted.x, kBesideLeft, kBesideRight),
                                         std::clamp(wanted.y, kBesideTop, kBesideBottom)));
}

void CHintGlobalScreen::PointAt(const hgeVector& point, float offsetX, float offsetY) {
    aboutWorldPoint = true;
    worldPoint = point;
    panelOffset = hgeVector(offsetX, offsetY);
    if (!offViewArrow) {
        offViewArrow = new COffViewArrow(nullptr, "GO_THERE");
        offViewArrow->AttachTo(this);
        AddToManager(offViewArrow);
    }
    PlaceByPoint();
    FadeIn();
}

void CHintGlobalScreen::PlaceByPoint() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // Nothing to stand by while the Map shows the island shrunk.
    if (!aboutWorldPoint || !world || world->GetAbsoluteScaleX() != 1.0f) return;
    const hgeVector origin(world->GetAbsoluteX(), world->GetAbsoluteY());
    // The creator names the anchor after the panel is made: it is taken at
    // the first update, and the panel then lives and dies with it.
    if (anchor && !anchorTaken) {
        anchorTaken = true;
        if (AnchorIsAlive()) {
            pointFromAnchor = worldPoint - (hgeVector(anchor->GetAbsoluteX(), anchor->GetAbsoluteY()) - origin);
            const float sx = GetAbsoluteX();
            const float sy = GetAbsoluteY();
            AttachTo(anchor);
            SetAbsolutePosition(sx, sy);
        }
    }
    if (anchorTaken && parent == anchor)
        worldPoint = hgeVector(anchor->GetAbsoluteX(), anchor->GetAbsoluteY()) - origin + pointFromAnchor;
    const hgeVector screenPoint = worldPoint + origin;
    const hgeRect subject = SubjectRect();
    const bool inView = world->IsPointInView(worldPoint) && CTerrainEntity::IsShapeInView(subject);
    const hgeRect arrow = offViewArrow ? offViewArrow->FootprintFor(screenPoint) : hgeRect();
    // A panel that waits for its action says "here" of its point: off the
    // view it would say so of whatever lies under it, and hide it, so only
    // the edge arrow shows until the point is in view again. One waiting for
    // a click stays to be read and clicked away.
    const bool parchmentShown = inView || clickText;
    hgeVector place = PlaceFor(screenPoint, panelOffset, inView, arrow);
    if (parchmentShown) place = ClearPlace(place, inView ? hgeRect() : arrow, subject);
    SetAbsolutePosition(place.x, place.y);
    if (offViewArrow) {
        offViewArrow->worldPoint = worldPoint;
        offViewArrow->pointShownOffView = !inView;
        offViewArrow->Place();
    }
    if (background && background->hidden == parchmentShown) {
        if (parchmentShown)
            background->Show();
        else
            background->Hide();
    }
    if (!pointer) return;
    if (!inView) {
        if (!pointer->hidden) pointer->Hide();
        return;
    }
    if (pointer->hidden) pointer->Show();
    if (place == screenPoint + panelOffset) {
        pointer->SetPosition(pointerPosition.x, pointerPosition.y);
        pointer->SetAngle(pointerAngle);
        return;
    }
    // Moved off its subject: the arrow on the edge that faces it.
    if (PointAtSubject(subject)) return;
    // Kept on the screen away from its point: the arrow turns to it.
    pointer->SetPosition(pointerPosition.x, pointerPosition.y);
    const hgeVector from(place.x + pointer->x, place.y + background->y + pointer->y);
    const hgeVector toPoint = screenPoint - from;
    pointer->SetAngle(std::atan2(-toPoint.x, toPoint.y));
}

void CHintGlobalScreen::KeepOffStatusLine() {
    // Its parchment stands above the member's status line (shown or about
    // to be), which it cut off; its arrow stays on the control it names. A
    // window's panel stands by the window's controls, over the bar.
    float raise = 0.0f;
    const CEntity* island = GetGameData()->GetTerrainScreen();
    const hgeRect strip = island && openedOver == island ? StatusLineShownRect() : hgeRect();
    SetAbsolutePosition(shownAt.x, shownAt.y);
    const hgeRect sheet = ParchmentRect();
    if (!IsEmptyRect(strip) && sheet.x1 < strip.x2 && sheet.x2 > strip.x1 && sheet.y2 > strip.y1 - kStatusLineGap &&
        sheet.y1 < strip.y2)
        raise = sheet.y2 - (strip.y1 - kStatusLineGap);
    SetAbsolutePosition(shownAt.x, shownAt.y - raise);
    if (pointer && raise != pointerRaise) pointer->SetPosition(pointerPosition.x, pointerPosition.y + raise);
    pointerRaise = raise;
}

void CHintGlobalScreen::SetPointer(const hgeVector& position, float angleRad, float scale) {
    pointerPosition = position;
    pointerAngle = angleRad;
    RemovePointer();
    pointer = new CSpriteEntity;
    pointer->AttachTo(background);
    pointer->SetPosition(position.x, position.y + pointerRaise);
    pointer->SetOrder(-5.0f);
    if (hgeSprite* arrow = LookupSprite(engine, "HintPointer")) pointer->SetSpriteCopy(*arrow);
    pointer->SetAngle(angleRad);
    pointer->SetScale(scale);
    AddToManager(pointer);
    auto* pulse = new CAnimationEffector;
    pulse->playMode = CAnimationEffector::PLAY_LOOP;
    pulse->AttachTo(pointer);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 0.0f, scale);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 0.7f, 0.9f * scale);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 1.4f, scale);
    pulse->Start();
    AddToManager(pulse);
}

void CHintGlobalScreen::RemovePointer() {
    if (pointer) pointer->Kill();
    pointer = nullptr;
}

void CHintGlobalScreen::SetClickToContinue(bool on) {
    if (clickText) clickText->Kill();
    clickText = nullptr;
    if (!on) return;
    // 12 px above the parchment's lower rim; at 36 it touched it.
    clickText = MakeText(background, "CLICK_TO_CONTINUE", 0.0f, 32.0f, 1.1f, kClickTextScale);
    AddToManager(clickText);
}

bool CHintGlobalScreen::TakesPress() const {
    // A click on the edge arrow goes there; it does not close the panel.
    const bool onArrow = offViewArrow && offViewArrow->IsPointing() && offViewArrow->button->hovered;
    return clickText && !onArrow && !dead && !IsPaused() && GetAbsoluteAlpha() == 1.0f &&
           (!closeWhenFaded || closedByPress);
}

bool CHintGlobalScreen::IsMouseOverParchment() const {
    if (dead || IsPaused() || !background || background->hidden || GetAbsoluteAlpha() <= 0.0f || !engine) return false;
    const hgeRect sheet = ParchmentRect();
    return engine->mouseX >= sheet.x1 && engine->mouseX < sheet.x2 && engine->mouseY >= sheet.y1 &&
           engine->mouseY < sheet.y2;
}

bool CHintGlobalScreen::AnyTakesPress() {
    return std::any_of(s_live.begin(), s_live.end(),
                       [](const CHintGlobalScreen* p) { return p->TakesPress() || p->IsMouseOverParchment(); });
}

void CHintGlobalScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    PlaceByPoint();
    // A panel placed on the screen moves off what it keeps in sight, as
    // the player's view brings that under it; never while the Map shows.
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (placedOnScreen && keepClearOf && world && world->GetAbsoluteScaleX() == 1.0f) {
        const hgeVector place = ClearPlace(shownAt, hgeRect(), SubjectRect());
        SetAbsolutePosition(place.x, place.y);
    } else if (placedOnScreen && !keepClearOf) {
        KeepOffStatusLine();
    }
    if (!closeWhenFaded && TakesPress() && engine && engine->hge &&
        (engine->hge->Input_KeyDown(HGEK_LBUTTON) || engine->hge->Input_KeyDown(HGEK_RBUTTON))) {
        closedByPress = true;
        Close();
    }
}

}  // namespace OrbinFramework
