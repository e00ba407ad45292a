#include "app/PlayerFileNumbers.h"

#include "app/CLoadRepairs.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/HexDigit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

constexpr size_t kMaxTextShown = 40;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A bound or a value read, for a log line: whole ones in full, others to a
// float's precision.
std::string Shown(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        out << static_cast<long long>(v);
    else
        out << static_cast<float>(v);
    return out.str();
}

// '"Wood" of "Cargo"'
std::string Field(const TiXmlElement* owner, const char* name) {
    return std::string("\"") + name + "\" of \"" + (owner ? owner->Value() : "") + "\"";
}

// What was wrong, for the log line.
std::string Fault(NumberText kind, const char* text, double lo, double hi) {
    switch (kind) {
        case NumberText::Missing: return "missing";
        case NumberText::Unreadable: return QuotedForLog(text) + ", not a number it can hold";
        case NumberText::OutOfRange: return QuotedForLog(text) + ", out of range " + Shown(lo) + " to " + Shown(hi);
        case NumberText::Good: break;
    }
    return "";
}

// For a decimal text from_chars found beyond a double: whether its first
// digit other than 0 stands below the units (the number is too small rather
// than too large), by the digits and the exponent, however long they are.
bool BelowDoubleRange(const char* first, const char* last) {
    const char* p = first;
    if (p < last && (*p == '-' || *p == '+')) ++p;
    // The power of ten of the first digit other than 0.
    long long power = 0;
    bool found = false, afterPoint = false;
    long long whole = 0, zeros = 0;
    for (; p < last && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (!found && *p == '0') {
            if (afterPoint) ++zeros;
        } else if (!found) {
            found = true;
            if (afterPoint) power = -(zeros + 1);
            else whole = 1;
        } else if (!afterPoint) {
            ++whole;
        }
    }
    if (found && whole > 0) power = whole - 1;
    // The exponent, held at a size no digits can make up for.
    constexpr long long kFar = 1LL << 40;
    long long exponent = 0;
    bool negative = false;
    if (p < last) ++p;
    if (p < last && (*p == '-' || *p == '+')) negative = *p++ == '-';
    for (; p < last; ++p) exponent = std::min(exponent * 10 + (*p - '0'), kFar);
    return power + (negative ? -exponent : exponent) < 0;
}

}  // namespace

std::string SavedNumberText(double value) {
    // Not finite: what the readers read back as their default.
    if (!std::isfinite(value)) return "0";
    // Fixed notation, whatever the process's locale.
    char text[400];
    const bool whole = value == std::trunc(value);
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, whole ? 0 : 6);
    std::string out(text, r.ec == std::errc() ? r.ptr : text);
    if (!whole) {
        // "0.500000" -> "0.5"; a fraction below a millionth -> "0".
        out.erase(out.find_last_not_of('0') + 1);
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    return out.empty() || out == "-0" ? "0" : out;
}

std::string QuotedForLog(const std::string& text) {
    if (text.size() <= kMaxTextShown) return "\"" + text + "\"";
    return "\"" + text.substr(0, kMaxTextShown) + "...\"";
}

NumberText ParseNumber(const char* text, double lo, double hi, bool whole, double& read) {
    if (!text) return NumberText::Missing;
    const char* first = text;
    const char* last = text + std::strlen(text);
    while (first < last && Blank(*first)) ++first;
    while (last > first && Blank(last[-1])) --last;
    if (first < last && *first == '+' && !(first + 1 < last && first[1] == '-')) ++first;
    if (first == last) return NumberText::Unreadable;
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ptr != last) return NumberText::Unreadable;
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double. Too large, it is out of range at the end its sign
        // names; too small to hold ("1e-400", "0.000...1"), it is no number
        // the file can mean (nor zero, which it was not written as).
        if (BelowDoubleRange(first, last)) return NumberText::Unreadable;
        value = *first == '-' ? -HUGE_VAL : HUGE_VAL;
    } else if (r.ec != std::errc() || !std::isfinite(value)) {
        // NaN and the infinities written out ("nan", "inf", "infinity").
        return NumberText::Unreadable;
    }
    if (whole && std::isfinite(value) && value != std::trunc(value)) return NumberText::Unreadable;
    if (value < lo || value > hi) {
        read = value < lo ? lo : hi;
        return NumberText::OutOfRange;
    }
    read = value;
    return NumberText::Good;
}

namespace numbers_detail {

const char* AttributeText(const TiXmlElement* e, const char* name) { return e ? e->Attribute(name) : nullptr; }

const char* ChildText(const TiXmlElement* parent, const char* name) {
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    if (!child) return nullptr;
    // An element without text holds the empty text.
    return child->GetText() ? child->GetText() : "";
}

bool ReadAmount(const TiXmlElement* owner, const char* name, const char* text, double lo, double hi, bool whole,
                double& value) {
    double read = value;
    const NumberText kind = ParseNumber(text, lo, hi, whole, read);
    if (kind == NumberText::Missing) return false;
    if (kind != NumberText::Good) {
        // An unreadable amount keeps the value it had, unless that too is
        // outside the range.
        if (kind == NumberText::Unreadable) read = std::isfinite(value) ? std::fmin(std::fmax(value, lo), hi) : lo;
        CLoadRepairs::Report(Field(owner, name) + " is " + Fault(kind, text, lo, hi) + ": read as " +
                             Shown(read));
    }
    value = read;
    return true;
}

bool ReadPlace(const TiXmlElement* owner, const char* name, const char* text, double lo, double hi, bool whole,
               double& value) {
    double read = value;
    const NumberText kind = ParseNumber(text, lo, hi, whole, read);
    if (kind == NumberText::Good) {
        value = read;
        return true;
    }
    const std::string thing = std::string("\"") + (owner ? owner->Value() : "") + "\"";
    if (kind == NumberText::Missing)
        CLoadRepairs::Report(thing + " without \"" + name + "\": the " + thing + " is left out");
    else
        CLoadRepairs::Report(Field(owner, name) + " is " + Fault(kind, text, lo, hi) + ": the " + thing +
                             " is left out");
    return false;
}

}  // namespace numbers_detail

bool ReadChildColour(const TiXmlElement* parent, const char* name, uint32_t& value) {
    const char* text = numbers_detail::ChildText(parent, name);
    if (!text) return false;
    const std::string t(text);
    bool read = false;
    double number = 0.0;
    if (t.size() > 2 && t.size() <= 10 && t.compare(0, 2, "0x") == 0) {
        read = std::all_of(t.begin() + 2, t.end(), [](char c) { return HexDigit(c) >= 0; });
        if (read) number = static_cast<double>(ParseHexDigits(t.c_str() + 2));
    } else {
        read = ParseNumber(text, 0, 0xFFFFFFFFu, true, number) == NumberText::Good;
    }
    const uint32_t colour = static_cast<uint32_t>(number);
    if (read && (colour >> 24) != 0) {
        value = colour;
        return true;
    }
    CLoadRepairs::Report(Field(parent, name) + " is " + QuotedForLog(t) +
                         ", not a colour that can be seen: read as " + IntToHexString(value));
    return true;
}

}  // namespace OrbinFramework
