/*
 * Builds the main menu and opens the other screens from it. The constructor attaches backdrop,
 * signs, totems and greeting, then puts the menu on the screen stack. From there Update shows
 * pending profile notices or asks for a first name, presses arrive in OnButtonPressed by button
 * name, and dialogs report back through OnAnswer. OnDeactivate and OnActivate pause and wake the
 * children and keep the covered flag that Update reads. Once closeWhenFaded is set, presses and
 * stack changes are ignored while the menu fades out.
 */
#include "frontend/CMenuScreen.h"

#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CRefTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeVector.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/hge/hgeRect.h"
#include "frontend/CMenuBGScreen.h"
#include "frontend/CMiniGameScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CTotemMenuEntity.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CPlayersScreen.h"
#include "frontend/CQuestionContScreen.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

namespace OrbinFramework {

namespace {

const int MenuGroup = 115;

}  // namespace

CMenuScreen::CMenuScreen(const std::string& entityName) : CScreenEntity(entityName)
{
    // Counted: a menu opened while the last one still fades out keeps the art.
    GetResourceGroupCounter()->AddRef(MenuGroup);
    CEntityManager* entities = engine->entityManager;

    background = new CMenuBGScreen;
    background->AttachTo(this);
    background->SetOrder(100.0f);
    entities->Add(background);

    // The first string is the name OnButtonPressed compares, the second the caption. Orders fall
    // from 104 to 101 down the post, so each sign overlaps the one below it, and all lie over the
    // backdrop at 100.
    playButton = MakeButton("Play", "PLAY", 84.0f, 234.0f, 104.0f, -0.2f);
    miniGameButton = MakeButton("MiniGame", "MINIGAME", 117.0f, 320.0f, 103.0f, 0.2f);
    miniGameButton->captionOffsetY = -10.0f;
    optionsButton = MakeButton("Options", "OPTIONS", 90.0f, 420.0f, 102.0f, 0.2f);
    exitButton = MakeButton("Exit", "EXIT", 113.0f, 506.0f, 101.0f, -0.2f);
    // Escape acts as the exit sign, so it too leads to the quit question and not straight out of
    // the game.
    exitButton->hotKeys.push_back(HGEK_ESCAPE);

    playersLink = new CRefTextEntity("Players", this);
    playersLink->AttachTo(this);
    playersLink->textKey = "IFNOTYOU";
    playersLink->SetPosition(400.0f, 580.0f);
    playersLink->SetOrder(101.0f);
    playersLink->SetHitSize(350.0f, 20.0f);

    // MakeButton attaches its button but does not register it; this loop does so for all five
    // controls. The casts give the braced list the single element type it needs.
    for (CEntity* control : {static_cast<CEntity*>(playButton), static_cast<CEntity*>(miniGameButton),
                             static_cast<CEntity*>(optionsButton), static_cast<CEntity*>(exitButton),
                             static_cast<CEntity*>(playersLink)})
        entities->Add(control);

    covered = false;
    // The menu itself draws nothing; its children do.
    visible = false;
    UpdateRenderList();

    UpdateTotems();

    // The text stays empty until Update finds a current player and fills it in.
    welcomeText = new CBestTextEntity;
    welcomeText->AttachTo(this);
    welcomeText->SetOrder(110.0f);
    welcomeText->SetPosition(400.0f, 540.0f);
    welcomeText->engineFont = engine->resources->GetFont("Main");
    welcomeText->alignment = HGETEXT_CENTER;
    entities->Add(welcomeText);

    // From here on the game suspends when its window loses the focus, which ends the setting the
    // logo pages made.
    engine->hge->System_SetState(HGE_DONTSUSPEND, false);

    SetAlpha(0.5f);
    FadeIn();
    // OnActivate touches the controls, the totems, the backdrop and the greeting, so all of them
    // must exist before the menu goes on the stack.
    entities->PushScreen(this);

    // The volumes belong to the profile; with no current player they stay as they are.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) {
        if (engine->audio) {
            engine->audio->SetMusicVolume(player->options.MusicVolume);
            engine->audio->SetSoundVolume(player->options.SoundVolume);
        }
    }
}

CMenuScreen::~CMenuScreen()
{
    // Balances the AddRef of the constructor. With two menus alive the count drops from 2 to 1 and
    // the newer one keeps its art.
    GetResourceGroupCounter()->Release(MenuGroup);
}

CMyButtonEntity* CMenuScreen::MakeButton(const std::string& buttonName, const std::string& caption, float px,
                                         float py, float buttonOrder, float buttonAngle)
{
    auto* button = new CMyButtonEntity(buttonName, this);
    button->AttachTo(this);
    button->SetSprite("Button");
    button->SetCaption(caption);
    button->SetFont("Doriv_0");
    button->SetHitSize(138.0f, 83.0f);
    button->SetPosition(px, py);
    button->SetOrder(buttonOrder);
    button->SetAngle(buttonAngle);
    return button;
}

void CMenuScreen::UpdateTotems()
{
    // The old totems are told to close and then only dropped from the list; they are not deleted
    // here.
    for (CTotemMenuEntity* totem : totems)
        totem->Close();
    totems.clear();
    // Each raised totem (the count goes 1, 2, 3, 4) puts one up; a won game
    // shows all three.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // A count of 3 without a win shows the first two pictures and sparkles at the third place.
    // With no profile the count is 0 and all three places are empty.
    const int raised = player ? player->totem : 0;
    const bool won = player && player->win;
    if (raised > 1 || won)
        AddTotem(615.0f, 276.0f, "MenuTotem_1");
    else
        AddTotemSpot(615.0f, 276.0f);
    if (raised > 2 || won)
        AddTotem(440.0f, 458.0f, "MenuTotem_2");
    else
        AddTotemSpot(440.0f, 458.0f);
    if (raised > 3 || won)
        AddTotem(352.0f, 324.0f, "MenuTotem_3");
    else
        AddTotemSpot(352.0f, 324.0f);
}

void CMenuScreen::AddTotemSpot(float px, float py)
{
    auto* spot = new CTotemMenuEntity;
    spot->AttachTo(this);
    spot->SetAbsolutePosition(px, py);
    // Over the clouds, which come to 100.6, so the sparkles stay visible; the totem pictures at
    // 100.5 let the clouds pass in front.
    spot->SetOrder(101.0f);
    spot->SetStarArea(hgeRect(-40.0f, -40.0f, 40.0f, 40.0f));
    spot->StartStars();
    engine->entityManager->Add(spot);
    totems.push_back(spot);
}

void CMenuScreen::AddTotem(float px, float py, const std::string& spriteName)
{
    auto* totem = new CTotemMenuEntity;
    totem->AttachTo(this);
    totem->SetAbsolutePosition(px, py);
    totem->SetOrder(100.5f);
    totem->SetSprite(spriteName);
    engine->entityManager->Add(totem);
    totems.push_back(totem);
}

void CMenuScreen::Update(float dt)
{
    CScreenEntity::Update(dt);

    // Fully faded in: the backdrop shows at full strength.
    const bool fadedIn = background->GetAbsoluteAlpha() == 1.0f;
    // Gives null when the engine is not a CGameApp; the notice about a damaged list is then
    // skipped.
    CGameApp* app = dynamic_cast<CGameApp*>(engine);
    if (fadedIn && app && app->profilesCorrupted) {
        // Reset only when the damaged list was kept aside.
        const bool notKept = GetGameData()->profileStoreNotKept;
        const char* key = notKept ? "M_PROFILES_NOT_KEPT" : "M_PROFILES_IS_CORRUPTED";
        CWinMiniGameScreen* message =
            new CWinMiniGameScreen(notKept ? "ProfilesNotKept" : "ProfilesIsCorrupted", nullptr);
        const char* text = LookupText(engine, key);
        // When the lookup finds no text the key itself is shown, so the message is not blank.
        message->SetText(text ? text : key, hgeVector(0.0f, -60.0f));
        message->SetLayer(43.0f);
        engine->entityManager->Add(message);
        // Clearing both flags makes the notice appear once. The return then leaves the other
        // notices and the name screen to later frames, so one call opens at most one screen.
        app->profilesCorrupted = false;
        GetGameData()->profileStoreNotKept = false;
        return;
    }
    if (fadedIn && GetGameData()->profileStoreLinkLoops) {
        CWinMiniGameScreen* message = new CWinMiniGameScreen("ProfilesLinkLoops", nullptr);
        const char* text = LookupText(engine, "M_PROFILES_LINK_LOOPS");
        message->SetText(text ? text : "M_PROFILES_LINK_LOOPS", hgeVector(0.0f, -60.0f));
        message->SetLayer(43.0f);
        engine->entityManager->Add(message);
        GetGameData()->profileStoreLinkLoops = false;
        return;
    }
    if (fadedIn && GetGameData()->profileStoreRepaired) {
        CWinMiniGameScreen* message = new CWinMiniGameScreen("ProfilesRepaired", nullptr);
        const char* text = LookupText(engine, "M_PROFILES_REPAIRED");
        message->SetText(text ? text : "M_PROFILES_REPAIRED", hgeVector(0.0f, -60.0f));
        message->SetLayer(43.0f);
        engine->entityManager->Add(message);
        GetGameData()->profileStoreRepaired = false;
        return;
    }

    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // The covered flag keeps this from making a new name screen every frame: it turns true once a
    // screen lies above the menu. If the player is still missing when the menu comes back on top,
    // the screen opens again.
    if (!player && !covered && fadedIn) {
        CPNameScreen* screen = new CPNameScreen("NP", this);
        screen->SetLayer(15.0f);
        engine->entityManager->Add(screen);
        // Hidden while there is nobody to greet; OnActivate brings the greeting back.
        SetGreetingAlpha(0.0f);
    }
    if (player) {
        // Rebuilt every frame, so a changed or renamed player shows up without the menu being
        // told.
        const char* welcome = LookupText(engine, "WELCOME");
        welcomeText->text = std::string(welcome ? welcome : "WELCOME") + player->name;
    }
    if (CPlayScreen* root = GetGameData()->playScreen)
        root->KillIfIdle();
}

void CMenuScreen::SetControlsPaused(bool pause)
{
    for (CEntity* control : {static_cast<CEntity*>(playButton), static_cast<CEntity*>(miniGameButton),
                             static_cast<CEntity*>(optionsButton), static_cast<CEntity*>(exitButton),
                             static_cast<CEntity*>(playersLink)}) {
        if (pause)
            control->Pause();
        else
            control->Resume();
    }
}

void CMenuScreen::SetDecorPaused(bool pause)
{
    if (pause)
        background->Pause();
    else
        background->Resume();
    // The totems are children of the menu, not of the backdrop, so pausing the backdrop does not
    // reach them.
    for (CTotemMenuEntity* totem : totems) {
        if (pause)
            totem->Pause();
        else
            totem->Resume();
    }
}

void CMenuScreen::SetGreetingAlpha(float a)
{
    playersLink->SetAlpha(a);
    welcomeText->SetAlpha(a);
}

void CMenuScreen::OnActivate()
{
    // A menu on its way out must not restart its music or wake its signs over the game that
    // replaces it.
    if (closeWhenFaded)
        return;
    if (engine->audio)
        engine->audio->PlayMusic("Music2", true);
    SetControlsPaused(false);
    SetDecorPaused(false);
    covered = false;
    // Undoes the hiding done when the name screen or the player list was opened.
    SetGreetingAlpha(1.0f);
}

void CMenuScreen::OnDeactivate()
{
    if (closeWhenFaded)
        return;
    SetControlsPaused(true);
    SetDecorPaused(true);
    // The greeting is left alone here: whoever opens a screen that should hide it does so, and the
    // exit question leaves it visible.
    covered = true;
}

void CMenuScreen::OnButtonPressed(const std::string& buttonName)
{
    // Stops a second click during the fade-out from opening another screen or a second game.
    if (closeWhenFaded)
        return;
    if (engine->audio)
        engine->audio->PlaySound("ButtonPress", false);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();

    if (buttonName == "Play") {
        // Without a profile the press only makes its sound. Options and MiniGame behave the same
        // way, while Players and Exit work for everybody.
        if (!player)
            return;
        // With no saved game there is nothing to ask about, so this takes the same path as
        // answering no to the continue question.
        if (!player->save) {
            OnAnswer("CONT", false);
            return;
        }
        CQuestionContScreen* question = new CQuestionContScreen("CONT", this);
        question->SetLayer(15.0f);
        engine->entityManager->Add(question);
        player->SetShowTask(false);
    } else if (buttonName == "Players") {
        CPlayersScreen* players = new CPlayersScreen("PlayersScreen", this);
        players->SetLayer(10.0f);
        engine->entityManager->Add(players);
        SetGreetingAlpha(0.0f);
    } else if (buttonName == "Exit") {
        CQuestionScreen* question = new CQuestionScreen("Q_EXIT", this);
        question->SetText("Q_QUIT");
        // Far above the 10 and 15 of the other screens opened here.
        question->SetLayer(1024.0f);
        engine->entityManager->Add(question);
    } else if (buttonName == "Options") {
        // The options need a profile from their first step on.
        if (!player)
            return;
        COptionsScreen* options = new COptionsScreen;
        options->SetLayer(15.0f);
        engine->entityManager->Add(options);
    } else if (buttonName == "MiniGame") {
        if (!player)
            return;
        // Reports to nobody: only the profile list's answer rebuilds the totems.
        CMiniGameScreen* games = new CMiniGameScreen("PlayersScreen");
        games->SetLayer(10.0f);
        engine->entityManager->Add(games);
    }
}

void CMenuScreen::OnButtonEnter(const std::string& buttonName)
{
    if (engine->audio)
        engine->audio->PlaySound("MouseOver", false);
}

void CMenuScreen::OnAnswer(const std::string& dialogName, bool answer)
{
    if (dialogName == "CONT") {
        // The menu leaves the stack before the play screen is built, so nothing the game pushes
        // ends up on top of a closing menu.
        engine->entityManager->RemoveScreen(this);
        // Answering no starts afresh. The save mark is cleared before the play screen is built, so
        // the profile already reads as having no game to continue. On yes the mark stays.
        if (!answer)
            if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
                player->SetSave(false);
        CPlayScreen* root = new CPlayScreen;
        root->name = "PlayScreen";
        root->CreateGameScreen();
        engine->entityManager->Add(root);
        // A starting island that did not load leaves no island screen: no
        // story and no hints then.
        if (!answer && root->gameScreen) {
            root->ShowStartStory();
            root->gameScreen->world->EnableAllFastHints();
        }
        Close();
    } else if (dialogName == "PlayersScreen") {
        // Either answer rebuilds the totems, because the current profile may have changed in the
        // list.
        UpdateTotems();
    }
    if (dialogName == "Q_EXIT" && answer)
        engine->OnExit();
}

}  // namespace OrbinFramework
