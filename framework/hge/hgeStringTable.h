// Name-to-text table read from an [HGESTRINGTABLE] file: every text of the
// current language, looked up by key.
#pragma once

#include "platform/hge/hge.h"

#include <string>
#include <unordered_map>

class hgeStringTable {
public:
    explicit hgeStringTable(const char* filename);
    ~hgeStringTable();

    hgeStringTable(const hgeStringTable&) = delete;
    hgeStringTable& operator=(const hgeStringTable&) = delete;

    // Exact, case-sensitive name; for a name defined twice the later
    // definition wins. Null when absent. The text stays owned by the table.
    const char* GetString(const char* name) const;
    // Why the file could not be read or was not read to its end ("" when it
    // was): missing, no header, a name without "= \"...\"", a text without
    // its closing quote.
    const std::string& Fault() const { return fault; }
    // Nothing was read: the file is missing, not a regular file, larger
    // than MaxFileBytes or unreadable (one log line said which).
    bool Refused() const { return refused; }

    // Far more than the texts of any language.
    static const size_t MaxFileBytes = 4u << 20;

private:
    void Load(const char* filename);

    static HGE* hge;
    std::unordered_map<std::string, std::string> strings;
    std::string fault;
    bool refused = false;
};
