// The list of player profiles: OK makes the highlighted one current, delete
// asks first, the create link opens the new-profile screen (up to six
// profiles). It closes only through OK with a row selected.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CListboxListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CListboxEntity;
class CMyButtonEntity;
class CRefTextEntity;
class CSpriteEntity;
class CWindowEntity;

class CPlayersScreen : public CScreenEntity,
                       public CButtonListener,
                       public CListboxListener,
                       public CQuestionListener {
public:
    CPlayersScreen(const std::string& entityName, CQuestionListener* openerListener);

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnAnswer(const std::string& dialogName, bool answer) override;

    // One row per stored profile, the active one selected.
    void FillList();
    void OpenNewProfileScreen();

    CWindowEntity* window = nullptr;
    CRefTextEntity* createLink = nullptr;
    CMyButtonEntity* okButton = nullptr;
    CMyButtonEntity* deleteButton = nullptr;
    CListboxEntity* list = nullptr;
    CSpriteEntity* background = nullptr;
    CQuestionListener* opener;

private:
    void AddEntity(CEntity* e);
    std::string SelectedName() const;
};

}  // namespace OrbinFramework
