// The small count badges of the mill and the oven: a picture that shows
// "count*name" in a hover panel, e.g. "2*Meal".
#pragma once

#include <string>

namespace OrbinFramework {

class CEntity;
class CPanelSmileEntity;

// A new badge on the building at the offset, added to the entity manager;
// null when the picture is missing from the resources.
CPanelSmileEntity* MakeCountBadge(CEntity* building, const char* sprite, float dx, float dy, int count,
                                  const char* textKey);

}  // namespace OrbinFramework
