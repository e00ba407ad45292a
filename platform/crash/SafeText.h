// Text building and writing for signal handlers: fixed storage, no heap,
// no stdio, only write(2).
#pragma once

#include <cstddef>
#include <cstdint>

class SafeText {
public:
    SafeText(char* storage, size_t capacity);

    SafeText& Add(const char* text);
    SafeText& AddDec(long long value);
    // "0x" and at least `digits` lower-case hexadecimal digits.
    SafeText& AddHex(uint64_t value, int digits = 1);
    // "11 (SIGSEGV)"
    SafeText& AddSignal(int signal);

    const char* Text() const { return m_buf; }
    size_t Size() const { return m_len; }
    void Clear();
    // Cut at capacity - 1 bytes; the text stays terminated.
    bool Truncated() const { return m_truncated; }

    // write(2) until everything is out or an error other than EINTR.
    static bool WriteAll(int fd, const void* data, size_t size);
    // Copies `src` into `dst` (size `cap`, always terminated) with '\\'
    // turned into '/'. False when it did not fit.
    static bool CopyPath(char* dst, size_t cap, const char* src);

private:
    char* m_buf;
    size_t m_cap;
    size_t m_len = 0;
    bool m_truncated = false;
};
