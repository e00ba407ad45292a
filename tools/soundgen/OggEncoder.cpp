/*
 * Encodes a whole buffer of interleaved samples into one Ogg Vorbis file in a single call. Samples
 * go in chunks to the Vorbis analysis, which yields blocks; the bitrate manager turns blocks into
 * packets, the Ogg stream gathers packets into pages, and WritePage puts them on disk. The three
 * header packets must go first. Write failures are collected in a flag, so the library state is
 * freed before the exception is thrown.
 */
#include "OggEncoder.h"

#include "Random.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace soundgen {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == size_t(page.body_len);
}

}  // namespace

void OggEncoder::Write(const std::string& path, const std::vector<float>& samples, int channels,
                       int rate, float quality) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder refused the settings for " + path);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The mask keeps the serial a non-negative int. Only the part after the last '/' is hashed, so
    // the output folder does not change the bytes.
    ogg_stream_init(&os, static_cast<int>(SeedFromName(base.c_str()) & 0x7FFFFFFF));

    bool ok = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing forces the headers out on pages of their own, because Vorbis audio has to begin on
    // a fresh page. Once ok is false, the short circuit skips further writes.
    while (ogg_stream_flush(&os, &page) != 0)
        ok = ok && WritePage(file.get(), page);

    const size_t frames = samples.size() / channels;
    const size_t chunk = 1024;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // 2500 frames go in as 1024, 1024 and 452; the next pass finds 0 and signals the end.
        // Empty input signals it at once.
        const size_t count = std::min(chunk, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    ok = ok && WritePage(file.get(), page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        // If the end was signalled but no page carried the end mark, the remaining pages are
        // flushed here and the loop is made to stop.
        if (count == 0 && !eos) {
            while (ogg_stream_flush(&os, &page) != 0)
                ok = ok && WritePage(file.get(), page);
            eos = true;
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered data may fail to reach the disk only now, and FileCloser ignores the result of
    // fclose.
    if (!ok || std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
