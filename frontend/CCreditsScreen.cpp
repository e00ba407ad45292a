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

#include <algorithm>
#include <cmath>
#include <cstring>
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
// Lines fade in over this many px after their cell has wholly entered the
// box and fade out as they near its other edge, so no cut letters show.
const float kEdgeFade = 30.0f;
// At the start the studio's logo and "presents" stand whole in the box.
const float kScrollOpening = 260.0f;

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

// How much of its opacity a thing spanning top..bottom keeps in the box:
// none while any of it lies outside, full from kEdgeFade px inside on.
float EdgeFade(float top, float bottom, float boxTop, float boxBottom) {
    const float inside = std::min(top - boxTop, boxBottom - bottom);
    return std::clamp(inside / kEdgeFade, 0.0f, 1.0f);
}

void DrawLogo(hgeResourceManager* resources, const char* spriteName, float alpha, float boxTop, float boxBottom,
              float x, float y, float s) {
    hgeSprite* sprite = resources ? resources->GetSprite(spriteName) : nullptr;
    if (!sprite) return;
    float hx = 0.0f, hy = 0.0f;
    sprite->GetHotSpot(&hx, &hy);
    const float top = y - hy * s;
    const float fade = EdgeFade(top, top + sprite->GetHeight() * s, boxTop, boxBottom);
    if (fade <= 0.0f) return;
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, alpha * fade));
    sprite->RenderEx(x, y, 0.0f, s, s);
}

}  // namespace

CCreditsScreen::CCreditsScreen(const std::string& entityName) : CScreenEntity(entityName) {
    scroll = kScrollOpening;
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
    auto text = [&](const char* key) {
        const char* t = LookupText(engine, key);
        return t ? t : key;
    };

    // Dark letters on the light parchment; the logos keep their own colours.
    font->SetColor(ScaleAlpha(kParchmentInk, a));
    font->scale = 1.0f;
    // Below the window's top rim, which it touched 18 px higher.
    font->Render(x, y - 232.0f, HGETEXT_CENTER, text("CREDITS"));

    const float boxTop = y + kBoxTop, boxBottom = y + kBoxBottom;
    engine->hge->Gfx_SetClipping(static_cast<int>(x - 200.0f), static_cast<int>(boxTop), 400,
                                 static_cast<int>(kBoxBottom - kBoxTop));
    // One line (or a block starting with newlines) faded by its cells' span.
    auto say = [&](float at, DWORD colour, const char* words) {
        const float lines = static_cast<float>(1 + std::count(words, words + std::strlen(words), '\n'));
        // Lines go down by the spacing's size whatever its sign, as the font draws them.
        const float cell = font->height * font->scale;
        const float step = std::fabs(std::trunc(cell * font->spacing));
        const float fade = EdgeFade(at, at + step * (lines - 1.0f) + cell, boxTop, boxBottom);
        if (fade <= 0.0f) return;
        font->SetColor(ScaleAlpha(colour, a * fade));
        font->Render(x, at, HGETEXT_CENTER, words);
    };
    const float top = y - 300.0f + scroll;
    DrawLogo(engine->resources, "ZeltLogoMini", a, boxTop, boxBottom, x, top, 0.7f);
    font->scale = 0.8f;
    say(top + 70.0f, kParchmentInk, text("CREDITS_PRESENTS"));
    DrawLogo(engine->resources, "TarveloLogo", a, boxTop, boxBottom, x, top + 180.0f, 0.8f);

    float line = top + 290.0f;
    for (const SRole& role : Roles()) {
        say(line, kCaptionInk, role.caption ? role.caption : text("CREDITS_PRODUCER"));
        line += 30.0f;
        for (size_t i = 0; i < role.names.size(); ++i) {
            if (i) line += 25.0f;
            say(line, kParchmentInk, role.names[i]);
        }
        if (role.caption && std::string(role.caption) == "Artist") {
            // The nickname at half size, then the larger sections below.
            line += 25.0f;
            font->scale = 0.7f;
            say(line, kParchmentInk, kArtistNickname);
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
