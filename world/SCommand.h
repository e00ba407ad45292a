// One order in the queue of a tribe member, a dinosaur or a pterodactyl: what
// to do, where, and the executor's bookkeeping while doing it. A plain record
// copied by value; the queue that holds it owns it. Fields are public because
// the executors read and write them directly.
#pragma once

#include "app/HumanState.h"
#include "framework/hge/hgeVector.h"

class TiXmlElement;

namespace OrbinFramework {

class CHumanEntity;

struct SCommand {
    int state = NONE_STATE;
    // The cell to go to, or where the object to act on is anchored.
    hgeVector target{-1.0f, -1.0f};
    // 0 made by the simulation itself, 1 given by the player.
    int mode = 0;
    bool started = false;
    // The work cell this order has claimed (a gather cell or a fishing spot).
    hgeVector approach{-1.0f, -1.0f};
    // Where the member stands while working, beside the approach point.
    hgeVector cell{0.0f, 0.0f};
    // Set while the member walks for the order; not saved.
    bool walking = false;
    // Seconds left in the current wait.
    float countdown = 0.0f;
    // How often a countdown ran out.
    int retries = 0;
    // The other member of a two-person order; not owned.
    CHumanEntity* partner = nullptr;

    SCommand() = default;
    SCommand(int orderMode, int orderState, const hgeVector& orderTarget);
    SCommand(int orderMode, int orderState, CHumanEntity* orderPartner);

    // A retry is counted only when the countdown drops below 0.
    void CountDown(float dt);
    int GetState() const { return state; }
    void SetStarted(bool value) { started = value; }
    void SetTimer(float seconds) { countdown = seconds; }
    void SetWalking(bool value) { walking = value; }
    const hgeVector& GetTarget() const { return target; }
    void SetTarget(const hgeVector& value) { target = value; }
    const hgeVector& GetCell() const { return cell; }

    // Attributes on an element the caller made ("com" in the save file).
    void WriteXml(TiXmlElement* element) const;
    // A missing attribute leaves its field as it was. False (reported, by
    // the rule of app/PlayerFileNumbers.h) when a value cannot be read or
    // lies outside its range: the order is then to be left out.
    bool ReadXml(const TiXmlElement* element);
};

}  // namespace OrbinFramework
