// An amount of a saved island that cannot be read takes the value a new
// island holds there. The starting island as the build bakes it, each of
// its amounts in turn unreadable wherever it stands, reads back as the
// island it was: saved again, it is the starting island's save.
#include "WorldTestSupport.h"

#include "app/CLoadRepairs.h"
#include "platform/os/PathResolver.h"
#include "support/DamagedField.h"
#include "tribe/CHumanEntity.h"

#include <tinyxml.h>

namespace world_test {
namespace {

class UnreadableAmountsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        ASSERT_FALSE(GetGameData()->objectDescriptions.empty());
    }
    // The island at the path loaded into a new world and saved again;
    // `repairs` counts what the load reported.
    std::string LoadedAndSaved(const std::string& path, int* repairs) {
        CTerrainEntity* w = MakeWorld();
        CLoadRepairs load(path);
        if (!w->Load(path)) return "not loaded";
        *repairs = load.Count();
        const std::string out = folder.File("saved.xml");
        w->Save(out);
        w->Kill();
        Frame(0, 0);
        return apptest::ReadFile(out);
    }
};

TEST_F(UnreadableAmountsTest, EachAmountOfTheStartingIslandUnreadableReadsAsTheNewIslandHoldsIt) {
    const std::string shipped = apptest::ReadFile(kIsland);
    int repairs = 0;
    const std::string expected = LoadedAndSaved(kIsland, &repairs);
    ASSERT_EQ(repairs, 0);
    const DamagedField fields[] = {
        {"build_obj", "MaxWood", true},     {"build_obj", "MaxStones", true},   {"build_obj", "MaxSkines", true},
        {"build_obj", "Building", true},    {"build_obj", "MaxBuilding", true}, {"build_obj", "id", true},
        {"build_obj", "Wood", true},        {"build_obj", "Stones", true},      {"build_obj", "Skines", true},
        {"build_obj", "WoodTimer", true},   {"build_obj", "StonesTimer", true}, {"build_obj", "SkinesTimer", true},
        {"build_obj", "CurrState", true},   {"build_obj", "MaxState", true},    {"object", "cargo", false},
        // Every member's amounts: the starting island's values for its members.
        {"human", "Year", false},           {"human", "EndYear", false},        {"human", "Music", false},
        {"human", "body_state", true},      {"needs", "Hunger", false},         {"needs", "Thirst", false},
        {"needs", "Vivacity", false},       {"needs", "Tiredness", false},      {"proffesion", "Lumberer", false},
        {"proffesion", "Builder", false},   {"proffesion", "Gatherer", false},  {"proffesion", "Fisherman", false},
        {"proffesion", "Getter", false},    {"Gather", "Value", false},         {"BodyBacket", "backet_collect", false},
        {"Interface", "ColorBody", true},   {"Interface", "DressType", true},   {"Interface", "DressColor", true},
        {"Interface", "HairType", true},    {"Interface", "HairColor", true},   {"Interface", "face", true},
    };
    for (const DamagedField& field : fields) {
        for (const std::string& text : UnreadableNumberTexts()) {
            SCOPED_TRACE(std::string(field.element) + " " + field.name + " = " + text.substr(0, 12));
            int changed = 0;
            apptest::WriteFile(folder.File("damaged.xml"), apptest::Edited(shipped, [&](TiXmlElement& base) {
                changed = DamageField(base, field, text);
            }));
            ASSERT_GT(changed, 0) << "the starting island holds the field";
            EXPECT_EQ(LoadedAndSaved(folder.File("damaged.xml"), &repairs), expected);
            EXPECT_EQ(repairs, changed) << "one line for each value";
        }
    }
}

// A member born in play has no record on the starting island: its
// unreadable amounts take what a newborn gets.
TEST_F(UnreadableAmountsTest, AnUnreadableAmountOfAMemberBornInPlayReadsAsANewbornsValue) {
    // A fifth member (id 99) beside the starting four, every amount of it
    // unreadable.
    const DamagedField fields[] = {
        {"human", "Year", false},         {"human", "EndYear", false},       {"human", "body_state", true},
        {"needs", "Hunger", false},       {"needs", "Thirst", false},        {"needs", "Vivacity", false},
        {"needs", "Tiredness", false},    {"proffesion", "Lumberer", false}, {"proffesion", "Builder", false},
        {"proffesion", "Gatherer", false}, {"proffesion", "Fisherman", false}, {"proffesion", "Getter", false},
        {"Gather", "Value", false},
    };
    apptest::WriteFile(folder.File("born.xml"), apptest::Edited(apptest::ReadFile(kIsland), [&](TiXmlElement& base) {
        TiXmlElement* humans = base.FirstChildElement("Main")->FirstChildElement("Humans");
        TiXmlElement born = *humans->FirstChildElement("human");
        born.SetAttribute("Id", "99");
        born.SetAttribute("Name", "Kai");
        if (TiXmlElement* family = born.FirstChildElement("family")) born.RemoveChild(family);
        for (const DamagedField& f : fields) DamageField(born, f, "NaN");
        humans->InsertEndChild(born);
    }));

    CTerrainEntity* w = MakeWorld();
    ASSERT_TRUE(w->Load(folder.File("born.xml")));
    const CHumanEntity* kai = w->FindHumanById(99);
    ASSERT_NE(kai, nullptr);
    CHumanEntity* baby = w->BirthBaby(w->FindHumanById(1), w->FindHumanById(2));
    ASSERT_NE(baby, nullptr);
    EXPECT_FLOAT_EQ(kai->age, baby->age);
    EXPECT_GE(kai->endYear, 43.0f) << "a newborn's end year, not 0";
    EXPECT_LE(kai->endYear, 50.0f);
    EXPECT_EQ(kai->facing, baby->facing);
    for (float StructNeeds::*need : {&StructNeeds::hunger, &StructNeeds::thirst, &StructNeeds::vivacity,
                                     &StructNeeds::tiredness})
        EXPECT_FLOAT_EQ(kai->*need, baby->*need);
    for (int (StructProfession::*level)() const :
         {&StructProfession::GetLumbererLevel, &StructProfession::GetBuilderLevel,
          &StructProfession::GetGathererLevel, &StructProfession::GetFishermanLevel,
          &StructProfession::GetGetterLevel})
        EXPECT_EQ((kai->*level)(), (baby->*level)());
    EXPECT_FLOAT_EQ(kai->GetLumbererProgress(), baby->GetLumbererProgress());
    w->Kill();
    Frame(0, 0);
}

// The starting island is read for a member's amount that cannot be read
// only, and then once per load: a clean save does not open it. The data
// folder here holds no starting island, so each attempt logs a line
// naming it.
TEST_F(UnreadableAmountsTest, TheStartingIslandIsOpenedOnlyForAnUnreadableAmountAndOnceALoad) {
    const std::string shipped = apptest::ReadFile(kIsland);
    // The data folder given back however the test ends.
    struct RootBack {
        std::string root;
        ~RootBack() { PathResolver::SetDataRoot(root); }
    } back{PathResolver::DataRoot()};
    PathResolver::SetDataRoot(folder.Path());
    const struct {
        const char* what;
        DamagedField field;  // every member's, when it has a name
        const char* text;
        int opened;
    } cases[] = {
        {"a clean save", {"needs", "", false}, "", 0},
        {"every member's hunger out of range", {"needs", "Hunger", false}, "1e9", 0},
        {"every member's hunger unreadable", {"needs", "Hunger", false}, "NaN", 1},
        {"every member's hair colour unseen", {"Interface", "HairColor", true}, "0x10", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int changed = 0;
        apptest::WriteFile(folder.File("save.xml"), apptest::Edited(shipped, [&](TiXmlElement& base) {
            if (*c.field.name) changed = DamageField(*base.FirstChildElement("Main")->FirstChildElement("Humans"), c.field, c.text);
        }));
        if (*c.field.name) {
            ASSERT_GT(changed, 1) << "more than one member";
        }
        hge_test::ClearLog();
        CTerrainEntity* w = MakeWorld();
        ASSERT_TRUE(w->Load(folder.File("save.xml")));
        int opened = 0;
        for (const std::string& line : hge_test::LogLines()) opened += line.find("island_1.xml") != std::string::npos;
        EXPECT_EQ(opened, c.opened);
        w->Kill();
        Frame(0, 0);
    }
}

}  // namespace
}  // namespace world_test
