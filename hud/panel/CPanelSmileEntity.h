// A hover area that owns one detail panel and fades it in while the mouse
// rests on it. Two forms: a drawn sprite whose box is the area (the count
// badges of the mill and the oven), or a screen rectangle that draws nothing
// and stays where it is (the resource panel's icons, the island screen's tips).
// Owned by the entity manager; fields are public because the panel, the
// buildings and the tests read them directly.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeRect.h"
#include "hud/panel/StockCounter.h"

#include <memory>
#include <string>

class hgeSprite;

namespace OrbinFramework {

class CPanelDetailEntity;

class CPanelSmileEntity : public CEntity {
public:
    static constexpr float kFadePerSecond = 2.0f;

    explicit CPanelSmileEntity(hgeSprite* drawn);
    // Clears its own visible flag: only the detail child draws.
    explicit CPanelSmileEntity(const hgeRect& screenArea);

    void Update(float dt) override;
    void Render() override;

    // Each kills the old detail and makes a new one at alpha 0.
    void ShowDetail(const std::string& text);
    void ShowDetailWithCounter(const std::string& text, const StockCounter& counter);
    void FadeDetail(bool hovered, float dt);
    bool IsHovered() const;

    // A resource sprite, not owned; sprite form only.
    hgeSprite* sprite = nullptr;
    // A child, or null.
    CPanelDetailEntity* detail = nullptr;
    // Rectangle form only, in screen coordinates.
    std::unique_ptr<hgeRect> area;

private:
    CPanelDetailEntity* MakeDetail(const std::string& text, const char* background);
};

}  // namespace OrbinFramework
