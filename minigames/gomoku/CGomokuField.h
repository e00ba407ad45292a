// The gomoku board entity: the model, one cell entity per field, the
// player's click, the computer's answer after the 0.6 s pause, win pictures
// over every five and coloured lines over the player's. Draws nothing
// itself; reports "Destroy", "SkipDisable" and "win" to its screen.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"
#include "platform/hge/hge.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CField;
class CGomokuEntity;
class CQuestionListener;
class CTimer;

class CGomokuField : public CEntity, public CTimerListener {
public:
    enum { STATE_OVER = 0, STATE_PLAYER = 3, STATE_COMPUTER = 4 };
    static constexpr int kTimerId = 1;
    static constexpr int kEventWin = 101;
    static constexpr int kEventMoveDone = 102;
    static constexpr float kMovePause = 0.6f;

    explicit CGomokuField(CQuestionListener* questionListener);
    ~CGomokuField() override;

    void Update(float dt) override;
    void OnTimer(int timerId, int eventId) override;

    void Build(int n, const std::string& win0, const std::string& win1, const std::string& chip0,
               const std::string& chip1);
    CGomokuEntity* FindCell(int x, int y) const;
    void PlaceChip(int x, int y, int side);
    void MarkCells(const std::vector<std::pair<int, int>>& list);
    void DrawLine(const std::vector<std::pair<int, int>>& list, int direction);
    void ShowAllLines();
    void FadeOutAll();
    int CountLineCells() const;
    void SetState(int s);

    std::unique_ptr<CField> model;
    std::vector<CGomokuEntity*> cells;
    CQuestionListener* listener;
    CTimer* timer = nullptr;
    int state = STATE_PLAYER;
    // Per direction 1..4: the end piece, then the middle piece.
    hgeSprite* lineSprites[4][2] = {};
    int colourIndex = 0;
    bool busy = false;

    static const DWORD kLineColours[10];

private:
    void ComputerMove();
    void PlayerMove();
    void StartMoveTimer();
    void TestFull();
    void Tell(const std::string& message);
};

}  // namespace OrbinFramework
