// The depots' refusal to be deleted while the goods in stock would no longer
// fit: the test and the message window both depots use.
#pragma once

namespace OrbinFramework {

class CObject;

// The window "no_delete" with the depot as listener, showing the text itself;
// the object's own answer handler ignores that name.
void ShowDepotRefusal(CObject& depot, const char* text);

// Capacity minus stock minus the depot's own share, below 0.
inline bool WouldOverflow(float capacity, float stock, float own) { return capacity - stock - own < 0.0f; }

}  // namespace OrbinFramework
