// The map editor's object palette: a draggable window with a paged grid of
// buttons, one per kind of thing the editor places, and "next", "back" and
// "exit". Choosing an entry answers its name to the listener and closes the
// palette. Owned by the entity manager; the buttons are its window's children.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeVector.h"

#include <string>
#include <utility>
#include <vector>

namespace OrbinFramework {

class CMyButtonEntity;
class CQuestionListener;
class CSpriteEntity;
class CWindowEntity;

class CBuildEditorScreen : public CScreenEntity, public CButtonListener {
public:
    static constexpr int kSlotsPerPage = 15;

    // The listener may be null.
    CBuildEditorScreen(const std::string& screenName, CQuestionListener* answerListener);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;

    // False (logged) for an entry beyond the last slot of its page.
    bool AddItem(const std::string& entry, const std::string& captionKey, int page);
    // Replaces the button the slot holds.
    void CreateButton(CMyButtonEntity*& slot, const std::string& buttonName, const std::string& captionKey,
                      const hgeVector& position);
    void ShowPage();
    int GetLastPage() const;

    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    // Not owned.
    CQuestionListener* listener;
    std::vector<hgeVector> slots;
    // Every entry's page and button, in the order added; the buttons are owned
    // by the entity manager.
    std::vector<std::pair<int, CMyButtonEntity*>> entries;
    int currentPage = 0;
    CMyButtonEntity* nextButton = nullptr;
    CMyButtonEntity* backButton = nullptr;
    CMyButtonEntity* exitButton = nullptr;

private:
    void Leave();
};

}  // namespace OrbinFramework
