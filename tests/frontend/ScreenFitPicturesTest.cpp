// The screen-fit check of what the pictures show: a task window's picture
// shows what its task asks (the goods to gather, the building to build), and
// a story slide shows as many totems as stand when it is told. Read from the
// art description the generator paints from and from the task files.
#include "tools/artgen/Description.cpp"

#include "hud/story/StorySlides.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using OrbinFramework::StorySlide;

// A task file as far as its picture goes.
struct STaskAsks {
    std::string file, kind, picture;
    std::vector<std::string> types;
};

STaskAsks ReadTask(const std::string& file, const std::string& text) {
    STaskAsks task{file, {}, {}, {}};
    std::smatch m;
    if (std::regex_search(text, m, std::regex("<task\\s+type=\"([^\"]+)\""))) task.kind = m[1];
    if (std::regex_search(text, m, std::regex("<texture>\\s*([^<\\s]+)\\s*</texture>"))) task.picture = m[1];
    const std::regex type("<t\\s+type=\"([^\"]+)\"|<t>\\s*([^<\\s]+)\\s*</t>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), type); it != std::sregex_iterator(); ++it)
        task.types.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    return task;
}

// The chain's tasks in their order, from the task list of the data folder.
std::vector<STaskAsks> ShippedTasks() {
    const std::string folder = std::string(TARVELO_SOURCE_DIR) + "/data/Task/";
    const std::string list = ReadWholeFile(folder + "locations_task.xml");
    std::vector<STaskAsks> tasks;
    const std::regex entry("<task>[^<]*[\\\\/]([^\\\\/<]+)</task>");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        tasks.push_back(ReadTask((*it)[1], ReadWholeFile(folder + (*it)[1].str())));
    return tasks;
}

const ArtEntry* Picture(const Description& art, const std::string& name) {
    for (const ArtEntry& e : art.Entries())
        if (e.kind == "sprite" && e.name == name) return &e;
    return nullptr;
}

// What a picture shows: the goods of an icon ("sym=a+b+c", one symbol a
// good), or the building or crop it draws.
std::set<std::string> Shows(const ArtEntry& e) {
    std::set<std::string> shown;
    const std::string draw = e.Arg("draw");
    if (draw == "icon") {
        const std::string sym = e.Arg("sym");
        for (size_t from = 0, to = 0; to != std::string::npos; from = to + 1) {
            to = sym.find('+', from);
            shown.insert(sym.substr(from, to - from));
        }
    } else if (draw == "building") {
        shown.insert(e.Arg("kind"));
    } else {
        shown.insert(draw);
    }
    return shown;
}

std::string Joined(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Each good a gathering task names, as the pictures' symbols draw it; and
// the place it may be shown by instead (the stable's dinosaurs lay eggs).
const std::map<std::string, std::string> kGoodSymbols = {{"banan", "banana"}, {"coco", "coconut"},
                                                         {"stones", "stones"}, {"skines", "skins"},
                                                         {"woods", "wood"},   {"eggs", "egg"}};
const std::map<std::string, std::string> kGoodPlaces = {{"eggs", "stable"}};
// Each building a building task names, as the pictures draw it (one hut
// stands for the three), and what the other kinds of task show.
const std::map<std::string, std::string> kBuildingKinds = {
    {"HUT_SHAMAN", "shaman"}, {"HUT_1", "hut1"},     {"HUT_2", "hut1"},     {"HUT_3", "hut1"},    {"WELL", "well"},
    {"TOTEM_1", "totem1"},    {"TOTEM_2", "totem2"}, {"TOTEM_3", "totem3"}, {"SHIPYARD", "shipyard"}};
const std::map<std::string, std::string> kTaskKindShows = {{"fire", "camp"}, {"clear_maize", "maize"}};

// One line per task whose picture does not show what it asks: a player
// reads the picture first.
std::vector<std::string> TaskPictureProblems(const Description& art, const std::vector<STaskAsks>& tasks) {
    std::vector<std::string> problems;
    for (const STaskAsks& task : tasks) {
        const ArtEntry* picture = Picture(art, task.picture);
        if (!picture) {
            problems.push_back(task.file + ": its picture " + task.picture + " is not in the art description");
            continue;
        }
        const std::set<std::string> shown = Shows(*picture);
        std::set<std::string> asked, instead;
        bool known = true;
        if (task.kind == "gather_all" || task.kind == "collection") {
            for (const std::string& good : task.types) {
                auto symbol = kGoodSymbols.find(good);
                if (symbol == kGoodSymbols.end()) {
                    known = false;
                    continue;
                }
                asked.insert(symbol->second);
                auto place = kGoodPlaces.find(good);
                instead.insert(place != kGoodPlaces.end() ? place->second : symbol->second);
            }
        } else if (task.kind == "build") {
            for (const std::string& building : task.types) {
                auto kind = kBuildingKinds.find(building);
                if (kind == kBuildingKinds.end())
                    known = false;
                else
                    asked.insert(kind->second);
            }
            instead = asked;
        } else if (auto shows = kTaskKindShows.find(task.kind); shows != kTaskKindShows.end()) {
            asked = instead = {shows->second};
        } else {
            known = false;
        }
        if (!known) {
            problems.push_back(task.file + ": a task of kind " + task.kind + " asking for what this check does not know");
            continue;
        }
        if (shown != asked && shown != instead)
            problems.push_back(task.file + " asks for " + Joined(asked) + "; its picture " + task.picture + " shows " +
                               Joined(shown));
    }
    return problems;
}

// The totems the chain builds: one a totem its building tasks name.
int TotemsBuilt(const std::vector<STaskAsks>& tasks) {
    std::set<std::string> totems;
    for (const STaskAsks& task : tasks)
        if (task.kind == "build")
            for (const std::string& building : task.types)
                if (building.rfind("TOTEM_", 0) == 0) totems.insert(building);
    return static_cast<int>(totems.size());
}

// One line per story slide that shows another number of totems than stand
// when it is told: none before the first task, every one the chain builds
// after the last.
std::vector<std::string> StorySlideProblems(const Description& art, const std::vector<StorySlide>& opening,
                                            const std::vector<StorySlide>& closing, int totemsBuilt) {
    std::vector<std::string> problems;
    auto check = [&](const std::vector<StorySlide>& slides, const std::string& story, int standing) {
        for (const StorySlide& slide : slides) {
            const ArtEntry* picture = Picture(art, slide.first);
            if (!picture) {
                problems.push_back("the " + story + " story's slide " + slide.first + " is not in the art description");
                continue;
            }
            const int shown = picture->IntArg("totems", 0);
            if (shown != standing)
                problems.push_back("the " + story + " story's slide " + slide.first + " shows " +
                                   std::to_string(shown) + " totems; " + std::to_string(standing) +
                                   " stand when it is told");
        }
    };
    check(opening, "opening", 0);
    check(closing, "closing", totemsBuilt);
    return problems;
}

Description ShippedArt() {
    Description art;
    std::string error;
    EXPECT_TRUE(art.Load(std::string(TARVELO_SOURCE_DIR) + "/tools/artgen/art.txt", error)) << error;
    return art;
}

TEST(ScreenFitPictures, EveryTaskPictureShowsWhatItsTaskAsks) {
    const std::vector<STaskAsks> tasks = ShippedTasks();
    ASSERT_EQ(tasks.size(), 13u);
    for (const std::string& problem : TaskPictureProblems(ShippedArt(), tasks)) ADD_FAILURE() << problem;
}

TEST(ScreenFitPictures, EveryStorySlideShowsTheTotemsStandingWhenItIsTold) {
    const std::vector<STaskAsks> tasks = ShippedTasks();
    ASSERT_EQ(TotemsBuilt(tasks), 3);
    for (const std::string& problem :
         StorySlideProblems(ShippedArt(), OrbinFramework::StartStorySlides(), OrbinFramework::EndStorySlides(),
                            TotemsBuilt(tasks)))
        ADD_FAILURE() << problem;
}

// A tiny description and task list, each case breaking one picture: the
// rules report exactly that picture.
TEST(ScreenFitPictures, FindsAPictureThatShowsOtherGoodsOrOtherTotems) {
    const std::string art =
        "sprite Heap a.png 10x10 draw=icon sym=banana+coconut+stones\n"
        "sprite Eggs b.png 10x10 draw=building kind=stable\n"
        "sprite Well c.png 10x10 draw=building kind=well\n"
        "sprite Before d.png 10x10 draw=slide scene=1\n"
        "sprite After e.png 10x10 draw=slide scene=5 totems=2\n";
    Description d;
    std::string error;
    ASSERT_TRUE(d.Parse(art, error)) << error;
    const std::vector<STaskAsks> tasks = {
        ReadTask("gather.xml", "<task type=\"gather_all\"><texture>Heap</texture><types>"
                               "<t type=\"banan\" value=\"1\"/><t type=\"coco\" value=\"1\"/>"
                               "<t type=\"eggs\" value=\"1\"/></types></task>"),
        ReadTask("eggs.xml", "<task type=\"collection\"><texture>Eggs</texture><types><t>eggs</t></types></task>"),
        ReadTask("well.xml", "<task type=\"build\"><texture>Well</texture><types><t>WELL</t></types></task>"),
        ReadTask("totem.xml", "<task type=\"build\"><texture>Well</texture><types><t>TOTEM_1</t></types></task>"),
    };
    EXPECT_EQ(TaskPictureProblems(d, tasks),
              (std::vector<std::string>{"gather.xml asks for banana, coconut, egg; its picture Heap shows banana, "
                                        "coconut, stones",
                                        "totem.xml asks for totem1; its picture Well shows well"}));
    EXPECT_EQ(StorySlideProblems(d, {{"Before", "T1"}}, {{"After", "T5"}}, 3),
              (std::vector<std::string>{"the closing story's slide After shows 2 totems; 3 stand when it is told"}));
    EXPECT_EQ(StorySlideProblems(d, {{"After", "T5"}}, {}, 3),
              (std::vector<std::string>{"the opening story's slide After shows 2 totems; 0 stand when it is told"}));
}

}  // namespace
