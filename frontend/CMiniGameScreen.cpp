/*
 * Shows the mini-games as buttons in a dialog window and starts the chosen one above itself. The
 * constructor makes the buttons from a table and locks those the current profile has not opened; a
 * lock also clears messageDone, which makes Update show one reminder once the page is fully
 * visible and on top. A press arrives by button name, is turned into a game id and goes to
 * StartGame. While another screen is on top only the window is paused, not this screen, so games
 * attached to the screen itself keep running.
 */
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
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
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


namespace OrbinFramework {

namespace {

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
        // Files each button under its game. An id without a case of its own lands in bricksButton,
        // so a new game needs a case here, a place in GameButtons and a row in the table of
        // OnButtonPressed.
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

    // A won game opens everything and needs no reminder.
    if (player && player->win) {
        // Must come after the loop: AddGameButton may have locked buttons and cleared messageDone,
        // and both are undone here.
        for (CButtonMiniGameEntity* button : GameButtons()) button->Unlock();
        messageDone = true;
    }

    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // The fade starts at 0.2, and Update holds the reminder back until it has reached 1.
    SetAlpha(0.2f);
    FadeIn();
}

CButtonMiniGameEntity* CMiniGameScreen::AddGameButton(const std::string& buttonName, const hgeVector& position,
                                                      float hitW, float hitH, bool open,
                                                      const hgeVector& lockOffset) {
    auto* button = new CButtonMiniGameEntity(buttonName, this);
    // Hangs on the window, so it is paused along with it when another screen covers this one.
    button->AttachTo(window);
    // The name serves twice: as the sprite to show and as the key OnButtonPressed searches for.
    button->SetSprite(buttonName);
    button->SetPosition(position.x, position.y);
    button->SetOrder(1.0f);
    button->SetHitSize(hitW, hitH);
    AddToManager(button);
    if (!open) {
        button->Lock(lockOffset);
        // One locked game is enough to call for the reminder; open ones leave the flag as it is.
        messageDone = false;
    }
    return button;
}

void CMiniGameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // The alpha test waits for the end of the fade, and onTop keeps the reminder from appearing
    // over a game started meanwhile. The flag is set before the message is made, so it comes up
    // once for this screen.
    if (GetAbsoluteAlpha() == 1.0f && !messageDone && onTop) {
        messageDone = true;
        ShowReminder();
    }
}

std::array<CButtonMiniGameEntity*, kMiniGameButtonCount> CMiniGameScreen::GameButtons() const {
    return {match3Button, tailsButton, puzzleButton, sproutButton, compareButton, gomokuButton, animalsButton,
            bricksButton};
}

void CMiniGameScreen::ShowReminder() {
    auto* message = new CWinMiniGameScreen("", nullptr);
    const char* text = LookupText(engine, "MESSAGE_OPEN_CASTLE_MINI_GAME");
    message->SetText(text ? text : "MESSAGE_OPEN_CASTLE_MINI_GAME", hgeVector(0.0f, -100.0f));
    // Read when the message is made, not in the constructor, since the opener sets the layer
    // afterwards: the main menu's 10 gives 10.1, just above this page.
    message->SetLayer(GetAbsoluteLayer() + 0.1f);
    message->SetPosition(100.0f, 0.0f);
    AddToManager(message);
}

void CMiniGameScreen::OnActivate() {
    // A closing page stays as it is, so its buttons do not come back to life during the fade.
    if (closeWhenFaded) return;
    window->Resume();
    // The click that started a game went up while the menu was paused: the
    // button would keep its pressed look for good.
    okButton->Resume();
    for (CButtonMiniGameEntity* button : GameButtons())
        if (button) button->Resume();
    onTop = true;
}

void CMiniGameScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    // Pausing the whole screen would also stop the games that StartGame attaches to it.
    window->Pause();
    onTop = false;
}

void CMiniGameScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CMiniGameScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    // During the fade-out a press still sounds but starts nothing and does not close the page
    // twice.
    if (closeWhenFaded) return;
    if (buttonName == "OK") {
        // Taken off the stack at once, so the screen below need not wait for the fade to end.
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        Close();
        return;
    }
    // Pairs each button with its game id. The match uses the button's own name, so the names are
    // not spelled out a second time here; a missing button is skipped and an unknown name does
    // nothing more.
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
    // Tells two ways of opening apart: some games stand alone with a layer set in their case, the
    // others become children of this screen and get their layer after the switch.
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
            // The launcher opens the level by itself, so this case returns without handing
            // anything to the manager. With no launcher, or one without this function, the press
            // has no further effect.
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
            // Leaves before the code below, which needs a screen to attach and register.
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
