/*
 * Cuts single values and grid rows out of a level's text with regular expressions; both take the
 * first match, whose text ends at the next "<".
 */
#include "LevelText.h"
#include "RegexCache.h"

#include <regex>

std::string LevelChild(const std::string& element, const std::string& tag) {
    std::smatch m;
    if (std::regex_search(element, m, CachedRegex("<" + tag + ">([^<]*)</" + tag + ">"))) return m[1];
    return "";
}

bool LevelRows(const std::string& text, const std::string& tag, std::vector<std::string>& rows) {
    std::smatch m;
    if (!std::regex_search(text, m, CachedRegex("<" + tag + R"(>\n([^<]*)</)" + tag + ">"))) return false;
    const std::string all = m[1];
    // A line break ends a row, so "ab\ncd\n" gives two rows, not three.
    for (size_t at = 0, next; at < all.size(); at = next + 1) {
        next = all.find('\n', at);
        if (next == std::string::npos) next = all.size();
        rows.push_back(all.substr(at, next - at));
    }
    return true;
}
