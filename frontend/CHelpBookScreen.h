// The how-to-play book over the pause menu: six picture pages, a counter,
// next and back, and a button that skips the rest ("Close" on the last
// page). It leaves the screen stack only when it is deleted, after its
// fade-out, so the menu below wakes up then.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "platform/hge/hge.h"

#include <list>
#include <string>
#include <vector>

namespace OrbinFramework {

class CMyButtonEntity;
class CPageHelpBookEntity;
class CTwigEntity;

class CHelpBookScreen : public CScreenEntity, public CButtonListener {
public:
    CHelpBookScreen();
    ~CHelpBookScreen() override;

    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    void AddTwig(float scaleX, float scaleY, float twigOrder, float startAngle, float px, float py);
    // Replaces the shown page by the one at the page index.
    void ShowPage();
    void NextPage();
    void PrevPage();
    // Shows and enables the buttons that fit the page index.
    void UpdateButtons();

    // Children of the book, deleted with it; the page closes itself.
    CPageHelpBookEntity* page = nullptr;
    std::vector<std::string> pageNames;
    int pageIndex = 0;
    CMyButtonEntity* skipButton = nullptr;
    CMyButtonEntity* nextButton = nullptr;
    CMyButtonEntity* backButton = nullptr;
    std::list<CTwigEntity*> twigs;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, const std::string& caption, DWORD tint, float px);
    static void ShowButton(CMyButtonEntity* button, bool shown);
};

}  // namespace OrbinFramework
