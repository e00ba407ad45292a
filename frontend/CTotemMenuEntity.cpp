/*
 * Keeps a picture and a set of sparkles as child entities and renews each sparkle when its
 * animation ends. The two vectors run in parallel: one index holds a star and the effector that
 * moves it. SetStarArea must come before StartStars, because SpawnStar does nothing without an
 * area and a slot left empty is not tried again by Update.
 */
#include "frontend/CTotemMenuEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

// SpawnStar draws an index from 0 to 2, so its range must change with the number of colours.
const DWORD kStarColours[] = {0xFF67FF00, 0xFF67C8FF, 0xFFFFF100};

}  // namespace

CTotemMenuEntity::CTotemMenuEntity() {
    SetAlpha(0.2f);
    FadeIn();
}

CTotemMenuEntity::~CTotemMenuEntity() = default;

void CTotemMenuEntity::SetSprite(const std::string& spriteName) {
    // The old picture is killed first, so a second call replaces it instead of stacking another on
    // top.
    if (picture) picture->Kill();
    picture = new CSpriteEntity;
    picture->AttachTo(this);
    hgeSprite* sprite = engine && engine->resources ? engine->resources->GetSprite(spriteName.c_str()) : nullptr;
    if (sprite) picture->SetSpriteCopy(*sprite);
    picture->SetPosition(0.0f, 0.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(picture);
}

void CTotemMenuEntity::SetStarArea(const hgeRect& area) { starArea = std::make_unique<hgeRect>(area); }

void CTotemMenuEntity::StartStars() {
    for (int i = 0; i < kStarCount; ++i) {
        // The slot is made before the spawn, since SpawnStar refuses an index past the end. Each
        // call of StartStars appends another full set.
        stars.push_back(nullptr);
        starEffectors.push_back(nullptr);
        SpawnStar(stars.size() - 1);
    }
}

void CTotemMenuEntity::SpawnStar(size_t slot) {
    if (!starArea || !engine || !engine->hge || slot >= stars.size()) return;
    HGE* hge = engine->hge;
    const float x = hge->Random_Float(starArea->x1, starArea->x2);
    const float y = hge->Random_Float(starArea->y1, starArea->y2);
    auto* star = new CSpriteEntity;
    star->AttachTo(this);
    if (hgeSprite* sprite = engine->resources ? engine->resources->GetSprite("MenuStar") : nullptr)
        star->SetSpriteCopy(*sprite);
    star->SetPosition(x, y);
    star->SetScaleX(0.5f);
    star->SetScaleY(0.5f);
    star->colour = kStarColours[hge->Random_Int(0, 2)];
    if (engine->entityManager) engine->entityManager->Add(star);
    stars[slot] = star;

    const float d = hge->Random_Float(3.0f, 5.0f);
    // Splits the life into quarters. With d = 4, q is 1: the star fades in during the first
    // second, stays opaque until 2 and fades out by 4, while y falls by 10, 20 and 40 in all,
    // which moves it up the screen.
    const float q = d / 4.0f;
    auto* rise = new CAnimationEffector;
    rise->playMode = 0;
    starEffectors[slot] = rise;
    rise->AttachTo(star);
    using A = CAnimationEffector;
    for (const auto& k : {std::pair<float, float>{0.0f, y}, {q, y - 10.0f}, {2 * q, y - 20.0f}, {d, y - 40.0f}})
        rise->AddKey(A::TRACK_Y, k.first, k.second);
    for (const auto& k : {std::pair<float, float>{0.0f, 0.0f}, {q, 1.0f}, {2 * q, 1.0f}, {d, 0.0f}})
        rise->AddKey(A::TRACK_ALPHA, k.first, k.second);
    rise->AddKey(A::TRACK_ANGLE, 0.0f, 0.0f);
    rise->AddKey(A::TRACK_ANGLE, d, 5.0f);
    rise->AddKey(A::TRACK_SCALE, q, 0.5f);
    rise->AddKey(A::TRACK_SCALE, d, 0.1f);
    // Started before it is added, because Update takes a paused effector for a finished one and
    // would replace the star.
    rise->Start();
    if (engine->entityManager) engine->entityManager->Add(rise);
}

void CTotemMenuEntity::Update(float dt) {
    CScreenEntity::Update(dt);
    if (!starArea) return;
    for (size_t slot = 0; slot < stars.size(); ++slot) {
        CAnimationEffector* rise = starEffectors[slot];
        if (!rise || !rise->IsPaused()) continue;
        // The run has ended: a new sparkle in the same slot, this frame.
        if (stars[slot]) stars[slot]->Kill();
        // Both entries are cleared before the spawn: if SpawnStar returns early, no pointer to the
        // killed star is left for the next frame.
        stars[slot] = nullptr;
        starEffectors[slot] = nullptr;
        SpawnStar(slot);
    }
}

}  // namespace OrbinFramework
