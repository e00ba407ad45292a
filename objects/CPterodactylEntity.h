// A pterodactyl: crosses the island high up on one row, reappears on a
// random row beyond the far edge, and now and then detours to a free
// pterodactyl nest to drop a gold piece. Its cell is the cell it flies to
// (x -10 and 170 lie off the map). Facing is its horizontal scale: 1 towards
// smaller x, -1 towards larger x. It holds one order at most.
// Made by the world (AddPterodactyl), a child of the world owned by the
// entity manager; the orders are owned here; body, shadow and flight are
// children.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CAnimEntity;
class CTMovEffector;
struct SCommand;

class CPterodactylEntity : public CObject {
public:
    static constexpr float kSpeed = 100.0f;
    static constexpr float kWestEnd = -10.0f;
    static constexpr float kEastEnd = 170.0f;
    static constexpr int kLastRow = 100;

    CPterodactylEntity();
    // Deletes the orders.
    ~CPterodactylEntity() override;

    // Flight step, order step, the cry.
    void Update(float dt) override;
    // Appends "ptero" with "scr_x", "scr_y", "pos_map_x", "pos_map_y",
    // "scaleX" to the world's "Pterodactyl".
    bool Save(TiXmlElement* parent) override;
    // The "ptero" element itself: takes off from the saved point towards the
    // saved cell with the saved facing. False, and nothing changed, when one
    // of the five values is missing or not a usable number.
    bool Load(const TiXmlElement* element) override;

    void AddCommand(const SCommand& order);
    void ClearCommands();
    // Some pterodactyl of the world holds an order of the state.
    bool AnyHasCommand(int state) const;
    // Nothing while a flight runs.
    void FlyTo(const hgeVector& target);
    void StartNextPass();
    // A LAY_EGG_STATE order to the nearest nest without gold, when no other
    // pterodactyl is on its way to one.
    bool SeekNest();
    hgeVector GetCellPixelPosition() const { return cell * 20.0f; }
    float GetFacing() const { return hscale; }

    std::vector<SCommand*> commands;
    // Children owned by the entity manager; flight is null between flights.
    CAnimEntity* body = nullptr;
    CAnimEntity* shadow = nullptr;
    CTMovEffector* flight = nullptr;

private:
    void FlightStep();
    void RunOrder();
    int Random(int from, int to) const;
};

}  // namespace OrbinFramework
