// A sprout level file read as a list entry and played a little: the game
// screen built without a play root, clicks over its grid while the sprout
// grows, Escape, and everything dropped again.
#include "LevelGameShell.h"

#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/CPieceEntity.h"
#include "minigames/sprout/CStartSproutScreen.h"

#include <cstdio>

namespace {

void Frame(OrbinFramework::CEngine* shell, float x, float y, int key) { fuzz::ShellFrame(shell, x, y, key, 0.25f); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace OrbinFramework;
    CEngine* shell = fuzz::LevelGameShell(MAGIC_PLACE_SPROUT);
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
    fuzz::DropAllEntities(shell);
    if (!shell->entityManager->entities.empty()) std::abort();
    return 0;
}
