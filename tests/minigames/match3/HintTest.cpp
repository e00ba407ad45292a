/*
 * Plays small boards against a profile that holds four hints and checks which bubble appears, with
 * what text, and which hints are used up. SetUp fills the hint list before a test makes its board,
 * and RunFor then lets the board settle. The outcome is read from two places, the bubbles among
 * the manager's entities and the hints left in the list.
 */
#include "Match3TestSupport.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/gui/CBestTextEntity.h"
#include "minigames/kit/CHintMiniGameScreen.h"

using namespace match3_test;

namespace {

class HintTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
        progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE);
        progress->VecHint = {HINT_MATCH3_MOTION, HINT_MATCH3_HINT_STONE_DESTROY, HINT_MATCH3_CHAIN,
                             HINT_MATCH3_HINT_STONE_DESTROY_AFTER_KEY};
    }

    std::vector<CHintMiniGameScreen*> Bubbles() const {
        std::vector<CHintMiniGameScreen*> found;
        // Only entities is searched, so a bubble still waiting in the manager's pending list is
        // not counted.
        for (CEntity* e : Manager()->entities)
            if (auto* b = dynamic_cast<CHintMiniGameScreen*>(e)) found.push_back(b);
        return found;
    }

    SLevelProgress* progress = nullptr;
};

}  // namespace

TEST_F(HintTest, LaterHintOverridesTheEarlierOneAndBothAreUsedUp)
{
    // A stone at (1, 0) and a chained piece at (2, 1): the chain's text wins.
    MakeBoard({"a1bc", "cdAb"});
    // A new piece pops in on the stone; the hints wait for an idle board.
    RunFor(0.6f);
    const auto bubbles = Bubbles();
    ASSERT_EQ(1u, bubbles.size());
    EXPECT_EQ("chain hint", bubbles[0]->textEntity->text);
    // The chain's text sits at -75 and the stone's at -50, so the offset also shows which of the
    // two hints won.
    EXPECT_FLOAT_EQ(-75.0f, bubbles[0]->textEntity->y);
    EXPECT_FLOAT_EQ(field->GetAbsoluteLayer() + 2.0f, bubbles[0]->layer);
    EXPECT_FALSE(progress->HasHint(HINT_MATCH3_HINT_STONE_DESTROY));
    EXPECT_FALSE(progress->HasHint(HINT_MATCH3_CHAIN));
    // The tiger's and the open chest's wait for a tiger and a chest.
    EXPECT_TRUE(progress->HasHint(HINT_MATCH3_MOTION));
    EXPECT_TRUE(progress->HasHint(HINT_MATCH3_HINT_STONE_DESTROY_AFTER_KEY));
    // Shown once.
    Frames(3);
    EXPECT_EQ(1u, Bubbles().size());
}

TEST_F(HintTest, StoneHintAloneShowsItsText)
{
    // The same board with a plain 'a' at (2, 1) in place of the chained 'A'.
    MakeBoard({"a1bc", "cdab"});
    RunFor(0.6f);
    const auto bubbles = Bubbles();
    ASSERT_EQ(1u, bubbles.size());
    EXPECT_EQ("stone hint", bubbles[0]->textEntity->text);
    EXPECT_FLOAT_EQ(-50.0f, bubbles[0]->textEntity->y);
}

TEST_F(HintTest, NoHintsWhenThePlayerTurnedThemOff)
{
    GetGameData()->GetCurrentPlayer()->use_hint = false;
    MakeBoard({"a1bc", "cdAb"});
    RunFor(0.6f);
    EXPECT_TRUE(Bubbles().empty());
    // With hints turned off none is used up either, so all four are still there.
    EXPECT_EQ(4u, progress->VecHint.size());
}
