// Prepares a storage folder at a later point of the task chain, through the
// game's own calls: a new game on the starting island, the victory commands
// of every task before the point run in order (as winning them would), the
// island edited to the point's state, then the island saved and the profile
// store written. Tests and a person playing start the game on that folder
// (XDG_DATA_HOME) to begin at the point instead of playing an hour to it.
//
// Needs what the application sets up: the engine with its entity manager and
// resources, the object descriptions, the task list and the game data's
// storage folder (a started CGameApp gives all of them), and no game running.
#pragma once

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CObject.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/CToolsEntity.h"

#include <string>
#include <vector>

namespace chain_storage {

using namespace OrbinFramework;

enum class ChainPoint {
    // The maize task; what the earlier tasks' victories opened is open.
    Maize,
    // The first-totem task; the totem's site at its second stage.
    FirstTotem,
    // The eggs task; the first totem and the stable finished, the lasso owned,
    // 40 bananas.
    Eggs,
    // The third-totem task; the first two totems finished.
    ThirdTotem,
};

inline const char* TaskFileOf(ChainPoint point) {
    switch (point) {
        case ChainPoint::Maize: return "task_8.xml";
        case ChainPoint::FirstTotem: return "task_9.xml";
        case ChainPoint::Eggs: return "task_10.xml";
        case ChainPoint::ThirdTotem: return "task_13.xml";
    }
    return "";
}

// The task number of the file in the loaded list (numbers follow the list,
// which names only the files landed so far); -1 when it is not listed.
inline int TaskNumberOf(const std::string& fileName) {
    const std::vector<std::string>& paths = GetTaskManager()->taskPaths;
    for (size_t n = 0; n < paths.size(); ++n) {
        const std::string& p = paths[n];
        if (p.size() >= fileName.size() && p.compare(p.size() - fileName.size(), fileName.size(), fileName) == 0 &&
            (p.size() == fileName.size() || p[p.size() - fileName.size() - 1] == '\\' ||
             p[p.size() - fileName.size() - 1] == '/'))
            return static_cast<int>(n);
    }
    return -1;
}

// The first object of any of the types becomes the given stage (a finished
// building when startConstruction is false). False when none stands.
inline bool ReplaceFirst(CTerrainEntity& world, std::vector<int> types, int newType, bool startConstruction) {
    SObjectDescription* description = GetGameData()->GetObjectDescriptionByType(newType);
    if (!description) return false;
    for (CObject* object : world.objects) {
        if (object->dead) continue;
        bool match = false;
        for (int type : types) match = match || object->descriptionId == GetGameData()->GetObjectDescriptionByType(type)->id;
        if (!match) continue;
        const hgeVector anchor = object->GetCell();
        world.RemoveObjectAt(anchor);
        return world.CreateObject(description->id, anchor, startConstruction) != nullptr;
    }
    return false;
}

// What a finished task leaves behind without opening windows or games: the
// mini-game marker, a direct mini-game start and the end story stay out;
// an opened tool is owned at once.
// Every precious stone of the totem counts as found. Played, a stone is found
// only after it came out: its release timer must not show it again later.
inline void MarkStonesFound(CTerrainEntity& world, int totem) {
    for (CPuzzlePartEntity* stone : world.preciousStones) {
        if (stone->totem != totem) continue;
        stone->MarkFound();
        if (stone->releaseTimer) stone->releaseTimer->Kill();
        stone->releaseTimer = nullptr;
    }
}

inline void RunVictoryOf(int taskNumber, CTerrainEntity& world, SPlayerProfile& player) {
    CTaskManager* tasks = GetTaskManager();
    if (!tasks->LoadTask(taskNumber) || !tasks->currentTask) return;
    CTask* task = tasks->currentTask;
    task->world = &world;
    // As if a member had picked the tool up at once.
    auto pickUp = [&](const STaskCommand& c) {
        player.SetTool(c.tools, true);
        if (CToolsEntity* tool = world.FindTool(c.tools)) world.RemoveToolAt(tool->GetCell());
        world.OnToolOpened(c.tools);
    };
    // A tool the task laid out at its start (the hammer) was found while it ran.
    for (const STaskCommand& c : task->startCommands)
        if (c.command == "OPEN_TOOLS") pickUp(c);
    std::vector<STaskCommand> kept;
    for (const STaskCommand& c : task->victoryCommands) {
        if (c.command == "MINI_GAME" || c.command == "FAST_MINI_GAME" || c.command == "END_GAME") continue;
        if (c.command == "OPEN_TOOLS") {
            pickUp(c);
            continue;
        }
        kept.push_back(c);
    }
    task->RunCommands(kept);
    player.AddExperience(50);
    tasks->DeleteCurrentTask();
}

// Empty on success, else why it failed. The profile is created (or reused)
// under the name, selected, and left with a saved island to continue.
// With raiseBuildings the buildings the won tasks asked for stand, as in a
// played chain (for hand play); the game tests keep the starting sites.
inline std::string Prepare(ChainPoint point, const std::string& playerName, bool useHints = false,
                           bool raiseBuildings = false) {
    CGameData* data = GetGameData();
    CEngine* engine = GetEngine();
    if (!engine || !engine->entityManager) return "no engine";
    const int number = TaskNumberOf(TaskFileOf(point));
    if (number < 0) return std::string("the task list lacks ") + TaskFileOf(point);
    if (!data->SelectProfile(playerName)) {
        if (!data->CreateProfile(playerName, SAppearance()) || !data->SelectProfile(playerName))
            return "no profile " + playerName;
    }
    SPlayerProfile* player = data->GetCurrentPlayer();
    player->SetSave(false);
    auto* root = new CPlayScreen;
    root->name = "PlayScreen";
    engine->entityManager->Add(root);
    root->CreateGameScreen();
    if (!root->gameScreen) {
        root->Kill();
        return "the starting island did not load";
    }
    CTerrainEntity& world = *root->gameScreen->world;
    player->use_hint = useHints;
    world.newGame = false;
    world.pendingHints.clear();

    for (int n = 0; n < number; ++n) RunVictoryOf(n, world, *player);
    // Later tasks send members to these buildings (gems to the shaman's
    // hut, meal to the oven). Task indexes count from 0.
    const struct {
        int task;
        std::vector<int> sites;
        int built;
    } raised[] = {
        {0, {HUT_SHAMAN_BASIS_1, HUT_SHAMAN_BASIS_2}, HUT_SHAMAN},
        {5, {WELL_BASIS_1, WELL_BASIS_2}, WELL},
        {6, {CAMP_BASIS_1, CAMP_BASIS_2}, CAMP},
        {7, {MILL_BASIS_1, MILL_BASIS_2}, MILL},
        {7, {OVEN_BASIS_1, OVEN_BASIS_2}, OVEN},
        {9, {STABLE_BASIS_1, STABLE_BASIS_2}, STABLE},
        {10, {SHIPYARD_BASIS_1, SHIPYARD_BASIS_2}, SHIPYARD},
    };
    for (const auto& r : raised)
        if (raiseBuildings && r.task < number) ReplaceFirst(world, r.sites, r.built, false);
    player->SetTask(number);
    player->SetShowTask(false);

    std::string failure;
    switch (point) {
        case ChainPoint::Maize:
            break;
        case ChainPoint::FirstTotem:
            MarkStonesFound(world, 1);
            if (!ReplaceFirst(world, {TOTEM_1_BASIS_1, TOTEM_1_BASIS_2}, TOTEM_1_BASIS_2, true))
                failure = "no site of totem 1";
            break;
        case ChainPoint::Eggs:
            if (!ReplaceFirst(world, {STABLE_BASIS_1, STABLE_BASIS_2}, STABLE, false)) failure = "no stable site";
            // The first-totem task before it was won: the totem stands and took its stones.
            if (!ReplaceFirst(world, {TOTEM_1_BASIS_1, TOTEM_1_BASIS_2}, TOTEM_1, false)) failure = "no site of totem 1";
            world.RemovePreciousStonesOfTotem(1);
            player->SetTotem(2);
            player->SetTool(TOOLS_LASSO, true);
            player->Cargo.Banans = 40;
            break;
        case ChainPoint::ThirdTotem:
            if (!ReplaceFirst(world, {TOTEM_1_BASIS_1, TOTEM_1_BASIS_2}, TOTEM_1, false) ||
                !ReplaceFirst(world, {TOTEM_2_BASIS_1, TOTEM_2_BASIS_2}, TOTEM_2, false))
                failure = "no sites of totems 1 and 2";
            // The finished totems took their stones; the third's are found.
            world.RemovePreciousStonesOfTotem(1);
            world.RemovePreciousStonesOfTotem(2);
            MarkStonesFound(world, 3);
            player->SetTotem(3);
            break;
    }
    // A new game's island waits paused under its opening story, and a paused
    // screen never ends its fade: it would stay drawn faintly for good.
    CTerrainScreen* island = root->gameScreen;
    root->CloseGameScreen();
    island->Kill();
    root->Kill();
    if (!failure.empty()) return failure;
    if (!player->save) return "the island was not saved";
    if (!data->SaveProfiles()) return "the profile store was not written";
    return "";
}

}  // namespace chain_storage
