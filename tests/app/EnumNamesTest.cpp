/*
 * Checks the lookups between names and numeric ids that the shared game data object offers for
 * human states, object types, foods, tools, family roles and hints. Rows of table, name and value
 * go through two dispatch helpers, so one loop can test several tables in both directions. The
 * tests cover sampled pairs, the results for unknown names and unnamed values, and finally the
 * size of each table.
 */
#include "app/CGameData.h"
#include "app/ObjectType.h"

#include <gtest/gtest.h>

using namespace OrbinFramework;

namespace {

// One row of expectations. The fallback rows use it only from name to value, the unnamed rows only
// from value to name.
struct NameCase {
    const char* table;
    const char* name;
    int value;
};

// A table string that matches none of the tests falls through to the hints, so a misspelt one
// would query the wrong table without an error.
int IdOf(const std::string& table, const std::string& name) {
    CGameData* d = GetGameData();
    if (table == "human") return d->GetHumanStateId(name);
    if (table == "object") return d->GetObjectTypeId(name);
    if (table == "food") return d->GetFoodTypeId(name);
    if (table == "tool") return d->GetToolTypeId(name);
    if (table == "family") return d->GetFamilyRoleId(name);
    return d->GetHintId(name);
}

std::string NameOf(const std::string& table, int value) {
    CGameData* d = GetGameData();
    if (table == "human") return d->GetHumanStateName(value);
    if (table == "object") return d->GetObjectTypeName(value);
    if (table == "food") return d->GetFoodTypeName(value);
    if (table == "tool") return d->GetToolTypeName(value);
    if (table == "family") return d->GetFamilyRoleName(value);
    return d->GetHintName(value);
}

}  // namespace

TEST(EnumNames, NamesAndValuesBothWays) {
    const NameCase cases[] = {
        {"human", "WALK_STATE", 0},          {"human", "SWING_STATE", 31},
        {"human", "FISH_STATE", 32},         {"human", "DEATH", 42},
        {"human", "NONE_STATE", 100},        {"object", "PALM_1_EMPTY", 0},
        {"object", "HUT_DEPOT_WOOD_BASIS_2", 26}, {"object", "WELL", 28},
        {"object", "KINDER_GARTEN", 32},     {"object", "DINO", 59},
        {"object", "MAGIC_PLACE_REPLACE", 61}, {"object", "TOTEM_3_BASIS_2", 75},
        {"object", "PRECIOUS_STONE", 77},    {"object", "WATER_TOWER_BASIS_2", 92},
        {"object", "NONE", 500},             {"object", "MAGIC_PLACE_BRICK", 690},
        {"object", "TOTEM_ICON_BRICK", 780}, {"food", "WANT_EAT_BAKE", 5},
        {"tool", "TOOLS_LASSO", 6},          {"family", "PARENT", 2},
        {"hint", "HINT_FAST_RIGHT_BUTTON", 6}, {"hint", "HINT_FAST_TOOL_SCREEN", 27},
        {"hint", "HINT_FAST_CERTAIN_MATERAIL", 29}, {"hint", "HINT_MATCH3_MOTION", 48},
        {"hint", "HINT_NONE", 60},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the streamed table and key tell which row
    // failed.
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.value, IdOf(c.table, c.name)) << c.table << " " << c.name;
        EXPECT_EQ(c.name, NameOf(c.table, c.value)) << c.table << " " << c.value;
    }
}

TEST(EnumNames, UnknownNamesGiveFallbacksAndUnnamedValuesGiveEmptyNames) {
    // Matching is exact: lower case or a trailing space already makes FISH_STATE unknown, giving
    // 100, the value of NONE_STATE, instead of 32.
    const NameCase fallbacks[] = {
        {"human", "fish_state", 100}, {"human", "FISH_STATE ", 100}, {"object", "", 500},
        {"food", "WANT_EAT_PIZZA", 6}, {"tool", "TOOLS_SPOON", 7},   {"family", "COUSIN", 3},
        {"hint", "HINT_UNKNOWN", 60},
    };
    for (const NameCase& c : fallbacks) EXPECT_EQ(c.value, IdOf(c.table, c.name)) << c.name;

    // The name field is unused here. 27, 31, 60 and 76 are gaps between named object types (26 and
    // 28 have names), so names stored by position instead of by value would fail.
    const NameCase unnamed[] = {
        {"object", "", 27}, {"object", "", 31}, {"object", "", 60}, {"object", "", 76},
        {"object", "", 501}, {"human", "", 43}, {"tool", "", 7}, {"family", "", -1},
        {"hint", "", 61},
    };
    for (const NameCase& c : unnamed) EXPECT_EQ("", NameOf(c.table, c.value)) << c.value;
    // A tool name that is not a tool reads as 7, which writes back empty.
    EXPECT_EQ("", GetGameData()->GetToolTypeName(GetGameData()->GetToolTypeId("TOOLS_SPOON")));
}

TEST(EnumNames, TablesHoldExactlyTheEnumerations) {
    CGameData* d = GetGameData();
    // The sizes catch an added or dropped entry that the sampled pairs would miss, so they must
    // change together with the tables.
    EXPECT_EQ(44u, d->humanStateNames.size());
    EXPECT_EQ(98u, d->objectTypeNames.size());
    EXPECT_EQ(7u, d->foodTypeNames.size());
    EXPECT_EQ(7u, d->toolTypeNames.size());
    EXPECT_EQ(4u, d->familyRoleNames.size());
    EXPECT_EQ(61u, d->hintNames.size());
    // Every name leads back to its own value (names are distinct).
    for (const auto& e : d->objectTypeNames) EXPECT_EQ(e.first, d->GetObjectTypeId(e.second));
    for (const auto& e : d->humanStateNames) EXPECT_EQ(e.first, d->GetHumanStateId(e.second));
    for (const auto& e : d->hintNames) EXPECT_EQ(e.first, d->GetHintId(e.second));
}
