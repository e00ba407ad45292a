#include "framework/gui/CScreenEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr float kFadeRate = 2.0f;
// Sums of frame steps miss the exact ends by rounding; this close counts.
constexpr float kEndTolerance = 1e-4f;

float Clamp01(float a) { return std::min(1.0f, std::max(0.0f, a)); }

}  // namespace

CScreenEntity::CScreenEntity() = default;

CScreenEntity::CScreenEntity(const std::string& entityName) { name = entityName; }

void CScreenEntity::FadeIn() {
    fadingIn = true;
    fadingOut = false;
    hidden = false;
    UpdateRenderList();
}

void CScreenEntity::FadeOut() {
    fadingOut = true;
    fadingIn = false;
}

void CScreenEntity::Close() {
    closeWhenFaded = true;
    FadeOut();
    // Already invisible: the fade would never run, so finish now rather
    // than leave a dead-looking screen alive for good.
    if (fadingOut && GetAbsoluteAlpha() <= 0.0f) {
        fadingOut = false;
        hidden = true;
        UpdateRenderList();
        Kill();
    }
}

void CScreenEntity::Update(float dt) {
    float a = GetAbsoluteAlpha();
    if (fadingIn && a < 1.0f) {
        a += kFadeRate * dt;
        if (a >= 1.0f - kEndTolerance) a = 1.0f;
        SetAlpha(Clamp01(a));
        if (a >= 1.0f) fadingIn = false;
    }
    if (fadingOut && a > 0.0f) {
        a -= kFadeRate * dt;
        if (a <= kEndTolerance) a = 0.0f;
        SetAlpha(Clamp01(a));
        if (a <= 0.0f) {
            fadingOut = false;
            hidden = true;
            UpdateRenderList();
            if (closeWhenFaded) Kill();
        }
    }
}

}  // namespace OrbinFramework
