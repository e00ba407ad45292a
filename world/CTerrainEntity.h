// The island world: the one entity under which everything on the island
// lives while a game is played (the map editor and the bake use one too). It
// owns the six background pictures, the object grid and the cell grid of
// 20-pixel cells, the navigation grid, the typed lists of what moves or can
// be picked up, the island's storage capacity and the tutorial hints still
// to come. Its own position is the view offset: scrolling moves the world
// and every child is drawn relative to it.
// Every creature and object in the lists is also a child of the world and is
// owned by the entity manager: the lists only point at them, and killing the
// world kills them all. Fields are public because members, buildings, panels
// and the editor read and write them directly.
#pragma once

#include "app/SCargo.h"
#include "app/SafeFileWriter.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/d2dArray.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeVector.h"
#include "world/STerrainCell.h"
#include "world/STerrainTile.h"

#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace OrbinFramework {

class CAnimationEffector;
class CChooseRegionEntity;
class CDinoEntity;
class CGopherEntity;
class CGrassEntity;
class CHintGlobalScreen;
class CHumanEntity;
class CKinderGartenEntity;
class CMouseBuildObject;
class CNet;
class CObject;
class CPositionalSoundGroup;
class CPterodactylEntity;
class CSoundTrack;
class CPuzzlePartEntity;
class CSkinesEntity;
class CStableEntity;
class CToolsEntity;
class CWaveEntity;
struct SAppearance;
struct SClickTarget;
struct SPlayerProfile;

class CTerrainEntity : public CScreenEntity {
public:
    // The background size in pixels and the range of the view offset: the
    // view scrolls 80 pixels further down than the background is tall.
    static constexpr float kMinViewX = -2272.0f;
    static constexpr float kMinViewY = -1528.0f;
    static constexpr float kCellSize = 20.0f;
    // Clicks reach the island only above this screen row; the HUD lies below.
    static constexpr float kHudTop = 468.0f;
    // The layer of messages shown over the island.
    static constexpr float kMessageLayer = 43.0f;
    // Pixels per second of a smooth scroll.
    static constexpr float kScrollSpeed = 400.0f;

    CTerrainEntity();
    // Deletes its own records; the creatures and objects die with the world
    // through the entity manager.
    ~CTerrainEntity() override;

    // Does not drive the base's fade: the world fades only with its screen.
    void Update(float dt) override;
    void Render() override;
    void Pause() override;
    void Resume() override;

    // Empties the world before an island is loaded into it; the grid size,
    // the net, the tiles, the drag, the build cursor, the open panels, the
    // scroll and the two flags stay.
    void Reset();
    // Integer division by the cell size; every cell NONE, no objects.
    void SetSize(int pixelWidth, int pixelHeight);
    int GetColumns() const { return static_cast<int>(cells.width); }
    int GetRows() const { return static_cast<int>(cells.height); }

    // View.
    static void ClampViewPosition(hgeVector& p);
    void ScrollBy(const hgeVector& delta);
    void SetViewPosition(const hgeVector& p);
    void CenterViewOn(const hgeVector& worldPoint);
    // Smooth scroll bringing the point to the screen centre. An unforced
    // request is refused while a scroll runs; a forced one is named
    // "forcibly" so the island screen's buttons leave it alone.
    bool ScrollViewTo(const hgeVector& worldPoint, bool forced);
    CAnimationEffector* GetScrollEffector() const { return scrollEffector; }
    void CancelScroll();

    // The cell under the engine's mouse, truncated; no bounds test.
    hgeVector GetMouseCell() const;
    void QueryMouseCell(hgeVector& out) const;
    void GetMouseCellInt(int& i, int& j) const;

    void RunDebugKeys(float dt);

    // Objects.
    // Null for an unknown description or an anchor off the grid.
    CObject* CreateObject(int descriptionId, const hgeVector& anchor, bool startConstruction);
    // Every object anchored at the cell, however many share it; false when
    // none is.
    bool RemoveObjectAt(const hgeVector& cell);
    // That one object, whatever else shares its cell; false when the world
    // does not hold it.
    bool RemoveObject(CObject* object);
    // First stage to second, second to finished; NONE for any other type.
    static int GetNextBuildStage(int type);
    bool CanPlaceObject(int descriptionId, const hgeVector& anchor);
    // The cells an object of the description anchored there writes into the
    // grid ('G', 'T' and 'X'), on the grid or not; none for an unknown id.
    std::vector<hgeVector> GetFootprintCells(int descriptionId, const hgeVector& anchor) const;
    bool CanDestroyObjectAt(const hgeVector& cell);
    // Null off the grid; of objects sharing the cell, the last one made.
    CObject* GetObjectAt(int i, int j) const;
    bool IsCellInGrid(int i, int j) const;
    void WriteMapLine(TiXmlElement* parent, int y1, int y2, int x, int type) const;
    int CountObjectsOfType(int type) const;
    CObject* FindObjectOfType(int type) const;

    // Cells. The grid accessors raise Orbin_Exception::Out_of_range off the
    // grid; callers test IsCellInGrid first where it matters.
    bool IsCellPassable(int i, int j) const;
    // The type test alone, for cells known to be in the grid.
    bool IsCellTypePassable(int i, int j) const;
    // The 3 x 3 area around the cell, the row above first.
    bool IsAreaPassable(int i, int j) const;
    bool IsCellFree(int i, int j) const;
    bool IsAreaFree(int i, int j) const;
    // Removes every object anchored there first; false off the grid.
    bool SetCellType(const hgeVector& cell, int type);
    // In-grid cells of the 3 x 3 area; objects and owners stay.
    void SetCellTypeAround(int i, int j, int type);
    int GetCellType(int i, int j) const { return cells.At(i, j).type; }
    bool IsPointOnScreen(const hgeVector& worldPoint) const;
    // On the part of the screen the bar leaves to the island.
    bool IsPointInView(const hgeVector& worldPoint) const;
    // The middle of a drawn shape (a screen rectangle) on that part of the
    // screen: a thing whose point lies at the view's edge may stand mostly
    // off it (a site is drawn above its point). True for an empty rectangle.
    static bool IsShapeInView(const hgeRect& screenRect);
    // Each passable left and right neighbour of deep water, column by column.
    void RebuildFishingSpots();

    // Ferns (world/CTerrainEntityGrass.cpp): made, attached, added and listed.
    CGrassEntity* AddGrass();
    // Null when no fern stands exactly on the cell.
    CGrassEntity* FindGrassAt(const hgeVector& cell) const;
    bool RemoveGrassAt(const hgeVector& cell);

    // Tools and waves (world/CTerrainEntityTools.cpp).
    // A new wave at the template's absolute position and angle, order 0.1.
    CWaveEntity* AddWave(const CWaveEntity& templateWave);
    // The first wave playing over the point; nothing when none.
    void RemoveWaveAt(const hgeVector& point);
    // The tool of the type, made hidden (layer 7) when there is none.
    CToolsEntity* FindOrAddTool(int toolType);
    CToolsEntity* FindTool(int toolType) const;
    // Null off the grid.
    CToolsEntity* FindToolAt(const hgeVector& cell) const;
    void RemoveToolAt(const hgeVector& cell);
    // A task opened the tool: the lasso shows the stable's decoy.
    void OnToolOpened(int toolType);

    // Positional sounds (world/CTerrainEntityPopulation.cpp): one group per
    // track, an entity in one group at most. Members and objects both sound.
    // A null track plays nothing; a playing track is not restarted.
    void PlayObjectSound(CSoundTrack* track, CEntity* entity);
    // Drops groups whose stream ended or whose entities left; never stops a stream.
    void UpdateObjectSounds(float dt);
    bool RemoveSoundGroup(CSoundTrack* track);
    void StopAllObjectSounds();
    void RemoveObjectFromSoundGroups(CEntity* entity);

    // Fast hints.
    // Queues the tutorial's hints, only while a game is running.
    void EnableAllFastHints();
    bool IsHintPending(int id) const;
    void RemovePendingHint(int id);
    bool CloseFastHint(int id);
    CHintGlobalScreen* GetActiveHint() const;
    bool IsTaskButtonAllowed() const;
    bool IsDragScrollAllowed() const;
    // Hint panels (world/CTerrainEntityHints.cpp). Null without a game and
    // island screen, while any panel lives, for an id not pending, for a
    // player without hints and (the first only) at x 2672 or more. A panel
    // without click-to-continue joins the list of open panels.
    CHintGlobalScreen* ShowFastHint(int id, const std::string& textKey, const hgeVector& textOffset,
                                    bool clickToContinue, const hgeVector& worldPoint, const hgeVector& panelOffset);
    CHintGlobalScreen* ShowFastHintWithPointer(int id, const std::string& textKey, const hgeVector& textOffset,
                                               bool clickToContinue, const hgeVector& screenPosition,
                                               const hgeVector& pointerPosition, float pointerAngle);
    // The driver, every frame: the damaged-save message, the hint question,
    // then the tutorial's chain.
    void UpdateFastHints(float dt);
    // The chain (world/CTerrainEntityFastHints.cpp): takes the frame's first
    // input event, then shows the first step whose gate holds and whose
    // panel opens; at most one panel per frame.
    void UpdateFastHintChain(SPlayerProfile* current, CHumanEntity* shaman, CObject* site);

    // Precious stones (world/CTerrainEntityStones.cpp).
    // Null when a totem above 0 already has a stone of that picture.
    CPuzzlePartEntity* AddPreciousStone(const std::string& texture, const hgeVector& centre, bool found, bool taken,
                                        int totem);
    // The lying stone on the cell, or null.
    CPuzzlePartEntity* FindPreciousStoneAt(const hgeVector& cell) const;
    CPuzzlePartEntity* FindTakenPreciousStone() const;
    void RemovePreciousStoneAt(const hgeVector& centre);
    void RemovePreciousStonesOfTotem(int totem);
    // True for a totem without stones.
    bool AreTotemStonesFound(int totem) const;
    // The stones of the totem not found yet appear 100, 200, 300 ... s from now.
    void OpenPreciousStones(int totem);
    // A stone lying with its anchor on the cell would meet an object's picture
    // (at its middle or a point halfway to a corner of its own): a site, a
    // building, a tree, drawn over or under it. `only` limits the test to
    // that object.
    bool IsStoneCoveredAt(const CPuzzlePartEntity& stone, const hgeVector& cell, CObject* only = nullptr);
    // The nearest cell to `from` where the stone lies free, uncovered and
    // within the shaman's reach (any reach without a shaman); false when none
    // lies within twice the stone's search reach.
    bool FindOpenStoneSpot(const CPuzzlePartEntity& stone, const hgeVector& from, hgeVector& spot);
    // Every lying stone under an object (only that one when given) moves out
    // at once to the nearest open spot.
    void MoveCoveredStonesOut(CObject* only = nullptr);

    // Tribe members (world/CTerrainEntityTribe.cpp).
    // Made at the cell, attached, layer 10, a random end year; a voice set
    // outside 1..5 is chosen among those the same sex does not use yet.
    CHumanEntity* AddHuman(const hgeVector& cell, int id, float age, bool sleeping, const SAppearance& appearance,
                           const std::string& name, int voiceSet);
    // Drops the id from every family and kills the member; nothing for an unknown id.
    void RemoveHuman(int id);
    // Keeps the sex; the rest from the catalogues of that sex.
    bool RandomizeAppearance(SAppearance& appearance);
    void SetupNewGame();
    // Largest id + 1, counting from 0.
    int NextHumanId() const;
    // Names compared in lower case.
    int CountHumansNamed(const std::string& name) const;
    // A name of the sex's list that nobody bears (case-sensitive), or "NoName".
    std::string RandomFreeName(bool isMan) const;
    CHumanEntity* FindHumanById(int id) const;
    CHumanEntity* FindShaman() const;
    CHumanEntity* FindSelectedHuman() const;
    CHumanEntity* FindUnselectedHuman() const;
    int CountHumansOfSex(bool isMan) const;
    int CountSmallChildren() const;
    // Some member's queue holds an order claiming exactly this point.
    bool IsApproachPointTaken(const hgeVector& point) const;

    // Population (world/CTerrainEntityPopulation.cpp).
    // Null, and no links, when no member is made.
    CHumanEntity* BirthBaby(CHumanEntity* first, CHumanEntity* second);
    // A man and a woman arrive at the east shore and walk inland.
    void CreateFamily();
    // The player owns the tools an order on the target needs; otherwise the
    // member shows the first missing tool's idea (and a stage the player may
    // not build gets its no-build marker) and the answer is false.
    bool CheckToolsForTarget(CHumanEntity* human, int type, CObject* target);
    // The first tool an order on the type needs that the player lacks, or
    // -1 when none is missing.
    int MissingToolFor(int type) const;

    // Wildlife (world/CTerrainEntityWildlife.cpp).
    // A dinosaur of the kind on the cell: attached, layer 10, in the list;
    // null off the grid.
    CDinoEntity* AddDinosaur(const hgeVector& cell, int kind);
    // The first dinosaur whose 3 x 3 area holds the cell frees its area,
    // leaves the list and its sound groups and dies.
    bool RemoveDinosaurAt(const hgeVector& cell);
    // A skin on a random hidden place (parked when none is found); attached,
    // in the list.
    CSkinesEntity* AddSkins();
    // Null when no skin lies on the cell.
    CSkinesEntity* FindSkinsAt(const hgeVector& cell) const;
    // A pterodactyl without an order at (0, 0): attached, in the list.
    CPterodactylEntity* AddPterodactyl();
    // Kills the dinosaurs, skins and pterodactyls and empties their lists.
    void KillWildlife();
    // A gopher on the cell: attached, in the manager and the list
    // (world/CTerrainEntityGophers.cpp).
    CGopherEntity* AddGopher(const hgeVector& cell);
    void KillGophers();

    // Clicks and orders (world/CTerrainEntityInput.cpp; the dispatcher's rows
    // are world/ClickOrderTable.cpp).
    // False while a hint panel outside the world's list is open, a building
    // is being placed, the view glides, the mouse is over the HUD, or, in a
    // game, there is no island screen or the mouse is over its task button.
    bool CanAcceptClicks() const;
    // Off for a player using hints while the shaman-hut help is pending.
    bool IsRightClickAllowed() const;
    // Looks past the incoming target at tools, precious stones, skins and
    // grass, then at the grid under the mouse. False only off the grid with
    // nothing found.
    bool PickClickTarget(hgeVector& cell, int& type, CObject*& target);
    // The tool, precious stone, skin or grass under the mouse, in that
    // order, passing over those below `above`; null when none.
    CObject* FindItemUnderMouse(const CObject* above, int& type);
    // What a click sends the selected members to: the front object under
    // the mouse, the things PickClickTarget looks at, else the grid.
    SClickTarget FindClickTarget();
    // The member a left click selects: the body under the mouse with the
    // highest order, the later of equals; null when no body is there.
    CHumanEntity* FindMemberToSelect();
    // Every selected member acts on what lies under the mouse.
    void OrderSelectedHumans(float dt);
    // The right button selects the object under the mouse.
    void HandleRightClick(float dt);

    // Save format (world/CTerrainEntitySave.cpp, world/CTerrainEntityLoad.cpp).
    // Writes the whole file through a temporary one (a failed write is logged
    // and leaves the earlier file whole), then saves the profile store every
    // time. True when the file was written. Over the file the last Load read
    // with repairs it first keeps a copy (KeepRepairedFile), and writes
    // nothing when that fails. Only the map editor writes its own islands.
    bool Save(const std::string& path, StorageFiles::Writer writer = StorageFiles::Writer::kGame);
    // The same with the document BuildSaveDocument made, for a caller that
    // looks at it first.
    bool Save(const std::string& path, const TiXmlDocument& document, StorageFiles::Writer writer);
    // Why the last Save failed (kNone after one that worked), for the notice.
    SafeFileWriter::Failure lastSaveFailure = SafeFileWriter::Failure::kNone;
    // Empties the world and rebuilds it from the file; true when it was read
    // and its checksum matches. A refusal logs one error line with the file
    // and the reason; after a checksum mismatch the island as read stays.
    // What it left out or changed is counted in loadRepairs.
    bool Load(const std::string& path);
    // Keeps a copy of the file the last Load read with repairs (KeepCopyAside:
    // N.xml.bad, .bad.1, ...), once per load: true when it is kept or none is
    // due; false when one was due and could not be made.
    bool KeepRepairedFile();
    // The document Save writes.
    void BuildSaveDocument(TiXmlDocument& document) const;
    // Why the last Load failed, "" after a success; the editor shows it.
    std::string loadError;
    // The last Load read the whole file, but its checksum did not match.
    bool loadChecksumMismatch = false;
    // Values the last Load left out or changed (CLoadRepairs); 0 when the
    // file was used as it stands.
    int loadRepairs = 0;
    // Voice sets of the members ("Music" 1..5).
    static constexpr int kVoiceSets = 5;

    // Navigation grid: a child of the world, deleted with it by the entity manager.
    CNet* net = nullptr;
    // "BG_Island__1".."6"; the records are owned.
    std::vector<STerrainTile*> tiles;
    // The current player, taken once at construction; not owned.
    SPlayerProfile* player = nullptr;
    // The running left-button drag of the view, a child; null when none.
    CChooseRegionEntity* regionDrag = nullptr;
    // A finished hut stands: the members' hunger and tiredness fall only then.
    bool hutBuilt = false;
    // The building being placed; set by the build menu, not owned.
    CMouseBuildObject* buildCursor = nullptr;
    // In order of creation.
    std::vector<CHumanEntity*> humans;
    std::vector<CDinoEntity*> dinosaurs;
    // The object anchored at each cell, or null.
    d2dArray<CObject*> objectGrid;
    d2dArray<STerrainCell> cells;
    // In order of creation.
    std::vector<CObject*> objects;
    std::vector<CPuzzlePartEntity*> preciousStones;
    std::vector<CWaveEntity*> waves;
    // The last finished kindergarten and stable created; not owned.
    CKinderGartenEntity* kinderGarten = nullptr;
    CStableEntity* stable = nullptr;
    std::vector<CGrassEntity*> grass;
    // The sum of the contents of the store buildings standing.
    SCargo storageCapacity;
    std::vector<CToolsEntity*> tools;
    std::vector<CSkinesEntity*> skins;
    std::vector<CGopherEntity*> gophers;
    // HintId values still to show, in insertion order, duplicates kept.
    std::vector<int> pendingHints;
    std::vector<CPterodactylEntity*> pterodactyls;
    std::vector<hgeVector> fishingSpots;
    // The running smooth scroll, a child; null when none.
    CAnimationEffector* scrollEffector = nullptr;
    // Owned.
    std::vector<CPositionalSoundGroup*> soundGroups;
    // Panels waiting for their action; not owned. The first is the active hint.
    std::vector<CHintGlobalScreen*> openHintPanels;
    // Set for a new game on the starting island; the hint driver clears it.
    bool newGame = false;
    // Reading the player's save failed; the hint driver clears it.
    bool loadFailed = false;
    // With loadFailed: the save named by the profile was not there at all.
    bool saveMissing = false;
    // With loadFailed: the save is a link that leads round in a loop; it stays.
    bool saveLinkLoops = false;
    // With loadFailed: the damaged save could be neither set aside nor
    // copied; it stays and is not saved over.
    bool saveNotKept = false;
    // With loadFailed: the save leads to a file of the game's installation
    // and was refused unread (with saveNotKept: it could not be set aside).
    bool saveIsInstallationFile = false;
    // With saveMissing: where the save's link points, as the message shows it;
    // empty when the save is no link.
    std::string missingSaveLink;
    // The player's save loaded with repairs and its copy is kept; the hint
    // driver tells the player once and clears it.
    bool loadRepaired = false;
private:
    // A click picks the member under the mouse, or else gives orders.
    void HandleLeftClick(float dt);
    void AddToManager(CEntity* e);
    void KillRegionDrag();
    // The file the last Load read with repairs while no copy of it is kept.
    std::string repairedFile;
};

}  // namespace OrbinFramework
