// Base of everything that stands on the island's cell grid: palms, huts and
// their construction stages, depots, totems, tools and the rest. It ties a
// scene entity to an object description: its sprite, its anchor cell and
// world, the use of the description's resource group, the outline under the
// mouse and a short flash, the pixel-exact hit test of its sprite, the construction state with its work steps, its part of the
// save file and the deletion question.
// Owned by the entity manager once added; the world's lists and grids only
// point at it. Fields are public because the world and the subclasses read
// and write them directly.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CTimerListener.h"
#include "framework/hge/hgeVector.h"

#include <string>
#include <vector>

class hgeSprite;
class TiXmlElement;

namespace OrbinFramework {

class CNoBuildEntity;
class CProgressBuildEntity;
class CResourceGroupCounter;
class CSoundTrack;
class CTerrainEntity;
class CTimer;
struct SBuildState;
struct SCargo;
struct SObjectDescription;

class CObject : public CEntity, public CTimerListener, public CQuestionListener {
public:
    // Timer and event of the flash.
    static constexpr int kBlinkTimerId = 1;
    static constexpr int kBlinkEndEvent = 101;
    static constexpr float kBlinkSeconds = 0.4f;

    // Sprite and resource group from the description (which may be null);
    // layer 10, the given order and pixel position.
    CObject(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    // For subclasses that make their own sprite.
    CObject();
    ~CObject() override;

    void Update(float dt) override;
    void Render() override;

    // The own sprite as Render draws it (the flash included), no outline.
    void RenderSprite();
    virtual void RenderHighlight(hgeSprite* s);
    virtual void SetCell(const hgeVector& c);
    virtual void SetSelected(bool s);
    // One worker's step on a construction. Returns the object of the next
    // stage when this step completed the stage, else null; a missing
    // material is named in message ("IdeasNoWood", ...).
    virtual CObject* BuildStep(float work, std::string& message);
    virtual bool IsMouseOver();
    // The mouse cell lies in the footprint's rectangle, whatever the character.
    virtual bool IsMouseCellInFootprint();
    virtual void StartBlink();
    // NONE without description.
    virtual int GetType() const;
    // Fills the "object" element the world made: "i", "j", "id", "build_obj".
    virtual bool Save(TiXmlElement* element);
    // Reads "build_obj" back, if present; the world made the object already.
    virtual bool Load(const TiXmlElement* element);
    virtual void AskDelete();

    void OnTimer(int timerId, int eventId) override;
    void OnAnswer(const std::string& dialogName, bool yes) override;

    const hgeVector& GetCell() const { return cell; }
    // Takes the island screen's world when a game is running; otherwise the
    // world stays as it is (objects also live outside a game).
    void BindToWorld();
    void SetSprite(const std::string& resourceName);
    void DeleteSprite();
    // The description's contents, or null.
    SCargo* GetResources() const;
    // The mouse over a texel of the drawn sprite whose alpha is above 0.
    bool HitTestSprite(hgeSprite* s);
    // The same for a screen point.
    bool HitTestSpriteAt(hgeSprite* s, float x, float y);
    // Starts the build state of the given stage; nothing without its description.
    void BeginConstruction(int type);
    // Markers (world/CObjectMarkers.cpp). Each replaces its older one.
    void CreateProgressBar();
    void CreateNoBuildMarker();
    // In under the mouse, out otherwise, at 2 per second.
    void FadeProgressBar(float dt);
    // Drops the no-build marker once its blink has run.
    void EndNoBuildMarker();
    void SetSoundTrack(CSoundTrack* track);
    void StopSound();
    bool CanBeDestroyed();
    void AcquireResourceGroup();
    void ReleaseResourceGroup();

    // The objects' own use counts of resource groups, apart from the
    // mini-games' counter.
    static CResourceGroupCounter& ResourceGroupUses();
    // The mini-game that the first work on a first building stage opens
    // while the player has not opened it yet; 0 for none.
    static int FirstWorkMiniGame(int type);

    // Owned; may be null.
    hgeSprite* sprite = nullptr;
    int descriptionId = 0;
    // Owned by the game data; may be null.
    SObjectDescription* description = nullptr;
    // The anchor cell.
    hgeVector cell{0.0f, 0.0f};
    // Owned; present only while under construction.
    SBuildState* buildState = nullptr;
    // The footprint's 'G' cells, filled by the world when it places the object.
    std::vector<hgeVector> gatherCells;
    // -1 for none.
    int resourceGroup = -1;
    // Children, killed with the object; may be null.
    CProgressBuildEntity* progressBar = nullptr;
    CTimer* blinkTimer = nullptr;
    // Not owned; null outside a game unless the world that made it set it.
    CTerrainEntity* world = nullptr;
    // Not owned.
    CSoundTrack* soundTrack = nullptr;
    // A child; may be null.
    CNoBuildEntity* noBuildMarker = nullptr;
    bool selected = false;
};

}  // namespace OrbinFramework
