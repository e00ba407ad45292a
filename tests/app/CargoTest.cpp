/*
 * Pins down the arithmetic, wishes and XML form of the cargo bundle and its food part, and the XML
 * form and captions of a family member. Food amounts are floored at zero while the counts of wood,
 * stones and skins may go negative in memory, and grass is left out of several operations. The XML
 * tests write into an element in memory and read it back or parse literal text, so no files are
 * involved. Each test builds its own objects.
 */
#include "AppTestSupport.h"

#include "app/CGameData.h"
#include "app/FamilyRole.h"
#include "app/SCargo.h"
#include "app/SFamilyMember.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <tinyxml.h>

using namespace OrbinFramework;

using apptest::Print;

TEST(Food, AddersStopAtZeroWhileCountsDoNot) {
    SCargo c;
    c.AddBananas(3.0f);
    c.AddBananas(-5.0f);
    EXPECT_FLOAT_EQ(0.0f, c.Banans);
    c.AddGrass(2);
    c.AddGrass(-3);
    EXPECT_EQ(0, c.Grass);
    c.AddWood(3);
    // 3 - 5 stays at -2: a count keeps its debt where the food adders above stop at 0.
    c.AddWood(-5);
    EXPECT_EQ(-2, c.Wood);

    // Subtracting more food than there is leaves 0; counts go negative.
    SCargo stock, cost;
    // Fish gives 2.0 - 3.5, cut to 0, while stones give 1 - 4 = -3.
    stock.Fish = 2.0f;
    stock.Stones = 1;
    cost.Fish = 3.5f;
    cost.Stones = 4;
    SCargo rest = stock - cost;
    EXPECT_FLOAT_EQ(0.0f, rest.Fish);
    EXPECT_EQ(-3, rest.Stones);
    EXPECT_FLOAT_EQ(2.0f, stock.Fish);  // operands untouched
}

TEST(Food, GrassAndWishesStayOutOfBundleArithmetic) {
    SCargo a, b;
    b.Grass = 2;
    b.Bake = 1.5f;
    b.Skines = 4;
    b.WantEat[WANT_EAT_FISH] = true;
    // Copies neither b's two units of grass nor its fish wish; only the amounts that take part in
    // the sum arrive.
    a.Add(b);
    EXPECT_EQ(0, a.Grass);
    EXPECT_FLOAT_EQ(1.5f, a.Bake);
    EXPECT_EQ(4, a.Skines);
    EXPECT_FALSE(a.WantEat[WANT_EAT_FISH]);

    // ClampTo does lower grass, and every amount, to the limit.
    SCargo limit;
    limit.Grass = 1;
    limit.Bake = 1.0f;
    limit.Skines = 10;
    // Set directly, since Add left it at 0. The clamp then lowers grass from 5 to 1 and bake from
    // 1.5 to 1.0, while skins stay at 4, below their limit of 10.
    a.Grass = 5;
    a.ClampTo(limit);
    EXPECT_EQ(1, a.Grass);
    EXPECT_FLOAT_EQ(1.0f, a.Bake);
    EXPECT_EQ(4, a.Skines);
}

TEST(Food, TypeOperationsIgnoreGrassAndNone) {
    SFood f;
    struct Case {
        int type;
        bool accepted;
    } cases[] = {{WANT_EAT_BANAN, true}, {WANT_EAT_COCO, true}, {WANT_EAT_EGGS, true},
                 {WANT_EAT_FISH, true},  {WANT_EAT_GRASS, false}, {WANT_EAT_BAKE, true},
                 {WANT_EAT_NONE, false}, {-1, false}};
    for (const Case& c : cases) {
        // The return value tells whether the type was accepted; a refused type, including the
        // out-of-range -1, must also read as absent afterwards.
        EXPECT_EQ(c.accepted, f.AddByType(c.type, 1.0f)) << c.type;
        EXPECT_EQ(c.accepted, f.HasType(c.type)) << c.type;
    }
    // Even with grass in stock, HasType does not report it.
    f.Grass = 3;
    EXPECT_FALSE(f.HasType(WANT_EAT_GRASS));

    // Wishes for grass and for no food must be dropped without adding an entry, so the map keeps
    // its five keys.
    f.SetWantEat(WANT_EAT_GRASS, true);
    f.SetWantEat(WANT_EAT_NONE, true);
    f.SetWantEat(WANT_EAT_EGGS, true);
    EXPECT_EQ(5u, f.WantEat.size());
    EXPECT_TRUE(f.WantEat[WANT_EAT_EGGS]);
}

TEST(Food, PickAvailableTypeUsesStockNotWishes) {
    SFood f;
    f.Grass = 4;
    // Grass alone counts as no food at all, both for the pick and for HasAny.
    EXPECT_EQ(WANT_EAT_NONE, f.PickAvailableType());
    EXPECT_FALSE(f.HasAny());

    f.Banans = 1.0f;
    f.Fish = 0.5f;
    // Bananas are no longer wished for but remain in stock, so they must still be picked.
    f.SetWantEat(WANT_EAT_BANAN, false);
    std::srand(7);
    std::set<int> seen;
    // Two hundred draws give both stocked types ample chance to appear; comparing whole sets also
    // proves that nothing out of stock is ever drawn here.
    for (int i = 0; i < 200; ++i) seen.insert(f.PickAvailableType());
    EXPECT_EQ((std::set<int>{WANT_EAT_BANAN, WANT_EAT_FISH}), seen);
}

TEST(Food, ClearRestoresAmountsAndWishes) {
    SCargo c;
    c.Wood = 5;
    c.Eggs = 2.0f;
    c.SetWantEat(WANT_EAT_BANAN, false);
    c.SetWantEat(WANT_EAT_BAKE, true);
    // Wishes go back to their starting values, bananas and coconuts on and bake off, rather than
    // all being switched off.
    c.Clear();
    EXPECT_EQ(0, c.Wood);
    EXPECT_FLOAT_EQ(0.0f, c.Eggs);
    EXPECT_TRUE(c.WantEat[WANT_EAT_BANAN]);
    EXPECT_TRUE(c.WantEat[WANT_EAT_COCO]);
    EXPECT_FALSE(c.WantEat[WANT_EAT_BAKE]);
}

TEST(CargoXml, NewBundleFormAndRoundTrip) {
    TiXmlElement parent("player");
    SCargo().WriteXml(&parent);
    // Compares the exact text, so renaming or reordering an element in the writer fails here.
    // Grass has an amount but no wish entry.
    EXPECT_EQ(
        "<player><Cargo><Wood>0</Wood><Stones>0</Stones><Skines>0</Skines><Food><Banans>0</Banans>"
        "<Coco>0</Coco><Eggs>0</Eggs><Fish>0</Fish><Grass>0</Grass><Bake>0</Bake><WantEat>"
        "<WANT_EAT_BANAN>1</WANT_EAT_BANAN><WANT_EAT_COCO>1</WANT_EAT_COCO><WANT_EAT_EGGS>0</WANT_EAT_EGGS>"
        "<WANT_EAT_FISH>0</WANT_EAT_FISH><WANT_EAT_BAKE>0</WANT_EAT_BAKE></WantEat></Food></Cargo></player>",
        Print(parent));

    SCargo c;
    c.Wood = -2;
    c.Stones = 7;
    c.Banans = 2.5f;
    c.Grass = 3;
    c.SetWantEat(WANT_EAT_FISH, true);
    TiXmlElement out("x");
    c.WriteXml(&out);
    SCargo back;
    // WriteXml adds a Cargo child to the element it is given, while ReadXml expects the Cargo
    // element itself.
    back.ReadXml(out.FirstChildElement("Cargo"));
    EXPECT_EQ(0, back.Wood);  // no count of a file is negative
    EXPECT_EQ(7, back.Stones);
    EXPECT_FLOAT_EQ(2.5f, back.Banans);
    EXPECT_EQ(3, back.Grass);
    EXPECT_TRUE(back.WantEat[WANT_EAT_FISH]);
}

TEST(CargoXml, ReadingSkipsWhatIsMissingOrUnknown) {
    TiXmlDocument doc;
    doc.Parse(
        "<Cargo><Wood>4</Wood><Stones></Stones><Food><Fish>-1.5</Fish>"
        "<WantEat><WANT_EAT_NONE>1</WANT_EAT_NONE><WANT_EAT_GRASS>1</WANT_EAT_GRASS>"
        "<WANT_EAT_COCO>false</WANT_EAT_COCO></WantEat></Food></Cargo>");
    SCargo c;
    c.Stones = 9;
    c.Eggs = 1.0f;
    // Reading changes just the values it finds: wood becomes 4, fish is raised from -1.5 to 0, and
    // eggs keep their 1.0. The two unknown wishes add no key, and the word false switches off
    // coconuts, which start switched on.
    c.ReadXml(doc.RootElement());
    EXPECT_EQ(4, c.Wood);
    EXPECT_EQ(9, c.Stones);             // empty text is unreadable: the value stays
    EXPECT_FLOAT_EQ(1.0f, c.Eggs);      // missing
    EXPECT_FLOAT_EQ(0.0f, c.Fish);      // no count is negative
    EXPECT_FALSE(c.WantEat[WANT_EAT_COCO]);
    EXPECT_EQ(5u, c.WantEat.size());
    // A null element is accepted and leaves the bundle as it was.
    c.ReadXml(nullptr);
    EXPECT_EQ(4, c.Wood);
}

TEST(FamilyMember, AttributesCaptionsAndUnknownRoles) {
    SFamilyMember m(WIFE, 42);
    TiXmlElement e("member");
    m.WriteXml(&e);
    EXPECT_STREQ("WIFE", e.Attribute("MemberFamily"));
    EXPECT_STREQ("42", e.Attribute("id"));
    SFamilyMember back;
    back.ReadXml(&e);
    EXPECT_EQ(WIFE, back.role);
    EXPECT_EQ(42, back.id);

    // An unknown role name falls back to KINDER; it does not keep the WIFE read just before.
    e.SetAttribute("MemberFamily", "UNCLE");
    back.ReadXml(&e);
    EXPECT_EQ(KINDER, back.role);

    // Role 9 lies outside the four known roles and takes the husband's caption, a different
    // fallback from the one used when reading a name.
    const struct {
        int role;
        const char* key;
    } captions[] = {{HUSBAND, "TEXT_FAMILY_HUSBAND"}, {WIFE, "TEXT_FAMILY_WIFE"},
                    {PARENT, "TEXT_FAMILY_PARENT"},   {KINDER, "TEXT_FAMILY_KINDER"},
                    {9, "TEXT_FAMILY_HUSBAND"}};
    for (const auto& c : captions) EXPECT_EQ(c.key, SFamilyMember(c.role, 1).GetRoleTextKey());

    SFamilyMember odd(9, 1);
    TiXmlElement o("member");
    odd.WriteXml(&o);
    EXPECT_STREQ("", o.Attribute("MemberFamily"));
}
