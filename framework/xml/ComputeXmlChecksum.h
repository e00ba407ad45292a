// 8-bit checksum of an XML element as TinyXML prints it; the save-game and
// profile files store it in decimal.
#pragma once

#include <cstdint>

class TiXmlNode;

namespace OrbinFramework {

// Sum of the printed bytes modulo 256, read as a signed byte (-128..127).
int8_t ComputeXmlChecksum(const TiXmlNode& node);

}  // namespace OrbinFramework
