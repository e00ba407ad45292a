// Writes 16-bit PCM RIFF files.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

class WavWriter {
public:
    // samples: interleaved, in [-1, 1]. Throws std::runtime_error when the
    // file cannot be written.
    static void Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int rate);
};

}  // namespace soundgen
