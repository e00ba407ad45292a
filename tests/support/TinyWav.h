// A short, valid PCM WAV file for audio tests.
#pragma once

#include <cstdint>
#include <string>

// Builds a 44-byte header in memory, followed by 32 silent 16-bit mono samples.
inline std::string TinyWav()
{
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string samples(64, '\0');
    // The RIFF size leaves out the file's first 8 bytes, so it is 36 + 64 = 100; the byte rate is
    // 22050 * 2 = 44100.
    return "RIFF" + le32(36 + samples.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
           le32(22050) + le32(44100) + le16(2) + le16(16) + "data" + le32(samples.size()) + samples;
}
