// The static description of one object type, read from the map-object files
// and kept by the game data for the whole run.
#pragma once

#include "app/ObjectType.h"
#include "app/SCargo.h"
#include "framework/hge/hgeRect.h"

#include <string>
#include <vector>

namespace OrbinFramework {

struct SObjectDescription {
    int id = 0;
    std::string texture;
    float hot_x = 0.0f;
    float hot_y = 0.0f;
    int type = NONE;
    SCargo contents;
    // Only the three counts are used.
    SCargo buildCost;
    // x1, y1, x2, y2 hold x, y, width and height; all 0: the whole texture.
    hgeRect textureRect;
    int res_group = -1;
    float max_build = 1.0f;
    unsigned curr_state_build = 0;
    unsigned max_state_build = 2;
    // Footprint: field[a][b] stands for the world cell (x0 + a - ax,
    // y0 + b - ay), (ax, ay) being the first 'X'. '-' empty, 'X' covered,
    // '0' not tested by placement, other letters for the buildings' code.
    std::vector<std::string> field;
    unsigned fieldRows = 0;
    unsigned fieldRowLength = 0;
    float offProgressBuild_x = 0.0f;
    float offProgressBuild_y = 0.0f;

    SObjectDescription();

    void CopyFrom(const SObjectDescription& other);
    // rows entries of rowLength '-' characters.
    void SetFootprintSize(unsigned rows, unsigned rowLength);
    void SetTypeByName(const std::string& name);
    bool HasTextureRect() const;
    // (a, b) of the first 'X'; (0, 0) without one.
    void FindFirstFootprintCell(float& a, float& b) const;
};

}  // namespace OrbinFramework
