#pragma once

namespace OrbinFramework {

// Puts sprout into the play root's table: its level select opens from the
// island, its levels start as the select starts them without a play root.
void RegisterSproutLauncher();

}  // namespace OrbinFramework
