// The data rules of the tribe's work: the chips' particle file, the quarry
// dust's animation, the depots of the starting island and the task goals
// that its storage capacity must be able to hold.
#include "DataCheck.h"

#include "app/CGameData.h"
#include "app/SCargo.h"
#include "app/SObjectDescription.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/xml/LoadXmlDocument.h"
#include "hud/tasks/TaskStock.h"
#include "platform/os/PathResolver.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

constexpr const char* kIsland = "data\\Map\\island_1.xml";

bool IsStore(int type) { return type >= HUT_SHAMAN && type <= HUT_DEPOT_WOOD_BASIS_2; }

}  // namespace

std::vector<std::string> DataCheck::WorkFiles() const {
    std::vector<std::string> problems;
    CGameData& data = *GetGameData();
    hgeResourceManager rm(kScript);

    // A chip burst per swing frame: the record must read whole.
    std::error_code ec;
    const auto psiSize = std::filesystem::file_size(PathResolver::Resolve("data\\Particle\\choping.psi"), ec);
    if (ec || psiSize != 128) problems.push_back("data\\Particle\\choping.psi is not 128 bytes");
    // The quarry dust ends when its animation stops: a loop never would.
    hgeAnimation* dust = rm.GetAnimation("ManQuarryStoneEffect");
    if (!dust || (dust->GetMode() & HGEANIM_LOOP))
        problems.push_back("ManQuarryStoneEffect must be an animation that plays once");

    // The starting island: the finished depots, and the capacity its stores give.
    for (SObjectDescription* d : data.objectDescriptions) delete d;
    data.objectDescriptions.clear();
    for (const char* f : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        data.LoadObjectDescriptions(f);
    TiXmlDocument island;
    const TiXmlElement* objects = nullptr;
    if (LoadXmlDocument(kIsland, island) && island.RootElement())
        objects = TiXmlHandle(island.RootElement()).FirstChild("Main").FirstChild("Objects").ToElement();
    if (!objects) {
        problems.push_back(std::string(kIsland) + " does not load");
        return problems;
    }
    SCargo capacity;
    bool woodDepot = false, foodDepot = false;
    for (const TiXmlElement* o = objects->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
        int id = -1;
        o->QueryIntAttribute("id", &id);
        const SObjectDescription* d = data.GetObjectDescriptionById(id);
        if (!d) continue;
        woodDepot |= d->type == HUT_DEPOT_WOOD && !o->FirstChildElement("build_obj");
        foodDepot |= d->type == HUT_DEPOT_EAT && !o->FirstChildElement("build_obj");
        if (IsStore(d->type)) capacity.Add(d->contents);
    }
    if (!woodDepot) problems.push_back(std::string(kIsland) + ": no finished HUT_DEPOT_WOOD to deliver wood to");
    if (!foodDepot) problems.push_back(std::string(kIsland) + ": no finished HUT_DEPOT_EAT to deliver food to");

    // A goal above the capacity can never be met: deliveries are cut to it.
    TiXmlDocument tasks;
    if (!LoadXmlDocument("data\\Task\\locations_task.xml", tasks) || !tasks.RootElement()) return problems;
    for (const TiXmlElement* t = tasks.RootElement()->FirstChildElement("task"); t; t = t->NextSiblingElement("task")) {
        const std::string path = t->GetText() ? t->GetText() : "";
        TiXmlDocument task;
        if (!LoadXmlDocument(path, task) || !task.RootElement()) continue;
        const TiXmlElement* file = task.RootElement();
        const std::string kind = file->Attribute("type") ? file->Attribute("type") : "";
        const TiXmlElement* types = file->FirstChildElement("types");
        if (!types || (kind != "collection" && kind != "gather_all")) continue;
        auto fits = [&](float amount, float limit, const std::string& what) {
            if (amount > limit)
                problems.push_back(path + ": " + what + " " + std::to_string(static_cast<int>(amount)) +
                                   " does not fit the starting island's capacity of " +
                                   std::to_string(static_cast<int>(limit)));
        };
        if (kind == "gather_all") {
            for (const TiXmlElement* e = types->FirstChildElement(); e; e = e->NextSiblingElement()) {
                const char* name = e->Attribute("type");
                float limit = 0.0f;
                if (!name || !e->Attribute("value") || !ReadTaskStock(capacity, name, TaskStockColumn::GatherAll, limit))
                    continue;
                fits(static_cast<float>(std::atof(e->Attribute("value"))), limit, name);
            }
            continue;
        }
        // A collection sums the kinds it lists (one listed twice counts twice).
        float limit = 0.0f;
        for (const TiXmlElement* e = types->FirstChildElement(); e; e = e->NextSiblingElement()) {
            float one = 0.0f;
            if (e->GetText() && ReadTaskStock(capacity, e->GetText(), TaskStockColumn::Collection, one)) limit += one;
        }
        const TiXmlElement* value = file->FirstChildElement("value");
        fits(value && value->GetText() ? static_cast<float>(std::atof(value->GetText())) : 0.0f, limit, "the goal");
    }
    return problems;
}
