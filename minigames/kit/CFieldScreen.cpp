/*
 * Moves the time bar for a playing field: up to 0 when a level time is set, down again for the
 * bonus count, whose end goes to the listener.
 */
#include "minigames/kit/CFieldScreen.h"

#include "framework/gui/DialogParts.h"
#include "minigames/kit/CFieldListener.h"

namespace OrbinFramework {

CFieldScreen::CFieldScreen(const std::string& fieldName, CFieldListener* fieldListener) : listener(fieldListener) {
    name = fieldName;
}

void CFieldScreen::Update(float dt) {
    if (filling) {
        // The speed grows with the level time, so any fill takes one second: 90 rises from -90 at
        // 90 per second.
        barValue += levelTime * dt;
        if (barValue >= 0.0f) {
            barValue = 0.0f;
            filling = false;
        }
    }
    if (counting) {
        barValue -= levelTime * dt;
        countAccumulator += dt;
        if (countAccumulator >= countPeriod) {
            PlayDialogSound(engine, "ScoreCnt");
            countAccumulator = 0.0f;
        }
        // With level time 90 and 60 elapsed the bar stops at -30, after a third of a second.
        const float rest = -(levelTime - elapsedTime);
        if (barValue <= rest) {
            barValue = rest;
            // Cleared before the call, so the listener may start another count.
            counting = false;
            listener->OnTimeBonusCounted();
        }
    }
}

void CFieldScreen::ClearField() { listener->OnFieldClosed(); }

bool CFieldScreen::IsLevelComplete() { return false; }

bool CFieldScreen::IsTimeOver() { return levelTime < elapsedTime; }

void CFieldScreen::SetLevelTime(float seconds) {
    levelTime = seconds;
    barValue = -seconds;
    filling = true;
}

void CFieldScreen::StartTimeBonusCount() {
    counting = true;
    barValue = 0.0f;
}

}  // namespace OrbinFramework
