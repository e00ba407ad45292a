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

#include <cmath>
#include <vector>

namespace OrbinFramework {

namespace {

const int kCreditsGroup = 201;
// The sections' captions in a dark red, apart from the names' brown.
const DWORD kCaptionInk = 0xFF8A1E12;
const float kCreditsScrollSpeed = 30.0f;   // pixels per second, upwards
const float kScrollStart = 520.0f;  // the list just below the box
// The scrolling box, in px from the window's middle: its foot stays 25 px
// above the OK button's painted top (177 px below the middle), so the lines
// cut there do not seem to run on under the button.
const float kBoxTop = -180.0f;
const float kBoxBottom = 150.0f;
const float kScrollEnd = -1600.0f;  // the last line has left the box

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

void DrawLogo(hgeResourceManager* resources, const char* spriteName, DWORD white, float x, float y, float s) {
    hgeSprite* sprite = resources ? resources->GetSprite(spriteName) : nullptr;
    if (!sprite) return;
    sprite->SetColor(white);
    sprite->RenderEx(x, y, 0.0f, s, s);
}

}  // namespace

CCreditsScreen::CCreditsScreen(const std::string& entityName) : CScreenEntity(entityName) {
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
    if (scroll < kScrollEnd) scroll = kScrollStart;
}

void CCreditsScreen::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("DorivPlain");
    if (!font || !engine || !engine->hge) return;
    const float x = window->GetAbsoluteX(), y = window->GetAbsoluteY();
    const float a = GetAbsoluteAlpha();
    // Dark letters on the light parchment; the logos keep their own colours.
    const DWORD white = ScaleAlpha(0xFFFFFFFF, a);
    const DWORD ink = ScaleAlpha(kParchmentInk, a);
    const DWORD caption = ScaleAlpha(kCaptionInk, a);
    auto text = [&](const char* key) {
        const char* t = LookupText(engine, key);
        return t ? t : key;
    };

    font->SetColor(ink);
    font->scale = 1.0f;
    // Below the window's top rim, which it touched 18 px higher.
    font->Render(x, y - 232.0f, HGETEXT_CENTER, text("CREDITS"));

    engine->hge->Gfx_SetClipping(static_cast<int>(x - 200.0f), static_cast<int>(y + kBoxTop), 400,
                                 static_cast<int>(kBoxBottom - kBoxTop));
    const float top = y - 300.0f + scroll;
    DrawLogo(engine->resources, "ZeltLogoMini", white, x, top, 0.7f);
    font->scale = 0.8f;
    font->Render(x, top + 70.0f, HGETEXT_CENTER, text("CREDITS_PRESENTS"));
    DrawLogo(engine->resources, "TarveloLogo", white, x, top + 180.0f, 0.8f);

    float line = top + 290.0f;
    for (const SRole& role : Roles()) {
        font->SetColor(caption);
        font->Render(x, line, HGETEXT_CENTER, role.caption ? role.caption : text("CREDITS_PRODUCER"));
        line += 30.0f;
        font->SetColor(ink);
        for (size_t i = 0; i < role.names.size(); ++i) {
            if (i) line += 25.0f;
            font->Render(x, line, HGETEXT_CENTER, role.names[i]);
        }
        if (role.caption && std::string(role.caption) == "Artist") {
            // The nickname at half size, then the larger sections below.
            line += 25.0f;
            font->scale = 0.7f;
            font->Render(x, line, HGETEXT_CENTER, kArtistNickname);
            line += 8.0f;
            font->scale = 1.0f;
            line += 60.0f;
        } else {
            line += 25.0f + 60.0f;
        }
    }
    engine->hge->Gfx_SetClipping(0, 0, 0, 0);
    font->scale = 1.0f;
}

void CCreditsScreen::OnActivate() {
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
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (listener) listener->OnAnswer(name, false);
}

}  // namespace OrbinFramework
