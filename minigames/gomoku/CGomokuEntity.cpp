/*
 * Draws an empty cell directly and replaces that drawing with child pictures once a stone lies
 * there. A chip gives way to a win animation, and Update swaps that for a still picture when it
 * ends; line pictures lie on top in four independent slots. Fades are separate effector children,
 * and the pointers kept to them let a later fade cancel an earlier one. The owner must be set
 * before a chip or win picture is made, because it selects the side's resources.
 */
#include "minigames/gomoku/CGomokuEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

// A started alpha run on target, keys as (time, alpha) pairs.
CAnimationEffector* StartAlpha(CEntity* target, std::initializer_list<std::pair<float, float>> keys) {
    auto* effector = new CAnimationEffector;
    effector->AttachTo(target);
    effector->playMode = 0;
    for (const auto& key : keys) effector->AddKey(A::TRACK_ALPHA, key.first, key.second);
    effector->Start();
    AddToManager(effector);
    return effector;
}

}  // namespace

CGomokuEntity::CGomokuEntity(int x, int y) : cellX(x), cellY(y) {}

CGomokuEntity::~CGomokuEntity() = default;

void CGomokuEntity::FadeIn(float delay) {
    if (fadeIn) return;
    // The rise starts at once and the delay only stretches it: a delay of 0.1 reaches full alpha
    // at 0.4, one of 1.0 at 1.3.
    fadeIn = StartAlpha(this, {{0.0f, 0.0f}, {delay + 0.3f, 1.0f}});
}

void CGomokuEntity::FadeOut(float delay) {
    if (fadeOut) return;
    // A fade-in still running would drive the same alpha as the fade-out.
    if (fadeIn) fadeIn->Kill();
    fadeIn = nullptr;
    // A larger delay ends the fade earlier: 0 ends at 2.0, 0.6 at 1.4. Above 1 the value 0.95 is
    // used, so 1.5 ends at 1.05 and not at 0.5, before the starting key.
    const float w = delay > 1.0f ? 0.95f : delay;
    fadeOut = StartAlpha(this, {{1.0f, 1.0f}, {2.0f - w, 0.0f}});
}

void CGomokuEntity::ShowChip() {
    // A cell playing its win animation keeps it; a chip would cover it.
    if (playingWin) return;
    if (chip) chip->Kill();
    chip = new CSpriteEntity;
    if (hgeSprite* sprite = LookupSprite(engine, chipSprite[Side()])) chip->SetSpriteCopy(*sprite);
    chip->AttachTo(this);
    AddToManager(chip);
    StartAlpha(chip, {{0.0f, 0.0f}, {0.5f, 1.0f}});
    PlayDialogSound(engine, "Hatch_egg_mini");
}

CAnimEntity* CGomokuEntity::MakeWinPicture(bool play) {
    auto* picture = new CAnimEntity;
    if (engine && engine->resources)
        if (hgeAnimation* animation = engine->resources->GetAnimation(winAnimation[Side()].c_str()))
            picture->SetAnimationCopy(*animation);
    picture->AttachTo(this);
    picture->SetOrder(0.01f);
    if (picture->animation) {
        picture->animation->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
        if (play) picture->animation->Play();
    }
    // The unplayed picture waits hidden until Update shows it in place of the finished animation.
    if (!play) picture->Hide();
    AddToManager(picture);
    return picture;
}

// May be called again for a cell that joins another five: the earlier pictures are killed and the
// animation starts afresh.
void CGomokuEntity::ShowWin() {
    if (chip) chip->Kill();
    chip = nullptr;
    if (playingWin) playingWin->Kill();
    if (stillWin) stillWin->Kill();
    playingWin = MakeWinPicture(true);
    stillWin = MakeWinPicture(false);
}

void CGomokuEntity::SetLinePicture(hgeSprite* sprite, float turn, DWORD tint, int slot) {
    // A slot is a line direction less one, so a cell where lines cross keeps one picture for each
    // direction.
    if (slot < 0 || slot > 3) return;
    if (linePictures[slot]) linePictures[slot]->Kill();
    inLine = 1;
    auto* line = new CSpriteEntity;
    if (sprite) line->SetSpriteCopy(*sprite);
    line->colour = tint;
    line->AttachTo(this);
    line->SetOrder(10000.0f);
    // The cell pictures stand 20 px above their hot spot: this runs through their middles.
    line->SetPosition(0.0f, -20.0f);
    line->SetAngle(turn);
    AddToManager(line);
    // It flashes now and comes back to stay when the board is full.
    lineFades[slot] = StartAlpha(line, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {3.0f, 0.0f}});
    linePictures[slot] = line;
}

void CGomokuEntity::ShowLines() {
    for (int slot = 0; slot < 4; ++slot) {
        if (!linePictures[slot]) continue;
        // The flash ends at alpha 0, so it has to go before the lasting run starts.
        if (lineFades[slot]) lineFades[slot]->Kill();
        lineFades[slot] = StartAlpha(linePictures[slot], {{0.0f, 0.0f}, {1.0f, 1.0f}});
    }
}

bool CGomokuEntity::IsUnderCursor() const {
    hgeSprite* egg = LookupSprite(engine, "Dinosaur_Egg");
    if (!egg || !engine || !engine->hge) return false;
    float mx = 0.0f, my = 0.0f;
    engine->hge->Input_GetMousePos(&mx, &my);
    hgeRect box;
    // The egg's box is used whatever the cell shows, so a cell with a chip is hit as well;
    // CField::SetCell is what refuses the move there.
    egg->GetBoundingBox(GetAbsoluteX(), GetAbsoluteY(), &box);
    return box.TestPoint(mx, my);
}

void CGomokuEntity::Update(float dt) {
    CEntity::Update(dt);
    // A picture whose animation was not found counts as finished, so the still picture takes over
    // at the next update.
    if (playingWin && !(playingWin->animation && playingWin->animation->IsPlaying())) {
        playingWin->Kill();
        playingWin = nullptr;
        if (stillWin) stillWin->Show();
    }
    // A finished run pauses itself.
    if (fadeIn && fadeIn->paused) {
        fadeIn->Kill();
        fadeIn = nullptr;
    }
}

void CGomokuEntity::Render() {
    // The still picture exists from ShowWin on, so the nest does not show through when the played
    // one is killed.
    if (chip || playingWin || stillWin) return;
    if (!engine) return;
    const SAbsTransform t = GetAbsoluteTransform();
    // The alpha goes into the top byte: 0.5 gives 127, or 0x7F000000. Adding a 24-bit colour then
    // fills the lower bytes without a carry.
    const DWORD a = static_cast<DWORD>(static_cast<int>(t.alpha * 255.0f)) << 24;
    if (hgeSprite* nest = LookupSprite(engine, "Nest")) {
        nest->SetColor(a + 0xffffff);
        nest->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
    }
    if (hgeSprite* egg = LookupSprite(engine, "Dinosaur_Egg")) {
        // Tinted orange while the mouse is over it.
        egg->SetColor(a + (IsUnderCursor() ? 0xd96500 : 0xffffff));
        egg->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
    }
}

}  // namespace OrbinFramework
