// Writes a zip archive of stored (uncompressed) entries with open, write,
// pread, pwrite and close only, into fixed buffers: usable from a signal
// handler. Entry data is written straight to the file, so other writers of
// the descriptor (backtrace_symbols_fd) can fill an entry too; its size and
// CRC are read back from the file when the entry ends.
#pragma once

#include <cstddef>
#include <cstdint>

class ZipWriter {
public:
    static const int kMaxEntries = 8;
    static const int kMaxName = 64;

    ZipWriter() = default;
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;
    ~ZipWriter();

    // Creates or truncates the archive. `unixTime` dates the entries.
    bool Open(const char* path, long long unixTime);
    bool BeginEntry(const char* name);
    bool Write(const void* data, size_t size);
    // Appends the content of a file; false when it cannot be read.
    bool CopyFile(const char* path);
    // Descriptor of the archive, for writers that append entry data.
    int Fd() const { return m_fd; }
    bool EndEntry();
    // Writes the central directory and closes the file.
    bool Close();

private:
    struct Entry {
        char name[kMaxName];
        uint16_t nameLength;
        uint32_t headerOffset;
        uint32_t crc;
        uint32_t size;
    };

    long long Offset() const;

    int m_fd = -1;
    bool m_inEntry = false;
    bool m_failed = false;
    uint16_t m_dosTime = 0;
    uint16_t m_dosDate = 0;
    int m_count = 0;
    Entry m_entries[kMaxEntries];
    unsigned char m_buffer[16384];
};
