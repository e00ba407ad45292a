#include "SourceLookups.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A C++ string literal's text: "\\" becomes "\".
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size())
            ++i;
        out += s[i];
    }
    return out;
}

// Drops // comments (outside string literals) so commented-out calls do
// not count.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/')
            return line.substr(0, i);
    }
    return line;
}

const std::string kLit = R"re("((?:[^"\\]|\\.)*)")re";

} // namespace

const char* SourceLookups::KindName(Kind k) {
    static const char* names[] = {"sprite", "animation", "texture", "font", "string key", "sound", "music",
                                  "particle file", "particle sprite"};
    return names[k];
}

namespace {

// One kind of lookup. Every match holds one of the names, so a line without
// any of them is passed over without running the expression, the slow part.
struct Rule {
    std::vector<std::string> names;
    std::regex re;
    SourceLookups::Kind kind;

    bool MayMatch(const std::string& line) const {
        for (const std::string& n : names)
            if (line.find(n) != std::string::npos)
                return true;
        return false;
    }
};

// A call of one of the functions with a literal name; `beforeName` matches
// what comes between the opening parenthesis and the name.
Rule Call(std::vector<std::string> functions, const std::string& beforeName, SourceLookups::Kind kind) {
    std::string alternatives;
    for (const std::string& f : functions)
        alternatives += (alternatives.empty() ? "" : "|") + f;
    std::regex re(R"(\b(?:)" + alternatives + R"()\s*\(\s*)" + beforeName + kLit);
    return {std::move(functions), std::move(re), kind};
}

} // namespace

void SourceLookups::ScanText(const std::string& text, const std::string& path) {
    // Helpers that take the engine or an entity before the name.
    const std::string afterFirst = R"([^,()]*,\s*)";
    static const std::vector<Rule> rules = {
        Call({"GetSprite", "SetSprite", "SetSpriteCopy", "FindSprite", "AddFruitSprite", "SetSpriteName",
              "SetCursorSprite", "SetBackground"},
             "", Sprite),
        Call({"LookupSprite", "DrawNamedSprite"}, afterFirst, Sprite),
        Call({"LookupTexture"}, afterFirst, Texture),
        // Idea bubble icons: shown by key, and held in the tables of orders,
        // refusals and missing tools.
        {{"\"Ideas", "\"Smile"}, std::regex(R"re("((?:Ideas|Smile)[A-Z][A-Za-z]*)")re"), Sprite},
        Call({"GetAnimation", "SetAnimationCopy"}, "", Animation),
        Call({"GetTexture", "CreateSprite", "CreateSpriteFromRect", "CreateAnimation", "SetSprites"}, "", Texture),
        Call({"GetFont", "SetFont", "SetFontName"}, "", Font),
        Call({"GetString", "SetCaption"}, "", String),
        // Texts the game shows by key, looked up beside the engine.
        Call({"LookupText", "TextOrEmpty"}, afterFirst, String),
        // A hint panel's text key follows the hint id.
        Call({"ShowFastHint", "ShowFastHintWithPointer"}, afterFirst, String),
        // Text setters take a key when the literal is written like one.
        {{"SetText"}, std::regex(R"re(\bSetText\s*\(\s*"([A-Z][A-Z0-9_]*_[A-Z0-9_]+|[A-Z]{2,})")re"), String},
        Call({"PlaySound", "GetSound"}, "", Sound),
        Call({"PlayMusic", "GetMusic"}, "", Music),
        {{".psi\""}, std::regex(R"re("((?:[^"\\]|\\.)*\.psi)")re"), ParticleFile},
        {{".psi\""}, std::regex(R"re("(?:[^"\\]|\\.)*\.psi"\s*,\s*)re" + kLit), ParticleSprite},
    };
    // A font name beside its description file, in a LoadFont call or a table.
    static const Rule loadFont{{".fnt\""}, std::regex(kLit + R"(\s*,\s*)" + R"re("((?:[^"\\]|\\.)*\.fnt)")re"), Font};
    static const Rule loadMusic{{"LoadMusic"}, std::regex(R"(\bLoadMusic\s*\(\s*)" + kLit + R"(\s*,\s*)" + kLit), Music};
    static const Rule addSound{{"AddSound"}, std::regex(R"(\bAddSound\s*\(\s*)" + kLit + R"(\s*,\s*)" + kLit), Sound};
    static const Rule soundPair{{"{"}, std::regex(R"(\{\s*)" + kLit + R"(\s*,\s*)" + kLit + R"(\s*\})"), Sound};
    const bool soundTable = text.find("AddSound") != std::string::npos;

    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = StripComment(raw);
        if (line.find('"') == std::string::npos)
            continue;
        const std::string where = path + ":" + std::to_string(lineNo);
        for (const Rule& r : rules) {
            if (!r.MayMatch(line))
                continue;
            for (std::sregex_iterator it(line.begin(), line.end(), r.re), end; it != end; ++it) {
                // An empty texture name makes the untextured 1 x 1 sprite: nothing to look up.
                if (r.kind == Texture && (*it)[1].length() == 0) continue;
                lookups_[r.kind].push_back({Unescape((*it)[1]), where});
            }
        }
        std::smatch m;
        if (loadFont.MayMatch(line) && std::regex_search(line, m, loadFont.re))
            fonts_[Unescape(m[1])] = Unescape(m[2]);
        if (loadMusic.MayMatch(line) && std::regex_search(line, m, loadMusic.re))
            music_[Unescape(m[1])] = Unescape(m[2]);
        if (addSound.MayMatch(line) && std::regex_search(line, m, addSound.re))
            sounds_[Unescape(m[1])] = Unescape(m[2]);
        if (soundTable && soundPair.MayMatch(line))
            for (std::sregex_iterator it(line.begin(), line.end(), soundPair.re), end; it != end; ++it)
                sounds_[Unescape((*it)[1])] = Unescape((*it)[2]);
    }
}

void SourceLookups::ScanFolders(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) {
            std::ifstream f(p);
            std::stringstream ss;
            ss << f.rdbuf();
            ScanText(ss.str(), p.string());
        }
    }
}
