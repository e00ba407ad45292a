// The main menu's animated backdrop: the painted island with drifting water
// and clouds, a crowd of small palms, twigs swaying round the signpost, the
// emblem and the title lettering. Decorative: takes no input. The menu
// attaches it at order 100; its children's orders are relative to that.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"

#include <list>
#include <utility>
#include <vector>

namespace OrbinFramework {

class CDynamicWaterEntity;
class CPalmEntity;
class CTwigEntity;

class CMenuBGScreen : public CEntity, public CTimerListener {
public:
    CMenuBGScreen();
    ~CMenuBGScreen() override;

    void Update(float dt) override;
    void Render() override;
    // The twigs stop and start with the backdrop; clouds, water and palm
    // crowns stop through their paused ancestor.
    void Pause() override;
    void Resume() override;
    void OnTimer(int timerId, int eventId) override;

    // Order = base + 0.7; the period is drawn before the amplitude.
    void AddTwig(float scaleX, float scaleY, float orderBase, float startAngle, float px, float py);
    // Nothing when the type has no object description.
    void AddPalm(float px, float py, int objectType, float scale);
    // The palm table at the base point plus each offset.
    void AddPalms(float baseX, float baseY);
    // Where the table's palms stand on the screen: the painted island must
    // carry every one of them.
    static std::vector<std::pair<float, float>> PalmFeet();

    static constexpr float kPalmBaseX = 0.0f;
    static constexpr float kPalmBaseY = 68.0f;

    // Entities owned by the manager; the lists only point at them.
    std::list<CTwigEntity*> twigs;
    std::list<CPalmEntity*> palms;
    std::list<CDynamicWaterEntity*> water;

private:
    void AddWholeTexture(const char* textureName, float entityOrder, float px, float py);
    void SortPalms();
};

}  // namespace OrbinFramework
