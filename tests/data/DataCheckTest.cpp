// The data folder the build makes, checked against the sources and with the
// game's own readers; and, on a small fixture, that the check really fails
// when a looked-up name is missing.
#include "DataCheck.h"
#include "RuleCaseSupport.h"
#include "SourceLookups.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/SObjectDescription.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using rule_cases::Lines;

// Runs the data checks on the built data folder, where no problem may be found, and on scratch
// folders that are broken on purpose. The scratch tests follow one path: write data that keeps
// every rule, see that the check returns nothing, spoil one detail, and compare the problems with
// the expected text. The clean run matters as much as the broken one, because it ties the later
// report to that one change. The engine interface is created before each of these tests and
// released after it; the source scanner's own test at the end needs no engine.
class DataCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
    }
    // Gives back the interface that SetUp took, so that the next test can reset the engine and
    // create its own.
    void TearDown() override { hge->Release(); }
    HGE* hge = nullptr;
};

TEST_F(DataCheckTest, EveryNameTheSourcesLookUpIsInTheData) {
    SourceLookups sources;
    std::vector<std::string> folders;
    // The scan covers just the folders listed here, so a new source folder must be added for its
    // names to be checked. The tests are not among them, which keeps the invented names in the
    // fixtures below from counting as lookups.
    for (const char* f : {"framework", "app", "world", "tribe", "objects", "hud", "frontend", "minigames", "editor"})
        folders.push_back(std::string(TARVELO_SOURCE_DIR) + "/" + f);
    sources.ScanFolders(folders);
    DataCheck check(TARVELO_BUILD_DIR);
    std::vector<std::string> problems = check.Lookups(sources);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(DataCheckTest, ResourceScriptLoadsCleanlyAndEverythingInItCanBeMade) {
    DataCheck check(TARVELO_BUILD_DIR);
    std::vector<std::string> problems = check.ResourceScript();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(DataCheckTest, DataFilesParseAndKeepTheGameRules) {
    DataCheck check(TARVELO_BUILD_DIR);
    std::vector<std::string> problems = check.DataFiles();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// A fixture with one name of each kind, declared in a tiny data folder; each
// case removes one declaration and expects the check to name what is gone.
TEST_F(DataCheckTest, ReportsEachKindOfLookedUpNameWhenItIsRemoved) {
    // Nearly every line holds a lookup written in another form, so that the scanner has to know
    // each of them. The names of music, sound and font lead to a file through the loading calls in
    // Init. The name in the comment is declared nowhere: a scanner that read comments would report
    // it and fail the clean run below.
    const std::string source =
        "void Show() {\n"
        "    rm->GetSprite(\"Rock\");\n"
        "    rm->GetAnimation(\"Flag\");\n"
        "    CreateSprite(\"Sky\");\n"
        "    button->SetCaption(\"OK\");\n"
        "    // GetSprite(\"Commented\") is not a lookup\n"
        "    audio->PlayMusic(\"Music1\", true);\n"
        "    audio->PlaySound(\"Chop_1\", false);\n"
        "    button->SetFont(\"Doriv_0\");\n"
        "    shadow->SetSprite(LookupSprite(engine, \"Cloud\"));\n"
        "    const char* kRefusals[] = {\"IdeasRock\"};\n"
        "    window->SetSpriteName(\"Frame\");\n"
        "    DrawNamedSprite(*this, \"Twig\", false);\n"
        "    LookupTexture(engine, \"Sea\");\n"
        "    message->SetText(LookupText(engine, \"M_SAID\"), offset);\n"
        "}\n"
        "void Init() {\n"
        "    LoadMusic(\"Music1\", \"data\\\\Music\\\\music_1.ogg\", 0.999f);\n"
        "    AddSound(\"Chop_1\", \"data\\\\Music\\\\Sound\\\\chop_1\");\n"
        "    fonts->LoadFont(\"Doriv_0\", \"data\\\\Font\\\\doriv_0.fnt\");\n"
        "}\n";
    // Each declaration takes exactly one line, because a case removes its declaration by erasing
    // up to the end of the line. Sky is declared as a texture and not as a sprite, since
    // CreateSprite is expected to ask for a texture.
    const std::string script =
        "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n"
        "Sprite \"Rock\" { texture = \"Sheet\" rect = 0,0,4,4 }\n"
        "Sprite \"Cloud\" { texture = \"Sheet\" rect = 0,0,4,4 }\n"
        "Sprite \"IdeasRock\" { texture = \"Sheet\" rect = 0,0,4,4 }\n"
        "Animation \"Flag\" { texture = \"Sheet\" rect = 0,0,2,2 frames = 2 }\n"
        "Texture \"Sky\" { filename = \"data\\Resource\\sheet.png\" }\n"
        "Sprite \"Frame\" { texture = \"Sheet\" rect = 0,0,4,4 }\n"
        "Sprite \"Twig\" { texture = \"Sheet\" rect = 0,0,4,4 }\n"
        "Texture \"Sea\" { filename = \"data\\Resource\\sheet.png\" }\n";
    struct Case {
        const char* what;
        const char* from;  // text removed from the data
        const char* file;
        const char* expected;
    };
    // An empty second field means that the whole file is deleted. This is used for music, sound
    // and font, where the fault to find is a file that is gone and not a line of text. The sound
    // is loaded by a path without an extension, while the file on disk ends in .wav.
    const Case cases[] = {
        {"sprite", "Sprite \"Rock\"", "data/Resource/main.res", "missing sprite \"Rock\""},
        {"sprite looked up beside the engine", "Sprite \"Cloud\"", "data/Resource/main.res", "missing sprite \"Cloud\""},
        {"idea key held in a table", "Sprite \"IdeasRock\"", "data/Resource/main.res",
         "missing sprite \"IdeasRock\""},
        {"animation", "Animation \"Flag\"", "data/Resource/main.res", "missing animation \"Flag\""},
        {"texture", "Texture \"Sky\"", "data/Resource/main.res", "missing texture \"Sky\""},
        {"string key", "OK=\"OK\"", "data/Text/English.txt", "missing string key \"OK\""},
        {"text looked up beside the engine", "M_SAID=\"Said\"", "data/Text/English.txt",
         "missing string key \"M_SAID\""},
        {"music file", "", "data/Music/music_1.ogg", "music \"Music1\""},
        {"sound file", "", "data/Music/Sound/chop_1.wav", "sound \"Chop_1\""},
        {"font file", "", "data/Font/doriv_0.fnt", "font \"Doriv_0\""},
        {"window sprite", "Sprite \"Frame\"", "data/Resource/main.res", "missing sprite \"Frame\""},
        {"drawn by name", "Sprite \"Twig\"", "data/Resource/main.res", "missing sprite \"Twig\""},
        {"texture helper", "Texture \"Sea\"", "data/Resource/main.res", "missing texture \"Sea\""},
    };
    // The folder is made anew for each case, so a deleted file or an erased line cannot carry over
    // into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        namespace fs = std::filesystem;
        for (const char* d : {"src", "data/Resource", "data/Text", "data/Music/Sound", "data/Font"})
            fs::create_directories(dir.File(d));
        dir.Write("src/Show.cpp", source);
        // A 4 x 4 TGA is enough for a texture.
        dir.Write("data/Resource/sheet.png", TinyTga(4, 4));
        dir.Write("data/Resource/main.res", script);
        dir.Write("data/Text/English.txt", "[HGESTRINGTABLE]\nOK=\"OK\"\nM_SAID=\"Said\"\n");
        // Four bytes are all the music and sound files get here. The clean run below passes with
        // them, so Lookups does not need files that can be played.
        dir.Write("data/Music/music_1.ogg", "OggS");
        dir.Write("data/Music/Sound/chop_1.wav", "RIFF");
        dir.Write("data/Font/doriv_0.png", TinyTga(4, 4));
        dir.Write("data/Font/doriv_0.fnt", "[HGEFONT]\nBitmap=doriv_0.png\nChar=3F,0,0,2,4,0,0\nChar=41,2,0,2,4,0,0\n");

        SourceLookups sources;
        sources.ScanFolders({dir.File("src")});
        DataCheck check(dir.Path());
        // Without this a name missing from the fixture itself could be taken for the fault that
        // the case makes. It also proves that each form of lookup in the source finds its
        // declaration while everything is in place.
        ASSERT_TRUE(check.Lookups(sources).empty()) << Lines(check.Lookups(sources));

        // Erases from the match to the end of its line and leaves the line break, so that the
        // neighbouring lines stay apart. For the sprite Rock the whole declaration goes and an
        // empty line remains.
        if (*c.from) {
            std::string text = dir.Read(c.file);
            size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            text.erase(at, text.find('\n', at) - at);
            dir.Write(c.file, text);
        } else {
            fs::remove(dir.File(c.file));
        }
        // The same DataCheck object is asked again after the change on disk, so Lookups has to
        // read the folder on each call. A result kept from the clean run would be empty and fail
        // the next line.
        std::vector<std::string> problems = check.Lookups(sources);
        // Exactly one problem is wanted: a second line would mean that one missing name is
        // reported twice or drags another along. It is an ASSERT because the next line reads the
        // first element.
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

// The body layers and portraits on a tiny fixture: one dress and one hair
// per sex. The fixture declares every name the rule asks for, read back from
// the rule's own report on an empty script; each case then breaks one
// declaration and expects exactly its line.
TEST_F(DataCheckTest, ReportsEachKindOfBodyArtFaultWhenItIsBroken) {
    ScratchFolder dir;
    namespace fs = std::filesystem;
    for (const char* d : {"data/Resource", "data/Dress"})
        fs::create_directories(dir.File(d));
    dir.Write("data/Resource/sheet.png", TinyTga(4, 4));
    const char* body = "<body a=\"255\" r=\"200\" g=\"150\" b=\"100\"/>";
    // The man has two hairs. Type 1 is marked bone, and type 3 is marked without, which must lead
    // to no hair layer of its own; the test for Hair_3_ below relies on this entry.
    dir.Write("data/Dress/dress_man.xml", std::string("<dress_code>") + body +
                  "<dress><type>2</type></dress><hair><type>1</type><correct>bone</correct></hair>"
                  "<hair><type>3</type><correct>without</correct></hair></dress_code>");
    dir.Write("data/Dress/dress_woman.xml", std::string("<dress_code>") + body +
                  "<dress><type>1</type></dress><hair><type>2</type><correct>flower</correct></hair></dress_code>");
    const std::string texture = "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n";
    // With just a texture declared, every name the rule wants is reported as undeclared. That
    // report is the list from which the full script is built.
    dir.Write("data/Resource/main.res", texture);
    DataCheck check(dir.Path());
    std::string script = texture;
    const std::string undeclared = "\" is not declared";
    for (const std::string& p : check.BodyArt()) {
        // The name stands between the first quote and the quote that opens the fixed ending. For a
        // line that starts with portrait and a space, the quote is at 9; PortraitManBack1 has 16
        // letters, so the closing quote is at 26 and substr(10, 16) cuts out the name.
        size_t open = p.find('"'), close = p.find(undeclared);
        // Any other kind of problem stops the test here, since no declaration could be made from
        // it.
        ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << p;
        const std::string name = p.substr(open + 1, close - open - 1);
        // The start of the line tells the two kinds apart: portraits are declared as sprites, the
        // rest as animations. All animations get the same rectangle, hot spot, frame count and
        // speed, so that each layer lines up with its body.
        if (p.rfind("portrait", 0) == 0)
            script += "Sprite \"" + name + "\" { texture = \"Sheet\" rect = 0,0,4,4 hotspot = 2,2 }\n";
        else
            script += "Animation \"" + name + "\" { texture = \"Sheet\" rect = 0,0,4,4 hotspot = 2,2 frames = 30 fps = 10" +
                      " mode = FORWARD,NOLOOP }\n";
    }
    dir.Write("data/Resource/main.res", script);
    ASSERT_TRUE(check.BodyArt().empty()) << Lines(check.BodyArt());
    // The script was made from the rule's own report, so a rule that asked for nothing would still
    // pass the check above. These names are written by hand to prove that carried items, hair, the
    // bone, children and portraits are really asked for.
    for (const char* n : {"ManCarryBacketWithMealLeftDown", "WomanFishBacketLeft", "ManWalkBoneLeft", "WomanDrinkHair_2_LeftUp",
                          "ManBaby12SuckDummyHairDown", "Baby12StampBodyUp", "PortraitWomanFace11", "PortraitManFront1"})
        EXPECT_NE(script.find("\"" + std::string(n) + "\""), std::string::npos) << n;
    // The other direction: names the rule must not ask for. The search is case-sensitive, so
    // WomanFishBacketLeft, which is expected above, does not match ManFishBacket with its capital
    // M.
    EXPECT_EQ(script.find("ManFishBacket"), std::string::npos);
    EXPECT_EQ(script.find("Hair_3_"), std::string::npos);
    EXPECT_EQ(script.find("ManDrinkBodyDown"), std::string::npos);

    // A layer that is changed is reported alone or with few others, but a body takes its layers
    // with it. Cutting ManEatBodyLeft from 30 frames to 14 gives one line for falling below 15 and
    // three for layers that no longer line up, so 4 are expected, with the body's own line first.
    const struct {
        const char* what;
        const char* declaration;  // the line changed
        const char* from;
        const char* to;           // empty: the line removed
        const char* expected;     // the first line
        size_t lines;             // a body that changes size or frames also moves its layers off
    } cases[] = {
        {"body missing", "Animation \"ManChopBodyLeft\"", "", "", "body layer \"ManChopBodyLeft\" is not declared", 1},
        {"carried item missing", "Animation \"WomanCarryBacketWithEggsUp\"", "", "",
         "\"WomanCarryBacketWithEggsUp\" is not declared", 1},
        {"looping", "Animation \"WomanCurtseyBodyDown\"", "NOLOOP", "LOOP", "\"WomanCurtseyBodyDown\" must play once", 1},
        {"too few frames", "Animation \"ManEatBodyLeft\"", "frames = 30", "frames = 14",
         "\"ManEatBodyLeft\" needs at least 15 frames", 4},
        {"dress with other frames", "Animation \"ManBuildDress_2_Up\"", "frames = 30", "frames = 29",
         "\"ManBuildDress_2_Up\" does not line up with \"ManBuildBodyUp\"", 1},
        {"carried hair elsewhere", "Animation \"WomanWalkHair_2_Left\"", "hotspot = 2,2", "hotspot = 2,3",
         "\"WomanWalkHair_2_Left\" does not line up with \"WomanWalkBodyLeft\"", 2},
        {"overlay with other fps", "Animation \"ManGatherFruitBacketWithCornLeft\"", "fps = 10", "fps = 12",
         "\"ManGatherFruitBacketWithCornLeft\" does not line up with \"ManGatherFruitBodyLeft\"", 1},
        {"child hair of another size", "Animation \"WomanBaby12WalkHairLeftUp\"", "rect = 0,0,4,4", "rect = 0,0,4,3",
         "\"WomanBaby12WalkHairLeftUp\" does not line up with \"Baby12WalkBodyLeftUp\"", 1},
        {"portrait missing", "Sprite \"PortraitManBack1\"", "", "", "portrait \"PortraitManBack1\" is not declared", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the intact script, so that the cases do not add up.
        std::string text = script;
        // The declaration is searched with its kind and both quotes. This keeps ManChopBodyLeft
        // from matching a longer name, or a woman's name that ends the same way.
        size_t at = text.find(c.declaration);
        ASSERT_NE(at, std::string::npos);
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        // The replacement is made inside a copy of the one line. Texts such as frames = 30 stand
        // in every animation, and a search through the whole script would change the first of them
        // instead.
        if (*c.from) {
            size_t f = line.find(c.from);
            ASSERT_NE(f, std::string::npos);
            line.replace(f, std::strlen(c.from), c.to);
        } else {
            line.clear();
        }
        text.replace(at, end - at, line);
        dir.Write("data/Resource/main.res", text);
        std::vector<std::string> problems = check.BodyArt();
        ASSERT_EQ(problems.size(), c.lines) << Lines(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

// A tiny data folder with one good task of each listing kind; each case
// breaks one rule of the task files or of the task window's resource group.
TEST_F(DataCheckTest, ReportsEachTaskFileFaultWhenItIsBroken) {
    ScratchFolder dir;
    namespace fs = std::filesystem;
    for (const char* d : {"data/Resource", "data/Text", "data/Task"})
        fs::create_directories(dir.File(d));
    dir.Write("data/Resource/sheet.png", TinyTga(4, 4));
    // A second picture, filled with zero bytes, gives the Blank sprite something to show that the
    // rule counts as mostly empty.
    dir.Write("data/Resource/clear.png", TinyTga(4, 4, '\0'));
    // Just the window's texture and its background are in group 109. Pic has no group and so must
    // not be found there until the last case moves it in.
    const std::string script =
        "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n"
        "Texture \"Clear\" { filename = \"data\\Resource\\clear.png\" }\n"
        "Sprite \"Blank\" { texture = \"Clear\" rect = 0,0,4,4 }\n"
        "Texture \"Window\" { filename = \"data\\Resource\\sheet.png\" resgroup = 109 }\n"
        "Sprite \"WindowTaskBackground\" { texture = \"Window\" rect = 0,0,4,4 resgroup = 109 }\n"
        "Sprite \"Pic\" { texture = \"Sheet\" rect = 0,0,4,4 }\n";
    dir.Write("data/Text/English.txt", "[HGESTRINGTABLE]\nT=\"Text\"\n");
    // The order of this list is the order of the chain, a before b. The fire case depends on it: b
    // turns into a fire task, and nothing before it has opened CAMP_BASIS_1.
    dir.Write("data/Task/locations_task.xml",
              "<locations><task>data\\Task\\a.xml</task><task>data\\Task\\b.xml</task></locations>");
    // Holds one good value for each attribute that the cases misspell: a tool, a food, a hint, a
    // cell to build and an object type, besides the picture and the text key.
    const std::string a =
        "<task type=\"build\"><sprite><texture>Pic</texture></sprite><text_task>T</text_task>"
        "<types><t>HUT_1</t></types><value>1</value><start><cell command=\"OPEN_TOOLS\" tools=\"TOOLS_AX\"/>"
        "<cell command=\"OPEN_WANT_EAT\" want_eat=\"WANT_EAT_FISH\"/></start>"
        "<victory><cell command=\"FAST_HINT\" hint=\"HINT_FAST_TOTEM_1\"/><cell command=\"OPEN_BUILD\" cell=\"HUT_2\"/>"
        "</victory></task>";
    const std::string b = "<task type=\"gather_all\"><types><t type=\"skines\" value=\"3\"/></types></task>";
    // Writes all three files each time, so the file broken by the case before is whole again.
    auto write = [&](const std::string& res, const std::string& fileA, const std::string& fileB) {
        dir.Write("data/Resource/main.res", res);
        dir.Write("data/Task/a.xml", fileA);
        dir.Write("data/Task/b.xml", fileB);
    };
    write(script, a, b);
    DataCheck check(dir.Path());
    ASSERT_TRUE(check.TaskFiles().empty()) << Lines(check.TaskFiles());

    // Each change must touch one rule only. In the cut picture the shown part starts at x = 4 on a
    // sheet 4 wide, so it lies wholly beyond the painted area. The fire case replaces the kind
    // together with its types element, which leaves an empty fire task with no leftover stock to
    // complain about.
    const struct {
        const char* what;
        const char* file;  // "a", "b" or "res"
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"unknown kind", "a", "type=\"build\"", "type=\"built\"", "unknown type \"built\""},
        {"unknown command", "a", "\"OPEN_TOOLS\"", "\"OPEN_TOOL\"", "unknown command \"OPEN_TOOL\""},
        {"misspelt tool", "a", "TOOLS_AX", "TOOLS_AXE", "unknown tools \"TOOLS_AXE\""},
        {"misspelt food", "a", "WANT_EAT_FISH", "WANT_EAT_FISCH", "unknown want_eat \"WANT_EAT_FISCH\""},
        {"misspelt hint", "a", "HINT_FAST_TOTEM_1", "HINT_TOTEM_1", "unknown hint \"HINT_TOTEM_1\""},
        {"misspelt cell", "a", "cell=\"HUT_2\"", "cell=\"HUT_20\"", "unknown cell \"HUT_20\""},
        {"misspelt build type", "a", "<t>HUT_1</t>", "<t>HUT1</t>", "unknown object type \"HUT1\""},
        {"picture missing", "a", "<texture>Pic</texture>", "<texture>Picture</texture>", "no sprite \"Picture\""},
        {"picture with nothing painted", "a", "<texture>Pic</texture>", "<texture>Blank</texture>",
         "shown part (0, 0, 4 x 4) is mostly empty"},
        {"picture cut where nothing is painted", "a", "<texture>Pic</texture>",
         "<texture>Pic</texture><x>4</x><width>4</width><height>4</height>", "shown part (4, 0, 4 x 4) is mostly empty"},
        {"text key missing", "a", "<text_task>T</text_task>", "<text_task>U</text_task>", "missing string key \"U\""},
        {"stock of another column", "b", "\"skines\"", "\"grass\"", "\"grass\" is no gather_all stock"},
        {"types starting with a comment", "b", "<types>", "<types><!-- x -->", "<types> must start with an element"},
        {"fire task before its camp opens", "b", "type=\"gather_all\"><types><t type=\"skines\" value=\"3\"/></types>",
         "type=\"fire\">", "fire task before the chain opens CAMP_BASIS_1"},
        {"foreign art in the window group", "res", "Sprite \"Pic\" { texture = \"Sheet\" rect = 0,0,4,4 }",
         "Sprite \"Pic\" { texture = \"Sheet\" rect = 0,0,4,4 resgroup = 109 }", "group 109 holds \"Pic\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string res = script, fa = a, fb = b;
        // Binds to one of the three copies made above, with res for any letter but a and b. The
        // constants stay whole for the next case.
        std::string& text = std::string(c.file) == "a" ? fa : std::string(c.file) == "b" ? fb : res;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        write(res, fa, fb);
        const std::vector<std::string> problems = check.TaskFiles();
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

// A tiny data folder whose one task opens a game at its start and one at its
// victory and names both, and the games the sites' first work opens; each
// case leaves one game unnamed where a player must read of it.
TEST_F(DataCheckTest, ReportsEachMiniGameThatOpensUnannounced) {
    ScratchFolder dir;
    namespace fs = std::filesystem;
    for (const char* d : {"data/Text", "data/Task"})
        fs::create_directories(dir.File(d));
    // The six names of games come first, then the texts a player reads. These write the names in
    // small letters where the sentence wants it, such as gems in a row, so the rule has to find
    // them whatever the case. The win hint also names the four games that no task command here
    // opens.
    const std::string strings =
        "[HGESTRINGTABLE]\nTEXT_MINI_GAME_MATCH3=\"Gems in a row\"\nTEXT_MINI_GAME_GOMOKU=\"Five eggs\"\n"
        "TEXT_MINI_GAME_TAILS=\"Broken gem\"\nTEXT_MINI_GAME_ANIMALS=\"Animal tracks\"\n"
        "TEXT_MINI_GAME_PUZZLE=\"Puzzle\"\nTEXT_MINI_GAME_COMPARE=\"Spot the difference\"\n"
        "A_TEXT=\"Closing this opens gems in a row.\"\nA_WIN=\"Won.\"\n"
        "A_WIN_HINT=\"Now Five eggs; then the sites open broken gem, animal tracks, a puzzle and spot the difference.\"\n";
    // The start command opens the game that A_TEXT names and the victory command the one that
    // A_WIN_HINT names. The task has no text_task_hint, so once the name is gone from A_TEXT
    // nothing else can announce the first game.
    const rule_cases::Files good = {
        {"data/Task/locations_task.xml", "<locations><task>data\\Task\\a.xml</task></locations>"},
        {"data/Task/a.xml",
         "<task type=\"build\"><text_task>A_TEXT</text_task><text_win>A_WIN</text_win>"
         "<text_win_hint>A_WIN_HINT</text_win_hint>"
         "<start><cell command=\"FAST_MINI_GAME\" cell=\"MAGIC_PLACE_REPLACE\"/></start>"
         "<victory><cell command=\"MINI_GAME\" cell=\"STABLE\"/></victory></task>"},
        {"data/Text/English.txt", strings},
    };
    DataCheck check(dir.Path());
    const std::string text = "data/Text/English.txt";
    // Each case changes words in the string table and leaves the task alone, so a game still opens
    // but is no longer named. Closing this opens gems in a row, for example, becomes Closing this
    // takes you there.
    rule_cases::ExpectEachFileCaseAlone(
        dir, good,
        {
            {"the game a task's start opens", text, "opens gems in a row", "takes you there",
             "the start's FAST_MINI_GAME opens \"Gems in a row\", which neither text_task nor text_task_hint names"},
            {"the game a victory opens", text, "Now Five eggs", "Now a game",
             "the victory's MINI_GAME opens \"Five eggs\", which neither text_win nor text_win_hint names"},
            {"the game a site opens, in no task", text, " and spot the difference", "",
             "no task text names \"Spot the difference\", which the first work on WATER_TOWER_BASIS_1 opens"},
        },
        [&] { return check.MiniGameAnnouncements(); });
}

// A tiny string table that calls the crop maize throughout; each case names
// it otherwise in one text.
TEST_F(DataCheckTest, ReportsEachTextThatCallsAGoodByAnotherName) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.File("data/Text"));
    // Unicorn and cornet contain the letters of the unwanted word and must still pass, so only
    // whole words may count. The key BACKET_CORN holds it too, but the rule is about the text
    // after the equals sign.
    const std::string strings = "[HGESTRINGTABLE]\nTASK_8_TEXT=\"Grow maize.\"\nBACKET_CORN=\"maize\"\n"
                                "TEXT_UNICORN=\"A unicorn and a cornet.\"\n";
    DataCheck check(dir.Path());
    const std::string text = "data/Text/English.txt";
    // One case has the word in small letters and the other with a capital, and both must be found.
    rule_cases::ExpectEachFileCaseAlone(
        dir, {{text, strings}},
        {
            {"what a member carries", text, "BACKET_CORN=\"maize\"", "BACKET_CORN=\"corn\"",
             "English.txt: BACKET_CORN says \"corn\", which every other text calls \"maize\""},
            {"a task, capitalised", text, "Grow maize.", "Corn grows.", "English.txt: TASK_8_TEXT says \"corn\""},
        },
        [&] { return check.OneNamePerGood(); });
}

// A tiny data folder whose bar, status line, badges, menu, chain and island
// keep every rule; each case breaks one of them.
TEST_F(DataCheckTest, ReportsEachBuildingsFaultWhenItIsBroken) {
    using namespace OrbinFramework;
    ScratchFolder dir;
    namespace fs = std::filesystem;
    for (const char* d : {"data/Resource", "data/Text", "data/Task", "data/Map", "data/Particle"})
        fs::create_directories(dir.File(d));
    dir.Write("data/Resource/sheet.png", TinyTga(4, 4));

    // Makes 3, 6 and 5 names for the three totems, 14 in all. The totem number in a name starts at
    // 0, the stone number at 1.
    std::vector<std::string> stones;
    for (int t = 0; t < 3; ++t)
        for (int n = 1; n <= (t == 0 ? 3 : t == 1 ? 6 : 5); ++n)
            stones.push_back("Totem_" + std::to_string(t) + "_PreciousStone_" + std::to_string(n));
    // The texture and both sprites of the build menu are in group 108; the sprites added below
    // have no group. Moving one of those into the group is a case of its own.
    std::string script = "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n"
                         "Texture \"Menu\" { filename = \"data\\Resource\\sheet.png\" resgroup = 108 }\n"
                         "Sprite \"ButtonBuildScreen\" { texture = \"Menu\" rect = 0,0,4,4 resgroup = 108 }\n"
                         "Sprite \"CastleButtonBuild\" { texture = \"Menu\" rect = 0,0,4,4 resgroup = 108 }\n";
    std::vector<std::string> sprites = {"ToolsBagMini", "InterfaceBread", "InterfaceDetail", "InterfaceDetailEx",
                                        "PanelInfo",    "PanelStatus",    "Hut"};
    sprites.insert(sprites.end(), stones.begin(), stones.end());
    for (const std::string& s : sprites)
        script += "Sprite \"" + s + "\" { texture = \"Sheet\" rect = 0,0,4,4 }\n";

    std::string table = "[HGESTRINGTABLE]\n";
    for (const char* k : {"TEXT_GASIPAES", "TEXT_COCO", "TEXT_FISH", "TEXT_EGGS", "TEXT_BREAD", "TEXT_GRASS",
                          "TEXT_STONES", "TEXT_WOOD", "TEXT_DIAMOND", "TEXT_SKINES_2", "TEXT_PEOPLES", "TEXT_SCORE",
                          "TAKE_GATHER_STATE", "BACKET_BANANA", "BACKET_COCO", "BACKET_WOOD", "BACKET_STONE",
                          "BACKET_FISH", "BACKET_BREAD", "BACKET_CORN", "BACKET_GRASS", "BACKET_SKINES",
                          "BACKET_PRECIOUS_STONE", "BACKET_EGGS", "BACKET_MEAL", "TEXT_MEAL", "NOTNING_STATE_1",
                          "NOTNING_STATE_2", "NOTNING_STATE_3", "NOTNING_STATE_4", "NOTNING_STATE_5"})
        table += std::string(k) + "=\"x\"\n";
    // Walks the range of states and asks the game data for each name, so a state added between
    // these two ends gets its line without a change here. NONE_STATE is left out and needs no
    // text.
    for (int s = WALK_STATE; s <= DEATH; ++s)
        if (s != NONE_STATE) table += GetGameData()->GetHumanStateName(s) + "=\"x\"\n";

    // A particle file of 128 zero bytes, except for the float at byte 8, which says how long the
    // effect lasts. With 0.3 it ends by itself; the endless copy further down has -1 in the same
    // place. Copying the bytes gives the number exactly as it lies in memory.
    std::string psi(128, '\0');
    const float burst = 0.3f;
    std::memcpy(&psi[8], &burst, 4);

    // Every unit has a field of 2 by 2 cells and the same picture, so the units differ only in id,
    // type and skins unless a case edits the text.
    auto unit = [](const char* id, const char* type, const char* field, int skins) {
        return std::string("<unit><id>") + id + "</id><type>" + type + "</type><texture>Hut</texture>" +
               "<skines_build>" + std::to_string(skins) + "</skines_build><field w=\"2\" h=\"2\">" + field +
               "</field></unit>";
    };
    std::string huts = "<units>";
    // The third column is the number of skins. The sum is 2 + 2 + 4 + 4 = 12, which the rule
    // accepts, and the case that raises HUT_1 from 2 to 3 gets 13 and is refused. The fixture
    // stands right at the limit, so a unit added here must cost no skins.
    const char* const menu[][3] = {{"1", "HUT_1", "2"},           {"2", "HUT_1_BASIS_1", "0"},
                                   {"3", "HUT_1_BASIS_2", "2"},   {"4", "HUT_DEPOT_EAT", "0"},
                                   {"5", "HUT_DEPOT_EAT_BASIS_1", "0"}, {"6", "HUT_DEPOT_WOOD", "0"},
                                   {"7", "HUT_DEPOT_WOOD_BASIS_1", "0"}, {"8", "SWING", "0"},
                                   {"9", "SWING_BASIS_1", "0"},   {"10", "MILL", "4"},
                                   {"11", "MILL_BASIS_2", "4"}};
    for (const auto& m : menu) huts += unit(m[0], m[1], "XX\nGG", std::atoi(m[2]));
    huts += "</units>";

    const std::string list = "<locations><task>data\\Task\\a.xml</task><task>data\\Task\\b.xml</task></locations>";
    // Opens the wood depot together with its first stage, as the rule wants. A case takes the
    // second command away and leaves the depot without it.
    const std::string a = "<task type=\"build\"><types><t>HUT_1</t></types><value>1</value><victory>"
                          "<cell command=\"OPEN_BUILD\" cell=\"HUT_DEPOT_WOOD\"/>"
                          "<cell command=\"OPEN_BUILD\" cell=\"HUT_DEPOT_WOOD_BASIS_1\"/></victory></task>";
    const std::string b = "<task type=\"clear_maize\"></task>";

    std::string island = "<Base><Main><PreciousStone>";
    // Totems are numbered from 1 in this file but from 0 in the picture names. Stones 0 to 2 go to
    // totem 1, 3 to 8 to totem 2 and 9 to 13 to totem 3, the same 3, 6 and 5 as above; a change to
    // those counts must be made here too.
    for (size_t i = 0; i < stones.size(); ++i)
        island += "<stone totem=\"" + std::to_string(i < 3 ? 1 : i < 9 ? 2 : 3) + "\" texture=\"" + stones[i] +
                  "\"/>";
    island += "</PreciousStone></Main></Base>";

    // Holds the contents of the files that a case may break. As plain string members they can be
    // chosen by a pointer to member in the table of cases. The order of the members must match the
    // list that fills good.
    struct Files {
        std::string res, strings, huts, taskA, stoneIsland, sparkle;
    };
    // Writes the whole folder each time, which undoes the case before. The task list, task b and
    // the other three particle files are the same in every case and are taken straight from the
    // variables around.
    auto write = [&](const Files& f) {
        dir.Write("data/Resource/main.res", f.res);
        dir.Write("data/Text/English.txt", f.strings);
        dir.Write("data/Map/map_hut.xml", f.huts);
        dir.Write("data/Task/locations_task.xml", list);
        dir.Write("data/Task/a.xml", f.taskA);
        dir.Write("data/Task/b.xml", b);
        dir.Write("data/Map/island_1.xml", f.stoneIsland);
        dir.Write("data/Particle/puzzle.psi", f.sparkle);
        for (const char* p : {"part_spray_mill", "smoke_oven", "fire_oven"})
            dir.Write(std::string("data/Particle/") + p + ".psi", psi);
    };
    const Files good{script, table, huts, a, island, psi};
    write(good);
    DataCheck check(dir.Path());
    ASSERT_TRUE(check.Buildings().empty()) << Lines(check.Buildings());

    std::string endless = psi;
    const float forever = -1.0f;
    std::memcpy(&endless[8], &forever, 4);
    // The old and new texts are std::string and not C strings, because the sparkle case swaps the
    // whole particle file, and its zero bytes would end a C string at once. The line break before
    // CHOP_STATE ties the match to the start of a key. Removing one of the 14 stones gives the 13
    // in the message, while swapping a picture name keeps the count right and leaves just the name
    // to report.
    const struct {
        const char* what;
        std::string Files::*file;
        std::string from, to;
        const char* expected;
    } cases[] = {
        {"a state without its status text", &Files::strings, "\nCHOP_STATE=", "\nCHOP=", "\"CHOP_STATE\""},
        {"a carried item without its text", &Files::strings, "BACKET_MEAL=", "BACKET_FLOUR=", "\"BACKET_MEAL\""},
        {"a sparkle that never ends", &Files::sparkle, psi, endless, "the sparkle never ends"},
        {"foreign art in the menu's group", &Files::res, "\"Hut\" { texture = \"Sheet\" rect = 0,0,4,4 }",
         "\"Hut\" { texture = \"Sheet\" rect = 0,0,4,4 resgroup = 108 }", "group 108 holds \"Hut\""},
        {"a first stage with another footprint", &Files::huts, "HUT_1_BASIS_1</type><texture>Hut</texture>"
         "<skines_build>0</skines_build><field w=\"2\" h=\"2\">XX", "HUT_1_BASIS_1</type><texture>Hut</texture>"
         "<skines_build>0</skines_build><field w=\"2\" h=\"2\">XG", "HUT_1_BASIS_1 has another footprint"},
        {"a depot opened without its first stage", &Files::taskA,
         "<cell command=\"OPEN_BUILD\" cell=\"HUT_DEPOT_WOOD_BASIS_1\"/>", "",
         "without HUT_DEPOT_WOOD_BASIS_1"},
        {"skins beyond the new game's", &Files::huts, "<type>HUT_1</type><texture>Hut</texture><skines_build>2",
         "<type>HUT_1</type><texture>Hut</texture><skines_build>3", "need 13 skins"},
        {"a stone picture used twice", &Files::stoneIsland, "Totem_0_PreciousStone_2", "Totem_0_PreciousStone_1",
         "\"Totem_0_PreciousStone_1\" twice"},
        {"a stone of a fourth totem", &Files::stoneIsland, "totem=\"3\"", "totem=\"4\"", "of totem 4"},
        {"a stone missing", &Files::stoneIsland, "<stone totem=\"1\" texture=\"Totem_0_PreciousStone_3\"/>", "",
         "holds 13 precious stones"},
        {"a stone picture that is no sprite", &Files::stoneIsland, "Totem_2_PreciousStone_5", "Totem_2_Gem_5",
         "missing sprite \"Totem_2_Gem_5\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a full copy, so good stays as it was and one member at most differs from it.
        Files broken = good;
        std::string& text = broken.*(c.file);
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // The length comes from the string itself; strlen would stop at the first zero byte of the
        // particle file.
        text.replace(at, c.from.size(), c.to);
        write(broken);
        const std::vector<std::string> problems = check.Buildings();
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
    // The descriptions belong to the game data, which is shared and outlives this test. They are
    // deleted and the list is then cleared, so that a later test finds neither these units nor
    // pointers to freed memory.
    auto& described = GetGameData()->objectDescriptions;
    for (auto* d : described) delete d;
    described.clear();
}

TEST(SourceLookupsTest, FindsLiteralNamesByKindAndSkipsComments) {
    // The text puts wanted and unwanted forms side by side: a lookup before a comment that holds
    // another, a key beside plain words, and a call whose argument is a variable. One particle
    // call must give two entries, its file and its sprite.
    SourceLookups s;
    s.ScanText("a->GetSprite(\"Cursor\"); // GetSprite(\"Old\")\n"
               "font = fonts->GetFont(\"Doriv_0\");\n"
               "SetText(\"Q_USE_HINT\", pos); SetText(\"some words\");\n"
               "p->Load(\"data\\\\Particle\\\\fire.psi\", \"PartFire\");\n"
               "hgeAnimation* a = rm->GetAnimation(name);\n"
               "DrawTinted(FindSprite(\"IndicatorMan\"), white);\n",
               "x.cpp");
    ASSERT_EQ(s.Of(SourceLookups::Sprite).size(), 2u);
    EXPECT_EQ(s.Of(SourceLookups::Sprite)[0].name, "Cursor");
    // The place is the file name handed to ScanText and the line, counted from 1.
    EXPECT_EQ(s.Of(SourceLookups::Sprite)[0].where, "x.cpp:1");
    EXPECT_EQ(s.Of(SourceLookups::Sprite)[1].name, "IndicatorMan");
    ASSERT_EQ(s.Of(SourceLookups::Font).size(), 1u);
    // Both SetText calls hold a literal, but only the one that looks like a key may count; some
    // words is text to be shown as it is.
    ASSERT_EQ(s.Of(SourceLookups::String).size(), 1u);
    EXPECT_EQ(s.Of(SourceLookups::String)[0].name, "Q_USE_HINT");
    ASSERT_EQ(s.Of(SourceLookups::ParticleFile).size(), 1u);
    // The scanned text has doubled backslashes, as C++ source does. The name must come out with
    // single ones, or it would not match a path on disk.
    EXPECT_EQ(s.Of(SourceLookups::ParticleFile)[0].name, "data\\Particle\\fire.psi");
    ASSERT_EQ(s.Of(SourceLookups::ParticleSprite).size(), 1u);
    EXPECT_EQ(s.Of(SourceLookups::ParticleSprite)[0].name, "PartFire");
    // GetAnimation is given a variable, so there is no literal name to collect, and the kind must
    // stay empty rather than hold the variable's name.
    EXPECT_TRUE(s.Of(SourceLookups::Animation).empty());
}

} // namespace
