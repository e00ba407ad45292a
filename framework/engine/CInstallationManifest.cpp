#include "framework/engine/CInstallationManifest.h"

#include "platform/os/ContentHash.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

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
std::string PathFault(std::string_view path) {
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
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) return "an empty part in the path";
        if (part == "." || part == "..") return "a path that leaves the game's folder";
        start = end + 1;
    }
    if (path != "app.ini" && path.compare(0, 5, "data/") != 0) return "a path outside app.ini and data/";
    return std::string();
}

bool ParseSize(std::string_view text, uint64_t* size) {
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
std::string ParseEntry(std::string_view line, CInstallationManifest::Entry* entry) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? std::string_view::npos : line.find(' ', first + 1);
    if (second == std::string_view::npos) return "not \"<hash> <size> <path>\"";
    const std::string_view hash = line.substr(0, first);
    const std::string_view size = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    if (hash == kUnhashed || size == kUnhashed) {
        if (hash != kUnhashed || size != kUnhashed) return "a size without a hash, or a hash without a size";
        entry->hashed = false;
    } else {
        if (!ContentHash::ParseHex(hash, &entry->hash)) return "a hash that is not 16 hexadecimal digits";
        if (!ParseSize(size, &entry->size)) return "a size that is not a number of bytes";
    }
    const std::string bad = PathFault(path);
    if (!bad.empty()) return bad;
    entry->path = path;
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
    // Views into `text`: the paths seen, without a copy of each.
    std::unordered_set<std::string_view> seen;
    const std::string_view all(text);
    size_t at = 0;
    size_t number = 0;
    auto fail = [&](const std::string& what) {
        *why = Line(number, what);
        return false;
    };
    while (true) {
        ++number;
        const size_t end = all.find('\n', at);
        if (end == std::string_view::npos) return fail(at == all.size() ? "the list ends without its \"end\" line"
                                                                          : "the list ends inside a line");
        const std::string_view line = all.substr(at, end - at);
        if (number == 1) {
            if (line != kHeader) return fail("not the header \"" + std::string(kHeader) + "\"");
        } else if (line.compare(0, 4, "end ") == 0) {
            const std::string_view rest = line.substr(4);
            const size_t space = rest.find(' ');
            uint64_t count = 0, sum = 0;
            if (space == std::string_view::npos || !ParseSize(rest.substr(0, space), &count) ||
                !ContentHash::ParseHex(rest.substr(space + 1), &sum))
                return fail("not \"end <files> <hash>\"");
            if (count != read.size())
                return fail("says " + std::to_string(count) + " files, the list holds " + std::to_string(read.size()));
            // The hash of every byte above this line, in one call.
            if (sum != ContentHash::Of(text.data(), at))
                return fail("the list's own hash does not match: lines were changed");
            if (end + 1 != all.size()) return fail("something follows the \"end\" line");
            if (read.empty()) return fail("the list holds no file");
            *entries = std::move(read);
            why->clear();
            return true;
        } else {
            Entry entry;
            const std::string bad = ParseEntry(line, &entry);
            if (!bad.empty()) return fail(bad);
            if (!seen.insert(line.substr(line.size() - entry.path.size())).second) return fail("a path listed twice");
            read.push_back(std::move(entry));
        }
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

// Files up to this size are read in one call and hashed in one; a larger
// one (the game has none) is read in pieces of this size.
const size_t kWholeReadBytes = 64 * 1024 * 1024;
// Names no open folder: the paths go through the path resolver.
const int kNoFolder = -1;

// The folder relative paths are taken from, opened once so that each listed
// file costs one open; kNoFolder when it cannot be opened.
class DataRootFolder {
public:
    DataRootFolder() {
        const std::string& root = PathResolver::DataRoot();
        fd = root.empty() ? AT_FDCWD : ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && fd != AT_FDCWD) fd = kNoFolder;
    }
    ~DataRootFolder() {
        if (fd >= 0) ::close(fd);
    }
    DataRootFolder(const DataRootFolder&) = delete;
    DataRootFolder& operator=(const DataRootFolder&) = delete;

    int fd;
};

// Opens a listed file as a reader of the game would (never waiting, a
// regular file only, a link followed): from the open folder, else, or when
// nothing has that name there, through the path resolver, which also finds
// it under another letter case. -1 with `why` when it is no regular file;
// `st` is what stood there (all zero when nothing could be looked at).
int OpenListed(int folder, const std::string& path, struct stat* st, std::string* why) {
    RegularFile::Status status = RegularFile::Missing;
    int fd = -1;
    if (folder != kNoFolder) fd = RegularFile::OpenAt(folder, path, st, &status, why);
    if (fd < 0 && status == RegularFile::Missing)
        fd = RegularFile::OpenAt(AT_FDCWD, PathResolver::Resolve(path), st, &status, why);
    if (fd < 0) *why = FileKindText(status, *why);
    return fd;
}

// A reading buffer that holds the largest file expected whole, and one byte
// more; never larger than kWholeReadBytes.
class ReadBuffer {
public:
    explicit ReadBuffer(uint64_t largest)
        : size(static_cast<size_t>(std::min<uint64_t>(largest + 1, kWholeReadBytes))), bytes(new char[size]) {}

    const size_t size;
    const std::unique_ptr<char[]> bytes;
};

// Reads the open file of `size` bytes (its fstat's) to its end and hashes
// it; "" when it held exactly `size` bytes. A file the buffer holds takes one
// read of one byte more than its size (a short read there is its end: a file
// that grew fills the byte) and one hash call.
std::string ReadHashed(int fd, uint64_t size, ReadBuffer& buffer, uint64_t* hash) {
    std::unique_ptr<ContentHash> pieces;  // only for a file larger than the buffer
    uint64_t total = 0;
    size_t filled = 0;
    while (total <= size) {
        if (filled == buffer.size) {
            if (!pieces) pieces = std::make_unique<ContentHash>();
            pieces->Add(buffer.bytes.get(), filled);
            filled = 0;
        }
        const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size - filled, size + 1 - total));
        const ssize_t got = ::read(fd, buffer.bytes.get() + filled, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return "cannot be read";
        if (got == 0) break;
        filled += static_cast<size_t>(got);
        total += static_cast<uint64_t>(got);
        if (static_cast<size_t>(got) < want && total == size) break;
    }
    if (total != size) return "changed while it was read";
    if (pieces) {
        pieces->Add(buffer.bytes.get(), filled);
        *hash = pieces->Value();
    } else {
        *hash = ContentHash::Of(buffer.bytes.get(), filled);
    }
    return std::string();
}

// The size and hash of the open regular file; "" when done. With
// `expectedSize`, a size that differs is told unread: the start stays fast
// however large the file has become.
std::string Measure(int fd, const struct stat& st, const uint64_t* expectedSize, ReadBuffer& buffer, uint64_t* size,
                    uint64_t* hash) {
    const uint64_t onDisk = static_cast<uint64_t>(st.st_size);
    if (expectedSize && onDisk != *expectedSize) {
        if (onDisk == 0) return "is empty instead of " + SizeText(*expectedSize) + " long";
        return "is " + SizeText(onDisk) + " long instead of " + SizeText(*expectedSize);
    }
    if (!expectedSize && onDisk > kMaxFileSize) return "is larger than any file of the game";
    const std::string why = ReadHashed(fd, onDisk, buffer, hash);
    if (why.empty()) *size = onDisk;
    return why;
}

// Why the listed file is not the one its entry describes; "" when it is.
// `st` gets what was opened, or what stands there (all zero for nothing).
std::string CheckListed(int folder, const std::string& path, const CInstallationManifest::Entry& entry,
                        ReadBuffer& buffer, struct stat* st) {
    std::string why;
    const int fd = OpenListed(folder, path, st, &why);
    if (fd < 0) return why;
    if (entry.hashed) {
        uint64_t size = 0, hash = 0;
        why = Measure(fd, *st, &entry.size, buffer, &size, &hash);
        if (why.empty() && hash != entry.hash) why = "has been changed";
    }
    ::close(fd);
    return why;
}

void Record(const struct stat& st, std::vector<StorageFiles::FileIdentity>* identities) {
    if (!identities || st.st_ino == 0) return;
    StorageFiles::FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    identities->push_back(id);
}

// The identity of whatever stands at the listed path, a link followed.
void RecordUnopened(int folder, const std::string& path, std::vector<StorageFiles::FileIdentity>* identities) {
    if (!identities) return;
    struct stat st;
    if ((folder != kNoFolder && ::fstatat(folder, path.c_str(), &st, 0) == 0) ||
        ::stat(PathResolver::Resolve(path).c_str(), &st) == 0)
        Record(st, identities);
}

}  // namespace

std::string CInstallationManifest::CheckFile(const Entry& entry, const std::string& path) {
    ReadBuffer buffer(entry.hashed ? entry.size : 0);
    struct stat st;
    return CheckListed(kNoFolder, path.empty() ? entry.path : path, entry, buffer, &st);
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
    ReadBuffer buffer(kReadBlock);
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
            struct stat st;
            std::string fault;
            const int fd = OpenListed(kNoFolder, real, &st, &fault);
            if (fd >= 0) {
                fault = Measure(fd, st, nullptr, buffer, &entry.size, &entry.hash);
                ::close(fd);
            }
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
    if (identities) identities->clear();
    if (editorIslands) editorIslands->clear();
    const DataRootFolder root;
    RecordUnopened(kNoFolder, manifestPath, identities);
    std::string text, why;
    const RegularFile::Status status = RegularFile::ReadAll(manifestPath, MaxFileBytes, &text, &why);
    if (status == RegularFile::Missing) return {manifestPath, "is missing"};
    if (status == RegularFile::TooLarge) return {manifestPath, "is damaged: it " + why};
    if (status != RegularFile::Read) return {manifestPath, why};
    std::vector<Entry> entries;
    if (!Parse(text, &entries, &why)) return {manifestPath, "is damaged (" + why + ")"};
    if (identities) identities->reserve(entries.size() + 1);
    uint64_t largest = 0;
    for (const Entry& entry : entries)
        if (entry.hashed) largest = std::max(largest, entry.size);
    // One buffer for the whole list: each file is read in one call.
    ReadBuffer buffer(largest);
    SDataFileFault fault;
    for (const Entry& entry : entries) {
        // The map editor's islands are the one kind the game writes, by the
        // map editor alone.
        std::vector<StorageFiles::FileIdentity>* into = entry.hashed ? identities : editorIslands;
        if (fault.Found()) {
            RecordUnopened(root.fd, entry.path, into);
            continue;
        }
        struct stat st;
        const std::string why = CheckListed(root.fd, entry.path, entry, buffer, &st);
        Record(st, into);
        if (!why.empty()) fault = {entry.path, why};
    }
    return fault;
}

}  // namespace OrbinFramework
