// The message that a member has picked up a tool: "A new tool!", the tool's
// picture and what it lets the tribe do, and "OK" (no hot key). Pushed on
// the screen stack; the island screen sets its layer and adds it. Owned by
// the entity manager.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CBitmapFont;
class CMyButtonEntity;
class CSpriteEntity;
class CWindowEntity;

class CTakeToolsScreen : public CScreenEntity, public CButtonListener {
public:
    // The lance lies flat in its picture; the message stands it upright.
    static constexpr float kLanceAngle = 1.5707964f;

    explicit CTakeToolsScreen(int toolType);
    // Leaves the stack and lets go of the windows' art.
    ~CTakeToolsScreen() override;

    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // Text and icon of the type; a type outside 0..6 adds nothing.
    void SetTool(int toolType);

    // Children owned by the entity manager.
    CMyButtonEntity* okButton = nullptr;
    CWindowEntity* window = nullptr;
    CSpriteEntity* icon = nullptr;
    std::string text;
    CBitmapFont* font = nullptr;
};

}  // namespace OrbinFramework
