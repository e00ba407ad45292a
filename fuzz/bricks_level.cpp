// A bricks level file through the one level start: presses on every free
// brick, "BACK", frames until the field has closed, everything dropped; no
// brick may outlive it.
#include "FuzzSupport.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/bricks/CTheGameScreenBrick.h"

#include <cstdio>

namespace {

OrbinFramework::CEngine* BricksEngine() {
    static OrbinFramework::CEngine* shell = [] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = fuzz::Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        fuzz::CleanGameData();
        const std::string list = "<levels><level><path>" + fuzz::ScratchFolder() +
                                 "level.xml</path><x>100</x><y>300</y></level></levels>";
        fuzz::WriteInput("list.xml", reinterpret_cast<const uint8_t*>(list.data()), list.size());
        OrbinFramework::GetGameData()->LoadLevelList(fuzz::ScratchFolder() + "list.xml",
                                                     OrbinFramework::MAGIC_PLACE_BRICK);
        return e;
    }();
    return shell;
}

void Frame(OrbinFramework::CEngine* shell, float x, float y, bool press) {
    if (press) hge_test::PushKey(HGEK_LBUTTON, true);
    shell->mouseX = x;
    shell->mouseY = y;
    shell->entityManager->Update(0.2f);
    hge_test::EndFrame();
    if (press) hge_test::PushKey(HGEK_LBUTTON, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace OrbinFramework;
    CEngine* shell = BricksEngine();
    fuzz::Engine();
    fuzz::WriteInput("level.xml", data, size);
    CBricksScreen* screen = OpenBricksLevel(0);
    Frame(shell, -100, -100, false);
    if (CBricksField* field = BricksFieldOf(screen)) {
        std::vector<std::pair<float, float>> spots;
        for (const CBrickEntity* b : field->bricks)
            if (b->IsFree()) spots.emplace_back(b->GetAbsoluteX(), b->GetAbsoluteY());
        for (size_t i = 0; i < spots.size() && i < 20; ++i) Frame(shell, spots[i].first, spots[i].second, true);
    }
    screen->OnButtonPressed("Back");
    for (int i = 0; i < 8; ++i) Frame(shell, -100, -100, false);
    for (int pass = 0; pass < 3; ++pass) {
        for (auto* list : {&shell->entityManager->entities, &shell->entityManager->pending})
            for (CEntity* e : *list) e->Kill();
        shell->entityManager->Update(0.0f);
    }
    shell->entityManager->screens.clear();
    if (!shell->entityManager->entities.empty() || !CBrickEntity::AllBricks.empty()) std::abort();
    return 0;
}
