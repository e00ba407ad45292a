// The thought bubble over a tribe member's head: a background with an icon
// on it. It fades in, then counts its display time down while fully opaque;
// the member closes it once the time is 0. A child of the member, owned by
// the entity manager. Fields are public because the member sets the time.
#pragma once

#include "framework/gui/CScreenEntity.h"

#include "framework/hge/hgeRect.h"

#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CIdeasEntity : public CScreenEntity {
public:
    // An empty or unknown name draws the background alone.
    explicit CIdeasEntity(const std::string& iconName);
    ~CIdeasEntity() override;

    void Update(float dt) override;
    void Render() override;
    // Where it is drawn: over its member, whole on the screen, off the
    // island screen's fixed top buttons and clear of the older bubbles drawn; (x, y) and the scales to draw it with.
    hgeRect Place(float& x, float& y, float& sx, float& sy);
    // Alive, shown and not faded out.
    bool IsDrawn();

    // The icon's sprite name.
    std::string key;
    // Shared resource sprites; may be null.
    hgeSprite* background = nullptr;
    hgeSprite* icon = nullptr;
    // Seconds of full opacity left.
    float remaining = 1.0f;
    // Says why an order was refused: an idle stroll's bubble does not
    // cover it before its time has run.
    bool refusal = false;
    // How much larger a bubble whose icon carries a word is drawn.
    static constexpr float kWordBubbleScale = 1.75f;

private:
    // Over its member, moved in from the screen's edges and off the given
    // buttons' boxes.
    hgeRect OwnBox(const std::vector<hgeRect>& buttons, float& x, float& y, float& sx, float& sy) const;
};

}  // namespace OrbinFramework
