#include "framework/entity/CEffector.h"

namespace OrbinFramework {

CEffector::CEffector() {
    // Never drawn, so it never enters the render list.
    visible = false;
    updatable = true;
}

}  // namespace OrbinFramework
