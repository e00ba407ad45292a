// Description of a particle system: the .psi file is this record, 128 bytes,
// little-endian, read field by field (the sprite slot of the file is unused).
#pragma once

#include "framework/hge/hgeColorRGB.h"

#include <cstddef>
#include <cstdint>

class hgeSprite;

struct hgeParticleSystemInfo {
    static const size_t kFileSize = 128;

    hgeSprite* sprite = nullptr;
    int nEmission = 0;
    float fLifetime = 0;

    float fParticleLifeMin = 0;
    float fParticleLifeMax = 0;

    float fDirection = 0;
    float fSpread = 0;
    bool bRelative = false;

    float fSpeedMin = 0;
    float fSpeedMax = 0;

    float fGravityMin = 0;
    float fGravityMax = 0;

    float fRadialAccelMin = 0;
    float fRadialAccelMax = 0;

    float fTangentialAccelMin = 0;
    float fTangentialAccelMax = 0;

    float fSizeStart = 0;
    float fSizeEnd = 0;
    float fSizeVar = 0;

    float fSpinStart = 0;
    float fSpinEnd = 0;
    float fSpinVar = 0;

    hgeColorRGB colColorStart;
    hgeColorRGB colColorEnd;
    float fColorVar = 0;
    float fAlphaVar = 0;

    // Reads the 128-byte file record; the sprite is left unchanged.
    void ReadRecord(const uint8_t* bytes);
    // Writes the record as the file holds it (sprite slot zero).
    void WriteRecord(uint8_t* bytes) const;
};
