// The publisher's logo, the program's first screen: a white page with the
// logo, left after 3 seconds or at the first key or click for the
// developer's logo.
#pragma once

#include "framework/gui/CScreenEntity.h"

class hgeSprite;

namespace OrbinFramework {

class CCorvaneScreen : public CScreenEntity {
public:
    CCorvaneScreen();
    ~CCorvaneScreen() override;

    void Update(float dt) override;
    void Render() override;

    hgeSprite* backdrop = nullptr;
    float elapsed = 0.0f;
};

}  // namespace OrbinFramework
