#include "world/BuildWork.h"

#include "app/SBuildState.h"
#include "app/SCargo.h"

namespace OrbinFramework {

bool ApplyBuildWork(SBuildState& state, SCargo& stock, float work, std::string& message) {
    // No work owes nothing: skipping the sums spares a division by zero.
    if (work == 0.0f) return true;
    const float steps = state.MaxBuilding / work;
    float wood = state.Wood + state.MaxWood / steps;
    float stones = state.Stones + state.MaxStones / steps;
    float skins = state.Skines + state.MaxSkines / steps;
    while (wood >= 1.0f || stones >= 1.0f || skins >= 1.0f) {
        if (wood >= 1.0f && stock.Wood <= 0) {
            message = "IdeasNoWood";
            return false;
        }
        if (stones >= 1.0f && stock.Stones <= 0) {
            message = "IdeasNoStones";
            return false;
        }
        if (skins >= 1.0f && stock.Skines <= 0) {
            message = "IdeasNoSkines";
            return false;
        }
        if (wood >= 1.0f) {
            wood -= 1.0f;
            if (state.MaxWood > float(state.WoodTimer)) {
                stock.AddWood(-1);
                ++state.WoodTimer;
            }
        }
        if (stones >= 1.0f) {
            stones -= 1.0f;
            if (state.MaxStones > float(state.StonesTimer)) {
                stock.AddStones(-1);
                ++state.StonesTimer;
            }
        }
        if (skins >= 1.0f) {
            skins -= 1.0f;
            if (state.MaxSkines > float(state.SkinesTimer)) {
                stock.AddSkins(-1);
                ++state.SkinesTimer;
            }
        }
    }
    state.Wood = wood;
    state.Stones = stones;
    state.Skines = skins;
    state.AddProgress(work);
    return true;
}

}  // namespace OrbinFramework
