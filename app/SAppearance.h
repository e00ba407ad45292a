// The look of a figure: the player's shaman and every tribe member.
#pragma once

#include "app/SDressItem.h"

#include <cstdint>

class TiXmlElement;

namespace OrbinFramework {

struct SAppearance {
    // true: man.
    bool sex = false;
    uint32_t ColorBody = 0xFFFFFFFFu;
    SDressItem dress;
    SDressItem hair;
    // 0..6 for a man, 0..11 for a woman.
    int face = 0;

    SAppearance() = default;
    SAppearance(bool sex, uint32_t colorBody, const SDressItem& dress, const SDressItem& hair,
                int face);

    void CopyFrom(const SAppearance& other);
    // Appends "Interface" to the parent.
    void WriteXml(TiXmlElement* parent) const;
    // Reads the parent's "Interface" child; absent values stay as they are.
    void ReadXml(const TiXmlElement* parent);

    // Step through the catalogues of the game data for this sex; a current
    // value that is not in the catalogue stays as it is.
    void NextBodyColour();
    void PreviousBodyColour();
    void NextDress();
    void PreviousDress();
    void NextHair();
    void PreviousHair();
    void NextFace();
    void PreviousFace();

    int FaceCount() const { return sex ? 7 : 12; }
};

}  // namespace OrbinFramework
