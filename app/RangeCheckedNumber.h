// Numbers of the data readers, converted only when the value fits: a double
// or long outside int's range has no int value (the conversion is undefined
// or silently wraps), so such text counts as a broken value.
#pragma once

namespace OrbinFramework {

// Decimal integer as strtol reads it (no number gives 0). False when it does
// not fit an int; the value is then left as it was.
bool ReadIntInRange(const char* text, int& value);

// Decimal number as strtod reads it, truncated toward zero. False when it is
// not finite or its whole part does not fit an int; the value is left as it was.
bool ReadTruncatedInRange(const char* text, int& value);

}  // namespace OrbinFramework
