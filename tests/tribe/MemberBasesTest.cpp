/*
 * Checks the small data parts that make up a member: needs, skills, family links, what is being
 * gathered, and the voice set. They are made on their own, without a world, graphics or sound.
 * Values go in through the setters or through Load, and the tests look at what was kept, since
 * limits and fallbacks are applied on both ways in. Save and Load share one XML parent element, to
 * which each part adds its own child and from which it reads only that one.
 */
#include "app/FamilyRole.h"
#include "app/FoodType.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "tribe/CarriedItem.h"
#include "tribe/SHumanMusic.h"
#include "tribe/StructFamily.h"
#include "tribe/StructGather.h"
#include "tribe/StructNeeds.h"
#include "tribe/StructProfession.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

TEST(MemberBasesTest, NeedsAreClampedToZeroToSeven) {
    const struct {
        const char* what;
        float given;
        float kept;
    } cases[] = {{"inside", 3.5f, 3.5f}, {"below", -0.1f, 0.0f}, {"above", 7.01f, 7.0f}, {"far above", 1e9f, 7.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StructNeeds needs;
        needs.SetHunger(c.given);
        needs.SetThirst(c.given);
        needs.SetVivacity(c.given);
        needs.SetTiredness(c.given);
        EXPECT_EQ(needs.hunger, c.kept);
        EXPECT_EQ(needs.thirst, c.kept);
        EXPECT_EQ(needs.vivacity, c.kept);
        EXPECT_EQ(needs.tiredness, c.kept);
    }
    StructNeeds needs;
    // A fresh set of needs is full, with all four at 7, which gives a satisfaction of 1. Higher
    // means better satisfied, for hunger and thirst as well.
    EXPECT_EQ(needs.wantEat, WANT_EAT_NONE);
    EXPECT_EQ(needs.needCountdown, 5.0f);
    EXPECT_FLOAT_EQ(needs.GetSatisfaction(), 1.0f);
    needs.SetHunger(0);
    needs.SetThirst(7);
    needs.SetVivacity(3.5f);
    needs.SetTiredness(3.5f);
    // The satisfaction is the sum over its maximum: (0 + 7 + 3.5 + 3.5) / 28 is 0.5. One empty
    // need is evened out by a full one.
    EXPECT_FLOAT_EQ(needs.GetSatisfaction(), 0.5f);
    needs.Reset();
    EXPECT_FLOAT_EQ(needs.GetSatisfaction(), 1.0f);
}

// The level is the whole part and the progress the fraction: 1.25 is level 1 with 0.25 towards the
// next. At the cap of 3 the progress is 0, because 3.5 is cut before it is stored. The setters
// keep -0.5 as it is, and it reads as level 0 with progress 0.5.
TEST(MemberBasesTest, SkillsAreCappedAtThreeWithoutALowerBound) {
    const struct {
        const char* what;
        float given;
        float kept;
        int level;
        float progress;
    } cases[] = {
        {"zero", 0, 0, 0, 0},         {"fraction", 1.25f, 1.25f, 1, 0.25f}, {"cap", 3.5f, 3, 3, 0},
        {"exactly three", 3, 3, 3, 0}, {"negative", -0.5f, -0.5f, 0, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StructProfession p;
        p.SetLumberer(c.given);
        p.SetBuilder(c.given);
        p.SetGatherer(c.given);
        p.SetFisherman(c.given);
        p.SetGetter(c.given);
        for (float v : {p.lumberer, p.builder, p.gatherer, p.fisherman, p.getter}) EXPECT_EQ(v, c.kept);
        for (int l : {p.GetLumbererLevel(), p.GetBuilderLevel(), p.GetGathererLevel(), p.GetFishermanLevel(),
                      p.GetGetterLevel()})
            EXPECT_EQ(l, c.level);
        for (float g : {p.GetLumbererProgress(), p.GetBuilderProgress(), p.GetGathererProgress(),
                        p.GetFishermanProgress(), p.GetGetterProgress()})
            EXPECT_FLOAT_EQ(g, c.progress);
    }
}

// Setting the state it already has keeps the amount, so repeating an order loses nothing; a
// different state sets it to zero, so 2.5 of wood cannot turn into stone. Set gives both values
// and has no such effect.
TEST(MemberBasesTest, GatherDropsTheAmountOnAChangeOfStateAndNamesWhatIsCarried) {
    StructGather g;
    EXPECT_EQ(g.state, NONE_STATE);
    g.Set(CHOP_STATE, 2.5f);
    g.SetState(CHOP_STATE);
    EXPECT_EQ(g.amount, 2.5f);
    g.SetState(QUARRY_STONE);
    EXPECT_EQ(g.amount, 0.0f);

    const struct {
        int state;
        int item;
    } items[] = {
        {CHOP_STATE, ITEM_WOOD},       {GATHER_FRUITS_BANANAS, ITEM_BANANA}, {GATHER_FRUITS_COCO, ITEM_COCO},
        {QUARRY_STONE, ITEM_STONE},    {CURTSEY_GRASS, ITEM_GRASS},        {CURTSEY_PRECIOUS_STONE, ITEM_GEMS},
        {CURTSEY_SKINS, ITEM_SKINS},   {CURTSEY_EGGS, ITEM_EGGS},          {FISH_STATE, ITEM_FISH},
        {PLANT_COLLECT_STATE, ITEM_CORN}, {CARRY_MEAL_STATE, ITEM_MEAL},   {CARRY_BAKE_STATE, ITEM_BREAD},
        {CURTSEY_TOOLS, ITEM_NONE},    {NONE_STATE, ITEM_NONE},
    };
    // Several states map to an item of their own, but a state that gathers nothing to carry, such
    // as CURTSEY_TOOLS, gives ITEM_NONE.
    for (const auto& c : items) {
        SCOPED_TRACE(c.state);
        g.Set(c.state, 1);
        EXPECT_EQ(g.GetCarriedItem(), c.item);
    }
    const struct {
        int state;
        std::vector<int> types;
    } deliveries[] = {
        {CURTSEY_GRASS, {CAMP}},
        {CURTSEY_SKINS, {HUT_DEPOT_WOOD_BASIS_1, HUT_DEPOT_WOOD_BASIS_2, HUT_DEPOT_WOOD}},
        {CURTSEY_EGGS, {HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2, HUT_DEPOT_EAT}},
        {CURTSEY_PRECIOUS_STONE, {HUT_SHAMAN}},
        {CHOP_STATE, {HUT_SHAMAN}},
    };
    for (const auto& c : deliveries) {
        SCOPED_TRACE(c.state);
        g.Set(c.state, 1);
        // The 99 put in beforehand must be gone afterwards: GetDeliveryTypes replaces the list and
        // does not add to it, so a caller may reuse one vector.
        std::vector<int> types{99};
        g.GetDeliveryTypes(types);
        EXPECT_EQ(types, c.types);
    }
}

// An id can appear twice under different roles. Of the two links with id 4, only the earlier WIFE
// goes and PARENT stays, with the order of the rest kept. Removing an id that is not there changes
// nothing.
TEST(MemberBasesTest, FamilyRemovesTheFirstLinkWithAnId) {
    StructFamily f;
    f.AddMember({WIFE, 4});
    f.AddMember({KINDER, 7});
    f.AddMember({PARENT, 4});
    f.RemoveMember(4);
    ASSERT_EQ(f.members.size(), 2u);
    EXPECT_EQ(f.members[0].id, 7);
    EXPECT_EQ(f.members[1].role, PARENT);
    f.RemoveMember(99);
    EXPECT_EQ(f.members.size(), 2u);
    f.Clear();
    EXPECT_TRUE(f.members.empty());
}

// The text is compared as a whole, so the order of the Save calls, the order of attributes and the
// exact spelling of each name all count. Enums are written by name and not by number, so their
// values can be renumbered without breaking saved files, but their names cannot be changed.
TEST(MemberBasesTest, BasesWriteTheirElementsAndReadThemBack) {
    StructNeeds needs;
    needs.SetHunger(1.5f);
    needs.SetThirst(2);
    needs.SetVivacity(0);
    needs.SetTiredness(6.25f);
    needs.wantEat = WANT_EAT_FISH;
    StructProfession p;
    p.SetLumberer(1.5f);
    p.SetGetter(3);
    p.SetShaman(true);
    StructFamily f;
    f.AddMember({HUSBAND, 3});
    f.AddMember({KINDER, 9});
    StructGather g;
    g.Set(FISH_STATE, 0.75f);

    TiXmlElement human("human");
    needs.Save(&human);
    p.Save(&human);
    f.Save(&human);
    g.Save(&human);
    TiXmlPrinter printer;
    // Stream printing leaves out line breaks and indentation, which lets the result be compared
    // with one unbroken string.
    printer.SetStreamPrinting();
    human.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<human>"
              "<needs Hunger=\"1.5\" Thirst=\"2\" Vivacity=\"0\" Tiredness=\"6.25\" WantEat=\"WANT_EAT_FISH\" />"
              "<proffesion Lumberer=\"1.5\" Builder=\"0\" Gatherer=\"0\" Fisherman=\"0\" Getter=\"3\" Shaman=\"1\" />"
              "<family><member MemberFamily=\"HUSBAND\" id=\"3\" /><member MemberFamily=\"KINDER\" id=\"9\" />"
              "</family>"
              "<Gather State=\"FISH_STATE\" Value=\"0.75\" />"
              "</human>");

    StructNeeds needs2;
    StructProfession p2;
    StructFamily f2;
    // A link is put in before loading to show that it survives: it stays at index 0, and the two
    // read from the XML follow it.
    f2.AddMember({PARENT, 1});
    StructGather g2;
    needs2.Load(&human);
    p2.Load(&human);
    f2.Load(&human);
    g2.Load(&human);
    EXPECT_EQ(needs2.hunger, 1.5f);
    EXPECT_EQ(needs2.tiredness, 6.25f);
    EXPECT_EQ(needs2.wantEat, WANT_EAT_FISH);
    EXPECT_EQ(p2.lumberer, 1.5f);
    EXPECT_EQ(p2.getter, 3.0f);
    EXPECT_TRUE(p2.shaman);
    // Reading appends to what is there.
    ASSERT_EQ(f2.members.size(), 3u);
    EXPECT_EQ(f2.members[1].role, HUSBAND);
    EXPECT_EQ(f2.members[2].id, 9);
    EXPECT_EQ(g2.state, FISH_STATE);
    EXPECT_EQ(g2.amount, 0.75f);
}

// Each attribute here is out of range, unknown or missing. Numbers are pulled to the nearest
// limit, so -3 becomes 0, 12 becomes 7 and a skill of 9 becomes 3. Unknown names fall back to the
// NONE value, and a missing Vivacity leaves the 7 it started with.
TEST(MemberBasesTest, ReadingClampsCapsAndFallsBack) {
    TiXmlDocument doc;
    doc.Parse("<human><needs Hunger=\"-3\" Thirst=\"12\" WantEat=\"WANT_EAT_PIZZA\" />"
              "<proffesion Builder=\"9\" Fisherman=\"-1\" Shaman=\"2\" />"
              "<family><member MemberFamily=\"WIFE\" id=\"5\" /><other id=\"6\" /><member id=\"8\" /></family>"
              "<Gather State=\"DANCING\" Value=\"4\" /></human>");
    const TiXmlElement* human = doc.RootElement();
    StructNeeds needs;
    // Set to something other than the default first, so that WANT_EAT_NONE below can only come
    // from Load meeting the unknown name.
    needs.wantEat = WANT_EAT_COCO;
    StructProfession p;
    StructFamily f;
    StructGather g;
    needs.Load(human);
    p.Load(human);
    f.Load(human);
    g.Load(human);
    EXPECT_EQ(needs.hunger, 0.0f);
    EXPECT_EQ(needs.thirst, 7.0f);
    EXPECT_EQ(needs.vivacity, 7.0f);
    EXPECT_EQ(needs.wantEat, WANT_EAT_NONE);
    EXPECT_EQ(p.builder, 3.0f);
    // Load is stricter than the setters, which would have kept the -1.
    EXPECT_EQ(p.fisherman, 0.0f);  // no skill is below none
    EXPECT_TRUE(p.shaman);
    // The element named other is passed over, while a member without a role is still taken with
    // its id.
    ASSERT_EQ(f.members.size(), 2u);
    EXPECT_EQ(f.members[0].id, 5);
    EXPECT_EQ(f.members[1].id, 8);
    EXPECT_EQ(g.state, NONE_STATE);
    // Only the state falls back; the amount of 4 is read and kept even though the state is now
    // NONE_STATE.
    EXPECT_EQ(g.amount, 4.0f);

    // No elements at all: the constructor's values stay.
    TiXmlElement bare("human");
    StructNeeds n2;
    StructProfession p2;
    StructGather g2;
    n2.Load(&bare);
    p2.Load(&bare);
    g2.Load(&bare);
    EXPECT_EQ(n2.hunger, 7.0f);
    EXPECT_FALSE(p2.shaman);
    EXPECT_EQ(g2.state, NONE_STATE);
}

// Packages outside 2 to 5 use the phrases of package 1, but the number itself is stored as given.
// So 0, -1 and 6 all name Man_1 or Woman_1 files while package still says 0, -1 or 6.
TEST(MemberBasesTest, VoiceSetNamesItsPhrasesAndKeepsThePackageNumber) {
    const struct {
        const char* what;
        bool man;
        int package;
        const char* stem;
    } cases[] = {
        {"man 1", true, 1, "Man_1"},       {"woman 5", false, 5, "Woman_5"}, {"man 3", true, 3, "Man_3"},
        {"zero", true, 0, "Man_1"},        {"none", false, -1, "Woman_1"},   {"six", false, 6, "Woman_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SHumanMusic m;
        // Asked for before any package is set, when there are no names to choose from; after
        // SetPackage both indexes must stand at 0 whatever came before.
        m.NextGoSound();
        m.SetPackage(c.man, c.package);
        const std::string s = c.stem;
        EXPECT_EQ(m.package, c.package);
        EXPECT_EQ(m.dialogNames, (std::vector<std::string>{s + "_dialog_1", s + "_dialog_2", s + "_dialog_3"}));
        EXPECT_EQ(m.goNames, (std::vector<std::string>{s + "_go_1", s + "_go_2"}));
        EXPECT_EQ(m.inName, s + "_in");
        EXPECT_EQ(m.dialogIndex, 0);
        EXPECT_EQ(m.goIndex, 0);
    }
}

// No sounds are loaded, so each call returns null, yet the index still moves on. It names the
// phrase to come: three dialog phrases give 1, 2, 0, 1, and two go phrases are back at 0 after two
// calls.
TEST(MemberBasesTest, PhrasesAdvanceAndWrapPerMemberWithoutSounds) {
    SHumanMusic empty;
    EXPECT_EQ(empty.NextDialogSound(), nullptr);
    EXPECT_EQ(empty.NextGoSound(), nullptr);
    EXPECT_EQ(empty.GetInSound(), nullptr);
    EXPECT_EQ(empty.package, -1);

    SHumanMusic a;
    SHumanMusic b;
    a.SetPackage(true, 2);
    b.SetPackage(true, 2);
    std::vector<int> dialog;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.NextDialogSound(), nullptr);
        dialog.push_back(a.dialogIndex);
    }
    EXPECT_EQ(dialog, (std::vector<int>{1, 2, 0, 1}));
    a.NextGoSound();
    a.NextGoSound();
    EXPECT_EQ(a.goIndex, 0);
    a.NextGoSound();
    EXPECT_EQ(a.goIndex, 1);
    // Same package but separate counters: the second member has not spoken and still stands at its
    // first phrases.
    EXPECT_EQ(b.dialogIndex, 0);
    EXPECT_EQ(b.goIndex, 0);
    // Reset drops the names and puts the package back to -1, the same as in a newly made set.
    a.Reset();
    EXPECT_TRUE(a.dialogNames.empty());
    EXPECT_EQ(a.package, -1);
}

}  // namespace
