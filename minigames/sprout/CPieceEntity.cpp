/*
 * Keeps the state of one grid cell and draws the sprout inside it. The kind fixes the entry and
 * exit sides, and growth runs from 0 to 1 as the sprout passes through. Turning and growing
 * exclude each other: Grow does nothing while turnEffector is set, and Turn is refused once growth
 * is above 0. Update clears the finished effector. The seed, the end cell and straight pieces are
 * drawn by clipping a full sprite to the grown part, while corners show the child animation
 * cornerGrass, which Grow starts.
 */
#include "minigames/sprout/CPieceEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/MathConstants.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/sprout/SproutClip.h"
#include "platform/hge/hge.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kTurnTime = 0.2f;
// Above 0 from the start, so the growth test in Turn refuses the seed, which has no role test of
// its own there.
constexpr float kSeedStart = 0.0001f;

// The row index in kShapes is the kind, so the table and the bound KIND_SHAPELESS must change
// together. The 6 in the last row equals none of the SIDE_ values.
struct SKindShape {
    int entry;
    int exit;
    float angle;
};

// Kinds 0..6 as built: sides and angle.
const SKindShape kShapes[] = {
    {CPieceEntity::SIDE_NORTH, CPieceEntity::SIDE_SOUTH, kPi / 2},
    {CPieceEntity::SIDE_EAST, CPieceEntity::SIDE_WEST, 0.0f},
    {CPieceEntity::SIDE_NORTH, CPieceEntity::SIDE_EAST, kPi},
    {CPieceEntity::SIDE_NORTH, CPieceEntity::SIDE_WEST, kPi / 2},
    {CPieceEntity::SIDE_SOUTH, CPieceEntity::SIDE_EAST, -kPi / 2},
    {CPieceEntity::SIDE_SOUTH, CPieceEntity::SIDE_WEST, 0.0f},
    {6, 6, 0.0f},
};

hgeAnimation* LookupAnimation(CEngine* engine, const char* animationName) {
    return engine && engine->resources ? engine->resources->GetAnimation(animationName) : nullptr;
}

// Draws a named sprite at a point, turned, white with the alpha.
void DrawAt(CEngine* engine, const char* spriteName, float px, float py, float turn, float alpha) {
    hgeSprite* sprite = LookupSprite(engine, spriteName);
    if (!sprite) return;
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
    sprite->RenderEx(px, py, turn);
}

}  // namespace

CPieceEntity::CPieceEntity(int pieceRole, int pieceKind) : role(pieceRole), kind(pieceKind) {
    if (role == ROLE_SEED || role == ROLE_END) {
        kind = 0;
        entry = SIDE_SOUTH;
        exit = SIDE_NORTH;
        angle = kPi / 2;
        if (role == ROLE_SEED) growth = kSeedStart;
        return;
    }
    // Sides and angle are set apart because SetKind also serves Turn, where the angle has to move
    // on from its old value.
    SetKind(kind);
    if (kind >= 0 && kind <= KIND_SHAPELESS) angle = kShapes[kind].angle;
    if (kind == 0 || kind == 1) {
        mainSprite = "SproutLine";
        grassSprite = "SproutLineGrass";
    } else if (kind >= 2 && kind <= 5) {
        mainSprite = "SproutTurn";
        // Built hidden, because Grow takes hidden to mean that the sprout has not entered yet;
        // showing it earlier would skip its alignment and start.
        cornerGrass = new CAnimEntity;
        if (hgeAnimation* grass = LookupAnimation(engine, "SproutTurnGrassAnim")) cornerGrass->SetAnimationCopy(*grass);
        cornerGrass->AttachTo(this);
        cornerGrass->SetOrder(10.0f);
        cornerGrass->Hide();
        if (engine && engine->entityManager) engine->entityManager->Add(cornerGrass);
    } else if (kind == KIND_STONE) {
        mainSprite = "SproutStone";
    }
}

void CPieceEntity::SetKind(int newKind) {
    kind = newKind;
    if (kind >= 0 && kind <= KIND_SHAPELESS) {
        entry = kShapes[kind].entry;
        exit = kShapes[kind].exit;
    } else {
        entry = exit = KIND_STONE;
    }
}

// Kind and sides change at once and only the angle is animated, so callers already read the new
// sides while the picture turns. Straights swing between 0 and 1; corners run 2, 4, 5, 3 and back
// to 2. Kind 2 at pi ends at 3pi/2, the same direction as kind 4's -pi/2. SetKind rewrites both
// sides, so an earlier SwapSides is lost.
void CPieceEntity::Turn(bool animate) {
    if (turnEffector || growth > 0.0f || entry == KIND_STONE || role == ROLE_END) return;
    float step = 0.0f;
    switch (kind) {
        case 0: SetKind(1); step = -kPi / 2; break;
        case 1: SetKind(0); step = kPi / 2; break;
        case 2: SetKind(4); step = kPi / 2; break;
        case 4: SetKind(5); step = kPi / 2; break;
        case 5: SetKind(3); step = kPi / 2; break;
        case 3: SetKind(2); step = kPi / 2; break;
        default: break;
    }
    const float from = GetAbsoluteAngle();
    if (!animate) {
        SetAngle(from + step);
        return;
    }
    turnEffector = new CAnimationEffector;
    turnEffector->playMode = 0;
    turnEffector->AttachTo(this);
    turnEffector->AddKey(CAnimationEffector::TRACK_ANGLE, 0.0f, from);
    turnEffector->AddKey(CAnimationEffector::TRACK_ANGLE, kTurnTime, from + step);
    turnEffector->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(turnEffector);
    PlayDialogSound(engine, "Turn");
}

// A running turn swallows the amount, with no excess returned. Otherwise 0.75 plus 0.5 leaves
// growth at 1 and returns 0.25. Landing on exactly 1 returns 0, and the next call then hands back
// its whole amount.
float CPieceEntity::Grow(float amount) {
    if (turnEffector) return 0.0f;
    if (cornerGrass && cornerGrass->IsHidden()) {
        // Left until the sprout arrives, since Turn and SwapSides can change entry and exit up to
        // then.
        OrientCornerGrass();
        if (cornerGrass->animation) cornerGrass->animation->Play();
        cornerGrass->Show();
    }
    growth += amount;
    if (growth > 1.0f) {
        const float excess = growth - 1.0f;
        growth = 1.0f;
        return excess;
    }
    return 0.0f;
}

void CPieceEntity::OrientCornerGrass() {
    struct SRow {
        int from;
        int to;
        const char* animation;  // Null keeps the one it has.
        float offset;
        float hscale;
        float vscale;
    };
    // The grass is the piece's child, so its drawn angle is the piece's
    // angle twice plus the offset; read so, every row grows from the entry
    // side to the exit side.
    static const SRow kRows[] = {
        {SIDE_WEST, SIDE_SOUTH, "SproutTurnGrassAnim2", kPi / 2, 1.0f, -1.0f},
        {SIDE_NORTH, SIDE_WEST, nullptr, kPi, 1.0f, -1.0f},
        {SIDE_EAST, SIDE_NORTH, "SproutTurnGrassAnim2", 3 * kPi / 2, 1.0f, -1.0f},
        {SIDE_SOUTH, SIDE_EAST, nullptr, kPi, -1.0f, 1.0f},
        {SIDE_SOUTH, SIDE_WEST, "SproutTurnGrassAnim2", kPi, 1.0f, 1.0f},
        {SIDE_EAST, SIDE_SOUTH, "SproutTurnGrassAnim", kPi / 2, 1.0f, 1.0f},
    };
    // North to east and west to north have no row: they keep the animation, angle and scales from
    // construction. For east to south, a piece at -pi/2 gives a local angle of 0 and so a drawn
    // angle of -pi/2.
    for (const SRow& row : kRows) {
        if (row.from != entry || row.to != exit) continue;
        if (row.animation)
            if (hgeAnimation* grass = LookupAnimation(engine, row.animation)) cornerGrass->SetAnimationCopy(*grass);
        cornerGrass->SetAngle(angle + row.offset);
        cornerGrass->SetScaleX(row.hscale);
        cornerGrass->SetScaleY(row.vscale);
        return;
    }
}

// Each kind is tested against the unturned box of the straight sprite, so the clickable area does
// not depend on shape or angle. The right and bottom edges are excluded, so touching boxes share
// no point.
bool CPieceEntity::IsUnderCursor() const {
    hgeSprite* line = LookupSprite(engine, "SproutLine");
    if (!line || !engine) return false;
    hgeRect box;
    line->GetBoundingBox(GetAbsoluteX(), GetAbsoluteY(), &box);
    return engine->mouseX >= box.x1 && engine->mouseX < box.x2 && engine->mouseY >= box.y1 &&
           engine->mouseY < box.y2;
}

// The side by which the next cell is entered: a sprout leaving east comes in from the west. The
// default serves north, and also gives south for 6 and 7.
int CPieceEntity::GetOppositeExit() const {
    switch (exit) {
        case SIDE_SOUTH: return SIDE_NORTH;
        case SIDE_EAST: return SIDE_WEST;
        case SIDE_WEST: return SIDE_EAST;
        default: return SIDE_SOUTH;
    }
}

// Reverses the sprout's way through the piece; kind and angle stay, since the shape is the same
// either way.
void CPieceEntity::SwapSides() { std::swap(entry, exit); }

void CPieceEntity::Update(float) {
    // A paused effector has finished its turn. The pointer is cleared along with the kill, because
    // Turn and Grow stay blocked while it is set.
    if (turnEffector && turnEffector->IsPaused()) {
        turnEffector->Kill();
        turnEffector = nullptr;
    }
}

void CPieceEntity::Render() {
    if (role == ROLE_SEED)
        RenderSeed();
    else if (role == ROLE_END)
        RenderEnd();
    else
        RenderPath();
}

void CPieceEntity::RenderSeed() {
    hgeSprite* line = LookupSprite(engine, "SproutLine");
    HGE* hge = engine ? engine->hge : nullptr;
    if (!line || !hge) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const float w = line->GetWidth();
    const float h = line->GetHeight();
    const float grown = h * growth;
    // The window hangs from the sprout's tip at full height h, reaching below the cell where the
    // sprite has nothing to show. With h 60 and growth 0.5 its top is at t.y, so the lower half
    // appears.
    SetSproutClip(hge, t.x - w / 2, t.y + h / 2 - grown, w, h);
    DrawAt(engine, "SproutLineGrass", t.x, t.y, t.angle, t.alpha);
    ResetSproutClip(hge);
    hgeSprite* seed = LookupSprite(engine, "SproutSeed");
    if (!seed) return;
    const float sw = seed->GetWidth();
    const float sh = seed->GetHeight();
    if (sh < grown) return;
    SetSproutClip(hge, t.x - sw / 2, t.y + h / 2 - grown, sw, sh);
    DrawAt(engine, "SproutSeed", t.x, t.y + h / 2 - sh / 2, 0.0f, t.alpha);
    ResetSproutClip(hge);
}

void CPieceEntity::RenderEnd() {
    if (growth == 0.0f || flowerSprite.empty()) return;
    hgeSprite* line = LookupSprite(engine, "SproutLine");
    hgeSprite* flower = LookupSprite(engine, flowerSprite);
    HGE* hge = engine ? engine->hge : nullptr;
    if (!line || !flower || !hge) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const float w = line->GetWidth();
    const float h = line->GetHeight();
    const float fw = flower->GetWidth();
    const float fh = flower->GetHeight();
    // The flower is centred on the cell's top edge, so the sprout has to cover the line plus half
    // a flower. With h 60 and fh 40 that is 80: the flower begins to show above 40, the line is
    // whole from 60, and at 80 the window's top meets the flower's top.
    const float grown = (h + fh / 2) * growth;
    if (grown < h) {
        SetSproutClip(hge, t.x - w / 2, t.y + h / 2 - grown, w, h);
        DrawAt(engine, "SproutLineGrass", t.x, t.y, t.angle, t.alpha);
        ResetSproutClip(hge);
    } else {
        DrawAt(engine, "SproutLineGrass", t.x, t.y, t.angle, t.alpha);
    }
    if (grown > h - fh / 2) {
        SetSproutClip(hge, t.x - fw / 2, t.y + h / 2 - grown, fw, fh);
        DrawAt(engine, flowerSprite.c_str(), t.x, t.y - h / 2, 0.0f, t.alpha);
        ResetSproutClip(hge);
    }
}

void CPieceEntity::RenderPath() {
    const SAbsTransform t = GetAbsoluteTransform();
    if (!mainSprite.empty()) DrawAt(engine, mainSprite.c_str(), t.x, t.y, t.angle, t.alpha);
    const char* icon = bonusKey == "TEXT_MATCH3_WOOD_BONUS"    ? "IndicatorBuildWood"
                       : bonusKey == "TEXT_MATCH3_STONE_BONUS"  ? "IndicatorBuildStone"
                       : bonusKey == "TEXT_MATCH3_SKINES_BONUS" ? "SkinSprout"
                                                                : nullptr;
    if (icon)
        if (hgeSprite* sprite = LookupSprite(engine, icon)) {
            // Clamped because the value must fit the top byte: an alpha of 2 would give 310. An
            // alpha of 0.5 gives 77.
            const int a = static_cast<int>(155.0f * std::clamp(t.alpha, 0.0f, 1.0f));
            sprite->SetColor((static_cast<DWORD>(a) << 24) | 0x00FFFFFF);
            sprite->Render(t.x, t.y);
        }
    if (grassSprite.empty() || growth == 0.0f) return;
    if (growth >= 1.0f) {
        DrawAt(engine, grassSprite.c_str(), t.x, t.y, t.angle, t.alpha);
        return;
    }
    hgeSprite* line = LookupSprite(engine, "SproutLine");
    HGE* hge = engine ? engine->hge : nullptr;
    if (!line || !hge) return;
    const float w = line->GetWidth();
    const float h = line->GetHeight();
    const float left = t.x - w / 2;
    const float top = t.y - h / 2;
    // The window opens from the entry side. For east the left edge moves instead of the width: w
    // 60 and growth 0.25 put it 45 from the left, showing the right quarter.
    switch (entry) {
        case SIDE_SOUTH: SetSproutClip(hge, left, t.y + h / 2 - std::max(1.0f, h * growth), w, h); break;
        case SIDE_NORTH: SetSproutClip(hge, left, top, w, std::max(1.0f, h * growth)); break;
        case SIDE_EAST: SetSproutClip(hge, left + std::max(1.0f, w * (1 - growth)), top, w, h); break;
        default: SetSproutClip(hge, left, top, std::max(1.0f, w * growth), h); break;
    }
    DrawAt(engine, grassSprite.c_str(), t.x, t.y, t.angle, t.alpha);
    ResetSproutClip(hge);
}

}  // namespace OrbinFramework
