// The settings dialog: music and sound volume, full screen and the system
// cursor take effect at once; OK makes them the current profile's and writes
// them to the settings file, CANCEL puts back what was in force at opening.
// While it is open the settings file and the engine's window mode are the
// truth, not the profile.
#pragma once

#include "app/SOptions.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CCheckBoxListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CSliderListener.h"

#include <string>

namespace OrbinFramework {

class CCheckBoxEntity;
class CMyButtonEntity;
class CSliderEntity;
class CSpriteEntity;
class CWindowEntity;

class COptionsScreen : public CScreenEntity,
                       public CButtonListener,
                       public CSliderListener,
                       public CCheckBoxListener {
public:
    COptionsScreen();
    ~COptionsScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnSliderChanged(const std::string& sliderName, float value) override;
    void OnCheckBoxChanged(const std::string& boxName, bool checked) override;

    // Reads the settings file into the working options and puts the
    // controls, the audio and the engine on them.
    void LoadSettings();

    SOptions working;
    SOptions atOpening;
    // Children of the screen, deleted with it.
    CWindowEntity* window = nullptr;
    CSpriteEntity* picture = nullptr;
    CSliderEntity* musicSlider = nullptr;
    CSliderEntity* soundSlider = nullptr;
    CCheckBoxEntity* windowedBox = nullptr;
    CCheckBoxEntity* cursorBox = nullptr;
    CMyButtonEntity* okButton = nullptr;
    CMyButtonEntity* cancelButton = nullptr;
    CMyButtonEntity* creditsButton = nullptr;

private:
    CSliderEntity* MakeSlider(const std::string& sliderName, float px, float py);
    CCheckBoxEntity* MakeBox(const std::string& boxName, float px, float py);
    void CloseAndLeave();

    // The current profile's record at opening: the application's frame hook
    // may re-read it from the file while the dialog is open.
    SOptions profileAtOpening;
    bool hadProfile = false;
};

}  // namespace OrbinFramework
