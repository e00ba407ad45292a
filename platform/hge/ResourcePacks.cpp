#include "platform/hge/ResourcePacks.h"

#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace OrbinFramework {

namespace {

// No resource of the game comes near this; an entry claiming more is damage.
const unsigned long long kMaxEntryBytes = 256ull << 20;
// Deflate cannot expand one byte into more than this many.
const unsigned long long kMaxDeflateRatio = 1032;

void LogRefused(const std::string& pack, const std::string& name, unsigned long long claimed) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("ERORR: Resource pack %s: entry %s claims %llu bytes, more than the pack can hold; refused.",
                    pack.c_str(), name.c_str(), claimed);
    hge->Release();
}

}  // namespace

struct ResourcePacks::Pack {
    std::string path;  // as attached, for Remove
    unsigned long long bytes = 0;  // size of the archive file
    unzFile zip = nullptr;
    std::unordered_map<std::string, unz_file_pos> entries;

    ~Pack() {
        if (zip) unzClose(zip);
    }
};

ResourcePacks::ResourcePacks() = default;
ResourcePacks::~ResourcePacks() = default;

std::string ResourcePacks::Key(const std::string& name) {
    std::string key;
    key.reserve(name.size());
    for (char c : name) {
        if (c == '\\') c = '/';
        // Runs of separators and a leading "./" do not make another file.
        if (c == '/' && (key.empty() || key.back() == '/')) continue;
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    while (key.size() >= 2 && key[0] == '.' && key[1] == '/') key.erase(0, 2);
    return key;
}

bool ResourcePacks::Attach(const std::string& path, const char* password) {
    auto pack = std::make_unique<Pack>();
    pack->path = path;
    (void)password;  // see Load: plain entries need none
    const std::string real = PathResolver::Resolve(path);
    struct stat st;
    // Regular files only: a FIFO would block the open for ever.
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    pack->bytes = static_cast<unsigned long long>(st.st_size);
    pack->zip = unzOpen(real.c_str());
    if (!pack->zip) return false;
    char name[1024];
    for (int rc = unzGoToFirstFile(pack->zip); rc == UNZ_OK; rc = unzGoToNextFile(pack->zip)) {
        unz_file_info info;
        if (unzGetCurrentFileInfo(pack->zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        std::string key = Key(name);
        if (key.empty() || key.back() == '/') continue;  // folders
        unz_file_pos pos;
        if (unzGetFilePos(pack->zip, &pos) == UNZ_OK) pack->entries.emplace(key, pos);  // first one wins
    }
    m_packs.push_back(std::move(pack));
    return true;
}

void ResourcePacks::Remove(const std::string& path) {
    const std::string key = Key(path);
    for (auto it = m_packs.begin(); it != m_packs.end(); ++it) {
        if (Key((*it)->path) == key) {
            m_packs.erase(it);
            return;
        }
    }
}

void ResourcePacks::RemoveAll() {
    m_packs.clear();
}

void* ResourcePacks::Load(const std::string& name, size_t* size) {
    const std::string key = Key(name);
    for (auto& pack : m_packs) {
        auto hit = pack->entries.find(key);
        if (hit == pack->entries.end()) continue;
        unz_file_pos pos = hit->second;
        if (unzGoToFilePos(pack->zip, &pos) != UNZ_OK) continue;
        unz_file_info info;
        if (unzGetCurrentFileInfo(pack->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        // The system's minizip is built without decryption: an encrypted
        // entry cannot be read, a plain one is read whatever password was given.
        if (info.flag & 1) {
            std::fprintf(stderr, "[platform] %s: encrypted entry %s cannot be read\n", pack->path.c_str(),
                         name.c_str());
            continue;
        }
        // The claimed size is allocated below: it must fit what the archive
        // could really unpack to (stored entries are never larger than it).
        const unsigned long long claimed = info.uncompressed_size;
        const unsigned long long packLimit = info.compression_method == 0 ? pack->bytes
                                                                           : pack->bytes * kMaxDeflateRatio;
        if (claimed > packLimit || claimed > kMaxEntryBytes) {
            LogRefused(pack->path, name, claimed);
            continue;
        }
        if (unzOpenCurrentFile(pack->zip) != UNZ_OK) continue;
        const size_t length = static_cast<size_t>(claimed);
        // One extra zero byte, so text files can be parsed as C strings.
        char* data = static_cast<char*>(std::malloc(length + 1));
        if (!data) {
            unzCloseCurrentFile(pack->zip);
            continue;
        }
        size_t got = 0;
        while (got < length) {
            int n = unzReadCurrentFile(pack->zip, data + got, static_cast<unsigned>(length - got));
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // A damaged entry (short read or bad checksum) is not handed out.
        const int closeRc = unzCloseCurrentFile(pack->zip);
        if (got != length || closeRc != UNZ_OK) {
            std::free(data);
            continue;
        }
        data[length] = 0;
        if (size) *size = length;
        return data;
    }
    return nullptr;
}

}  // namespace OrbinFramework
