/*
 * Carries a task from its XML element to its effects on the game. Load fills in the picture, the
 * texts and two command lists, with names in the XML turned into ids by the game data at that
 * point. A kind that overrides Update can call Complete, which sets done only when the task
 * manager opens the victory window. RunCommands walks a list and hands its entries to the player,
 * the island, the entity manager or the play screen. The world and player pointers are taken at
 * construction and not refreshed here.
 */
#include "hud/tasks/CTask.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeSprite.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/tasks/CHintScreenTotem.h"
#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/TaskWorldCommands.h"
#include "platform/hge/hge.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

std::string ChildText(const TiXmlElement* e) {
    const char* text = e ? e->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

CTask::CTask() : world(GetGameData()->GetTerrain()), player(GetGameData()->GetCurrentPlayer()), engine(GetEngine()) {}

CTask::~CTask() { delete sprite; }

void CTask::Update(float) {}

bool CTask::Complete() {
    const bool opened = GetTaskManager()->ShowTaskWindow(true);
    if (opened) done = true;
    return opened;
}

bool CTask::Load(const TiXmlElement* root) {
    if (!root) return true;
    LoadPicture(root->FirstChildElement("sprite"));
    // An absent element leaves the field as it was; one present without text sets it to empty.
    if (const TiXmlElement* e = root->FirstChildElement("text_task")) textTask = ChildText(e);
    if (const TiXmlElement* e = root->FirstChildElement("text_win")) textWin = ChildText(e);
    if (const TiXmlElement* e = root->FirstChildElement("text_task_hint")) textTaskHint = ChildText(e);
    if (const TiXmlElement* e = root->FirstChildElement("text_win_hint")) textWinHint = ChildText(e);
    if (const TiXmlElement* start = root->FirstChildElement("start"))
        ReadCommands(start->FirstChildElement(), startCommands);
    if (const TiXmlElement* victory = root->FirstChildElement("victory"))
        ReadCommands(victory->FirstChildElement(), victoryCommands);
    return true;
}

void CTask::LoadPicture(const TiXmlElement* spriteElement) {
    if (!spriteElement) return;
    std::string texture;
    float x = 0, y = 0, w = 0, h = 0, hotX = 0, hotY = 0;
    // Document order: a later element of a name replaces an earlier one.
    for (const TiXmlElement* e = spriteElement->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string& name = e->ValueStr();
        const std::string text = ChildText(e);
        if (name == "texture") texture = text;
        else if (name == "scale") scale = StringToFloat(text);
        else if (name == "x") x = StringToFloat(text);
        else if (name == "y") y = StringToFloat(text);
        else if (name == "width") w = StringToFloat(text);
        else if (name == "height") h = StringToFloat(text);
        else if (name == "hot_spot_x") hotX = StringToFloat(text);
        else if (name == "hot_spot_y") hotY = StringToFloat(text);
    }
    hgeSprite* source = LookupSprite(engine, texture);
    // The old picture is deleted only after the texture is found, so an unknown name leaves it in
    // place.
    if (!source) return;
    delete sprite;
    // One non-zero number among the four is enough to cut a region: a width of 64 with x and y at
    // 0 does it. With all four at 0 the whole source sprite is copied and the hot spot values go
    // unused.
    if (x != 0 || y != 0 || w != 0 || h != 0) {
        sprite = new hgeSprite(source->GetTexture(), x, y, w, h);
        sprite->SetHotSpot(hotX, hotY);
    } else {
        sprite = new hgeSprite(*source);
    }
}

std::vector<const TiXmlElement*> CTask::TypeEntries(const TiXmlElement* root) {
    std::vector<const TiXmlElement*> entries;
    const TiXmlElement* types = root ? root->FirstChildElement("types") : nullptr;
    const TiXmlNode* first = types ? types->FirstChild() : nullptr;
    // ToElement gives null for a comment or a text node. Only the first child needs this check,
    // because NextSiblingElement skips such nodes later on.
    if (!first || !first->ToElement()) return entries;
    for (const TiXmlElement* e = first->ToElement(); e; e = e->NextSiblingElement()) entries.push_back(e);
    return entries;
}

// Entries are appended to the list, which is not cleared first. A missing attribute leaves the
// default from STaskCommand, and elements not named "cell" are skipped.
void CTask::ReadCommands(const TiXmlElement* first, std::vector<STaskCommand>& list) {
    CGameData* data = GetGameData();
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
        if (e->ValueStr() != "cell") continue;
        STaskCommand c;
        if (const char* v = e->Attribute("command")) c.command = v;
        if (const char* v = e->Attribute("cell")) c.cell = data->GetObjectTypeId(v);
        if (const char* v = e->Attribute("state")) c.state = data->GetHumanStateId(v);
        if (const char* v = e->Attribute("tools")) c.tools = data->GetToolTypeId(v);
        if (const char* v = e->Attribute("want_eat")) c.want_eat = data->GetFoodTypeId(v);
        if (const char* v = e->Attribute("hint")) c.hint = data->GetHintId(v);
        if (const char* v = e->Attribute("param")) c.param = StringToInt(v);
        if (const char* v = e->Attribute("offset_x")) c.offset_x = StringToFloat(v);
        if (const char* v = e->Attribute("offset_y")) c.offset_y = StringToFloat(v);
        list.push_back(c);
    }
}

void CTask::RunCommands(const std::vector<STaskCommand>& list) {
    // The count is taken up front and each entry is copied, so a command that appends to this list
    // neither runs the new entry in this pass nor leaves c dangling.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        const STaskCommand c = list[i];
        // Player and play screen are looked up again for each command, since an earlier one may
        // have changed them.
        SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
        CPlayScreen* root = GetGameData()->playScreen;
        if (c.command == "OPEN_TOOLS") {
            OpenTaskTool(world, c.tools);
        } else if (c.command == "OPEN_BUILD") {
            if (current) current->SetBuildPermission(c.cell, true);
        } else if (c.command == "CLOSE_BUILD") {
            if (current) current->SetBuildPermission(c.cell, false);
        } else if (c.command == "CREATE_FAMILY") {
            BringNewFamily(world);
            if (engine && engine->entityManager) engine->entityManager->Add(new CNewPairHumanScreen);
        } else if (c.command == "OPEN_PRECIOUS_STONE") {
            if (world) world->OpenPreciousStones(c.param);
        } else if (c.command == "OPEN_WANT_EAT") {
            if (current) current->Cargo.SetWantEat(c.want_eat, true);
        } else if (c.command == "FAST_HINT") {
            // Queued on the current island, not on the world stored at construction.
            if (CTerrainEntity* island = GetGameData()->GetTerrain()) island->pendingHints.push_back(c.hint);
        } else if (c.command == "MINI_GAME") {
            if (engine && engine->entityManager)
                engine->entityManager->Add(new CHintScreenTotem(c.cell, c.offset_x, c.offset_y));
        } else if (c.command == "FAST_MINI_GAME") {
            // Here cell goes to StartMiniGame as it is, without the MiniGameOf lookup that a
            // MINI_GAME marker makes after its burst.
            if (root) root->StartMiniGame(c.cell);
        } else if (c.command == "END_GAME") {
            if (root) root->ShowEndStory();
        }
    }
}

}  // namespace OrbinFramework
