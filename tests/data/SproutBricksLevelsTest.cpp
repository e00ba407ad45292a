// The shipped sprout and bricks levels, their lists, art and particles keep
// the rules of a level that plays well; each rule fails on a small fixture.
#include "SproutBricksLevels.h"

#include "framework/hge/hgeParticleSystemInfo.h"
#include "minigames/sprout/FlowerSprite.h"

#include "RuleCaseSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

using rule_cases::GamePath;
using rule_cases::Lines;
using rule_cases::PngSize;
using rule_cases::Says;

// Level paths and points of a level list, in order.
std::vector<std::pair<std::string, std::pair<float, float>>> ListOf(const std::string& gamePath) {
    // Entries keep the order of the file, and the shipped-levels test relies on that: the index of
    // a sprout entry also picks its flower sprite. A file in which nothing matches gives an empty
    // list, which the expected counts of 10 and 6 then report.
    const std::string list = ReadWholeFile(GamePath(gamePath));
    // The tags must follow each other directly, path then x then y, with no blank or newline
    // between them. An entry laid out in another way is skipped without a message, so only the
    // caller's count shows the loss. Being static, the expression is compiled once and serves both
    // lists.
    static const std::regex level(R"(<level><path>([^<]*)</path><x>([^<]*)</x><y>([^<]*)</y></level>)");
    std::vector<std::pair<std::string, std::pair<float, float>>> entries;
    // The default-constructed iterator `end` marks the end of the matches. Groups 1 to 3 hold the
    // path, x and y; std::stof throws when a coordinate does not begin with a number, which fails
    // the running test.
    for (std::sregex_iterator it(list.begin(), list.end(), level), end; it != end; ++it)
        entries.push_back({(*it)[1], {std::stof((*it)[2]), std::stof((*it)[3])}});
    return entries;
}

// Reads the three values the particle rules need out of a .psi file, using the engine's own record
// reader, so the check sees the fields as hgeParticleSystemInfo decodes them.
SParticleFacts ParticleFacts(const std::string& gamePath) {
    const std::string bytes = ReadWholeFile(GamePath(gamePath));
    SParticleFacts facts;
    // ReadRecord gets a bare pointer and no length, so the size has to be checked first. A missing
    // or cut-off file returns the zeros SParticleFacts starts with, not an error of its own.
    if (bytes.size() < hgeParticleSystemInfo::kFileSize) return facts;
    hgeParticleSystemInfo info;
    info.ReadRecord(reinterpret_cast<const uint8_t*>(bytes.data()));
    facts.lifetime = info.fLifetime;
    facts.emission = static_cast<float>(info.nEmission);
    facts.lifeMax = info.fParticleLifeMax;
    return facts;
}

// One way to break a good fixture: the first occurrence of `from` becomes `to`, and the check must
// then answer with a problem that says `line`. `what` names the case in the trace of a failure. An
// empty `to` deletes the text, as the odd count case does.
struct SEdit {
    const char* what;
    std::string from, to;
    const char* line;
};

// Shared driver of the sprout and the bricks rule tests. Each edit starts again from the good
// text, so the breaks never add up. It returns void because the ASSERT macros leave the function
// with a plain return; one failed ASSERT therefore skips the edits that are left.
void ExpectEachEditSaid(const std::string& good, const std::vector<SEdit>& edits,
                        const std::function<std::vector<std::string>(const std::string&)>& check) {
    // The good text must pass first. Otherwise an expected line could come from a fault the
    // fixture already had, and the edit would prove nothing.
    ASSERT_TRUE(check(good).empty()) << Lines(check(good));
    for (const SEdit& e : edits) {
        SCOPED_TRACE(e.what);
        std::string text = good;
        // Only the first occurrence is changed, so `from` has to carry enough context to hit the
        // intended place: "<char>w</char><posx>156" picks the second 'w' brick, not the first.
        const size_t at = text.find(e.from);
        // Catches an edit that no longer fits the fixture. Whoever changes the good text has to
        // adapt the `from` strings that quote it.
        ASSERT_NE(std::string::npos, at);
        text.replace(at, e.from.size(), e.to);
        const std::vector<std::string> problems = check(text);
        // The number of problems is not checked, because one edit may well break several rules at
        // once; the expected line just has to be among them.
        EXPECT_TRUE(Says(problems, e.line)) << Lines(problems);
    }
}

// Runs the same checks as the fixtures below on the real game data. Problems from the levels,
// lists, art and particles are gathered in one vector and printed together, so a single run shows
// them all. The lists are read first because the art check needs two results from them: the number
// of bricks levels and the longest stalk.
TEST(SproutBricksLevels, ShippedLevelsListsArtAndParticlesKeepTheRules) {
    // Both resource scripts are joined before parsing, so a name may be declared in either of
    // them.
    const SScriptArt art = ScriptArt(ReadWholeFile(GamePath("data\\Resource\\art.res")) +
                                     ReadWholeFile(GamePath("data\\Resource\\main.res")));
    std::vector<std::string> problems;
    SListPoints flowers;
    float longestStalk = 0;
    const auto sprout = ListOf("data\\Location\\sprout.xml");
    // The count is fixed on purpose: it also catches entries the pattern in ListOf passed over.
    // Adding a level means raising this number.
    EXPECT_EQ(10u, sprout.size());
    for (size_t i = 0; i < sprout.size(); ++i) {
        const auto& [path, point] = sprout[i];
        flowers.push_back(point);
        // A stalk reaches from the flower's point in the list down to the ground value of its
        // sprite, so its length is ground minus y. With ground 500 and y 300, for example, it is
        // 200. The largest one is kept, since one stalk picture has to be long enough for every
        // flower. The list index selects the sprite, so reordering the list changes the lengths.
        longestStalk = std::max(longestStalk, OrbinFramework::GetFlowerSprite(static_cast<int>(i)).ground - point.second);
        const std::string text = ReadWholeFile(GamePath(path));
        // An unreadable level is named plainly here, since the rule check still runs on the empty
        // text and may add less direct lines.
        if (text.empty()) problems.push_back(path + " is missing or empty");
        for (const std::string& p : CheckSproutLevel(path, text)) problems.push_back(p);
    }
    for (const std::string& p : CheckSproutList(flowers)) problems.push_back(p);

    SListPoints icons;
    const auto bricks = ListOf("data\\Location\\brick.xml");
    // As with the sprout list, the count guards against skipped entries. The size is also handed
    // to the art check, which wants a "Brick_Icon_" animation for each level.
    EXPECT_EQ(6u, bricks.size());
    for (const auto& [path, point] : bricks) {
        icons.push_back(point);
        const std::string text = ReadWholeFile(GamePath(path));
        if (text.empty()) problems.push_back(path + " is missing or empty");
        for (const std::string& p : CheckBricksLevel(path, text, art)) problems.push_back(p);
    }
    for (const std::string& p : CheckBricksList(icons)) problems.push_back(p);

    const auto grass = art.textures.find("StartSproutGrass");
    // An undeclared grass texture counts as 0 x 0, so it fails the minimum size in the art check
    // instead of needing a branch here.
    const std::pair<int, int> grassSize = grass == art.textures.end() ? std::make_pair(0, 0) : PngSize(grass->second);
    for (const std::string& p : CheckSproutBricksArt(art, static_cast<int>(bricks.size()), longestStalk, grassSize))
        problems.push_back(p);
    for (const std::string& p : CheckSproutBricksParticles(ParticleFacts("data\\Particle\\pollen.psi"),
                                                          ParticleFacts("data\\Particle\\trail02.psi")))
        problems.push_back(p);
    // Expected once at the end, not per check, so that one failure lists the problems of all the
    // data.
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    // Registered in the sound list as "BrickDes"; the generator makes its file.
    EXPECT_TRUE(std::filesystem::exists(GamePath("data\\Music\\Sound\\mini_game\\brick_dead.ogg")));
}

// Level 1 as shipped, with a bonus: a straight piece above the seed, two
// corners and the flower.
const char* const kSproutGood =
    "<level>\n<size w=\"5\" h=\"4\"/>\n<unit k=\"|\" n=\"NORTH_SOUTH\"/>\n<unit k=\"c\" n=\"SOUTH_EAST\"/>\n"
    "<unit k=\"b\" n=\"NORTH_WEST\"/>\n<unit k=\"#\" n=\"STONE\"/>\n"
    "<bonus_unit k=\"w\" n=\"TEXT_MATCH3_WOOD_BONUS\"/>\n<coord x=\"490\" y=\"330\"/>\n<speed v=\"6\"/>\n"
    "<field>\n---E-\n#-cb#\n--|--\n#-S-#\n</field>\n<bonus>\n-----\n--w--\n-----\n-----\n</bonus>\n"
    "</level>\n";

// The good fixture is solved in its file shapes: from the seed at column 2, row 3 the way goes up
// through '|' to 'c', which turns it east to 'b', which turns it north into 'E' at column 3, row
// 0. The edits break the header, the grid, the bonus grid, the position or this way, one at a
// time. The two smaller fixtures after them cover cases that need a grid of their own.
TEST(SproutBricksLevels, EachSproutRuleFailsOnABrokenFixture) {
    // Two edits hit "can open solved" from different sides. The first stacks straight pieces
    // between seed and flower. The second keeps the grid but writes both corners in shapes that do
    // not solve it; a later corner is never shown in its file shape, so the solving shape becomes
    // one it may open in.
    ExpectEachEditSaid(kSproutGood,
                       {
                           {"size not first", "<size w=\"5\" h=\"4\"/>\n<unit k=\"|\" n=\"NORTH_SOUTH\"/>",
                            "<unit k=\"|\" n=\"NORTH_SOUTH\"/>\n<size w=\"5\" h=\"4\"/>", "must be the first"},
                           {"misspelt piece name", "NORTH_SOUTH", "NORTH_SOTUH", "none of the seven"},
                           {"unit keyed S", "k=\"#\"", "k=\"S\"", "taken by the grid"},
                           {"bonus that pays nothing", "TEXT_MATCH3_WOOD_BONUS", "TEXT_MATCH3_FISH_BONUS",
                            "none of the three that pay"},
                           {"speed zero", "v=\"6\"", "v=\"0\"", "speed outside"},
                           {"row led by a blank", "\n--|--\n", "\n --|-\n", "starts with a TAB or a blank"},
                           {"short row", "\n--|--\n", "\n--|-\n", "is not 4 rows of 5"},
                           {"unknown character", "\n--|--\n", "\n-x|--\n", "grid character 'x'"},
                           {"two seeds", "\n--|--\n", "\n--|-S\n", "one seed"},
                           {"seed on top", "\n---E-\n#-cb#\n--|--\n#-S-#\n", "\n---S-\n#-cb#\n--|--\n#-E-#\n",
                            "the top row"},
                           {"stone above the seed", "\n--|--\n#-S-#\n", "\n--#--\n#-S-#\n", "no straight or corner"},
                           {"bonus over a stone", "\n-----\n--w--\n-----\n-----\n</bonus>",
                            "\n-----\nw----\n-----\n-----\n</bonus>", "no path piece"},
                           {"bonus grid of another shape", "\n--w--\n", "\n--w-\n", "not the field's shape"},
                           {"grid off to the left", "x=\"490\"", "x=\"250\"", "leaves x 170..790"},
                           {"flower cut off at the top", "y=\"330\"", "y=\"140\"", "leaves x 170..790"},
                           {"no way to the end", "\n--|--\n", "\n-----\n", "no way from the seed"},
                           // The first level as it was: the opening turns leave
                           // a straight piece upright one time in three.
                           {"straight pieces only", "\n---E-\n#-cb#\n", "\n--E--\n#-|-#\n", "can open solved"},
                           {"both corners shown turned", "n=\"SOUTH_EAST\"/>\n<unit k=\"b\" n=\"NORTH_WEST\"",
                            "n=\"SOUTH_WEST\"/>\n<unit k=\"b\" n=\"NORTH_EAST\"", "can open solved"},
                       },
                       [](const std::string& text) { return CheckSproutLevel("bad", text); });
    // The reader keeps 511 characters of a grid.
    std::string tall = "<level>\n<size w=\"26\" h=\"20\"/>\n<field>\n";
    // 20 rows of 26 characters and a newline make 540 characters, more than the 511 the reader
    // keeps, while each row is still as long as the size says.
    for (int y = 0; y < 20; ++y) tall += std::string(26, '-') + "\n";
    EXPECT_TRUE(Says(CheckSproutLevel("tall", tall + "</field>\n</level>\n"), "longer than 511"));
    // A level whose end cell is only reached from the side.
    const std::string sideways = "<level>\n<size w=\"3\" h=\"2\"/>\n<unit k=\"a\" n=\"NORTH_EAST\"/>\n"
                                 "<coord x=\"400\" y=\"300\"/>\n<field>\n-aE\n-S-\n</field>\n</level>\n";
    // The seed at column 1, row 1 leads up to the corner at column 1, row 0, and from there 'E' at
    // column 2, row 0 can be entered only from the west. That does not count as a way, so the
    // flower has to be reached from below.
    EXPECT_TRUE(Says(CheckSproutLevel("side", sideways), "no way from the seed"));
    // The opening turns the piece above the seed until it opens south: a
    // corner there may come out either way, the corner after it never in its
    // file shape.
    const std::string corners = "<level>\n<size w=\"3\" h=\"3\"/>\n<unit k=\"a\" n=\"SOUTH_WEST\"/>\n"
                                "<unit k=\"b\" n=\"NORTH_WEST\"/>\n<coord x=\"400\" y=\"300\"/>\n"
                                "<field>\n-E-\nab-\nS--\n</field>\n</level>\n";
    // The way needs 'a' to open south and east and 'b' to open north and west. The opening may
    // turn 'a' to fit, but 'b' has its solving shape in the file and so never opens with it: the
    // level cannot start solved.
    EXPECT_FALSE(Says(CheckSproutLevel("corners", corners), "can open solved"));
    std::string turned = corners;
    // The first "NORTH_WEST" is the shape of 'b', since 'a' is "SOUTH_WEST"; both names have 10
    // letters. With another shape in the file, 'b' may now open as the north-west corner the way
    // needs.
    turned.replace(turned.find("NORTH_WEST"), 10, "SOUTH_WEST");
    EXPECT_TRUE(Says(CheckSproutLevel("turned", turned), "can open solved"));
}

// The smallest bricks level that keeps the rules: a pair of 'a' and a pair of 'w' side by side at
// height 0, 52 px apart, and one bonus brick at height 1 lying across both 'a' bricks. It shows
// that bricks may overlap at different heights, and that the lone bonus brick is no odd count.
const char* const kBricksGood =
    "<level>\n"
    "<unit><char>a</char><texture>Face</texture><type>picture</type></unit>\n"
    "<unit><char>w</char><texture>ItemWood</texture><type>resource</type></unit>\n"
    "<unit><char>!</char><texture>BrickFaceBonus</texture><type>bonus</type></unit>\n"
    "<field x=\"342\" y=\"234\">\n"
    "<brick><char>a</char><posx>0</posx><posy>0</posy><posz>0</posz></brick>\n"
    "<brick><char>a</char><posx>52</posx><posy>0</posy><posz>0</posz></brick>\n"
    "<brick><char>w</char><posx>104</posx><posy>0</posy><posz>0</posz></brick>\n"
    "<brick><char>w</char><posx>156</posx><posy>0</posy><posz>0</posz></brick>\n"
    "<brick><char>!</char><posx>26</posx><posy>33</posy><posz>1</posz><content>fish</content></brick>\n"
    "</field>\n</level>\n";

// Art for the bricks fixture, with each name declared as texture and as sprite, because a unit
// needs both. The 56 x 72 pictures fit the limit of 64 x 80.
SScriptArt BricksArt() {
    SScriptArt art;
    for (const char* n : {"Face", "ItemWood", "BrickFaceBonus", "Big"}) {
        art.textures[n] = "x.png";
        art.sprites[n] = {56, 72, 28, 36, 0, false};
    }
    // "Big" is 90 high against the limit of 80 and keeps its allowed width. It serves the "picture
    // too large" edit alone.
    art.sprites["Big"].h = 90;
    return art;
}

TEST(SproutBricksLevels, EachBricksRuleFailsOnABrokenFixture) {
    const SScriptArt art = BricksArt();
    // Some edits turn on the difference between ordinary and bonus bricks. Deleting the second 'a'
    // leaves one ordinary brick without a partner, while giving the bonus brick the key 'a' makes
    // one key serve both kinds. Moving a brick from x 52 to 30 pushes it over its neighbour at x
    // 0.
    ExpectEachEditSaid(kBricksGood,
                       {
                           {"unit after the field", "</field>\n",
                            "</field>\n<unit><char>z</char><texture>Face</texture></unit>\n", "a unit after"},
                           {"blank key", "<char>a</char><texture>", "<char> </char><texture>", "not one printable"},
                           {"two units on one key", "<char>w</char><texture>ItemWood", "<char>a</char><texture>ItemWood",
                            "two units keyed 'a'"},
                           {"picture not declared", "<texture>Face</texture>", "<texture>Nope</texture>",
                            "not a Texture and a Sprite"},
                           {"picture too large", "<texture>Face</texture>", "<texture>Big</texture>",
                            "larger than 64 x 80"},
                           {"brick of no unit", "<char>w</char><posx>156", "<char>q</char><posx>156", "names no unit"},
                           {"unknown content", "<content>fish</content>", "<content>gold</content>", "none of the six"},
                           {"height not whole", "<posz>1</posz>", "<posz>1.5</posz>", "not a whole number"},
                           {"overlap at one height", "<posx>52</posx><posy>0</posy>", "<posx>30</posx><posy>0</posy>",
                            "two bricks overlap"},
                           {"odd count", "<brick><char>a</char><posx>52</posx><posy>0</posy><posz>0</posz></brick>\n",
                            "", "odd count"},
                           {"pair split over heights", "<posx>52</posx><posy>0</posy><posz>0</posz>",
                            "<posx>52</posx><posy>0</posy><posz>2</posz>", "more than one height"},
                           {"bonus key also ordinary", "<char>!</char><posx>26</posx><posy>33</posy><posz>1</posz>",
                            "<char>a</char><posx>26</posx><posy>33</posy><posz>1</posz>", "ordinary and bonus"},
                           {"keys sharing a picture", "<char>w</char><texture>ItemWood", "<char>w</char><texture>Face",
                            "share the picture"},
                           {"off the screen", "x=\"342\"", "x=\"680\"", "leaves the screen"},
                           {"over the label", "y=\"234\"", "y=\"510\"", "the level label"},
                       },
                       [&](const std::string& text) { return CheckBricksLevel("bad", text, art); });
    std::string empty = kBricksGood;
    // Cuts from the first brick up to the closing field tag, so the units and the field itself
    // stay valid and only the bricks are gone.
    empty.erase(empty.find("<brick>"), empty.find("</field>") - empty.find("<brick>"));
    EXPECT_TRUE(Says(CheckBricksLevel("empty", empty, art), "no brick"));
}

TEST(SproutBricksLevels, ListPointRulesFailOnBrokenFixtures) {
    // The good points keep their distance: the flowers are about 117 px apart with 75 asked for,
    // and the icons on the next line about 157 px with 110 asked for.
    EXPECT_TRUE(CheckSproutList({{120, 440}, {230, 400}}).empty());
    EXPECT_TRUE(CheckBricksList({{130, 470}, {270, 400}}).empty());
    // Each broken list moves only its second point. The close flowers are about 63 px apart and
    // the close icons about 103 px. Points are counted from 1 in the messages, hence "flower 2"
    // and "icon 2".
    const struct {
        const char* what;
        bool sprout;
        SListPoints points;
        const char* line;
    } cases[] = {
        {"flower off its meadow", true, {{120, 440}, {230, 200}}, "flower 2 lies outside"},
        {"flowers too close", true, {{120, 440}, {180, 420}}, "closer than 75 px"},
        {"icon off the path", false, {{130, 470}, {750, 400}}, "icon 2 lies outside"},
        {"icons too close", false, {{130, 470}, {220, 420}}, "closer than 110 px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = c.sprout ? CheckSproutList(c.points) : CheckBricksList(c.points);
        EXPECT_TRUE(Says(problems, c.line)) << Lines(problems);
    }
}

// The smallest art that passes the art check when it is asked for 2 bricks levels and a stalk of
// 250 px. The picture values are width, height, hot spot x and y, frames and whether it loops. A
// name newly required by the check has to be added here too, or the first assertion of the test
// below fails.
SScriptArt GoodArt() {
    SScriptArt art;
    const SScriptPicture cell{60, 60, 30, 30, 0, false};
    for (int i = 1; i <= 7; ++i) art.sprites["StartFlower_" + std::to_string(i)] = cell;
    for (const char* n : {"IndicatorBuildWood", "IndicatorBuildStone", "SkinSprout", "SproutLine", "SproutLineGrass",
                          "SproutTurn", "SproutStone", "SproutSeed"})
        art.sprites[n] = cell;
    art.animations["ButterflyFly"] = {32, 32, 16, 16, 4, true};
    for (int i = 1; i <= 5; ++i) art.animations["ButterflyFly_" + std::to_string(i)] = {32, 32, 16, 16, 4, true};
    // Corner grass plays once, unlike the butterflies, so its loop flag is false.
    art.animations["SproutTurnGrassAnim"] = art.animations["SproutTurnGrassAnim2"] = {60, 60, 30, 30, 8, false};
    for (int i = 1; i <= 2; ++i) art.animations["Brick_Icon_" + std::to_string(i)] = {90, 90, 45, 45, 3, false};
    // The hot spot y of 0 holds the stalk at its top, and its height of 400 covers the 250 px the
    // tests ask for.
    art.sprites["StartSproutStalk"] = {8, 400, 4, 0, 0, false};
    art.sprites["Brick"] = art.sprites["BrickBack"] = {50, 64, 25, 32, 0, false};
    art.textures["StartSproutGrass"] = "grass.png";
    return art;
}

TEST(SproutBricksLevels, ArtAndParticleRulesFailOnBrokenFixtures) {
    // Two bricks levels match the two icons in GoodArt. The grass size is exactly the minimum of
    // 257 x 63, so this also shows that the limit itself is allowed.
    ASSERT_TRUE(CheckSproutBricksArt(GoodArt(), 2, 250, {257, 63}).empty())
        << Lines(CheckSproutBricksArt(GoodArt(), 2, 250, {257, 63}));
    const struct {
        const char* what;
        // Changes one thing in a fresh copy of the good art. Erasing stands for a name that is not
        // declared; the other cases spoil one value of a picture that is.
        std::function<void(SScriptArt&)> breakIt;
        const char* line;
    } cases[] = {
        {"a flower missing", [](SScriptArt& a) { a.sprites.erase("StartFlower_7"); }, "\"StartFlower_7\""},
        {"a butterfly not looping", [](SScriptArt& a) { a.animations["ButterflyFly_3"].loops = false; }, "must loop"},
        {"an icon for a level missing", [](SScriptArt& a) { a.animations.erase("Brick_Icon_2"); }, "\"Brick_Icon_2\""},
        {"an icon of two frames", [](SScriptArt& a) { a.animations["Brick_Icon_1"].frames = 2; }, "fewer than 3"},
        {"corner grass looping", [](SScriptArt& a) { a.animations["SproutTurnGrassAnim"].loops = true; },
         "must not loop"},
        {"straight not square", [](SScriptArt& a) { a.sprites["SproutLine"].h = 50; }, "not square"},
        {"seed lower than a cell", [](SScriptArt& a) { a.sprites["SproutSeed"].h = 30; }, "\"SproutSeed\" is not the size"},
        {"stalk held in its middle", [](SScriptArt& a) { a.sprites["StartSproutStalk"].hotY = 200; }, "at its top"},
        {"stalk too short", [](SScriptArt& a) { a.sprites["StartSproutStalk"].h = 200; }, "shorter than"},
        {"brick tile off size", [](SScriptArt& a) { a.sprites["BrickBack"].w = 56; }, "\"BrickBack\" is not 50 x 64"},
        {"skin bonus icon missing", [](SScriptArt& a) { a.sprites.erase("SkinSprout"); }, "\"SkinSprout\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one break cannot hide or cause the problem of the next.
        SScriptArt art = GoodArt();
        c.breakIt(art);
        EXPECT_TRUE(Says(CheckSproutBricksArt(art, 2, 250, {257, 63}), c.line))
            << Lines(CheckSproutBricksArt(art, 2, 250, {257, 63}));
    }
    // The grass size is an argument and not part of the art, so it is tested outside the table:
    // 200 is below the required width of 257.
    EXPECT_TRUE(Says(CheckSproutBricksArt(GoodArt(), 2, 250, {200, 63}), "smaller than the 257 x 63"));

    // A lifetime of -1 stands for a system that emits without end. The values are lifetime,
    // emission and longest particle life, and the trail's 0.3 s life sits right on its limit.
    const SParticleFacts pollen{-1, 12, 2}, trail{-1, 300, 0.3f};
    EXPECT_TRUE(CheckSproutBricksParticles(pollen, trail).empty());
    EXPECT_TRUE(Says(CheckSproutBricksParticles({1.5f, 12, 2}, trail), "pollen.psi"));
    // From here on the pollen stays good and one trail value at a time crosses its limit: lifetime
    // 0.2 under 0.4, emission 100 under 150, particle life 0.5 over 0.3.
    EXPECT_TRUE(Says(CheckSproutBricksParticles(pollen, {0.2f, 300, 0.3f}), "before the 0.4 s lap"));
    EXPECT_TRUE(Says(CheckSproutBricksParticles(pollen, {-1, 100, 0.3f}), "fewer than 150"));
    EXPECT_TRUE(Says(CheckSproutBricksParticles(pollen, {-1, 300, 0.5f}), "longer than 0.3 s"));
}

}  // namespace
