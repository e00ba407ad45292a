// The bar along the bottom of the island screen: stock against the island's
// capacity, the member count, the score and the found precious stones of the
// current totem, with a hover area over each painted icon and the status line
// of the selected member, on which it tells once when a food runs out (and
// that the tribe is hungry when the whole store is gone). The
// island screen makes it with the world at layer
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

    // The foods whose running out the status line tells, in the bar's order.
    static constexpr int kFoodKinds = 5;

    explicit CPanelScreen(CTerrainEntity* panelWorld);

    void Update(float dt) override;
    // An empty store with a hungry member is told again this often: a
    // notice read once is easily missed while the tribe starves.
    static constexpr float kHungryRepeatSeconds = 45.0f;
    void Render() override;
    void AddHoverArea(float cx, float cy, float w, float h, const std::string& key, const StockCounter& counter);
    // The stones of the stored player's totem, and how many of them are found.
    void CountTotemStones(int& total, int& found) const;
    void DrawStockNumber(CBitmapFont* font, float px, float py, float amount, bool full) const;
    // Some member of the world is hungry enough to go and eat.
    bool IsTribeHungry() const;
    // A member or an object is selected: its panel stands over the bar.
    bool IsAnythingSelected() const;
    // With nothing selected, how to select a member, beside the empty frame.
    void DrawNobodySelected(CBitmapFont* font);

    // Not owned; may be null (then only the background draws).
    CTerrainEntity* world = nullptr;
    SPlayerProfile* player = nullptr;
    // A child.
    CStatusHumanEntity* statusLine = nullptr;
    hgeSprite* background = nullptr;
    // Each food's amount at the last update: a notice comes only when one
    // that was there is gone, so once per running out.
    float lastFood[kFoodKinds] = {};
    // Whose stock lastFood holds; only compared, never read through.
    const SPlayerProfile* foodOf = nullptr;
    // Game seconds until the hungry tribe's notice is told again while the
    // store stays empty; 0 tells it at once.
    float hungryAgain = 0.0f;
};

}  // namespace OrbinFramework
