/*
 * Turns one art entry's arguments into a fixed binary record and saves it to disk. Write calls
 * Encode, which fills a zeroed buffer at fixed byte offsets through PutU32 and PutF32, and then
 * stores the buffer in one go. Arguments the entry leaves out take the default given at their
 * lookup.
 */
#include "ParticleFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

// Shifting out the low byte first gives the same bytes on every host; the caller must leave four
// bytes free from at.
void PutU32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutF32(std::vector<unsigned char>& out, size_t at, double v) {
    float f = static_cast<float>(v);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(out, at, bits);
}

} // namespace

std::vector<unsigned char> ParticleFile::Encode(const ArtEntry& e) {
    std::vector<unsigned char> out(128, 0);
    PutU32(out, 4, static_cast<uint32_t>(e.IntArg("emission", 10)));
    PutF32(out, 8, e.NumArg("lifetime", -1));
    auto life = e.ListArg("life", 2, 1);
    PutF32(out, 12, life[0]);
    PutF32(out, 16, life[1]);
    PutF32(out, 20, e.NumArg("direction", 0));
    PutF32(out, 24, e.NumArg("spread", 0));
    // Takes one byte only: bytes 29 to 31 stay zero, so the pairs start at 32.
    out[28] = static_cast<unsigned char>(e.IntArg("relative", 0) != 0);
    const char* pairs[] = {"speed", "gravity", "radial", "tangential"};
    // Four pairs of eight bytes fill 32 to 63, just up to size at 64.
    size_t at = 32;
    for (const char* key : pairs) {
        auto v = e.ListArg(key, 2, 0);
        PutF32(out, at, v[0]);
        PutF32(out, at + 4, v[1]);
        at += 8;
    }
    auto size = e.ListArg("size", 3, 1);  // start, end, variation
    auto spin = e.ListArg("spin", 3, 0);
    for (int i = 0; i < 3; ++i) {
        PutF32(out, 64 + 4 * i, size[i]);
        PutF32(out, 76 + 4 * i, spin[i]);
    }
    auto c0 = e.ListArg("color_start", 4, 1), c1 = e.ListArg("color_end", 4, 1);
    for (int i = 0; i < 4; ++i) {
        PutF32(out, 88 + 4 * i, c0[i]);
        PutF32(out, 104 + 4 * i, c1[i]);
    }
    PutF32(out, 120, e.NumArg("color_var", 0));
    PutF32(out, 124, e.NumArg("alpha_var", 0));
    return out;
}

bool ParticleFile::Write(const ArtEntry& e, const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes = Encode(e);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
