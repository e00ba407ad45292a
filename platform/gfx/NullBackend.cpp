/*
 * Opening only records the windowed flag and cannot fail.
 */
#include "platform/gfx/NullBackend.h"

namespace OrbinFramework {

bool NullBackend::Open(const Settings& settings, TextureStore*) {
    m_windowed = settings.windowed;
    return true;
}

}  // namespace OrbinFramework
