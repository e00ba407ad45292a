// The one store of the game's static data and of the players' data: enum
// name tables, name lists, object descriptions, level lists, dress
// catalogues, the profile store and the storage folder.
#pragma once

#include "app/EnumNames.h"
#include "app/SAppearance.h"
#include "app/SDressItem.h"
#include "app/SLevelInfo.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CEngine;
class CEntity;
class CPlayScreen;
class CTerrainScreen;
class CTerrainEntity;

class CGameData {
public:
    CGameData();
    ~CGameData();

    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    CEngine* GetEngine() const;
    CTerrainScreen* GetTerrainScreen() const;
    CTerrainEntity* GetTerrain() const;

    // Static data, read once at start-up. Failures leave what is there.
    bool LoadNames(const std::string& path);
    bool LoadObjectDescriptions(const std::string& path);
    void LoadDressCatalogue(bool isMan, const std::string& path);
    bool LoadLevelList(const std::string& path, int gameId);
    // The name lists, object descriptions and dress catalogues of data\, as
    // the game reads them at start-up; the island and its members need them.
    void LoadIslandCatalogues();

    // 1 for a mini-game without a list.
    unsigned GetLevelCount(int gameId) const;
    SLevelInfo* GetLevelPath(int gameId, unsigned index) const;

    SObjectDescription* GetObjectDescriptionById(int id) const;
    SObjectDescription* GetObjectDescriptionByType(int type) const;
    bool FindObjectDescription(int type, int& id) const;
    bool HasObjectDescriptionId(int id) const;

    // Debug colour of a cell type.
    uint32_t GetMaskColour(int type) const;
    // One screen pixel per texel; only the sign of hscale is used (mirror).
    void DrawSpriteOutline(const hgeSprite* sprite, float x, float y, float hscale,
                           uint32_t colour) const;
    bool HitTestSprite(const hgeSprite* sprite, const CEntity* entity, float x, float y) const;
    static bool IsAlphanumeric(char c);

    // Enum names both ways; unknown names give the table's fallback, values
    // without a name the empty string.
    std::string GetHumanStateName(int value) const;
    int GetHumanStateId(const std::string& name) const;
    std::string GetObjectTypeName(int value) const;
    int GetObjectTypeId(const std::string& name) const;
    std::string GetFoodTypeName(int value) const;
    int GetFoodTypeId(const std::string& name) const;
    std::string GetToolTypeName(int value) const;
    int GetToolTypeId(const std::string& name) const;
    std::string GetFamilyRoleName(int value) const;
    int GetFamilyRoleId(const std::string& name) const;
    std::string GetHintName(int value) const;
    int GetHintId(const std::string& name) const;

    // The profile store (users.xml in the storage folder).
    // Null while the player is suspended.
    SPlayerProfile* GetCurrentPlayer() const;
    bool HasProfiles() const { return !profiles.empty(); }
    unsigned GetProfileCount() const { return static_cast<unsigned>(profiles.size()); }
    bool CreateProfile(const std::string& name, const SAppearance& appearance);
    bool SelectProfile(const std::string& name);
    bool DeleteProfile(const std::string& name);
    void ClearProfiles();
    // Writes users.xml through a temporary file, so a failed write leaves the
    // old file whole. Before the store has been read it writes nothing, so a
    // failed start cannot replace the stored profiles by an empty store.
    bool SaveProfiles();
    // A store that exists but is damaged (unreadable, bad XML, checksum) is
    // renamed aside (KeepFileAside: users.xml.bad, .bad.1, ...) and the
    // reason logged; false, with the profiles read before the check.
    bool LoadProfiles();
    // LoadProfiles has run (whatever its result).
    bool IsProfileStoreLoaded() const { return profileStoreLoaded; }
    // The last LoadProfiles found a store file that it could not accept and
    // set it aside; the player is to be told.
    bool WasProfileStoreDamaged() const { return profileStoreDamaged; }
    // The last LoadProfiles left out or changed values of the store
    // (CLoadRepairs) and kept a copy of it (KeepCopyAside); the main menu
    // tells the player once and clears it. While no copy could be made,
    // SaveProfiles tries again and writes nothing when it still fails.
    bool profileStoreRepaired = false;
    // The last load found the store to be a link that leads round in a loop
    // (it stays; no player can be saved through it); the main menu tells the
    // player once and clears it.
    bool profileStoreLinkLoops = false;
    // With a damaged store: it could be neither set aside nor copied, so it
    // stays and no player is saved over it; the main menu says so instead of
    // the reset, once.
    bool profileStoreNotKept = false;
    std::string GetProfileStorePath() const { return storageFolder + profileFileName; }

    std::string profileFileName;
    std::vector<std::string> menNames;
    std::vector<std::string> womenNames;
    EnumNameTable humanStateNames;
    EnumNameTable objectTypeNames;
    EnumNameTable foodTypeNames;
    EnumNameTable toolTypeNames;
    EnumNameTable familyRoleNames;
    EnumNameTable hintNames;
    // The map editor sets it while it lives: nothing placed there may mark a
    // profile, and the store itself stays as it is.
    bool playerSuspended = false;
    // Set and cleared by the play root itself; not owned.
    CPlayScreen* playScreen = nullptr;
    // Ends in a separator; file names are appended directly.
    std::string storageFolder;
    std::vector<SObjectDescription*> objectDescriptions;
    std::vector<SPlayerProfile*> profiles;
    std::map<int, std::vector<SLevelInfo*>> levelLists;
    std::vector<SDressItem*> menDress;
    std::vector<SDressItem*> menHair;
    std::vector<uint32_t> menBodyColours;
    std::vector<SDressItem*> womenDress;
    std::vector<SDressItem*> womenHair;
    std::vector<uint32_t> womenBodyColours;

private:
    void KeepDamagedStoreAside(const std::string& path, const std::string& reason);
    // After a store was read: a profile whose entry named no save of the
    // storage folder, or one another profile took first, gets the first free
    // save file and starts a new game. Each such move is a repair of the load
    // (CLoadRepairs) quoting what the entry named (namedSaves, one per
    // profile read, the last ones of the list), and a file already in the
    // slot given is kept aside (KeepSlotFileAside).
    void PlaceSaves(const std::vector<std::string>& namedSaves);
    // Sets aside the file in a save slot given to a moved profile (N.xml.bad,
    // ...); when it can be neither moved nor copied it stays and no save
    // replaces it.
    void KeepSlotFileAside(const std::string& saveFile);

    bool profileStoreLoaded = false;
    bool profileStoreDamaged = false;
    // The store read with repairs while no copy of it is kept.
    std::string repairedStore;
};

// The single instance; never null.
CGameData* GetGameData();

}  // namespace OrbinFramework
