#include "app/RangeCheckedNumber.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace OrbinFramework {

bool ReadIntInRange(const char* text, int& value) {
    errno = 0;
    long read = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) return false;
    value = static_cast<int>(read);
    return true;
}

bool ReadTruncatedInRange(const char* text, int& value) {
    double read = std::trunc(std::strtod(text, nullptr));
    // Both bounds are exact in a double; NaN fails both tests.
    if (!(read >= double(INT_MIN) && read <= double(INT_MAX))) return false;
    value = static_cast<int>(read);
    return true;
}

}  // namespace OrbinFramework
