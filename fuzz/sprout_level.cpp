// A sprout level file read as a list entry and played a little: the game
// screen built without a play root, clicks over its grid while the sprout
// grows, Escape, and everything dropped again.
#include "FuzzSupport.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/CPieceEntity.h"
#include "minigames/sprout/CStartSproutScreen.h"

#include <cstdio>

namespace {

OrbinFramework::CEngine* SproutEngine() {
    static OrbinFramework::CEngine* shell = [] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = fuzz::Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        fuzz::CleanGameData();
        const std::string list = "<levels><level><path>" + fuzz::ScratchFolder() +
                                 "level.xml</path><x>100</x><y>300</y></level></levels>";
        fuzz::WriteInput("list.xml", reinterpret_cast<const uint8_t*>(list.data()), list.size());
        OrbinFramework::GetGameData()->LoadLevelList(fuzz::ScratchFolder() + "list.xml",
                                                     OrbinFramework::MAGIC_PLACE_SPROUT);
        return e;
    }();
    return shell;
}

void Frame(OrbinFramework::CEngine* shell, float x, float y, int key) {
    if (key) hge_test::PushKey(key, true);
    shell->mouseX = x;
    shell->mouseY = y;
    shell->entityManager->Update(0.25f);
    hge_test::EndFrame();
    if (key) hge_test::PushKey(key, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace OrbinFramework;
    CEngine* shell = SproutEngine();
    fuzz::Engine();
    fuzz::WriteInput("level.xml", data, size);
    OpenSproutLevel(0);
    shell->entityManager->Update(0.0f);
    CMiniGame_1_Screen* screen = nullptr;
    for (CEntity* e : shell->entityManager->entities)
        if (auto* s = dynamic_cast<CMiniGame_1_Screen*>(e)) screen = s;
    if (screen) {
        // A click on every piece, the sprout growing meanwhile.
        std::vector<std::pair<float, float>> spots;
        for (const auto& column : screen->grid)
            for (const CPieceEntity* p : column)
                if (p) spots.emplace_back(p->GetAbsoluteX(), p->GetAbsoluteY());
        for (size_t i = 0; i < spots.size() && i < 40; ++i) Frame(shell, spots[i].first, spots[i].second, HGEK_LBUTTON);
        for (int i = 0; i < 8; ++i) Frame(shell, -100, -100, 0);
        Frame(shell, -100, -100, HGEK_ESCAPE);
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (auto* list : {&shell->entityManager->entities, &shell->entityManager->pending})
            for (CEntity* e : *list) e->Kill();
        shell->entityManager->Update(0.0f);
    }
    shell->entityManager->screens.clear();
    if (!shell->entityManager->entities.empty()) std::abort();
    return 0;
}
