#pragma once

#include <list>
#include <string>
#include <vector>

namespace OrbinFramework {

class CEntity;

// The one owner of all entities: updates them in joining order, draws the
// render list sorted by absolute layer then absolute order, and keeps the
// screen stack whose top is the active screen.
class CEntityManager {
public:
    CEntityManager();
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;
    ~CEntityManager();

    // Takes ownership; OnAdded runs now, updates start after the running pass.
    void Add(CEntity* e);
    void Update(float dt);
    void Render();
    void SortRenderList();
    void AddToRenderList(CEntity* e);
    void RemoveFromRenderList(CEntity* e);
    void MarkRenderListDirty() { renderListDirty = true; }

    void PushScreen(CEntity* e);
    void RemoveScreen(CEntity* e);

    CEntity* FindByName(const std::string& fullName) const;
    void KillByName(const std::string& fullName);
    void Kill(CEntity* e);

    std::vector<CEntity*> entities;
    std::vector<CEntity*> renderList;
    std::vector<CEntity*> pending;
    std::list<CEntity*> screens;
    bool renderListDirty = false;

private:
    void Purge();

    struct SSortEntry {
        float layer;
        float order;
        CEntity* entity;
    };
    std::vector<SSortEntry> sortScratch;
};

}  // namespace OrbinFramework
