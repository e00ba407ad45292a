#include "AppTestSupport.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/ToolType.h"
#include "app/SPlayerProfile.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"
#include "support/DamagedField.h"
#include "support/HostileFiles.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace OrbinFramework;

namespace {

class ProfileStore : public ::testing::Test {
protected:
    void SetUp() override { apptest::ResetGameData(dir.Path()); }
    void TearDown() override { apptest::ResetGameData(""); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (SPlayerProfile* p : data->profiles) names.push_back(p->name);
        return names;
    }
    std::string StorePath() const { return dir.File("users.xml"); }

    // A saved store with one profile whose experience is 25.
    void SaveOneProfile() {
        ASSERT_TRUE(data->CreateProfile("Ugo", SAppearance()));
        data->profiles[0]->SetExperience(25);
        ASSERT_TRUE(data->SaveProfiles());
        data->ClearProfiles();
    }

    // The copies of the store kept beside it (users.xml.bad, .bad.1, ...).
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind("users.xml.bad", 0) == 0)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void RemoveCopies() const {
        for (const std::string& name : Copies()) std::filesystem::remove(dir.File(name));
    }

    // The store's own log lines: what was wrong, then where the copy went.
    std::vector<std::string> StoreLogLines() const {
        std::vector<std::string> lines;
        for (const std::string& l : hge_test::LogLines())
            if (l.rfind("ERORR: Profile store ", 0) == 0 || l.rfind("-WARNING: Kept ", 0) == 0) lines.push_back(l);
        return lines;
    }

    apptest::TempDir dir;
    CGameData* data = GetGameData();
};

}  // namespace

TEST_F(ProfileStore, SixSaveSlotsFreedSlotIsReused) {
    for (int i = 1; i <= 6; ++i) ASSERT_TRUE(data->CreateProfile("P" + std::to_string(i), SAppearance()));
    EXPECT_FALSE(data->CreateProfile("P7", SAppearance()));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dir.File(std::to_string(i + 1) + ".xml"), data->profiles[i]->save_file);
    EXPECT_EQ(nullptr, data->GetCurrentPlayer());  // creating selects nothing

    ASSERT_TRUE(data->DeleteProfile("P3"));
    ASSERT_TRUE(data->CreateProfile("P8", SAppearance()));
    EXPECT_EQ("P8", data->profiles.back()->name);
    EXPECT_EQ(dir.File("3.xml"), data->profiles.back()->save_file);
    EXPECT_EQ(6u, data->GetProfileCount());
}

TEST_F(ProfileStore, NamesAreExactAndCaseSensitive) {
    SAppearance look;
    look.face = 4;
    ASSERT_TRUE(data->CreateProfile("Ama", look));
    EXPECT_FALSE(data->CreateProfile("Ama", SAppearance()));
    EXPECT_TRUE(data->CreateProfile("ama", SAppearance()));
    EXPECT_EQ(4, data->profiles[0]->Interface.face);
    EXPECT_FALSE(data->SelectProfile("AMA"));
    EXPECT_FALSE(data->DeleteProfile("Am"));
    EXPECT_EQ(2u, data->GetProfileCount());
}

TEST_F(ProfileStore, SelectAndDeleteKeepOneActiveProfile) {
    for (const char* n : {"A", "B", "C"}) data->CreateProfile(n, SAppearance());
    ASSERT_TRUE(data->SelectProfile("C"));
    ASSERT_TRUE(data->SelectProfile("B"));
    EXPECT_EQ("B", data->GetCurrentPlayer()->name);
    EXPECT_FALSE(data->profiles[2]->active);

    ASSERT_TRUE(data->DeleteProfile("C"));  // not active: flags unchanged
    EXPECT_EQ("B", data->GetCurrentPlayer()->name);
    ASSERT_TRUE(data->DeleteProfile("B"));  // active: the first remaining takes over
    EXPECT_EQ("A", data->GetCurrentPlayer()->name);
    ASSERT_TRUE(data->DeleteProfile("A"));
    EXPECT_FALSE(data->HasProfiles());
    EXPECT_EQ(nullptr, data->GetCurrentPlayer());
}

TEST_F(ProfileStore, NewProfileFileForm) {
    ASSERT_TRUE(data->CreateProfile("Ugo", SAppearance()));
    ASSERT_TRUE(data->SaveProfiles());
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(StorePath()));
    TiXmlElement* player = TiXmlHandle(&doc).FirstChild("Main").FirstChild("AllUsers").FirstChild("player").ToElement();
    ASSERT_NE(nullptr, player);
    EXPECT_STREQ("Ugo", player->Attribute("name"));
    EXPECT_STREQ(dir.File("1.xml").c_str(), player->Attribute("save_file")) << "the full path of the save";
    std::vector<std::string> children;
    for (TiXmlElement* e = player->FirstChildElement(); e; e = e->NextSiblingElement()) children.push_back(e->Value());
    EXPECT_EQ((std::vector<std::string>{"task", "save", "active", "experience", "totem", "use_hint", "win",
                                        "options", "show_task", "Cargo", "Interface", "PermissionBuild",
                                        "Tools", "Magic"}),
              children);

    std::vector<std::string> permissions;
    for (TiXmlElement* e = player->FirstChildElement("PermissionBuild")->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        permissions.push_back(e->Value());
        EXPECT_STREQ("0", e->GetText());
    }
    EXPECT_EQ((std::vector<std::string>{
                  "HUT_1", "HUT_SHAMAN_BASIS_2", "HUT_DEPOT_EAT", "HUT_DEPOT_EAT_BASIS_1", "HUT_DEPOT_WOOD",
                  "HUT_DEPOT_WOOD_BASIS_1", "WELL_BASIS_1", "KINDER_GARTEN_BASIS_1", "STABLE_BASIS_1",
                  "GARTEN_BASIS_1", "MILL_BASIS_1", "OVEN_BASIS_1", "SWING", "BRIDGE_BASIS_1",
                  "TOTEM_1_BASIS_1", "TOTEM_2_BASIS_1", "TOTEM_3_BASIS_1", "CAMP_BASIS_1",
                  "SHIPYARD_BASIS_1", "WATER_TOWER_BASIS_1"}),
              permissions);

    int tools = 0;
    for (TiXmlElement* e = player->FirstChildElement("Tools")->FirstChildElement(); e; e = e->NextSiblingElement())
        ++tools;
    EXPECT_EQ(7, tools);

    std::vector<std::pair<std::string, int>> magic;
    for (TiXmlElement* e = player->FirstChildElement("Magic")->FirstChildElement("element"); e;
         e = e->NextSiblingElement()) {
        int hints = 0;
        if (TiXmlElement* v = e->FirstChildElement("VecHint"))
            for (TiXmlElement* h = v->FirstChildElement(); h; h = h->NextSiblingElement()) ++hints;
        magic.push_back({e->Attribute("type"), hints});
    }
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"MAGIC_PLACE_REPLACE", 5},
                                                         {"MAGIC_PLACE_PUZZLE", 0},
                                                         {"MAGIC_PLACE_GOMOKU", 0},
                                                         {"MAGIC_PLACE_SPROUT", 1},
                                                         {"MAGIC_PLACE_ANIMALS", 0},
                                                         {"MAGIC_PLACE_TAILS", 0},
                                                         {"MAGIC_PLACE_COMPARE", 0},
                                                         {"MAGIC_PLACE_BRICK", 1}}),
              magic);
}

TEST_F(ProfileStore, SaveAndLoadRoundTrip) {
    SAppearance look;
    look.sex = true;
    look.hair.correct = "flower";
    ASSERT_TRUE(data->CreateProfile("Ugo", look));
    ASSERT_TRUE(data->CreateProfile("Ama", SAppearance()));
    SPlayerProfile* p = data->profiles[0];
    p->SetTask(5);
    p->SetSave(true);
    p->SetExperience(130);
    p->SetTotem(3);
    p->use_hint = false;
    p->Cargo.AddWood(12);
    p->Cargo.AddFish(2.5f);
    p->options.MusicVolume = 0.3f;
    p->options.Windowed = 1;
    p->SetBuildPermission(MILL_BASIS_1, true);
    p->SetTool(TOOLS_BASKET, true);
    p->GetLevelProgress(MAGIC_PLACE_PUZZLE)->level_cur = 4;
    p->GetLevelProgress(MAGIC_PLACE_REPLACE)->RemoveHint(HINT_MATCH3_CHAIN);
    data->SelectProfile("Ugo");
    ASSERT_TRUE(data->SaveProfiles());
    const std::string first = apptest::ReadFile(StorePath());

    data->ClearProfiles();
    ASSERT_TRUE(data->LoadProfiles());
    ASSERT_EQ((std::vector<std::string>{"Ugo", "Ama"}), Names());
    SPlayerProfile* q = data->GetCurrentPlayer();
    ASSERT_EQ(data->profiles[0], q);
    EXPECT_EQ(5, q->task);
    EXPECT_TRUE(q->save);
    EXPECT_EQ(130, q->experience);
    EXPECT_EQ(3, q->totem);
    EXPECT_FALSE(q->use_hint);
    EXPECT_EQ(12, q->Cargo.Wood);
    EXPECT_FLOAT_EQ(2.5f, q->Cargo.Fish);
    EXPECT_FLOAT_EQ(0.3f, q->options.MusicVolume);
    EXPECT_TRUE(q->Interface.sex);
    EXPECT_EQ("flower", q->Interface.hair.correct);
    EXPECT_TRUE(q->IsBuildAllowed(MILL_BASIS_1));
    EXPECT_TRUE(q->HasTool(TOOLS_BASKET));
    EXPECT_EQ(4, q->GetLevelProgress(MAGIC_PLACE_PUZZLE)->level_cur);
    EXPECT_FALSE(q->GetLevelProgress(MAGIC_PLACE_REPLACE)->HasHint(HINT_MATCH3_CHAIN));
    EXPECT_EQ(dir.File("1.xml"), q->GetSaveFile());
    EXPECT_EQ("data\\Map\\island_1.xml", data->profiles[1]->GetSaveFile());

    // Saving what was loaded gives the same file.
    ASSERT_TRUE(data->SaveProfiles());
    EXPECT_EQ(first, apptest::ReadFile(StorePath()));
    EXPECT_FALSE(apptest::Exists(StorePath() + ".bad"));
}

// A text the parser would read back changed is written as it reads back, so
// the checksum still holds at the next start; every other character comes
// back as it was.
TEST_F(ProfileStore, EveryTextIsWrittenAsItReadsBack) {
    const struct {
        const char* what;
        std::string text;
        std::string read;
    } cases[] = {
        {"a blank before", " flower", "flower"},
        {"a blank after", "flower ", "flower"},
        {"two blanks inside", "big  bone", "big bone"},
        {"only a blank", " ", ""},
        {"tab and line break", "a\tb\nc\r", "a\tb\nc\r"},
        {"a control character", "\x05", "\x05"},
        {"markup characters", "<b>&amp;\"'", "<b>&amp;\"'"},
        {"a character reference as text", "&#x41;", "&#x41;"},
        {"two-byte characters", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SAppearance look;
        look.hair.correct = c.text;
        look.dress.correct = c.text;
        ASSERT_TRUE(data->CreateProfile("Ugo", look));
        ASSERT_TRUE(data->SaveProfiles());
        data->ClearProfiles();
        ASSERT_TRUE(data->LoadProfiles());
        EXPECT_FALSE(data->WasProfileStoreDamaged());
        ASSERT_EQ(1u, data->GetProfileCount());
        EXPECT_EQ(c.read, data->profiles[0]->Interface.hair.correct);
        EXPECT_EQ(c.read, data->profiles[0]->Interface.dress.correct);
        data->ClearProfiles();
    }
}

TEST_F(ProfileStore, MissingStoreStartsEmptyWithoutDamage) {
    EXPECT_FALSE(data->LoadProfiles());
    EXPECT_FALSE(data->HasProfiles());
    EXPECT_FALSE(data->WasProfileStoreDamaged());
    EXPECT_FALSE(apptest::Exists(StorePath() + ".bad"));
}

TEST_F(ProfileStore, ChangedDigitFailsTheChecksumAndTheFileIsKeptAside) {
    SaveOneProfile();
    std::string text = apptest::ReadFile(StorePath());
    size_t at = text.find("<experience>25</experience>");
    ASSERT_NE(std::string::npos, at);
    text.replace(at, 27, "<experience>26</experience>");
    apptest::WriteFile(StorePath(), text);

    EXPECT_FALSE(data->LoadProfiles());
    EXPECT_EQ(1u, data->GetProfileCount());  // read before the check; the application empties it
    EXPECT_TRUE(data->WasProfileStoreDamaged());
    EXPECT_EQ(text, apptest::ReadFile(StorePath() + ".bad"));
    EXPECT_FALSE(apptest::Exists(StorePath()));
}

// Each kind of damage: the store is set aside whole, the player is to be
// told, and the log says what was wrong in words a person can act on.
TEST_F(ProfileStore, DamagedStoresAreKeptAsideWithTheReasonLogged) {
    SaveOneProfile();
    const std::string good = apptest::ReadFile(StorePath());
    std::string changedDigit = good;
    changedDigit.replace(changedDigit.find("<experience>25<"), 15, "<experience>26<");
    const std::string cut = good.substr(0, good.size() / 2);
    const struct {
        const char* what;
        std::string text;  // unused for the folder
        bool folder;       // users.xml is a folder: it cannot be read
        std::vector<std::string> logged;  // parts of the line, in order
    } cases[] = {
        {"truncated", cut, false,
         {"does not parse: Error reading ", "(file of " + std::to_string(cut.size()) + " bytes)"}},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0 }{ lorem", 20), false,
         {"does not parse: Error document empty. (file of 20 bytes)"}},
        {"empty", "", false, {"is empty (0 bytes)"}},
        {"whitespace only", "  \n\n ", false, {"does not parse: Error document empty. (file of 5 bytes)"}},
        {"checksum", changedDigit, false, {"fails its checksum (stored ", "): it was changed outside the game"}},
        {"a folder", "", true, {"is a folder, not a regular file"}},
        {"no crc", "<Main><AllUsers><player name=\"x\"/></AllUsers></Main>", false, {"has no checksum"}},
        {"empty crc", "<Main><AllUsers/><crc></crc></Main>", false, {"has no checksum"}},
        {"no AllUsers", "<Main><crc>0</crc></Main>", false, {"has no player list"}},
        {"not closed", "<Main><AllUsers><player name=\"x\">", false, {"does not parse: "}},
        {"bad markup", "<Main>\n<AllUsers <</Main>", false, {"does not parse: ", " at line 2, column "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::ClearLog();
        if (c.folder)
            std::filesystem::create_directory(StorePath());
        else
            apptest::WriteFile(StorePath(), c.text);

        EXPECT_FALSE(data->LoadProfiles());
        EXPECT_TRUE(data->WasProfileStoreDamaged());
        EXPECT_FALSE(apptest::Exists(StorePath()));
        if (c.folder)
            EXPECT_TRUE(std::filesystem::is_directory(StorePath() + ".bad"));
        else
            EXPECT_EQ(c.text, apptest::ReadFile(StorePath() + ".bad"));
        const std::vector<std::string> lines = StoreLogLines();
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(0u, lines[0].find("ERORR: Profile store " + StorePath() + " "));
        size_t at = 0;
        for (const std::string& part : c.logged) {
            at = lines[0].find(part, at);
            EXPECT_NE(std::string::npos, at) << part << " in " << lines[0];
        }
        EXPECT_EQ("-WARNING: Kept " + StorePath() + " aside as " + StorePath() + ".bad", lines[1]);

        data->ClearProfiles();
        std::filesystem::remove_all(StorePath() + ".bad");
    }
}

// users.xml replaced by something that is no store: refused at once (no
// wait on a FIFO, no read of /dev/zero or of a gigabyte), set aside as it
// is and the player told, as for any damaged store.
TEST_F(ProfileStore, AStoreThatIsNoFileOrHugeIsKeptAsideWithoutBeingRead) {
    for (const HostileFile& kind : HostileFiles()) {
        SCOPED_TRACE(kind.what);
        hge_test::ClearLog();
        ASSERT_TRUE(kind.make(StorePath()));
        EXPECT_FALSE(data->LoadProfiles());
        EXPECT_TRUE(data->WasProfileStoreDamaged());
        EXPECT_FALSE(data->HasProfiles());
        struct stat st;
        EXPECT_NE(::lstat(StorePath().c_str(), &st), 0);
        EXPECT_EQ(::lstat((StorePath() + ".bad").c_str(), &st), 0) << "kept as it was";
        const std::vector<std::string> lines = StoreLogLines();
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(lines[0].find("ERORR: Profile store " + StorePath() + " " + kind.said), 0u) << lines[0];
        std::filesystem::remove_all(StorePath() + ".bad");
    }
}

// Players keep users.xml in a synced folder and link to it: it is read and
// saved through the link, which stays. A link to nothing is a store not
// made yet: the link stays and the first save makes the file it names.
TEST_F(ProfileStore, ALinkedStoreIsReadAndSavedThroughTheLink) {
    apptest::TempDir synced;
    const std::string target = synced.File("users.xml");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "link to nothing yet" : "link to a store");
        std::filesystem::remove(StorePath());
        std::filesystem::remove(target);
        if (!dangling) {
            SaveOneProfile();
            std::filesystem::rename(StorePath(), target);
        }
        ASSERT_EQ(::symlink(target.c_str(), StorePath().c_str()), 0);

        EXPECT_EQ(data->LoadProfiles(), !dangling);
        EXPECT_FALSE(data->WasProfileStoreDamaged());
        EXPECT_EQ(Names(), dangling ? std::vector<std::string>{} : std::vector<std::string>{"Ugo"});
        ASSERT_TRUE(data->CreateProfile("Ada", SAppearance()));
        ASSERT_TRUE(data->SaveProfiles());
        EXPECT_TRUE(std::filesystem::is_symlink(StorePath()));
        EXPECT_EQ(std::filesystem::read_symlink(StorePath()), target);
        EXPECT_NE(apptest::ReadFile(target).find("Ada"), std::string::npos);
        data->ClearProfiles();
        EXPECT_TRUE(data->LoadProfiles());
        EXPECT_EQ(data->GetProfileCount(), dangling ? 1u : 2u);
        data->ClearProfiles();
    }
}

TEST_F(ProfileStore, EveryDamagedCopyIsKept) {
    apptest::WriteFile(StorePath(), "first");
    EXPECT_FALSE(data->LoadProfiles());
    apptest::WriteFile(StorePath(), "<Main>");
    EXPECT_FALSE(data->LoadProfiles());
    apptest::WriteFile(StorePath(), "");
    EXPECT_FALSE(data->LoadProfiles());
    EXPECT_TRUE(data->WasProfileStoreDamaged());
    EXPECT_EQ("first", apptest::ReadFile(StorePath() + ".bad"));
    EXPECT_EQ("<Main>", apptest::ReadFile(StorePath() + ".bad.1"));
    EXPECT_EQ("", apptest::ReadFile(StorePath() + ".bad.2"));
    EXPECT_TRUE(apptest::Exists(StorePath() + ".bad.2"));

    // A good store after them is read and leaves the copies alone.
    SaveOneProfile();
    EXPECT_TRUE(data->LoadProfiles());
    EXPECT_FALSE(data->WasProfileStoreDamaged());
    EXPECT_FALSE(apptest::Exists(StorePath() + ".bad.3"));
}

TEST_F(ProfileStore, ChecksumComparesLowBytesOnly) {
    SaveOneProfile();
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(StorePath()));
    TiXmlElement* crc = doc.RootElement()->FirstChildElement("crc");
    int stored = std::stoi(crc->GetText());
    // The same low byte written as another number is still accepted.
    crc->FirstChild()->SetValue(std::to_string(stored + 256).c_str());
    ASSERT_TRUE(doc.SaveFile(StorePath()));
    EXPECT_TRUE(data->LoadProfiles());
    EXPECT_EQ(1u, data->GetProfileCount());
}

TEST_F(ProfileStore, StoreNeverReadIsNotOverwrittenByAnEmptyOne) {
    SaveOneProfile();
    const std::string before = apptest::ReadFile(StorePath());
    // A failed start: the store was never read, the shutdown still saves.
    int status = apptest::RunInChild([&] {
        CGameData fresh;
        fresh.storageFolder = dir.Path();
        bool ok = fresh.SaveProfiles();
        return ok && !fresh.IsProfileStoreLoaded() ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(before, apptest::ReadFile(StorePath()));

    // Once read, an emptied store is written (the player deleted everyone).
    ASSERT_TRUE(data->LoadProfiles());
    data->ClearProfiles();
    ASSERT_TRUE(data->SaveProfiles());
    EXPECT_TRUE(data->LoadProfiles());
    EXPECT_FALSE(data->HasProfiles());
}

TEST_F(ProfileStore, ReadingAPlayerTakesWhatIsThere) {
    TiXmlDocument doc;
    doc.Parse(
        "<player name=\"Zed\"><experience>-5</experience><active>true</active><win></win>"
        "<PermissionBuild><MILL>1</MILL><MILL_BASIS_1>1</MILL_BASIS_1><BOGUS>1</BOGUS></PermissionBuild>"
        "<Tools><TOOLS_AX>1</TOOLS_AX><TOOLS_SPOON>1</TOOLS_SPOON></Tools>"
        "<Magic><element type=\"MAGIC_PLACE_GOMOKU\"><open>1</open></element>"
        "<element type=\"HUT_1\"><open>1</open></element><other><open>1</open></other></Magic>"
        "</player>");
    SPlayerProfile p;
    p.win = true;
    p.ReadXml(doc.RootElement());
    EXPECT_EQ("Zed", p.name);
    EXPECT_EQ("", p.save_file);
    EXPECT_EQ(0, p.experience);
    EXPECT_TRUE(p.active);
    EXPECT_FALSE(p.win);  // present without text: the empty text
    EXPECT_TRUE(p.IsBuildAllowed(MILL_BASIS_1));
    EXPECT_EQ(20u, p.PermissionBuild.size());  // MILL and BOGUS add no entry
    EXPECT_TRUE(p.HasTool(0));
    EXPECT_EQ(7u, p.Tools.size());
    EXPECT_TRUE(p.GetLevelProgress(MAGIC_PLACE_GOMOKU)->open);
    EXPECT_EQ(8u, p.Magic.size());
}

TEST_F(ProfileStore, ProgressExperienceAndPermissions) {
    SPlayerProfile p;
    p.SetExperience(-5);
    EXPECT_EQ(0, p.experience);
    p.SetExperience(4);
    p.AddExperience(-10);
    EXPECT_EQ(0, p.experience);
    EXPECT_FALSE(p.IsBuildAllowed(MILL_BASIS_1));
    EXPECT_TRUE(p.IsBuildAllowed(MILL));
    p.SetBuildPermission(MILL, false);
    EXPECT_TRUE(p.IsBuildAllowed(MILL));
    EXPECT_FALSE(p.HasTool(3));
    EXPECT_TRUE(p.HasTool(7));
    p.save_file = "x.xml";
    EXPECT_EQ("data\\Map\\island_1.xml", p.GetSaveFile());

    SLevelProgress* m3 = p.GetLevelProgress(MAGIC_PLACE_REPLACE);
    m3->VecHint = {HINT_MATCH3_HINT_STONE_DESTROY_AFTER_KEY};
    m3->level_cur = 3;
    p.win = true;
    p.ResetProgress();
    EXPECT_EQ((std::vector<int>{50, 48, 49, 51, 53}), m3->VecHint);
    EXPECT_EQ(0, m3->level_cur);
    EXPECT_FALSE(p.win);
    EXPECT_EQ(nullptr, p.GetLevelProgress(HUT_1));
}

TEST_F(ProfileStore, AdvanceLevelNeverLowersAndCompletesAtTheEnd) {
    std::string list = "<levels>";
    for (int i = 0; i < 10; ++i) list += "<level><path>l" + std::to_string(i) + "</path></level>";
    list += "</levels>";
    apptest::WriteFile(dir.File("replace.xml"), list);
    ASSERT_TRUE(data->LoadLevelList(dir.File("replace.xml"), MAGIC_PLACE_REPLACE));
    ASSERT_FALSE(data->LoadLevelList(dir.File("missing.xml"), MAGIC_PLACE_SPROUT));

    SPlayerProfile p;
    EXPECT_EQ(4, p.AdvanceLevel(MAGIC_PLACE_REPLACE, 3)->level_cur);
    EXPECT_EQ(4, p.AdvanceLevel(MAGIC_PLACE_REPLACE, 1)->level_cur);
    SLevelProgress* last = p.AdvanceLevel(MAGIC_PLACE_REPLACE, 9);
    EXPECT_EQ(9, last->level_cur);
    EXPECT_TRUE(last->complete);

    SLevelProgress* gomoku = p.AdvanceLevel(MAGIC_PLACE_GOMOKU, 0);  // no list: one level
    EXPECT_EQ(0, gomoku->level_cur);
    EXPECT_TRUE(gomoku->complete);
    // A list that failed to load must not turn into level "count - 1" of nothing.
    EXPECT_EQ(0, p.AdvanceLevel(MAGIC_PLACE_SPROUT, 0)->level_cur);
    EXPECT_EQ(nullptr, p.AdvanceLevel(HUT_1, 0));
    p.SetLevel(MAGIC_PLACE_BRICK, 6);
    EXPECT_EQ(6, p.GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur);
}

namespace {

// The first player entry of a store text.
TiXmlElement* FirstPlayer(TiXmlElement& main) {
    return TiXmlHandle(&main).FirstChild("AllUsers").FirstChild("player").ToElement();
}

bool Logged(const std::string& part) {
    for (const std::string& l : hge_test::LogLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// A store of one entry per save_file named, each a copy of the model store's
// first player, named P0, P1, ..., with a saved island, its checksum right.
std::string StoreNaming(const std::string& model, const std::vector<std::string>& saveFiles) {
    return apptest::Edited(model, [&](TiXmlElement& main) {
        TiXmlElement* users = main.FirstChildElement("AllUsers");
        const TiXmlElement first = *FirstPlayer(main);
        users->Clear();
        for (size_t k = 0; k < saveFiles.size(); ++k) {
            TiXmlElement entry = first;
            entry.SetAttribute("name", "P" + std::to_string(k));
            entry.SetAttribute("save_file", saveFiles[k]);
            entry.FirstChildElement("save")->Clear();
            entry.FirstChildElement("save")->LinkEndChild(new TiXmlText("1"));
            users->InsertEndChild(entry);
        }
    });
}

}  // namespace

// The store names each save by its full path in the storage folder. A
// stored path is read by its last part alone, whatever folder it names, so
// a moved storage folder (or a store of the days when only the file name
// was written) keeps its saves; any other name is never read or written:
// that profile starts a new game in a free save file.
TEST_F(ProfileStore, SavesAreAlwaysTheStorageFoldersOwn) {
    // Stands for this storage folder in a stored path.
    const std::string here = "<here>";
    const struct {
        const char* what;
        std::vector<std::string> named;  // save_file of each entry, all with a saved island
        std::vector<std::string> placed;  // the save file each profile gets, in this folder
        std::vector<bool> saved;          // whether it still continues its island
    } cases[] = {
        {"as the store writes it", {here + "2.xml", here + "1.xml"}, {"2.xml", "1.xml"}, {true, true}},
        {"the file name alone, as stores once wrote it", {"2.xml", "1.xml"}, {"2.xml", "1.xml"}, {true, true}},
        {"a moved storage folder", {"/home/old/.local/share/Zeltworks/Tarvelo/1.xml"}, {"1.xml"}, {true}},
        {"a folder of another system", {"C:\\Users\\ugo\\Zeltworks\\Tarvelo\\4.xml"}, {"4.xml"}, {true}},
        {"a folder above this one", {here + "../5.xml"}, {"5.xml"}, {true}},
        {"a file of the player's", {"/home/player/notes.txt", "1.xml"}, {"2.xml", "1.xml"}, {false, true}},
        {"another file of this folder", {here + "users.xml"}, {"1.xml"}, {false}},
        {"the program's data", {"data\\Map\\island_1.xml"}, {"1.xml"}, {false}},
        {"a folder above", {"../../6.xml.bad"}, {"1.xml"}, {false}},
        {"no seventh save", {"7.xml"}, {"1.xml"}, {false}},
        {"empty", {""}, {"1.xml"}, {false}},
        {"one save named twice", {"3.xml", "/old/3.xml"}, {"3.xml", "1.xml"}, {true, false}},
        {"one save named twice, once in full", {here + "3.xml", "3.xml"}, {"3.xml", "1.xml"}, {true, false}},
    };
    auto stored = [&](const std::string& named) {
        return named.rfind(here, 0) == 0 ? dir.Path() + named.substr(here.size()) : named;
    };
    SaveOneProfile();
    const std::string one = apptest::ReadFile(StorePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::ClearLog();
        std::vector<std::string> named;
        for (const std::string& n : c.named) named.push_back(stored(n));
        apptest::WriteFile(StorePath(), StoreNaming(one, named));
        ASSERT_TRUE(data->LoadProfiles());
        ASSERT_EQ(c.named.size(), data->GetProfileCount());
        int refused = 0;
        for (size_t k = 0; k < c.named.size(); ++k) {
            EXPECT_EQ(dir.File(c.placed[k]), data->profiles[k]->save_file) << k;
            EXPECT_EQ(c.saved[k], data->profiles[k]->save) << k;
            if (!c.saved[k]) {
                ++refused;
                // The log names paths with '/', as they are on this system.
                EXPECT_TRUE(
                    Logged("names its save " + QuotedForLog(PathResolver::MapSeparatorsInText(stored(c.named[k])))))
                    << k;
            }
        }
        int lines = 0;
        for (const std::string& l : hge_test::LogLines()) lines += l.find("names its save") != std::string::npos;
        EXPECT_EQ(refused, lines);
        // A profile moved is a repair: the store as read is kept, the player told.
        EXPECT_EQ(refused > 0, data->profileStoreRepaired);
        EXPECT_EQ(refused > 0, !Copies().empty());
        RemoveCopies();

        // Written back, each entry names its save in full, in this folder.
        ASSERT_TRUE(data->SaveProfiles());
        TiXmlDocument written;
        ASSERT_TRUE(written.LoadFile(StorePath()));
        const TiXmlElement* entry = FirstPlayer(*written.RootElement());
        for (size_t k = 0; k < c.named.size(); ++k, entry = entry->NextSiblingElement())
            EXPECT_STREQ(dir.File(c.placed[k]).c_str(), entry->Attribute("save_file")) << k;
        data->ClearProfiles();
    }
}

// A profile whose entry names no save of the storage folder, or another
// profile's, is moved to a free slot and starts a new game: the store as
// read is kept beside itself, the player is told once, and an island in the
// slot it is given is kept aside before the new game can replace it. The
// profile that kept its save and every other slot stay as they were.
TEST_F(ProfileStore, AProfileMovedToAnotherSlotLosesNothing) {
    const std::string folder = dir.File("sub");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const struct {
        const char* what;
        std::string named;
    } cases[] = {
        {"a file outside", "/etc/passwd"},
        {"a path above", "../../x"},
        {"a folder", folder},
        {"empty", ""},
        {"10,000 characters", std::string(10000, 'x')},
        {"the other profile's save", dir.File("2.xml")},
        {"the other profile's save by name", "2.xml"},
    };
    SaveOneProfile();
    const std::string model = apptest::ReadFile(StorePath());
    for (const auto& c : cases) {
        for (const bool otherFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (otherFirst ? ", the other listed first" : ", the other listed last"));
            hge_test::ClearLog();
            // The other profile owns 2.xml; 1.xml holds an island no entry names.
            const std::vector<std::string> named =
                otherFirst ? std::vector<std::string>{dir.File("2.xml"), c.named}
                           : std::vector<std::string>{c.named, dir.File("2.xml")};
            const std::string store = StoreNaming(model, named);
            apptest::WriteFile(StorePath(), store);
            apptest::WriteFile(dir.File("1.xml"), "island of 1");
            apptest::WriteFile(dir.File("2.xml"), "island of 2");
            const size_t moved = otherFirst ? 1 : 0;
            const bool takesTheOthers = c.named.find("2.xml") != std::string::npos;
            // Named twice, the first entry keeps the save and the second moves.
            const size_t homeless = takesTheOthers ? 1 : moved;

            ASSERT_TRUE(data->LoadProfiles());
            ASSERT_EQ(2u, data->GetProfileCount());
            EXPECT_EQ(dir.File("1.xml"), data->profiles[homeless]->save_file);
            EXPECT_FALSE(data->profiles[homeless]->save);
            EXPECT_EQ(dir.File("2.xml"), data->profiles[1 - homeless]->save_file);
            EXPECT_TRUE(data->profiles[1 - homeless]->save);
            EXPECT_TRUE(Logged("profile \"P" + std::to_string(homeless) + "\" names its save "));

            EXPECT_TRUE(data->profileStoreRepaired);
            EXPECT_EQ(std::vector<std::string>{"users.xml.bad"}, Copies());
            EXPECT_EQ(store, apptest::ReadFile(dir.File("users.xml.bad")));
            EXPECT_FALSE(std::filesystem::exists(dir.File("1.xml")));
            EXPECT_EQ("island of 1", apptest::ReadFile(dir.File("1.xml.bad")));
            EXPECT_EQ("island of 2", apptest::ReadFile(dir.File("2.xml")));
            EXPECT_FALSE(std::filesystem::exists(dir.File("2.xml.bad")));

            // Written back, the store reads without a repair: told once.
            data->profileStoreRepaired = false;
            ASSERT_TRUE(data->SaveProfiles());
            data->ClearProfiles();
            ASSERT_TRUE(data->LoadProfiles());
            EXPECT_FALSE(data->profileStoreRepaired);
            EXPECT_EQ(dir.File("1.xml"), data->profiles[homeless]->save_file);
            EXPECT_EQ(std::vector<std::string>{"users.xml.bad"}, Copies());
            data->ClearProfiles();
            RemoveCopies();
            std::filesystem::remove(dir.File("1.xml.bad"));
        }
    }
}

// The full path puts the storage folder's name into the store and its
// checksum. A folder of any name reads back with its profiles and saves: a
// name that is no XML text (a file system takes any byte but '/' and NUL)
// is written as the save's file name alone, which reads the same.
TEST_F(ProfileStore, AStorageFolderOfAnyNameReadsBackWithItsSaves) {
    const struct {
        const char* what;
        std::string folder;  // made in the test's folder
        bool full;           // save_file holds the folder's name
    } cases[] = {
        {"letters beyond ASCII", "Jos\xc3\xa9 \xe5\xb3\xb6", true},
        {"what XML escapes", "a & b <c> \"d\" 'e' &#x41;", true},
        {"a backslash, part of the name", "back\\slash", true},
        {"spaces at the ends", " spaced ", true},
        {"tab and line feed", "a\tb\nc", true},
        {"DEL", "del\x7f", true},
        {"Latin-1", "caf\xe9", false},
        {"Latin-1, two of them", "J\xfcrgen M\xfcller", false},
        {"a sequence cut at the end", "lead\xc3", false},
        {"a three-byte sequence cut", "lead\xe5\xb3", false},
        {"a lone continuation byte", "a\x80z", false},
        {"0xFF alone", "\xff", false},
        {"control byte 0x01", "a\x01z", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.File(c.folder) + "/";
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        apptest::ResetGameData(folder);
        // As the start sets it: the folder's own backslash is part of a name.
        PathResolver::SetNativeFolder(folder);
        for (const char* name : {"Ugo", "Ada"}) {
            ASSERT_TRUE(data->CreateProfile(name, SAppearance()));
            data->profiles.back()->SetSave(true);
            apptest::WriteFile(data->profiles.back()->save_file, std::string("island of ") + name);
        }
        ASSERT_TRUE(data->SaveProfiles());
        TiXmlDocument written;
        ASSERT_TRUE(written.LoadFile(folder + "users.xml"));
        EXPECT_STREQ(c.full ? (folder + "1.xml").c_str() : "1.xml",
                     FirstPlayer(*written.RootElement())->Attribute("save_file"));

        // As the next start reads it.
        data->ClearProfiles();
        apptest::ResetGameData(folder);
        EXPECT_TRUE(data->LoadProfiles());
        EXPECT_FALSE(data->WasProfileStoreDamaged());
        EXPECT_FALSE(data->profileStoreRepaired);
        EXPECT_EQ(2u, data->GetProfileCount());
        for (size_t k = 0; k < data->GetProfileCount(); ++k) {
            const SPlayerProfile& p = *data->profiles[k];
            EXPECT_EQ(folder + std::to_string(k + 1) + ".xml", p.save_file);
            EXPECT_TRUE(p.save);
            EXPECT_EQ("island of " + p.name, apptest::ReadFile(p.GetSaveFile()));
        }
        EXPECT_FALSE(std::filesystem::exists(folder + "users.xml.bad"));
        data->ClearProfiles();
    }
    PathResolver::SetNativeFolder(std::string());
}

// Progress numbers beyond what the game makes are brought to the nearer end
// of their range and named in the log; a store of more profiles than save
// files is kept aside whole.
TEST_F(ProfileStore, ValuesBeyondTheGamesRangeAreBroughtIntoIt) {
    const struct {
        const char* what;
        const char* child;  // of the player, or "level_cur" of the match-3 record
        const char* text;
        int read;  // -1: the store is refused
    } cases[] = {
        {"level at INT_MIN (the reproducer)", "level_cur", "-2147483648", 0},
        {"negative level", "level_cur", "-1", 0},
        {"level past any list", "level_cur", "1000", 999},
        {"level beyond int", "level_cur", "99999999999", 999},
        {"last level", "level_cur", "10", 10},
        {"task at INT_MAX", "task", "2147483647", 999},
        {"task reached", "task", "12", 12},
        {"experience at INT_MAX", "experience", "2147483647", 1000000000},
        {"negative experience stores 0", "experience", "-5", 0},
        {"seven profiles", "profiles", "7", -1},
    };
    SaveOneProfile();
    const std::string one = apptest::ReadFile(StorePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::ClearLog();
        RemoveCopies();
        const std::string child = c.child;
        apptest::WriteFile(StorePath(), apptest::Edited(one, [&](TiXmlElement& main) {
            TiXmlElement* player = FirstPlayer(main);
            if (child == "profiles") {
                for (int k = 1; k < std::stoi(c.text); ++k) {
                    TiXmlElement copy = *player;
                    copy.SetAttribute("name", "P" + std::to_string(k));
                    main.FirstChildElement("AllUsers")->InsertEndChild(copy);
                }
                return;
            }
            TiXmlElement* owner = player;
            if (child == "level_cur")
                owner = TiXmlHandle(player).FirstChild("Magic").FirstChild("element").ToElement();
            owner->FirstChildElement(c.child)->Clear();
            owner->FirstChildElement(c.child)->LinkEndChild(new TiXmlText(c.text));
        }));
        if (c.read < 0) {
            EXPECT_FALSE(data->LoadProfiles());
            EXPECT_TRUE(data->WasProfileStoreDamaged());
            EXPECT_TRUE(Logged("holds 7 profiles; the game makes at most 6"));
            EXPECT_TRUE(apptest::Exists(StorePath() + ".bad"));
            std::filesystem::rename(StorePath() + ".bad", StorePath());
            data->ClearProfiles();
            continue;
        }
        ASSERT_TRUE(data->LoadProfiles());
        SPlayerProfile* p = data->profiles.front();
        const int value = child == "level_cur" ? p->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur
                          : child == "task"    ? p->task
                                               : p->experience;
        EXPECT_EQ(c.read, value);
        const bool inRange = std::to_string(c.read) == c.text;
        EXPECT_EQ(!inRange, Logged("out of range")) << c.text;
        EXPECT_EQ(!inRange, data->profileStoreRepaired);
        data->ClearProfiles();
    }
}

// Every number of a profile meets the one rule of the saves: each kind of
// damage in each kind of field is brought into the field's range (an
// unreadable one keeps the new profile's value) with a line naming the store,
// the profile and the field. The store as read is kept beside it before
// anything writes over it, once, and the menu is to tell the player; what is
// written then holds the numbers as read, whole ones as integers.
TEST_F(ProfileStore, EveryNumberOfAProfileIsBroughtIntoItsRangeAndTheStoreKept) {
    const struct {
        const char* what;
        const char* owner;  // the child of the player holding the field, "" for the player itself
        const char* field;  // a child, or "@attribute" of the owner
        const char* text;
        std::function<float(const SPlayerProfile&)> read;
        float expected;
        const char* written;  // the field as written back
    } cases[] = {
        {"stock at -1e308 (the reproducer)", "Cargo", "Wood", "-1e308",
         [](const SPlayerProfile& p) { return float(p.Cargo.Wood); }, 0, "<Wood>0</Wood>"},
        {"stock at 1e308", "Cargo", "Stones", "1e308", [](const SPlayerProfile& p) { return float(p.Cargo.Stones); },
         999999, "<Stones>999999</Stones>"},
        {"stock not a number", "Cargo", "Skines", "nan", [](const SPlayerProfile& p) { return float(p.Cargo.Skines); },
         0, "<Skines>0</Skines>"},
        {"food below int", "Food", "Banans", "-2147483649",
         [](const SPlayerProfile& p) { return p.Cargo.Banans; }, 0, "<Banans>0</Banans>"},
        {"food beyond int", "Food", "Fish", "99999999999", [](const SPlayerProfile& p) { return p.Cargo.Fish; },
         999999, "<Fish>999999</Fish>"},
        {"food as an old build wrote it", "Food", "Coco", "1e+011", [](const SPlayerProfile& p) { return p.Cargo.Coco; },
         999999, "<Coco>999999</Coco>"},
        {"food infinite", "Food", "Eggs", "inf", [](const SPlayerProfile& p) { return p.Cargo.Eggs; }, 0,
         "<Eggs>0</Eggs>"},
        {"grass empty", "Food", "Grass", "", [](const SPlayerProfile& p) { return float(p.Cargo.Grass); }, 0,
         "<Grass>0</Grass>"},
        {"volume far below", "options", "@MusicVolume", "-1e308",
         [](const SPlayerProfile& p) { return p.options.MusicVolume; }, 0.001f, "MusicVolume=\"0.001\""},
        {"volume far above", "options", "@SoundVolume", "1e11",
         [](const SPlayerProfile& p) { return p.options.SoundVolume; }, 1000, "SoundVolume=\"1000\""},
        {"window flag out of range", "options", "@Windowed", "-7",
         [](const SPlayerProfile& p) { return float(p.options.Windowed); }, 0, "Windowed=\"0\""},
        {"totems beyond four", "", "totem", "99", [](const SPlayerProfile& p) { return float(p.totem); }, 4,
         "<totem>4</totem>"},
        {"face negative", "Interface", "face", "-3", [](const SPlayerProfile& p) { return float(p.Interface.face); },
         0, "<face>0</face>"},
        {"level a fraction", "Magic", "level_cur", "2.5",
         [](const SPlayerProfile& p) {
             return float(const_cast<SPlayerProfile&>(p).GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur);
         },
         0, "<level_cur>0</level_cur>"},
    };
    ASSERT_TRUE(data->CreateProfile("Ugo", SAppearance()));
    data->profiles[0]->Cargo.Wood = 65;
    ASSERT_TRUE(data->SaveProfiles());
    data->ClearProfiles();
    const std::string clean = apptest::ReadFile(StorePath());
    ASSERT_TRUE(data->LoadProfiles());
    EXPECT_FALSE(data->profileStoreRepaired);
    EXPECT_TRUE(Copies().empty()) << "a clean store keeps nothing";
    data->ClearProfiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveCopies();
        const std::string damaged = apptest::Edited(clean, [&](TiXmlElement& main) {
            TiXmlElement* owner = FirstPlayer(main);
            const std::string at = c.owner;
            if (at == "Food") owner = owner->FirstChildElement("Cargo")->FirstChildElement("Food");
            else if (at == "Magic") owner = TiXmlHandle(owner).FirstChild("Magic").FirstChild("element").ToElement();
            else if (!at.empty()) owner = owner->FirstChildElement(c.owner);
            if (c.field[0] == '@') {
                owner->SetAttribute(c.field + 1, c.text);
                return;
            }
            // An empty text is an element without text, as the file reads back.
            owner->FirstChildElement(c.field)->Clear();
            if (*c.text) owner->FirstChildElement(c.field)->LinkEndChild(new TiXmlText(c.text));
        });
        apptest::WriteFile(StorePath(), damaged);
        hge_test::ClearLog();
        ASSERT_TRUE(data->LoadProfiles());
        EXPECT_FLOAT_EQ(c.read(*data->profiles.front()), c.expected);
        const std::string name = c.field[0] == '@' ? c.field + 1 : c.field;
        EXPECT_TRUE(Logged("-WARNING: Profile store " + StorePath() + ": profile \"Ugo\": \"" + name + "\" of \""));
        EXPECT_TRUE(data->profileStoreRepaired);
        EXPECT_EQ(Copies(), std::vector<std::string>{"users.xml.bad"});
        EXPECT_EQ(apptest::ReadFile(StorePath() + ".bad"), damaged);
        EXPECT_EQ(apptest::ReadFile(StorePath()), damaged) << "the store itself waits for the next save";

        ASSERT_TRUE(data->SaveProfiles());
        const std::string written = apptest::ReadFile(StorePath());
        EXPECT_NE(std::string::npos, written.find(c.written)) << written;
        for (const char* exponent : {"e+0", "e-0", "e+1"}) EXPECT_EQ(std::string::npos, written.find(exponent));
        EXPECT_EQ(apptest::ReadFile(StorePath() + ".bad"), damaged);
        data->ClearProfiles();
        // What was written reads clean, and nothing more is kept.
        ASSERT_TRUE(data->LoadProfiles());
        EXPECT_FALSE(data->profileStoreRepaired);
        ASSERT_TRUE(data->SaveProfiles());
        EXPECT_EQ(Copies(), std::vector<std::string>{"users.xml.bad"});
        data->ClearProfiles();
    }
}

// The reproducer: a store whose stock and volumes are "-1e308" reads as an
// empty stock and the least volume, not -1 wood.
TEST_F(ProfileStore, StockOfMinus1e308ReadsAsNoneAndIsWrittenBackWhole) {
    apptest::WriteFile(StorePath(), apptest::ReadFile(std::string(TARVELO_SOURCE_DIR) +
                                                      "/fuzz/corpus/profile_store/stock-1e308.xml"));
    hge_test::ClearLog();
    ASSERT_TRUE(data->LoadProfiles());
    ASSERT_EQ(data->profiles.size(), 1u);
    const SPlayerProfile& p = *data->profiles[0];
    EXPECT_EQ(p.Cargo.Wood, 0);
    EXPECT_EQ(p.Cargo.Stones, 0);
    EXPECT_EQ(p.Cargo.Skines, 0);
    EXPECT_EQ(p.Cargo.Grass, 0);
    EXPECT_FLOAT_EQ(p.Cargo.Banans, 0.0f);
    EXPECT_FLOAT_EQ(p.options.MusicVolume, 0.001f);
    EXPECT_TRUE(Logged("\"Wood\" of \"Cargo\" is \"-1e308\", out of range 0 to 999999: read as 0"));
    EXPECT_TRUE(data->profileStoreRepaired);
    EXPECT_EQ(Copies(), std::vector<std::string>{"users.xml.bad"});
    ASSERT_TRUE(data->SaveProfiles());
    const std::string written = apptest::ReadFile(StorePath());
    EXPECT_NE(std::string::npos, written.find("<Wood>0</Wood>"));
    EXPECT_EQ(std::string::npos, written.find("e+")) << written;
    EXPECT_EQ(std::string::npos, written.find("e-0")) << written;
}

// A number of a profile that cannot be read takes what a new profile holds:
// a new profile's store, each of its numbers in turn unreadable wherever it
// stands, reads back as that profile and is written back as its store.
TEST_F(ProfileStore, EachNumberOfANewProfileUnreadableReadsAsANewProfileHoldsIt) {
    ASSERT_TRUE(data->CreateProfile("Ugo", SAppearance()));
    ASSERT_TRUE(data->SaveProfiles());
    data->ClearProfiles();
    const std::string fresh = apptest::ReadFile(StorePath());
    const DamagedField fields[] = {
        {"player", "task", true},         {"player", "experience", true},     {"player", "totem", true},
        {"Cargo", "Wood", true},          {"Cargo", "Stones", true},          {"Cargo", "Skines", true},
        {"Food", "Banans", true},         {"Food", "Coco", true},             {"Food", "Eggs", true},
        {"Food", "Fish", true},           {"Food", "Grass", true},            {"Food", "Bake", true},
        {"options", "MusicVolume", false}, {"options", "SoundVolume", false}, {"options", "Windowed", false},
        {"options", "SysCursor", false},  {"Interface", "ColorBody", true},   {"Interface", "DressType", true},
        {"Interface", "DressColor", true}, {"Interface", "HairType", true},   {"Interface", "HairColor", true},
        {"Interface", "face", true},      {"element", "level_cur", true},
    };
    for (const DamagedField& field : fields) {
        for (const std::string& text : UnreadableNumberTexts()) {
            SCOPED_TRACE(std::string(field.element) + " " + field.name + " = " + text.substr(0, 12));
            RemoveCopies();
            int changed = 0;
            apptest::WriteFile(StorePath(), apptest::Edited(fresh, [&](TiXmlElement& main) {
                changed = DamageField(main, field, text);
            }));
            ASSERT_GT(changed, 0) << "a new profile's store holds the field";
            ASSERT_TRUE(data->LoadProfiles());
            EXPECT_TRUE(data->profileStoreRepaired);
            ASSERT_TRUE(data->SaveProfiles());
            EXPECT_EQ(apptest::ReadFile(StorePath()), fresh);
            data->ClearProfiles();
        }
    }
}
