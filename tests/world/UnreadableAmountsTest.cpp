// An amount of a saved island that cannot be read takes the value a new
// island holds there. An island, each of its amounts in turn unreadable
// wherever it stands, reads back as the island it was: saved again, it is
// the island's save.
#include "WorldTestSupport.h"

#include "app/CLoadRepairs.h"
#include "platform/os/PathResolver.h"
#include "support/DamagedField.h"
#include "tribe/CHumanEntity.h"
#include "tribe/body/CBodyBacketEntity.h"

#include <filesystem>
#include <memory>
#include <vector>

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
    // Each field in turn made unreadable (every text no reader takes)
    // wherever it stands in a copy of the island: each copy loads and saves
    // as the island itself does, with one repair line for each value.
    void ExpectEachUnreadableFieldReadsAsTheIslandHoldsIt(const std::string& island,
                                                         const std::vector<DamagedField>& fields) {
        const std::string text = apptest::ReadFile(island);
        int repairs = 0;
        const std::string expected = LoadedAndSaved(island, &repairs);
        ASSERT_EQ(repairs, 0);
        for (const DamagedField& field : fields) {
            for (const std::string& unreadable : UnreadableNumberTexts()) {
                SCOPED_TRACE(std::string(field.element) + " " + field.name + " = " + unreadable.substr(0, 12));
                int changed = 0;
                apptest::WriteFile(folder.File("damaged.xml"), apptest::Edited(text, [&](TiXmlElement& base) {
                    changed = DamageField(base, field, unreadable);
                }));
                ASSERT_GT(changed, 0) << "the island holds the field";
                EXPECT_EQ(LoadedAndSaved(folder.File("damaged.xml"), &repairs), expected);
                EXPECT_EQ(repairs, changed) << "one line for each value";
            }
        }
    }
    // A small starting island, in the data folder the game reads it from,
    // whose members differ from a newborn in every amount a member's record
    // stands in for (needs, skills, what is gathered and carried, facing,
    // ages, look and voice), so that a newborn's value in place of the
    // record's shows in the save. Both are men of one voice: newborns'
    // voices would part (each takes one no other man has). The data folder
    // is the scratch folder until the test ends.
    void UseStartingIslandUnlikeANewborn() {
        std::filesystem::create_directories(folder.File("data/Map"));
        CTerrainEntity* w = MakeWorld(12, 8);
        const struct {
            int id;
            float age, endYear;
            int facing;
            StructNeeds needs;
            float skills[5];
            float gathered;
            int carried;
            SAppearance look;
        } members[] = {
            {1, 24.5f, 55.0f, 5, Needs(3.5f, 4.25f, 5.5f, 1.75f), {1.5f, 2.25f, 0.5f, 2.75f, 1.25f}, 4.0f, 3,
             SAppearance(true, 0xFFC08040u, Item(3, 0xFF204060u), Item(2, 0xFF603020u), 4)},
            {2, 31.0f, 58.5f, 1, Needs(2.5f, 6.25f, 0.5f, 3.75f), {0.75f, 1.75f, 2.5f, 0.25f, 2.0f}, 7.5f, 5,
             SAppearance(true, 0xFFD0A070u, Item(2, 0xFF406080u), Item(3, 0xFF302010u), 6)},
        };
        for (const auto& m : members) {
            CHumanEntity* h = w->AddHuman(hgeVector(3.0f + 2 * m.id, 4), m.id, m.age, false, m.look,
                                          "Member " + std::to_string(m.id), 2);
            ASSERT_NE(h, nullptr);
            static_cast<StructNeeds&>(*h) = m.needs;
            h->SetLumberer(m.skills[0]);
            h->SetBuilder(m.skills[1]);
            h->SetGatherer(m.skills[2]);
            h->SetFisherman(m.skills[3]);
            h->SetGetter(m.skills[4]);
            h->amount = m.gathered;
            ASSERT_NE(h->basket, nullptr);
            h->basket->carriedItem = m.carried;
            h->SetEndYear(m.endYear);
            h->SetDirection(m.facing);
        }
        ASSERT_TRUE(w->Save(folder.File("data/Map/island_1.xml")));
        w->Kill();
        Frame(0, 0);
        UseScratchDataFolder();
    }
    static StructNeeds Needs(float hunger, float thirst, float vivacity, float tiredness) {
        StructNeeds needs;
        needs.hunger = hunger;
        needs.thirst = thirst;
        needs.vivacity = vivacity;
        needs.tiredness = tiredness;
        return needs;
    }
    static SDressItem Item(int type, uint32_t colour) {
        SDressItem item;
        item.type = type;
        item.colour = colour;
        return item;
    }

    // The scratch folder as the data folder, until the test ends however
    // it ends.
    void UseScratchDataFolder() {
        rootBack = std::make_unique<RootBack>(RootBack{PathResolver::DataRoot()});
        PathResolver::SetDataRoot(folder.Path());
    }
    struct RootBack {
        std::string root;
        ~RootBack() { PathResolver::SetDataRoot(root); }
    };
    std::unique_ptr<RootBack> rootBack;
};

// An amount of the island itself (a site's, an object's cargo) that cannot
// be read takes what a new site of that object holds, as the starting
// island as the build bakes it holds them.
TEST_F(UnreadableAmountsTest, EachAmountOfTheStartingIslandUnreadableReadsAsTheNewIslandHoldsIt) {
    const std::vector<DamagedField> fields = {
        {"build_obj", "MaxWood", true},     {"build_obj", "MaxStones", true},   {"build_obj", "MaxSkines", true},
        {"build_obj", "Building", true},    {"build_obj", "MaxBuilding", true}, {"build_obj", "id", true},
        {"build_obj", "Wood", true},        {"build_obj", "Stones", true},      {"build_obj", "Skines", true},
        {"build_obj", "WoodTimer", true},   {"build_obj", "StonesTimer", true}, {"build_obj", "SkinesTimer", true},
        {"build_obj", "CurrState", true},   {"build_obj", "MaxState", true},    {"object", "cargo", false},
    };
    ExpectEachUnreadableFieldReadsAsTheIslandHoldsIt(kIsland, fields);
}

// Every amount of a member of the starting island that cannot be read takes
// the starting island's value for that member, never a newborn's: the
// starting island here differs from a newborn in each of them.
TEST_F(UnreadableAmountsTest, EachAmountOfAStartingMemberUnreadableReadsAsTheStartingIslandHoldsIt) {
    UseStartingIslandUnlikeANewborn();
    const std::vector<DamagedField> fields = {
        {"human", "Year", false},          {"human", "EndYear", false},        {"human", "Music", false},
        {"human", "body_state", true},     {"needs", "Hunger", false},         {"needs", "Thirst", false},
        {"needs", "Vivacity", false},      {"needs", "Tiredness", false},      {"proffesion", "Lumberer", false},
        {"proffesion", "Builder", false},  {"proffesion", "Gatherer", false},  {"proffesion", "Fisherman", false},
        {"proffesion", "Getter", false},   {"Gather", "Value", false},         {"BodyBacket", "backet_collect", false},
        {"Interface", "ColorBody", true},  {"Interface", "DressType", true},   {"Interface", "DressColor", true},
        {"Interface", "HairType", true},   {"Interface", "HairColor", true},   {"Interface", "face", true},
    };
    ExpectEachUnreadableFieldReadsAsTheIslandHoldsIt(folder.File("data/Map/island_1.xml"), fields);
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
    UseScratchDataFolder();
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
