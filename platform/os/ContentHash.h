// XXH3-64 of xxHash (seed 0) over a file's bytes, fed in pieces of any size,
// for the list of an installation's files and the list's own hash: it tells
// a changed, cut or emptied file from the one the build wrote. Not a defence
// against a file made to match on purpose; the installation's owner can
// change any file anyway.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct XXH3_state_s;

class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash& other);
    ContentHash& operator=(const ContentHash& other);

    void Add(const void* data, size_t size);
    // The hash of everything added so far; more may be added afterwards.
    uint64_t Value() const;

    // The hash of these bytes alone, in one call: what a ContentHash fed
    // them gives, without making its state.
    static uint64_t Of(const void* data, size_t size);

    // Sixteen lower-case hexadecimal digits.
    static std::string Hex(uint64_t value);
    // Exactly sixteen hexadecimal digits, either case; false otherwise.
    static bool ParseHex(std::string_view text, uint64_t* value);

private:
    struct Free {
        void operator()(XXH3_state_s* state) const;
    };
    // xxHash's streaming state, made by the library (it wants it aligned).
    std::unique_ptr<XXH3_state_s, Free> m_state;
};
