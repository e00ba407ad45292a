#include "hud/tools/CToolsScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tools/ToolWindowTable.h"
#include "world/CTerrainEntity.h"

#include <cmath>

namespace OrbinFramework {

namespace {

// The places' radius on the picture.
constexpr float kToolPlaceRadius = 62.0f;
// The title in the band over the top places; the names under the places.
constexpr float kToolsTitleY = 34.0f;
constexpr float kToolLabelBelow = 64.0f;
// The names stand on plain light plates of their own, clear of the planks'
// grain, in letters about 11 px tall.
constexpr float kToolLabelScale = 1.0f;
constexpr float kToolLabelPadX = 6.0f;
constexpr float kToolLabelPadY = 4.0f;
constexpr DWORD kToolLabelPlate = 0xFFF6E8C8;
// The OK button on its ledge (y 530 to 574 on the picture), its painted
// plate (38 px tall) inside the wall's frame, which ends at y 570.
constexpr float kDoneY = 550.0f;
constexpr float kDoneScaleY = 0.55f;
// The picture's free corner left of the axe, where the hovered place speaks.
const hgeRect kToolHoverBox(40.0f, 72.0f, 210.0f, 205.0f);

}  // namespace

CToolsScreen::CToolsScreen() {
    GetResourceGroupCounter()->AddRef(kToolWindowsGroup);
    doneButton = new CMyButtonEntity("Done", this);
    doneButton->AttachTo(this);
    doneButton->SetSprite("ButtonWhite");
    doneButton->colour = 0xFFD3F900;
    doneButton->SetCaption("OK");
    // Low and flat enough to stand on its ledge inside the frame, clear of
    // the Bag's name plate above: at full height it hung below the window.
    doneButton->vscale = kDoneScaleY;
    doneButton->OnScaleChanged();
    doneButton->captionScale = 0.85f;
    doneButton->SetPosition(400.0f, kDoneY);
    doneButton->SetOrder(1.0f);
    doneButton->SetHitSize(130, 40);
    doneButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(engine, doneButton);
    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    for (const SToolWindowRow& row : ToolWindowRows())
        if (!player || player->HasTool(row.toolType)) AddToolIcon(row.icon, row.x, row.y);
}

CToolsScreen::~CToolsScreen() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    GetResourceGroupCounter()->Release(kToolWindowsGroup);
}

void CToolsScreen::AddToolIcon(const std::string& textureName, float px, float py) {
    auto* icon = new CSpriteEntity;
    icon->AttachTo(this);
    icon->CreateSprite(textureName);
    icon->SetPosition(px, py);
    icon->SetOrder(1.0f);
    AddToManager(engine, icon);
    icons.push_back(icon);
}

bool CToolsScreen::Owns(int toolType) const {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    return !player || player->HasTool(toolType);
}

std::string CToolsScreen::PlaceLabel(int toolType) const {
    const SToolWindowRow* row = FindToolWindowRow(toolType);
    if (!row) return "";
    const std::string name = TextOrEmpty(engine, row->nameKey);
    return Owns(toolType) ? name : name + ": " + TextOrEmpty(engine, "TOOLS_WINDOW_MISSING");
}

std::string CToolsScreen::HoverText() const {
    const SToolWindowRow* row = FindToolWindowRow(hoveredTool);
    if (!row) return "";
    if (Owns(hoveredTool)) return TextOrEmpty(engine, row->textKey);
    return TextOrEmpty(engine, row->nameKey) + ": " + TextOrEmpty(engine, "TOOLS_WINDOW_MISSING") + ". " +
           TextOrEmpty(engine, "TOOLS_WINDOW_MISSING_HOW");
}

void CToolsScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    hoveredTool = -1;
    if (engine && !paused)
        for (const SToolWindowRow& row : ToolWindowRows()) {
            const float dx = engine->mouseX - row.x, dy = engine->mouseY - row.y;
            if (dx * dx + dy * dy <= kToolPlaceRadius * kToolPlaceRadius) hoveredTool = row.toolType;
        }
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (GetAbsoluteAlpha() != 1.0f || !world) return;
    // Low on the left, over the lance's and the bag's places: the hammer, the
    // first tool a tribe owns, stays in view in the middle.
    CHintGlobalScreen* panel =
        world->ShowFastHintWithPointer(HINT_FAST_TOOL_SCREEN, "TEXT_HINT_FAST_TOOL_SCREEN", hgeVector(0.0f, -65.0f),
                                       true, hgeVector(180.0f, 585.0f), hgeVector(0.0f, 50.0f), 0.0f);
    if (!panel) return;
    panel->SetLayer(GetAbsoluteLayer() + 1.0f);
    panel->RemovePointer();
}

void CToolsScreen::Render() {
    hgeSprite* picture = engine && engine->resources ? engine->resources->GetSprite("WindowTools") : nullptr;
    if (!picture) return;
    const float alpha = GetAbsoluteAlpha();
    picture->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
    picture->Render(400.0f, 300.0f);
    CBitmapFont* title = GetFontRegistry()->GetFont("DorivPlain");
    CBitmapFont* small = GetFontRegistry()->GetFont("SmallPlain");
    // Dark ink on the light planks.
    if (title) {
        title->SetColor(ScaleAlpha(kParchmentInk, alpha));
        title->scale = 0.9f;
        title->Render(400.0f, kToolsTitleY, HGETEXT_CENTER, TextOrEmpty(engine, "TOOLS_WINDOW_TITLE").c_str());
        title->scale = 1.0f;
    }
    if (!small) return;
    small->scale = kToolLabelScale;
    for (const SToolWindowRow& row : ToolWindowRows()) {
        const std::string label = PlaceLabel(row.toolType);
        // The plate hugs the letters' ink: the font's cell leaves most of
        // its room below them.
        const hgeRect ink = small->GetInkBox(row.x, row.y + kToolLabelBelow, HGETEXT_CENTER, label.c_str());
        DrawLabelPlate(ink.x1 - kToolLabelPadX, ink.y1 - kToolLabelPadY, ink.x2 + kToolLabelPadX,
                       ink.y2 + kToolLabelPadY, alpha);
        small->SetColor(ScaleAlpha(kParchmentInk, alpha));
        small->Render(row.x, row.y + kToolLabelBelow, HGETEXT_CENTER, label.c_str());
    }
    small->scale = 0.8f;
    small->SetColor(ScaleAlpha(kParchmentInk, alpha));
    const std::string said = HoverText();
    if (!said.empty())
        small->RenderWrapped(kToolHoverBox.x1, kToolHoverBox.y1, kToolHoverBox.x2 - kToolHoverBox.x1, kToolHoverBox.y2 - kToolHoverBox.y1,
                             HGETEXT_CENTER | HGETEXT_TOP, said.c_str());
    small->scale = 1.0f;
}

void CToolsScreen::DrawLabelPlate(float left, float top, float right, float bottom, float alpha) {
    if (!engine || !engine->hge) return;
    const float x = std::round(left), y = std::round(top);
    DrawFlatRect(*engine->hge, x, y, std::round(right) - x, std::round(bottom) - y, ScaleAlpha(kToolLabelPlate, alpha));
}

void CToolsScreen::OnActivate() {
    if (closeWhenFaded || dead) return;
    PlayDialogMusic(engine);
    paused = false;
    doneButton->Resume();
}

void CToolsScreen::OnDeactivate() {
    // Also reached from the destructor, when the children are gone.
    if (closeWhenFaded || dead) return;
    paused = true;
    doneButton->Pause();
}

void CToolsScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName != "Done" || closeWhenFaded) return;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The explanation is read before the window goes.
    if (player && player->use_hint && world && world->IsHintPending(HINT_FAST_TOOL_SCREEN)) return;
    Close();
}

void CToolsScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
