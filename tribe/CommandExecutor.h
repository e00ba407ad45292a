// The order executor's cases: what a tribe member does with the front order
// of its queue once it is due. One row per order state; states without a row
// are left alone.
#pragma once

namespace OrbinFramework {

class CHumanEntity;
struct SCommand;

// Runs the case of the order's state once. The case may finish, clear or
// replace the member's orders, so the order must not be used afterwards.
void RunCommandCase(CHumanEntity& human, SCommand& order);

// True when the state has a case.
bool HasCommandCase(int state);

}  // namespace OrbinFramework
