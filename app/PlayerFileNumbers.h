// Every number of the player's files (the profile store users.xml and the
// saved islands N.xml) is read by one rule, so that the same damage is always
// met the same way, logged and counted as a repair of the load
// (CLoadRepairs), which keeps the file before it is written over:
//  - a number is one decimal text with blanks around it allowed ("12",
//    "-0.5", "3e2"); an empty text, NaN, an infinity or anything else is
//    unreadable, and so is a fraction where the field holds whole numbers
//    and a number too small for a double ("1e-400"); a readable number
//    outside the range its use allows (one too large for a double too) is
//    out of range;
//  - an amount (a count, a need, a skill, an age, a timer, a volume, a level
//    reached) is brought into its range: out of range it takes the nearer
//    bound, unreadable it keeps the value it had (the field's default);
//  - a place or a name (a cell, a position, a type, member or order id)
//    that is unreadable, out of range or missing leaves out what it
//    belongs to: the caller drops the element;
//  - the island's size, without which nothing can be placed, refuses the
//    whole file (the island reader's own check).
// A missing amount is the reader's business: most keep their default.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

class TiXmlElement;

namespace OrbinFramework {

enum class NumberText { Missing, Good, OutOfRange, Unreadable };

// The range of saved cells and positions that are not tied to the grid (a
// fern's nowhere, an order's target, a flight): real files stay far below,
// and larger numbers could not be turned into cell indices.
constexpr float kMaxSavedPosition = 1.0e6f;

// The largest count of goods a file may hold (the stock, a food kind, a
// mill's wheat, a site's materials): far beyond any game, and short enough
// to be written back without an exponent.
constexpr int kMaxSavedCount = 999999;

// The range of a saved timer's elapsed time: a time past the timer's event
// fires it at the next update, so anything up to this (eleven days) is usable.
constexpr float kMaxSavedSeconds = 1.0e6f;

// The rule for one text (null: Missing). OutOfRange leaves `read` at the
// nearer bound, Good at the number; otherwise `read` is untouched.
NumberText ParseNumber(const char* text, double lo, double hi, bool whole, double& read);

namespace numbers_detail {

template <typename T>
struct Same {
    using type = T;
};

// The untyped halves of the readers below; text is the attribute's or the
// child's text (null when missing).
bool ReadAmount(const TiXmlElement* owner, const char* name, const char* text, double lo, double hi, bool whole,
                double& value);
bool ReadPlace(const TiXmlElement* owner, const char* name, const char* text, double lo, double hi, bool whole,
               double& value);
const char* AttributeText(const TiXmlElement* e, const char* name);
const char* ChildText(const TiXmlElement* parent, const char* name);

template <typename T>
using Bound = typename Same<T>::type;

template <typename T, typename Reader>
bool Read(Reader read, const TiXmlElement* owner, const char* name, const char* text, T lo, T hi, T& value) {
    static_assert(std::is_arithmetic<T>::value, "numbers only");
    double v = static_cast<double>(value);
    if (!read(owner, name, text, static_cast<double>(lo), static_cast<double>(hi), std::is_integral<T>::value, v))
        return false;
    value = static_cast<T>(v);
    return true;
}

}  // namespace numbers_detail

// An amount in the element's attribute. False only when the attribute is
// missing (value untouched); otherwise value holds what the rule gives.
template <typename T>
bool ReadAmount(const TiXmlElement* e, const char* name, numbers_detail::Bound<T> lo, numbers_detail::Bound<T> hi,
                T& value) {
    return numbers_detail::Read<T>(numbers_detail::ReadAmount, e, name, numbers_detail::AttributeText(e, name), lo,
                                   hi, value);
}

// The same for the text of the parent's first child of that name.
template <typename T>
bool ReadChildAmount(const TiXmlElement* parent, const char* name, numbers_detail::Bound<T> lo,
                     numbers_detail::Bound<T> hi, T& value) {
    return numbers_detail::Read<T>(numbers_detail::ReadAmount, parent, name,
                                   numbers_detail::ChildText(parent, name), lo, hi, value);
}

// A place or a name in the element's attribute: true with value set when it
// is good; otherwise one report that the element is left out, and false.
template <typename T>
bool ReadPlace(const TiXmlElement* e, const char* name, numbers_detail::Bound<T> lo, numbers_detail::Bound<T> hi,
               T& value) {
    return numbers_detail::Read<T>(numbers_detail::ReadPlace, e, name, numbers_detail::AttributeText(e, name), lo,
                                   hi, value);
}

// A colour (0xAARRGGBB, as written, or a decimal number) in the text of the
// parent's first child of that name: the same rule, where a colour the eye
// cannot see (alpha 0) is out of range. A bad one keeps the value it had.
// False only when the child is missing.
bool ReadChildColour(const TiXmlElement* parent, const char* name, uint32_t& value);

// A count or amount kept as a float (food, a site's materials and work, a
// palm's fruit) as the player's files hold it: a whole value as an integer
// ("30", never "3e+01"), any other in plain decimals, at most six after the
// point ("0.5", "0.000012"); never an exponent.
std::string SavedNumberText(double value);

// How a text of a file shows in a log line: quoted, cut after 40 characters.
std::string QuotedForLog(const std::string& text);

}  // namespace OrbinFramework
