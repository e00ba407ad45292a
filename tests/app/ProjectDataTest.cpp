// The game's own data files must read cleanly with the game's readers.
#include "AppTestSupport.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"

#include <gtest/gtest.h>
#include <set>

using namespace OrbinFramework;

// All loads go into the one shared game data object, and the checks read its lists directly.
// ASSERT stands where going on would prove nothing, EXPECT where the remaining entries are still
// worth reporting.
TEST(ProjectData, EveryDataFileOfTheStartReadsCompletely) {
    apptest::ResetGameData("");
    CGameData* d = GetGameData();
    ASSERT_TRUE(d->LoadNames("data\\Text\\name.xml"));
    EXPECT_FALSE(d->menNames.empty());
    EXPECT_FALSE(d->womenNames.empty());

    for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        EXPECT_TRUE(d->LoadObjectDescriptions(file)) << file;
    // An empty list must stop the test here, because the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(d->objectDescriptions.empty());
    std::set<int> ids;
    for (const SObjectDescription* o : d->objectDescriptions) {
        // insert gives false in second when the id is already in the set, so the later description
        // is the one reported.
        EXPECT_TRUE(ids.insert(o->id).second) << "duplicate id " << o->id;
        EXPECT_NE(NONE, o->type) << "unknown type in description " << o->id;
        EXPECT_FALSE(o->texture.empty()) << o->id;
        // An empty field is accepted. Otherwise one X in any row is enough: rows ".." and ".X"
        // pass through the second.
        if (!o->field.empty()) {
            bool covered = false;
            for (const std::string& row : o->field) covered = covered || row.find('X') != std::string::npos;
            EXPECT_TRUE(covered) << "footprint without an own cell in description " << o->id;
        }
    }

    d->LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
    d->LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
    for (auto* list : {&d->menDress, &d->menHair, &d->womenDress, &d->womenHair}) EXPECT_FALSE(list->empty());
    EXPECT_FALSE(d->menBodyColours.empty());
    EXPECT_FALSE(d->womenBodyColours.empty());

    const struct {
        const char* file;
        int id;
    } lists[] = {{"data\\Location\\replace.xml", MAGIC_PLACE_REPLACE},
                 {"data\\Location\\puzzle.xml", MAGIC_PLACE_PUZZLE},
                 {"data\\Location\\sprout.xml", MAGIC_PLACE_SPROUT},
                 {"data\\Location\\brick.xml", MAGIC_PLACE_BRICK}};
    for (const auto& l : lists) {
        EXPECT_TRUE(d->LoadLevelList(l.file, l.id)) << l.file;
        // With a count of 0 the loop below would check no path, so the count is tested on its own.
        EXPECT_GT(d->GetLevelCount(l.id), 0u) << l.file;
        for (unsigned i = 0; i < d->GetLevelCount(l.id); ++i)
            EXPECT_FALSE(d->GetLevelPath(l.id, i)->path.empty()) << l.file << " level " << i;
    }
    apptest::ResetGameData("");
}
