// A player's progress in one mini-game.
#pragma once

#include <vector>

class TiXmlElement;

namespace OrbinFramework {

struct SLevelProgress {
    // Highest level_cur read from a store: far above the longest level list
    // (eleven levels), which AdvanceLevel never passes.
    static constexpr int kMaxLevel = 999;

    // Highest level index (from 0) the player may start; never falls.
    int level_cur = 0;
    bool open = false;
    // The mini-game's start hint is still to be shown.
    bool hint = true;
    bool complete = false;
    // In-game hints still to be shown, in order, each at most once.
    std::vector<int> VecHint;

    SLevelProgress() = default;

    // Leaves the hint list alone.
    void ResetState();
    void AddHint(int hint);
    void RemoveHint(int hint);
    bool HasHint(int hint) const;
    void WriteXml(TiXmlElement* element) const;
    // level_cur is brought into 0..kMaxLevel (app/PlayerFileNumbers.h).
    void ReadXml(const TiXmlElement* element);
};

}  // namespace OrbinFramework
