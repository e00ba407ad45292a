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
    // Makes the archive as a new temporary beside `path` (StorageFiles::
    // CreateNewReport); its name goes to `made`, of `capacity` bytes.
    bool OpenNew(const char* path, char* made, size_t capacity, long long unixTime);
    bool BeginEntry(const char* name);
    bool Write(const void* data, size_t size);
    // Appends the content of a file; false when it cannot be read.
    bool CopyFile(const char* path);
    // Descriptor of the archive, for writers that append entry data.
    int Fd() const { return m_fd; }
    bool EndEntry();
    // Writes the central directory, syncs and closes the file: true only
    // when every byte went to the disk.
    bool Close();

    // The file ends in the end record of a whole archive, its directory
    // right before it: no write stopped short (an empty or cut file does
    // not). Reads the last bytes only; fit for a signal handler.
    static bool IsFinished(int fd);

private:
    struct Entry {
        char name[kMaxName];
        uint16_t nameLength;
        uint32_t headerOffset;
        uint32_t crc;
        uint32_t size;
    };

    long long Offset() const;
    // Starts the archive on a new descriptor (or fails on -1).
    bool Start(int fd, long long unixTime);

    int m_fd = -1;
    bool m_inEntry = false;
    bool m_failed = false;
    uint16_t m_dosTime = 0;
    uint16_t m_dosDate = 0;
    int m_count = 0;
    Entry m_entries[kMaxEntries];
    unsigned char m_buffer[16384];
};
