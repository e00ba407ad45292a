// The small picture of the finished puzzle in the screen's top-right
// corner: each piece's texture drawn unturned at its home offset, scaled
// down into a framed box. The puzzle screen owns it through the entity
// tree; it draws under the pieces, which never start on its box.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeRect.h"
#include "minigames/puzzle/PuzzleLevelFile.h"

#include <memory>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CPuzzlePreview : public CEntity {
public:
    // Parts whose texture does not load are left out.
    explicit CPuzzlePreview(const std::vector<SPuzzlePart>& parts);
    ~CPuzzlePreview() override;

    void Render() override;

    // The screen box it covers, frame included; empty without a picture.
    hgeRect box;

private:
    struct STile {
        std::unique_ptr<hgeSprite> sprite;
        float x, y;  // top-left corner on the screen
    };
    std::vector<STile> tiles;
    float scale = 1.0f;
};

}  // namespace OrbinFramework
