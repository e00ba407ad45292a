// The wildlife's and the stable's rules on the shipped data: the dinosaur
// kinds of the starting island, the sky's and the nest's art, the particle
// files that must outlast their flights, the stable's three stages and the
// end of the task chain.
#include "DataCheck.h"
#include "WildlifeRules.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/xml/LoadXmlDocument.h"
#include "platform/os/PathResolver.h"

#include <fstream>
#include <set>
#include <sstream>
#include <tinyxml.h>

using namespace OrbinFramework;
using namespace wildlife_rules;

namespace {

// Binary mode keeps the particle record byte for byte. A file that does not open gives an empty
// string rather than an error.
std::string Bytes(const std::string& gamePath) {
    std::ifstream in(PathResolver::Resolve(gamePath), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Gathers facts from the data and passes them to the rules of wildlife_rules, which append to one
// list. The object descriptions are taken as GetGameData() holds them, so they must be loaded
// before this call; with none, the line about the stable's stages is reported.
std::vector<std::string> DataCheck::Wildlife() const {
    Problems problems;
    hgeResourceManager rm(kScript);

    // Every kind the starting island holds, and both kinds the editor offers.
    std::set<int> kinds = {1, 2};
    TiXmlDocument island;
    if (LoadXmlDocument("data\\Map\\island_1.xml", island) && island.RootElement()) {
        const TiXmlElement* main = island.RootElement()->FirstChildElement("Main");
        const TiXmlElement* list = main ? main->FirstChildElement("Dinosaur") : nullptr;
        // A missing "Main" or "Dinosaur" element leaves the list null and the loop takes no turn,
        // so the two editor kinds are still checked. The set drops repeats: types 1, 3 and 3 leave
        // the kinds 1, 2 and 3.
        for (const TiXmlElement* e = list ? list->FirstChildElement("dino") : nullptr; e;
             e = e->NextSiblingElement("dino"))
            if (const char* type = e->Attribute("type")) kinds.insert(std::atoi(type));
    }
    for (int kind : kinds) CheckDinoArt(rm, kind, problems);
    CheckSkyAndNestArt(rm, problems);
    CheckEmitsFor("trail_nest_pterodactyl.psi", Bytes("data\\Particle\\trail_nest_pterodactyl.psi"), 2.5f, problems);
    CheckEmitsFor("totem_start_mini_game.psi", Bytes("data\\Particle\\totem_start_mini_game.psi"), 7.5f, problems);

    // Keyed by type, so two descriptions of one stage count once: STABLE twice and STABLE_BASIS_1
    // once give size 2, which is reported. The footprint is still checked for each description.
    std::set<int> stages;
    for (const SObjectDescription* d : GetGameData()->objectDescriptions)
        if (d->type == STABLE || d->type == STABLE_BASIS_1 || d->type == STABLE_BASIS_2) {
            stages.insert(d->type);
            CheckStableFootprint(*d, problems);
        }
    if (stages.size() != 3) problems.push_back("the stable and its two stages need descriptions");

    TiXmlDocument tasks;
    // Each turn overwrites it, so the final task in file order remains.
    std::string last;
    if (LoadXmlDocument("data\\Task\\locations_task.xml", tasks) && tasks.RootElement())
        for (const TiXmlElement* t = tasks.RootElement()->FirstChildElement("task"); t;
             t = t->NextSiblingElement("task"))
            last = t->GetText() ? t->GetText() : "";
    // A cell without a command is kept as an empty string, so the list has one entry per cell.
    std::vector<std::string> commands;
    TiXmlDocument task;
    if (!last.empty() && LoadXmlDocument(last, task) && task.RootElement())
        if (const TiXmlElement* victory = task.RootElement()->FirstChildElement("victory"))
            for (const TiXmlElement* c = victory->FirstChildElement("cell"); c; c = c->NextSiblingElement("cell"))
                commands.push_back(c->Attribute("command") ? c->Attribute("command") : "");
    CheckChainEnd(last, commands, problems);
    return problems;
}
