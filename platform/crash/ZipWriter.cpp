#include "platform/crash/ZipWriter.h"

#include "platform/os/StorageFiles.h"

#include "platform/crash/Crc32.h"
#include "platform/crash/SafeText.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

// Date of a day count since 1970-01-01 (proleptic Gregorian), without the
// C library's time functions, which are not safe in a handler.
void CivilFromDays(long long z, int* y, unsigned* m, unsigned* d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// Far more than the logs of a run; /proc/self/maps has no size of its own.
const off_t kMaxCopiedBytes = 16 * 1024 * 1024;

ssize_t PreadFull(int fd, void* buf, size_t size, off_t at) {
    ssize_t n;
    do n = ::pread(fd, buf, size, at);
    while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

ZipWriter::~ZipWriter() {
    if (m_fd >= 0) ::close(m_fd);
}

bool ZipWriter::Open(const char* path, long long unixTime) {
    // By the storage folder's rule for reports: only a regular file of its
    // own is emptied; a FIFO would take the report and stop the writer when
    // full, a link would lead it into another file.
    return Start(StorageFiles::OpenReport(path), unixTime);
}

bool ZipWriter::OpenNew(const char* path, char* made, size_t capacity, long long unixTime) {
    return Start(StorageFiles::CreateNewReport(path, made, capacity), unixTime);
}

bool ZipWriter::Start(int fd, long long unixTime) {
    if (m_fd >= 0) ::close(m_fd);
    m_inEntry = false;
    m_failed = false;
    m_count = 0;
    m_fd = fd;
    if (m_fd < 0) return false;

    long long days = unixTime / 86400;
    long long secs = unixTime % 86400;
    int year;
    unsigned month, day;
    CivilFromDays(days, &year, &month, &day);
    if (year < 1980) year = 1980, month = 1, day = 1, secs = 0;
    m_dosDate = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    m_dosTime = static_cast<uint16_t>(((secs / 3600) << 11) | ((secs / 60 % 60) << 5) | (secs % 60 / 2));
    return true;
}

long long ZipWriter::Offset() const { return ::lseek(m_fd, 0, SEEK_CUR); }

bool ZipWriter::BeginEntry(const char* name) {
    if (m_fd < 0 || m_inEntry || m_count >= kMaxEntries) return false;
    Entry& e = m_entries[m_count];
    SafeText text(e.name, sizeof e.name);
    text.Add(name);
    e.nameLength = static_cast<uint16_t>(text.Size());
    long long at = Offset();
    if (at < 0 || at > 0xFFFFFFFFll) return false;
    e.headerOffset = static_cast<uint32_t>(at);
    e.crc = 0;
    e.size = 0;

    // Local header; CRC and sizes are filled in by EndEntry.
    unsigned char h[30] = {};
    Put32(h, 0x04034b50);
    Put16(h + 4, 10);  // version needed: 1.0, stored
    Put16(h + 10, m_dosTime);
    Put16(h + 12, m_dosDate);
    Put16(h + 26, e.nameLength);
    if (!SafeText::WriteAll(m_fd, h, sizeof h) || !SafeText::WriteAll(m_fd, e.name, e.nameLength))
        return false;
    m_inEntry = true;
    ++m_count;
    return true;
}

bool ZipWriter::Write(const void* data, size_t size) {
    if (!m_inEntry) return false;
    if (!SafeText::WriteAll(m_fd, data, size)) m_failed = true;
    return !m_failed;
}

bool ZipWriter::CopyFile(const char* path) {
    if (!m_inEntry) return false;
    // A FIFO or device in a log's place must not stop the report: only a
    // regular file, opened without waiting, and only its last part when it
    // is longer than any real log.
    int in = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    if (st.st_size > kMaxCopiedBytes) ::lseek(in, st.st_size - kMaxCopiedBytes, SEEK_SET);
    bool ok = true;
    for (off_t copied = 0; copied < kMaxCopiedBytes;) {
        ssize_t n = ::read(in, m_buffer, sizeof m_buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!Write(m_buffer, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
        copied += n;
    }
    ::close(in);
    return ok;
}

bool ZipWriter::EndEntry() {
    if (!m_inEntry) return false;
    m_inEntry = false;
    Entry& e = m_entries[m_count - 1];
    const long long dataStart = e.headerOffset + 30ll + e.nameLength;
    const long long end = Offset();
    if (end < dataStart || end - dataStart > 0xFFFFFFFFll) m_failed = true;
    if (m_failed) return false;

    uint32_t crc = 0;
    for (long long at = dataStart; at < end;) {
        size_t want = static_cast<size_t>(end - at < (long long)sizeof m_buffer ? end - at : sizeof m_buffer);
        ssize_t n = PreadFull(m_fd, m_buffer, want, at);
        if (n <= 0) {
            m_failed = true;
            return false;
        }
        crc = Crc32::Update(crc, m_buffer, static_cast<size_t>(n));
        at += n;
    }
    e.crc = crc;
    e.size = static_cast<uint32_t>(end - dataStart);

    unsigned char fields[12];
    Put32(fields, e.crc);
    Put32(fields + 4, e.size);
    Put32(fields + 8, e.size);
    if (::pwrite(m_fd, fields, sizeof fields, e.headerOffset + 14) != (ssize_t)sizeof fields) {
        m_failed = true;
        return false;
    }
    return true;
}

bool ZipWriter::Close() {
    if (m_fd < 0) return false;
    if (m_inEntry) EndEntry();
    bool ok = !m_failed;
    long long dirStart = Offset();
    if (dirStart < 0) ok = false;
    for (int i = 0; ok && i < m_count; ++i) {
        const Entry& e = m_entries[i];
        unsigned char h[46] = {};
        Put32(h, 0x02014b50);
        Put16(h + 4, (3 << 8) | 10);  // made by Unix, zip 1.0
        Put16(h + 6, 10);
        Put16(h + 12, m_dosTime);
        Put16(h + 14, m_dosDate);
        Put32(h + 16, e.crc);
        Put32(h + 20, e.size);
        Put32(h + 24, e.size);
        Put16(h + 28, e.nameLength);
        Put32(h + 38, 0100644u << 16);  // regular file, rw-r--r--
        Put32(h + 42, e.headerOffset);
        ok = SafeText::WriteAll(m_fd, h, sizeof h) && SafeText::WriteAll(m_fd, e.name, e.nameLength);
    }
    long long dirEnd = Offset();
    if (ok) {
        unsigned char end[22] = {};
        Put32(end, 0x06054b50);
        Put16(end + 8, static_cast<uint32_t>(m_count));
        Put16(end + 10, static_cast<uint32_t>(m_count));
        Put32(end + 12, static_cast<uint32_t>(dirEnd - dirStart));
        Put32(end + 16, static_cast<uint32_t>(dirStart));
        ok = SafeText::WriteAll(m_fd, end, sizeof end);
    }
    // A full disk may tell only now (a network folder, delayed allocation).
    if (ok && ::fsync(m_fd) != 0) ok = false;
    if (::close(m_fd) != 0) ok = false;
    m_fd = -1;
    m_count = 0;
    return ok;
}

bool ZipWriter::IsFinished(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 22) return false;
    unsigned char end[22];
    if (PreadFull(fd, end, sizeof end, st.st_size - 22) != static_cast<ssize_t>(sizeof end)) return false;
    auto get16 = [&end](int at) { return static_cast<uint32_t>(end[at] | end[at + 1] << 8); };
    auto get32 = [&](int at) { return get16(at) | get16(at + 2) << 16; };
    // No comment: the record is the file's last 22 bytes, and the directory
    // (of this many bytes, from this offset) ends where it starts.
    return get32(0) == 0x06054b50 && get16(20) == 0 &&
           static_cast<long long>(get32(16)) + get32(12) + 22 == static_cast<long long>(st.st_size);
}
