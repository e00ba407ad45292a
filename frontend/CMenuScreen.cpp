#include "frontend/CMenuScreen.h"

#include "app/CGameApp.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

namespace {

const int MenuGroup = 115;

}  // namespace

CMenuScreen::CMenuScreen(const std::string& entityName) : CScreenEntity(entityName)
{
    engine->resources->Precache(MenuGroup);
    CEntityManager* entities = engine->entityManager;

    exitButton = new CMyButtonEntity("Exit", this);
    exitButton->AttachTo(this);
    exitButton->SetSprite("Button");
    exitButton->SetCaption("EXIT");
    exitButton->SetFont("Doriv_0");
    exitButton->SetHitSize(138.0f, 83.0f);
    exitButton->SetPosition(113.0f, 506.0f);
    exitButton->SetOrder(101.0f);
    exitButton->SetAngle(-0.2f);
    exitButton->hotKeys.push_back(HGEK_ESCAPE);
    entities->Add(exitButton);

    covered = false;
    // The menu itself draws nothing; its children do.
    visible = false;
    UpdateRenderList();

    engine->hge->System_SetState(HGE_DONTSUSPEND, false);

    SetAlpha(0.5f);
    FadeIn();
    entities->PushScreen(this);
}

CMenuScreen::~CMenuScreen()
{
    if (engine->resources)
        engine->resources->Purge(MenuGroup);
}

void CMenuScreen::Update(float dt)
{
    CScreenEntity::Update(dt);

    // Fully faded in: the menu's alpha is what its children are drawn with.
    if (GetAbsoluteAlpha() != 1.0f)
        return;
    CGameApp* app = dynamic_cast<CGameApp*>(engine);
    if (app && app->profilesCorrupted) {
        CWinMiniGameScreen* message = new CWinMiniGameScreen("ProfilesIsCorrupted", nullptr);
        const char* text = LookupText(engine, "M_PROFILES_IS_CORRUPTED");
        message->SetText(text ? text : "M_PROFILES_IS_CORRUPTED", hgeVector(0.0f, -60.0f));
        message->SetLayer(43.0f);
        engine->entityManager->Add(message);
        app->profilesCorrupted = false;
    }
}

void CMenuScreen::OnActivate()
{
    exitButton->Resume();
    covered = false;
}

void CMenuScreen::OnDeactivate()
{
    exitButton->Pause();
    covered = true;
}

void CMenuScreen::OnButtonPressed(const std::string& buttonName)
{
    engine->audio->PlaySound("ButtonPress", false);
    if (buttonName == "Exit") {
        CQuestionScreen* question = new CQuestionScreen("Q_EXIT", this);
        question->SetText("Q_QUIT");
        question->SetLayer(1024.0f);
        engine->entityManager->Add(question);
    }
}

void CMenuScreen::OnButtonEnter(const std::string& buttonName)
{
    engine->audio->PlaySound("MouseOver", false);
}

void CMenuScreen::OnAnswer(const std::string& dialogName, bool answer)
{
    if (dialogName == "Q_EXIT" && answer)
        engine->OnExit();
}

}  // namespace OrbinFramework
