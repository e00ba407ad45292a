// A player's profile: name, saved island, stock, look, options, task and
// experience, build permissions, tools and mini-game progress.
#pragma once

#include "app/SAppearance.h"
#include "app/SCargo.h"
#include "app/SLevelProgress.h"
#include "app/SOptions.h"

#include <map>
#include <string>

class TiXmlElement;

namespace OrbinFramework {

struct SPlayerProfile {
    int task = 0;
    std::string name = "Noname";
    bool save = false;
    bool active = false;
    // Full path of the saved island: storage folder and "1.xml" .. "6.xml".
    // The store keeps only the file name, so a moved storage folder keeps its
    // saves; reading an entry that names no such file leaves it empty, and
    // the store's reader gives the profile a free one.
    std::string save_file = "reserv.xml";
    int experience = 0;
    SCargo Cargo;
    SAppearance Interface;
    int totem = 1;
    bool use_hint = true;
    bool win = false;
    bool show_task = false;
    SOptions options;
    // Key sets fixed by ResetProgress at construction; later only values change.
    std::map<int, SLevelProgress> Magic;
    std::map<int, bool> PermissionBuild;
    std::map<int, bool> Tools;

    SPlayerProfile();
    SPlayerProfile(const std::string& name, const std::string& saveFile);

    // New-game values; name, save file, stock, look and options stay.
    void ResetProgress();
    // The saved island, or the starting island while there is none.
    std::string GetSaveFile() const;
    void SetTask(int value) { task = value; }
    void SetTotem(int value) { totem = value; }
    void SetActive(bool value) { active = value; }
    void SetSave(bool value) { save = value; }
    void SetShowTask(bool value) { show_task = value; }
    // Never below 0.
    void SetExperience(int value);
    void AddExperience(int delta);
    void SetAppearance(const SAppearance& appearance);
    void SetBuildPermission(int type, bool allowed);
    // True for a type without an entry.
    bool IsBuildAllowed(int type) const;
    void SetTool(int tool, bool owned);
    bool HasTool(int tool) const;
    SLevelProgress* GetLevelProgress(int gameId);
    void SetLevel(int gameId, int level);
    // Records that level n was won; level_cur never falls.
    SLevelProgress* AdvanceLevel(int gameId, unsigned n);
    void WriteXml(TiXmlElement* player) const;
    // The save file in the current storage folder for what a store names:
    // the full path the store writes, "N.xml" as stores once wrote it, or a
    // path of a folder that moved since, each by its last part "N.xml" (N 1
    // to 6). "" for anything else: the game reads and writes no save
    // elsewhere, whatever folder a store names.
    static std::string SaveFileInStorage(const std::string& stored);
    void ReadXml(const TiXmlElement* player);
};

}  // namespace OrbinFramework
