/*
 * Converts numbers, flags and colours to text and back. The number streams use the classic locale,
 * so the user's regional settings cannot change the decimal point or add digit grouping. Parsing
 * reports no errors: text that cannot be read gives 0.
 */
#include "framework/hge/Conversions.h"

#include "framework/hge/HexDigit.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace OrbinFramework {

namespace {

std::istringstream ClassicInput(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    return in;
}

}  // namespace

std::string IntToString(int32_t value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

int32_t StringToInt(const std::string& text) {
    std::istringstream in = ClassicInput(text);
    int32_t value = 0;
    in >> value;
    // A number outside the int32_t range fails too; without this check the stream's clamped limit
    // would be returned instead of 0.
    return in.fail() ? 0 : value;
}

std::string FloatToString(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    std::string s = out.str();
    // The files carry three exponent digits ("1e-005"); the stream gives two.
    const std::string::size_type e = s.find('e');
    // For "1e-05" e is 1, digits is 3 and count is 2, so one '0' goes in and gives "1e-005".
    if (e != std::string::npos && e + 1 < s.size()) {
        const std::string::size_type digits = e + 2;  // after the sign
        const std::string::size_type count = s.size() - digits;
        if (count < 3) s.insert(digits, 3 - count, '0');
    }
    return s;
}

float StringToFloat(const std::string& text) {
    const std::string::size_type d = text.find('d');
    // Only a first 'd' that is also the last character counts; "90d" is read as "90" and then
    // scaled.
    const bool degrees = d != std::string::npos && d + 1 == text.size();
    std::istringstream in = ClassicInput(degrees ? text.substr(0, d) : text);
    float value = 0.0f;
    in >> value;
    if (in.fail()) value = 0.0f;
    // The constant as the files were made with, not the exact pi / 180.
    if (degrees) value *= 0.017453292f;
    return value;
}

std::string BoolToString(bool value) { return value ? "1" : "0"; }

bool StringToBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return StringToInt(text) != 0;
}

std::string FormatHex32(uint32_t value) {
    char digits[9];
    // Filled from the right, lowest nibble first: 0x1A puts 'A' at index 7, '1' at 6 and '0' in
    // the rest.
    for (int i = 7; i >= 0; --i) {
        const uint32_t nibble = value & 0xF;
        digits[i] = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
        value >>= 4;
    }
    digits[8] = '\0';
    return digits;
}

std::string IntToHexString(uint32_t value) { return "0x" + FormatHex32(value); }

uint32_t ParseHexDigits(const char* text) {
    uint32_t value = 0;
    for (const char* p = text; *p; ++p) {
        const int digit = HexDigit(*p);
        if (digit < 0) break;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

uint32_t HexStringToInt(const std::string& text) {
    if (text.compare(0, 2, "0x") == 0) return ParseHexDigits(text.c_str() + 2);
    std::istringstream in = ClassicInput(text);
    // Wider than the result, so that both 4294967295 and -1 can be read; each becomes 0xFFFFFFFF.
    long long value = 0;
    in >> value;
    return in.fail() ? 0u : static_cast<uint32_t>(value);
}

std::string TextToString(const char* text) { return text ? std::string(text) : std::string(); }

std::string ToLowerString(const std::string& text) {
    std::string out(text);
    const std::locale loc;
    for (char& c : out) c = std::tolower(c, loc);
    return out;
}

// The step must not be 0. 7.3 with step 0.5 gives floor(15.1) = 15 steps, so 7.5; exact halves go
// up.
float SnapToStep(float value, float step) { return step * std::floor(value / step + 0.5f); }

float TruncateDecimals(float value, int n) {
    const std::string text = FloatToString(value);
    const std::string::size_type point = text.find('.');
    // Too few characters to cut: the value is returned as it is.
    if (point == std::string::npos || n < 0 || text.size() < point + n) return value;
    const float result = StringToFloat(text.substr(0, point + n));
    // 3.14159 with n = 3 is cut to "3.14". 0.001 would be cut to "0.00", so a result of zero gives
    // back the uncut value instead.
    return result == 0.0f ? value : result;
}

}  // namespace OrbinFramework
