// The small panel that fades in over a hover area: a background picture, a
// text already looked up and, for stock items, "stock/capacity". Owned by the
// entity manager; its hover area kills it when it makes a new one. Fields are
// public because the hover area and the tests read them directly.
#pragma once

#include "framework/entity/CEntity.h"
#include "hud/panel/StockCounter.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CPanelDetailEntity : public CEntity {
public:
    // Starts invisible (alpha 0) until its hover area fades it in.
    explicit CPanelDetailEntity(const std::string& detailText);

    void SetSprite(hgeSprite* background) { sprite = background; }
    void SetCounter(const StockCounter& c) { counter = c; }
    void Render() override;

    std::string text;
    // A resource sprite, not owned; null draws no background.
    hgeSprite* sprite = nullptr;
    StockCounter counter;
};

}  // namespace OrbinFramework
