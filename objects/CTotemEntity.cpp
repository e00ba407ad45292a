/*
 * Ties totem types to mini-games and guards the last building step. The constructor opens the
 * mini-game's progress entry for a finished totem, while BuildStep checks the stones, lets the
 * base class do the work and then updates player and map. TotemIndex and MiniGameOf supply the
 * numbers for both.
 */
#include "objects/CTotemEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "world/CTerrainEntity.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

bool IsFinishedTotem(int type) { return type == TOTEM_1 || type == TOTEM_2 || type == TOTEM_3; }

bool IsLastStage(int type) { return type == TOTEM_1_BASIS_2 || type == TOTEM_2_BASIS_2 || type == TOTEM_3_BASIS_2; }

}  // namespace

CTotemEntity::CTotemEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    const int game = MiniGameOf(GetType());
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (!game || !player) return;
    if (SLevelProgress* progress = player->GetLevelProgress(game)) progress->open = true;
}

CTotemEntity::~CTotemEntity() = default;

int CTotemEntity::TotemIndex(int type) {
    // Relies on the enum keeping each totem and its stages in one unbroken run, from TOTEM_n to
    // TOTEM_n_BASIS_2.
    if (type >= TOTEM_1 && type <= TOTEM_1_BASIS_2) return 1;
    if (type >= TOTEM_2 && type <= TOTEM_2_BASIS_2) return 2;
    if (type >= TOTEM_3 && type <= TOTEM_3_BASIS_2) return 3;
    return 0;
}

int CTotemEntity::MiniGameOf(int type) {
    switch (type) {
        case TOTEM_1: return MAGIC_PLACE_REPLACE;
        case TOTEM_2: return MAGIC_PLACE_SPROUT;
        case TOTEM_3: return MAGIC_PLACE_BRICK;
        default: return 0;
    }
}

CObject* CTotemEntity::BuildStep(float work, std::string& message) {
    const int index = TotemIndex(GetType());
    // Checked before the base step, so a refused step uses up no work.
    if (IsLastStage(GetType()) && world && !world->AreTotemStonesFound(index)) {
        message = "IdeasNoJewel";
        return nullptr;
    }
    // The base step removes and kills this object when the stage completes:
    // the world is read before.
    CTerrainEntity* terrain = world;
    CObject* next = CObject::BuildStep(work, message);
    if (!next || !IsFinishedTotem(next->GetType())) return next;
    // The stored value is one above the index: finishing totem 1 sets 2. Index was taken from the
    // stage, which shares it with the finished totem.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->SetTotem(index + 1);
    if (terrain) terrain->RemovePreciousStonesOfTotem(index);
    return next;
}

void CTotemEntity::StartMiniGame(int type) {
    CPlayScreen* root = GetGameData()->playScreen;
    if (const int game = MiniGameOf(type); game && root) root->StartMiniGame(game);
}

}  // namespace OrbinFramework
