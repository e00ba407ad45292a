// The tools window: the picture "WindowTools" with the icons of the tools
// the tribe owns on their places (the others stay empty), and "Done"
// (Enter). For a player using hints it explains itself once (hint 27) and
// keeps "Done" from closing it while that hint is pending. Pushed on the
// screen stack; the island screen sets its layer and adds it. Owned by the
// entity manager.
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

    // Children owned by the entity manager.
    CMyButtonEntity* doneButton = nullptr;
    std::vector<CSpriteEntity*> icons;
};

}  // namespace OrbinFramework
