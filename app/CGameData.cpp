/*
 * Keeps the data the whole game shares behind one instance: catalogues read at start, name tables
 * for enum values, pixel tests on sprites and the player profiles. The catalogue loaders fill
 * lists of owned pointers that live until the instance is destroyed. The profiles travel through
 * one XML store: LoadProfiles reads and verifies it, PlaceSaves then gives each profile a save
 * file of its own, and SaveProfiles writes the list back under a new checksum. What LoadProfiles
 * finds is left in member flags, and an empty list is written only after it has run.
 */
#include "app/CGameData.h"

#include "app/CDressCodeParser.h"
#include "app/CLoadRepairs.h"
#include "app/CMapParser.h"
#include "app/CSaveFailureNotice.h"
#include "app/FamilyRole.h"
#include "app/FoodType.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/KeepFileAside.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/SafeFileWriter.h"
#include "app/StorageNames.h"
#include "app/TextureAlphaReader.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/CEntity.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "framework/xml/LoadXmlDocument.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"

#include <cstdio>
#include <set>
#include <cerrno>
#include <sys/stat.h>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Empties the list after freeing its items, so that a reload or the destructor cannot free the
// same pointer twice.
template <typename T>
void DeleteAll(std::vector<T*>& list) {
    for (T* item : list) delete item;
    list.clear();
}

// Follows links, so a link whose target is gone counts as no file, while a folder counts as one.
bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// What the parser found wrong, with the size, so an empty file and a cut
// one are told apart.
// `refused` is the reason the bytes were refused before parsing, if they were.
std::string WhyUnparsable(const std::string& path, const TiXmlDocument& doc, const std::string& refused) {
    // A file that was not read at all (a FIFO, too large, no permission)
    // says so in its own words.
    if (doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE)
        return refused.empty() ? std::string("cannot be read") : refused;
    struct stat st;
    // A size of -1 means the file could not be examined; only a true 0 is reported as empty.
    const long long size = ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    if (size == 0) return "is empty (0 bytes)";
    std::string why = "does not parse: " + (refused.empty() ? std::string(doc.ErrorDesc()) : refused);
    // Bytes refused before parsing have no position, so row and column are added only for an error
    // the parser itself placed.
    if (refused.empty() && doc.ErrorRow() > 0 && doc.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
        why += " at line " + std::to_string(doc.ErrorRow()) + ", column " + std::to_string(doc.ErrorCol());
    return why + " (file of " + std::to_string(size) + " bytes)";
}

// Writes to both logs. The interface taken by hgeCreate is counted, so each call here is paired
// with a Release.
void LogError(const std::string& text) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("ERORR: %s", text.c_str());
    hge->Release();
    GetHtmlLog()->Error(text);
}

}  // namespace

CGameData* GetGameData() {
    // Built on first use, so other static objects may reach it safely.
    static CGameData instance;
    return &instance;
}

CGameData::CGameData() : profileFileName(kProfileStoreName) {
    FillHumanStateNames(humanStateNames);
    FillObjectTypeNames(objectTypeNames);
    FillFoodTypeNames(foodTypeNames);
    FillToolTypeNames(toolTypeNames);
    FillFamilyRoleNames(familyRoleNames);
    FillHintNames(hintNames);
}

// Frees the pointer lists only; the body colours are plain values. Profiles are not saved here:
// the destructor of CGameApp does that while they still exist.
CGameData::~CGameData() {
    DeleteAll(objectDescriptions);
    DeleteAll(profiles);
    for (auto& entry : levelLists) DeleteAll(entry.second);
    levelLists.clear();
    DeleteAll(menDress);
    DeleteAll(menHair);
    DeleteAll(womenDress);
    DeleteAll(womenHair);
}

// The namespace qualifier picks the free function; a bare GetEngine() would find this method and
// call itself without end.
CEngine* CGameData::GetEngine() const { return OrbinFramework::GetEngine(); }

// Needs the play root and the island screen, which come with the island
// world; until then there is never an island screen.
CTerrainScreen* CGameData::GetTerrainScreen() const { return playScreen ? playScreen->gameScreen : nullptr; }

// Null as long as there is no island screen, so callers have to test the result.
CTerrainEntity* CGameData::GetTerrain() const {
    CTerrainScreen* screen = GetTerrainScreen();
    return screen ? screen->world : nullptr;
}

// ---- Static data ---------------------------------------------------------

void CGameData::LoadIslandCatalogues() {
    // No result is looked at: a catalogue that cannot be read does not stop the start. The dress
    // lists are appended to and not cleared first, so this is meant to run once.
    LoadNames("data\\Text\\name.xml");
    LoadObjectDescriptions("data\\Map\\map_hut.xml");
    LoadObjectDescriptions("data\\Map\\map_tree.xml");
    LoadObjectDescriptions("data\\Map\\map_totem.xml");
    LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
    LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
}

bool CGameData::LoadNames(const std::string& path) {
    // Cleared before the file is opened, so a failed load leaves both lists empty instead of
    // keeping old names.
    menNames.clear();
    womenNames.clear();
    TiXmlDocument doc;
    if (!LoadXmlDocument(path, doc)) {
        LogError("Can't load name list (" + path + "): " + doc.ErrorDesc());
        return false;
    }
    const TiXmlElement* root = TiXmlHandle(&doc).FirstChildElement("Name").ToElement();
    // A readable document without a Name root gives empty lists and still counts as loaded.
    if (!root) return true;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* text = e->GetText();
        // GetText is null for an element without text; such an entry is kept as an empty name.
        std::string value = text ? text : "";
        if (e->ValueStr() == "woman") womenNames.push_back(value);
        else if (e->ValueStr() == "man") menNames.push_back(value);
    }
    return true;
}

bool CGameData::LoadObjectDescriptions(const std::string& path) {
    CMapParser* parser = new CMapParser();
    bool ok = ParseXMLFile(path, *parser);
    delete parser;
    return ok;
}

void CGameData::LoadDressCatalogue(bool isMan, const std::string& path) {
    // The sex is settled here alone, by the three lists handed over; the parser does not know
    // which one it fills.
    CDressCodeParser* parser = isMan
        ? new CDressCodeParser(&menDress, &menHair, &menBodyColours)
        : new CDressCodeParser(&womenDress, &womenHair, &womenBodyColours);
    ParseXMLFile(path, *parser);
    delete parser;
}

bool CGameData::LoadLevelList(const std::string& path, int gameId) {
    // Indexing creates the entry even when the file then fails to load. GetLevelCount answers 0
    // for such a game, not the 1 it gives a game that was never loaded.
    std::vector<SLevelInfo*>& list = levelLists[gameId];
    // A reload frees the old entries, so pointers obtained from GetLevelPath do not outlive it.
    DeleteAll(list);
    TiXmlDocument doc;
    if (!LoadXmlDocument(path, doc)) {
        LogError("Can't load level list (" + path + "): " + doc.ErrorDesc());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) return true;
    for (const TiXmlElement* e = root->FirstChildElement("level"); e; e = e->NextSiblingElement()) {
        SLevelInfo* info = new SLevelInfo();
        list.push_back(info);
        // A missing child leaves the member at the default of SLevelInfo; a child without text is
        // read as an empty string.
        const TiXmlElement* child = e->FirstChildElement("path");
        if (child) info->path = child->GetText() ? child->GetText() : "";
        if ((child = e->FirstChildElement("x"))) info->x = StringToFloat(child->GetText() ? child->GetText() : "");
        if ((child = e->FirstChildElement("y"))) info->y = StringToFloat(child->GetText() ? child->GetText() : "");
    }
    return true;
}

// A game without a list counts as having one level, although GetLevelPath returns null for it;
// code that loops up to this count still has to test each entry.
unsigned CGameData::GetLevelCount(int gameId) const {
    auto it = levelLists.find(gameId);
    return it == levelLists.end() ? 1u : static_cast<unsigned>(it->second.size());
}

// The index starts at 0, and one past the end gives null. The entry stays owned by the list.
SLevelInfo* CGameData::GetLevelPath(int gameId, unsigned index) const {
    auto it = levelLists.find(gameId);
    if (it == levelLists.end() || index >= it->second.size()) return nullptr;
    return it->second[index];
}

SObjectDescription* CGameData::GetObjectDescriptionById(int id) const {
    for (SObjectDescription* d : objectDescriptions)
        if (d->id == id) return d;
    return nullptr;
}

// When several descriptions share a type, the first in list order wins.
SObjectDescription* CGameData::GetObjectDescriptionByType(int type) const {
    for (SObjectDescription* d : objectDescriptions)
        if (d->type == type) return d;
    return nullptr;
}

// The id is written only on success; after false it still holds what the caller put there.
bool CGameData::FindObjectDescription(int type, int& id) const {
    SObjectDescription* d = GetObjectDescriptionByType(type);
    if (!d) return false;
    id = d->id;
    return true;
}

bool CGameData::HasObjectDescriptionId(int id) const { return GetObjectDescriptionById(id) != nullptr; }

// ---- Small services ------------------------------------------------------

uint32_t CGameData::GetMaskColour(int type) const {
    switch (type) {
        case IMPASSABILITY: return 0xFFFF0000u;
        case PASSABILITY: return 0xFF99BB33u;
        case DEEP_WATER: return 0xFF0000FFu;
        // The top byte is the alpha: 0x2F is 47 of 255, so this colour is faint while the others
        // are opaque.
        case NONE: return 0x2F000000u;
        default: return 0xFF00FF99u;
    }
}

// Works in two passes: while the texture is locked, the points just outside the solid pixels are
// collected; after the unlock they are drawn. A point that touches two solid pixels is collected
// and drawn twice.
void CGameData::DrawSpriteOutline(const hgeSprite* sprite, float x, float y, float hscale,
                                  uint32_t colour) const {
    if (!sprite) return;
    float tx, ty, width, height, hotX, hotY;
    sprite->GetTextureRect(&tx, &ty, &width, &height);
    sprite->GetHotSpot(&hotX, &hotY);
    HGE* hge = hgeCreate(HGE_VERSION);
    HTEXTURE tex = sprite->GetTexture();
    TextureAlphaReader alpha;
    alpha.bits = hge->Texture_LockAlpha(tex, &alpha.pitch, &alpha.width, &alpha.height);
    if (!alpha.bits) {
        hge->Release();
        return;
    }
    struct Point {
        float x, y;
    };
    std::vector<Point> points;
    points.reserve(1000);
    // Takes coordinates inside the sprite's own rectangle and shifts them to its place in the
    // texture, which may hold other pictures beside it.
    auto at = [&](float c, float r) { return alpha.At(c + tx, r + ty); };
    for (float r = 0.0f; r < height; r += 1.0f) {
        for (float c = 0.0f; c < width; c += 1.0f) {
            // A pixel is solid above alpha 100, and a neighbour is outside below 100. A neighbour
            // of exactly 100 is neither, so it gets no outline point.
            if (at(c, r) <= 100) continue;
            // The bounds test comes first, so no pixel of a neighbouring picture is read and a
            // solid pixel at the rim still gets its outline. With a width of 32, a solid pixel in
            // column 31 gives a point at 32.
            if (!(c + 1.0f < width) || at(c + 1.0f, r) < 100) points.push_back({c + 1.0f, r});
            if (c - 1.0f < 0.0f || at(c - 1.0f, r) < 100) points.push_back({c - 1.0f, r});
            if (r - 1.0f < 0.0f || at(c, r - 1.0f) < 100) points.push_back({c, r - 1.0f});
            if (!(r + 1.0f < height) || at(c, r + 1.0f) < 100) points.push_back({c, r + 1.0f});
        }
    }
    hge->Texture_UnlockAlpha(tex);
    bool mirrored = hscale < 0.0f;
    // Mirroring turns the picture about its hot spot. With width 32, hot spot 10 and a point at 4,
    // the plain offset is 4 - 10 = -6, the mirrored one (32 - 4) - (32 - 10) = 6. Only the sign of
    // hscale matters; its size does not stretch the outline.
    float anchorX = mirrored ? width - hotX : hotX;
    for (const Point& p : points) {
        float px = (mirrored ? width - p.x : p.x) - anchorX + x;
        float py = p.y - hotY + y;
        // A line one pixel across and down serves as the dot for one outline point.
        hge->Gfx_RenderLine(px, py, px + 1.0f, py + 1.0f, colour, 0.5f);
    }
    hge->Release();
}

// The bounding box is tested first, so the texture is locked only for points that can hit at all.
bool CGameData::HitTestSprite(const hgeSprite* sprite, const CEntity* entity, float x, float y) const {
    if (!sprite || !entity) return false;
    hgeRect box;
    sprite->GetBoundingBoxEx(entity->GetAbsoluteX(), entity->GetAbsoluteY(), entity->GetAbsoluteAngle(),
                             entity->GetScaleX(), entity->GetScaleY(), &box);
    if (!box.TestPoint(x, y)) return false;
    float tx, ty, width, height;
    sprite->GetTextureRect(&tx, &ty, &width, &height);
    // The point lies inside the box, so the difference is not negative and the cast rounds down: x
    // = 10.7 in a box starting at 8.0 gives column 2.
    int lx = static_cast<int>(x - box.x1);
    int ly = static_cast<int>(y - box.y1);
    // A mirrored entity shows its columns in reverse: with width 32, column 5 on screen is read at
    // 27.
    if (entity->GetScaleX() == -1.0f) lx = static_cast<int>(width - float(lx));
    HGE* hge = hgeCreate(HGE_VERSION);
    HTEXTURE tex = sprite->GetTexture();
    TextureAlphaReader alpha;
    alpha.bits = hge->Texture_LockAlpha(tex, &alpha.pitch, &alpha.width, &alpha.height);
    // Any alpha above 0 is a hit, so faint edges can be clicked although DrawSpriteOutline ignores
    // alpha up to 100.
    bool hit = alpha.At(tx + float(lx), ty + float(ly)) != 0;
    if (alpha.bits) hge->Texture_UnlockAlpha(tex);
    hge->Release();
    return hit;
}

// Compares plain ASCII ranges whatever the locale; accented letters and the bytes of multi-byte
// characters give false.
bool CGameData::IsAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ---- Enum names ----------------------------------------------------------

std::string CGameData::GetHumanStateName(int v) const { return EnumValueToName(humanStateNames, v); }
int CGameData::GetHumanStateId(const std::string& n) const {
    return EnumNameToValue(humanStateNames, n, NONE_STATE);
}
std::string CGameData::GetObjectTypeName(int v) const { return EnumValueToName(objectTypeNames, v); }
int CGameData::GetObjectTypeId(const std::string& n) const { return EnumNameToValue(objectTypeNames, n, NONE); }
std::string CGameData::GetFoodTypeName(int v) const { return EnumValueToName(foodTypeNames, v); }
int CGameData::GetFoodTypeId(const std::string& n) const {
    return EnumNameToValue(foodTypeNames, n, WANT_EAT_NONE);
}
std::string CGameData::GetToolTypeName(int v) const { return EnumValueToName(toolTypeNames, v); }
int CGameData::GetToolTypeId(const std::string& n) const { return EnumNameToValue(toolTypeNames, n, kNoTool); }
std::string CGameData::GetFamilyRoleName(int v) const { return EnumValueToName(familyRoleNames, v); }
int CGameData::GetFamilyRoleId(const std::string& n) const { return EnumNameToValue(familyRoleNames, n, KINDER); }
std::string CGameData::GetHintName(int v) const { return EnumValueToName(hintNames, v); }
int CGameData::GetHintId(const std::string& n) const { return EnumNameToValue(hintNames, n, HINT_NONE); }

// ---- Profile store -------------------------------------------------------

SPlayerProfile* CGameData::GetCurrentPlayer() const {
    // Suspension hides the player without touching the active flags, so the same profile is
    // current again once it ends.
    if (playerSuspended) return nullptr;
    for (SPlayerProfile* p : profiles)
        if (p->active) return p;
    return nullptr;
}

bool CGameData::CreateProfile(const std::string& name, const SAppearance& appearance) {
    // Names have to be unique because SelectProfile and DeleteProfile find a profile by its name
    // alone.
    for (SPlayerProfile* p : profiles)
        if (p->name == name) return false;
    // The lowest slot that no profile names is used: with slots 1 and 3 taken, the new profile
    // gets 2. Only the list is asked, not the disk.
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        std::string file = storageFolder + SaveFileName(slot);
        bool taken = false;
        for (SPlayerProfile* p : profiles)
            if (p->save_file == file) taken = true;
        if (taken) continue;
        SPlayerProfile* profile = new SPlayerProfile(name, file);
        profile->SetAppearance(appearance);
        // The profile joins the list without being made the active one here; that is the work of
        // SelectProfile.
        profiles.push_back(profile);
        return true;
    }
    // All slots are in use. The caller gets the same false as for a name already taken.
    return false;
}

bool CGameData::SelectProfile(const std::string& name) {
    SPlayerProfile* found = nullptr;
    for (SPlayerProfile* p : profiles)
        if (p->name == name) {
            found = p;
            break;
        }
    // An unknown name leaves before any flag changes, so the current player stays selected.
    if (!found) return false;
    // All flags are cleared first, as GetCurrentPlayer takes the first active profile it meets and
    // a second one would never be reached.
    for (SPlayerProfile* p : profiles) p->active = false;
    found->active = true;
    return true;
}

bool CGameData::DeleteProfile(const std::string& name) {
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (profiles[i]->name != name) continue;
        // Pointers to this profile, such as one from GetCurrentPlayer, are dead from here on.
        delete profiles[i];
        profiles.erase(profiles.begin() + static_cast<long>(i));
        // When the deleted profile was the active one, the first of the rest takes over.
        if (!profiles.empty() && !GetCurrentPlayer()) profiles.front()->active = true;
        return true;
    }
    return false;
}

void CGameData::ClearProfiles() { DeleteAll(profiles); }

bool CGameData::SaveProfiles() {
    if (!profileStoreLoaded && profiles.empty()) {
        // The store was never read (a failed start): what is on disk stays.
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->System_Log("-WARNING: Profile store was not read; %s is left as it is.",
                        GetProfileStorePath().c_str());
        hge->Release();
        return true;
    }
    // Still set only when LoadProfiles repaired the store but could not copy the original. The
    // copy is tried again, and without it the save is refused, since writing would destroy the
    // only unrepaired version.
    if (!repairedStore.empty() && KeepCopyAside(repairedStore).empty()) return false;
    repairedStore.clear();
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* main = new TiXmlElement("Main");
    doc.LinkEndChild(main);
    TiXmlElement* users = new TiXmlElement("AllUsers");
    main->LinkEndChild(users);
    for (SPlayerProfile* p : profiles) {
        TiXmlElement* player = new TiXmlElement("player");
        users->LinkEndChild(player);
        p->WriteXml(player);
    }
    TiXmlElement* crc = new TiXmlElement("crc");
    // Computed once all players are in the tree, as it covers the whole AllUsers element. The crc
    // element stands beside that element, so it does not change the sum it stores.
    crc->LinkEndChild(new TiXmlText(IntToString(ComputeXmlChecksum(*users))));
    main->LinkEndChild(crc);
    SafeFileWriter::Failure why;
    const bool written = SafeFileWriter::WriteDocument(GetProfileStorePath(), doc, &why);
    // Successes are reported as well as failures, so the notice knows the outcome of the latest
    // write.
    GetSaveFailureNotice()->RecordPlayersSave(GetProfileStorePath(), written, why);
    return written;
}

// False covers both a missing store and one that was refused; WasProfileStoreDamaged tells them
// apart. Entries are read before the checksum is compared, so after false the list may already
// hold profiles, and the caller has to clear it, as CGameApp::Init does.
bool CGameData::LoadProfiles() {
    // Set even if the load fails below: from now on an empty list is a real state that
    // SaveProfiles may write.
    profileStoreLoaded = true;
    profileStoreDamaged = false;
    profileStoreRepaired = false;
    repairedStore.clear();
    profileStoreLinkLoops = false;
    profileStoreNotKept = false;
    std::string path = PathResolver::Resolve(GetProfileStorePath());
    struct stat st;
    // lstat looks at the link itself and stat follows it. Only a loop gives ELOOP; a link to a
    // missing target falls through to the next test and counts as no store. errno has to be read
    // directly after the failing stat.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0 && errno == ELOOP) {
        // Never renamed as if kept, never written through: the menu says so
        // once, for this load and every save that fails through it.
        profileStoreLinkLoops = true;
        LogError("Profile store " + path + " is a link that leads round in a loop; it stays as it is, and the game "
                 "starts without its profiles, which cannot be saved until the link is mended");
        GetSaveFailureNotice()->RecordToldFailure(CSaveFailureNotice::kPlayers, SafeFileWriter::Failure::kLinkLoop);
        return false;
    }
    if (!FileExists(path)) return false;

    TiXmlDocument doc;
    std::string refused;
    if (!LoadXmlDocument(path, doc, refused)) {
        KeepDamagedStoreAside(path, WhyUnparsable(path, doc, refused));
        return false;
    }
    TiXmlElement* main = TiXmlHandle(&doc).FirstChildElement("Main").ToElement();
    TiXmlElement* users = main ? main->FirstChildElement("AllUsers") : nullptr;
    // Created before the entries are read, so that repairs reported on the way, such as those of
    // PlaceSaves, appear in Count() at the end.
    CLoadRepairs repairs("Profile store " + path);
    // What each entry named as its save, for the log.
    std::vector<std::string> namedSaves;
    if (users) {
        int count = 0;
        // Counted ahead of reading, so an oversized store creates no profiles. PlaceSaves also
        // relies on the limit: with more profiles than slots, some could not get a file.
        for (TiXmlElement* e = users->FirstChildElement("player"); e; e = e->NextSiblingElement("player")) ++count;
        if (count > kSaveSlots) {
            KeepDamagedStoreAside(path, "holds " + std::to_string(count) + " profiles; the game makes at most " +
                                            std::to_string(kSaveSlots));
            return false;
        }
        for (TiXmlElement* e = users->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (e->ValueStr() != "player") continue;
            SPlayerProfile* profile = new SPlayerProfile();
            profile->ReadXml(e);
            profiles.push_back(profile);
            // Added in step with the profile, even when the attribute is missing, because
            // PlaceSaves pairs the two lists by position.
            namedSaves.push_back(e->Attribute("save_file") ? e->Attribute("save_file") : "");
        }
    }
    const TiXmlElement* crc = main ? main->FirstChildElement("crc") : nullptr;
    if (!users) {
        KeepDamagedStoreAside(path, "has no player list (Main/AllUsers)");
        return false;
    }
    if (!crc || !crc->GetText()) {
        KeepDamagedStoreAside(path, "has no checksum (Main/crc)");
        return false;
    }
    // Only the low byte counts, read as signed: the texts "-3" and "253" both give -3.
    int8_t stored = static_cast<int8_t>(StringToInt(crc->GetText()) & 0xFF);
    int8_t computed = ComputeXmlChecksum(*users);
    if (stored != computed) {
        KeepDamagedStoreAside(path, "fails its checksum (stored " + std::to_string(stored) + ", computed " +
                                        std::to_string(computed) + "): it was changed outside the game");
        return false;
    }
    // Waits for the checksum to match, because it can set island files aside, which a store that
    // is then refused should not cause.
    PlaceSaves(namedSaves);
    if (repairs.Count() > 0) {
        // The file as read is kept before anything writes over it.
        profileStoreRepaired = true;
        repairedStore = path;
        // An empty result means no copy was made; repairedStore then stays set, and SaveProfiles
        // tries again before it writes.
        if (!KeepCopyAside(path).empty()) repairedStore.clear();
    }
    return true;
}

// Runs in two passes. Every profile with a usable file of its own claims it first, so that one
// without a file cannot take a slot named further down the list. If three profiles name slot 2,
// slot 2 and nothing, and there are at least three slots, the first keeps 2, the second gets 1 and
// the third 3.
void CGameData::PlaceSaves(const std::vector<std::string>& namedSaves) {
    // The profiles just read are the last ones of the list.
    const size_t first = profiles.size() - namedSaves.size();
    std::set<std::string> taken;
    std::vector<size_t> homeless;
    for (size_t k = 0; k < namedSaves.size(); ++k) {
        const std::string& file = profiles[first + k]->save_file;
        // insert reports false for a file already claimed, so of two profiles naming the same file
        // the earlier one keeps it.
        if (file.empty() || !taken.insert(file).second) homeless.push_back(k);
    }
    for (size_t k : homeless) {
        SPlayerProfile* p = profiles[first + k];
        for (int slot = 1; slot <= kSaveSlots; ++slot) {
            const std::string file = storageFolder + SaveFileName(slot);
            // The insert both tests the slot and claims it. A free one is found, since
            // LoadProfiles admits no more profiles than there are slots.
            if (taken.insert(file).second) {
                p->save_file = file;
                break;
            }
        }
        p->SetSave(false);
        // A repair: the store as read is kept and the player told.
        CLoadRepairs::Report("profile " + QuotedForLog(p->name) + " names its save " +
                             QuotedForLog(namedSaves[k]) +
                             ", which is no save file of the storage folder or another profile's; the profile "
                             "starts a new game in " + p->save_file);
        KeepSlotFileAside(p->save_file);
    }
}

void CGameData::KeepSlotFileAside(const std::string& saveFile) {
    // The store no longer names the island in that slot, but it may be one a
    // profile lost: it is kept before the new game's first save replaces it.
    const std::string path = PathResolver::Resolve(saveFile);
    struct stat st;
    // Looks at the entry itself, so a link with a missing target is still set aside; when nothing
    // is there, nothing has to be kept.
    if (::lstat(path.c_str(), &st) != 0) return;
    if (KeepDamagedAside(path)) return;
    LogError("Saved island " + path + " could be neither set aside nor copied; it stays as it is, and the new game "
             "of the profile given it is not saved over it");
}

// The shared end of every load that refuses the store's contents. The reason continues the logged
// sentence after the path, so it starts with a verb. The caller still has to return false itself.
void CGameData::KeepDamagedStoreAside(const std::string& path, const std::string& reason) {
    profileStoreDamaged = true;
    LogError("Profile store " + path + " " + reason + "; the game starts without its profiles");
    if (KeepDamagedAside(path)) return;
    // Neither moved nor copied: it stays, no save replaces it, and the menu
    // says so once, for the load and the saves.
    profileStoreNotKept = true;
    GetSaveFailureNotice()->RecordToldFailure(CSaveFailureNotice::kPlayers, SafeFileWriter::Failure::kDamagedNotKept);
    LogError("Profile store " + path + " could be neither set aside nor copied; it stays as it is, and no player "
             "is saved over it");
}

}  // namespace OrbinFramework
