// A sound file held in memory with its format found from the content. The
// mixer decodes it once, on first use, and every stream made from it shares
// the decoded samples.
#pragma once

#include "platform/audio/RefCountedObject.h"
#include "platform/audio/audiere.h"

#include <string>
#include <vector>

struct Mix_Chunk;

class FileSampleSource : public RefCountedObject<audiere::SampleSource> {
public:
    // Null when the file cannot be read or its content is neither a usable
    // WAV nor an Ogg Vorbis file.
    static FileSampleSource* Open(const std::string& path);

    // FF_WAV, FF_OGG, or FF_AUTODETECT when the bytes are neither.
    static audiere::FileFormat DetectFormat(const std::vector<unsigned char>& bytes);

    audiere::FileFormat Format() const { return m_format; }
    const std::string& Path() const { return m_path; }
    // Decoded samples for the open mixer; null when decoding fails.
    Mix_Chunk* Chunk();

protected:
    ~FileSampleSource() override;

private:
    FileSampleSource(std::string path, std::vector<unsigned char> bytes, audiere::FileFormat format);

    std::string m_path;
    std::vector<unsigned char> m_bytes;
    audiere::FileFormat m_format;
    Mix_Chunk* m_chunk = nullptr;
    bool m_decodeFailed = false;
};
