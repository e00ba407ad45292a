// Thrown by the grid template on an index outside the grid.
#pragma once

#include "framework/hge/OrbinException.h"

namespace OrbinFramework {
namespace Orbin_Exception {

class Out_of_range : public Exception {
public:
    Out_of_range() : Exception("d2dArray") {}
    explicit Out_of_range(const Exception& e) : Exception(e) {}
};

}  // namespace Orbin_Exception
}  // namespace OrbinFramework
