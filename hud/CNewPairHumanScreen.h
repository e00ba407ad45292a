// The message that a new couple has come to the island: a text and "OK"
// (no hot key). Pushed on the screen stack on layer 39; leaves the stack
// only when it is deleted. Owned by the entity manager.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

namespace OrbinFramework {

class CBitmapFont;
class CMyButtonEntity;
class CWindowEntity;

class CNewPairHumanScreen : public CScreenEntity, public CButtonListener {
public:
    CNewPairHumanScreen();
    // Leaves the stack; queues the food-panel hint while the basket hint is
    // still pending (a duplicate is allowed).
    ~CNewPairHumanScreen() override;

    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // Children, owned by the entity manager.
    CMyButtonEntity* okButton = nullptr;
    CWindowEntity* window = nullptr;
    CBitmapFont* font = nullptr;
};

}  // namespace OrbinFramework
