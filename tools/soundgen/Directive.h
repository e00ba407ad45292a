// One line of a recipe file: a kind, an optional name, key=value settings and
// the indented lines below it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace soundgen {

class Directive {
public:
    std::string kind;
    std::string name;
    std::string where;  // "file:line", for messages
    std::map<std::string, std::string> values;
    std::vector<Directive> children;

    bool Has(const std::string& key) const;
    double Number(const std::string& key, double fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    // Choices separated by '|'; the fallback alone when the key is missing.
    std::vector<std::string> Texts(const std::string& key, const std::string& fallback) const;
    // Comma-separated numbers.
    std::vector<double> Numbers(const std::string& key) const;
    // Throws when a setting was never asked for: a misspelt key would
    // otherwise be silently ignored.
    void CheckAllUsed() const;

private:
    mutable std::set<std::string> m_used;
};

}  // namespace soundgen
