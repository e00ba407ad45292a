/*
 * Checks the countdown bar of a CFieldScreen and what the screen tells its CFieldListener. The
 * fixture's Frame drives the field, and Run repeats it in equal steps while adding up the ticks
 * heard. The bar starts at minus the level time, fills to 0, and after StartTimeBonusCount falls
 * again until the unused time is counted off, which the listener hears once. The tests therefore
 * set the level time, run past the one-second fill, and only then start a count.
 */
#include "KitTestSupport.h"

#include "minigames/kit/CFieldListener.h"
#include "minigames/kit/CFieldScreen.h"

namespace kit_test {
namespace {

class Reports : public CFieldListener {
public:
    void OnFieldClosed() override { said.push_back("closed"); }
    void OnTimeBonusCounted() override { said.push_back("counted"); }
    std::vector<std::string> said;
};

// Steps of 1/32 s keep the sums exact.
constexpr float kStep = 1.0f / 32.0f;

class FieldScreenTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        field = new CFieldScreen("field", &reports);
        Manager()->Add(field);
        Frame();  // joins the update
    }
    // Steps of dt; the ticks heard over them.
    int Run(int steps, float dt = 0.05f) {
        int ticks = 0;
        for (int i = 0; i < steps; ++i) {
            Frame(-100, -100, {}, 0, dt);
            // Played returns only the starts since its previous call, so the sum over the frames
            // counts each tick once and the next Run begins from zero.
            ticks += Played("ScoreCnt");
        }
        return ticks;
    }

    Reports reports;
    CFieldScreen* field = nullptr;
};

TEST_F(FieldScreenTest, BarFillsInOneSecondWhateverTheLevelTime) {
    const struct {
        const char* what;
        float time;
        int stepsToFull;  // of 1/32 s
    } cases[] = {
        {"zero time: full at the first update", 0.0f, 1},
        {"two minutes", 120.0f, 32},
        {"five minutes", 300.0f, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A value other than 0 shows that SetLevelTime resets the bar but leaves the elapsed time
        // alone.
        field->elapsedTime = 7.0f;
        field->SetLevelTime(c.time);
        EXPECT_FLOAT_EQ(-c.time, field->barValue);
        EXPECT_FLOAT_EQ(7.0f, field->elapsedTime);
        // With a level time of zero the first update already completes the fill, so there is no
        // half-filled state to look at.
        if (c.stepsToFull > 1) {
            Run(c.stepsToFull - 1, kStep);
            EXPECT_TRUE(field->filling);
            EXPECT_LT(field->barValue, 0.0f);
        }
        Run(1, kStep);
        EXPECT_FALSE(field->filling);
        EXPECT_FLOAT_EQ(0.0f, field->barValue);
    }
}

TEST_F(FieldScreenTest, CountDrainsTheRestInOneSecondWithTicksThenReportsOnce) {
    field->SetLevelTime(100.0f);
    // 40 steps are 1.25 s, enough to finish the fill before the count starts.
    Run(40, kStep);
    field->StartTimeBonusCount();
    // A tick at every 7th step (0.219 s), the report in the 32nd.
    EXPECT_EQ(4, Run(31, kStep));
    EXPECT_TRUE(reports.said.empty());
    // Ticks fell in steps 7, 14, 21 and 28; step 32 ends the count only 4 steps after the last
    // one, so it is silent.
    EXPECT_EQ(0, Run(1, kStep));
    EXPECT_EQ(std::vector<std::string>{"counted"}, reports.said);
    EXPECT_FALSE(field->counting);
    EXPECT_FLOAT_EQ(-100.0f, field->barValue);
    EXPECT_EQ(0, Run(10, kStep));
    EXPECT_EQ(1u, reports.said.size());

    // The accumulator kept 4 steps, so a second count ticks after 3.
    field->StartTimeBonusCount();
    // 4 kept steps plus 2 make 6, one short of a tick; the next step makes 7.
    EXPECT_EQ(0, Run(2, kStep));
    EXPECT_EQ(1, Run(1, kStep));
}

TEST_F(FieldScreenTest, CountEndsWithThePartOfTheTimeLeft) {
    const struct {
        const char* what;
        float elapsed;
        int steps;        // of 1/32 s until the report
        // The bar ends at elapsed minus level time: 50 - 100 = -50 and 130 - 100 = 30. Draining
        // 100 takes 32 steps, so the 50 left take 16.
        float barAtEnd;
    } cases[] = {
        {"half the time left: half a second", 50.0f, 16, -50.0f},
        {"none left: first update", 100.0f, 1, 0.0f},
        {"played beyond the time: first update, bar set above 0", 130.0f, 1, 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.said.clear();
        field->SetLevelTime(100.0f);
        Run(40, kStep);
        // Set after the fill and right before the count, so that the count starts from exactly
        // this value.
        field->elapsedTime = c.elapsed;
        field->StartTimeBonusCount();
        Run(c.steps - 1, kStep);
        EXPECT_TRUE(reports.said.empty());
        Run(1, kStep);
        EXPECT_EQ(std::vector<std::string>{"counted"}, reports.said);
        EXPECT_FLOAT_EQ(c.barAtEnd, field->barValue);
    }
}

TEST_F(FieldScreenTest, TimeIsOverOnlyPastTheLevelTime) {
    field->SetLevelTime(60.0f);
    // Exactly 60 s still counts as in time; the limit has to be exceeded.
    for (float elapsed : {59.0f, 60.0f}) {
        field->elapsedTime = elapsed;
        EXPECT_FALSE(field->IsTimeOver()) << elapsed;
    }
    field->elapsedTime = 60.01f;
    EXPECT_TRUE(field->IsTimeOver());
    EXPECT_FALSE(field->IsLevelComplete());
    field->ClearField();
    EXPECT_EQ(std::vector<std::string>{"closed"}, reports.said);
}

TEST_F(FieldScreenTest, PausedFieldNeitherFillsNorCounts) {
    for (bool ownFlag : {true, false}) {
        SCOPED_TRACE(ownFlag ? "own flag" : "parent paused");
        auto* screen = new CEntity;
        Manager()->Add(screen);
        field->AttachTo(screen);
        field->SetLevelTime(10.0f);
        (ownFlag ? static_cast<CEntity*>(field) : screen)->Pause();
        // Unpaused, 8 steps would have raised the bar by a quarter, from -10 to -7.5.
        Run(8, kStep);
        EXPECT_FLOAT_EQ(-10.0f, field->barValue);
        (ownFlag ? static_cast<CEntity*>(field) : screen)->Resume();
        Run(40, kStep);
        field->StartTimeBonusCount();
        (ownFlag ? static_cast<CEntity*>(field) : screen)->Pause();
        // 40 steps would outlast the whole one-second count, so a count still open afterwards
        // shows that the pause held it.
        Run(40, kStep);
        EXPECT_TRUE(field->counting);
        EXPECT_FLOAT_EQ(0.0f, field->barValue);
        EXPECT_EQ(0, Played("ScoreCnt"));
        (ownFlag ? static_cast<CEntity*>(field) : screen)->Resume();
        Run(40, kStep);
        EXPECT_FALSE(field->counting);
        // The field is used again in the second pass, so it leaves the screen before that is
        // killed.
        field->Detach();
        screen->Kill();
    }
}

}  // namespace
}  // namespace kit_test
