/*
 * Encodes one channel of samples into an Ogg Vorbis stream held in memory. The encoder turns
 * samples into blocks and blocks into packets; the Ogg stream gathers the packets into pages,
 * which are appended to the result. The headers go first, then the sound in chunks, then an end
 * mark that drains what the encoder still holds.
 */
#include "bake/vorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace Korvane::Bake {
namespace {

void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeVorbis(std::span<const float> samples, int rate, float quality,
                         const std::string& title) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        // The info is cleared on this path too, since the throw skips the clean-up at the end.
        vorbis_info_clear(&info);
        throw std::runtime_error("Vorbis does not encode at this rate and quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x454c4d52);  // a fixed serial, so that a bake repeats itself

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing closes a page even when it is not full, because the format wants the sound to begin
    // on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    constexpr size_t Chunk = 4096;
    // Runs one turn past the samples: 10000 of them give counts of 4096, 4096, 1808 and 0. No
    // samples give just the 0, so the stream is still ended properly.
    for (size_t at = 0;; at += Chunk) {
        const size_t count = at < samples.size() ? std::min(Chunk, samples.size() - at) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 ends the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                }
            }
        }
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }
    // Taken down in the reverse order of setup, with the info last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace Korvane::Bake
