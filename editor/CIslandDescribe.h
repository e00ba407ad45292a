// Turns an island file back into the bake's authored description, so an
// island made in the editor can be reviewed as text and baked under the
// bake's checks. The island is read by the game's own reader; the result
// bakes into the same entities on the same cells, in the same order.
// What the description cannot hold (a member's needs, a site's progress, a
// tool shown, a pterodactyl in mid-flight, ...) is not carried: the bake
// makes those as it makes them for the shipped island, and each is listed.
#pragma once

#include "editor/CIslandBake.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CTerrainEntity;

class CIslandDescribe {
public:
    // The land classification the island's sea and size must agree with.
    bool LoadLand(const std::string& path, std::string& error) { return bake.LoadLand(path, error); }

    // Describes a loaded island (no player, nothing updated since the load).
    // False with the reason, and no text, when the island's water differs
    // from the classification, its size is not the classification's, or a
    // member's look is not in the catalogues.
    bool Describe(CTerrainEntity& loaded, std::string& text, std::string& error);

    // Bakes the text into a fresh world of the same manager and compares
    // both islands entry by entry; every difference is a state the
    // description does not hold and lands in `dropped`. False with the
    // bake's refusal when the text does not bake.
    bool Verify(CTerrainEntity& loaded, const std::string& text, std::vector<std::string>& dropped,
                std::string& error);

private:
    bool CheckLand(const CTerrainEntity& world, std::string& error) const;
    bool DescribeMembers(const CTerrainEntity& world, std::string& out, std::string& error) const;
    std::string DescribeBlocks(const CTerrainEntity& loaded, const std::string& entities);

    CIslandBake bake;
};

}  // namespace OrbinFramework
