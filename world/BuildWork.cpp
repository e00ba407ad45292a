#include "world/BuildWork.h"

#include "app/SBuildState.h"
#include "app/SCargo.h"

#include <cmath>

namespace OrbinFramework {

namespace {

// What is left of an amount owed once its whole units are counted off.
float Fraction(float owed) {
    if (owed < 1.0f) return owed;
    return std::isfinite(owed) ? owed - std::floor(owed) : 0.0f;
}

}  // namespace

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
        // Once every material owed has reached its stage's maximum, the
        // remaining passes only count units off. Counting them off at once
        // gives the same fractions and ends even when a damaged save makes
        // the amount owed huge or infinite.
        const bool takesMore = (wood >= 1.0f && state.MaxWood > float(state.WoodTimer)) ||
                               (stones >= 1.0f && state.MaxStones > float(state.StonesTimer)) ||
                               (skins >= 1.0f && state.MaxSkines > float(state.SkinesTimer));
        if (!takesMore) {
            wood = Fraction(wood);
            stones = Fraction(stones);
            skins = Fraction(skins);
            break;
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
