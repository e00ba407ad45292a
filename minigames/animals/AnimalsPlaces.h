// The six places of the animal tracks; track i belongs in place i. The game
// and the clearing's painter both read this table.
#pragma once

namespace OrbinFramework {

constexpr int kAnimalPlaceCount = 6;
constexpr float kAnimalPlaceX[kAnimalPlaceCount] = {157, 257, 362, 467, 570, 675};
constexpr float kAnimalPlaceY = 300;

}  // namespace OrbinFramework
