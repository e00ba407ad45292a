// The dinosaur's body layer: which activity shows in which facing, and which
// activities start over when shown again.
#include "TribeTestSupport.h"

#include "app/HumanState.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "tribe/body/CAnimStateBody.h"
#include "tribe/body/CBodyDinoEntity.h"

using namespace tribe_test;

namespace {

// Checks which direction pictures a dinosaur body shows for a state and a facing, and whether
// showing a state again rewinds them. The fixture adds animation strips to the base script, Body
// loads them, and Shown and FrameOf read the result back from the body's activities and their
// directions. The tables write the facing directly and then call SetState, which shows the picture
// for that facing.
class DinoBodyTest : public TribeTest {
protected:
    std::string ResourceScript() const override {
        std::string script = TribeTest::ResourceScript();
        // All five drawn directions exist for all four activities, so an empty result for feeding
        // upwards at a tree is the body's choice and not a missing strip. Twelve frames at 10 fps
        // last 1.2 s without looping, so the 0.5 s played in the restart test cannot wrap round to
        // frame 0.
        for (const char* a : {"WalkBody", "FeedTreeBody", "FeedGroundBody", "LayEggBody"})
            for (const char* d : {"Left", "Up", "Down", "LeftUp", "LeftDown"})
                script += std::string("Animation \"Dino1_") + a + d +
                          "\" { texture = \"body\" rect = 0, 0, 20, 20 frames = 12 fps = 10 mode = FORWARD,NOLOOP }\n";
        return script;
    }

    CBodyDinoEntity* Body(const std::string& name = "Dino") {
        auto* body = Add(new CBodyDinoEntity);
        body->LoadAnimations(name, 1);
        Frames(1, 0.0f);
        return body;
    }

    // The names of the directions shown now.
    static std::vector<std::string> Shown(const CBodyDinoEntity& body) {
        std::vector<std::string> shown;
        for (const CAnimStateBody* a : body.activities) {
            // Slots can be null: a body loaded under a name without activities leaves them so.
            if (!a) continue;
            for (const CAnimEntity* d : a->directions)
                if (d && !d->IsHidden()) shown.push_back(d->name);
        }
        return shown;
    }

    static int FrameOf(const CBodyDinoEntity& body, int state) {
        const CAnimEntity* a = body.GetAnimation(state, body.facing);
        // -1 stands for no picture, so the check for a frame above 0 catches a missing animation
        // as well as one that did not advance.
        return a && a->animation ? a->animation->GetFrame() : -1;
    }
};

TEST_F(DinoBodyTest, FeedingAtATreeShowsOnlySidewaysAndEggLayingOnlyFacingDown) {
    const struct {
        const char* what;
        int state;
        int facing;
        const char* shown;  // empty: nothing
    } cases[] = {
        {"tree, left", FEED_TREE, 0, "Dino1_FeedTreeBodyLeft"},
        {"tree, right is the mirror", FEED_TREE, 1, "Dino1_FeedTreeBodyLeft"},
        {"tree, up", FEED_TREE, 2, ""},
        {"tree, down", FEED_TREE, 3, ""},
        {"tree, left up", FEED_TREE, 4, ""},
        {"egg, down", LAY_EGG_STATE, 3, "Dino1_LayEggBodyDown"},
        {"egg, left", LAY_EGG_STATE, 0, ""},
        {"egg, left down", LAY_EGG_STATE, 6, ""},
        {"ground, up", FEED_GROUND, 2, "Dino1_FeedGroundBodyUp"},
        {"walk, right down", WALK_STATE, 7, "Dino1_WalkBodyLeftDown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CBodyDinoEntity* body = Body();
        body->facing = c.facing;
        // SetState reports whether the state has an activity, not whether a picture is visible: a
        // tree with facing 2 gives true and shows nothing.
        EXPECT_TRUE(body->SetState(c.state, 4)) << "the state has an activity";
        EXPECT_EQ(body->state, c.state);
        const std::vector<std::string> shown = Shown(*body);
        if (*c.shown)
            EXPECT_EQ(shown, std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(shown.empty());
        body->Kill();
    }
}

TEST_F(DinoBodyTest, ShowingAgainRestartsFeedingButNotWalkingOrEggLaying) {
    const struct {
        const char* what;
        int state;
        int facing;
        int mode, again;
        bool rewound;
    } cases[] = {
        {"walking goes on", WALK_STATE, 0, 4, 4, false},
        {"egg laying goes on", LAY_EGG_STATE, 3, 0, 0, false},
        {"feeding on the ground restarts", FEED_GROUND, 0, 0, 0, true},
        {"feeding at a tree restarts", FEED_TREE, 0, 0, 0, true},
        {"walking in a new mode restarts", WALK_STATE, 0, 4, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CBodyDinoEntity* body = Body();
        body->facing = c.facing;
        ASSERT_TRUE(body->SetState(c.state, c.mode));
        Frames(5, 0.1f);
        const int played = FrameOf(*body, c.state);
        // Playing 0.5 s at 10 fps must first move past frame 0, or finding frame 0 after the
        // second call would not prove a rewind.
        ASSERT_GT(played, 0);
        ASSERT_TRUE(body->SetState(c.state, c.again));
        EXPECT_EQ(FrameOf(*body, c.state) == 0, c.rewound) << "frame " << FrameOf(*body, c.state);
        body->Kill();
    }
}

TEST_F(DinoBodyTest, AStateWithoutActivityOrABodyOfAnotherNameShowsNothing) {
    CBodyDinoEntity* body = Body();
    ASSERT_TRUE(body->SetState(WALK_STATE, 4));
    EXPECT_FALSE(body->SetState(NONE_STATE, 4));
    EXPECT_TRUE(Shown(*body).empty());
    // The state is recorded although SetState returned false, so a later turn finds no activity to
    // bring back into view.
    EXPECT_EQ(body->state, static_cast<int>(NONE_STATE));
    body->SetDirection(3);
    EXPECT_TRUE(Shown(*body).empty()) << "turning keeps the body hidden";

    CBodyDinoEntity* other = Body("Dragon");
    for (const CAnimStateBody* a : other->activities) EXPECT_EQ(a, nullptr);
    EXPECT_FALSE(other->SetState(WALK_STATE, 4));
    EXPECT_TRUE(Shown(*other).empty());
}

}  // namespace
