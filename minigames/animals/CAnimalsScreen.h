#pragma once

#include "minigames/kit/COneLevelScreen.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CBttnFoot;
class CTwigEntity;

// The animal tracks: six tracks in a row, shuffled so that none stands in
// its place; neighbours swap until every track is home. One fixed level;
// the base brings Skip, the escape question, the win window and the way
// back.
class CAnimalsScreen : public COneLevelScreen {
public:
    CAnimalsScreen();
    ~CAnimalsScreen() override;

    void Update(float dt) override;
    void OnButtonPressed(const std::string& buttonName) override;

    CBttnFoot* FindSelected() const;
    bool IsSolved() const;

    // Index i = track i; children of the screen.
    std::vector<CBttnFoot*> buttons;
    std::vector<CTwigEntity*> twigs;

private:
    void AddFootButton(const std::string& spriteName, const std::string& lightName, float px, float py,
                       float order);
    void Shuffle();
    void DeselectAll();
};

}  // namespace OrbinFramework
