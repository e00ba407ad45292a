// The stable's footprint as the data holds it, for tests that describe the
// stable in code: walls 'T', pen 'P', a three-cell gate 'B' in the bottom wall.
#pragma once

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"

#include <string>

namespace objects_test {

// Lines along x, one per row.
inline const char* const kStableRows[] = {
    "---------------------XTT", "---------------------TTT", "---TTTTTTTTTTTTTTT---TTT", "---TPPPPPPPPPPPPPT---GGG",
    "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------",
    "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------",
    "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TTTTTBBBTTTTTTT------"};

// Describes STABLE (id = type) with that footprint.
inline void DescribeStable() {
    using namespace OrbinFramework;
    auto* d = new SObjectDescription;
    d->id = STABLE;
    d->type = STABLE;
    d->texture = "Sheet";
    GetGameData()->objectDescriptions.push_back(d);
    d->field.assign(24, std::string(16, '-'));
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 24; ++col) d->field[col][row] = kStableRows[row][col];
    d->fieldRows = 24;
    d->fieldRowLength = 16;
}

}  // namespace objects_test
