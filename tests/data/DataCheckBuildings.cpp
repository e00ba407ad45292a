// The bar, the status line, the count badges, the build menu and the
// precious stones: names the sources hold in tables or build, and the rules
// the buildings' data and the shipped island keep for them.
#include "DataCheck.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeStringTable.h"
#include "framework/xml/LoadXmlDocument.h"
#include "platform/os/PathResolver.h"
#include "support/FileText.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace OrbinFramework;

namespace {

// The building of a menu button and the stage its cursor creates.
const std::pair<int, int> kMenuBuildings[] = {{HUT_1, HUT_1_BASIS_1},
                                              {HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_1},
                                              {HUT_DEPOT_WOOD, HUT_DEPOT_WOOD_BASIS_1},
                                              {SWING, SWING_BASIS_1}};

// The skins of a new game; nothing before the totems brings more, apart from
// the match-3 task's winnings.
constexpr int kNewGameSkins = 12;

int SkinsOf(const CGameData& data, int type) {
    const SObjectDescription* d = data.GetObjectDescriptionByType(type);
    return d ? d->buildCost.Skines : 0;
}

// A finished building's skins over its two paid stages (the second stage's
// description pays for the first, the building's own for the second).
int BuildingSkins(const CGameData& data, int finished) {
    return SkinsOf(data, finished + 2) + SkinsOf(data, finished);
}

}  // namespace

std::vector<std::string> DataCheck::Buildings() const {
    std::vector<std::string> problems;
    CGameData& data = *GetGameData();
    hgeResourceManager rm(kScript);
    hgeStringTable strings(kStrings);
    auto key = [&](const std::string& k, const std::string& where) {
        if (!strings.GetString(k.c_str())) problems.push_back("missing string key \"" + k + "\" (" + where + ")");
    };
    auto sprite = [&](const std::string& s, const std::string& where) {
        if (!rm.GetSprite(s.c_str())) problems.push_back("missing sprite \"" + s + "\" (" + where + ")");
    };
    // The descriptions as the game reads them, afresh.
    for (SObjectDescription* d : data.objectDescriptions) delete d;
    data.objectDescriptions.clear();
    for (const char* f : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        data.LoadObjectDescriptions(f);

    // Keys the bar, the status line and the badges hold in tables.
    for (const char* k : {"TEXT_GASIPAES", "TEXT_COCO", "TEXT_FISH", "TEXT_EGGS", "TEXT_BREAD", "TEXT_GRASS",
                          "TEXT_STONES", "TEXT_WOOD", "TEXT_DIAMOND", "TEXT_SKINES_2", "TEXT_PEOPLES", "TEXT_SCORE"})
        key(k, "resource panel");
    for (const char* k : {"TAKE_GATHER_STATE", "BACKET_BANANA", "BACKET_COCO", "BACKET_WOOD", "BACKET_STONE",
                          "BACKET_FISH", "BACKET_BREAD", "BACKET_CORN", "BACKET_GRASS", "BACKET_SKINES",
                          "BACKET_PRECIOUS_STONE", "BACKET_EGGS", "BACKET_MEAL"})
        key(k, "status line");
    for (int n = 1; n <= 5; ++n) key("NOTNING_STATE_" + std::to_string(n), "status line");
    // The status line shows a state by its name.
    for (int s = WALK_STATE; s <= DEATH; ++s) {
        if (s == NONE_STATE) continue;
        const std::string name = data.GetHumanStateName(s);
        if (name.empty())
            problems.push_back("human state " + std::to_string(s) + " has no name");
        else
            key(name, "status line");
    }
    key("TEXT_MEAL", "count badges");
    for (const char* s : {"ToolsBagMini", "InterfaceBread", "InterfaceDetail", "InterfaceDetailEx", "PanelInfo",
                          "PanelStatus"})
        sprite(s, "resource panel and badges");

    // Particle records are exactly 128 bytes; the stone's sparkle, fired every
    // 3 s, must end by itself.
    for (const char* psi : {"data\\Particle\\puzzle.psi", "data\\Particle\\part_spray_mill.psi",
                            "data\\Particle\\smoke_oven.psi", "data\\Particle\\fire_oven.psi"}) {
        const std::string bytes = ReadWholeFile(PathResolver::Resolve(psi));
        if (bytes.size() != 128) {
            problems.push_back(std::string(psi) + " is not 128 bytes");
            continue;
        }
        float lifetime = 0;
        std::memcpy(&lifetime, bytes.data() + 8, 4);
        if (std::strstr(psi, "puzzle") && !(lifetime >= 0 && std::isfinite(lifetime)))
            problems.push_back(std::string(psi) + ": the sparkle never ends");
    }

    // The build menu purges group 108 when it goes: anything else in it would
    // vanish under its other users.
    static const std::set<std::string> menuArt = {"ButtonBuildScreen", "CastleButtonBuild"};
    static const std::regex group108(R"re(\bresgroup\s*=\s*108\b)re");
    const std::vector<ResourceDeclaration> declarations = ResourceDeclarations(*this);
    std::set<std::string> menuTextures;
    for (const ResourceDeclaration& d : declarations)
        if (d.type == "Sprite" && menuArt.count(d.name)) menuTextures.insert(ResourceParam(d.body, "texture"));
    for (const ResourceDeclaration& d : declarations)
        if (std::regex_search(d.body, group108) &&
            !(d.type == "Sprite" ? menuArt.count(d.name) : menuTextures.count(d.name)))
            problems.push_back("resource group 108 holds \"" + d.name + "\", which the build menu would purge");

    // The cursor tests the finished building's footprint and creates the first
    // stage: a stage that differs would stand where the test never looked.
    for (const auto& [finished, stage] : kMenuBuildings) {
        const SObjectDescription* f = data.GetObjectDescriptionByType(finished);
        const SObjectDescription* s = data.GetObjectDescriptionByType(stage);
        const std::string name = data.GetObjectTypeName(stage);
        if (!f || !s)
            problems.push_back("build menu: no description of " + data.GetObjectTypeName(f ? stage : finished));
        else if (f->field != s->field)
            problems.push_back("build menu: " + name + " has another footprint than " +
                               data.GetObjectTypeName(finished));
    }

    // The task chain: a depot opened without its first stage shows the
    // no-build sign once placed; and the skins its goals need before the
    // totems must fit the new game's.
    TiXmlDocument list;
    const TiXmlElement* root = LoadXmlDocument("data\\Task\\locations_task.xml", list) ? list.RootElement() : nullptr;
    int skins = 0;
    bool beforeTotems = true;
    for (const TiXmlElement* t = root ? root->FirstChildElement("task") : nullptr; t; t = t->NextSiblingElement("task")) {
        const std::string path = t->GetText() ? t->GetText() : "";
        TiXmlDocument task;
        if (!LoadXmlDocument(path, task) || !task.RootElement()) continue;
        const TiXmlElement* file = task.RootElement();
        for (const char* listName : {"start", "victory"}) {
            std::set<std::string> opened;
            const TiXmlElement* l = file->FirstChildElement(listName);
            for (const TiXmlElement* c = l ? l->FirstChildElement("cell") : nullptr; c; c = c->NextSiblingElement("cell"))
                if (c->Attribute("command") && std::strcmp(c->Attribute("command"), "OPEN_BUILD") == 0 &&
                    c->Attribute("cell"))
                    opened.insert(c->Attribute("cell"));
            for (const char* depot : {"HUT_DEPOT_EAT", "HUT_DEPOT_WOOD"})
                if (opened.count(depot) && !opened.count(std::string(depot) + "_BASIS_1"))
                    problems.push_back(path + ": OPEN_BUILD " + depot + " without " + depot + "_BASIS_1");
        }
        const std::string kind = file->Attribute("type") ? file->Attribute("type") : "";
        const TiXmlElement* types = file->FirstChildElement("types");
        if (kind == "build" && beforeTotems) {
            int cheapest = -1;
            for (const TiXmlElement* e = types ? types->FirstChildElement("t") : nullptr; e; e = e->NextSiblingElement("t")) {
                const int type = data.GetObjectTypeId(e->GetText() ? e->GetText() : "");
                if (type >= TOTEM_1 && type <= TOTEM_3_BASIS_2) beforeTotems = false;
                if (type != NONE && (cheapest < 0 || BuildingSkins(data, type) < cheapest))
                    cheapest = BuildingSkins(data, type);
            }
            if (beforeTotems && cheapest > 0) skins += cheapest;
        } else if (kind == "clear_maize" && beforeTotems) {
            skins += BuildingSkins(data, GARTEN) + BuildingSkins(data, MILL);
        }
    }
    if (skins > kNewGameSkins)
        problems.push_back("the task chain's buildings before the totems need " + std::to_string(skins) +
                           " skins, a new game has " + std::to_string(kNewGameSkins));

    // The shipped island: the fourteen stones, distinct pictures, totems 1..3.
    TiXmlDocument island;
    const TiXmlElement* base = LoadXmlDocument("data\\Map\\island_1.xml", island) ? island.RootElement() : nullptr;
    const TiXmlElement* main = base ? base->FirstChildElement("Main") : nullptr;
    const TiXmlElement* stones = main ? main->FirstChildElement("PreciousStone") : nullptr;
    std::set<std::string> textures;
    int count = 0;
    for (const TiXmlElement* s = stones ? stones->FirstChildElement("stone") : nullptr; s;
         s = s->NextSiblingElement("stone")) {
        ++count;
        const std::string texture = s->Attribute("texture") ? s->Attribute("texture") : "";
        int totem = 0;
        s->QueryIntAttribute("totem", &totem);
        if (!textures.insert(texture).second) problems.push_back("island_1.xml: stone \"" + texture + "\" twice");
        if (totem < 1 || totem > 3) problems.push_back("island_1.xml: stone \"" + texture + "\" of totem " + std::to_string(totem));
        sprite(texture, "island_1.xml stone");
    }
    if (count != 14) problems.push_back("island_1.xml holds " + std::to_string(count) + " precious stones, not 14");
    return problems;
}
