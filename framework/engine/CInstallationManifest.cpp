#include "framework/engine/CInstallationManifest.h"

#include "platform/os/ContentHash.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace OrbinFramework {

const char* const CInstallationManifest::FileName = "manifest.txt";
const size_t CInstallationManifest::MaxFileBytes = 8 * 1024 * 1024;

namespace {

const char* const kHeader = "Tarvelo installation 1";
const char* const kUnhashed = "-";
const size_t kMaxPathLength = 1024;
// No file of the game comes near 1 GB; a larger size is a damaged line.
const uint64_t kMaxFileSize = 1ull << 30;
const size_t kReadBlock = 256 * 1024;

std::string Line(size_t number, const std::string& what) { return "line " + std::to_string(number) + ": " + what; }

// Why the path is not one a list may hold; "" when it is.
std::string PathFault(const std::string& path) {
    if (path.empty()) return "no path";
    if (path.size() > kMaxPathLength) return "a path longer than " + std::to_string(kMaxPathLength) + " characters";
    for (char c : path) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "a control character in the path";
        if (c == '\\') return "a backslash in the path";
    }
    if (path[0] == '/') return "an absolute path";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty()) return "an empty part in the path";
        if (part == "." || part == "..") return "a path that leaves the game's folder";
        start = end + 1;
    }
    if (path != "app.ini" && path.compare(0, 5, "data/") != 0) return "a path outside app.ini and data/";
    return std::string();
}

bool ParseSize(const std::string& text, uint64_t* size) {
    if (text.empty() || text.size() > 19) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    // No leading zeros: one size, one spelling.
    if (text.size() > 1 && text[0] == '0') return false;
    if (v > kMaxFileSize) return false;
    *size = v;
    return true;
}

// "<hash> <size> <path>", or "- - <path>".
std::string ParseEntry(const std::string& line, CInstallationManifest::Entry* entry) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second == std::string::npos) return "not \"<hash> <size> <path>\"";
    const std::string hash = line.substr(0, first);
    const std::string size = line.substr(first + 1, second - first - 1);
    entry->path = line.substr(second + 1);
    if (hash == kUnhashed || size == kUnhashed) {
        if (hash != kUnhashed || size != kUnhashed) return "a size without a hash, or a hash without a size";
        entry->hashed = false;
    } else {
        if (!ContentHash::ParseHex(hash, &entry->hash)) return "a hash that is not 16 hexadecimal digits";
        if (!ParseSize(size, &entry->size)) return "a size that is not a number of bytes";
    }
    const std::string bad = PathFault(entry->path);
    if (!bad.empty()) return bad;
    if (!entry->hashed && !CInstallationManifest::IsEditorIsland(entry->path))
        return "no hash for a file the map editor does not write";
    return std::string();
}

std::string FileKindText(RegularFile::Status status, const std::string& why) {
    return status == RegularFile::Missing ? std::string("is missing") : why;
}

std::string SizeText(uint64_t size) {
    return size == 1 ? std::string("1 byte") : std::to_string(size) + " bytes";
}

}  // namespace

bool CInstallationManifest::IsEditorIsland(const std::string& path) {
    const std::string folder = "data/Map/island_";
    const std::string suffix = ".xml";
    if (path.size() <= folder.size() + suffix.size() || path.compare(0, folder.size(), folder) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string name = path.substr(folder.size(), path.size() - folder.size() - suffix.size());
    return name.find_first_of("./") == std::string::npos;
}

bool CInstallationManifest::Parse(const std::string& text, std::vector<Entry>* entries, std::string* why) {
    entries->clear();
    std::vector<Entry> read;
    std::set<std::string> seen;
    ContentHash hash;
    size_t at = 0;
    size_t number = 0;
    auto fail = [&](const std::string& what) {
        *why = Line(number, what);
        return false;
    };
    while (true) {
        ++number;
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) return fail(at == text.size() ? "the list ends without its \"end\" line"
                                                                      : "the list ends inside a line");
        const std::string line = text.substr(at, end - at);
        if (number == 1) {
            if (line != kHeader) return fail("not the header \"" + std::string(kHeader) + "\"");
        } else if (line.compare(0, 4, "end ") == 0) {
            const std::string rest = line.substr(4);
            const size_t space = rest.find(' ');
            uint64_t count = 0, sum = 0;
            if (space == std::string::npos || !ParseSize(rest.substr(0, space), &count) ||
                !ContentHash::ParseHex(rest.substr(space + 1), &sum))
                return fail("not \"end <files> <hash>\"");
            if (count != read.size())
                return fail("says " + std::to_string(count) + " files, the list holds " + std::to_string(read.size()));
            if (sum != hash.Value()) return fail("the list's own hash does not match: lines were changed");
            if (end + 1 != text.size()) return fail("something follows the \"end\" line");
            if (read.empty()) return fail("the list holds no file");
            *entries = std::move(read);
            why->clear();
            return true;
        } else {
            Entry entry;
            const std::string bad = ParseEntry(line, &entry);
            if (!bad.empty()) return fail(bad);
            if (!seen.insert(entry.path).second) return fail("a path listed twice");
            read.push_back(std::move(entry));
        }
        hash.Add(text.data() + at, end + 1 - at);
        at = end + 1;
    }
}

std::string CInstallationManifest::Format(const std::vector<Entry>& entries) {
    std::string text = std::string(kHeader) + "\n";
    for (const Entry& e : entries) {
        if (e.hashed) text += ContentHash::Hex(e.hash) + " " + std::to_string(e.size) + " " + e.path + "\n";
        else text += std::string(kUnhashed) + " " + kUnhashed + " " + e.path + "\n";
    }
    ContentHash hash;
    hash.Add(text.data(), text.size());
    return text + "end " + std::to_string(entries.size()) + " " + ContentHash::Hex(hash.Value()) + "\n";
}

namespace {

// Opens the file as a reader of the game would (never waiting, a regular
// file only) and reads its size and hash; "" when done.
std::string Measure(const std::string& path, uint64_t* size, uint64_t* hash, uint64_t expectedSize, bool compare,
                    StorageFiles::FileIdentity* identity = nullptr) {
    RegularFile::Status status;
    std::string why;
    FILE* f = RegularFile::OpenToRead(path, &status, &why);
    if (!f) return FileKindText(status, why);
    struct stat st;
    if (::fstat(fileno(f), &st) != 0) {
        std::fclose(f);
        return "cannot be read";
    }
    if (identity) {
        identity->device = st.st_dev;
        identity->inode = st.st_ino;
    }
    const uint64_t onDisk = static_cast<uint64_t>(st.st_size);
    // A size that differs needs no read: the start stays fast however
    // large the file has become.
    if (compare && onDisk != expectedSize) {
        std::fclose(f);
        if (onDisk == 0) return "is empty instead of " + SizeText(expectedSize) + " long";
        return "is " + SizeText(onDisk) + " long instead of " + SizeText(expectedSize);
    }
    if (!compare && onDisk > kMaxFileSize) {
        std::fclose(f);
        return "is larger than any file of the game";
    }
    static thread_local std::vector<char> block(kReadBlock);
    ContentHash sum;
    uint64_t total = 0;
    size_t got;
    // One byte past the size tells a file that grew while read.
    while (total <= onDisk && (got = std::fread(block.data(), 1, block.size(), f)) > 0) {
        sum.Add(block.data(), got);
        total += got;
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return "cannot be read";
    if (total != onDisk) return "changed while it was read";
    *size = total;
    *hash = sum.Value();
    return std::string();
}

}  // namespace

std::string CInstallationManifest::CheckFile(const Entry& entry, const std::string& path) {
    const std::string where = path.empty() ? entry.path : path;
    if (!entry.hashed) {
        RegularFile::Status status;
        std::string why;
        FILE* f = RegularFile::OpenToRead(where, &status, &why);
        if (!f) return FileKindText(status, why);
        std::fclose(f);
        return std::string();
    }
    uint64_t size = 0, hash = 0;
    const std::string why = Measure(where, &size, &hash, entry.size, true);
    if (!why.empty()) return why;
    if (hash != entry.hash) return "has been changed";
    return std::string();
}

bool CInstallationManifest::Describe(const std::string& folder, std::vector<Entry>* entries, std::string* why) {
    namespace fs = std::filesystem;
    entries->clear();
    const fs::path root(folder);
    std::vector<std::string> paths = {"app.ini"};
    std::error_code ec;
    fs::recursive_directory_iterator it(root / "data", fs::directory_options::none, ec);
    if (ec) {
        *why = (root / "data").string() + " cannot be read: " + ec.message();
        return false;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            *why = "a folder under " + (root / "data").string() + " cannot be read: " + ec.message();
            return false;
        }
        const std::string name = it->path().filename().string();
        // Hidden files are the build's own records (the bake's), not the
        // game's; a hidden folder is skipped whole.
        if (!name.empty() && name[0] == '.') {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory(ec)) continue;
        const std::string relative = it->path().lexically_relative(root).generic_string();
        // The editor's copies kept aside and its temporaries are not the
        // installation's: only its islands are listed.
        if (relative.compare(0, 16, "data/Map/island_") == 0 && !IsEditorIsland(relative)) continue;
        paths.push_back(relative);
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Entry> made;
    for (const std::string& path : paths) {
        Entry entry;
        entry.path = path;
        const std::string bad = PathFault(path);
        if (!bad.empty()) {
            *why = path + ": " + bad;
            return false;
        }
        const std::string real = (root / path).string();
        if (IsEditorIsland(path)) {
            entry.hashed = false;
            const std::string kind = CheckFile(entry, real);
            if (!kind.empty()) {
                *why = real + " " + kind;
                return false;
            }
        } else {
            const std::string fault = Measure(real, &entry.size, &entry.hash, 0, false);
            if (!fault.empty()) {
                *why = real + " " + fault;
                return false;
            }
        }
        made.push_back(std::move(entry));
    }
    *entries = std::move(made);
    return true;
}

SDataFileFault CInstallationManifest::Check(const std::string& manifestPath,
                                           std::vector<StorageFiles::FileIdentity>* identities,
                                           std::vector<StorageFiles::FileIdentity>* editorIslands) {
    // Every file found is recorded, so the storage folder's writers spare
    // it whatever the check finds; the identity is that of the file opened.
    auto recordInto = [](std::vector<StorageFiles::FileIdentity>* into, const std::string& path) {
        struct stat st;
        if (into && ::stat(PathResolver::Resolve(path).c_str(), &st) == 0) {
            StorageFiles::FileIdentity id;
            id.device = st.st_dev;
            id.inode = st.st_ino;
            into->push_back(id);
        }
    };
    auto record = [&](const std::string& path) { recordInto(identities, path); };
    if (identities) identities->clear();
    if (editorIslands) editorIslands->clear();
    record(manifestPath);
    std::string text, why;
    const RegularFile::Status status = RegularFile::ReadAll(manifestPath, MaxFileBytes, &text, &why);
    if (status == RegularFile::Missing) return {manifestPath, "is missing"};
    if (status == RegularFile::TooLarge) return {manifestPath, "is damaged: it " + why};
    if (status != RegularFile::Read) return {manifestPath, why};
    std::vector<Entry> entries;
    if (!Parse(text, &entries, &why)) return {manifestPath, "is damaged (" + why + ")"};
    if (identities) identities->reserve(entries.size() + 1);
    SDataFileFault fault;
    for (const Entry& entry : entries) {
        // The map editor's islands are the one kind the game writes, by the
        // map editor alone.
        if (!entry.hashed) {
            recordInto(editorIslands, entry.path);
            if (!fault.Found()) {
                const std::string why = CheckFile(entry);
                if (!why.empty()) fault = {entry.path, why};
            }
            continue;
        }
        if (fault.Found()) {
            record(entry.path);
            continue;
        }
        uint64_t size = 0, hash = 0;
        StorageFiles::FileIdentity id;
        std::string why = Measure(entry.path, &size, &hash, entry.size, true, &id);
        if (why.empty() && hash != entry.hash) why = "has been changed";
        if (id.inode != 0 && identities) identities->push_back(id);
        else if (identities) record(entry.path);
        if (!why.empty()) fault = {entry.path, why};
    }
    return fault;
}

}  // namespace OrbinFramework
