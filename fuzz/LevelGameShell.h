// The engine shell the mini-game level targets play in: one level list
// entry pointing at the fuzzed file, the build's data for what the games
// load themselves (particles), mouse and key frames, and the sweep that
// drops every entity after a run.
#pragma once

#include "FuzzSupport.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"

#include <string>

namespace fuzz {

// The game's resource script from the build (its art loads when first
// used): sprites give the sizes that clicks and layout depend on.
inline void ShippedResources(OrbinFramework::CEngine* engine) {
    UseBuildData();
    engine->resources = new hgeResourceManager("data\\Resource\\main.res");
    Require(engine->resources->GetSprite("ButtonWhite") != nullptr,
            "the shipped resource script data/Resource/main.res does not load");
}

// Made once per process; its list names <scratch>/level.xml for the place.
inline OrbinFramework::CEngine* LevelGameShell(int magicPlace) {
    static OrbinFramework::CEngine* shell = [magicPlace] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        CleanGameData();
        ShippedResources(e);
        const std::string list =
            "<levels><level><path>" + ScratchFolder() + "level.xml</path><x>100</x><y>300</y></level></levels>";
        WriteInput("list.xml", reinterpret_cast<const uint8_t*>(list.data()), list.size());
        OrbinFramework::CGameData* game = OrbinFramework::GetGameData();
        Require(game->LoadLevelList(ScratchFolder() + "list.xml", magicPlace) && game->GetLevelCount(magicPlace) == 1,
                "the level list naming the fuzzed level does not load");
        return e;
    }();
    return shell;
}

// One update with the mouse at (x, y) and, when given, the key held.
inline void ShellFrame(OrbinFramework::CEngine* shell, float x, float y, int key, float dt) {
    if (key) hge_test::PushKey(key, true);
    shell->mouseX = x;
    shell->mouseY = y;
    shell->entityManager->Update(dt);
    hge_test::EndFrame();
    if (key) hge_test::PushKey(key, false);
}

// Kills everything and lets the manager delete it; the screen stack empties.
inline void DropAllEntities(OrbinFramework::CEngine* shell) {
    for (int pass = 0; pass < 3; ++pass) {
        for (auto* list : {&shell->entityManager->entities, &shell->entityManager->pending})
            for (OrbinFramework::CEntity* e : *list) e->Kill();
        shell->entityManager->Update(0.0f);
    }
    shell->entityManager->screens.clear();
}

}  // namespace fuzz
