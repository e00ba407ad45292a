// A match-3 level file read into a game screen as the game reads it, then the
// screen and everything the file built dropped again.
#include "LevelGameShell.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/match3/CMatch3Parser.h"

namespace {

OrbinFramework::CEngine* Match3Engine() {
    static OrbinFramework::CEngine* shell = [] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = fuzz::Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        fuzz::CleanGameData();
        fuzz::ShippedResources(e);
        return e;
    }();
    return shell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OrbinFramework::CEngine* shell = Match3Engine();
    fuzz::Engine();
    {
        OrbinFramework::CMatch3Parser parser;
        OrbinFramework::ParseXMLFile(fuzz::WriteInput("level.xml", data, size), parser);
    }
    // A few frames: the field fills and plays what the file built.
    for (int i = 0; i < 3; ++i) shell->entityManager->Update(0.1f);
    for (auto* list : {&shell->entityManager->entities, &shell->entityManager->pending})
        for (OrbinFramework::CEntity* e : *list) e->Kill();
    shell->entityManager->Update(0.0f);
    shell->entityManager->Update(0.0f);
    shell->entityManager->screens.clear();
    return 0;
}
