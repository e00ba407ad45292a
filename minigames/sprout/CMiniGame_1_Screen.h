#pragma once

#include "app/SCargo.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "minigames/kit/CFieldListener.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CBestTextEntity;
class CFieldScreen;
class CMyButtonEntity;
class CPieceEntity;

// One level of the sprout game: the player turns pieces while a sprout grows
// from the seed through the pieces it meets towards the flower. Won at the
// flower, lost at the first cell that does not take the sprout. In a game
// in progress the growing time pays experience and the bonuses pay goods.
// Pieces, buttons and decorations are its children, owned by the manager;
// the level reader fills the public fields.
class CMiniGame_1_Screen : public CScreenEntity,
                           public CButtonListener,
                           public CQuestionListener,
                           public CFieldListener {
public:
    explicit CMiniGame_1_Screen(const std::string& entityName);

    // Reads the level of the seed field's index, scrambles it and makes the
    // first move possible; a level that cannot be played is logged.
    void LoadLevel();
    void SetFieldSize(int width, int height);
    void AddPiece(int cx, int cy, int role, int kind);
    void SetBonus(int cx, int cy, const std::string& key);
    // Null outside the grid or on an empty cell.
    CPieceEntity* GetPieceAt(float cx, float cy) const;
    void EndLevel(bool levelWon);

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnAnswer(const std::string& dialogName, bool yes) override;

    // Null once the level has ended.
    CMyButtonEntity* backButton = nullptr;
    bool over = false;
    bool won = false;
    float score = 0.0f;
    float speed = 10.0f;
    // Holds only the level index.
    CFieldScreen* seedField = nullptr;
    // Null after the first click.
    CBestTextEntity* startText = nullptr;
    SCargo bonusStock;
    // [x][y]; null for an empty cell.
    std::vector<std::vector<CPieceEntity*>> grid;
    CPieceEntity* current = nullptr;
    float centreX = 400.0f;
    float centreY = 300.0f;
    bool started = false;

private:
    void Scramble();
    void OpenFirstMove();
    bool FindCell(const CPieceEntity* piece, int& cx, int& cy) const;
    void StepSprout(float excess);
    void TakeBonus(CPieceEntity& piece);
    void Win();
    // One error line naming the file; BACK leaves.
    void LogLevelNotRead(const std::string& path, const std::string& reason);
};

}  // namespace OrbinFramework
