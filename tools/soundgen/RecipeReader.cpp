/*
 * Turns recipe text into a list of directives with their children. ReadFile loads the whole file
 * and hands it to ReadText, which splits each line with Tokens and sorts the tokens into kind,
 * name and values. The source name and line number travel along in each directive for later error
 * messages.
 */
#include "RecipeReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

std::vector<std::string> Tokens(const std::string& line, const std::string& where) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else cur += c;
        } else if (c == '"') {
            // Quotes are dropped but mark a token as begun, so a bare "" still yields an empty
            // token. Text on either side joins up: texts="a b" becomes the one token texts=a b.
            quoted = any = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Runs of blanks add no empty tokens. '\r' counts as blank because the file is opened
            // in binary mode and may have CRLF line ends.
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (quoted)
        throw std::runtime_error(where + ": unclosed quote");
    if (any)
        out.push_back(cur);
    return out;
}

}  // namespace

std::vector<Directive> RecipeReader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open recipe file " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ReadText(ss.str(), path);
}

std::vector<Directive> RecipeReader::ReadText(const std::string& text, const std::string& source) {
    std::vector<Directive> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = source + ":" + std::to_string(number);
        const std::vector<std::string> tok = Tokens(line, where);
        if (tok.empty())
            continue;
        Directive d;
        d.kind = tok[0];
        d.where = where;
        for (size_t i = 1; i < tok.size(); ++i) {
            const size_t eq = tok[i].find('=');
            if (eq == std::string::npos) {
                // Only the token right after the kind may lack '='; it becomes the name.
                if (i != 1)
                    throw std::runtime_error(where + ": expected key=value, got " + tok[i]);
                d.name = tok[i];
            } else {
                d.values[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
            }
        }
        // line[0] exists, since a line with a token is not empty. Any depth of indent means the
        // same single level.
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (indented) {
            if (out.empty())
                throw std::runtime_error(where + ": indented line without a parent");
            out.back().children.push_back(d);
        } else {
            out.push_back(d);
        }
    }
    return out;
}

}  // namespace soundgen
