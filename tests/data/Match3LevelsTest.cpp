// The shipped match-3 levels and map points keep the rules of a level that
// plays well; each rule fails on a small fixture.
#include "Match3Levels.h"
#include "RuleCaseSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using rule_cases::GamePath;
using rule_cases::Lines;

// Findings from the level files and the map points go into one list that is asserted at the end,
// so a single run reports the problems of all levels together.
TEST(Match3Levels, ShippedLevelsAndMapKeepTheRules) {
    const SDeclaredArt art = DeclaredArt(ReadWholeFile(GamePath("data\\Resource\\art.res")) +
                                         ReadWholeFile(GamePath("data\\Resource\\main.res")));
    const std::string list = ReadWholeFile(GamePath("data\\Location\\replace.xml"));
    // The three tags must follow each other with nothing between them. An entry laid out otherwise
    // does not match and is skipped without a message of its own; the count after the loop is what
    // notices it.
    static const std::regex level(R"(<level><path>([^<]*)</path><x>([^<]*)</x><y>([^<]*)</y></level>)");
    std::vector<std::pair<float, float>> points;
    std::vector<std::string> problems;
    // A tiger level's bubble would use up a stone's or a chain's hint unseen
    // if those came first on that board.
    bool stoneSeen = false, chainSeen = false, tigerSeen = false;
    // The iterator keeps references to both the list text and the regex, so both have to outlive
    // the loop. The order of matches is the order of the list, which the tiger rules below depend
    // on.
    for (std::sregex_iterator it(list.begin(), list.end(), level), end; it != end; ++it) {
        // The point is stored before the level file is read, so an entry whose file is missing
        // still counts and the point numbers in the map messages still match the list.
        points.emplace_back(std::stof((*it)[2]), std::stof((*it)[3]));
        const std::string text = ReadWholeFile(GamePath((*it)[1]));
        // A level that cannot be read skips the rest of the body, so it does not count as having
        // shown a stone or a chain.
        if (text.empty()) {
            problems.push_back((*it)[1].str() + " is missing or empty");
            continue;
        }
        for (const std::string& p : CheckMatch3Level((*it)[1], text, art)) problems.push_back(p);
        const bool chain = text.find("<key>") != std::string::npos;
        // [^<]* cannot cross the next tag, so only a K inside the <active> rows marks a tiger
        // level; a K in a unit's <char> or in the path does not.
        static const std::regex tigerRe(R"(<active>[^<]*K)");
        const bool tiger = std::regex_search(text, tigerRe);
        // Only the first tiger level is judged. At this point the flags describe the levels before
        // it, because they are updated further down; updating them first would let a level vouch
        // for itself.
        if (tiger && !tigerSeen) {
            if (!stoneSeen) problems.push_back((*it)[1].str() + ": the first tiger level comes before any stone");
            // The chain order matters only when this tiger level has a chain itself, hence the
            // extra test of chain.
            if (chain && !chainSeen)
                problems.push_back((*it)[1].str() + ": the first tiger level comes before any single chain");
            tigerSeen = true;
        }
        // Set without looking at the text, because CheckMatch3Level already reports a level with
        // no stone. In effect stoneSeen is false only until the first readable level is done.
        stoneSeen = true;
        chainSeen = chainSeen || chain;
    }
    // Catches a list that is empty, shortened or no longer matched by the regex, for which the
    // loop would find no problems at all.
    EXPECT_EQ(11u, points.size());
    for (const std::string& p : CheckMatch3Map(points)) problems.push_back(p);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Sits on the edge of several rules so that one small edit breaks them: four unit types, the
// lowest allowed time of 120, and a stone whose key names unit a. The cases below search for these
// exact strings, so a change here must be carried over to them.
const char* const kGood =
    "<level>\n<gameplay>replace</gameplay>\n<time>120</time>\n"
    "<unit><char>a</char><texture>U</texture><rate>1</rate></unit>\n"
    "<unit><char>b</char><texture>U</texture><rate>1</rate></unit>\n"
    "<unit><char>c</char><texture>U</texture><rate>1</rate></unit>\n"
    "<unit><char>d</char><texture>U</texture><rate>1</rate></unit>\n"
    "<stone><char>w</char><texture>S</texture><key>a</key><content>wood</content></stone>\n"
    "<field x=\"250\" y=\"75\" w=\"3\" h=\"3\">\n<active>\n000\n0w0\n000\n</active>\n</field>\n</level>\n";

TEST(Match3Levels, EachRuleFailsOnABrokenFixture) {
    SDeclaredArt art;
    art.textures = {"U"};
    art.sprites = {"S"};
    // An unedited fixture must give no problems, otherwise a message found below could come from
    // the fixture and not from the edit.
    ASSERT_TRUE(CheckMatch3Level("good", kGood, art).empty()) << Lines(CheckMatch3Level("good", kGood, art));
    // Each case swaps from for to and expects line inside some message. For the stone out of any
    // run, the board becomes -0-, 0w-, ---: through w there are two cells across and two down, one
    // short of a run of 3.
    const struct {
        const char* what;
        std::string from, to;
        const char* line;
    } cases[] = {
        {"gameplay not first", "<gameplay>replace</gameplay>\n<time>120</time>", "<time>120</time>\n<gameplay>replace</gameplay>", "must come first"},
        {"time too short", "<time>120</time>", "<time>60</time>", "outside 120..300"},
        {"undeclared unit texture", "<char>d</char><texture>U</texture>", "<char>d</char><texture>X</texture>", "unit texture \"X\""},
        {"three unit types", "<unit><char>d</char><texture>U</texture><rate>1</rate></unit>\n", "", "fewer than 4"},
        {"stone character of the grid", "<char>w</char>", "<char>T</char>", "taken by the grid"},
        {"undeclared stone sprite", "<texture>S</texture>", "<texture>Z</texture>", "stone sprite \"Z\""},
        {"key naming no unit", "<key>a</key>", "<key>q</key>", "key \"q\" names no unit"},
        {"path without a tiger", "</active>\n", "</active>\n<path>\n---\n---\n---\n</path>\n", "without the tiger"},
        {"board off screen", "x=\"250\"", "x=\"790\"", "leaves the screen"},
        {"board over BACK", "x=\"250\" y=\"75\"", "x=\"60\" y=\"60\"", "covers \"BACK\""},
        {"indented row", "\n0w0\n", "\n 0w0\n", "starts with a TAB or a blank"},
        {"short row", "\n0w0\n", "\n0w\n", "is not 3 rows of 3"},
        {"tiger without a chest", "\n000\n</active>", "\n00K\n</active>", "both or neither"},
        {"unit character not printable", "<char>a</char>", "<char>\x01</char>", "not printable ASCII"},
        {"stone out of any run", "\n000\n0w0\n000\n", "\n-0-\n0w-\n---\n", "in no run of 3"},
        {"no stone", "\n0w0\n", "\n000\n", "no stone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kGood;
        // The first occurrence is replaced, so from has to carry enough context, such as the
        // closing </active>, to pick the intended row.
        const size_t at = text.find(c.from);
        // Stops the test when the fixture no longer contains the text; replace() would otherwise
        // throw on npos.
        ASSERT_NE(std::string::npos, at);
        text.replace(at, c.from.size(), c.to);
        const std::vector<std::string> problems = CheckMatch3Level("bad", text, art);
        bool said = false;
        // One matching message is enough, since an edit may break further rules as well.
        for (const std::string& p : problems) said = said || p.find(c.line) != std::string::npos;
        EXPECT_TRUE(said) << Lines(problems);
    }
}

// The path runs from K at (0, 0) by R, R, D to (2, 1) and by R into T at (3, 1), whose own path
// cell stays '-'. The level's <content> stands before the stone's, so the case that replaces the
// first <content> hits the chest's.
const char* const kTigerGood =
    "<level>\n<gameplay>replace</gameplay>\n<time>120</time>\n<content>wood</content>\n"
    "<unit><char>a</char><texture>U</texture><rate>1</rate></unit>\n"
    "<unit><char>b</char><texture>U</texture><rate>1</rate></unit>\n"
    "<unit><char>c</char><texture>U</texture><rate>1</rate></unit>\n"
    "<unit><char>d</char><texture>U</texture><rate>1</rate></unit>\n"
    "<stone><char>w</char><texture>S</texture><content>wood</content></stone>\n"
    "<field x=\"250\" y=\"125\" w=\"4\" h=\"4\">\n<active>\nK000\n000T\n0000\n0w00\n</active>\n"
    "<path>\nRRD-\n--R-\n----\n----\n</path>\n</field>\n</level>\n";

TEST(Match3Levels, EachTigerRuleFailsOnABrokenFixture) {
    SDeclaredArt art;
    art.textures = {"U"};
    art.sprites = {"S"};
    ASSERT_TRUE(CheckMatch3Level("good", kTigerGood, art).empty()) << Lines(CheckMatch3Level("good", kTigerGood, art));
    // Two traces: RD over UL leads (0, 0), (1, 0), (1, 1), (0, 1) and back to the start, a circle.
    // With rows K000, --0T, 00-0 the path cell (2, 1) has a gap to its left and one below, so no
    // three cells line up through it.
    const struct {
        const char* what;
        std::string from, to;
        const char* line;
    } cases[] = {
        {"two tigers", "\n000T\n", "\n0K0T\n", "both or neither"},
        {"no chest content", "<content>wood</content>", "<content>Wood</content>", "six keywords"},
        {"short path row", "\nRRD-\n", "\nRRD\n", "the path is not 4 rows of 4"},
        {"unknown path character", "\n--R-\n", "\n--X-\n", "path character 'X'"},
        {"path off the cells", "\n0000\n0w00\n</active>\n<path>\nRRD-\n--R-\n----",
         "\n-000\n0w00\n</active>\n<path>\nRRD-\n--R-\nU---", "off the cells"},
        {"path in a circle", "\nRRD-\n--R-\n", "\nRD--\nUL--\n", "in a circle"},
        {"path ending short of the chest", "\n--R-\n", "\n----\n", "does not lead into the chest"},
        {"chest on the path", "\n--R-\n", "\n--RL\n", "chest's cell has a path character"},
        {"path cell in no run of three", "\nK000\n000T\n0000\n", "\nK000\n--0T\n00-0\n", "(2, 1) lies in no run"},
        {"tiger's bubble cut off", "y=\"125\"", "y=\"175\"", "tiger's hint bubble"},
        {"stone's bubble cut off", "\n0000\n0w00\n</active>", "\n0w00\n0000\n</active>", "first stone's hint bubble"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kTigerGood;
        const size_t at = text.find(c.from);
        ASSERT_NE(std::string::npos, at);
        text.replace(at, c.from.size(), c.to);
        const std::vector<std::string> problems = CheckMatch3Level("bad", text, art);
        bool said = false;
        for (const std::string& p : problems) said = said || p.find(c.line) != std::string::npos;
        EXPECT_TRUE(said) << Lines(problems);
    }
}

TEST(Match3Levels, MapPointRulesFailOnBrokenFixtures) {
    // Points are numbered from 1 in the messages. In the last case the points are 40 and 20 px
    // apart on the axes, about 45 px in a straight line and so under 60.
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> points;
        const char* line;
    } cases[] = {
        {"off the map", {{100, 500}, {200, 580}}, "point 2 is off the map"},
        {"under the Play button", {{70, 110}}, "under a button"},
        {"too close", {{100, 500}, {140, 480}}, "closer than 60 px"},
    };
    EXPECT_TRUE(CheckMatch3Map({{100, 500}, {200, 450}}).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = CheckMatch3Map(c.points);
        // Exactly one problem shows that the points break no second rule, and the assertion also
        // guards the access to problems[0].
        ASSERT_EQ(1u, problems.size()) << Lines(problems);
        EXPECT_NE(std::string::npos, problems[0].find(c.line)) << problems[0];
    }
}

}  // namespace
