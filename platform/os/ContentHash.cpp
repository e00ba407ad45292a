/*
 * Wraps xxHash's streaming XXH3-64 in a copyable value type and converts its results to and from
 * fixed-width hexadecimal text. Each object owns one heap state, which Add feeds and Value reads
 * without ending the stream.
 */
#include "platform/os/ContentHash.h"

#include <new>
#include <xxhash.h>

namespace {

XXH3_state_s* NewState() {
    XXH3_state_t* state = XXH3_createState();
    if (!state) throw std::bad_alloc();
    // A newly created state is not ready for updates until it is reset.
    XXH3_64bits_reset(state);
    return state;
}

}  // namespace

void ContentHash::Free::operator()(XXH3_state_s* state) const { XXH3_freeState(state); }

ContentHash::ContentHash() : m_state(NewState()) {}
ContentHash::~ContentHash() = default;

// The copy gets its own state, so both objects can go on from the same prefix independently.
ContentHash::ContentHash(const ContentHash& other) : m_state(NewState()) {
    XXH3_copyState(m_state.get(), other.m_state.get());
}

ContentHash& ContentHash::operator=(const ContentHash& other) {
    if (this != &other) XXH3_copyState(m_state.get(), other.m_state.get());
    return *this;
}

void ContentHash::Add(const void* data, size_t size) {
    if (size > 0) XXH3_64bits_update(m_state.get(), data, size);
}

uint64_t ContentHash::Value() const { return XXH3_64bits_digest(m_state.get()); }

uint64_t ContentHash::Of(const void* data, size_t size) { return XXH3_64bits(data, size); }

// Filled from the last digit backwards, so leading zeros stay: 0x1F gives fourteen zeros and "1f".
std::string ContentHash::Hex(uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return text;
}

bool ContentHash::ParseHex(std::string_view text, uint64_t* value) {
    if (text.size() != 16) return false;
    uint64_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        // Sixteen digits of four bits fill v exactly, so nothing is shifted out.
        v = (v << 4) | static_cast<uint64_t>(digit);
    }
    *value = v;
    // Assigned only on success; a refused text leaves the caller's value untouched.
    return true;
}
