// The scrolling credits over the options (or after the closing story): the
// studio's and the game's logos and the roles scroll up inside a clipped box
// under the title, starting over when the list has passed, until OK or
// Enter closes the screen.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CMyButtonEntity;
class CQuestionListener;
class CSpriteEntity;
class CWindowEntity;

class CCreditsScreen : public CScreenEntity, public CButtonListener {
public:
    explicit CCreditsScreen(const std::string& entityName);
    ~CCreditsScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // Children of the screen, deleted with it.
    CWindowEntity* window = nullptr;
    CSpriteEntity* picture = nullptr;
    CMyButtonEntity* okButton = nullptr;
    // Vertical offset of the list in pixels: 520 puts the list just below
    // the box, where it opens and starts over.
    float scroll = 520.0f;
    // Told (own name, no) when the screen closes; set by the creator, not owned.
    CQuestionListener* listener = nullptr;
};

}  // namespace OrbinFramework
