// A dinosaur: wanders the island, grazes at bare palms and on the ground,
// roars now and then, and is lured into the stable's pen by a baited decoy,
// where it shuts the gate, lays an egg in the nest and leaves. It blocks its
// 3 x 3 cells (DINO) wherever it stands. It holds one order at most.
// Made by the world (AddDinosaur), a child of the world owned by the entity
// manager; the orders are owned here; body, shadow and mover are children.
#pragma once

#include "app/SPathBuffer.h"
#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"

#include <vector>

class TiXmlElement;

namespace OrbinFramework {

class CBodyDinoEntity;
class CNet;
class CSpriteEntity;
class CStableEntity;
class CTerrainEntity;
class CTMovEffector;
struct SCommand;

class CDinoEntity : public CEntity {
public:
    static constexpr float kSpeed = 75.0f;
    static constexpr float kHeavySpeed = 35.0f;
    // The ground meal frame that plays "DinoEat"; the bait meal's frame that shuts the gate.
    static constexpr int kEatSoundFrame = 10;
    static constexpr int kCloseFrame = 7;

    CDinoEntity(CNet* grid, const hgeVector& startCell, int dinoKind);
    // Deletes the orders.
    ~CDinoEntity() override;

    // Walk step, order step, choosing, activity end, sounds.
    void Update(float dt) override;
    // "x", "y", "type", "commands" on the "dino" element the world made.
    virtual bool Save(TiXmlElement* element);
    // Each "com" of the first "commands" through AddCommand: the last stays.
    virtual bool Load(const TiXmlElement* element);

    bool AddCommand(const SCommand& order);
    void ClearCommands();
    void FinishCommand();
    bool HasCommand(int state) const;
    SCommand* FrontCommand() const { return commands.empty() ? nullptr : commands.front(); }
    void CreateCommandExploreIsland(int width, int height);
    void AddCommandDecoy(const hgeVector& decoyCell);
    void SetDirection(int newFacing);
    // NONE_STATE shows the walk pose stopped.
    void SetActivity(int state, int animationMode);
    void UpdateOrder();
    hgeVector GetCellScreenPosition() const;
    // Clears only the old area's cells still marked DINO, so a barrier shut
    // over part of it stays shut.
    void MoveToCell(const hgeVector& next);
    bool CanStepTo(const hgeVector& next) const;
    bool IsNear(const SCommand& order, int distance) const;
    void PlaySound(const char* trackName);
    // The facing table; the present facing when neither x nor y changes.
    int GetDirection(const hgeVector& from, const hgeVector& to) const;
    CTerrainEntity* GetWorld() const;
    const hgeVector& GetCell() const { return cell; }

    // Not owned.
    CNet* net = nullptr;
    SPathBuffer path;
    std::vector<SCommand*> commands;
    CTMovEffector* mover = nullptr;
    CBodyDinoEntity* body = nullptr;
    hgeVector cell{0.0f, 0.0f};
    int activity = 100;
    int facing = 3;
    int kind = 1;
    CSpriteEntity* shadow = nullptr;

private:
    void WalkStep();
    void RunOrder(float dt);
    void ChooseActivity();
    void FinishActivity();
    void PlayActivitySounds();
    CStableEntity* Stable() const;
    int CurrentFrame() const;
    int Random(int from, int to) const;
};

}  // namespace OrbinFramework
