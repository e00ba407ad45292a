// The map editor's list dialog: the user picks one item (an island file, a
// variant of an object type, a brush type, a kind of member or dinosaur, a
// tool or a stone) and OK hands it back to the editor under the list's name,
// which is also the dialog's name and its caption. It ends through OK with
// an item selected (the first is selected when it opens); the "save" list
// alone can also be left with Cancel, since its OK writes over a file.
// Owned by the entity manager; the editor only points at it.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CListboxListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CListboxEntity;
class CMapEditorScreen;
class CMyButtonEntity;
class CSpriteEntity;
class CWindowEntity;

class CMapListScreen : public CScreenEntity, public CButtonListener, public CListboxListener {
public:
    CMapListScreen(CMapEditorScreen* owner, const std::vector<std::string>& items, const std::string& listName);
    // Clears the editor's reference to it while that editor lives.
    ~CMapListScreen() override;

    // The caption; the window and its children draw themselves.
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string&) override {}
    // The list box keeps its own selection.
    void OnListboxClick(const std::string&, const std::string&) override {}

    // Children of the dialog, owned by the entity manager.
    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    CMyButtonEntity* okButton = nullptr;
    // The "save" list's only; null on the others.
    CMyButtonEntity* cancelButton = nullptr;
    CListboxEntity* listBox = nullptr;
    // Not owned; the editor clears it when it goes first.
    CMapEditorScreen* editor = nullptr;

private:
    void Leave();
};

}  // namespace OrbinFramework
