/*
 * Counts the users of each resource group, so that the first AddRef precaches it and the last
 * Release purges it. Each AddRef needs its own Release: after two of them, the first Release only
 * lowers the count to 1.
 */
#include "framework/gui/CResourceGroupCounter.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/hge/hgeResourceManager.h"

namespace OrbinFramework {

namespace {

hgeResourceManager* Resources() {
    CEngine* engine = GetGameData()->GetEngine();
    return engine ? engine->resources : nullptr;
}

}  // namespace

void CResourceGroupCounter::AddRef(int group) {
    auto it = m_users.find(group);
    if (it != m_users.end()) {
        ++it->second;
        return;
    }
    m_users[group] = 1;
    if (hgeResourceManager* resources = Resources()) resources->Precache(group);
}

void CResourceGroupCounter::Release(int group) {
    auto it = m_users.find(group);
    // A group without users has no entry, so releasing it does nothing and counts stay above zero.
    if (it == m_users.end()) return;
    if (--it->second > 0) return;
    m_users.erase(it);
    if (hgeResourceManager* resources = Resources()) resources->Purge(group);
}

bool CResourceGroupCounter::IsInUse(int group) const { return m_users.count(group) != 0; }

CResourceGroupCounter* GetResourceGroupCounter() {
    static CResourceGroupCounter counter;
    return &counter;
}

}  // namespace OrbinFramework
