// One slide of a story: a picture centred at (400, 200) and a text below it,
// fading in. A picture the resource script lacks leaves the text alone.
// A child of its story screen, owned by the entity manager.
#pragma once

#include "framework/gui/CScreenEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CSlideHistoryScreen : public CScreenEntity {
public:
    CSlideHistoryScreen(const std::string& pictureName, const std::string& textKey);
    ~CSlideHistoryScreen() override;

    void Render() override;

    std::string textKey;
    // Shared with the resource manager; may be null.
    hgeSprite* picture = nullptr;
};

}  // namespace OrbinFramework
