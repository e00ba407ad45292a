// The members' layered animations in art.txt: the game draws the layers of
// one activity and direction over each other frame by frame, so they must
// share their layout. (Description.cpp is compiled in by ArtgenTest.cpp.)
#include "tools/artgen/Description.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

struct Layout {
    int w, h, frames;
    std::string fps, hot, mode, name;
};

TEST(PoseLayersTest, LayersOfAnActivityShareFramesSizeSpeedAndHotSpot) {
    Description d;
    std::string error;
    ASSERT_TRUE(d.Load(std::string(TARVELO_SOURCE_DIR) + "/tools/artgen/art.txt", error)) << error;
    // (sex or child, activity, direction) -> the first layer's layout.
    std::map<std::tuple<std::string, std::string, std::string>, Layout> first;
    int layers = 0;
    for (const ArtEntry& e : d.Entries()) {
        if (e.Arg("draw") != "pose")
            continue;
        ++layers;
        SCOPED_TRACE(e.name);
        Layout l{e.w, e.h, e.IntArg("frames", 1), e.Arg("fps"), e.Arg("hot"), e.Arg("mode"), e.name};
        EXPECT_EQ(l.mode, "once") << "the game's chains wait for an activity to end";
        // A child's hair follows the shared child body, whatever the sex.
        std::string who = e.IntArg("child", 0) ? "child" : e.Arg("sex");
        auto key = std::make_tuple(who, e.Arg("act"), e.Arg("dir"));
        auto [it, added] = first.emplace(key, l);
        if (added)
            continue;
        const Layout& f = it->second;
        EXPECT_TRUE(f.w == l.w && f.h == l.h && f.frames == l.frames && f.fps == l.fps && f.hot == l.hot)
            << "does not line up with " << f.name;
    }
    EXPECT_GT(layers, 600);
    // Carrying shows the walking hair: Carry and Walk must line up too.
    for (const char* sex : {"man", "woman"})
        for (const char* dir : {"Left", "Up", "Down", "LeftUp", "LeftDown"}) {
            SCOPED_TRACE(std::string(sex) + " " + dir);
            auto walk = first.find(std::make_tuple(sex, "Walk", dir));
            auto carry = first.find(std::make_tuple(sex, "Carry", dir));
            ASSERT_TRUE(walk != first.end() && carry != first.end());
            EXPECT_TRUE(walk->second.w == carry->second.w && walk->second.h == carry->second.h &&
                        walk->second.frames == carry->second.frames && walk->second.fps == carry->second.fps &&
                        walk->second.hot == carry->second.hot);
        }
}

} // namespace
