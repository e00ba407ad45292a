#include "frontend/CMiniGameScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "frontend/MiniGameButtons.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/tails/CTailsScreen.h"
#include "world/MiniGameLaunchers.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

// Over the buttons, which have order 1 in the window.
constexpr float kGameNameOrder = 5.0f;
constexpr float kGameNameScale = 0.62f;
// From the picture's lower edge to the top of its name's letters: near its
// own picture, farther from the one below, so it names the right game.
constexpr float kGameNameBelow = 2.0f;
// Least room between a name's letters and the OK button beside them.
constexpr float kGameNameClearOfOk = 8.0f;

// Open when the profile's record says so; a missing record or no profile
// counts as closed.
bool IsOpen(SPlayerProfile* player, int gameId) {
    if (!player) return false;
    const SLevelProgress* record = player->GetLevelProgress(gameId);
    return record && record->open;
}

}  // namespace

CMiniGameScreen::CMiniGameScreen(const std::string& entityName) : CScreenEntity(entityName) {
    window = MakeDialogWindow(this, 510.0f, 320.0f);
    background = MakeDialogPicture(window, 0.65f, 0.87f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFB0DE18, 0.0f, 140.0f, HGEK_ENTER);
    okButton->captionScale = 0.9f;
    okButton->SetOrder(1.0f);
    okButton->SetHitSize(130.0f, 50.0f);

    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    for (const SMiniGameButton& b : kMiniGameButtons) {
        CButtonMiniGameEntity* button = AddGameButton(b.name, hgeVector(b.x, b.y), b.hitW, b.hitH,
                                                      IsOpen(player, b.gameId), hgeVector(0.0f, 0.0f));
        switch (b.gameId) {
            case MAGIC_PLACE_REPLACE: match3Button = button; break;
            case MAGIC_PLACE_TAILS: tailsButton = button; break;
            case MAGIC_PLACE_PUZZLE: puzzleButton = button; break;
            case MAGIC_PLACE_SPROUT: sproutButton = button; break;
            case MAGIC_PLACE_COMPARE: compareButton = button; break;
            case MAGIC_PLACE_GOMOKU: gomokuButton = button; break;
            case MAGIC_PLACE_ANIMALS: animalsButton = button; break;
            default: bricksButton = button; break;
        }
    }

    for (int i = 0; i < kMiniGameButtonCount; ++i)
        if (CButtonMiniGameEntity* button = GameButtons()[i]) gameNames[i] = AddGameName(kMiniGameButtons[i], *button);

    // A won game opens everything and needs no reminder.
    if (player && player->win) {
        for (CButtonMiniGameEntity* button : GameButtons()) button->Unlock();
        messageDone = true;
    }

    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.2f);
    FadeIn();
}

CButtonMiniGameEntity* CMiniGameScreen::AddGameButton(const std::string& buttonName, const hgeVector& position,
                                                      float hitW, float hitH, bool open,
                                                      const hgeVector& lockOffset) {
    auto* button = new CButtonMiniGameEntity(buttonName, this);
    button->AttachTo(window);
    button->SetSprite(buttonName);
    button->SetPosition(position.x, position.y);
    button->SetOrder(1.0f);
    button->SetHitSize(hitW, hitH);
    AddToManager(button);
    if (!open) {
        button->Lock(lockOffset);
        messageDone = false;
    }
    return button;
}

void CMiniGameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (GetAbsoluteAlpha() == 1.0f && !messageDone && onTop) {
        messageDone = true;
        ShowReminder();
    }
}

std::array<CButtonMiniGameEntity*, kMiniGameButtonCount> CMiniGameScreen::GameButtons() const {
    return {match3Button, tailsButton, puzzleButton, sproutButton, compareButton, gomokuButton, animalsButton,
            bricksButton};
}

CBestTextEntity* CMiniGameScreen::AddGameName(const SMiniGameButton& game, const CButtonMiniGameEntity& button) {
    auto* name = new CBestTextEntity;
    name->AttachTo(window);
    name->SetOrder(kGameNameOrder);
    name->hscale = name->vscale = kGameNameScale;
    name->font = GetFontRegistry()->GetFont("DorivPlain");
    name->ink = kParchmentInk;
    const char* text = LookupText(engine, game.nameKey);
    name->text = text ? text : "";
    // The picture is centred on the button; without it, its hit box.
    const float below = button.normalSprite ? button.normalSprite->GetHeight() / 2.0f : game.hitH / 2.0f;
    float x = game.x, y = game.y + below + kGameNameBelow;
    if (name->font) {
        // The font's cell starts above the letters: place the letters' ink.
        name->font->scale = kGameNameScale;
        const hgeRect ink = name->font->GetInkBox(x, 0.0f, HGETEXT_CENTER, name->text.c_str());
        name->font->scale = 1.0f;
        y -= ink.y1;
        // A long name beside OK moves sideways until it stands clear of it.
        if (okButton && okButton->normalSprite) {
            const float okW = okButton->normalSprite->GetWidth() / 2.0f;
            const float okH = okButton->normalSprite->GetHeight() / 2.0f;
            const float top = y + ink.y1, bottom = y + ink.y2;
            if (bottom > okButton->y - okH - kGameNameClearOfOk && top < okButton->y + okH + kGameNameClearOfOk) {
                if (game.x < okButton->x)
                    x -= std::max(0.0f, ink.x2 - (okButton->x - okW - kGameNameClearOfOk));
                else
                    x += std::max(0.0f, okButton->x + okW + kGameNameClearOfOk - ink.x1);
            }
        }
    }
    name->SetPosition(std::round(x), std::round(y));
    AddToManager(name);
    return name;
}

void CMiniGameScreen::ShowReminder() {
    auto* message = new CWinMiniGameScreen("", nullptr);
    const char* text = LookupText(engine, "MESSAGE_OPEN_CASTLE_MINI_GAME");
    message->SetText(text ? text : "MESSAGE_OPEN_CASTLE_MINI_GAME", hgeVector(0.0f, -100.0f));
    message->SetLayer(GetAbsoluteLayer() + 0.1f);
    message->SetPosition(100.0f, 0.0f);
    AddToManager(message);
    // The note's OK is the one to press: the menu's own, below it, waits
    // hidden until the note is gone.
    okButton->Hide();
}

void CMiniGameScreen::OnActivate() {
    if (closeWhenFaded) return;
    window->Resume();
    // The click that started a game went up while the menu was paused: the
    // button would keep its pressed look for good.
    okButton->Show();
    okButton->Resume();
    for (CButtonMiniGameEntity* button : GameButtons())
        if (button) button->Resume();
    onTop = true;
}

void CMiniGameScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    window->Pause();
    onTop = false;
}

void CMiniGameScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CMiniGameScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    if (closeWhenFaded) return;
    if (buttonName == "OK") {
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        Close();
        return;
    }
    const struct {
        CButtonMiniGameEntity* button;
        int gameId;
    } games[] = {
        {gomokuButton, MAGIC_PLACE_GOMOKU},   {match3Button, MAGIC_PLACE_REPLACE},
        {puzzleButton, MAGIC_PLACE_PUZZLE},   {sproutButton, MAGIC_PLACE_SPROUT},
        {animalsButton, MAGIC_PLACE_ANIMALS}, {compareButton, MAGIC_PLACE_COMPARE},
        {tailsButton, MAGIC_PLACE_TAILS},     {bricksButton, MAGIC_PLACE_BRICK},
    };
    for (const auto& game : games) {
        if (game.button && game.button->name == buttonName) {
            StartGame(game.gameId);
            return;
        }
    }
}

void CMiniGameScreen::StartGame(int gameId) {
    CEntity* screen = nullptr;
    bool attached = false;
    switch (gameId) {
        case MAGIC_PLACE_GOMOKU:
            screen = new CGomokuScreen("gomoku");
            screen->SetLayer(40.0f);
            break;
        case MAGIC_PLACE_REPLACE:
            screen = new CStartMiniGameScreen("terrain");
            screen->SetLayer(47.0f);
            break;
        case MAGIC_PLACE_PUZZLE: {
            // An empty path counts as none: there is no level to load.
            const SLevelInfo* level = GetGameData()->GetLevelPath(MAGIC_PLACE_PUZZLE, 0);
            if (!level || level->path.empty()) return;
            // The puzzle's class registers how it opens on a level file.
            const SMiniGameLauncher* launcher = FindMiniGameLauncher(MAGIC_PLACE_PUZZLE);
            if (launcher && launcher->openLevelFile) launcher->openLevelFile(level->path);
            return;
        }
        case MAGIC_PLACE_SPROUT:
            screen = new CStartSproutScreen("terrain");
            screen->SetLayer(47.0f);
            break;
        case MAGIC_PLACE_ANIMALS:
            screen = new CAnimalsScreen;
            attached = true;
            break;
        case MAGIC_PLACE_COMPARE:
            screen = new CCompareScreen;
            attached = true;
            break;
        case MAGIC_PLACE_TAILS:
            screen = new CTailsScreen;
            attached = true;
            break;
        case MAGIC_PLACE_BRICK:
            screen = new CStartBrickScreen;
            attached = true;
            break;
        default:
            return;
    }
    if (attached) {
        // A child of the menu itself, not of its paused window, so it runs.
        screen->AttachTo(this);
        screen->SetLayer(47.0f);
    }
    AddToManager(screen);
}

}  // namespace OrbinFramework
