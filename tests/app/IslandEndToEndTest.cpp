// The game as a player meets it, headless: the application object over the
// build's real data on the null backends, driven only by scripted mouse and
// keys through the engine's own loop. A new player plays, selects a member,
// sends it walking, takes every tool with the debug key, orders a palm
// chopped, leaves through the pause menu (the island is saved) and continues.
// Leaving again at once writes the same island as the first time.
#include "app/IslandSessionTest.h"

#include <fstream>
#include <sstream>
#include <tinyxml.h>

namespace {

using namespace island_session;

class IslandEndToEndTest : public IslandSessionTest {
protected:
    // "Exit" from the pause menu: the island is saved and the main menu comes.
    void ExitToMenu() {
        Press(HGEK_ESCAPE);
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CEntity>("MENU") && Find<CEntity>("MENU")->GetAbsoluteAlpha() == 1.0f; }, 5.0f));
        Click(ButtonOf(Find<CEntity>("MENU"), "4"));
        ASSERT_TRUE(RunUntil([&] { return !World(); }, 5.0f)) << "back at the menu";
        ASSERT_TRUE(GetGameData()->GetCurrentPlayer()->save);
    }
    // "Play", "Yes": the saved island is loaded. The clock stands still
    // until it is there, so its first frame changes nothing.
    void Continue() {
        ASSERT_NO_FATAL_FAILURE(PressPlay());
        ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
        Frames(30);
        hge_test::SetFrameDelta(0.0f);
        Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
        for (int n = 0; n < 100 && !World(); ++n) Frames(1);
        hge_test::SetFrameDelta(kDt);
        ASSERT_NE(World(), nullptr) << ScreensNow();
    }
    // The island part of the player's save file, as one line of XML.
    static std::string SavedIsland() {
        TiXmlDocument doc;
        if (!doc.LoadFile(GetGameData()->GetCurrentPlayer()->GetSaveFile().c_str())) return "unreadable";
        return Main(doc);
    }
    // The island part of what the world would save now.
    std::string IslandNow() const {
        TiXmlDocument doc;
        World()->BuildSaveDocument(doc);
        return Main(doc);
    }
    static std::string Main(TiXmlDocument& doc) {
        const TiXmlElement* main = TiXmlHandle(&doc).FirstChild("Base").FirstChild("Main").ToElement();
        if (!main) return "no Main";
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        main->Accept(&printer);
        return printer.Str();
    }
};

TEST_F(IslandEndToEndTest, PlaySelectWalkTakeToolsOrderAChopSaveAndContinue) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    EXPECT_FALSE(GetGameData()->GetCurrentPlayer()->use_hint);

    CTerrainEntity* world = World();
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr) << "the tribe stands in the starting view";
    const int memberId = member->GetId();

    // Select: a click on its body.
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
    ASSERT_TRUE(member->selected);

    // Walk: open ground a few cells away, in view, clear of every member's body.
    const hgeVector goal = OpenGroundNear(member);
    ASSERT_GE(goal.x, 0) << "open ground near the member";
    ClickAt(ScreenX(world, goal.x), ScreenY(world, goal.y));
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, WALK_STATE);
    ASSERT_TRUE(RunUntil([&] { return member->GetCell() == goal && member->commands.empty(); }, 15.0f))
        << "the member walks there and stands";

    // Every tool with the debug key while debug info is on.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    EXPECT_FALSE(player->HasTool(TOOLS_AX));
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    for (int tool = TOOLS_AX; tool <= TOOLS_LASSO; ++tool) EXPECT_TRUE(player->HasTool(tool)) << tool;

    // Chop: the nearest bare palm in view.
    CObject* palm = BarePalmInView(member);
    ASSERT_NE(palm, nullptr) << "a bare palm in view";
    ClickOnTrunk(palm);
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, CHOP_STATE);

    // On its way to the palm's stand cell the island is saved, through the
    // pause menu's way back to the main menu.
    const hgeVector from = member->GetCell();
    ASSERT_TRUE(RunUntil([&] { return member->GetCell() != from; }, 3.0f));
    ASSERT_FALSE(member->commands.empty());
    const hgeVector standCell = member->commands.front()->cell;
    ASSERT_NE(member->GetCell(), standCell) << "still walking when saved";
    Press(HGEK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return Find<CEntity>("MENU") && Find<CEntity>("MENU")->GetAbsoluteAlpha() == 1.0f; },
                         5.0f));
    Click(ButtonOf(Find<CEntity>("MENU"), "4"));
    ASSERT_TRUE(RunUntil([&] { return !World(); }, 5.0f)) << "back at the menu";
    EXPECT_TRUE(GetGameData()->GetCurrentPlayer()->save);

    // Continue: the same member walks on to the same stand cell, tools kept.
    PressPlay();
    ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
    Frames(30);
    Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
    WaitForIsland();
    world = World();
    member = nullptr;
    for (CHumanEntity* h : world->humans)
        if (h->GetId() == memberId) member = h;
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(GetGameData()->GetCurrentPlayer()->HasTool(TOOLS_AX));
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, CHOP_STATE);
    EXPECT_TRUE(RunUntil([&] { return member->GetCell() == standCell; }, 15.0f)) << "the saved walk goes on";
}

}  // namespace

namespace {

using namespace island_session;

// One element of a printed island, as text.
std::string Part(const std::string& island, const char* name) {
    TiXmlDocument doc;
    doc.Parse(island.c_str());
    const TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement(name) : nullptr;
    if (!e) return "missing";
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    e->Accept(&printer);
    return printer.Str();
}

// Who the members are: id, name, end year, looks and family.
std::string Members(const std::string& island) {
    TiXmlDocument doc;
    doc.Parse(island.c_str());
    std::string out;
    const TiXmlElement* list = doc.RootElement() ? doc.RootElement()->FirstChildElement("Humans") : nullptr;
    for (const TiXmlElement* h = list ? list->FirstChildElement("human") : nullptr; h;
         h = h->NextSiblingElement("human")) {
        out += std::string(h->Attribute("Id")) + " " + h->Attribute("Name") + " " + h->Attribute("EndYear");
        for (const char* part : {"Interface", "family"})
            if (const TiXmlElement* e = h->FirstChildElement(part)) {
                TiXmlPrinter printer;
                printer.SetStreamPrinting();
                e->Accept(&printer);
                out += " " + printer.Str();
            }
        out += "\n";
    }
    return out;
}

// Where two prints first differ, with some text round it.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const size_t from = i > 200 ? i - 200 : 0;
    return "at " + std::to_string(i) + ":\n  first:  " + a.substr(from, 400) + "\n  second: " + b.substr(from, 400);
}

TEST_F(IslandEndToEndTest, LeavingRightAfterContinuingWritesTheSameIsland) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    // Something of the player's own: every tool, a stock and a member on its way.
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    Press(HGEK_F1);
    Press(HGEK_F3);
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr);
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
    ASSERT_TRUE(member->selected);
    const hgeVector goal = OpenGroundNear(member);
    ASSERT_GE(goal.x, 0);
    ClickAt(ScreenX(World(), goal.x), ScreenY(World(), goal.y));
    Frames(20);

    ASSERT_NO_FATAL_FAILURE(ExitToMenu());
    const std::string atExit = SavedIsland();
    ASSERT_NO_FATAL_FAILURE(Continue());
    const std::string continued = IslandNow();
    EXPECT_TRUE(atExit == continued) << FirstDifference(atExit, continued);

    // Left again at once: what the player has is saved the same; the
    // members' steps, ages and needs moved on for the moment the island ran.
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    ASSERT_NO_FATAL_FAILURE(ExitToMenu());
    const std::string again = SavedIsland();
    for (const char* part : {"Settings", "Objects", "Map", "GrassHealth", "Tools", "PreciousStone", "Skines",
                             "FastHints"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(Part(atExit, part), Part(again, part));
    }
    EXPECT_EQ(Members(atExit), Members(again));
}

}  // namespace
