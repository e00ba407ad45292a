// The numbers of the settings files (app.ini beside the program and the
// player's copy in the storage folder), read by the rule of the player files
// (PlayerFileNumbers.h), so that nothing a hand or a damaged file put there
// is used, copied into the player's copy or written into a profile: every
// key the game reads as a number has a range and a default (the shipped
// file's value); out of range it reads as the nearer bound, missing, empty
// or unreadable ("-inf", "abc") as the default.
#pragma once

#include <string>
#include <vector>

class HGE;

namespace OrbinFramework {

struct SSettingNumber {
    const char* section;
    const char* key;
    double lo, hi;
    double byDefault;
    bool whole;
};

// The rule of a key (names match case-insensitively, as the settings reader
// matches them); null for a key the game does not read as a number.
const SSettingNumber* FindSettingNumber(const std::string& section, const std::string& key);

// The key's value in the engine's settings file by its rule. Silent: the
// start logs what is wrong once (SettingsNumberFaults).
int ReadSettingInt(HGE* hge, const char* section, const char* key);
float ReadSettingFloat(HGE* hge, const char* section, const char* key);
// The same with a value of the caller's for a key missing or unreadable
// (the engine starts with its own cursor where the file says nothing).
int ReadSettingInt(HGE* hge, const char* section, const char* key, int fallback);

// The text an entry may be copied as: `text` itself when the key is no
// number or its number is good, otherwise the value the rule reads.
std::string RuledSettingText(const std::string& section, const std::string& key, const std::string& text);

// One line per numeric entry of the file that the rule does not take as it
// stands, naming the file, the key, the text and what is read instead.
std::vector<std::string> SettingsNumberFaults(const std::string& path);

}  // namespace OrbinFramework
