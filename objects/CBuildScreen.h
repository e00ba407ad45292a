// The build menu: a hut, a food depot, a wood depot and a swing with their
// costs, locked while the player may not build them. Choosing one hands it to
// a build cursor of the island and closes the menu; OK closes it without
// building. The island screen makes it at layer 35; it pushes itself on the
// screen stack and owns its art's resource group while it lives. Fields are
// public because the tests read them.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CButtonBuildEntity;
class CMyButtonEntity;
class CWindowEntity;

class CBuildScreen : public CScreenEntity, public CButtonListener {
public:
    // Only the menu's plate and lock live in this group.
    static constexpr int kArtGroup = 108;

    CBuildScreen();
    ~CBuildScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    // The hut of the kind the island has least of, ties to the lower number.
    static int ChooseHutType();

    // Children; the entity manager owns them.
    CWindowEntity* window = nullptr;
    CMyButtonEntity* okButton = nullptr;
    std::vector<CButtonBuildEntity*> buttons;

private:
    void AddBuildButton(float px, float py, const std::string& typeName, float iconScale, const std::string& caption);
    void AddToManager(CEntity* e);
    void StartCursor(CButtonBuildEntity* chosen);
};

}  // namespace OrbinFramework
