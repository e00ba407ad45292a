#include "platform/ini/IniFile.h"

#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"
#include "platform/os/StorageFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <strings.h>

namespace OrbinFramework {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Section name of a "[Name]" line, or false for other lines.
bool SectionOf(const std::string& line, std::string* name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

// Key and value of a "key=value" line; comments and other lines give false.
bool EntryOf(const std::string& line, std::string* key, std::string* value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    if (value->size() >= 2 && value->front() == '"' && value->back() == '"')
        *value = value->substr(1, value->size() - 2);
    return !key->empty();
}

}  // namespace

void IniFile::SetPath(const std::string& path) {
    m_path = path;
    m_lines.clear();
    for (long long& s : m_stamp) s = -1;
}

void IniFile::Reload() {
    std::string real = PathResolver::Resolve(m_path);
    struct stat st;
    long long stamp[4] = {-1, -1, -1, -1};
    if (::stat(real.c_str(), &st) == 0) {
        stamp[0] = static_cast<long long>(st.st_ino);
        stamp[1] = static_cast<long long>(st.st_size);
        stamp[2] = static_cast<long long>(st.st_mtim.tv_sec);
        stamp[3] = static_cast<long long>(st.st_mtim.tv_nsec);
    }
    if (std::memcmp(stamp, m_stamp, sizeof(stamp)) == 0) return;
    std::memcpy(m_stamp, stamp, sizeof(stamp));
    m_lines.clear();
    // A file that is no settings file (a FIFO, a device, megabytes) reads as
    // empty: the defaults hold.
    std::string bytes, why;
    if (RegularFile::ReadAll(real, kMaxIniFileBytes, &bytes, &why) != RegularFile::Read) return;
    std::string line;
    for (const char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            m_lines.push_back(line);
            line.clear();
        } else {
            // NULs are dropped: the rewrite could not keep them (a line is
            // written as a C string), and a run of them, as a crash during a
            // write leaves, must not cut a header or an entry short.
            if (c != '\0') line.push_back(c);
        }
    }
    if (!line.empty()) m_lines.push_back(line);
}

bool IniFile::Get(const std::string& section, const std::string& key, std::string* value) {
    if (m_path.empty()) return false;
    Reload();
    bool inSection = false;
    std::string name, k, v;
    for (const std::string& line : m_lines) {
        if (SectionOf(line, &name)) {
            inSection = SameName(name, section);
        } else if (inSection && EntryOf(line, &k, &v) && SameName(k, key)) {
            if (v.empty()) return false;
            *value = v;
            return true;
        }
    }
    return false;
}

bool IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    if (m_path.empty()) return false;
    // Each entry is one "key=value" line: text that would end it early or
    // read back as another line is refused.
    const std::string breaks("\r\n", 3);  // with the NUL
    for (const std::string* text : {&section, &key, &value})
        if (text->find_first_of(breaks) != std::string::npos) return false;
    if (key.find('=') != std::string::npos || Trim(key).compare(0, 1, "[") == 0) return false;
    Reload();
    const std::string entry = key + "=" + value;
    bool inSection = false;
    size_t sectionEnd = std::string::npos;  // insert point in the wanted section
    bool done = false;
    std::string name, k, v;
    for (size_t i = 0; i < m_lines.size() && !done; ++i) {
        if (SectionOf(m_lines[i], &name)) {
            inSection = SameName(name, section);
            if (inSection) sectionEnd = i + 1;
        } else if (inSection) {
            if (EntryOf(m_lines[i], &k, &v) && SameName(k, key)) {
                m_lines[i] = entry;
                done = true;
            } else if (!Trim(m_lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd != std::string::npos) {
            m_lines.insert(m_lines.begin() + static_cast<long>(sectionEnd), entry);
        } else {
            if (!m_lines.empty() && !Trim(m_lines.back()).empty()) m_lines.push_back(std::string());
            m_lines.push_back("[" + section + "]");
            m_lines.push_back(entry);
        }
    }
    // Replaced as a whole by the storage folder's rule (a crash never leaves
    // half a file; modes and links kept). A write refused (a file of the
    // installation, a link loop, a full disk) keeps the change for this run:
    // the lines stay, and the file, unchanged, is not read again.
    std::string real = PathResolver::Resolve(m_path);
    struct stat st;
    if (::lstat(real.c_str(), &st) != 0) real = PathResolver::ResolveForWrite(m_path);
    const bool written = StorageFiles::Replace(
        real,
        [this](FILE* f) {
            for (const std::string& line : m_lines)
                if (std::fputs(line.c_str(), f) < 0 || std::fputc('\n', f) == EOF) return false;
            return true;
        },
        nullptr);
    if (written) for (long long& s : m_stamp) s = -1;
    return written;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int def) {
    std::string v;
    if (!Get(section, key, &v)) return def;
    errno = 0;
    char* end = nullptr;
    const long read = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str() || *end != '\0' || errno == ERANGE || read < INT_MIN || read > INT_MAX) return def;
    return static_cast<int>(read);
}

float IniFile::GetFloat(const std::string& section, const std::string& key, float def) {
    std::string v;
    if (!Get(section, key, &v)) return def;
    // The decimal point whatever the process's locale.
    std::istringstream in(v);
    in.imbue(std::locale::classic());
    double read = 0.0;
    in >> read;
    if (in.fail() || !in.eof() || !std::isfinite(read) || std::fabs(read) > FLT_MAX) return def;
    return static_cast<float>(read);
}

}  // namespace OrbinFramework
