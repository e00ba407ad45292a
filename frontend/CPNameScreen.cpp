/*
 * Keeps two complete looks, one for the man and one for the woman, and lets the flag sex decide
 * which look, arrows and play button are in use. An arrow press steps the chosen look, and
 * RefreshPreview then passes both looks to the figures and builds a new portrait. Typed characters
 * are pulled from the engine's queue in Update and once more when OK is pressed, and either path
 * can end in CreateProfile. That either selects the new profile, tells the opener and closes, or
 * shows a message and leaves the screen open. The play buttons' captions double as the record of
 * whether a figure should be turning.
 */
#include "frontend/CPNameScreen.h"

#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CBodyRotatedEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "tribe/CSymbolEntity.h"

#include <cctype>

namespace OrbinFramework {

namespace {

// Render draws one slot for each possible letter, 22 apart from x -89 to 87 around the window's
// middle, so a longer limit also needs a new layout there.
constexpr size_t kMaxNameLength = 9;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr float kManFigureX = -490.0f;
constexpr float kWomanFigureX = -55.0f;
constexpr float kFigureY = -120.0f;

// Arrow offsets from the figure of the same sex, in the order L1, R1, .., L4, R4.
struct SArrowPlace {
    float x;
    float y;
};
const SArrowPlace kManArrowPlaces[8] = {{208, 10},  {338, 10},  {160, 190}, {380, 190},
                                        {160, 160}, {380, 160}, {208, 40},  {338, 40}};
const SArrowPlace kWomanArrowPlaces[8] = {{208, 10},  {335, 10},  {160, 190}, {377, 190},
                                          {160, 160}, {377, 160}, {208, 40},  {335, 40}};

// Both looks are filled at construction, so switching between the man and the woman never meets an
// unset look, and each keeps its own changes.
SAppearance DefaultLook(bool man) {
    const CGameData* data = GetGameData();
    const auto& colours = man ? data->menBodyColours : data->womenBodyColours;
    const auto& dresses = man ? data->menDress : data->womenDress;
    const auto& hairs = man ? data->menHair : data->womenHair;
    SAppearance look;
    look.sex = man;
    // The catalogues hold at least one entry each; without one the record's
    // own defaults stand in.
    if (!colours.empty()) look.ColorBody = colours.front();
    if (!dresses.empty()) look.dress = *dresses.front();
    if (!hairs.empty()) look.hair = *hairs.front();
    look.face = 0;
    return look;
}

std::string TextOrKey(CEngine* engine, const std::string& key) {
    const char* text = LookupText(engine, key);
    return text ? text : key;
}

void SetFontLook(CBitmapFont* font, float scale, DWORD colour) {
    font->scale = scale;
    font->SetColor(colour);
}

// A missing sprite is skipped, which costs the picture but not the screen. The colour is set on
// the sprite itself, so it is given anew at each draw to carry the current fade.
void DrawFrame(hgeSprite* sprite, float x, float y, float sx, float sy, DWORD colour) {
    if (!sprite) return;
    sprite->SetColor(colour);
    sprite->RenderEx(x, y, 0.0f, sx, sy);
}

}  // namespace

CPNameScreen::CPNameScreen(const std::string& entityName, CQuestionListener* openerListener)
    : CScreenEntity(entityName),
      opener(openerListener),
      manAppearance(new SAppearance(DefaultLook(true))),
      womanAppearance(new SAppearance(DefaultLook(false))) {
    window = MakeDialogWindow(this, 400.0f, 300.0f);
    background = MakeDialogPicture(window, 1.0f, 1.1f);

    manFigure = MakeFigure("BodyMan", kManFigureX, kFigureY, *manAppearance);
    womanFigure = MakeFigure("BodyWoman", kWomanFigureX, kFigureY, *womanAppearance);

    // With no profile in the store there is nothing to go back to: CANCEL is not made, its pointer
    // stays null and OK sits in the middle at 0. Otherwise the two share the row at -60 and 60.
    const bool withCancel = GetGameData()->HasProfiles();
    okButton = MakeButton("OK", "OK", withCancel ? -60.0f : 0.0f, 200.0f, 10.0f, 110.0f, 50.0f, 0xFFB0DE18, 0.9f);
    okButton->hotKeys.push_back(HGEK_ENTER);
    if (withCancel)
        cancelButton = MakeButton("CANCEL", "CANCEL", 60.0f, 200.0f, 10.0f, 110.0f, 50.0f, 0xFF8D70BF, 0.9f);
    manPlayButton = MakeButton("PlayAnimMan", "STOP", -220.0f, 205.0f, 5.0f, 90.0f, 40.0f, 0xFFFF7200, 0.7f);
    womanPlayButton = MakeButton("PlayAnimWoman", "PLAY", 230.0f, 205.0f, 5.0f, 90.0f, 40.0f, 0xFFFF7200, 0.7f);
    MakeArrows(true);
    MakeArrows(false);

    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();

    manPlayButton->Show();
    manPlayButton->Resume();
    womanPlayButton->Hide();
    womanPlayButton->Pause();
    // This leaves both captions at STOP, so both figures are turning when it returns; the lines
    // after it put the woman right.
    SelectSex(true);
    RefreshPreview();

    // The woman starts at rest. Her caption must read PLAY before the last refresh, because
    // RefreshPreview goes by the captions and a STOP would set her turning again.
    womanFigure->StopAnimation();
    womanPlayButton->SetCaption("PLAY");
    RefreshPreview();

    if (engine && engine->audio) {
        engine->audio->PlayMusic("Music2", true);
        // A new installation makes its first profile in silence.
        if (!GetGameData()->HasProfiles()) engine->audio->StopMusic("Music2", true);
    }
}

// Defined here because the header only declares SAppearance, and the unique pointers need the full
// type to delete it.
CPNameScreen::~CPNameScreen() = default;

void CPNameScreen::AddEntity(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// The figure reports clicks to this screen under the name given here, and OnButtonPressed compares
// that name, so the two must stay the same.
CBodyRotatedEntity* CPNameScreen::MakeFigure(const std::string& figureName, float px, float py,
                                             const SAppearance& look) {
    auto* figure = new CBodyRotatedEntity(this, figureName);
    figure->AttachTo(window);
    figure->SetPosition(px, py);
    figure->SetOrder(25.0f);
    figure->SetAppearance(look);
    figure->SetAnimationMode(0);
    // A click only reports the figure; the screen decides what it does.
    figure->turnable = false;
    AddEntity(figure);
    return figure;
}

CMyButtonEntity* CPNameScreen::MakeButton(const std::string& buttonName, const std::string& caption, float px,
                                          float py, float buttonOrder, float w, float h, DWORD tint,
                                          float scale) {
    auto* button = new CMyButtonEntity(buttonName, this);
    button->AttachTo(window);
    button->SetSprite("ButtonWhite");
    button->SetCaption(caption);
    button->colour = tint;
    button->SetPosition(px, py);
    button->SetOrder(buttonOrder);
    button->SetScale(scale);
    button->SetHitSize(w, h);
    AddEntity(button);
    return button;
}

// Builds the names that StepAppearance later takes apart, from the index into the places table.
// For the man and i = 5 the index is odd, so the side is R and the part is 5 / 2 + 1 = 3. That
// gives "ManR3" at x -490 + 380 = -110 and y -120 + 160 = 40.
void CPNameScreen::MakeArrows(bool man) {
    const char* prefix = man ? "Man" : "Woman";
    const SArrowPlace* places = man ? kManArrowPlaces : kWomanArrowPlaces;
    const float fx = man ? kManFigureX : kWomanFigureX;
    auto& arrows = man ? manArrows : womanArrows;
    for (int i = 0; i < 8; ++i) {
        const bool left = i % 2 == 0;
        const std::string arrowName = std::string(prefix) + (left ? "L" : "R") + std::to_string(i / 2 + 1);
        auto* arrow = new CMyButtonEntity(arrowName, this);
        arrow->AttachTo(window);
        arrow->SetSprite("ButtonCorner");
        arrow->SetPosition(fx + places[i].x, kFigureY + places[i].y);
        arrow->SetOrder(10.0f);
        arrow->SetScaleY(0.6f);
        // The picture points left; R arrows are its mirror image.
        arrow->SetScaleX(left ? 0.6f : -0.6f);
        arrow->SetHitSize(21.0f, 30.0f);
        AddEntity(arrow);
        arrows[static_cast<size_t>(i)] = arrow;
    }
}

// Switches the arrows and play buttons to the chosen sex. Visibility and updating are changed
// together, so the hidden set does not go on running under the visible one.
void CPNameScreen::SelectSex(bool man) {
    sex = man;
    RefreshPreview();
    for (CMyButtonEntity* arrow : manArrows) {
        arrow->SetVisible(man);
        arrow->SetUpdatable(man);
    }
    for (CMyButtonEntity* arrow : womanArrows) {
        arrow->SetVisible(!man);
        arrow->SetUpdatable(!man);
    }
    CMyButtonEntity* chosen = man ? manPlayButton : womanPlayButton;
    CMyButtonEntity* other = man ? womanPlayButton : manPlayButton;
    chosen->Show();
    chosen->Resume();
    other->Hide();
    other->Pause();
    // Both captions are reset, the hidden one too, so the refresh at the end starts both figures.
    // The one not chosen finishes its turn and then rests, since KeepChosenFigureTurning restarts
    // only the chosen one.
    manPlayButton->SetCaption("STOP");
    womanPlayButton->SetCaption("STOP");
    (man ? manFigure : womanFigure)->PlayAnimation();
    RefreshPreview();
}

void CPNameScreen::RefreshPreview() {
    // The portrait takes its look when it is built, so a change means a new one. The old one was
    // handed to the entity manager, so it is marked dead here and not deleted.
    if (portrait) portrait->Kill();
    portrait = new CSymbolEntity(sex ? *manAppearance : *womanAppearance);
    portrait->AttachTo(window);
    portrait->SetPosition(0.0f, 100.0f);
    portrait->SetOrder(25.0f);
    AddEntity(portrait);

    const struct {
        CBodyRotatedEntity* figure;
        const SAppearance* look;
        CMyButtonEntity* button;
    } figures[] = {{manFigure, manAppearance.get(), manPlayButton},
                   {womanFigure, womanAppearance.get(), womanPlayButton}};
    for (const auto& f : figures) {
        f.figure->SetAppearance(*f.look);
        f.figure->SetAnimationMode(0);
        // A caption names what a press would do, so STOP means the figure is turning. The
        // comparison uses the text key and not the translated words, so it holds in any language.
        if (f.button->captionKey == "STOP")
            f.figure->PlayAnimation();
        else if (f.button->captionKey == "PLAY")
            f.figure->StopAnimation();
    }
}

void CPNameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // True means an Enter has confirmed a name, which is handled like a press of OK, sound
    // included.
    if (TakeTypedCharacters()) {
        if (engine && engine->audio) engine->audio->PlaySound("ButtonPress", false);
        CreateProfile();
    }

    // OK is usable only while there is a name. The test comes after the typed characters are
    // taken, so it sees this frame's name, and it acts only when the button's state has to change.
    const bool okActive = okButton->updatable && !okButton->dead && !okButton->IsPaused();
    if (playerName.empty() && okActive)
        okButton->Pause();
    else if (!playerName.empty() && !okActive)
        okButton->Resume();

    KeepChosenFigureTurning();
}

bool CPNameScreen::TakeTypedCharacters() {
    if (!engine || !engine->hge) return false;
    // A queue of a, b, Enter, c gives the name "ab" and returns true with c still queued. The loop
    // also ends once the screen is closing, so late keys cannot alter the name.
    while (!closeWhenFaded) {
        const int c = engine->hge->Input_TakeChar();
        if (c == 0) return false;
        // Under a message the Enter is the message's; with no name it has
        // nothing to confirm.
        if (c == kEnter && !window->IsPaused() && !playerName.empty()) return true;
        if (c == kBackspace) {
            // An Enter that was not accepted above falls through to here and is dropped, as it is
            // neither a backspace nor a letter or digit. The range is checked before the cast to
            // char, and a tenth character is discarded, not kept for later.
            if (!playerName.empty()) playerName.pop_back();
        } else if (c > 0 && c < 128 && CGameData::IsAlphanumeric(static_cast<char>(c)) &&
                   playerName.size() < kMaxNameLength) {
            playerName += static_cast<char>(c);
        }
    }
    return false;
}

void CPNameScreen::KeepChosenFigureTurning() {
    // The figures play one turn at a time; only the chosen one starts again.
    CBodyRotatedEntity* figure = sex ? manFigure : womanFigure;
    // A figure stopped by its play button stays on its frame, even one
    // stopped right at the end of a turn.
    if (!figure->IsAnimating()) return;
    // The body's animation serves as the clock for the whole figure. When it has run out, all
    // layers are restarted in the same pass so that they stay in step; layers the figure lacks are
    // skipped.
    if (!figure->body || !figure->body->animation || figure->body->animation->IsPlaying()) return;
    for (CAnimEntity* layer :
         {figure->body, figure->face, figure->hairFront, figure->hairBack, figure->accessory, figure->dress})
        if (layer && layer->animation) layer->animation->Play();
}

void CPNameScreen::Render() {
    const float x = window->GetAbsoluteX();
    const float y = window->GetAbsoluteY();
    const float a = GetAbsoluteAlpha();
    const DWORD white = ScaleAlpha(0xFFFFFFFF, a);
    const DWORD lightYellow = ScaleAlpha(0xFFFFFF9B, a);
    // The sprites are looked up at each draw and may be null, which DrawFrame accepts.
    hgeSprite* frame = engine && engine->resources ? engine->resources->GetSprite("WindowOptimal") : nullptr;
    hgeSprite* slot = engine && engine->resources ? engine->resources->GetSprite("LoadPart") : nullptr;
    CBitmapFont* doriv = GetFontRegistry()->GetFont("Doriv_0");
    CBitmapFont* zombi = GetFontRegistry()->GetFont("Zombi_1");

    DrawFrame(frame, x, y - 242.0f, 0.25f, 0.2f, white);
    if (doriv) {
        SetFontLook(doriv, 1.2f, white);
        doriv->Render(x, y - 280.0f, HGETEXT_CENTER, TextOrKey(engine, "CREATE_PROFILE").c_str());
        SetFontLook(doriv, 0.8f, lightYellow);
        doriv->Render(x, y - 195.0f, HGETEXT_CENTER, TextOrKey(engine, "TEXT_ABOUT_SELECT_PROFILE").c_str());
        doriv->scale = 1.0f;
    }
    DrawFrame(frame, x, y - 50.0f, 0.3f, 0.3f, white);
    if (zombi) {
        SetFontLook(zombi, 1.2f, white);
        zombi->Render(x, y - 100.0f, HGETEXT_CENTER, TextOrKey(engine, "ENTERNAME").c_str());
        zombi->scale = 1.0f;
    }
    // Slots are drawn only for letters still to come. With four letters typed they run from index
    // 4 at x -89 + 88 = -1 to index 8 at x 87, and the letters below use the same spacing to fill
    // the places before them.
    for (size_t i = playerName.size(); i < kMaxNameLength; ++i)
        DrawFrame(slot, x - 89.0f + 22.0f * static_cast<float>(i), y, 0.7f, 0.4f, white);
    if (doriv) {
        SetFontLook(doriv, 0.9f, white);
        for (size_t i = 0; i < playerName.size(); ++i) {
            // The font draws C strings, so each letter is given its own terminator and can be
            // centred on its slot.
            const char letter[2] = {playerName[i], '\0'};
            doriv->Render(x - 89.0f + 22.0f * static_cast<float>(i), y - 35.0f, HGETEXT_CENTER, letter);
        }
        doriv->scale = 1.0f;
    }
}

void CPNameScreen::OnActivate() {
    // A closing screen that comes back to the top must not have its window resumed.
    if (closeWhenFaded) return;
    window->Resume();
}

void CPNameScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    // Only the window: the screen keeps reading typed characters.
    window->Pause();
}

void CPNameScreen::OnButtonEnter(const std::string&) {
    if (engine && engine->audio) engine->audio->PlaySound("MouseOver", false);
}

void CPNameScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    if (engine && engine->audio) engine->audio->PlaySound("ButtonPress", false);

    if (buttonName == "OK") {
        // The button is updated before the screen, so what was typed before
        // the press may still be queued; an Enter among it is this press.
        TakeTypedCharacters();
        if (!playerName.empty()) CreateProfile();
    } else if (cancelButton && buttonName == cancelButton->GetName()) {
        // Asked again at the press and not taken from construction time: if the store is empty by
        // now, CANCEL does nothing.
        if (GetGameData()->HasProfiles()) {
            Close();
            if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        }
    } else if (StepAppearance(buttonName)) {
        // StepAppearance has already changed the look, and returned true only because the name was
        // an arrow of the chosen sex. Other names come back false and go on to the tests below.
        RefreshPreview();
    } else if (buttonName == "PlayAnimMan") {
        TogglePlay(manPlayButton, manFigure);
    } else if (buttonName == "PlayAnimWoman") {
        TogglePlay(womanPlayButton, womanFigure);
    } else if (buttonName == "BodyMan") {
        // A click on the chosen figure acts as its play button, while a click on the other figure
        // chooses it.
        if (sex)
            OnButtonPressed("PlayAnimMan");
        else
            SelectSex(true);
    } else if (buttonName == "BodyWoman") {
        if (sex)
            SelectSex(false);
        else
            OnButtonPressed("PlayAnimWoman");
    }
}

void CPNameScreen::CreateProfile() {
    std::string upper = playerName;
    // Names are stored in upper case, so "Ann" and "ANN" both become "ANN" and count as the same
    // player. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CGameData* data = GetGameData();
    if (data->CreateProfile(upper, sex ? *manAppearance : *womanAppearance)) {
        // The profile is made current before the opener is told, so the opener can already read
        // it. The name passed on is this screen's own, which identifies the question, and not the
        // player's.
        data->SelectProfile(upper);
        if (opener) opener->OnAnswer(name, false);
        Close();
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        // The new profile takes its options from the settings file. This relies on SelectProfile
        // above, since the record is fetched as the current player's.
        if (SPlayerProfile* player = data->GetCurrentPlayer()) player->options.LoadFromIni();
        return;
    }
    // A refused name is reported as already taken. The typed name and both looks are left as they
    // are, so the player can change the name and try again.
    auto* message = new CWinMiniGameScreen("exist_user", this);
    message->SetText(TextOrKey(engine, "TEXT_PLAYER_EXIST"), hgeVector(0.0f, -90.0f));
    message->SetLayer(46.0f);
    AddEntity(message);
}

// Reads back a name made by MakeArrows and steps that part of the chosen look. With the man
// chosen, "ManR3" has the expected length of 5, side R and part 3, so it goes to the previous body
// colour. The length is tested first, which makes the two index reads below valid.
bool CPNameScreen::StepAppearance(const std::string& arrowName) {
    const std::string prefix = sex ? "Man" : "Woman";
    // Names of the other sex's arrows fall through: those arrows are hidden.
    if (arrowName.size() != prefix.size() + 2 || arrowName.compare(0, prefix.size(), prefix) != 0) return false;
    const char side = arrowName[prefix.size()];
    const char part = arrowName[prefix.size() + 1];
    if ((side != 'L' && side != 'R') || part < '1' || part > '4') return false;
    SAppearance& look = sex ? *manAppearance : *womanAppearance;
    // The left arrow steps forward through the choices and the right one steps back.
    const bool forward = side == 'L';
    switch (part) {
        case '1': forward ? look.NextHair() : look.PreviousHair(); break;
        case '2': forward ? look.NextDress() : look.PreviousDress(); break;
        case '3': forward ? look.NextBodyColour() : look.PreviousBodyColour(); break;
        default: forward ? look.NextFace() : look.PreviousFace(); break;
    }
    return true;
}

void CPNameScreen::TogglePlay(CMyButtonEntity* button, CBodyRotatedEntity* figure) {
    // Caption and animation must change together: RefreshPreview restores the animation from the
    // caption, so a mismatch would flip the figure at the next arrow press. With any other caption
    // nothing happens.
    if (button->captionKey == "PLAY") {
        button->SetCaption("STOP");
        figure->PlayAnimation();
    } else if (button->captionKey == "STOP") {
        button->SetCaption("PLAY");
        figure->StopAnimation();
    }
}

}  // namespace OrbinFramework
