/*
 * Owns one string table at a time and looks texts up in it.
 */
#include "framework/engine/CStringManager.h"

#include "framework/hge/hgeStringTable.h"

namespace OrbinFramework {

CStringManager::~CStringManager()
{
    delete table;
}

void CStringManager::Load(const std::string& path)
{
    delete table;
    // Cleared first, so if the constructor throws, the destructor does not delete the old table
    // twice.
    table = nullptr;
    table = new hgeStringTable(path.c_str());
}

const char* CStringManager::GetString(const std::string& key) const {
    if (!table || key.empty()) return nullptr;
    return table->GetString(key.c_str());
}

}  // namespace OrbinFramework
