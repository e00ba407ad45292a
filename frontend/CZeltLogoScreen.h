// The developer's logo: a white page with the logo, left after 3 seconds or
// at the first key or click for the loading screen.
#pragma once

#include "framework/gui/CScreenEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CZeltLogoScreen : public CScreenEntity {
public:
    explicit CZeltLogoScreen(const std::string& entityName);
    ~CZeltLogoScreen() override;

    void Update(float dt) override;
    void Render() override;

    hgeSprite* backdrop = nullptr;
    float elapsed = 0.0f;
};

}  // namespace OrbinFramework
