/*
 * Draws a portrait inside a ring whose coloured part shows how much of a life has passed. It works
 * either from its own copy of an appearance, with an empty ring, or from a member looked up by id
 * at each draw. The constructors choose the layer sprites, and Render then draws the ring first
 * and the layers over it. Segment positions and colours come from one table shared by all
 * portraits.
 */
#include "tribe/CSymbolEntity.h"

#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"

#include <cstdio>
#include <string>

namespace OrbinFramework {

namespace {

constexpr int kSegmentCount = 35;
constexpr int kAppearanceAge = 43;
constexpr float kAdultOffsetX = -5.0f;
constexpr float kBabyOffsetX = 0.0f;
constexpr float kOffsetY = 9.0f;
constexpr float kBabyAge = 10.0f;
// A hand-edited save can hold any float; outside this range the integer
// conversion would be undefined.
constexpr float kMaxYears = 10000.0f;

int WholeYears(float years) {
    // Written as a negated test so that NaN, for which each comparison is false, also gives 0.
    if (!(years > 0.0f)) return 0;
    // Infinity becomes 10000, and 10000 times 35 segments still fits an int.
    return static_cast<int>(years < kMaxYears ? years : kMaxYears);
}

// Entries 17 and 18 share a point on purpose: the ring has 35 entries.
const CSymbolEntity::SSegment kSegments[kSegmentCount] = {
    {13, -29, 1.55f},  {7, -32, 1.5f},     {1, -34, 1.1f},    {-6, -35, 0.95f},  {-13, -35, 0.8f},
    {-20, -33, 0.6f},  {-27, -30, 0.25f},  {-34, -26, 0.05f}, {-39, -20, -0.15f}, {-43, -13, -0.3f},
    {-46, -6, -0.35f}, {-48, 2, -0.5f},    {-48, 10, -0.75f}, {-46, 18, -0.85f}, {-43, 26, -1.05f},
    {-38, 32, -1.3f},  {-33, 38, -1.5f},   {-33, 38, -1.5f},  {-27, 43, -1.7f},  {-20, 46, -1.9f},
    {-13, 48, -2.2f},  {-6, 48, -2.45f},   {2, 47, -2.55f},   {9, 44, -2.75f},   {15, 40, -2.9f},
    {21, 35, -3.0f},   {26, 29, 0.1f},     {30, 23, -0.15f},  {33, 16, -0.3f},   {34, 9, -0.5f},
    {34, 1, -0.85f},   {32, -7, -1.0f},    {29, -14, -1.15f}, {24, -20, -1.31f}, {19, -25, -1.51f},
};

// Rgb(255, 160, 0) gives 0xFFFFA000, fully opaque.
DWORD Rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | static_cast<DWORD>(b);
}

struct SGradient {
    int from[3];
    int to[3];
};

// Red through orange, yellow, green, sky blue and blue to violet.
const SGradient kGradients[6] = {
    {{255, 0, 0}, {255, 160, 0}},   {{255, 160, 0}, {255, 255, 0}}, {{255, 255, 0}, {0, 255, 0}},
    {{0, 255, 0}, {0, 204, 255}},   {{0, 204, 255}, {0, 0, 255}},   {{0, 0, 255}, {139, 0, 255}},
};

// The two segment lists are equal; colours has 6 * 6 = 36 entries, one more than the 35 segments
// need.
struct SRing {
    std::vector<CSymbolEntity::SSegment> man;
    std::vector<CSymbolEntity::SSegment> woman;
    std::vector<DWORD> colours;
};

// Built on first use and kept until the program ends.
const SRing& Ring() {
    static const SRing ring = [] {
        SRing r;
        r.man.assign(kSegments, kSegments + kSegmentCount);
        r.woman = r.man;
        for (const SGradient& g : kGradients) {
            // The end colour is left out because the next gradient starts with it. In the first
            // one green rises by 160 / 6 = 26, giving 0, 26, 52, 78, 104 and 130, and the second
            // begins at 160.
            for (int step = 0; step < 6; ++step) {
                int channel[3];
                for (int c = 0; c < 3; ++c) {
                    // Integer division truncates toward zero, also for a falling channel.
                    const int d = (g.to[c] - g.from[c]) / 6;
                    channel[c] = g.from[c] + step * d;
                }
                r.colours.push_back(Rgb(channel[0], channel[1], channel[2]));
            }
        }
        return r;
    }();
    return ring;
}

void DrawTinted(hgeSprite* sprite, DWORD colour, float alpha, float x, float y) {
    // A layer the portrait does not have is a null sprite, so callers need not check.
    if (!sprite) return;
    // The tint gives the colour only; the alpha is the portrait's.
    sprite->SetColor(ScaleAlpha(colour | 0xFF000000u, alpha));
    sprite->Render(x, y);
}

}  // namespace

CSymbolEntity::CSymbolEntity(const SAppearance& look) : appearance(new SAppearance(look)) {
    // Builds the shared table now rather than during the first draw.
    Ring();
    // A portrait made from an appearance has no age and gets the adult pictures.
    ChooseAdultSprites(*appearance);
    updatable = false;
}

CSymbolEntity::CSymbolEntity(int humanId) : memberId(humanId) {
    Ring();
    // An unknown id leaves the portrait without layers. The pictures are chosen here once; Render
    // does not choose them again.
    if (const CHumanEntity* member = FindMember()) {
        if (member->age > kBabyAge)
            ChooseAdultSprites(member->appearance);
        else
            ChooseBabySprites(member->appearance.sex);
    }
}

CSymbolEntity::~CSymbolEntity() = default;

CHumanEntity* CSymbolEntity::FindMember() const {
    // Keeping the id instead of a pointer means a member who no longer exists is simply not found.
    if (memberId < 0) return nullptr;
    CTerrainEntity* world = GetGameData()->GetTerrain();
    return world ? world->FindHumanById(memberId) : nullptr;
}

void CSymbolEntity::ChooseBabySprites(bool boy) {
    // Babies get two layers, face and front hair; the back hair and ornament are not set.
    faceSprite = FindSprite("PortraitBabyFace");
    frontHairSprite = FindSprite(boy ? "PortraitBabyForelock" : "PortraitBabyBow");
}

// Render reads the member's age and looks each time, so there is nothing to advance.
void CSymbolEntity::Update(float) {}

const std::vector<CSymbolEntity::SSegment>& CSymbolEntity::GetSegments(bool man) {
    return man ? Ring().man : Ring().woman;
}

DWORD CSymbolEntity::GetSegmentColour(int index) {
    const std::vector<DWORD>& colours = Ring().colours;
    // An index outside the table gives red, the colour the ring starts with.
    if (index < 0 || index >= static_cast<int>(colours.size())) return Rgb(255, 0, 0);
    return colours[static_cast<size_t>(index)];
}

int CSymbolEntity::GetSegmentColourCount() { return static_cast<int>(Ring().colours.size()); }

int CSymbolEntity::CountColouredSegments(int age, int endYear) {
    // Avoids the division by zero and also serves portraits without an age, which pass 0 for both
    // values.
    if (endYear == 0) return 0;
    // Multiplied before dividing, since 30 / 60 in integers would be 0: age 30 of 60 gives 1050 /
    // 60 = 17 segments.
    const int n = age * kSegmentCount / endYear;
    // Only an owner past its end year (or a negative year) leaves 0..35; a
    // full (or empty) ring is all the segment list can show.
    if (n > kSegmentCount) return kSegmentCount;
    if (n < 0) return 0;
    return n;
}

hgeSprite* CSymbolEntity::FindSprite(const char* spriteName) const {
    if (!engine || !engine->resources) return nullptr;
    return engine->resources->GetSprite(spriteName);
}

void CSymbolEntity::ChooseAdultSprites(const SAppearance& look) {
    const bool man = look.sex;
    faceSprite = FindSprite(NumberedName(man ? "PortraitManFace%d" : "PortraitWomanFace%d", look.face).c_str());
    const std::string& correct = look.hair.correct;
    // With "without" both hair layers are left unset and just the face is drawn.
    if (correct != "without") {
        backHairSprite =
            FindSprite(NumberedName(man ? "PortraitManBack%d" : "PortraitWomanBack%d", look.hair.type).c_str());
        frontHairSprite =
            FindSprite(NumberedName(man ? "PortraitManFront%d" : "PortraitWomanFront%d", look.hair.type).c_str());
    }
    if (correct == "flower")
        ornamentSprite = FindSprite("PortraitWomanFlower");
    else if (correct == "bone")
        ornamentSprite = FindSprite("PortraitManBone");
}

void CSymbolEntity::Render() {
    if (appearance) {
        DrawRing(appearance->sex, 0, 0);
        // The age serves only to select the adult layout in DrawLayers; the ring above is given 0.
        DrawLayers(*appearance, kAppearanceAge);
        return;
    }
    const CHumanEntity* member = FindMember();
    if (!member) return;
    const int age = WholeYears(member->age);
    DrawRing(member->appearance.sex, age, WholeYears(member->endYear));
    DrawLayers(member->appearance, age);
}

// Painted from back to front: the base picture, all segments uncoloured, then the first n again in
// colour on top.
void CSymbolEntity::DrawRing(bool man, int age, int endYear) {
    const SAbsTransform t = GetAbsoluteTransform();
    DrawTinted(FindSprite("IndicatorMan"), 0xFFFFFFFF, t.alpha, t.x, t.y);
    const std::vector<SSegment>& segments = GetSegments(man);
    if (hgeSprite* part = FindSprite("PartIndicator")) {
        part->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
        for (const SSegment& s : segments) part->RenderEx(t.x + s.x, t.y + s.y, s.angle, 1.0f);
    }
    const int n = CountColouredSegments(age, endYear);
    if (n == 0) return;
    if (hgeSprite* white = FindSprite("PartIndicatorWhite")) {
        for (int i = 0; i < n; ++i) {
            const SSegment& s = segments[static_cast<size_t>(i)];
            // One sprite serves all the segments, so its colour is set anew before each draw.
            white->SetColor(ScaleAlpha(GetSegmentColour(i), t.alpha));
            white->RenderEx(t.x + s.x, t.y + s.y, s.angle, 1.0f);
        }
    }
}

// The order of the draws is the stacking: back hair, face, front hair, ornament.
void CSymbolEntity::DrawLayers(const SAppearance& look, int age) {
    const SAbsTransform t = GetAbsoluteTransform();
    const bool baby = age < 10;
    // With t.x at 100 an adult is drawn at 95 and a baby at 100.
    const float x = t.x + (baby ? kBabyOffsetX : kAdultOffsetX);
    const float y = t.y + kOffsetY;
    DrawTinted(backHairSprite, look.hair.colour, t.alpha, x, y);
    DrawTinted(faceSprite, look.ColorBody, t.alpha, x, y);
    // A baby's forelock or bow keeps the colours of its picture instead of taking the hair colour.
    DrawTinted(frontHairSprite, baby ? 0xFFFFFFFF : look.hair.colour, t.alpha, x, y);
    DrawTinted(ornamentSprite, 0xFFFFFFFF, t.alpha, x, y);
}

}  // namespace OrbinFramework
