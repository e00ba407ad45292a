// A portrait: face, hair and ornament of a look, inside the age ring of 35
// segments that fills with rainbow colours as its owner ages. Drawn from
// resource sprites only.
#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <memory>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CHumanEntity;
struct SAppearance;

class CSymbolEntity : public CEntity {
public:
    // A portrait of a bare look (always the adult look); not updatable.
    explicit CSymbolEntity(const SAppearance& look);
    // A portrait of the current world's member of that id; the look is
    // chosen now (baby up to age 10), the ring follows the member at every
    // drawing. Draws nothing while the member is not on the island.
    explicit CSymbolEntity(int humanId);
    ~CSymbolEntity() override;

    void Update(float dt) override;
    void Render() override;

    struct SSegment {
        float x;
        float y;
        float angle;
    };
    // The shared ring, relative to the portrait's position.
    static const std::vector<SSegment>& GetSegments(bool man);
    // Opaque colour of a coloured segment; red outside the table.
    static DWORD GetSegmentColour(int index);
    static int GetSegmentColourCount();
    // Segments to colour for an owner of this age and end year.
    static int CountColouredSegments(int age, int endYear);

    // Id of the member shown, looked up again at each drawing so that a
    // member removed meanwhile is never read; -1 for a look portrait.
    int memberId = -1;
    std::unique_ptr<SAppearance> appearance;
    hgeSprite* faceSprite = nullptr;
    hgeSprite* backHairSprite = nullptr;
    hgeSprite* frontHairSprite = nullptr;
    hgeSprite* ornamentSprite = nullptr;

private:
    void ChooseAdultSprites(const SAppearance& look);
    void ChooseBabySprites(bool boy);
    // The current world's member of the id, or null.
    CHumanEntity* FindMember() const;
    hgeSprite* FindSprite(const char* spriteName) const;
    void DrawRing(bool man, int age, int endYear);
    void DrawLayers(const SAppearance& look, int age);
};

}  // namespace OrbinFramework
