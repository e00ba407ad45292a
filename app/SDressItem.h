// One dress or hair style: an entry of the dress catalogues and a part of a
// figure's appearance.
#pragma once

#include <cstdint>
#include <string>

namespace OrbinFramework {

struct SDressItem {
    int type = 1;
    uint32_t colour = 0xFFFFFFFFu;
    // Modifier read by the figure builders ("without", "bone", "flower").
    std::string correct;

    SDressItem() = default;

    // Same type, colour and modifier text.
    bool Matches(const SDressItem& other) const;
};

}  // namespace OrbinFramework
