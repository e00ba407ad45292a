#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A file's whole contents, byte for byte; empty when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
