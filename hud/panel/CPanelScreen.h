// The bar along the bottom of the island screen: stock against the island's
// capacity, the member count, the score and the found precious stones of the
// current totem, with a hover area over each painted icon and the status line
// of the selected member. The island screen makes it with the world at layer
// 25; everything here is owned by the entity manager. Fields are public
// because the island screen and the tests read them directly.
#pragma once

#include "framework/entity/CEntity.h"
#include "hud/panel/StockCounter.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CBitmapFont;
class CStatusHumanEntity;
class CTerrainEntity;
struct SPlayerProfile;

class CPanelScreen : public CEntity {
public:
    static constexpr float kX = 400.0f;
    static constexpr float kY = 535.0f;
    // The score's figure; a nest's gold flies to just below it.
    static constexpr float kScoreX = 530.0f;
    static constexpr float kScoreY = 562.0f;

    explicit CPanelScreen(CTerrainEntity* panelWorld);

    void Render() override;
    void AddHoverArea(float cx, float cy, float w, float h, const std::string& key, const StockCounter& counter);
    // The stones of the stored player's totem, and how many of them are found.
    void CountTotemStones(int& total, int& found) const;
    void DrawStockNumber(CBitmapFont* font, float px, float py, float amount, bool full) const;

    // Not owned; may be null (then only the background draws).
    CTerrainEntity* world = nullptr;
    SPlayerProfile* player = nullptr;
    // A child.
    CStatusHumanEntity* statusLine = nullptr;
    hgeSprite* background = nullptr;
};

}  // namespace OrbinFramework
