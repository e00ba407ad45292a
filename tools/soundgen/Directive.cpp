/*
 * Looks up the settings of a recipe line, turns them into numbers or lists, and notes in m_used
 * which keys were asked for. CheckAllUsed compares that record with the settings present, so it
 * has to run after the code that reads the line and its children.
 */
#include "Directive.h"

#include <cstdlib>
#include <stdexcept>

namespace soundgen {

namespace {

double ParseNumber(const std::string& text, const std::string& where, const std::string& key) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text has to be consumed: 12 passes, while 12ms or an empty value throws.
    if (text.empty() || *end != '\0')
        throw std::runtime_error(where + ": '" + key + "' is not a number: " + text);
    return v;
}

}  // namespace

bool Directive::Has(const std::string& key) const {
    m_used.insert(key);
    return values.count(key) != 0;
}

double Directive::Number(const std::string& key, double fallback) const {
    m_used.insert(key);
    auto it = values.find(key);
    return it == values.end() ? fallback : ParseNumber(it->second, where, key);
}

std::string Directive::Text(const std::string& key, const std::string& fallback) const {
    m_used.insert(key);
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// The result holds at least one string, so callers may take a remainder by its size; a||b gives a,
// an empty string and b.
std::vector<std::string> Directive::Texts(const std::string& key, const std::string& fallback) const {
    std::vector<std::string> out(1);
    for (char c : Text(key, fallback)) {
        if (c == '|') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

std::vector<double> Directive::Numbers(const std::string& key) const {
    m_used.insert(key);
    std::vector<double> out;
    auto it = values.find(key);
    if (it == values.end())
        return out;
    std::string item;
    for (size_t i = 0; i <= it->second.size(); ++i) {
        // The step one past the last character flushes the final item, so 1,2 gives two numbers
        // and 1,,2 throws on the empty one.
        if (i == it->second.size() || it->second[i] == ',') {
            out.push_back(ParseNumber(item, where, key));
            item.clear();
        } else {
            item += it->second[i];
        }
    }
    return out;
}

void Directive::CheckAllUsed() const {
    for (const auto& kv : values)
        if (!m_used.count(kv.first))
            throw std::runtime_error(where + ": unknown setting '" + kv.first + "' for " + kind);
    for (const auto& c : children)
        c.CheckAllUsed();
}

}  // namespace soundgen
