/*
 * Loads a table of quoted texts once, in the constructor, and then answers lookups from a map that
 * no longer changes. Load takes the bytes from a regular file or, when there is none, from an
 * attached pack, checks the header and walks the entries with one index p that only moves forward.
 * When it stops early, the entries already stored stay usable and fault says why.
 */
#include "framework/hge/hgeStringTable.h"

#include "platform/os/RegularFile.h"

#include <cstdlib>
#include <cstring>

HGE* hgeStringTable::hge = nullptr;

namespace {

const char kTableHeader[] = "[HGESTRINGTABLE]";
const size_t kHeaderSize = 16;
const size_t kMaxName = 64;
const size_t kMaxValue = 8191;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

hgeStringTable::hgeStringTable(const char* filename) {
    // The engine pointer is shared by all tables: each constructor takes a reference and the
    // destructor gives one back.
    hge = hgeCreate(HGE_VERSION);
    if (filename) Load(filename);
}

hgeStringTable::~hgeStringTable() { hge->Release(); }

void hgeStringTable::Load(const char* filename) {
    // The file a language setting names may be anything the player put
    // there: it is read as every file of the game is, only a regular file,
    // never waiting, and only up to the cap.
    std::string text, why;
    RegularFile::Status status = RegularFile::ReadAll(filename, MaxFileBytes, &text, &why);
    if (status == RegularFile::Missing) {
        // Not a file of its own: perhaps in an attached pack, whose entries
        // are read whole.
        DWORD size = 0;
        // A null result leaves the status at Missing. The cap holds for pack entries too, and the
        // data is freed whether or not it was copied.
        if (void* data = hge->Resource_Load(filename, &size)) {
            status = size <= MaxFileBytes ? RegularFile::Read : RegularFile::TooLarge;
            if (status == RegularFile::Read) text.assign(static_cast<const char*>(data), size);
            else why = "is " + std::to_string(size) + " bytes long; no real one is over " + std::to_string(MaxFileBytes);
            hge->Resource_Free(data);
        }
    }
    if (status != RegularFile::Read) {
        if (why.empty()) why = "is missing";
        hge->System_Log("ERROR: String table %s %s", filename, why.c_str());
        fault = status == RegularFile::Missing ? "cannot be read" : why;
        refused = true;
        return;
    }

    if (text.compare(0, kHeaderSize, kTableHeader) != 0) {
        hge->System_Log("String table %s has incorrect format.", filename);
        fault = "does not start with " + std::string(kTableHeader);
        return;
    }

    const size_t n = text.size();
    // Reading goes on after the byte that follows the header.
    size_t p = kHeaderSize + 1;
    // A file of the header alone enters with p = 17 and n = 16 and leaves at once: an empty table
    // without a fault.
    while (true) {
        while (p < n && IsBlank(text[p])) ++p;
        if (p >= n) break;

        // A semicolon opens a comment only where a name could start; inside a name or a value it
        // is an ordinary character.
        if (text[p] == ';') {
            while (p < n && text[p] != '\n' && text[p] != '\r') ++p;
            continue;
        }

        std::string name;
        while (p < n && text[p] != '=' && !IsBlank(text[p])) {
            // Past the limit the name is cut while p still moves on, so names alike in their first
            // 64 characters share one entry.
            if (name.size() < kMaxName) name += text[p];
            ++p;
        }
        if (p >= n) {
            fault = "ends inside the name " + name;
            break;
        }

        while (p < n && IsBlank(text[p])) ++p;
        if (p >= n || text[p] != '=') {
            hge->System_Log("String table %s has incorrect format.", filename);
            fault = "has no \"=\" after the name " + name;
            return;
        }
        ++p;
        while (p < n && IsBlank(text[p])) ++p;
        if (p >= n || text[p] != '"') {
            hge->System_Log("String table %s has incorrect format.", filename);
            fault = "has no quoted text after " + name + "=";
            return;
        }
        ++p;

        std::string value;
        auto put = [&value](char c) {
            if (value.size() < kMaxValue) value += c;
        };
        while (p < n && text[p] != '"') {
            const char c = text[p];
            if (c == '\\') {
                ++p;
                if (p >= n) break;
                // Backslash and n give a line feed; any other escaped character stands for itself,
                // so an escaped quote does not end the value.
                put(text[p] == 'n' ? '\n' : text[p]);
                ++p;
            } else if (c == '\r' || c == '\n') {
                // A value running over several lines reads as one line.
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
                while (p < n && IsBlank(text[p])) ++p;
                // "one", two spaces, a line break, four spaces and "two" come out as "one two".
                put(' ');
            } else {
                put(c);
                ++p;
            }
        }
        if (p >= n) fault = "ends inside the text of " + name + " (no closing quote)";
        // A text without its closing quote is stored all the same, as far as it was read.
        strings[name] = value;
        if (p < n) ++p;  // the closing quote
    }
}

const char* hgeStringTable::GetString(const char* name) const {
    if (!name) return nullptr;
    auto it = strings.find(name);
    return it == strings.end() ? nullptr : it->second.c_str();
}
