// A pattern built at run time is compiled once per process: compiling a
// std::regex costs far more than a search in a short text, and the checks
// search thousands of declarations and level elements with a few patterns.
#pragma once

#include <map>
#include <regex>
#include <string>

inline const std::regex& CachedRegex(const std::string& pattern) {
    static std::map<std::string, std::regex> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) it = compiled.emplace(pattern, std::regex(pattern)).first;
    return it->second;
}
