// The puzzle level file read into plain records. The screen, the play
// root's level check, the data check and the fuzz target share this one
// reading; a level is refused whole rather than played with holes.
#pragma once

#include <string>
#include <vector>

namespace OrbinFramework {

struct SPuzzlePart {
    // Home: where the piece's centre lies in the finished picture.
    float x = 0.0f;
    float y = 0.0f;
    int kx = 0;
    int ky = 0;
    std::string texture;
};

// Beyond this the neighbour search, quadratic in the count, is refused.
constexpr int kMaxPuzzleParts = 256;

// The pieces in document order. False, with no piece, when the file is
// missing, empty or not XML, has no root "level", has no piece, or a piece
// lacks an attribute or has a cell outside 0..63 or a home outside
// -10,000..10,000 (the reason names the piece's place), or has too many.
bool ReadPuzzleLevel(const std::string& path, std::vector<SPuzzlePart>& parts, std::string& reason);

// False with the reason when a piece's texture does not load or has no size.
bool CheckPuzzleTextures(const std::vector<SPuzzlePart>& parts, std::string& reason);

// One "-ERROR: " line in app.log and Log.html naming the file and the reason.
void LogPuzzleLevelRefused(const std::string& path, const std::string& reason);

}  // namespace OrbinFramework
