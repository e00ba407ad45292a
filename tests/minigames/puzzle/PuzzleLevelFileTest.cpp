// The puzzle level file read into records: what counts as a piece, and each
// reason a level is refused whole, over small fixture files.
#include "minigames/puzzle/PuzzleLevelFile.h"

#include "framework/engine/CEngine.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace OrbinFramework;

namespace {

// Each test writes a level file into a scratch folder, has the reader turn it into records and
// looks at what came back. Read puts its text in level.xml, and the reader fills parts or gives a
// reason; both fields stay between the reads of one test, so a check speaks for the latest read.
// The headless engine and its one-texture resource script serve CheckPuzzleTextures, which looks
// at the texture names after the reading.
class PuzzleLevelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("app.ini", "[DEBUG]\nDebugInfo=0\n");
        ASSERT_TRUE(StartHeadlessEngine(engine, folder.File("app.ini")));
        folder.Write("piece.tga", TinyTga(80, 80));
        folder.Write("main.res", "Texture \"Piece\" { filename = \"" + folder.File("piece.tga") + "\" }\n");
        // The script and the picture it names must be on disk by now, since the manager is built
        // from the script's path.
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
    }
    void TearDown() override { engine.reset(); }

    bool Read(const std::string& text) {
        folder.Write("level.xml", text);
        return ReadPuzzleLevel(folder.File("level.xml"), parts, reason);
    }
    static std::string Part(const std::string& attributes, const char* name = "part") {
        return std::string("<") + name + " " + attributes + "/>";
    }

    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
    std::vector<SPuzzlePart> parts;
    std::string reason;
};

TEST_F(PuzzleLevelFileTest, PiecesFromTheFirstPartOnWhateverTheirName) {
    // The comment and the note stand before the first part and are passed over; after it the
    // element named other counts as well, so two pieces come out.
    ASSERT_TRUE(Read("<level><!-- note --><note a='1'/>" + Part("x='240' y='180.5' kx='0' ky='1' texture='Piece'") +
                     Part("x='320' y='180' kx='1' ky='0' texture='data\\pic.png'", "other") + "</level>"))
        << reason;
    ASSERT_EQ(2u, parts.size());
    EXPECT_FLOAT_EQ(240.0f, parts[0].x);
    EXPECT_FLOAT_EQ(180.5f, parts[0].y);
    EXPECT_EQ(0, parts[0].kx);
    EXPECT_EQ(1, parts[0].ky);
    EXPECT_EQ("Piece", parts[0].texture);
    EXPECT_EQ(1, parts[1].kx);
    EXPECT_EQ("data\\pic.png", parts[1].texture);
    // Numbers that are not numbers read as 0.
    ASSERT_TRUE(Read("<level>" + Part("x='abc' y='7z' kx='q' ky='0' texture='Piece'") + "</level>"));
    // The list now starts with the new piece, so a read replaces the earlier records; appended,
    // parts[0].x would still be 240.
    EXPECT_FLOAT_EQ(0.0f, parts[0].x);
    // 7z keeps its leading number; abc and q have none.
    EXPECT_FLOAT_EQ(7.0f, parts[0].y);
    EXPECT_EQ(0, parts[0].kx);
}

TEST_F(PuzzleLevelFileTest, ALevelIsRefusedWholeWithTheReason) {
    const std::string good = Part("x='240' y='180' kx='0' ky='0' texture='Piece'");
    std::string many = "<level>";
    // The <= makes 257 pieces, one over the limit of 256.
    for (int i = 0; i <= kMaxPuzzleParts; ++i) many += good;
    many += "</level>";
    const struct {
        const char* what;
        std::string text;  // empty: no file
        const char* said;
    } cases[] = {
        {"missing file", "", "not read"},
        {"empty file", " ", "not read"},
        {"not XML", "<level><part x=", "not read"},
        {"root of another name", "<levels><level>" + good + "</level></levels>", "no root element"},
        {"no piece", "<level><note/></level>", "no piece"},
        {"a piece without kx", "<level>" + good + Part("x='1' y='2' ky='0' texture='Piece'") + "</level>",
         "piece 2: no \"kx\""},
        {"a piece without texture", "<level>" + Part("x='1' y='2' kx='0' ky='0'") + "</level>", "no \"texture\""},
        {"kx 64", "<level>" + Part("x='1' y='2' kx='64' ky='0' texture='Piece'") + "</level>", "outside 0..63"},
        {"ky -1", "<level>" + Part("x='1' y='2' kx='0' ky='-1' texture='Piece'") + "</level>", "outside 0..63"},
        {"x 3e38", "<level>" + Part("x='3e38' y='2' kx='0' ky='0' texture='Piece'") + "</level>", "home outside"},
        {"y -10001", "<level>" + Part("x='1' y='-10001' kx='0' ky='0' texture='Piece'") + "</level>", "home outside"},
        {"too many pieces", many, "more than 256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the row before, or a row with no text would read that one instead
        // of finding none.
        std::remove(folder.File("level.xml").c_str());
        bool read;
        if (c.text.empty()) {
            read = ReadPuzzleLevel(folder.File("level.xml"), parts, reason);
        } else {
            // The empty-file row comes here too: its text is one blank, not an empty string.
            read = Read(c.text);
        }
        EXPECT_FALSE(read);
        // Holds also where a sound piece came first, as in the row without kx, whose second piece
        // is the bad one.
        EXPECT_TRUE(parts.empty());
        EXPECT_NE(std::string::npos, reason.find(c.said)) << reason;
    }
    // Exactly the limit still reads.
    std::string limit = "<level>";
    // These 256 pieces share kx 0 and ky 0, so the reader does not refuse a cell used twice.
    for (int i = 0; i < kMaxPuzzleParts; ++i) limit += good;
    EXPECT_TRUE(Read(limit + "</level>"));
}

TEST_F(PuzzleLevelFileTest, TexturesMustLoadAndTheRefusalIsLogged) {
    // The reader accepts an unknown texture name; finding the texture is left to
    // CheckPuzzleTextures.
    ASSERT_TRUE(Read("<level>" + Part("x='1' y='2' kx='0' ky='0' texture='Piece'") +
                     Part("x='1' y='2' kx='1' ky='0' texture='NoSuchPiece'") + "</level>"));
    EXPECT_FALSE(CheckPuzzleTextures(parts, reason));
    // Reasons count pieces from 1, so parts[1] is piece 2.
    EXPECT_NE(std::string::npos, reason.find("piece 2: texture \"NoSuchPiece\"")) << reason;
    parts.pop_back();
    EXPECT_TRUE(CheckPuzzleTextures(parts, reason));

    hge_test::ClearLog();
    LogPuzzleLevelRefused("data\\Location\\Puzzle\\level_1.xml", "no piece");
    bool named = false;
    for (const std::string& line : hge_test::LogLines())
        named = named || (line.find("-ERROR: ") == 0 && line.find("level_1.xml") != std::string::npos &&
                          line.find("no piece") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
