// Text forms of numbers, flags and colours shared by every data file the
// game reads or writes, so that all files agree on one format.
#pragma once

#include <cstdint>
#include <string>

namespace OrbinFramework {

// Decimal, minus sign for negatives.
std::string IntToString(int32_t value);
// Decimal from the start of the text ("12abc" gives 12); 0 when none.
int32_t StringToInt(const std::string& text);
// Precision 6, general format, exponent with at least three digits
// (1234567 gives "1.23457e+006", 0.00001 gives "1e-005").
std::string FloatToString(float value);
// A trailing "d" marks degrees, returned in radians ("90d" gives 1.5707963).
float StringToFloat(const std::string& text);
// "1" or "0".
std::string BoolToString(bool value);
// "true" and "false" exactly, otherwise an integer: non-zero is true.
bool StringToBool(const std::string& text);
// "0x" and exactly eight upper-case hex digits.
std::string IntToHexString(uint32_t value);
// "0x..." as hex digits, anything else as a decimal integer.
uint32_t HexStringToInt(const std::string& text);
// Hex digits, most significant first; a longer text keeps its last eight.
// Reading stops at the first character that is not a hex digit.
uint32_t ParseHexDigits(const char* text);
// "%08X" of the value.
std::string FormatHex32(uint32_t value);
std::string TextToString(const char* text);
// Lowers A-Z only (the classic locale).
std::string ToLowerString(const std::string& text);

// step * floor(value / step + 0.5).
float SnapToStep(float value, float step);
// Keeps n characters from the decimal point on (the point is one of them).
float TruncateDecimals(float value, int n);

}  // namespace OrbinFramework
