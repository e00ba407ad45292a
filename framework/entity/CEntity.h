#pragma once

#include "framework/entity/CCountBase.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CEngine;

// A node of the scene tree. Local values are relative to the parent; the
// absolute ones are composed up the parent chain on every call. Nodes are
// owned by the entity manager once added to it; the tree links are not owning.
// Fields are public because users write them directly; the setters add the
// notifications (position/scale hooks, render-list upkeep).
class CEntity : public CCountBase {
public:
    CEntity();
    CEntity(const CEntity&) = delete;
    CEntity& operator=(const CEntity&) = delete;
    ~CEntity() override;

    virtual void Update(float dt);
    virtual void Render();
    virtual bool IsAlive();
    virtual void Hide();
    virtual void Show();
    virtual void Pause();
    virtual void Resume();
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void OnAdded();
    virtual void OnAttached();
    virtual void OnPositionChanged();
    virtual void OnScaleChanged();

    // Tree.
    void AttachTo(CEntity* newParent);
    void Detach();
    std::string GetName() const;
    std::string GetFullName() const;

    // State.
    void Kill();
    void SetVisible(bool v);
    void SetUpdatable(bool u);
    bool IsHidden() const;
    bool IsPaused() const;
    bool IsShown() const;
    // Updatable, alive, and neither it nor an ancestor paused.
    bool IsActive() const { return updatable && !dead && !IsPaused(); }

    // Local transform.
    void SetX(float v);
    void SetY(float v);
    float GetX() const { return x; }
    float GetY() const { return y; }
    void SetPosition(float nx, float ny);
    void SetAngle(float a);
    void SetScaleX(float s);
    void SetScaleY(float s);
    void SetScale(float s);
    float GetScaleX() const { return hscale; }
    float GetScaleY() const { return vscale; }
    void SetAlpha(float a);
    void SetOrder(float o);
    void SetLayer(float l);
    void SetAbsoluteX(float v);
    void SetAbsoluteY(float v);
    void SetAbsolutePosition(float ax, float ay);

    // Composed values.
    float GetAbsoluteX() const;
    float GetAbsoluteY() const;
    float GetAbsoluteAngle() const;
    float GetAbsoluteAlpha() const;
    float GetAbsoluteScaleX() const;
    float GetAbsoluteScaleY() const;
    float GetAbsoluteScale() const;
    float GetAbsoluteLayer() const;
    float GetAbsoluteOrder() const;

    // Absolute position, angle, scales and alpha from one walk up the chain;
    // the same values as the single getters.
    struct SAbsTransform {
        float x, y, angle, sx, sy, alpha;
    };
    SAbsTransform GetAbsoluteTransform() const;
    // Absolute layer and order (the render-list key) from one walk.
    void GetAbsoluteLayerOrder(float& absLayer, float& absOrder) const;

    // Brings this node and its subtree into or out of the render list.
    void UpdateRenderList();

    float x = 0.0f;
    float y = 0.0f;
    float order = 0.0f;
    float layer = 0.0f;
    float angle = 0.0f;
    std::string name;
    float alpha = 1.0f;
    float hscale = 1.0f;
    float vscale = 1.0f;
    bool dead = false;
    bool hidden = false;
    bool paused = false;
    bool visible = true;
    bool updatable = true;
    bool inRenderList = false;
    CEngine* engine = nullptr;
    std::vector<CEntity*> children;
    CEntity* parent = nullptr;

private:
    void UpdateRenderList(bool ancestorHidden);
};

}  // namespace OrbinFramework
