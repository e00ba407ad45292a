/*
 * Edits one working copy of the options and lets the engine follow each change at once. The
 * constructor builds the controls, LoadSettings fills the working copy from the settings file and
 * sets the controls from it, and only then are the two snapshots for CANCEL taken. Slider and box
 * callbacks write to the working copy and to the audio or window state together. OK hands the
 * working copy to the current profile and applies it, while CANCEL applies the snapshot. Both
 * leave through CloseAndLeave, and presses that arrive while the dialog is closing are dropped.
 */
#include "frontend/COptionsScreen.h"

#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/SettingsNumbers.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CCheckBoxEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CSliderEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "frontend/CCreditsScreen.h"


namespace OrbinFramework {

namespace {

// The controls' rows (music, sound, full screen, cursor) and the tops of
// their labels, from the window's middle.
constexpr float kRowY[4] = {-130.0f, -70.0f, -20.0f, 30.0f};
// Label tops lie 20 above the slider rows and 10 above the box rows, so a row moved in one array
// must be moved in the other as well.
constexpr float kLabelY[4] = {-150.0f, -90.0f, -30.0f, 20.0f};

}  // namespace

COptionsScreen::COptionsScreen() {
    SetPosition(0.0f, 40.0f);
    window = MakeDialogWindow(this, 400.0f, 250.0f);
    picture = MakeDialogPicture(window, 0.85f, 1.0f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFBF4899, -180.0f, 160.0f, HGEK_ENTER);
    cancelButton = MakeDialogButton(window, this, "CANCEL", 0xFFB0DE18, 180.0f, 160.0f, HGEK_ESCAPE);
    creditsButton = MakeDialogButton(window, this, "CREDITS", 0xFFFF7200, 0.0f, 160.0f, 0);
    for (CMyButtonEntity* button : {okButton, cancelButton, creditsButton}) {
        button->captionScale = 0.9f;
        button->SetOrder(1.0f);
    }
    musicSlider = MakeSlider("music", 100.0f, kRowY[0]);
    soundSlider = MakeSlider("sound", 100.0f, kRowY[1]);
    windowedBox = MakeBox("windowed", 10.0f, kRowY[2]);
    cursorBox = MakeBox("sys_cursor", 10.0f, kRowY[3]);

    HGE* hge = engine->hge;
    // The file gets the real window mode before LoadSettings reads it, so the snapshot taken for
    // CANCEL holds the mode the player was really in.
    hge->Ini_SetInt("SYSTEM", "Windowed", hge->System_GetState(HGE_WINDOWED) ? 1 : 0);
    if (engine->entityManager) engine->entityManager->PushScreen(this);
    LoadSettings();
    SetAlpha(0.0f);
    FadeIn();
    // This must come after LoadSettings, which gives the working copy its values; CANCEL would
    // otherwise apply options that were never read.
    atOpening.CopyFrom(working);
    // Without a current profile hadProfile stays false, and CANCEL then leaves profile records
    // alone.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) {
        profileAtOpening.CopyFrom(player->options);
        hadProfile = true;
    }
}

COptionsScreen::~COptionsScreen() = default;

// The name given here is what OnSliderChanged compares, so a new slider needs a branch there. The
// position counts from the window the slider is attached to.
CSliderEntity* COptionsScreen::MakeSlider(const std::string& sliderName, float px, float py) {
    auto* slider = new CSliderEntity(sliderName, this);
    slider->AttachTo(window);
    slider->SetPosition(px, py);
    slider->SetOrder(1.0f);
    slider->SetHitSize(200.0f, 50.0f);
    slider->SetSpriteName("SliderLine");
    slider->SetCursorSprite("SliderPoint");
    slider->SetCursorSize(28.0f, 22.0f);
    if (engine->entityManager) engine->entityManager->Add(slider);
    return slider;
}

// As with the sliders, OnCheckBoxChanged tells the boxes apart by this name.
CCheckBoxEntity* COptionsScreen::MakeBox(const std::string& boxName, float px, float py) {
    auto* box = new CCheckBoxEntity(boxName, this);
    box->AttachTo(window);
    box->SetPosition(px, py);
    box->SetOrder(1.0f);
    box->SetSprites("CheckBox", 0.0f, 0.0f, 50.0f, 44.0f);
    box->SetHitSize(50.0f, 44.0f);
    if (engine->entityManager) engine->entityManager->Add(box);
    return box;
}

void COptionsScreen::LoadSettings() {
    HGE* hge = engine->hge;
    // By the settings' rule: a hand-edited value the slider or box cannot
    // show is never used, and the log says what was read instead.
    for (const std::string& line : SettingsNumberFaults(hge->System_GetState(HGE_INIFILE)))
        hge->System_Log("-WARNING: Options: %s", line.c_str());
    working.LoadFromIni();
    if (engine->audio) {
        engine->audio->SetSoundVolume(working.SoundVolume);
        engine->audio->SetMusicVolume(working.MusicVolume);
    }
    // When file and engine disagree, the engine wins. If the file says Windowed=1 while the engine
    // runs full screen, actual is false, so 0 goes to both the file and the working copy, and the
    // box below comes up ticked.
    const bool actual = hge->System_GetState(HGE_WINDOWED);
    if (actual != (working.Windowed != 0)) {
        hge->Ini_SetInt("SYSTEM", "Windowed", actual ? 1 : 0);
        working.Windowed = actual ? 1 : 0;
    }
    musicSlider->SetValue(working.MusicVolume);
    soundSlider->SetValue(working.SoundVolume);
    // The box stands for full screen and the option for windowed, so the tick is the inverse of
    // the stored value. OnCheckBoxChanged inverts it again on the way back.
    windowedBox->ticked = working.Windowed == 0;
    cursorBox->ticked = working.SysCursor != 0;
    hge->System_SetState(HGE_WINDOWED, working.Windowed != 0);
    hge->System_SetState(HGE_HIDEMOUSE, working.SysCursor == 0);
}

void COptionsScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // The window mode may change by other means (the application's checks).
    const bool actual = engine->hge->System_GetState(HGE_WINDOWED);
    // The working copy follows along with the box; otherwise OK would write back the mode from
    // before the change.
    if (actual != (working.Windowed != 0)) {
        working.Windowed = actual ? 1 : 0;
        windowedBox->ticked = !actual;
    }
}

void COptionsScreen::Render() {
    const float x = window->GetAbsoluteX(), y = window->GetAbsoluteY();
    const DWORD ink = ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha());
    // A key with no text is drawn as the key itself, so a missing translation shows up as a label
    // and not as a null pointer.
    auto text = [&](const char* key) {
        const char* t = LookupText(engine, key);
        return t ? t : key;
    };
    if (CBitmapFont* title = GetFontRegistry()->GetFont("Doriv_0")) {
        title->SetColor(ink);
        title->scale = 1.1f;
        title->Render(x, y - 200.0f, HGETEXT_CENTER, text("OPTIONS"));
        // The fonts come from the shared registry and other screens draw with the same ones, so
        // the scale goes back to 1 after use.
        title->scale = 1.0f;
    }
    if (CBitmapFont* labels = GetFontRegistry()->GetFont("Zombi_1")) {
        labels->SetColor(ink);
        labels->scale = 1.3f;
        // These follow the row order of kLabelY: music, sound, full screen, cursor.
        const char* keys[4] = {"MUSICVOLUME", "SOUNDVOLUME", "FULLSCREEN", "SYSCURSOR"};
        for (int row = 0; row < 4; ++row)
            labels->Render(x - 40.0f, y + kLabelY[row], HGETEXT_RIGHT, text(keys[row]));
        labels->scale = 1.0f;
    }
}

void COptionsScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    window->Resume();
    cancelButton->Resume();
    creditsButton->Resume();
}

void COptionsScreen::OnDeactivate() {
    window->Pause();
    cancelButton->Pause();
    creditsButton->Pause();
}

void COptionsScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void COptionsScreen::OnSliderChanged(const std::string& sliderName, float value) {
    CAudioManager* audio = DialogAudio(engine);
    if (sliderName == "music") {
        // The value is kept even when there is no audio manager, so OK still stores it.
        working.MusicVolume = value;
        if (audio) audio->SetMusicVolume(value);
    } else if (sliderName == "sound") {
        working.SoundVolume = value;
        if (audio) audio->SetSoundVolume(value);
    }
}

void COptionsScreen::OnCheckBoxChanged(const std::string& boxName, bool checked) {
    HGE* hge = engine->hge;
    if (boxName == "windowed") {
        working.Windowed = checked ? 0 : 1;
        hge->System_SetState(HGE_WINDOWED, working.Windowed != 0);
        // The check runs after the engine has switched mode, and is skipped when the engine is not
        // a CGameApp.
        if (auto* app = dynamic_cast<CGameApp*>(engine)) app->CheckWindowedMode();
    } else if (boxName == "sys_cursor") {
        working.SysCursor = working.SysCursor ? 0 : 1;
        hge->System_SetState(HGE_HIDEMOUSE, working.SysCursor == 0);
    }
}

void COptionsScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (buttonName == "OK") {
        // With no current profile the settings are still applied, straight from the working copy.
        if (player) {
            player->options.CopyFrom(working);
            player->options.Apply();
        } else {
            working.Apply();
        }
        CloseAndLeave();
    } else if (buttonName == "CANCEL") {
        atOpening.Apply();
        // The frame hook may have re-read the profile's record from the
        // file after a tick of the full-screen box: put it back too.
        if (player && hadProfile) player->options.CopyFrom(profileAtOpening);
        CloseAndLeave();
    } else if (buttonName == "CREDITS") {
        auto* credits = new CCreditsScreen("credits");
        // The credits are placed five layers above this dialog, which stays open beneath them.
        credits->SetLayer(GetAbsoluteLayer() + 5.0f);
        if (engine->entityManager) engine->entityManager->Add(credits);
    }
}

void COptionsScreen::CloseAndLeave() {
    // Undoes the constructor's PushScreen as well as closing, so the screen stack does not keep a
    // dialog that is on its way out.
    Close();
    if (engine->entityManager) engine->entityManager->RemoveScreen(this);
}

}  // namespace OrbinFramework
