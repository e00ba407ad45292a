// The reproducers of numbers a save or the store cannot hold, played as a
// player meets them: the application over the build's real data, headless,
// the files in the storage folder, then Play and Yes. What cannot be read is
// left out or brought into range, the file as it was is kept beside it
// before anything writes over it, the player is told once, and leaving
// writes whole numbers as integers. A clean continue keeps nothing more.
#include "app/IslandSessionTest.h"

#include "app/AppTestSupport.h"
#include "app/CGameData.h"
#include "app/CSaveFailureNotice.h"
#include "app/SBuildState.h"

#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "platform/os/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace island_session;

const std::string kIslands = std::string(TARVELO_SOURCE_DIR) + "/fuzz/corpus/island_save/";
const std::string kStores = std::string(TARVELO_SOURCE_DIR) + "/fuzz/corpus/profile_store/";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class DamagedNumbersEndToEndTest : public IslandSessionTest {
protected:
    std::string Storage() const { return folder.Path() + "Zeltworks/Tarvelo/"; }

    // The game started again over a storage folder holding these files.
    void StartWith(const std::string& store, const std::string& island) {
        // The running game is past its start-up screens, as a player would
        // close it.
        ASSERT_TRUE(RunUntil([&] { return Find<CMenuScreen>() != nullptr; }, 40.0f)) << ScreensNow();
        RestartApplication([&] {
            std::filesystem::create_directories(Storage());
            for (const char* name : {"users.xml", "1.xml"})
                for (const std::string& copy : Copies(name)) std::filesystem::remove(Storage() + copy);
            std::ofstream(Storage() + "users.xml", std::ios::binary | std::ios::trunc) << store;
            // Without an island, no 1.xml at all.
            std::filesystem::remove(Storage() + "1.xml");
            if (!island.empty()) std::ofstream(Storage() + "1.xml", std::ios::binary | std::ios::trunc) << island;
        });
        // Through the start-up screens to the main menu.
        ASSERT_TRUE(RunUntil([&] { return Find<CMenuScreen>() != nullptr; }, 40.0f)) << ScreensNow();
    }
    // The copies of a file kept beside it (name.bad, name.bad.1, ...).
    std::vector<std::string> Copies(const std::string& name) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Storage()))
            if (entry.path().filename().string().rfind(name + ".bad", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    int Messages(const std::string& entityName) const {
        int n = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list) n += !e->dead && e->name == entityName && dynamic_cast<CWinMiniGameScreen*>(e);
        return n;
    }
    // The message comes once the screen under it is shown; Enter closes it,
    // and it does not come again.
    void ToldOnce(const std::string& entityName) {
        ASSERT_TRUE(RunUntil([&] { return Messages(entityName) > 0; }, 10.0f)) << ScreensNow();
        EXPECT_EQ(Messages(entityName), 1);
        Frames(30);
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil([&] { return Messages(entityName) == 0; }, 5.0f));
        Frames(60);
        EXPECT_EQ(Messages(entityName), 0) << "told once";
    }
    // "Play", "Yes": the saved island is loaded.
    void Continue() {
        ASSERT_NO_FATAL_FAILURE(PressPlay());
        ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f)) << ScreensNow();
        Frames(30);
        Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
        ASSERT_TRUE(RunUntil([&] { return World() != nullptr; }, 5.0f)) << ScreensNow();
    }
    // A new game asks about hints first: Escape answers it, when it came.
    void DismissHintQuestion() {
        if (!Find<CEntity>("USE_HINT")) return;
        Frames(30);
        Press(HGEK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return Find<CEntity>("USE_HINT") == nullptr; }, 5.0f)) << ScreensNow();
    }
    // "Exit" from the pause menu: the island is saved and the main menu comes.
    void ExitToMenu() {
        ASSERT_TRUE(RunUntil([&] { return World() && World()->GetAbsoluteAlpha() == 1.0f; }, 10.0f));
        Press(HGEK_ESCAPE);
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CEntity>("MENU") && Find<CEntity>("MENU")->GetAbsoluteAlpha() == 1.0f; }, 5.0f))
            << ScreensNow();
        Click(ButtonOf(Find<CEntity>("MENU"), "4"));
        ASSERT_TRUE(RunUntil([&] { return !World(); }, 5.0f)) << "back at the menu";
    }
};

TEST_F(DamagedNumbersEndToEndTest, ASaveReadWithRepairsIsKeptBeforeTheFirstSaveAndThePlayerToldOnce) {
    const std::string store = ReadAll(kStores + "saved-player.xml");
    const struct {
        const char* what;
        const char* island;
        const char* logged;
        std::function<void(const std::string& written)> check;
    } cases[] = {
        {"a building site at cell nan (player-files-2/08)", "object-cell-nan.xml",
         "\"i\" of \"object\" is \"nan\", not a number it can hold: the \"object\" is left out",
         [](const std::string& written) { EXPECT_EQ(Count(written, "<object"), 28); }},
        {"objects of unknown types (player-files/07)", "unknown-object-ids.xml",
         "\"object\" of unknown type 99999 at cell",
         [](const std::string& written) { EXPECT_EQ(Count(written, "<object"), 26); }},
        {"a site's materials below int (player-files-2/11)", "site-materials-int-min-minus-1.xml",
         "\"MaxWood\" of \"build_obj\" is \"-2147483649\", out of range 0 to 999999: read as 0",
         [](const std::string& written) {
             EXPECT_EQ(Count(written, "<object"), 29);
             EXPECT_EQ(Count(written, "2147483649"), 0);
             EXPECT_GT(Count(written, "<MaxWood>0</MaxWood>"), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string island = ReadAll(kIslands + c.island);
        ASSERT_GT(island.size(), 1000u);
        ASSERT_NO_FATAL_FAILURE(StartWith(store, island));
        hge_test::ClearLog();
        ASSERT_NO_FATAL_FAILURE(Continue());
        EXPECT_FALSE(World()->loadFailed);
        EXPECT_GT(World()->loadRepairs, 0);
        bool logged = false;
        for (const std::string& line : hge_test::LogLines())
            logged = logged || (line.find("-WARNING: Island ") == 0 && line.find(c.logged) != std::string::npos);
        EXPECT_TRUE(logged) << c.logged;
        // Kept at once, before any write; the file itself is still as it was.
        EXPECT_EQ(Copies("1.xml"), std::vector<std::string>{"1.xml.bad"});
        EXPECT_EQ(ReadAll(Storage() + "1.xml.bad"), island);
        EXPECT_EQ(ReadAll(Storage() + "1.xml"), island);
        // A load that left something out (a store, perhaps) changes no other
        // player file: the stock stays as stored.
        const SCargo& stock = GetGameData()->GetCurrentPlayer()->Cargo;
        EXPECT_EQ(stock.Wood, 65);
        EXPECT_EQ(stock.Stones, 65);
        EXPECT_EQ(stock.Skines, 12);
        ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileRepaired"));

        ASSERT_NO_FATAL_FAILURE(ExitToMenu());
        const std::string users = ReadAll(Storage() + "users.xml");
        EXPECT_EQ(Count(users, "<Wood>65</Wood>"), 1) << users;
        EXPECT_EQ(Count(users, "<Stones>65</Stones>"), 1) << users;
        const std::string written = ReadAll(Storage() + "1.xml");
        EXPECT_NE(written, island);
        c.check(written);
        for (const char* exponent : {"e+0", "e-0", "e+1"}) EXPECT_EQ(Count(written, exponent), 0) << exponent;
        EXPECT_EQ(ReadAll(Storage() + "1.xml.bad"), island);

        // Continued again: the island the game wrote reads clean.
        ASSERT_NO_FATAL_FAILURE(Continue());
        EXPECT_EQ(World()->loadRepairs, 0);
        ASSERT_TRUE(RunUntil([&] { return World()->GetAbsoluteAlpha() == 1.0f; }, 10.0f));
        Frames(60);
        EXPECT_EQ(Messages("SaveFileRepaired"), 0);
        ASSERT_NO_FATAL_FAILURE(ExitToMenu());
        EXPECT_EQ(Copies("1.xml"), std::vector<std::string>{"1.xml.bad"});
    }
}

TEST_F(DamagedNumbersEndToEndTest, AStoreWithAStockOfMinus1e308IsKeptAndTheMenuSaysSo) {
    const std::string store = ReadAll(kStores + "stock-1e308.xml");
    ASSERT_NO_FATAL_FAILURE(StartWith(store, ReadAll(kIslands + "site-materials-int-min-minus-1.xml")));
    EXPECT_EQ(Copies("users.xml"), std::vector<std::string>{"users.xml.bad"});
    EXPECT_EQ(ReadAll(Storage() + "users.xml.bad"), store);
    ASSERT_NO_FATAL_FAILURE(ToldOnce("ProfilesRepaired"));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Cargo.Wood, 0);
    EXPECT_EQ(player->Cargo.Stones, 0);

    ASSERT_NO_FATAL_FAILURE(Continue());
    ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileRepaired"));
    ASSERT_NO_FATAL_FAILURE(ExitToMenu());
    const std::string written = ReadAll(Storage() + "users.xml");
    EXPECT_GT(Count(written, "<Wood>0</Wood>"), 0) << written;
    EXPECT_EQ(Count(written, "e+"), 0) << written;
    EXPECT_EQ(Count(written, "-1e308"), 0) << written;
    EXPECT_EQ(ReadAll(Storage() + "users.xml.bad"), store);
    EXPECT_EQ(Copies("users.xml"), std::vector<std::string>{"users.xml.bad"});
}

// The reproducer: the well's site at 44,27, which needs 5 wood on a new
// island, with an amount of wood that cannot be read. It needs 5 again, the
// line says so, and 5 is written back.
TEST_F(DamagedNumbersEndToEndTest, AnUnreadableAmountOfASiteIsWhatANewIslandHoldsThere) {
    const std::string store = ReadAll(kStores + "saved-player.xml");
    const std::string shipped = ReadAll(kIslands + "island_1.xml");
    for (const std::string& text : {std::string("NaN"), "0." + std::string(400, '0') + "1"}) {
        SCOPED_TRACE(text.substr(0, 12));
        const std::string island = apptest::Edited(shipped, [&](TiXmlElement& root) {
            for (TiXmlElement* o = root.FirstChildElement("Main")->FirstChildElement("Objects")->FirstChildElement();
                 o; o = o->NextSiblingElement())
                if (std::string(o->Attribute("i")) == "44" && std::string(o->Attribute("j")) == "27") {
                    TiXmlElement* wood = o->FirstChildElement("build_obj")->FirstChildElement("MaxWood");
                    wood->Clear();
                    wood->LinkEndChild(new TiXmlText(text));
                }
        });
        ASSERT_EQ(Count(island, "<MaxWood>" + text + "</MaxWood>"), 1);
        ASSERT_NO_FATAL_FAILURE(StartWith(store, island));
        hge_test::ClearLog();
        ASSERT_NO_FATAL_FAILURE(Continue());
        bool logged = false;
        for (const std::string& line : hge_test::LogLines())
            logged = logged || (line.find("\"MaxWood\" of \"build_obj\" is \"" + text.substr(0, 40)) != std::string::npos &&
                                line.find("not a number it can hold: read as 5") != std::string::npos);
        EXPECT_TRUE(logged);
        const CObject* site = nullptr;
        for (const CObject* o : World()->objects)
            if (o->cell.x == 44.0f && o->cell.y == 27.0f) site = o;
        ASSERT_TRUE(site && site->buildState);
        EXPECT_EQ(site->buildState->MaxWood, 5.0f);
        ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileRepaired"));
        ASSERT_NO_FATAL_FAILURE(ExitToMenu());
        const std::string written = ReadAll(Storage() + "1.xml");
        const size_t at = written.find("<object i=\"44\" j=\"27\"");
        ASSERT_NE(at, std::string::npos);
        const std::string five = "<MaxWood>5</MaxWood>";
        EXPECT_EQ(written.compare(written.find("<MaxWood>", at), five.size(), five), 0);
    }
}

// An island of which no object can be read is no island the player had: it
// is refused whole, kept aside as a damaged save, a new game begins and the
// player is told so; it is never kept as an empty island.
TEST_F(DamagedNumbersEndToEndTest, AnIslandWithNoReadableObjectIsKeptAsideAsDamaged) {
    const std::string store = ReadAll(kStores + "saved-player.xml");
    std::string island = ReadAll(kIslands + "object-cell-nan.xml");
    for (size_t at = island.find("<object i=\""); at != std::string::npos; at = island.find("<object i=\"", at + 1)) {
        const size_t value = at + std::string("<object i=\"").size();
        island.replace(value, island.find('"', value) - value, "nan");
    }
    ASSERT_EQ(Count(island, "<object i=\"nan\""), 29);
    ASSERT_NO_FATAL_FAILURE(StartWith(store, island));
    hge_test::ClearLog();
    ASSERT_NO_FATAL_FAILURE(Continue());
    bool logged = false;
    for (const std::string& line : hge_test::LogLines())
        logged = logged || line.find("not loaded: none of its 29 objects could be read") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(GetGameData()->GetCurrentPlayer()->save) << "a new game";
    EXPECT_EQ(Copies("1.xml"), std::vector<std::string>{"1.xml.bad"});
    EXPECT_EQ(ReadAll(Storage() + "1.xml.bad"), island);
    ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileIsCorrupted"));
    EXPECT_EQ(Messages("SaveFileRepaired"), 0);
    EXPECT_FALSE(World()->objects.empty()) << "the starting island";
}

// A damaged save or store that can be neither set aside nor copied (here a
// folder that takes no new name, whoever the player is) is never called kept
// and never written over: it stays byte for byte, the player is told once
// what happened, and the saves that fail over it say nothing more.
TEST_F(DamagedNumbersEndToEndTest, ADamagedFileThatCannotBeKeptStaysAndIsNeverCalledKept) {
    struct AsideRefused {
        AsideRefused() { FileSystem::SetAsideErrorForTests(EACCES); }
        ~AsideRefused() { FileSystem::SetAsideErrorForTests(0); }
    };
    const std::string store = ReadAll(kStores + "saved-player.xml");
    const std::string damaged = "<Main>not a file the game wrote";

    {
        SCOPED_TRACE("a damaged save");
        ASSERT_NO_FATAL_FAILURE(StartWith(store, damaged));
        AsideRefused refused;
        ASSERT_NO_FATAL_FAILURE(Continue());
        ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileNotKept"));
        EXPECT_EQ(Messages("SaveFileIsCorrupted"), 0);
        // A new game asks about hints first.
        ASSERT_TRUE(RunUntil([&] { return Find<CEntity>("USE_HINT") != nullptr; }, 5.0f)) << ScreensNow();
        ASSERT_NO_FATAL_FAILURE(DismissHintQuestion());
        ASSERT_NO_FATAL_FAILURE(ExitToMenu());
        Frames(60);
        EXPECT_EQ(Messages("SaveFailed"), 0) << "told once";
        EXPECT_FALSE(GetSaveFailureNotice()->IsPending());
        EXPECT_EQ(ReadAll(Storage() + "1.xml"), damaged) << "never written over";
        EXPECT_EQ(Copies("1.xml"), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("a damaged store");
        AsideRefused refused;
        ASSERT_NO_FATAL_FAILURE(StartWith(damaged, damaged));
        ASSERT_NO_FATAL_FAILURE(ToldOnce("ProfilesNotKept"));
        EXPECT_EQ(Messages("ProfilesIsCorrupted"), 0);
        EXPECT_FALSE(GetGameData()->SaveProfiles());
        Frames(60);
        EXPECT_EQ(Messages("SaveFailed"), 0) << "told once";
        EXPECT_EQ(ReadAll(Storage() + "users.xml"), damaged) << "never written over";
        EXPECT_EQ(Copies("users.xml"), std::vector<std::string>{});
    }
}

// The reproducers of damaged player files found so far, met as the player
// meets them: the game started over them, Play, Yes and Exit for a save. No crash
// or hang, the profile kept when the store holds one, the damaged file kept
// beside itself, and the player told once.
TEST_F(DamagedNumbersEndToEndTest, EveryDamagedPlayerFileFoundSoFarKeepsTheProfileAndTellsThePlayer) {
    const struct {
        const char* what;
        const char* store;   // in the profile store corpus
        const char* island;  // in the island corpus, "" for none
        const char* told;    // the message's entity
        unsigned profiles;   // kept in the menu
        const char* kept;    // the copy kept beside the file, "" for none
    } cases[] = {
        {"a store nested 100,000 deep", "users-nested-100000.xml", "", "ProfilesIsCorrupted", 0, "users.xml.bad"},
        {"a store nested 20,000 deep inside", "users-nested-20000-in-a-store.xml", "", "ProfilesIsCorrupted", 0,
         "users.xml.bad"},
        {"a match-3 level at INT_MIN", "level-cur-int-min.xml", "", "ProfilesRepaired", 1, "users.xml.bad"},
        {"a stock of -1e308 and 1e308", "stock-1e308.xml", "", "ProfilesRepaired", 1, "users.xml.bad"},
        {"an island nested 100,000 deep", "saved-player.xml", "island-nested-100000.xml", "SaveFileIsCorrupted", 1,
         "1.xml.bad"},
        {"objects of unknown types", "saved-player.xml", "unknown-object-ids.xml", "SaveFileRepaired", 1,
         "1.xml.bad"},
        {"a site at cell nan", "saved-player.xml", "object-cell-nan.xml", "SaveFileRepaired", 1, "1.xml.bad"},
        {"a site's materials below int", "saved-player.xml", "site-materials-int-min-minus-1.xml",
         "SaveFileRepaired", 1, "1.xml.bad"},
        {"a save named but missing", "saved-player.xml", "", "SaveFileIsMissing", 1, ""},
        {"a store of a moved storage folder", "moved-storage-folder.xml", "continued-save.xml", "", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string island = *c.island ? ReadAll(kIslands + c.island) : "";
        ASSERT_NO_FATAL_FAILURE(StartWith(ReadAll(kStores + c.store), island));
        const std::string told = c.told;
        const bool menu = told.rfind("Profiles", 0) == 0;
        if (menu) { ASSERT_NO_FATAL_FAILURE(ToldOnce(told)); }
        EXPECT_EQ(GetGameData()->GetProfileCount(), c.profiles);
        // The saves' cases: Play and Yes, then Exit.
        if (c.profiles > 0 && !menu) {
            ASSERT_NO_FATAL_FAILURE(Continue());
            if (!told.empty()) { ASSERT_NO_FATAL_FAILURE(ToldOnce(told)); }
            for (const char* other : {"SaveFileIsCorrupted", "SaveFileRepaired", "SaveFileIsMissing", "SaveFailed"})
                if (told != other) { EXPECT_EQ(Messages(other), 0) << other; }
            ASSERT_NO_FATAL_FAILURE(DismissHintQuestion());
            ASSERT_NO_FATAL_FAILURE(ExitToMenu());
            EXPECT_EQ(GetGameData()->GetProfileCount(), c.profiles);
        }
        const std::string kept = c.kept;
        const std::string file = kept.substr(0, kept.find(".bad"));
        if (!kept.empty()) EXPECT_EQ(Copies(file), std::vector<std::string>{kept});
        else {
            EXPECT_EQ(Copies("users.xml"), std::vector<std::string>{});
            EXPECT_EQ(Copies("1.xml"), std::vector<std::string>{});
        }
        if (kept == "1.xml.bad") { EXPECT_EQ(ReadAll(Storage() + kept), island) << "kept as it was"; }
    }
}

// A save that is a link leading round in a loop, met through Play: the
// player is told once on the island, the link stays as it is and nothing is
// renamed or called kept, and the saves that then fail through it (Exit)
// add no second notice.
TEST_F(DamagedNumbersEndToEndTest, ASaveLinkThatLoopsIsToldOnceAndStaysAsItIs) {
    ASSERT_NO_FATAL_FAILURE(StartWith(ReadAll(kStores + "saved-player.xml"), ""));
    ASSERT_EQ(::symlink("1.xml", (Storage() + "1.xml").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(Continue());
    ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileLinkLoops"));
    for (const char* other : {"SaveFileIsCorrupted", "SaveFileIsMissing", "SaveFileNotKept", "SaveFailed"})
        EXPECT_EQ(Messages(other), 0) << other;
    ASSERT_NO_FATAL_FAILURE(DismissHintQuestion());
    ASSERT_NO_FATAL_FAILURE(ExitToMenu());
    Frames(60);
    EXPECT_EQ(Messages("SaveFailed"), 0) << "told once, for the load and the saves";
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_symlink(Storage() + "1.xml", error));
    EXPECT_EQ(std::filesystem::read_symlink(Storage() + "1.xml", error), "1.xml");
    EXPECT_EQ(Copies("1.xml"), std::vector<std::string>{});
    EXPECT_EQ(GetGameData()->GetProfileCount(), 1u);
}

// The save a link to the program's starting island, which only the map
// editor writes, met through Play, Yes, a while of play and Exit: the island
// stays byte for byte, the save is refused unread and its link set aside,
// and the player is told once; the game played is saved in a file of its
// own. When the link cannot be set aside it stays, and the saves that fail
// through it add no second message.
TEST_F(DamagedNumbersEndToEndTest, ASaveLeadingToTheStartingIslandIsRefusedAndToldOnce) {
    struct AsideRefused {
        AsideRefused() { FileSystem::SetAsideErrorForTests(EACCES); }
        ~AsideRefused() { FileSystem::SetAsideErrorForTests(0); }
    };
    const std::string startingIsland = std::string(TARVELO_BUILD_DIR) + "/data/Map/island_1.xml";
    const std::string shipped = ReadAll(startingIsland);
    ASSERT_FALSE(shipped.empty());
    const struct {
        const char* what;
        bool asideRefused;
        const char* told;
        std::vector<std::string> copies;
    } cases[] = {
        {"the link set aside", false, "M_SAVE_INSTALLATION_FILE_KEPT", {"1.xml.bad"}},
        {"the link that cannot be set aside", true, "M_SAVE_INSTALLATION_FILE_STAYS", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartWith(ReadAll(kStores + "saved-player.xml"), ""));
        ASSERT_EQ(::symlink(startingIsland.c_str(), (Storage() + "1.xml").c_str()), 0);
        std::unique_ptr<AsideRefused> refused;
        if (c.asideRefused) refused = std::make_unique<AsideRefused>();
        ASSERT_NO_FATAL_FAILURE(Continue());
        ASSERT_TRUE(RunUntil([&] { return Messages("SaveFileIsInstallation") > 0; }, 10.0f)) << ScreensNow();
        const auto* told = Find<CWinMiniGameScreen>("SaveFileIsInstallation");
        ASSERT_TRUE(told && told->text);
        EXPECT_EQ(told->text->text, LookupText(app, c.told));
        ASSERT_NO_FATAL_FAILURE(ToldOnce("SaveFileIsInstallation"));
        for (const char* other : {"SaveFileIsCorrupted", "SaveFileIsMissing", "SaveFileNotKept", "SaveFailed"})
            EXPECT_EQ(Messages(other), 0) << other;
        ASSERT_NO_FATAL_FAILURE(DismissHintQuestion());
        Frames(200);
        ASSERT_NO_FATAL_FAILURE(ExitToMenu());
        Frames(60);
        EXPECT_EQ(Messages("SaveFailed"), 0) << "told once, for the load and the saves";
        const std::string now = ReadAll(startingIsland);
        EXPECT_TRUE(now == shipped) << "the starting island was written";
        // Put back, so that one failure spoils no other case or test.
        if (now != shipped) std::ofstream(startingIsland, std::ios::binary | std::ios::trunc) << shipped;
        EXPECT_EQ(Copies("1.xml"), c.copies);
        std::error_code error;
        EXPECT_EQ(std::filesystem::is_symlink(Storage() + "1.xml", error), c.asideRefused);
        if (!c.asideRefused) {
            EXPECT_EQ(std::filesystem::read_symlink(Storage() + "1.xml.bad", error), startingIsland);
            EXPECT_NE(ReadAll(Storage() + "1.xml").find("<crc>"), std::string::npos) << "the game played is saved";
        }
        EXPECT_EQ(GetGameData()->GetProfileCount(), 1u);
    }
}

}  // namespace
