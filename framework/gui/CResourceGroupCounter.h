// Users of the resource groups loaded on demand (mini-game art): a group is
// created with its first user and freed after its last.
#pragma once

#include <map>

namespace OrbinFramework {

class CResourceGroupCounter {
public:
    void AddRef(int group);
    // Releases beyond the additions are ignored.
    void Release(int group);
    bool IsInUse(int group) const;

private:
    std::map<int, int> m_users;
};

CResourceGroupCounter* GetResourceGroupCounter();

}  // namespace OrbinFramework
