// A palm of the island (three sizes, bare or with bananas or coconuts): its
// trunk is the object's sprite, its swaying crown two animation children
// (the leaves and their shadow), its fruit drawn on top until gathered out.
// A gathered-out fruit palm regrows its full load after a minute. Works
// without a world and a play root, since the menus place palms as decoration.
// Owned by the entity manager like every object; the fruit sprites are
// shared resources. Fields are public because the executor and the work step
// read the fruit kind and load directly; the load is written through
// SetFruitLoad so the regrowth starts.
#pragma once

#include "world/CObject.h"

#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CAnimEntity;
class CEntity;
class CTimer;

class CPalmEntity : public CObject {
public:
    static constexpr int kBananas = 0;
    static constexpr int kCoconuts = 1;
    static constexpr int kNoFruit = 2;
    // Until the type is known, and for descriptions that are no palm.
    static constexpr int kUnknownFruit = 12;
    static constexpr float kFullLoad = 30.0f;
    static constexpr int kRegrowthTimerId = 21;
    static constexpr int kRegrowthEvent = 101;
    static constexpr float kRegrowthSeconds = 60.0f;

    struct SFruitSprite {
        // Shared resource; may be null when the art is missing.
        hgeSprite* sprite;
        float x;
        float y;
    };

    // The description may be null (no fruit, unknown kind).
    CPalmEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CPalmEntity() override;

    void Render() override;
    // Adds "cargo" and, while regrowing, "regeneration_fruit" on fruit palms.
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    void AddFruitSprite(const std::string& spriteName, float offsetX, float offsetY);
    // Stand offsets in cells around each gather cell; bare palms only.
    void GetGatherCells(std::vector<hgeVector>& offsets) const;
    // Below 0: regrowth from 0 s and a load of 0; any other value as it is.
    void SetFruitLoad(float value);
    float GetFruitLoad() const { return fruitLoad; }
    int GetFruitKind() const { return fruitKind; }
    bool IsRegrowing() const { return regrowthTimer != nullptr; }
    // Replaces a running regrowth by one at the elapsed time (clamped to 0..60 s).
    void StartRegrowth(float elapsedSeconds);

    std::vector<SFruitSprite> fruitSprites;
    int fruitKind = kUnknownFruit;
    float fruitLoad = kFullLoad;
    // A child; null while laden.
    CTimer* regrowthTimer = nullptr;
    // Children; null when the crown animation is missing.
    CAnimEntity* leaves = nullptr;
    CAnimEntity* leavesShadow = nullptr;
};

// Sorts decorations back to front: true when the first lies higher on screen.
bool CompareEntityY(const CEntity* first, const CEntity* second);

}  // namespace OrbinFramework
