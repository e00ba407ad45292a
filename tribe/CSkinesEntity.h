// Animal skins lying on the island. A member sent to one picks it up and it
// turns up at once somewhere else; one out of the player's view moves to
// another hidden place every 300 s. Every place taken is free (the cell and
// its eight neighbours), out of view, outside the stable's pen, under no
// object's picture and reachable on foot from the shaman; after 49 failed
// tries the skin is parked off the island at (-100, -100) until a later move
// succeeds. Made by the world (AddSkins), kept in its skins list, owned by
// the entity manager.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CTimer;

class CSkinesEntity : public CObject {
public:
    static constexpr int kTimerId = 7;
    static constexpr int kMoveEvent = 101;
    static constexpr float kMoveSeconds = 300.0f;
    static constexpr int kTries = 49;
    static constexpr float kParked = -100.0f;

    CSkinesEntity();
    ~CSkinesEntity() override;

    int GetType() const override;
    // Appends "skin" with "x", "y" (truncated) to the world's "Skines".
    bool Save(TiXmlElement* parent) override;
    // The "skin" element itself; always true, so a parked skin loads parked.
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;
    // Places the skin at cell x 20 and shows it.
    void SetCell(const hgeVector& c) override;

    // Nothing without a world or a shaman.
    void MoveToRandomCell();

    // A child owned by the entity manager.
    CTimer* moveTimer = nullptr;
};

}  // namespace OrbinFramework
