/*
 * Appends text to a buffer that the caller owns and must keep alive. The number and signal
 * formatters build their pieces in small local arrays and pass them to Add, the one place that
 * checks capacity. The text is terminated after every append, so it can be handed to WriteAll at
 * any point, and Clear lets the same storage be filled again.
 */
#include "platform/crash/SafeText.h"

#include <cerrno>
#include <csignal>

#include <unistd.h>

SafeText::SafeText(char* storage, size_t capacity) : m_buf(storage), m_cap(capacity) {
    if (m_cap) m_buf[0] = '\0';
}

void SafeText::Clear() {
    m_len = 0;
    m_truncated = false;
    if (m_cap) m_buf[0] = '\0';
}

SafeText& SafeText::Add(const char* text) {
    if (!text || !m_cap) return *this;
    for (; *text; ++text) {
        // Keeps one byte for the terminator: with capacity 4, "abcd" is stored as "abc" and marked
        // truncated.
        if (m_len + 1 >= m_cap) {
            m_truncated = true;
            break;
        }
        m_buf[m_len++] = *text;
    }
    m_buf[m_len] = '\0';
    return *this;
}

SafeText& SafeText::AddDec(long long value) {
    char digits[24];
    int n = 0;
    // Work on the negative side so that the smallest value needs no special case.
    long long v = value < 0 ? value : -value;
    do {
        // The remainder is zero or negative here: for -42 it is -2, and '0' minus -2 gives '2'.
        // Digits come out lowest first and are reversed below.
        digits[n++] = static_cast<char>('0' - v % 10);
        v /= 10;
    } while (v);
    char out[26];
    int k = 0;
    if (value < 0) out[k++] = '-';
    while (n) out[k++] = digits[--n];
    out[k] = '\0';
    return Add(out);
}

SafeText& SafeText::AddHex(uint64_t value, int digits) {
    char tmp[17];
    int n = 0;
    // Runs at least once, so zero still yields a digit; 0x2a with digits 4 is padded to 0x002a.
    do {
        tmp[n++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value);
    while (n < digits && n < 16) tmp[n++] = '0';
    char out[20] = {'0', 'x'};
    int k = 2;
    while (n) out[k++] = tmp[--n];
    out[k] = '\0';
    return Add(out);
}

SafeText& SafeText::AddSignal(int signal) {
    const char* name = "unknown signal";
    switch (signal) {
    case 0: name = "no signal"; break;
    case SIGSEGV: name = "SIGSEGV"; break;
    case SIGBUS: name = "SIGBUS"; break;
    case SIGILL: name = "SIGILL"; break;
    case SIGFPE: name = "SIGFPE"; break;
    case SIGABRT: name = "SIGABRT"; break;
    }
    return AddDec(signal).Add(" (").Add(name).Add(")");
}

bool SafeText::WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress and no error: trying again could loop forever.
        if (n == 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SafeText::CopyPath(char* dst, size_t cap, const char* src) {
    if (!cap) return false;
    size_t i = 0;
    // A null source copies as an empty string and counts as a success.
    for (; src && src[i]; ++i) {
        if (i + 1 >= cap) {
            dst[i] = '\0';
            return false;
        }
        dst[i] = src[i] == '\\' ? '/' : src[i];
    }
    dst[i] = '\0';
    return true;
}
