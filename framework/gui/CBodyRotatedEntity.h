// The turnable preview figure of the appearance screens: six layered
// animations (one frame per viewing angle) that turn by themselves; a click
// stops them and lets the player turn the figure by dragging, a second click
// sets it turning again.
#pragma once

#include "framework/gui/CGUIEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CButtonListener;
struct SAppearance;

class CBodyRotatedEntity : public CGUIEntity {
public:
    // The listener may be null.
    CBodyRotatedEntity(CButtonListener* buttonListener, const std::string& entityName);
    ~CBodyRotatedEntity() override;

    void Update(float dt) override;
    // The layers draw themselves.
    void Render() override;
    // Own flag only; the layers keep their state. Both end a drag.
    void Pause() override;
    void Resume() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetAppearance(const SAppearance& appearance);
    void SetBabyAppearance(const SAppearance& appearance);
    void SetAnimationMode(int mode);
    void SetFrame(int frame);
    int GetFrame() const;
    int GetFrameCount() const;

    bool IsAnimating() const;
    void StopAnimation();
    void PlayAnimation();

    CAnimEntity* body = nullptr;
    CAnimEntity* face = nullptr;
    CAnimEntity* hairFront = nullptr;
    CAnimEntity* hairBack = nullptr;
    CAnimEntity* accessory = nullptr;
    CAnimEntity* dress = nullptr;
    bool turnable = true;
    bool dragging = false;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    CButtonListener* listener;

private:
    // A layer showing an owned copy of the named animation, or null when the
    // resource manager has no such animation.
    CAnimEntity* AddLayer(const std::string& animationName, float layerOrder, DWORD tint, int frame);
    void KillLayers();
    void FitHitRect();

    template <typename F>
    void ForEachLayer(F f) const {
        for (CAnimEntity* layer : {body, face, hairFront, hairBack, accessory, dress})
            if (layer) f(layer);
    }
};

}  // namespace OrbinFramework
