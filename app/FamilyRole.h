// What a relative is to the owner of a family list.
#pragma once

namespace OrbinFramework {

enum FamilyRole {
    HUSBAND = 0,
    WIFE = 1,
    PARENT = 2,
    KINDER = 3
};

}  // namespace OrbinFramework
