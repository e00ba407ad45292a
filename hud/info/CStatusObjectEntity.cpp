/*
 * Fills an information panel in one go from its constructor: the panel starts transparent, begins
 * its fade, and BuildContent makes the icon, name and description. A table row found by the
 * object's type then decides the content, and the build permission chooses between two
 * descriptions and whether the offset applies. Without a row the three children are killed and
 * their pointers stay null, so readers of these fields must expect that. Texts or icons that
 * cannot be found are reported through LogMissing and the panel is still built.
 */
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

constexpr float kDescriptionX = 28.0f;
constexpr float kDescriptionY = 8.0f;

// A missing key or icon is logged once per name, not per panel.
void LogMissing(const char* what, const std::string& missingName) {
    // Lives until the program ends and is shared by texts and icons, so a text and an icon of the
    // same name would be reported once between them.
    static std::set<std::string> logged;
    if (!logged.insert(missingName).second) return;
    CEngine* engine = GetEngine();
    if (engine && engine->hge)
        engine->hge->System_Log("-WARNING: Object panel: %s \"%s\" not found.", what, missingName.c_str());
}

// The key must not be null, because a failed lookup turns it into a std::string for the log.
std::string TextOf(const char* key) {
    const char* said = LookupText(GetEngine(), key);
    if (said) return said;
    LogMissing("text", key);
    return std::string();
}

// A fern is a shaman fern by its longevity flag.
bool IsShamanFern(const CObject* o) {
    // The cast gives null for a null object as well as for one of another class, so both answer
    // false.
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
    // A default that stays when the row has no name key of its own.
    name->text = TextOf("TEXT_NAME_BUILDING");
    name->SetOrder(1.0f);
    name->SetPosition(40.0f, -35.0f);
    name->OnPositionChanged();
    name->hscale = name->vscale = 1.1f;
    name->OnScaleChanged();
    name->font = GetFontRegistry()->GetFont("Zombi_1");
    name->alignment = 10;
    AddToManager(name);

    description = new CBestTextEntity;
    description->AttachTo(this);
    description->text = TextOf("TEXT_DESCRIPTION_NAME_BUILDING");
    description->SetOrder(2.0f);
    description->SetPosition(kDescriptionX, kDescriptionY);
    description->OnPositionChanged();
    description->hscale = description->vscale = 0.4f;
    description->OnScaleChanged();
    description->font = GetFontRegistry()->GetFont("Doriv_0");
    description->SetBox(170.0f, 36.0f);
    description->alignment = 2;
    AddToManager(description);

    const int type = shown ? shown->GetType() : NONE;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Without a current player nothing counts as allowed, so a row with a second description shows
    // that one.
    const bool allowed = player && player->IsBuildAllowed(type);
    // The longevity flag is looked at only for FERN_HEALTH; other types search with false.
    const SObjectPanelRow* row = FindObjectPanelRow(type, type == FERN_HEALTH && IsShamanFern(shown));
    if (!row) {
        // The children are already with the entity manager, which owns them, so they are killed
        // rather than deleted, and the pointers are cleared so that nobody reaches them
        // afterwards.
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
    // The null test is needed because TextOf cannot take a null key.
    if (row->nameKey) name->text = TextOf(row->nameKey);
    description->text = TextOf(row->Description(allowed));
    if (row->HasOffset(allowed)) {
        // The offset counts from the default place, not from the panel: a dx of 10 and a dy of -4
        // would put the text at (38, 4).
        description->SetPosition(kDescriptionX + row->dx, kDescriptionY + row->dy);
        description->OnPositionChanged();
    }
}

}  // namespace OrbinFramework
