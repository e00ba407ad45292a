// One of the main menu's three totem places: the picture of a totem the
// player has raised or, where one is missing, an empty place with sparkles
// rising from it. Decorative: takes no input; its children draw.
#pragma once

#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeRect.h"

#include <memory>
#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CSpriteEntity;

class CTotemMenuEntity : public CScreenEntity {
public:
    static constexpr int kStarCount = 15;

    CTotemMenuEntity();
    ~CTotemMenuEntity() override;

    void Update(float dt) override;

    // The totem's picture on the place's own point (a child at (0, 0)).
    void SetSprite(const std::string& spriteName);
    void SetStarArea(const hgeRect& area);
    void StartStars();
    // A sparkle rising and fading in the star area, into the given slot.
    void SpawnStar(size_t slot);

    // Children of the place, deleted with it.
    CSpriteEntity* picture = nullptr;
    // Relative to the place; null: no sparkles.
    std::unique_ptr<hgeRect> starArea;
    std::vector<CSpriteEntity*> stars;
    std::vector<CAnimationEffector*> starEffectors;
};

}  // namespace OrbinFramework
