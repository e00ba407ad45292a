#include "hud/info/CStatusObjectEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "hud/info/ObjectPanelTable.h"
#include "objects/CGrassEntity.h"
#include "world/CObject.h"

#include <set>
#include <string>

namespace OrbinFramework {

namespace {

// The name and the description stand right of the icon's frame; the
// description's box ends left of the Destroy button, which the island screen
// puts at (524, 520) for what may be torn down, else left of the stone and
// wood counters, and above the tribe and score line. Its letters, the
// narrow regular face, stand as tall as the status line's; a long text in
// the narrow box is drawn smaller, down to a floor, rather than run out.
const float kDescriptionLeft = -76.0f;
const float kDescriptionRightBesideDestroy = 70.0f;
const float kDescriptionRight = 170.0f;
const float kDescriptionTop = -24.0f;
const float kDescriptionH = 50.0f;
const float kDescriptionScale = 0.94f;
const float kDescriptionLeastScale = 0.9f;

// A missing key or icon is logged once per name, not per panel.
void LogMissing(const char* what, const std::string& missingName) {
    static std::set<std::string> logged;
    if (!logged.insert(missingName).second) return;
    CEngine* engine = GetEngine();
    if (engine && engine->hge)
        engine->hge->System_Log("-WARNING: Object panel: %s \"%s\" not found.", what, missingName.c_str());
}

std::string TextOf(const char* key) {
    const char* said = LookupText(GetEngine(), key);
    if (said) return said;
    LogMissing("text", key);
    return std::string();
}

// A fern is a shaman fern by its longevity flag.
bool IsShamanFern(const CObject* o) {
    const auto* fern = dynamic_cast<const CGrassEntity*>(o);
    return fern && fern->longevity;
}

}  // namespace

CStatusObjectEntity::CStatusObjectEntity(CObject* shown) : object(shown) {
    SetPosition(400.0f, 530.0f);
    OnPositionChanged();
    SetAlpha(0.0f);
    FadeIn();
    BuildContent(shown);
}

void CStatusObjectEntity::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

void CStatusObjectEntity::BuildContent(CObject* shown) {
    icon = new CSpriteEntity;
    icon->AttachTo(this);
    icon->SetOrder(10.0f);
    icon->SetPosition(-100.0f, 10.0f);
    icon->OnPositionChanged();
    AddToManager(icon);

    name = new CBestTextEntity;
    name->AttachTo(this);
    name->text = TextOf("TEXT_NAME_BUILDING");
    name->SetOrder(1.0f);
    // The name font's cells leave room above the letters: set higher so the
    // letters clear the description below.
    name->SetPosition(0.0f, -64.0f);
    name->hscale = name->vscale = 1.1f;
    name->OnScaleChanged();
    name->font = GetFontRegistry()->GetFont("Zombi_1");
    name->alignment = 10;
    AddToManager(name);

    description = new CBestTextEntity;
    description->AttachTo(this);
    description->text = TextOf("TEXT_DESCRIPTION_NAME_BUILDING");
    description->SetOrder(2.0f);
    description->hscale = description->vscale = kDescriptionScale;
    description->OnScaleChanged();
    description->leastScale = kDescriptionLeastScale;
    description->font = GetFontRegistry()->GetFont("Small");
    description->alignment = 2;
    PlaceDescription(0.0f, 0.0f, shown && shown->CanBeDestroyed());
    AddToManager(description);

    const int type = shown ? shown->GetType() : NONE;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    const bool allowed = player && player->IsBuildAllowed(type);
    const SObjectPanelRow* row = FindObjectPanelRow(type, type == FERN_HEALTH && IsShamanFern(shown));
    if (!row) {
        icon->Kill();
        name->Kill();
        description->Kill();
        icon = nullptr;
        name = nullptr;
        description = nullptr;
        return;
    }
    if (hgeSprite* sprite = LookupSprite(engine, row->icon))
        icon->SetSpriteCopy(*sprite);
    else
        LogMissing("icon", row->icon);
    if (row->nameKey) name->text = TextOf(row->nameKey);
    description->text = TextOf(row->Description(allowed));
    if (row->HasOffset(allowed)) PlaceDescription(row->dx, row->dy, shown->CanBeDestroyed());
}

void CStatusObjectEntity::PlaceDescription(float dx, float dy, bool besideDestroy) {
    const float left = kDescriptionLeft + dx;
    const float right = besideDestroy ? kDescriptionRightBesideDestroy : kDescriptionRight;
    description->SetBox(right - left, kDescriptionH);
    description->SetPosition((left + right) / 2.0f, kDescriptionTop + dy + kDescriptionH / 2.0f);
    description->OnPositionChanged();
}

}  // namespace OrbinFramework
