// Rules the island's wildlife and the stable need from the data: names the
// game forms at run time, the one-shot and looping modes the code depends
// on, the particle files that must keep emitting, the stable's pen and the
// chain's last command. Each appends one readable line per problem.
#pragma once

#include <string>
#include <vector>

class hgeResourceManager;

namespace OrbinFramework {
struct SObjectDescription;
}

namespace wildlife_rules {

using Problems = std::vector<std::string>;

// Every body name of the dinosaur kind: declared, played once, the ground
// meal at least 11 frames, one frame size and hot spot per activity.
void CheckDinoArt(hgeResourceManager& rm, int kind, Problems& problems);
// The flyer loops; the gold is a sprite and a texture; the egg a texture.
void CheckSkyAndNestArt(hgeResourceManager& rm, Problems& problems);
// A particle file (its 128 bytes) that must emit for at least the seconds.
void CheckEmitsFor(const std::string& name, const std::string& bytes, float seconds, Problems& problems);
// The stable's footprint: anchor, pen, gate and a dinosaur's way to the
// decoy and on to the egg cell.
void CheckStableFootprint(const OrbinFramework::SObjectDescription& d, Problems& problems);
// The chain's last task ends the game.
void CheckChainEnd(const std::string& lastTaskPath, const std::vector<std::string>& victoryCommands,
                   Problems& problems);

}  // namespace wildlife_rules
