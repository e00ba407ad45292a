// A logo page at start-up: a white page with one logo at the centre, left
// after 3 seconds or at the first key or click for the next screen.
#pragma once

#include "framework/gui/CScreenEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CLogoPageScreen : public CScreenEntity {
public:
    // Clears the start-up flag, keeps the game running without the focus and
    // fades in from alpha 0.2 at the given layer.
    CLogoPageScreen(const std::string& entityName, float layer, const std::string& logoSprite);
    ~CLogoPageScreen() override;

    void Update(float dt) override;
    void Render() override;

    hgeSprite* backdrop = nullptr;
    float elapsed = 0.0f;

protected:
    // The page is done: open the next screen and leave.
    virtual void ShowNext() = 0;

private:
    std::string logoSprite;
};

}  // namespace OrbinFramework
