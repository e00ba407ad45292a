// A fast 64-bit hash of a file's bytes, fed in pieces of any size, for the
// list of an installation's files: it tells a changed, cut or emptied file
// from the one the build wrote. Not a defence against a file made to match
// on purpose; the installation's owner can change any file anyway.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ContentHash {
public:
    void Add(const void* data, size_t size);
    // The hash of everything added so far; more may be added afterwards.
    uint64_t Value() const;

    // Sixteen lower-case hexadecimal digits.
    static std::string Hex(uint64_t value);
    // Exactly sixteen hexadecimal digits, either case; false otherwise.
    static bool ParseHex(const std::string& text, uint64_t* value);

private:
    void Mix(uint64_t word);

    uint64_t m_state = 0xcbf29ce484222325ull;
    uint64_t m_length = 0;
    // Bytes waiting for a whole 8-byte word.
    unsigned char m_tail[8] = {};
    size_t m_tailSize = 0;
};
