// A tribe member: an entity of the island world standing on one cell of the
// world's grid. It walks grid paths one cell at a time, runs a queue of
// orders, and is drawn as a stack of body layers (its children); the member
// entity itself is never drawn. The world creates, lists and saves members;
// the entity manager owns them once added. Fields are public because the
// world, the net and the windows read and write them directly; the setters
// add the grid marks, body rebuilds and notifications.
#pragma once

#include "app/SAppearance.h"
#include "app/SPathBuffer.h"
#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"
#include "framework/hge/hgeVector.h"
#include "tribe/SHumanMusic.h"
#include "tribe/StructFamily.h"
#include "tribe/StructGather.h"
#include "tribe/StructNeeds.h"
#include "tribe/StructProfession.h"
#include "world/SCommand.h"

#include <cmath>
#include <list>
#include <memory>
#include <string>

class TiXmlElement;
class hgeRect;

namespace OrbinFramework {

class CAnimationEffector;
class CBodyBacketEntity;
class CChooseHumanEntity;
class CIdeasEntity;
class CLoveEntity;
class CNet;
class CPartBodyEntity;
class CSoundTrack;
class CSpriteEntity;
class CTerrainEntity;
class CTimer;
class CTMovEffector;

class CHumanEntity : public CEntity,
                     public CTimerListener,
                     public StructNeeds,
                     public StructProfession,
                     public StructFamily,
                     public StructGather {
public:
    static constexpr float kChildAge = 10.0f;
    static constexpr float kAdultAge = 16.0f;
    // How long an idea bubble shows, in seconds.
    static constexpr float kIdeaSeconds = 3.0f;
    // Retries of a building order that is short of material or of a way to
    // the site, before the member gives it up.
    static constexpr int kBuildRetries = 3;
    // The idle and stroll timers and the one event each fires.
    static constexpr int kIdleTimerId = 3;
    static constexpr int kStrollTimerId = 55;
    static constexpr int kTimerEvent = 101;

    // Stands at the cell, marking it unless inside a hut. The world then
    // attaches it, gives it its layer and end year and adds it.
    CHumanEntity(CNet* navigation, int humanId, const SAppearance& look, float years, bool inside,
                 const hgeVector& startCell, const std::string& humanName);
    ~CHumanEntity() override;

    void Update(float dt) override;
    void OnTimer(int timerId, int eventId) override;

    virtual void RebuildBody();
    // Appends the member's own keys to its "human" element.
    virtual void Save(TiXmlElement* element) const;
    // Reads them back; a missing child leaves the constructor's value.
    virtual void Load(const TiXmlElement* element);
    // Screen position of the cell; a youth (scale not 1) stands 10 px lower.
    virtual hgeVector GetCellScreenPosition() const;

    int GetId() const { return id; }
    float GetAge() const { return age; }
    bool IsMan() const { return appearance.sex; }
    bool IsDying() const { return deathFade != nullptr; }
    bool IsIll() const { return illnessCounter > 0.0f; }
    const hgeVector& GetCell() const { return cell; }
    // The net's world; null without a net.
    CTerrainEntity* GetWorld() const;

    // Moves the HUMAN mark: only a HUMAN mark is cleared, so another type
    // written into the old cell meanwhile stays.
    void MoveToCell(const hgeVector& newCell);
    int GetDirectionTo(const hgeVector& from, const hgeVector& to) const;
    // (int)(|dx| + |dy|) from the member's cell.
    int DistanceTo(const hgeVector& point) const {
        return static_cast<int>(std::fabs(point.x - cell.x) + std::fabs(point.y - cell.y));
    }

    void SetInHut(bool inside);
    void SetSelected(bool select);
    void SetName(const std::string& newName) { name = newName; }
    void PickIdleStatus();
    void RestartIdleTimer();
    void SetAge(float years);
    void SetEndYear(float years) { endYear = years; }
    void SetIll(bool ill) { illnessCounter = ill ? 1.0f : 0.0f; }
    void SetIllnessCounter(float value) { illnessCounter = value; }
    // Records the pair in both families.
    void Marry(CHumanEntity* other, bool withLoveEffect);
    // Starts the death fade, the angel and the notice; refused while any
    // other member dies or a need order is queued. The view stays where the
    // player has it (tribe/CHumanEntityLife.cpp).
    void StartDying();
    // Voices (tribe/CHumanEntityVoice.cpp). Every sound of a member plays at
    // its place through the world's sound groups; a null track plays nothing.
    void PlaySound(CSoundTrack* track);
    // The go line above age 10, else the child's sound.
    void PlayGoVoice();
    // The dialog line from age 10, else the child's sound.
    void PlayDialogVoice();

    // Body.
    void SetAppearance(const SAppearance& look);
    void SetDirection(int newFacing);
    void SetAnimation(int state, int mode);
    // As SetAnimation, but the basket shows the item; the stroll timer stays.
    void SetAnimationWithItem(int state, int mode, int item);
    // Draw order by the member's cell.
    void UpdateOrder();
    // The box of the current body frame as drawn, mirrored for the
    // right-hand facings, without scale (not its pixels).
    bool IsMouseOverBody() const;
    // That rectangle on the screen; false without a body frame.
    bool GetBodyRect(hgeRect& box) const;

    // Queue. A taken order is owned by the queue and `order` is left empty;
    // a refused one stays with the caller.
    bool GiveCommand(std::unique_ptr<SCommand>& order);
    // The test of player orders: illness, needs, then age. A refusal shows
    // its own bubble (and the question sound for the age rules).
    bool CanObey(const SCommand& order);
    void ClearCommands();
    void FinishCommand();
    void ReleasePartners();
    // Deletes the first queued order naming the partner.
    bool RemoveCommandWithPartner(const CHumanEntity* partner);
    bool HasCommand(int state) const;
    bool HasLoveCommand() const;
    bool HasNeedCommand() const;
    int GetNeedCommand() const;
    int GetWorkCommand() const;
    bool IsSoughtForLove() const;
    bool HasOrderAtTarget(const hgeVector& point) const;

    // Need orders (tribe/CHumanEntityNeeds.cpp), all queued with mode 0.
    // Without a target each looks for its nearest building.
    bool GoEat(const hgeVector* target = nullptr);
    bool GoDrink(const hgeVector* target = nullptr);
    // The queued order, or null.
    SCommand* GoLove(CHumanEntity* partner = nullptr);
    bool GoSleep(const hgeVector* target = nullptr);
    SCommand* GoSex(CHumanEntity* partner, const hgeVector* point = nullptr);
    // The world's kindergarten holds the member's cell as a play cell.
    bool IsInKindergarten() const;

    // Pairing (tribe/CHumanEntityLife.cpp).
    bool IsSpouseWithoutChild(const CHumanEntity& other) const;
    // The hearts over the member and its IN_LOVE_STATE order; the order or null.
    SCommand* StartInLove(float opacity, CHumanEntity* partner);
    bool HasOrderAtApproach(const hgeVector& point) const {
        for (const auto& c : commands)
            if (c->approach == point) return true;
        return false;
    }

    // Work (tribe/CHumanEntityWork.cpp). What is carried goes into the
    // player's stock, held to the island's capacity of that kind; the
    // order that follows depends on what was carried.
    void DeliverGather();

    // Orders and ideas (tribe/CHumanEntityOrders.cpp).
    // Replaces the bubble over the head; it closes once its time has run.
    void ShowIdea(const std::string& key, float seconds);
    // By name through the audio manager; nothing without one.
    void PlaySound(const std::string& soundName);
    // "IdeasQuestion" and the sound "Question": the order cannot be done.
    void ShowQuestion();
    // The bubble of a refused order, for the usual idea time.
    void ShowRefusal(const std::string& key);
    // Drops every order and partner, then queues a walk to a reachable
    // cell of the box around the member; false without a game or a cell.
    bool WalkRandomly(int w, int h);
    // A walk to a reachable play cell of the kindergarten; false without one.
    bool WalkIntoKindergarten();
    // Asked of an adult by a child who wants to play.
    bool CanBeDiverted() const;
    // The child asks the first member that can be diverted (tribe/CHumanEntityPlay.cpp).
    void DivertAdult();
    bool CanPair(const CHumanEntity& other) const;
    // The family first, then a match, then the nearest free member; or null.
    CHumanEntity* FindLovePartner() const;
    // Sets the order's started and walking flags and shows the walk.
    void StartWalking(SCommand& order);
    void FaceCell(const hgeVector& point);

    // Owned by the entity manager (children); null until RebuildBody.
    CPartBodyEntity* body = nullptr;
    CPartBodyEntity* dress = nullptr;
    CPartBodyEntity* hair = nullptr;
    // Exists only together with the hair.
    CPartBodyEntity* accessory = nullptr;
    CBodyBacketEntity* basket = nullptr;
    // Child; glides the picture to the next cell.
    CTMovEffector* mover = nullptr;
    // Target first; the next step is the last cell; count 0: not walking.
    SPathBuffer path;
    // The island's navigation grid; not owned.
    CNet* net;
    // Idea bubble and love effect, children once they exist.
    CIdeasEntity* idea = nullptr;
    CLoveEntity* love = nullptr;
    int id;
    // Column and row, whole numbers.
    hgeVector cell;
    std::string name;
    float age;
    float endYear = 43.0f;
    SAppearance appearance;
    // Front first; owned.
    std::list<std::unique_ptr<SCommand>> commands;
    bool selected = false;
    // The HumanState the body shows.
    int activity;
    int facing = 3;
    bool inHut = false;
    // The selection marker, a child while selected.
    CChooseHumanEntity* marker = nullptr;
    // 0 healthy; grows by dt while ill.
    float illnessCounter = 0.0f;
    // Children: idle timer 3, stroll timer 55.
    CTimer* idleTimer = nullptr;
    CTimer* strollTimer = nullptr;
    // Set from the start of dying until the member is removed.
    CAnimationEffector* deathFade = nullptr;
    // Child while outdoors.
    CSpriteEntity* shadow = nullptr;
    // String key shown while the queue is empty; not saved.
    std::string idleStatus;
    SHumanMusic music;

protected:
    // The update's steps, in order.
    void UpdateWalk();
    void ExecuteCommand(float dt);
    void UpdateWork(float dt);
    void UpdateStartedCommand(float dt);
    void UpdateChild(float dt);
    void UpdateNeeds(float dt);
    void UpdateIdea();
    void CheckDeath(float dt);
    void ServeNeed(int need, float dt);
    void CheckNeeds();
    // The first queued need order's state, curtsey or not.
    int FirstNeedOrder() const;
    // Chooses the wanted food and sets out to eat; the no-food idea and the
    // alarm when the store lacks it. Without `toEmptyStore` the member stays
    // where it is while the store holds no food at all.
    void GoEatForHunger(bool toEmptyStore);
    void UpdateDeathEnd();
    void UpdateActivityEffects();
    void ShowSelectedHints();

private:
    void SetCellType(const hgeVector& at, int type, bool onlyIfHuman);
    void KillLayers();
};

}  // namespace OrbinFramework
