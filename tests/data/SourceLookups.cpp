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

void SourceLookups::ScanText(const std::string& text, const std::string& path) {
    struct Rule {
        std::regex re;
        Kind kind;
    };
    static const std::vector<Rule> rules = {
        {std::regex(R"(\b(?:GetSprite|SetSprite|SetSpriteCopy|FindSprite|AddFruitSprite|SetSpriteName|SetCursorSprite|SetBackground)\s*\(\s*)" + kLit),
         Sprite},
        // Helpers that take the engine or an entity before the name.
        {std::regex(R"(\b(?:LookupSprite|DrawNamedSprite)\s*\([^,()]*,\s*)" + kLit), Sprite},
        {std::regex(R"(\bLookupTexture\s*\([^,()]*,\s*)" + kLit), Texture},
        // Idea bubble icons: shown by key, and held in the tables of orders,
        // refusals and missing tools.
        {std::regex(R"re("((?:Ideas|Smile)[A-Z][A-Za-z]*)")re"), Sprite},
        {std::regex(R"(\b(?:GetAnimation|SetAnimationCopy)\s*\(\s*)" + kLit), Animation},
        {std::regex(R"(\b(?:GetTexture|CreateSprite|CreateSpriteFromRect|CreateAnimation|SetSprites)\s*\(\s*)" + kLit),
         Texture},
        {std::regex(R"(\b(?:GetFont|SetFont|SetFontName)\s*\(\s*)" + kLit), Font},
        {std::regex(R"(\b(?:GetString|SetCaption)\s*\(\s*)" + kLit), String},
        // A hint panel's text key follows the hint id.
        {std::regex(R"(\bShowFastHint(?:WithPointer)?\s*\([^,()]*,\s*)" + kLit), String},
        // Text setters take a key when the literal is written like one.
        {std::regex(R"re(\bSetText\s*\(\s*"([A-Z][A-Z0-9_]*_[A-Z0-9_]+|[A-Z]{2,})")re"), String},
        {std::regex(R"(\b(?:PlaySound|GetSound)\s*\(\s*)" + kLit), Sound},
        {std::regex(R"(\b(?:PlayMusic|GetMusic)\s*\(\s*)" + kLit), Music},
        {std::regex(R"re("((?:[^"\\]|\\.)*\.psi)")re"), ParticleFile},
        {std::regex(R"re("(?:[^"\\]|\\.)*\.psi"\s*,\s*)re" + kLit), ParticleSprite},
    };
    // A font name beside its description file, in a LoadFont call or a table.
    static const std::regex loadFont(kLit + R"(\s*,\s*)" + R"re("((?:[^"\\]|\\.)*\.fnt)")re");
    static const std::regex loadMusic(R"(\bLoadMusic\s*\(\s*)" + kLit + R"(\s*,\s*)" + kLit);
    static const std::regex addSound(R"(\bAddSound\s*\(\s*)" + kLit + R"(\s*,\s*)" + kLit);
    static const std::regex soundPair(R"(\{\s*)" + kLit + R"(\s*,\s*)" + kLit + R"(\s*\})");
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
        for (const Rule& r : rules)
            for (std::sregex_iterator it(line.begin(), line.end(), r.re), end; it != end; ++it) {
                // An empty texture name makes the untextured 1 x 1 sprite: nothing to look up.
                if (r.kind == Texture && (*it)[1].length() == 0) continue;
                lookups_[r.kind].push_back({Unescape((*it)[1]), where});
            }
        std::smatch m;
        if (std::regex_search(line, m, loadFont))
            fonts_[Unescape(m[1])] = Unescape(m[2]);
        if (std::regex_search(line, m, loadMusic))
            music_[Unescape(m[1])] = Unescape(m[2]);
        if (std::regex_search(line, m, addSound))
            sounds_[Unescape(m[1])] = Unescape(m[2]);
        if (soundTable)
            for (std::sregex_iterator it(line.begin(), line.end(), soundPair), end; it != end; ++it)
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
