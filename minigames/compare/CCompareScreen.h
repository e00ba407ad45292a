#pragma once

#include "minigames/kit/COneLevelScreen.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CBttnCompare;

// Spot the differences: two prints of one picture, six differences, each
// with a spot on either side; pressing either spot rings both. Won when all
// rings have appeared. One fixed level; the base brings Skip, the escape
// question, the win window and the way back.
class CCompareScreen : public COneLevelScreen {
public:
    CCompareScreen();
    ~CCompareScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnButtonPressed(const std::string& buttonName) override;

    int FoundCount() const;

    // Index N - 1; children of the screen.
    std::vector<CBttnCompare*> rightSpots;
    std::vector<CBttnCompare*> leftSpots;

private:
    CBttnCompare* CreateSpot(const std::string& spotName, float px, float py, int number);
    bool AllShown() const;
};

}  // namespace OrbinFramework
