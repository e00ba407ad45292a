// A mini-game that opens by itself on the island is named, by the game's name
// in the string table, in what a player reads who never saw a tutorial hint: the
// texts of the task whose start or victory opens it, and for a game that the
// first work on a site opens, the site's panel and some task's texts. And a
// good goes by one name in every text.
#include "DataCheck.h"

#include "app/CGameData.h"
#include "framework/hge/hgeStringTable.h"
#include "framework/xml/LoadXmlDocument.h"
#include "app/ObjectType.h"
#include "hud/tasks/CHintScreenTotem.h"
#include "platform/os/PathResolver.h"
#include "support/FileText.h"
#include "world/CObject.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

using namespace OrbinFramework;

namespace {

// Each game's name key, the name a player reads of the game.
const struct {
    int gameId;
    const char* nameKey;
} kGameNames[] = {
    {MAGIC_PLACE_REPLACE, "TEXT_MINI_GAME_MATCH3"},  {MAGIC_PLACE_TAILS, "TEXT_MINI_GAME_TAILS"},
    {MAGIC_PLACE_PUZZLE, "TEXT_MINI_GAME_PUZZLE"},   {MAGIC_PLACE_SPROUT, "TEXT_MINI_GAME_SPROUT"},
    {MAGIC_PLACE_COMPARE, "TEXT_MINI_GAME_COMPARE"}, {MAGIC_PLACE_GOMOKU, "TEXT_MINI_GAME_GOMOKU"},
    {MAGIC_PLACE_ANIMALS, "TEXT_MINI_GAME_ANIMALS"}, {MAGIC_PLACE_BRICK, "TEXT_MINI_GAME_BRICKS"},
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The highest object type value to look at; the mini-game places lie below.
constexpr int kLastObjectType = 1000;

}  // namespace

std::vector<std::string> DataCheck::MiniGameAnnouncements() const {
    std::vector<std::string> problems;
    const CGameData& data = *GetGameData();
    hgeStringTable strings(kStrings);
    auto text = [&](const std::string& key) {
        const char* t = key.empty() ? nullptr : strings.GetString(key.c_str());
        return Lower(t ? t : "");
    };
    // The name of a game; empty for a game without one or a missing key.
    auto gameName = [&](int game) {
        for (const auto& b : kGameNames)
            if (b.gameId == game) {
                const char* t = strings.GetString(b.nameKey);
                return std::string(t ? t : "");
            }
        return std::string();
    };
    auto names = [&](const std::string& key, const std::string& name) {
        return text(key).find(Lower(name)) != std::string::npos;
    };

    // Every text of every task, for the games the sites open.
    std::vector<std::string> taskKeys;
    TiXmlDocument tasks;
    const TiXmlElement* root = LoadXmlDocument("data\\Task\\locations_task.xml", tasks) ? tasks.RootElement() : nullptr;
    for (const TiXmlElement* t = root ? root->FirstChildElement("task") : nullptr; t; t = t->NextSiblingElement("task")) {
        const std::string path = t->GetText() ? t->GetText() : "";
        TiXmlDocument task;
        if (!LoadXmlDocument(path, task) || !task.RootElement()) continue;  // the task rule reports it
        const TiXmlElement* file = task.RootElement();
        auto key = [&](const char* name) {
            const TiXmlElement* k = file->FirstChildElement(name);
            return std::string(k && k->GetText() ? k->GetText() : "");
        };
        for (const char* k : {"text_task", "text_task_hint", "text_win", "text_win_hint"}) taskKeys.push_back(key(k));
        // A game a task's start opens is told in its window, one its victory
        // opens in the victory's texts.
        const struct {
            const char* list;
            const char* keys[2];
        } lists[] = {{"start", {"text_task", "text_task_hint"}}, {"victory", {"text_win", "text_win_hint"}}};
        for (const auto& l : lists) {
            const TiXmlElement* e = file->FirstChildElement(l.list);
            for (const TiXmlElement* c = e ? e->FirstChildElement("cell") : nullptr; c; c = c->NextSiblingElement("cell")) {
                const char* command = c->Attribute("command");
                const char* cell = c->Attribute("cell");
                if (!command || !cell) continue;
                int game = 0;
                if (std::strcmp(command, "FAST_MINI_GAME") == 0) game = data.GetObjectTypeId(cell);
                if (std::strcmp(command, "MINI_GAME") == 0) game = CHintScreenTotem::MiniGameOf(data.GetObjectTypeId(cell));
                const std::string name = gameName(game);
                if (name.empty()) continue;
                if (!names(key(l.keys[0]), name) && !names(key(l.keys[1]), name))
                    problems.push_back(path + ": the " + l.list + "'s " + command + " opens \"" + name +
                                       "\", which neither " + l.keys[0] + " nor " + l.keys[1] + " names");
            }
        }
    }

    for (int type = 0; type <= kLastObjectType; ++type) {
        const std::string name = gameName(CObject::FirstWorkMiniGame(type));
        if (name.empty()) continue;
        const std::string typeName = data.GetObjectTypeName(type);
        if (std::none_of(taskKeys.begin(), taskKeys.end(), [&](const std::string& k) { return names(k, name); }))
            problems.push_back("no task text names \"" + name + "\", which the first work on " + typeName + " opens");
    }
    return problems;
}

std::vector<std::string> DataCheck::OneNamePerGood() const {
    // A newcomer told to grow maize cannot tell that the corn a member
    // carries is the same good.
    static const struct {
        const char* name;
        const char* other;
    } kGoods[] = {{"maize", "corn"}};
    std::vector<std::string> problems;
    const std::string table = ReadWholeFile(PathResolver::Resolve(kStrings));
    static const std::regex entry(R"re((^|\n)([A-Za-z0-9_]+)[ \t]*=[ \t]*"([^"\n]*))re");
    for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
        const std::string text = Lower((*it)[3]);
        for (const auto& g : kGoods) {
            const std::regex word(std::string("\\b") + g.other + "\\b");
            if (std::regex_search(text, word))
                problems.push_back("English.txt: " + std::string((*it)[2]) + " says \"" + g.other +
                                   "\", which every other text calls \"" + g.name + "\"");
        }
    }
    return problems;
}
