// The thought bubble over a tribe member's head: a background with an icon
// on it. It fades in, then counts its display time down while fully opaque;
// the member closes it once the time is 0. A child of the member, owned by
// the entity manager. Fields are public because the member sets the time.
#pragma once

#include "framework/gui/CScreenEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CIdeasEntity : public CScreenEntity {
public:
    // An empty or unknown name draws the background alone.
    explicit CIdeasEntity(const std::string& iconName);

    void Update(float dt) override;
    void Render() override;

    // The icon's sprite name.
    std::string key;
    // Shared resource sprites; may be null.
    hgeSprite* background = nullptr;
    hgeSprite* icon = nullptr;
    // Seconds of full opacity left.
    float remaining = 1.0f;
};

}  // namespace OrbinFramework
