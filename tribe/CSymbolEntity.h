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

    // Shown member, for member portraits; not owned.
    CHumanEntity* member = nullptr;
    std::unique_ptr<SAppearance> appearance;
    hgeSprite* faceSprite = nullptr;
    hgeSprite* backHairSprite = nullptr;
    hgeSprite* frontHairSprite = nullptr;
    hgeSprite* ornamentSprite = nullptr;

private:
    void ChooseAdultSprites(const SAppearance& look);
    hgeSprite* FindSprite(const char* spriteName) const;
    void DrawRing(bool man, int age, int endYear);
    void DrawLayers(const SAppearance& look, int age);
};

}  // namespace OrbinFramework
