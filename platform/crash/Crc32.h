// CRC-32 as zip stores it, from a table built at compile time so that it can
// run inside a signal handler.
#pragma once

#include <cstddef>
#include <cstdint>

class Crc32 {
public:
    // Continues `crc` (0 to begin) over the bytes.
    static uint32_t Update(uint32_t crc, const void* data, size_t size);
};
