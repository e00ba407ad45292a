/*
 * Checks the levels the game ships with: that a solver who sees the board wins them, that the
 * tiger levels together use the six path shapes, and that the rules text fits what the levels
 * hold. Each test reads a level into a new screen, plays or inspects its swap field, then removes
 * and kills the screen and steps two frames before the next. Levels and texts are read from the
 * data folder, which must lie under the working directory.
 */
#include "minigames/kit/KitTestSupport.h"

#include "Match3Solver.h"

#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CReplaceField.h"
#include "minigames/match3/Match3LevelReading.h"

#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CItemEntity.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>

namespace kit_test {
namespace {

// About 0.026 s of game time a frame, so the 300000 frames allowed in Play come to some 7750 s.
constexpr float kGameStep = 1.55f / 60.0f;

class ShippedLevelsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        AddProfiles({"ann"}, "ann");
        // The solver plays without the tutorial bubbles in its way.
        GetGameData()->GetCurrentPlayer()->use_hint = false;
        // The tests run in the build folder, beside the data the build made.
        ASSERT_TRUE(GetGameData()->LoadLevelList("data\\Location\\replace.xml", MAGIC_PLACE_REPLACE));
    }

    // The pictures the shipped levels name, as the game's resource script
    // declares them: an undeclared name is looked for on disk at every new
    // piece, which took more of the run than the play.
    std::string ExtraResources() const override {
        std::set<std::string> names;
        static const std::regex texture("<texture>([^<]*)</texture>");
        // Throws when the folder is missing, so a run from the wrong place fails here and not with
        // an empty script.
        for (const auto& level : std::filesystem::directory_iterator("data/Location/Replace")) {
            std::ifstream in(level.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), texture), end; it != end; ++it)
                names.insert((*it)[1]);
        }
        std::string script;
        for (const std::string& name : names)
            script += "Texture \"" + name + "\" { filename = \"" + folder.File("hint.tga") + "\" }\n";
        return script;
    }

    bool Full(const CReplaceField& f) const {
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.GetCell(x, y) && !f.GetItem(x, y)) return false;
        return true;
    }
    // Looking right and down is enough, since a line is found from its left or top end: equal
    // pieces in columns 4 to 6 are seen at x = 4. An empty place gives 0, which is not taken as a
    // unit.
    bool HasLine(const CReplaceField& f) const {
        auto at = [&f](int x, int y) {
            CItemEntity* p = f.GetItem(x, y);
            return p ? p->unitChar : 0;
        };
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const int c = at(x, y);
                if (c && ((at(x + 1, y) == c && at(x + 2, y) == c) || (at(x, y + 1) == c && at(x, y + 2) == c)))
                    return true;
            }
        return false;
    }

    // Plays the level until the win window opens; the swaps it took, or -1.
    int Play(CReplaceField& field, int maxSwaps) {
        match3_test::Match3Solver solver(field);
        int swaps = 0;
        int quiet = 0;
        for (int frame = 0; frame < 300000; ++frame) {
            Frame(-100, -100, {}, 0, kGameStep);
            // Asked before the board is looked at: under the win window the field is out of play
            // and would not count as quiet.
            if (Find<CWinMiniGameScreen>("WinScreen")) return swaps;
            // A swap waits for two quiet frames running; a moving piece, an empty cell or a field
            // out of play starts the count again.
            quiet = field.playing && field.AreAllPiecesIdle() && Full(field) ? quiet + 1 : 0;
            if (quiet < 2) continue;
            // A board at rest must hold no finished line, or the field has missed a match.
            EXPECT_FALSE(HasLine(field)) << "after swap " << swaps;
            int ax, ay, bx, by;
            if (!solver.Choose(ax, ay, bx, by)) continue;  // a refill is coming
            // Counted before the swap is made, so with a limit of 400 the 401st is not played and
            // the result is -1.
            if (++swaps > maxSwaps) return -1;
            EXPECT_TRUE(field.Swap(ax, ay, bx, by));
            quiet = 0;
        }
        return -1;
    }
};

TEST_F(ShippedLevelsTest, APlayerWhoSeesTheBoardWinsEveryShippedLevel) {
    const int levels = static_cast<int>(GetGameData()->GetLevelCount(MAGIC_PLACE_REPLACE));
    ASSERT_GT(levels, 0);
    for (int level = 0; level < levels; ++level) {
        std::vector<int> taken;
        // Three fills a level, begun after 1, 8 and 15 extra frames, so that one lucky board
        // doesn't decide.
        for (int fill = 0; fill < 3; ++fill) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", fill " + std::to_string(fill));
            // Frames before the fill vary the clock that seeds it.
            Frames(fill * 7 + 1);
            CMatch3Screen* screen = ReadMatch3Level(level);
            auto* field = dynamic_cast<CReplaceField*>(screen->field);
            ASSERT_NE(nullptr, field);
            const int swaps = Play(*field, 400);
            EXPECT_GE(swaps, 0) << "not won within 400 swaps";
            // A fill that was not won enters as -1 and sorts first.
            taken.push_back(swaps);
            if (CWinMiniGameScreen* window = Find<CWinMiniGameScreen>("WinScreen")) {
                Manager()->RemoveScreen(window);
                window->Kill();
            }
            Manager()->RemoveScreen(screen);
            screen->Kill();
            // Lets the killed screens go. A win window still found would end the next Play in its
            // first frame with 0 swaps.
            Frames(2);
        }
        std::sort(taken.begin(), taken.end());
        std::cout << "level " << level + 1 << ": swaps median " << taken[taken.size() / 2] << ", worst "
                  << taken.back() << "\n";
    }
}

TEST_F(ShippedLevelsTest, TheTigerLevelsTogetherShowEveryPathShape) {
    std::set<int> shapes;
    int tigerLevels = 0;
    const int levels = static_cast<int>(GetGameData()->GetLevelCount(MAGIC_PLACE_REPLACE));
    for (int level = 0; level < levels; ++level) {
        CMatch3Screen* screen = ReadMatch3Level(level);
        auto* field = dynamic_cast<CReplaceField*>(screen->field);
        ASSERT_NE(nullptr, field);
        if (field->tigerX >= 0) {
            ++tigerLevels;
            // The shapes are worked out here before they are read. 0 stands for a cell without a
            // shape, a null entry for a place without a cell.
            field->ComputePathShapes();
            for (CCellEntity* cell : field->cells.cells)
                if (cell && cell->pathShape) shapes.insert(cell->pathShape);
        }
        Manager()->RemoveScreen(screen);
        screen->Kill();
        Frames(2);
    }
    // An exact count: a shipped level that gains or loses its tiger changes it.
    EXPECT_EQ(3, tigerLevels);
    for (int shape = 1; shape <= 6; ++shape) EXPECT_TRUE(shapes.count(shape)) << "shape " << shape;
}

// The rules shown on the level map before the first level: what they ask of
// every level, the first one shows; what only some levels hold (chains, the
// tiger and its chest) they name as such, and some shipped level holds it.
TEST_F(ShippedLevelsTest, TheRulesAskOfEveryLevelOnlyWhatTheFirstLevelShows) {
    std::ifstream in("data/Text/English.txt");
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    // The newline in front pins the key to the start of a line, so a longer key with the same
    // ending doesn't match.
    ASSERT_TRUE(std::regex_search(table, m, std::regex("\nTEXT_START_MINI_GAME_2=\"([^\"]*)\"")));
    std::vector<std::string> sentences;
    const std::string rules = m[1];
    // Splits at a full stop and a space. "Ab. Cd." gives "Ab", then "Cd." from 4 on: no further
    // split is found, so the end is the size, 7, and 9 ends the loop.
    for (size_t at = 0; at < rules.size();) {
        const size_t end = std::min(rules.find(". ", at), rules.size());
        sentences.push_back(rules.substr(at, end - at));
        at = end + 2;
    }
    struct SHeld {
        bool stones = false, chains = false, tiger = false, chest = false;
    };
    std::vector<SHeld> held;
    const int levels = static_cast<int>(GetGameData()->GetLevelCount(MAGIC_PLACE_REPLACE));
    for (int level = 0; level < levels; ++level) {
        CMatch3Screen* screen = ReadMatch3Level(level);
        auto* field = dynamic_cast<CReplaceField*>(screen->field);
        ASSERT_NE(nullptr, field);
        SHeld h;
        h.stones = field->HasStones();
        h.tiger = field->tigerX >= 0;
        h.chest = field->chestX >= 0;
        // Kinds 4 and 5 are pieces held by one chain or two.
        for (int y = 0; y < field->height; ++y)
            for (int x = 0; x < field->width; ++x)
                if (CItemEntity* piece = field->GetItem(x, y); piece && piece->GetKind() >= 4) h.chains = true;
        held.push_back(h);
        Manager()->RemoveScreen(screen);
        screen->Kill();
        Frames(2);
    }
    ASSERT_GT(held.size(), 1u);
    const struct {
        const char* word;
        bool SHeld::*has;
    } things[] = {{"stone", &SHeld::stones}, {"chain", &SHeld::chains}, {"tiger", &SHeld::tiger}, {"chest", &SHeld::chest}};
    // The search is for part of a word and minds case: "stone" also finds "stones", but not
    // "Stone".
    for (const auto& thing : things) {
        SCOPED_TRACE(thing.word);
        bool named = false, somewhere = false;
        for (const SHeld& h : held) somewhere = somewhere || h.*thing.has;
        for (const std::string& sentence : sentences) {
            if (sentence.find(thing.word) == std::string::npos) continue;
            named = true;
            // What level 1 shows may be asked of every level; for the rest the sentence has to say
            // "Some levels".
            if (held[0].*thing.has) continue;
            EXPECT_NE(sentence.find("Some levels"), std::string::npos)
                << "level 1 has no " << thing.word << ", yet the rules ask for it: \"" << sentence << "\"";
        }
        if (named) { EXPECT_TRUE(somewhere) << "no level holds what the rules name"; }
    }
}

}  // namespace
}  // namespace kit_test
