#include "platform/os/ContentHash.h"

namespace {

const uint64_t kPrime = 0x100000001b3ull;

uint64_t LittleEndianWord(const unsigned char* p) {
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i) w = (w << 8) | p[i];
    return w;
}

uint64_t RotateLeft(uint64_t v, int by) { return (v << by) | (v >> (64 - by)); }

}  // namespace

// One multiply per word; xor, multiply by an odd number and rotate are each
// reversible, so two inputs that differ in a single word never collide.
void ContentHash::Mix(uint64_t word) { m_state = RotateLeft((m_state ^ word) * kPrime, 29); }

void ContentHash::Add(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    m_length += size;
    while (size > 0 && m_tailSize > 0) {
        m_tail[m_tailSize++] = *p++;
        --size;
        if (m_tailSize == sizeof(m_tail)) {
            Mix(LittleEndianWord(m_tail));
            m_tailSize = 0;
        }
    }
    for (; size >= 8; p += 8, size -= 8) Mix(LittleEndianWord(p));
    for (; size > 0; --size) m_tail[m_tailSize++] = *p++;
}

uint64_t ContentHash::Value() const {
    ContentHash last = *this;
    unsigned char padded[8] = {};
    for (size_t i = 0; i < m_tailSize; ++i) padded[i] = m_tail[i];
    last.Mix(LittleEndianWord(padded));
    // The length tells "ab" from "ab\0"; the finish spreads every bit.
    uint64_t h = last.m_state ^ m_length;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

std::string ContentHash::Hex(uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return text;
}

bool ContentHash::ParseHex(const std::string& text, uint64_t* value) {
    if (text.size() != 16) return false;
    uint64_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        v = (v << 4) | static_cast<uint64_t>(digit);
    }
    *value = v;
    return true;
}
