#include "framework/entity/CEntityManager.h"

#include "framework/entity/CEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {
constexpr size_t kReserved = 2048;
}

CEntityManager::CEntityManager() {
    entities.reserve(kReserved);
    renderList.reserve(kReserved);
    pending.reserve(kReserved);
}

CEntityManager::~CEntityManager() {
    // Screens that call RemoveScreen from their destructors must find it empty.
    screens.clear();
    // Slots are nulled before each delete so that destructors which look
    // entities up never meet a freed pointer.
    for (size_t i = 0; i < entities.size(); ++i) {
        CEntity* e = entities[i];
        entities[i] = nullptr;
        delete e;
    }
    entities.clear();
    renderList.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        CEntity* e = pending[i];
        pending[i] = nullptr;
        delete e;
    }
    pending.clear();
}

void CEntityManager::Add(CEntity* e) {
    if (!e) return;
    pending.push_back(e);
    e->OnAdded();
}

void CEntityManager::Purge() {
    bool removed = false;
    for (size_t i = 0; i < entities.size(); ++i) {
        CEntity* e = entities[i];
        if (!e || e->IsAlive()) continue;
        if (!screens.empty()) {
            if (screens.back() == e) {
                screens.pop_back();
                if (!screens.empty()) screens.back()->OnActivate();
            } else {
                screens.remove(e);
            }
        }
        if (e->inRenderList) {
            auto it = std::find(renderList.begin(), renderList.end(), e);
            if (it != renderList.end()) renderList.erase(it);
        }
        // The slot is emptied before the destructor runs, which may kill or
        // look up other entities; the empty slots are closed up afterwards.
        entities[i] = nullptr;
        delete e;
        removed = true;
    }
    if (removed) {
        entities.erase(std::remove(entities.begin(), entities.end(), nullptr), entities.end());
    }
}

void CEntityManager::Update(float dt) {
    Purge();

    // Additions during this pass wait in pending; kills only set a flag.
    const size_t n = entities.size();
    for (size_t i = 0; i < n; ++i) {
        CEntity* e = entities[i];
        if (e && e->updatable && !e->dead && !e->IsPaused()) e->Update(dt);
    }

    for (size_t i = 0; i < pending.size(); ++i) {
        CEntity* e = pending[i];
        entities.push_back(e);
        e->UpdateRenderList();
    }
    pending.clear();
}

void CEntityManager::Render() {
    if (renderListDirty) SortRenderList();
    for (size_t i = 0; i < renderList.size(); ++i) {
        CEntity* e = renderList[i];
        if (e->IsAlive()) e->Render();
    }
}

void CEntityManager::SortRenderList() {
    // Each key walks the parent chain, so compute it once per entry.
    sortScratch.clear();
    sortScratch.reserve(renderList.size());
    for (CEntity* e : renderList) {
        SSortEntry entry{0.0f, 0.0f, e};
        e->GetAbsoluteLayerOrder(entry.layer, entry.order);
        sortScratch.push_back(entry);
    }
    std::sort(sortScratch.begin(), sortScratch.end(), [](const SSortEntry& a, const SSortEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
    for (size_t i = 0; i < sortScratch.size(); ++i) renderList[i] = sortScratch[i].entity;
    renderListDirty = false;
}

void CEntityManager::AddToRenderList(CEntity* e) {
    // The flag mirrors membership, which saves a linear search.
    if (!e || e->inRenderList) return;
    renderList.push_back(e);
    e->inRenderList = true;
    renderListDirty = true;
}

void CEntityManager::RemoveFromRenderList(CEntity* e) {
    auto it = std::find(renderList.begin(), renderList.end(), e);
    if (it == renderList.end()) return;
    e->inRenderList = false;
    renderList.erase(it);
}

void CEntityManager::PushScreen(CEntity* e) {
    if (!screens.empty()) screens.back()->OnDeactivate();
    screens.push_back(e);
    e->OnActivate();
}

void CEntityManager::RemoveScreen(CEntity* e) {
    if (screens.empty()) return;
    e->OnDeactivate();
    if (screens.back() == e) {
        screens.pop_back();
        if (!screens.empty()) screens.back()->OnActivate();
    } else {
        screens.remove(e);
    }
}

CEntity* CEntityManager::FindByName(const std::string& fullName) const {
    if (fullName.empty()) return nullptr;
    for (CEntity* e : entities) {
        if (e && e->GetFullName() == fullName) return e;
    }
    return nullptr;
}

void CEntityManager::KillByName(const std::string& fullName) {
    if (CEntity* e = FindByName(fullName)) e->Kill();
}

void CEntityManager::Kill(CEntity* e) {
    if (e && std::find(entities.begin(), entities.end(), e) != entities.end()) e->Kill();
}

}  // namespace OrbinFramework
