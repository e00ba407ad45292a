/*
 * Builds a figure from separately animated layers attached to one entity and keeps them on a
 * common frame. Setting an appearance replaces the layers but carries the current frame over;
 * while dragging, Update turns horizontal mouse travel into frame steps applied to every layer.
 * The body layer is the reference: frame, frame count and hit rectangle are read from its
 * animation. A layer whose animation is not found stays null and is skipped.
 */
#include "framework/gui/CBodyRotatedEntity.h"

#include "app/SAppearance.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

#include <cmath>
#include <cstdio>

namespace OrbinFramework {

namespace {

// Horizontal mouse travel that turns the figure by one frame.
constexpr float kPixelsPerFrame = 10.0f;

}  // namespace

CBodyRotatedEntity::CBodyRotatedEntity(CButtonListener* buttonListener, const std::string& entityName)
    : listener(buttonListener) {
    name = entityName;
}

CBodyRotatedEntity::~CBodyRotatedEntity() = default;

void CBodyRotatedEntity::Render() {}

void CBodyRotatedEntity::OnMouseOver(bool) {}

void CBodyRotatedEntity::Pause() {
    paused = true;
    dragging = false;
}

void CBodyRotatedEntity::Resume() {
    paused = false;
    dragging = false;
}

CAnimEntity* CBodyRotatedEntity::AddLayer(const std::string& animationName, float layerOrder, DWORD tint, int frame) {
    hgeAnimation* source =
        engine && engine->resources ? engine->resources->GetAnimation(animationName.c_str()) : nullptr;
    if (!source) return nullptr;
    auto* layer = new CAnimEntity;
    layer->AttachTo(this);
    layer->SetAnimationCopy(*source);
    layer->SetOrder(layerOrder);
    layer->colour = tint;
    layer->animation->SetFrame(frame);
    layer->animation->Resume();
    // A non-null source already proves that the engine exists, so only the entity manager is
    // tested.
    if (engine->entityManager) engine->entityManager->Add(layer);
    return layer;
}

void CBodyRotatedEntity::KillLayers() {
    // The loop walks the addresses of the members so that each pointer is cleared with its layer;
    // otherwise later loops would reach killed layers.
    for (CAnimEntity** layer : {&body, &face, &hairFront, &hairBack, &accessory, &dress}) {
        if (*layer) (*layer)->Kill();
        *layer = nullptr;
    }
}

void CBodyRotatedEntity::FitHitRect() {
    if (!body || !body->animation) return;
    float hotX = 0.0f;
    float hotY = 0.0f;
    body->animation->GetHotSpot(&hotX, &hotY);
    // The rectangle starts at the animation's top left corner: hot spot (50, 80) on an entity at
    // (400, 300) gives (350, 220).
    SetHitRect(GetAbsoluteX() - hotX, GetAbsoluteY() - hotY, body->animation->GetWidth(),
               body->animation->GetHeight());
}

void CBodyRotatedEntity::SetAppearance(const SAppearance& appearance) {
    // The frame has to be read before KillLayers, because it comes from the body; afterwards it
    // would be 0 and the figure would jump back to its first view.
    const int frame = GetFrame();
    KillLayers();
    const bool man = appearance.sex;
    body = AddLayer(man ? "ManBodyInterface" : "WomanBodyInterface", 20, appearance.ColorBody, frame);
    face = AddLayer(NumberedName(man ? "ManFace_%d_Interface" : "WomanFace_%d_Interface", appearance.face), 19,
                    appearance.ColorBody, frame);
    hairFront = AddLayer(
        NumberedName(man ? "ManHairFront_%d_Interface" : "WomanHairFront_%d_Interface", appearance.hair.type), 22,
        appearance.hair.colour, frame);
    hairBack = AddLayer(
        NumberedName(man ? "ManHairBack_%d_Interface" : "WomanHairBack_%d_Interface", appearance.hair.type), 18,
        appearance.hair.colour, frame);
    dress = AddLayer(NumberedName(man ? "ManDress_%d_Interface" : "WomanDress_%d_Interface", appearance.dress.type), 21,
                     appearance.dress.colour, frame);

    const std::string& correct = appearance.hair.correct;
    // The hair layers exist by now, so "without" removes them again. The other two values keep the
    // hair and add an accessory; any other text leaves the accessory null.
    if (correct == "without") {
        for (CAnimEntity** layer : {&hairFront, &hairBack}) {
            if (*layer) (*layer)->Kill();
            *layer = nullptr;
        }
    } else if (correct == "bone") {
        accessory = AddLayer("ManHairBone_0_Interface", 23, 0xFFFFFFFF, frame);
    } else if (correct == "flower") {
        accessory = AddLayer("WomanHairFlower_2_Interface", 23, 0xFFFFFFFF, frame);
    }
    FitHitRect();
}

void CBodyRotatedEntity::SetBabyAppearance(const SAppearance& appearance) {
    const int frame = GetFrame();
    KillLayers();
    body = AddLayer("BabyBodyInterface", 20, appearance.ColorBody, frame);
    // The flag chooses between hair and bow, and both use the front hair slot; face, back hair,
    // accessory and dress stay null.
    hairFront = AddLayer(appearance.sex ? "BabyHairInterface" : "BabyBowInterface", 22, 0xFFFFFFFF, frame);
    FitHitRect();
}

void CBodyRotatedEntity::SetAnimationMode(int mode) {
    ForEachLayer([mode](CAnimEntity* layer) {
        if (layer->animation) layer->animation->SetMode(mode);
    });
    // After the mode change all layers are put on the body's frame, so they cannot drift apart.
    SetFrame(GetFrame());
}

void CBodyRotatedEntity::SetFrame(int frame) {
    ForEachLayer([frame](CAnimEntity* layer) {
        if (layer->animation) layer->animation->SetFrame(frame);
    });
}

int CBodyRotatedEntity::GetFrame() const { return body && body->animation ? body->animation->GetFrame() : 0; }

int CBodyRotatedEntity::GetFrameCount() const {
    return body && body->animation ? body->animation->GetFrames() : 0;
}

bool CBodyRotatedEntity::IsAnimating() const {
    // One running layer is enough; a figure without layers counts as stopped.
    bool running = false;
    ForEachLayer([&running](CAnimEntity* layer) { running = running || !layer->paused; });
    return running;
}

void CBodyRotatedEntity::StopAnimation() {
    ForEachLayer([](CAnimEntity* layer) { layer->Pause(); });
}

void CBodyRotatedEntity::PlayAnimation() {
    ForEachLayer([](CAnimEntity* layer) { layer->Resume(); });
}

void CBodyRotatedEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    FitHitRect();
    if (!dragging || !turnable || !engine) return;
    const int count = GetFrameCount();
    if (count <= 0) return;
    // With the anchor at 100 and the mouse at 127, 2.7 truncates to 2 steps: frame 5 becomes 3.
    const int steps = static_cast<int>(std::trunc((engine->mouseX - anchorX) / kPixelsPerFrame));
    int frame = GetFrame() - steps;
    while (frame > count) frame -= count;
    while (frame < 0) frame += count;
    // Only whole steps are used up: the anchor moves to 120 and the remaining 7 pixels count
    // toward the next step, so slow drags are not lost.
    anchorX += static_cast<float>(steps) * kPixelsPerFrame;
    SetFrame(frame);
    StopAnimation();
}

void CBodyRotatedEntity::OnLeftButton(bool down) {
    if (IsPaused() || !engine) return;
    // Anchoring at the press makes the drag start from zero travel, so the figure does not jump.
    anchorX = engine->mouseX;
    anchorY = engine->mouseY;
    if (!down || !turnable) {
        dragging = false;
    } else if (IsAnimating()) {
        StopAnimation();
        dragging = true;
    } else {
        // A press on a stopped figure only sets it turning; dragging begins with a press that
        // stops it.
        PlayAnimation();
    }
    // The listener is told last and gets a copy of the name, so nothing here touches the entity
    // after the call.
    if (down && listener) listener->OnButtonPressed(std::string(name));
}

}  // namespace OrbinFramework
