// Task files as the manager loads them: kinds, pictures, command lists, the
// commands run and the five goals.
#include "hud/IslandGameFixture.h"

#include "app/FoodType.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "framework/hge/hgeSprite.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/tasks/CBuildTask.h"
#include "hud/tasks/CCollectionMaizeTask.h"
#include "hud/tasks/CCollectionTask.h"
#include "hud/tasks/CFireTask.h"
#include "hud/tasks/CGatherAllTask.h"
#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "world/CToolsEntity.h"

#include <typeinfo>

namespace hud_test {
namespace {

// The task manager is shared by the whole process, so the fixture sets its path list aside, works
// on an empty one whose numbers start at 0, and puts the old list back at the end.
class TaskFilesTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        saved = Tasks()->taskPaths;
        Tasks()->taskPaths.clear();
    }
    void TearDown() override {
        // The task goes first, while the island game it was loaded into still stands.
        Tasks()->DeleteCurrentTask();
        Tasks()->taskPaths = saved;
        IslandGameTest::TearDown();
    }

    static CTaskManager* Tasks() { return GetTaskManager(); }

    // Appends a task file holding the text and returns its number.
    int AddTask(const std::string& xml) {
        // The list size makes the name unique within a test and equal to the coming number: with
        // two paths listed, the file is task_2.xml and its number is 2.
        const std::string file = "task_" + std::to_string(Tasks()->taskPaths.size()) + ".xml";
        folder.Write(file, xml);
        Tasks()->taskPaths.push_back(folder.File(file));
        return static_cast<int>(Tasks()->taskPaths.size()) - 1;
    }

    // Returns the manager's own current task, not a copy, so a test must not delete it. The result
    // is null when the file is well-formed but names no known kind, which is why callers assert on
    // it.
    CTask* Load(const std::string& xml) {
        EXPECT_TRUE(Tasks()->LoadTask(AddTask(xml)));
        return Tasks()->currentTask;
    }

    std::vector<std::string> saved;
};

TEST_F(TaskFilesTest, LoadTaskMakesTheKindTheFileNames) {
    // Result and kind are independent. True with a null kind means that the file was read but
    // yields no task; false means that it could not be read at all. The type is matched with its
    // case, so 'Build' is as unknown as a missing type.
    const struct {
        const char* what;
        const char* xml;
        bool result;
        const std::type_info* kind;  // null: no task
    } cases[] = {
        {"collection", "<task type='collection'/>", true, &typeid(CCollectionTask)},
        {"build", "<task type='build'/>", true, &typeid(CBuildTask)},
        {"fire", "<task type='fire'/>", true, &typeid(CFireTask)},
        {"clear_maize", "<task type='clear_maize'/>", true, &typeid(CCollectionMaizeTask)},
        {"gather_all", "<task type='gather_all'/>", true, &typeid(CGatherAllTask)},
        {"unknown type rests the chain", "<task type='Build'/>", true, nullptr},
        {"no type", "<task/>", true, nullptr},
        {"no task root", "<tasks type='build'/>", true, nullptr},
        {"not well-formed", "<task type='build'>", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load("<task type='fire'/>");  // a current task to replace
        // Since a fire task was current just before, a null here proves that the load dropped the
        // old task, also when the new file is broken.
        EXPECT_EQ(Tasks()->LoadTask(AddTask(c.xml)), c.result);
        CTask* task = Tasks()->currentTask;
        EXPECT_EQ(task != nullptr, c.kind != nullptr);
        // typeid on the dereferenced pointer gives the object's real class and demands an exact
        // match, where a dynamic_cast would also accept a derived class. It throws on a null
        // pointer, hence the guard.
        if (task && c.kind) {
            EXPECT_EQ(typeid(*task), *c.kind);
        }
    }
    // The number is valid but its file does not exist, which ends like broken XML: false and no
    // current task. A number outside the list is handled differently, as the next test shows.
    Tasks()->taskPaths.push_back(folder.File("missing.xml"));
    EXPECT_FALSE(Tasks()->LoadTask(static_cast<int>(Tasks()->taskPaths.size()) - 1));
    EXPECT_EQ(Tasks()->currentTask, nullptr);
}

TEST_F(TaskFilesTest, NumbersOutsideTheListKeepTheCurrentTask) {
    CTask* task = Load("<task type='build'/>");
    // One path is listed, so the values tried are one below the range, the first index past its
    // end (1) and one far beyond. The pointer must stay the same, which shows that the range is
    // checked before the old task is given up.
    for (int n : {-1, static_cast<int>(Tasks()->taskPaths.size()), 1000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Tasks()->LoadTask(n));
        EXPECT_EQ(Tasks()->currentTask, task);
    }
}

TEST_F(TaskFilesTest, PictureIsCopiedCutOrMissing) {
    // Without a rectangle the named sprite is copied whole, so hot_spot_x 9 is ignored and the
    // sprite's own hot spot (2, 3) stays. With width and height a piece is cut and the file's hot
    // spot counts. The scale is read in either case and even without a texture, and is 1 when not
    // given.
    const struct {
        const char* what;
        const char* sprite;
        bool picture;
        float w, h, hotX, hotY, scale;
    } cases[] = {
        {"texture only: a copy with its own hot spot", "<texture>Sheet</texture><hot_spot_x>9</hot_spot_x>", true, 32,
         16, 2, 3, 1},
        {"a rectangle cuts with the given hot spot",
         "<texture>Sheet</texture><width>8</width><height>4</height><hot_spot_x>1</hot_spot_x><hot_spot_y>2</hot_spot_y>"
         "<scale>0.5</scale>",
         true, 8, 4, 1, 2, 0.5f},
        {"a later child replaces an earlier one", "<texture>Nothing</texture><texture>Half</texture>", true, 16, 16, 0, 0,
         1},
        {"a name the script lacks", "<texture>Nothing</texture>", false, 0, 0, 0, 0, 1},
        {"no texture", "<scale>2</scale>", false, 0, 0, 0, 0, 2},
        {"a rectangle outside the texture", "<texture>Sheet</texture><x>5000</x><width>-3</width><height>1e30</height>",
         true, -3, 1e30f, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTask* task = Load(std::string("<task type='collection'><sprite>") + c.sprite + "</sprite></task>");
        ASSERT_NE(task, nullptr);
        EXPECT_FLOAT_EQ(task->scale, c.scale);
        // Stops the test if a picture is there or missing against the table, so the lines below
        // can rely on the pointer whenever one is expected.
        ASSERT_EQ(task->sprite != nullptr, c.picture);
        if (!task->sprite) continue;
        float hx = 0, hy = 0;
        task->sprite->GetHotSpot(&hx, &hy);
        // Sizes come back as written in the file, with no clamping to the texture: the case with x
        // 5000 keeps its width of -3 and its height of 1e30.
        EXPECT_FLOAT_EQ(task->sprite->GetWidth(), c.w);
        EXPECT_FLOAT_EQ(task->sprite->GetHeight(), c.h);
        EXPECT_FLOAT_EQ(hx, c.hotX);
        EXPECT_FLOAT_EQ(hy, c.hotY);
    }
}

TEST_F(TaskFilesTest, TextsAndCommandsAreRead) {
    // Repeated elements are treated differently from those of the sprite: here the first text_task
    // and the first start block win, and later ones are ignored. Within start only cell elements
    // become commands, so the element named other is passed over although it carries a valid
    // command.
    CTask* task = Load(
        "<task type='collection'><text_task>A</text_task><text_win>B</text_win><text_task_hint/>"
        "<text_win_hint>D</text_win_hint><text_task>second</text_task>"
        "<start><other command='OPEN_BUILD'/><cell command='OPEN_BUILD' cell='HUT_1' state='SLEEPING_STATE' "
        "tools='TOOLS_PICK' want_eat='WANT_EAT_FISH' hint='HINT_FAST_BASKET' param='3' offset_x='1.5' "
        "offset_y='-50'/><cell/><cell cell='HUT_9' tools='TOOLS_SPOON' want_eat='X' hint='Y' state='Z'/></start>"
        "<victory><cell command='END_GAME'/></victory><start><cell command='OPEN_TOOLS'/></start></task>");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetText(false), "A");
    EXPECT_EQ(task->GetText(true), "B");
    EXPECT_EQ(task->GetHintText(false), "");
    EXPECT_EQ(task->GetHintText(true), "D");
    // Three cells of the first start block: the full one, the empty one and the one with unknown
    // names. The OPEN_TOOLS cell of the second start block would make it four.
    ASSERT_EQ(task->startCommands.size(), 3u);
    const STaskCommand& full = task->startCommands[0];
    EXPECT_EQ(full.command, "OPEN_BUILD");
    EXPECT_EQ(full.cell, HUT_1);
    EXPECT_EQ(full.state, SLEEPING_STATE);
    EXPECT_EQ(full.tools, TOOLS_PICK);
    EXPECT_EQ(full.want_eat, WANT_EAT_FISH);
    EXPECT_EQ(full.hint, HINT_FAST_BASKET);
    EXPECT_EQ(full.param, 3);
    EXPECT_FLOAT_EQ(full.offset_x, 1.5f);
    EXPECT_FLOAT_EQ(full.offset_y, -50.0f);
    // Cell 1 has no attributes and cell 2 has only names that do not resolve, yet both must end
    // with the same fallback numbers. A misspelt name in a task file therefore does not make the
    // load fail; it gives the same value as leaving the attribute out.
    for (size_t n : {1u, 2u}) {
        SCOPED_TRACE(n == 1 ? "attributes missing" : "names unknown");
        const STaskCommand& c = task->startCommands[n];
        EXPECT_EQ(c.command, "");
        EXPECT_EQ(c.cell, 500);
        EXPECT_EQ(c.state, 100);
        EXPECT_EQ(c.tools, 7);
        EXPECT_EQ(c.want_eat, 6);
        EXPECT_EQ(c.hint, 60);
        EXPECT_EQ(c.param, 0);
    }
    ASSERT_EQ(task->victoryCommands.size(), 1u);
    EXPECT_EQ(task->victoryCommands[0].command, "END_GAME");
}

TEST_F(TaskFilesTest, CommandsRunInFileOrder) {
    // The permission and the wish are switched off and the hints emptied first, so that what is
    // found afterwards can only come from the commands.
    Player()->SetBuildPermission(HUT_2, false);
    Player()->Cargo.SetWantEat(WANT_EAT_FISH, false);
    world->pendingHints.clear();
    // HUT_1 is opened, then closed, so it ends closed only if the commands run in file order. The
    // lower-case open_build comes after that and would open it again if command names were matched
    // without regard to case.
    CTask* task = Load(
        "<task type='collection'><start>"
        "<cell command='OPEN_BUILD' cell='HUT_1'/><cell command='CREATE_FAMILY'/><cell command='CLOSE_BUILD' "
        "cell='HUT_1'/><cell command='OPEN_BUILD' cell='HUT_2'/>"
        "<cell command='FAST_HINT' hint='HINT_FAST_TOTEM_1'/><cell command='FAST_HINT' hint='HINT_FAST_TOTEM_1'/>"
        "<cell command='open_build' cell='HUT_1'/><cell command='OPEN_WANT_EAT' want_eat='WANT_EAT_FISH'/>"
        "<cell command='OPEN_TOOLS' tools='TOOLS_SPOON'/><cell command='OPEN_PRECIOUS_STONE' param='1'/>"
        "<cell command='MINI_GAME' cell='TOTEM_1'/></start></task>");
    ASSERT_NE(task, nullptr);
    task->RunStartCommands();
    EXPECT_FALSE(Player()->IsBuildAllowed(HUT_1));
    EXPECT_TRUE(Player()->IsBuildAllowed(HUT_2));
    EXPECT_TRUE(Player()->Cargo.WantEat[WANT_EAT_FISH]);
    // The same hint asked for twice is queued twice; the queue does not merge duplicates.
    EXPECT_EQ(world->pendingHints, (std::vector<int>{HINT_FAST_TOTEM_1, HINT_FAST_TOTEM_1}));
    // The family window comes from CREATE_FAMILY, which stands in the middle of the list, so the
    // commands after it run although a window was opened.
    EXPECT_EQ(Count<CNewPairHumanScreen>(), 1);
    task->RunVictoryCommands();  // an empty list
    EXPECT_EQ(Count<CNewPairHumanScreen>(), 1);
}

TEST_F(TaskFilesTest, OpenToolsShowsTheWorldsHiddenTool) {
    CToolsEntity* pick = world->FindOrAddTool(TOOLS_PICK);
    // The tool may already be in the world and visible, so it is hidden first; otherwise the final
    // check would pass without the command doing anything.
    if (!pick->IsHidden()) pick->Hide();
    pick->AddCandidateCell(hgeVector(7, 6));
    // The second command names a tool that this test does not prepare. Running it must not undo
    // the first.
    CTask* task = Load(
        "<task type='collection'><start><cell command='OPEN_TOOLS' tools='TOOLS_PICK'/>"
        "<cell command='OPEN_TOOLS' tools='TOOLS_SPOON'/></start></task>");
    task->RunStartCommands();
    EXPECT_FALSE(pick->IsHidden());
}

TEST_F(TaskFilesTest, GoalsAsTheKindsCountThem) {
    // An object can be placed by id once a description with that id exists. The ids 901 and 902
    // are the ones listed under huts in the cases below.
    Describe(901, HUT_1, {"X"});
    Describe(902, HUT_2, {"X"});
    // Build counts placed objects of all listed types together: 901 and 902 make 2 of the three
    // kinds. Its value is no plain lower limit, since two huts do not meet -1. Collection adds up
    // the named goods, 2 woods + 3 stones = 5, and a name listed twice counts twice: 3 + 3 bananas
    // = 6. For gather_all each known entry must hold by itself; the grass entry of 99 does not
    // stop the goal, and of two skines entries the later one, 5, is compared with the 4 in the
    // cargo.
    const struct {
        const char* what;
        const char* xml;
        int wood, stones, skins;
        float bananas;
        std::vector<int> huts;  // description ids placed
        bool met;
    } cases[] = {
        {"build without value: met at once", "<task type='build'><types><t>HUT_2</t></types></task>", 0, 0, 0, 0, {},
         true},
        {"build HUT_2 is not met by a HUT_1", "<task type='build'><types><t>HUT_2</t></types><value>1</value></task>",
         0, 0, 0, 0, {901}, false},
        {"build of three kinds met by any two",
         "<task type='build'><types><t>HUT_1</t><t>HUT_2</t><t>HUT_3</t></types><value>2</value></task>", 0, 0, 0, 0,
         {901, 902}, true},
        {"build with a negative value never", "<task type='build'><types><t>HUT_1</t></types><value>-1</value></task>",
         0, 0, 0, 0, {901, 901}, false},
        {"collection sums two kinds", "<task type='collection'><types><a>woods</a><b>stones</b></types><value>5</value></task>",
         2, 3, 0, 0, {}, true},
        {"collection short by one", "<task type='collection'><types><a>woods</a><b>stones</b></types><value>5</value></task>",
         2, 2, 0, 0, {}, false},
        {"collection counts a name twice", "<task type='collection'><types><a>banan</a><a>banan</a></types><value>6</value></task>",
         0, 0, 0, 3, {}, true},
        {"collection ignores skines", "<task type='collection'><types><a>skines</a></types><value>1</value></task>", 0, 0,
         9, 0, {}, false},
        {"collection: a comment first ends the walk",
         "<task type='collection'><types><!-- c --><a>woods</a></types><value>1</value></task>", 0, 0, 0, 0, {}, false},
        {"gather_all holds at its amounts",
         "<task type='gather_all'><types><a type='woods' value='10'/><a type='grass' value='99'/></types></task>", 10, 0, 0, 0,
         {}, true},
        {"gather_all fails one short",
         "<task type='gather_all'><types><a type='woods' value='10'/></types></task>", 9, 0, 0, 0, {}, false},
        {"gather_all keeps the last amount",
         "<task type='gather_all'><types><a type='skines' value='1'/><a type='skines' value='5'/></types></task>", 0, 0,
         4, 0, {}, false},
        {"gather_all without entries", "<task type='gather_all'/>", 0, 0, 0, 0, {}, true},
        {"fire without a camp", "<task type='fire'/>", 0, 0, 0, 0, {}, false},
        {"clear_maize without a mill", "<task type='clear_maize'/>", 0, 0, 0, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cargo is shared by all cases, so goods left from the case before would count towards
        // this goal.
        Player()->Cargo.Clear();
        Player()->Cargo.Wood = c.wood;
        Player()->Cargo.Stones = c.stones;
        Player()->Cargo.Skines = c.skins;
        Player()->Cargo.Banans = c.bananas;
        // The column grows by 3 before each placing, so the first hut stands at (13, 40) and the
        // second at (16, 40).
        int column = 10;
        for (int id : c.huts) ASSERT_NE(world->CreateObject(id, hgeVector(column += 3, 40), false), nullptr);
        CTask* task = Load(c.xml);
        ASSERT_NE(task, nullptr);
        // A single update is enough: the goal is tested on the spot and a met one opens the window
        // within the same call.
        task->Update(0.01f);
        EXPECT_EQ(Count<CVictoryTaskScreen>(), c.met ? 1 : 0);
        EXPECT_EQ(task->done, c.met);
        // Clears away the victory window so that the next case counts from zero. It is taken off
        // the screen stack before it is killed, and the frame lets it disappear, after which Find
        // returns null and the loop ends.
        for (CVictoryTaskScreen* w = Find<CVictoryTaskScreen>(); w; w = Find<CVictoryTaskScreen>()) {
            Manager()->RemoveScreen(w);
            w->Kill();
            Tasks()->DeleteCurrentTask();  // the window's closing is not under test here
            Frame(400, 300);
        }
        // Starts again from 10 to walk the same columns as the placing did; a different start or
        // step would leave huts behind for the next case.
        column = 10;
        for (size_t n = 0; n < c.huts.size(); ++n) world->RemoveObjectAt(hgeVector(column += 3, 40));
        Frame(400, 300);
    }
}

TEST_F(TaskFilesTest, ARefusedVictoryIsAskedForAgain) {
    Player()->Cargo.Wood = 5;
    CTask* task = Load("<task type='collection'><types><a>woods</a></types><value>5</value></task>");
    screen->paused = true;  // the island screen refuses
    task->Update(0.01f);
    // The done flag is set only when the window really opened. Setting it at the refusal would
    // lose the victory, because a finished task does not ask again.
    EXPECT_FALSE(task->done);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 0);
    screen->paused = false;
    task->Update(0.01f);
    EXPECT_TRUE(task->done);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 1);
    // The wood is still there and the goal still met, but the done flag keeps a second window from
    // opening.
    task->Update(0.01f);
    EXPECT_EQ(Count<CVictoryTaskScreen>(), 1);
}

TEST_F(TaskFilesTest, BuildMaterialsOfTheFirstListedType) {
    // Gives an object type its build cost. The inner lambda is called at once and returns a filled
    // SCargo, so its references to the parameters are used only while those exist.
    auto describe = [](int id, int type, int wood, int stones, int skins) {
        Describe(id, type, {"X"})->buildCost = [&] {
            SCargo cost;
            cost.Wood = wood;
            cost.Stones = stones;
            cost.Skines = skins;
            return cost;
        }();
    };
    describe(910, HUT_1, 10, 5, 0);
    describe(911, HUT_1_BASIS_2, 3, 2, 1);
    describe(912, HUT_2, 99, 99, 99);
    describe(913, TOTEM_2, 4, 0, 0);
    describe(914, TOTEM_2_BASIS_2, 1, 1, 0);
    describe(915, HUT_SHAMAN, 20, 15, 4);
    // The costs of the first stage and of its second stage are added: for HUT_2 that is HUT_1 with
    // HUT_1_BASIS_2, 10 + 3 wood, 5 + 2 stones, 0 + 1 skins, and none of the 99s of its own row.
    // TOTEM_2 gives 4 + 1 wood and 0 + 1 stones, while its 6 precious stones come from no cost row
    // set here.
    const struct {
        const char* what;
        const char* types;
        float wood, stones, skins;
        int gems;
    } cases[] = {
        {"HUT_2 shows HUT_1 and its second stage", "<t>HUT_2</t>", 13, 7, 1, 0},
        {"the shaman hut alone", "<t>HUT_SHAMAN</t>", 20, 15, 4, 0},
        {"a totem and its precious stones; the second type ignored", "<t>TOTEM_2</t><t>HUT_1</t>", 5, 1, 0, 6},
        {"no types", "", 0, 0, 0, 0},
        {"a type without a row", "<t>PALM_1_BANAN</t>", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The materials are asked of the build task itself, so the base pointer is cast; a task of
        // another kind would give null and stop at the assertion.
        auto* task = dynamic_cast<CBuildTask*>(Load(std::string("<task type='build'><types>") + c.types + "</types></task>"));
        ASSERT_NE(task, nullptr);
        // The outputs start at -1, a value no case expects, so a call that left one of them
        // unwritten would show. With no types listed, zeros must still be written.
        float wood = -1, stones = -1, skins = -1;
        int gems = -1;
        task->GetBuildMaterials(wood, stones, skins, gems);
        EXPECT_FLOAT_EQ(wood, c.wood);
        EXPECT_FLOAT_EQ(stones, c.stones);
        EXPECT_FLOAT_EQ(skins, c.skins);
        EXPECT_EQ(gems, c.gems);
    }
}

}  // namespace
}  // namespace hud_test
