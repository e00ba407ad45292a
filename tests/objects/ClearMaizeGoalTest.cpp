// The maize task's goal: no field ripe and the mill holding corn. Each case
// has its own island: a met goal's victory window pauses the island screen,
// which refuses a second window.
#include "objects/BuildTestSupport.h"

#include "hud/tasks/CCollectionMaizeTask.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"

#include <cctype>
#include <ostream>
#include <string>

namespace objects_test {
namespace {

// Each case sets up one field, or only its first building stage, and a mill if asked, runs the
// task's Update once and compares its done flag with the expected result. The task gets its world
// by hand and reads the state of the field and the mill from there, so both have to be in place
// before Update.
struct MaizeCase {
    const char* what;
    bool mill;
    int corn;
    bool ripeField;
    bool stageOnly;
    bool met;
};

void PrintTo(const MaizeCase& c, std::ostream* os) { *os << c.what; }

class ClearMaizeGoalTest : public BuildTest, public ::testing::WithParamInterface<MaizeCase> {};

TEST_P(ClearMaizeGoalTest, MetOnlyWithoutRipeFieldsAndWithCornInTheMill) {
    const MaizeCase& c = GetParam();
    Describe(40, GARTEN, {"XX", "XX"});
    Describe(41, GARTEN_BASIS_1, {"XX", "XX"});
    Describe(43, MILL, {"XX", "XX"});
    CCollectionMaizeTask task;
    task.world = world;
    CObject* placed = world->CreateObject(c.stageOnly ? 41 : 40, hgeVector(5, 5), false);
    ASSERT_NE(placed, nullptr);
    // A building stage is not a CGardenEntity, so the cast gives null and no growth is set. For a
    // real field, stage 3 is ripe and stage 1 is not.
    if (auto* field = dynamic_cast<CGardenEntity*>(placed)) field->SetStage(c.ripeField ? 3 : 1);
    // The static cast relies on id 43 being described as MILL above.
    if (c.mill) static_cast<CMillEntity*>(world->CreateObject(43, hgeVector(20, 5), false))->SetWheat(c.corn);
    task.Update(0.1f);
    EXPECT_EQ(task.done, c.met);
    // The victory window of a met goal.
    Run(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearMaizeGoalTest,
                         ::testing::Values(MaizeCase{"no mill", false, 0, false, false, false},
                                           MaizeCase{"a ripe field", true, 2, true, false, false},
                                           MaizeCase{"no corn", true, 0, false, false, false},
                                           MaizeCase{"only a field stage", true, 1, false, true, true},
                                           MaizeCase{"met", true, 1, false, false, true}),
                         [](const ::testing::TestParamInfo<MaizeCase>& info) {
                             // GoogleTest does not accept spaces in the names of parameterised
                             // tests, so only letters and digits are kept: "a ripe field" becomes
                             // "aripefield". The texts must still differ from each other after
                             // that.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
}  // namespace objects_test
