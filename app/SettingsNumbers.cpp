/*
 * Puts numeric settings through one table of ranges and defaults, whether a value is read for the
 * game, copied as text or checked for the log. The readers and the copy find their row by section
 * and key, while the fault check walks the whole table. In each case Ruled turns the entry's text
 * into a value and a verdict, and the callers differ in what they do with those two.
 */
#include "app/SettingsNumbers.h"

#include "app/PlayerFileNumbers.h"
#include "platform/hge/hge.h"
#include "platform/ini/IniFile.h"

#include <strings.h>

namespace OrbinFramework {

namespace {

const SSettingNumber kSettingNumbers[] = {
    {"SYSTEM", "Windowed", 0, 1, 1, true},
    {"SYSTEM", "SysCursor", 0, 1, 1, true},
    {"SYSTEM", "SoundVolume", 0, 1, 1.0, false},
    {"SYSTEM", "MusicVolume", 0, 1, 0.8, false},
    // The number of a string table in LANGUAGES.
    {"SYSTEM", "Language", 0, 99, 0, true},
    {"DEBUG", "DebugInfo", 0, 1, 0, true},
};

// The value the rule reads from the text (null: missing), and its verdict.
double Ruled(const SSettingNumber& rule, const char* text, NumberText* kind) {
    double read = rule.byDefault;
    *kind = ParseNumber(text, rule.lo, rule.hi, rule.whole, read);
    // What ParseNumber left in `read` counts only for these two verdicts; any other gives the
    // default. For Language, "120" lies outside 0 to 99 and reads as 99, while "abc" reads as 0.
    return *kind == NumberText::Good || *kind == NumberText::OutOfRange ? read : rule.byDefault;
}

double ReadSetting(HGE* hge, const char* section, const char* key, const double* fallback) {
    const SSettingNumber* found = FindSettingNumber(section, key);
    // A key without a row is not looked up in the file at all: the caller gets its fallback, or 0.
    if (!found) return fallback ? *fallback : 0.0;
    SSettingNumber rule = *found;
    // Changes the local copy only, so the shared table keeps its default. The fallback itself is
    // not held to lo..hi.
    if (fallback) rule.byDefault = *fallback;
    // Copied at once: the engine's string lives until its next call. A key
    // missing or empty gives "".
    const std::string text = hge->Ini_GetString(section, key, "");
    NumberText kind;
    return Ruled(rule, text.empty() ? nullptr : text.c_str(), &kind);
}

std::string Text(const SSettingNumber& rule, double value) {
    if (rule.whole) return std::to_string(static_cast<long long>(value));
    return SavedNumberText(value);
}

}  // namespace

const SSettingNumber* FindSettingNumber(const std::string& section, const std::string& key) {
    for (const SSettingNumber& rule : kSettingNumbers)
        if (strcasecmp(rule.section, section.c_str()) == 0 && strcasecmp(rule.key, key.c_str()) == 0) return &rule;
    return nullptr;
}

// The cast drops any fraction, so this suits whole keys: MusicVolume's default of 0.8 would come
// out as 0.
int ReadSettingInt(HGE* hge, const char* section, const char* key) {
    return static_cast<int>(ReadSetting(hge, section, key, nullptr));
}

int ReadSettingInt(HGE* hge, const char* section, const char* key, int fallback) {
    const double value = fallback;
    return static_cast<int>(ReadSetting(hge, section, key, &value));
}

float ReadSettingFloat(HGE* hge, const char* section, const char* key) {
    return static_cast<float>(ReadSetting(hge, section, key, nullptr));
}

std::string RuledSettingText(const std::string& section, const std::string& key, const std::string& text) {
    const SSettingNumber* rule = FindSettingNumber(section, key);
    if (!rule) return text;
    NumberText kind;
    const double value = Ruled(*rule, text.c_str(), &kind);
    // A good text keeps its own spelling; only a replaced value is printed anew, so Language "120"
    // is copied as "99".
    return kind == NumberText::Good ? text : Text(*rule, value);
}

std::vector<std::string> SettingsNumberFaults(const std::string& path) {
    std::vector<std::string> lines;
    IniFile file;
    file.SetPath(path);
    for (const SSettingNumber& rule : kSettingNumbers) {
        std::string text;
        // A key the file lacks is no fault and gets no line.
        if (!file.Get(rule.section, rule.key, &text)) continue;
        NumberText kind;
        const double value = Ruled(rule, text.c_str(), &kind);
        if (kind == NumberText::Good) continue;
        lines.push_back("Settings " + path + ": \"" + rule.key + "\" of \"" + rule.section + "\" is " +
                        QuotedForLog(text) +
                        (kind == NumberText::OutOfRange ? ", out of range " + Text(rule, rule.lo) + " to " +
                                                              Text(rule, rule.hi)
                                                        : std::string(", not a number it can hold")) +
                        ": read as " + Text(rule, value));
    }
    return lines;
}

}  // namespace OrbinFramework
