#include "platform/audio/FileSampleSource.h"

#include "platform/hge/OpenGameFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool ReadAll(const std::string& path, std::vector<unsigned char>* out) {
    FILE* f = OpenGameFile(path);
    if (!f) return false;
    unsigned char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// SDL reserves a WAV chunk's claimed length before reading it, so a few
// bytes claiming gigabytes would take that much memory: every chunk after
// the RIFF header must lie within the file.
bool WavChunksFitFile(const std::vector<unsigned char>& bytes) {
    size_t at = 12;
    while (bytes.size() - at >= 8) {
        const uint32_t length = uint32_t(bytes[at + 4]) | uint32_t(bytes[at + 5]) << 8 |
                                uint32_t(bytes[at + 6]) << 16 | uint32_t(bytes[at + 7]) << 24;
        if (length > bytes.size() - at - 8) return false;
        // Chunks of odd length are followed by a pad byte.
        at += 8 + size_t(length) + (length & 1);
        if (at >= bytes.size()) break;
    }
    return true;
}

bool MixerOpen() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&freq, &format, &channels) != 0;
}

// Without an open mixer the bytes cannot be decoded the way a stream would,
// so check what can be checked: a WAV file is parsed in full by SDL, an Ogg
// file must start with a Vorbis identification header.
bool LooksDecodable(const std::vector<unsigned char>& bytes, audiere::FileFormat format) {
    if (format == audiere::FF_WAV) {
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 length = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return false;
        SDL_FreeWAV(data);
        return true;
    }
    // Page header of 27 bytes plus the segment table, then "\x01vorbis".
    if (bytes.size() < 28) return false;
    size_t start = 27 + bytes[26];
    return bytes.size() >= start + 7 && bytes[start] == 1 &&
           std::memcmp(&bytes[start + 1], "vorbis", 6) == 0;
}

}  // namespace

audiere::FileFormat FileSampleSource::DetectFormat(const std::vector<unsigned char>& bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return audiere::FF_WAV;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return audiere::FF_OGG;
    return audiere::FF_AUTODETECT;
}

FileSampleSource* FileSampleSource::Open(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadAll(path, &bytes)) return nullptr;
    audiere::FileFormat format = DetectFormat(bytes);
    if (format == audiere::FF_AUTODETECT) return nullptr;
    if (format == audiere::FF_WAV && !WavChunksFitFile(bytes)) return nullptr;
    auto* source = new FileSampleSource(path, std::move(bytes), format);
    // Decode now when a mixer is open, so that a broken file fails here and
    // the caller can try its other file name.
    bool usable = MixerOpen() ? source->Chunk() != nullptr : LooksDecodable(source->m_bytes, format);
    if (!usable) {
        audiere::SampleSourcePtr drop(source);
        return nullptr;
    }
    return source;
}

FileSampleSource::FileSampleSource(std::string path, std::vector<unsigned char> bytes,
                                   audiere::FileFormat format)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_format(format) {}

FileSampleSource::~FileSampleSource() {
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

Mix_Chunk* FileSampleSource::Chunk() {
    if (m_chunk || m_decodeFailed) return m_chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
    // Closed here: the mixer leaves the reader open on some of its failures
    // (an Ogg file of a few bytes) even when asked to close it.
    m_chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    m_decodeFailed = m_chunk == nullptr;
    return m_chunk;
}
