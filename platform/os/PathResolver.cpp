#include "platform/os/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

std::mutex g_mutex;
std::string g_dataRoot;
std::string g_nativeFolder;
// Folder path -> (lower-case name -> name on disk). Refreshed on a miss, so
// files created after the first listing are still found.
std::unordered_map<std::string, std::map<std::string, std::string>> g_listings;

std::string Lower(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

std::map<std::string, std::string> ReadListing(const std::string& folder) {
    std::map<std::string, std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // Several names may differ only in case: keep the first in sort order
        // so the choice does not depend on the directory's internal order.
        auto key = Lower(name);
        auto it = names.find(key);
        if (it == names.end() || name < it->second) names[key] = name;
    }
    ::closedir(dir);
    return names;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Name on disk of `component` inside `folder`, or empty when none matches.
std::string FindInFolder(const std::string& folder, const std::string& component) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string key = Lower(component);
    auto cached = g_listings.find(folder);
    if (cached != g_listings.end()) {
        auto hit = cached->second.find(key);
        // A name that has gone since the listing was read means a stale listing.
        if (hit != cached->second.end() && Exists(Join(folder, hit->second))) return hit->second;
    }
    auto& listing = g_listings[folder];
    listing = ReadListing(folder);
    auto hit = listing.find(key);
    return hit == listing.end() ? std::string() : hit->second;
}


// Separators mapped and the data root applied to relative paths.
std::string Rooted(const std::string& path) {
    std::string root, native;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        root = g_dataRoot;
        native = g_nativeFolder;
    }
    if (!native.empty() && path.compare(0, native.size(), native) == 0)
        return native + PathResolver::MapSeparators(path.substr(native.size()));
    std::string mapped = PathResolver::MapSeparators(path);
    if (mapped.empty() || mapped[0] == '/' || root.empty()) return mapped;
    return Join(root, mapped);
}

// Walks the path one component at a time, taking a case-insensitive match
// where the exact name is missing. Empty when some component has no match.
std::string ResolveExisting(const std::string& path) {
    if (Exists(path)) return path;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::string current = (!path.empty() && path[0] == '/') ? "/" : "";
    for (const std::string& part : parts) {
        std::string exact = Join(current, part);
        if (part == "." || part == ".." || Exists(exact)) {
            current = exact;
            continue;
        }
        std::string found = FindInFolder(current, part);
        if (found.empty()) return std::string();
        current = Join(current, found);
    }
    if (!path.empty() && path.back() == '/' && (current.empty() || current.back() != '/')) current += '/';
    return current;
}

}  // namespace

std::string PathResolver::MapSeparators(const std::string& path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string PathResolver::MapSeparatorsInText(const std::string& text) {
    std::string out(text);
    for (size_t n = 1; n < out.size(); ++n) {
        const unsigned char before = static_cast<unsigned char>(out[n - 1]);
        if (out[n] == '\\' && (std::isalnum(before) || before == '.' || before == '_' || before == '-')) out[n] = '/';
    }
    return out;
}

std::string PathResolver::Resolve(const std::string& path) {
    const std::string rooted = Rooted(path);
    if (rooted.empty()) return rooted;
    std::string found = ResolveExisting(rooted);
    return found.empty() ? rooted : found;
}

std::string PathResolver::ResolveForWrite(const std::string& path) {
    const std::string rooted = Rooted(path);
    // The name keeps its case; an existing folder above it is still found
    // when only its case differs, so the file lands beside its siblings.
    size_t slash = rooted.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return rooted;
    std::string folder = ResolveExisting(rooted.substr(0, slash));
    if (folder.empty()) return rooted;
    return Join(folder, rooted.substr(slash + 1));
}

void PathResolver::SetDataRoot(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_dataRoot = MapSeparators(folder);
    g_listings.clear();
}

void PathResolver::SetNativeFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_nativeFolder = !folder.empty() && folder[0] == '/' && folder.back() == '/' ? folder : std::string();
}

const std::string& PathResolver::DataRoot() {
    return g_dataRoot;
}

std::string PathResolver::ExeFolder() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "./";
    std::string exe(buf.data(), static_cast<size_t>(n));
    size_t slash = exe.find_last_of('/');
    if (slash == std::string::npos) return "./";
    return exe.substr(0, slash + 1);
}

std::string PathResolver::ResolveForMode(const std::string& path, const char* mode) {
    const bool reading = mode[0] == 'r';
    // Appending goes to the existing file whatever its case.
    const bool appending = mode[0] == 'a';
    std::string real = reading ? Resolve(path) : ResolveForWrite(path);
    if (appending) {
        std::string existing = ResolveExisting(Rooted(path));
        if (!existing.empty()) real = existing;
    }
    return real;
}

FILE* PathResolver::Open(const std::string& path, const char* mode) {
    if (!mode) return nullptr;
    return std::fopen(ResolveForMode(path, mode).c_str(), mode);
}
