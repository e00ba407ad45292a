// The tools window: the picture "WindowTools" with the icons of the tools
// the tribe owns on their places, and "Done" (Enter). A title, each place's
// tool name (with "not found yet" for a missing tool) and, for the place
// under the mouse, what its tool does or how it is found, say what the
// window is. For a player using
// hints it explains itself once (hint 27) and keeps "Done" from closing it
// while that hint is pending. Pushed on the screen stack; the island screen
// sets its layer and adds it. Owned by the entity manager.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CMyButtonEntity;
class CSpriteEntity;

class CToolsScreen : public CScreenEntity, public CButtonListener {
public:
    CToolsScreen();
    // Leaves the stack and lets go of the windows' art.
    ~CToolsScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // The whole texture at the screen position, order 1.
    void AddToolIcon(const std::string& textureName, float px, float py);

    // Under a place: the tool's name, and for a tool the tribe has not
    // found yet, that it is missing.
    std::string PlaceLabel(int toolType) const;
    // What the place under the mouse says in the window's free corner: what
    // an owned tool lets the tribe do, or which tool is missing and how it
    // is found; "" with no place under the mouse.
    std::string HoverText() const;
    bool Owns(int toolType) const;
    // A plain light plate under a place's name, in screen pixels.
    void DrawLabelPlate(float left, float top, float right, float bottom, float alpha);

    // The tool whose place lies under the mouse, -1 for none; each update.
    int hoveredTool = -1;
    // Children owned by the entity manager.
    CMyButtonEntity* doneButton = nullptr;
    std::vector<CSpriteEntity*> icons;
};

}  // namespace OrbinFramework
