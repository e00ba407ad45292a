// Encodes Ogg Vorbis files with libvorbisenc.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

class OggEncoder {
public:
    // samples: interleaved, in [-1, 1]; quality as libvorbis takes it
    // (-0.1 .. 1). The stream serial comes from the file name, so the bytes
    // are the same on every run. Throws std::runtime_error on failure.
    static void Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int rate, float quality);
};

}  // namespace soundgen
