// The name tables of the shared enumerations. Files store these names, so
// every table must hold exactly the enumerator names, nothing else.
#pragma once

#include <map>
#include <string>

namespace OrbinFramework {

typedef std::map<int, std::string> EnumNameTable;

void FillHumanStateNames(EnumNameTable& table);
void FillObjectTypeNames(EnumNameTable& table);
void FillFoodTypeNames(EnumNameTable& table);
void FillToolTypeNames(EnumNameTable& table);
void FillFamilyRoleNames(EnumNameTable& table);
void FillHintNames(EnumNameTable& table);

// The value's name; empty for a value without one.
std::string EnumValueToName(const EnumNameTable& table, int value);
// First value (ascending) whose name matches exactly; fallback otherwise.
int EnumNameToValue(const EnumNameTable& table, const std::string& name, int fallback);

}  // namespace OrbinFramework
