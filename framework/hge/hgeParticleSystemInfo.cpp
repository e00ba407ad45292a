/*
 * Converts a particle description to and from its 128-byte record, one field at a time at fixed
 * offsets. ReadRecord and WriteRecord mirror each other through the small helpers, so an offset
 * changed in one must be changed in the other. The layout in memory therefore plays no part in the
 * file format.
 */
#include "framework/hge/hgeParticleSystemInfo.h"

#include <cstring>

namespace {

// Building the value from single bytes gives the same result on any host byte order and needs no
// alignment of p.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The bits are copied, not converted: bytes 00 00 80 3F become 0x3F800000, which is 1.0f.
float ReadFloat(const uint8_t* p) {
    const uint32_t bits = ReadU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void WriteFloat(uint8_t* p, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    WriteU32(p, bits);
}

}  // namespace

// The caller must supply at least 128 bytes, as no length is checked here. Bytes 0 to 3, the
// sprite slot, are skipped.
void hgeParticleSystemInfo::ReadRecord(const uint8_t* b) {
    nEmission = static_cast<int32_t>(ReadU32(b + 4));
    fLifetime = ReadFloat(b + 8);
    fParticleLifeMin = ReadFloat(b + 12);
    fParticleLifeMax = ReadFloat(b + 16);
    fDirection = ReadFloat(b + 20);
    fSpread = ReadFloat(b + 24);
    // Any nonzero byte counts as true; bytes 29 to 31 are not read.
    bRelative = b[28] != 0;
    fSpeedMin = ReadFloat(b + 32);
    fSpeedMax = ReadFloat(b + 36);
    fGravityMin = ReadFloat(b + 40);
    fGravityMax = ReadFloat(b + 44);
    fRadialAccelMin = ReadFloat(b + 48);
    fRadialAccelMax = ReadFloat(b + 52);
    fTangentialAccelMin = ReadFloat(b + 56);
    fTangentialAccelMax = ReadFloat(b + 60);
    fSizeStart = ReadFloat(b + 64);
    fSizeEnd = ReadFloat(b + 68);
    fSizeVar = ReadFloat(b + 72);
    fSpinStart = ReadFloat(b + 76);
    fSpinEnd = ReadFloat(b + 80);
    fSpinVar = ReadFloat(b + 84);
    colColorStart = hgeColorRGB(ReadFloat(b + 88), ReadFloat(b + 92), ReadFloat(b + 96), ReadFloat(b + 100));
    colColorEnd = hgeColorRGB(ReadFloat(b + 104), ReadFloat(b + 108), ReadFloat(b + 112), ReadFloat(b + 116));
    fColorVar = ReadFloat(b + 120);
    fAlphaVar = ReadFloat(b + 124);
}

void hgeParticleSystemInfo::WriteRecord(uint8_t* b) const {
    // Clearing first leaves zeros in the sprite slot and in bytes 29 to 31, which no line below
    // writes, so equal descriptions give equal records.
    std::memset(b, 0, kFileSize);
    WriteU32(b + 4, static_cast<uint32_t>(nEmission));
    WriteFloat(b + 8, fLifetime);
    WriteFloat(b + 12, fParticleLifeMin);
    WriteFloat(b + 16, fParticleLifeMax);
    WriteFloat(b + 20, fDirection);
    WriteFloat(b + 24, fSpread);
    b[28] = bRelative ? 1 : 0;
    WriteFloat(b + 32, fSpeedMin);
    WriteFloat(b + 36, fSpeedMax);
    WriteFloat(b + 40, fGravityMin);
    WriteFloat(b + 44, fGravityMax);
    WriteFloat(b + 48, fRadialAccelMin);
    WriteFloat(b + 52, fRadialAccelMax);
    WriteFloat(b + 56, fTangentialAccelMin);
    WriteFloat(b + 60, fTangentialAccelMax);
    WriteFloat(b + 64, fSizeStart);
    WriteFloat(b + 68, fSizeEnd);
    WriteFloat(b + 72, fSizeVar);
    WriteFloat(b + 76, fSpinStart);
    WriteFloat(b + 80, fSpinEnd);
    WriteFloat(b + 84, fSpinVar);
    WriteFloat(b + 88, colColorStart.r);
    WriteFloat(b + 92, colColorStart.g);
    WriteFloat(b + 96, colColorStart.b);
    WriteFloat(b + 100, colColorStart.a);
    WriteFloat(b + 104, colColorEnd.r);
    WriteFloat(b + 108, colColorEnd.g);
    WriteFloat(b + 112, colColorEnd.b);
    WriteFloat(b + 116, colColorEnd.a);
    WriteFloat(b + 120, fColorVar);
    WriteFloat(b + 124, fAlphaVar);
}
