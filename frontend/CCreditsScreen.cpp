/*
 * Draws a looping credits list and closes on its one button. Update lowers scroll with time, and
 * Render places each line of the list from it, relative to the window, while clipping cuts off
 * what lies outside the box. The constructor takes a resource group reference that the destructor
 * gives back, builds the dialog parts and pushes the screen on the manager's stack. A press closes
 * the screen, takes it off that stack and then tells the listener.
 */
#include "frontend/CCreditsScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

#include <string>
#include <vector>

namespace OrbinFramework {

namespace {

const int kCreditsGroup = 201;
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kPink = 0xFFFF9B9B;
const float kCreditsScrollSpeed = 30.0f;  // pixels per second, upwards
const float kScrollStart = 520.0f;        // the list just below the box
// Depends on the length of the list. The last name is drawn 1328 pixels below the window's middle
// plus scroll, so at -1600 it stands at -272, above the box top at -180. A longer list needs a
// lower value, or its end is cut off by the restart.
const float kScrollEnd = -1600.0f;        // the last line has left the box
// The scrolling box, in px from the window's middle.
const float kBoxLeft = -200.0f, kBoxTop = -180.0f, kBoxWidth = 400.0f, kBoxHeight = 350.0f;

// One section of the list. The pointers refer to string literals, so nothing here is freed.
struct SRole {
    const char* caption;  // null: the producer's caption from the string table
    std::vector<const char*> names;
};

// The game's own team and the generators that made its pictures and sounds;
// the name lines per section are counted so the captions keep their places.
const std::vector<SRole>& Roles() {
    static const std::vector<SRole> roles = {
        {nullptr, {"The Tarvelo team", "with thanks to all", "who play on the island"}},
        {"Creative director", {"The Tarvelo team"}},
        {"Project manager", {"The Tarvelo team"}},
        {"Game design", {"The Tarvelo team", "after the game's", "written design"}},
        {"3D Artist", {"No 3D art: all flat paint"}},
        {"Artist", {"Tarvelo's art generator"}},
        {"Programming", {"The Tarvelo team", "in C++"}},
        {"Level design", {"The Tarvelo team"}},
        {"QA Testing", {"The test suite", "and new players"}},
        {"Sound FX", {"Tarvelo's sound generator"}},
        {"Music", {"Tarvelo's sound generator"}},
    };
    return roles;
}

const char* const kArtistNickname = "\n\"artgen\"";
const float kNicknameScale = 0.5f;

// A missing manager or sprite draws nothing, and the lines below keep their places because they
// use fixed offsets. The colour is set on each call so that the logo follows the screen's fade.
void DrawLogo(hgeResourceManager* resources, const char* spriteName, float alpha, float x, float y, float s) {
    hgeSprite* sprite = resources ? resources->GetSprite(spriteName) : nullptr;
    if (!sprite) return;
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
    sprite->RenderEx(x, y, 0.0f, s, s);
}

}  // namespace

CCreditsScreen::CCreditsScreen(const std::string& entityName) : CScreenEntity(entityName) {
    scroll = kScrollStart;
    GetResourceGroupCounter()->AddRef(kCreditsGroup);
    window = MakeDialogWindow(this, 400.0f, 290.0f);
    picture = MakeDialogPicture(window, 0.8f, 1.2f);
    okButton = MakeDialogButton(window, this, "1", 0xFFFFE40E, 0.0f, 210.0f, HGEK_ENTER);
    okButton->SetCaption("OK");
    okButton->captionScale = 0.9f;
    okButton->SetOrder(1.0f);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
}

CCreditsScreen::~CCreditsScreen() { GetResourceGroupCounter()->Release(kCreditsGroup); }

void CCreditsScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    scroll -= kCreditsScrollSpeed * dt;
    // A full pass covers 2120 pixels, about 71 seconds at 30 pixels per second.
    if (scroll < kScrollEnd) scroll = kScrollStart;
}

void CCreditsScreen::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font || !engine || !engine->hge) return;
    const float x = window->GetAbsoluteX(), y = window->GetAbsoluteY();
    const float a = GetAbsoluteAlpha();
    // Falls back to the key itself, so a text missing from the string table shows up as its key
    // instead of passing null to the font.
    auto text = [&](const char* key) {
        const char* t = LookupText(engine, key);
        return t ? t : key;
    };

    font->SetColor(ScaleAlpha(kWhite, a));
    font->scale = 1.0f;
    font->Render(x, y - 250.0f, HGETEXT_CENTER, text("CREDITS"));

    // Clipping works in screen pixels, so the box is moved by the window's position: a window at
    // 400, 300 gives a left edge of 200 and a top of 120.
    engine->hge->Gfx_SetClipping(static_cast<int>(x + kBoxLeft), static_cast<int>(y + kBoxTop),
                                 static_cast<int>(kBoxWidth), static_cast<int>(kBoxHeight));
    auto say = [&](float at, DWORD colour, const char* words) {
        font->SetColor(ScaleAlpha(colour, a));
        font->Render(x, at, HGETEXT_CENTER, words);
    };
    // At the starting scroll of 520 this is 220 below the window's middle, 50 pixels under the
    // box's bottom edge at 170.
    const float top = y - 300.0f + scroll;
    DrawLogo(engine->resources, "ZeltLogoMini", a, x, top, 0.7f);
    font->scale = 0.8f;
    say(top + 70.0f, kWhite, text("CREDITS_PRESENTS"));
    DrawLogo(engine->resources, "TarveloLogo", a, x, top + 180.0f, 0.8f);

    // A running height: 30 pixels from caption to first name, 25 between names and 85 to the next
    // caption. A section with one name takes 115 pixels, one with three takes 165.
    float line = top + 290.0f;
    for (const SRole& role : Roles()) {
        say(line, kPink, role.caption ? role.caption : text("CREDITS_PRODUCER"));
        line += 30.0f;
        for (size_t i = 0; i < role.names.size(); ++i) {
            if (i) line += 25.0f;
            say(line, kWhite, role.names[i]);
        }
        // The section is found by its caption text, so renaming it in Roles drops the nickname and
        // the change of scale.
        if (role.caption && std::string(role.caption) == "Artist") {
            // The nickname smaller, then the larger sections below.
            line += 25.0f;
            font->scale = kNicknameScale;
            say(line, kWhite, kArtistNickname);
            line += 8.0f;
            font->scale = 1.0f;
            line += 60.0f;
        } else {
            line += 25.0f + 60.0f;
        }
    }
    // Zeros lift the clipping; without this, whatever is drawn next would be confined to the box.
    engine->hge->Gfx_SetClipping(0, 0, 0, 0);
    font->scale = 1.0f;
}

void CCreditsScreen::OnActivate() {
    // A screen already fading out must not wake its button again.
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    window->Resume();
    okButton->Resume();
}

void CCreditsScreen::OnDeactivate() {
    window->Pause();
    okButton->Pause();
}

void CCreditsScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CCreditsScreen::OnButtonPressed(const std::string&) {
    // Presses during the fade-out are dropped, so the listener is not answered a second time.
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (listener) listener->OnAnswer(name, false);
}

}  // namespace OrbinFramework
