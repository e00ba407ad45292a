// A bricks level file through the one level start: presses on every free
// brick, "BACK", frames until the field has closed, everything dropped; no
// brick may outlive it.
#include "LevelGameShell.h"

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

void Frame(OrbinFramework::CEngine* shell, float x, float y, bool press) {
    // Key 0 makes ShellFrame push no key, so a frame without a press only moves the mouse and
    // advances 0.2 s.
    fuzz::ShellFrame(shell, x, y, press ? HGEK_LBUTTON : 0, 0.2f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace OrbinFramework;
    CEngine* shell = fuzz::LevelGameShell(MAGIC_PLACE_BRICK);
    fuzz::Engine();
    // The shell's list is loaded once and has one entry naming this path, so rewriting the file
    // before the open gives level 0 this run's bytes.
    fuzz::WriteInput("level.xml", data, size);
    CBricksScreen* screen = OpenBricksLevel(0);
    Frame(shell, -100, -100, false);
    if (CBricksField* field = BricksFieldOf(screen)) {
        // Positions are copied out first because each press runs an update, which may change the
        // brick list being walked.
        std::vector<std::pair<float, float>> spots;
        for (const CBrickEntity* b : field->bricks)
            if (b->IsFree()) spots.emplace_back(b->GetAbsoluteX(), b->GetAbsoluteY());
        // At most 20 presses, so a file with 500 free bricks still costs only 4 s of game time.
        for (size_t i = 0; i < spots.size() && i < 20; ++i) Frame(shell, spots[i].first, spots[i].second, true);
    }
    screen->OnButtonPressed("Back");
    // Eight frames of 0.2 s give the closing 1.6 s.
    for (int i = 0; i < 8; ++i) Frame(shell, -100, -100, false);
    fuzz::DropAllEntities(shell);
    // The shell and the static brick list outlast the run, so a leftover would leak into the next
    // input.
    if (!shell->entityManager->entities.empty() || !CBrickEntity::AllBricks.empty()) std::abort();
    return 0;
}
