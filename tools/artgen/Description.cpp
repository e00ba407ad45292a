/*
 * Turns the text of the description into a list of entries. Load reads the file and passes it to
 * Parse, which strips comments, expands the groups of a line, splits each result into words and
 * checks the fields. Expansion runs before splitting, so a group can supply part of a word or
 * several whole fields. Parse appends to the list and stops at the first bad line, leaving the
 * entries accepted before it in place. Argument values stay text until a getter converts them.
 */
#include "Description.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// The default stands in only for an absent key; "key=" with nothing after it returns an empty
// string.
std::string ArtEntry::Arg(const std::string& key, const std::string& def) const {
    auto it = args.find(key);
    return it == args.end() ? def : it->second;
}

// Text that isn't a number comes back as 0, not as def, because atoi does the conversion.
int ArtEntry::IntArg(const std::string& key, int def) const {
    auto it = args.find(key);
    return it == args.end() ? def : std::atoi(it->second.c_str());
}

double ArtEntry::NumArg(const std::string& key, double def) const {
    auto it = args.find(key);
    return it == args.end() ? def : std::atof(it->second.c_str());
}

// The result has exactly n values, and surplus parts are ignored. An empty part counts as 0, not
// def: "1,,3" with n = 4 and def = 9 gives 1, 0, 3, 9.
std::vector<double> ArtEntry::ListArg(const std::string& key, size_t n, double def) const {
    std::vector<double> out(n, def);
    auto it = args.find(key);
    if (it == args.end())
        return out;
    std::stringstream ss(it->second);
    std::string part;
    for (size_t i = 0; i < n && std::getline(ss, part, ','); ++i)
        out[i] = std::atof(part.c_str());
    return out;
}

namespace {

std::vector<std::string> GroupChoices(const std::string& body) {
    std::vector<std::string> out;
    size_t dots = body.find("..");
    // A comma anywhere makes the body a list, even if it also holds "..". The range "0..3" gives
    // 0, 1, 2, 3, and one that runs downwards gives nothing, which ExpandLine treats as a failure.
    if (dots != std::string::npos && body.find(',') == std::string::npos) {
        int a = std::atoi(body.substr(0, dots).c_str());
        int b = std::atoi(body.substr(dots + 2).c_str());
        for (int i = a; i <= b; ++i)
            out.push_back(std::to_string(i));
        return out;
    }
    std::stringstream ss(body);
    std::string part;
    while (std::getline(ss, part, ','))
        out.push_back(part);
    // std::getline yields no empty piece after a final comma, so it is added here: "a," means "a"
    // or nothing.
    if (!body.empty() && body.back() == ',')
        out.push_back("");
    return out;
}

std::string Substitute(const std::string& s, const std::vector<std::string>& chosen) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '9') {
            size_t k = static_cast<size_t>(s[i + 1] - '1');
            // A number beyond the line's groups leaves the text as typed, so "$3" survives on a
            // line with two groups. Inserted values are not scanned again.
            if (k < chosen.size()) {
                out += chosen[k];
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] == '#')
            break;
        std::string tok;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // Quotes keep blanks inside a word and are dropped themselves: text="a b"c becomes the
            // one word text=a bc. Without a closing quote the rest of the line belongs to the
            // word, and i may then pass the end, which the loop conditions allow for.
            if (line[i] == '"') {
                size_t end = line.find('"', i + 1);
                if (end == std::string::npos)
                    end = line.size();
                tok += line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                tok += line[i++];
            }
        }
        out.push_back(tok);
    }
    return out;
}

} // namespace

std::vector<std::string> Description::ExpandLine(const std::string& line) {
    // Split the line into literal text and groups, then walk every
    // combination. A group written {~a,b} follows the group before it, and
    // {~N:a,b} follows the N-th group of the line: it takes the value at the
    // same position instead of adding a dimension.
    std::vector<std::string> literals{""};
    std::vector<std::vector<std::string>> groups;
    std::vector<int> leader;  // index of the group whose position is used
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '{') {
            size_t end = line.find('}', i);
            if (end == std::string::npos) {
                literals.back() += line.substr(i);
                break;
            }
            std::string body = line.substr(i + 1, end - i - 1);
            // On the first group there is nothing to follow, so a "~" there stays part of the
            // first choice.
            bool tied = !body.empty() && body[0] == '~' && !groups.empty();
            int lead = static_cast<int>(groups.size());
            if (tied) {
                body.erase(0, 1);
                // The previous group's leader, not the group itself, so a chain of followers ends
                // at one group that leads itself. The counting loop below relies on this.
                lead = leader.back();
                size_t colon = body.find(':');
                // Only digits before the colon make a group number, counted from 1. A number that
                // names no earlier group is removed too, and the previous group's leader stays in
                // force.
                if (colon != std::string::npos && colon > 0 &&
                    body.find_first_not_of("0123456789") == colon) {
                    int n = std::atoi(body.substr(0, colon).c_str()) - 1;
                    if (n >= 0 && n < static_cast<int>(groups.size()))
                        lead = leader[static_cast<size_t>(n)];
                    body.erase(0, colon + 1);
                }
            }
            leader.push_back(lead);
            groups.push_back(GroupChoices(body));
            literals.emplace_back();
            i = end;
        } else {
            literals.back() += line[i];
        }
    }
    std::vector<std::string> out;
    // A follower is indexed with its leader's position, so a shorter one would be read past its
    // end. The empty result is the failure signal that Parse reports; surplus values in a longer
    // follower are never used.
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g].empty() || groups[g].size() < groups[static_cast<size_t>(leader[g])].size())
            return out;
    std::vector<size_t> idx(groups.size(), 0);
    // Counts like an odometer with the last leader fastest: "{a,b}{0..1}" gives a0, a1, b0, b1,
    // while "{a,b}{~x,y}" gives only ax and by. A line without groups passes once and comes back
    // as a single result.
    for (;;) {
        std::vector<std::string> chosen;
        std::string text = literals[0];
        for (size_t g = 0; g < groups.size(); ++g) {
            const std::string& v = groups[g][idx[static_cast<size_t>(leader[g])]];
            chosen.push_back(v);
            text += v + literals[g + 1];
        }
        // Runs on the assembled line, so a $ number may stand before the group it refers to.
        out.push_back(Substitute(text, chosen));
        // Advance the last leading group that has values left.
        size_t g = groups.size();
        bool advanced = false;
        while (g > 0) {
            --g;
            if (leader[g] != static_cast<int>(g))
                continue;
            if (++idx[g] < groups[g].size()) {
                advanced = true;
                break;
            }
            idx[g] = 0;
        }
        if (!advanced)
            return out;
    }
}

bool Description::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), error))
        return false;
    // Data files that painters read (points=) are named from the description's folder.
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    for (ArtEntry& e : entries_) {
        auto it = e.args.find("points");
        if (it != e.args.end() && !it->second.empty() && it->second[0] != '/')
            it->second = dir + it->second;
    }
    return true;
}

bool Description::Parse(const std::string& text, std::string& error) {
    std::stringstream ss(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(ss, raw)) {
        ++lineNo;
        // Comments go before expansion, so braces inside them don't count as groups.
        size_t hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::vector<std::string> lines = ExpandLine(line);
        if (lines.empty()) {
            error = "line " + std::to_string(lineNo) + ": a group is empty or shorter than the group it follows";
            return false;
        }
        for (const std::string& expanded : lines) {
            auto toks = Tokenize(expanded);
            if (toks.empty())
                continue;
            ArtEntry e;
            e.kind = toks[0];
            e.line = lineNo;
            size_t next = 1;
            bool image = e.kind == "sprite" || e.kind == "anim" || e.kind == "texture";
            if (e.kind != "sprite" && e.kind != "anim" && e.kind != "texture" && e.kind != "font" &&
                e.kind != "psi") {
                error = "line " + std::to_string(lineNo) + ": unknown kind '" + e.kind + "'";
                return false;
            }
            // Images need kind, name, file and size; a font or psi line needs only kind and name.
            size_t need = image ? 4 : 2;
            if (toks.size() < need) {
                error = "line " + std::to_string(lineNo) + ": too few fields";
                return false;
            }
            e.name = toks[next++];
            if (image) {
                e.file = toks[next++];
                const std::string& size = toks[next++];
                // "64x48" gives 64 and 48. Without an "x" the height becomes 0, so the check below
                // rejects the size.
                size_t x = size.find('x');
                e.w = std::atoi(size.substr(0, x).c_str());
                e.h = x == std::string::npos ? 0 : std::atoi(size.substr(x + 1).c_str());
                if (e.w <= 0 || e.h <= 0) {
                    error = "line " + std::to_string(lineNo) + ": bad size '" + size + "'";
                    return false;
                }
            }
            for (; next < toks.size(); ++next) {
                // Splits at the first "=", so a value may contain more of them; if a key is
                // repeated, the last value wins.
                size_t eq = toks[next].find('=');
                if (eq == std::string::npos) {
                    error = "line " + std::to_string(lineNo) + ": expected key=value, got '" + toks[next] + "'";
                    return false;
                }
                e.args[toks[next].substr(0, eq)] = toks[next].substr(eq + 1);
            }
            entries_.push_back(std::move(e));
        }
    }
    return true;
}
