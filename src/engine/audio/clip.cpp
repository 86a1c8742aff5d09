/*
 * Builds clips in two forms. Raw samples become 16-bit mono and go into an OpenAL buffer at once,
 * if OpenAL runs. A Vorbis file is checked page by page and decoded once to learn its length, but
 * is kept encoded, with no buffer made here. A buffer belongs to the run of OpenAL that made it,
 * which the destructor checks before deleting it.
 */
#include "engine/audio/clip.h"

#include "core/fired.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"

#include <AL/al.h>
#include <AL/alext.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace Korvane::Audio {
namespace {

// Ogg's page checksum: CRC-32 of polynomial 0x04c11db7, unreflected, starting at 0.
std::uint32_t OggCrc(const unsigned char* bytes, size_t size) {
    // Built once, at the first call. Each entry is the effect of eight shifts on one leading byte:
    // for 1, seven shifts reach 0x80000000 and the eighth leaves 0x04c11db7.
    static const auto table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            }
            made[i] = r;
        }
        return made;
    }();
    std::uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xff];
    }
    return crc;
}

// Every page is whole and unchanged; a decoder would play a damaged one as noise.
bool PagesIntact(const std::string& file) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    size_t at = 0;
    int pages = 0;
    while (at < file.size()) {
        constexpr size_t HeaderSize = 27;
        // Comparing with what is left, not adding to the offset, cannot overflow. Stray bytes
        // after the last page fail here too.
        if (file.size() - at < HeaderSize || std::memcmp(bytes + at, "OggS", 4) != 0) return false;
        const int segments = bytes[at + 26];
        if (file.size() - at < HeaderSize + segments) return false;
        // The table after the header has one length byte for each segment, and the body is their
        // sum: lengths 255, 255 and 10 make 520 bytes, and a page of 27 + 3 + 520 = 550.
        size_t body = 0;
        for (int i = 0; i < segments; ++i) {
            body += bytes[at + HeaderSize + i];
        }
        const size_t size = HeaderSize + segments + body;
        if (file.size() - at < size) return false;
        std::vector<unsigned char> page(bytes + at, bytes + at + size);
        // Stored with the low byte first. The top byte is widened to unsigned before its shift, as
        // a value of 128 or more would not fit an int.
        const std::uint32_t stored =
            page[22] | (page[23] << 8) | (page[24] << 16) | (std::uint32_t(page[25]) << 24);
        // Ogg computes the checksum with its own four bytes set to zero, hence the copy of the
        // page.
        std::fill(page.begin() + 22, page.begin() + 26, 0);
        if (OggCrc(page.data(), page.size()) != stored) return false;
        at += size;
        ++pages;
    }
    // An empty file has no damaged page, but no sound either.
    return pages > 0;
}

}  // namespace

ClipPtr Clip::FromSamples(std::string name, std::span<const float> samples, int rate) {
    const std::vector<std::int16_t> pcm = ToPcm16(samples);
    return FromPcm16(std::move(name), pcm, rate);
}

ClipPtr Clip::FromPcm16(std::string name, std::span<const std::int16_t> samples, int rate) {
    // Must come before the name is moved into the clip.
    Fired::Known(Fired::Kind::Sound, name);
    std::shared_ptr<Clip> clip(new Clip());
    clip->name_ = std::move(name);
    clip->frames_ = static_cast<std::int64_t>(samples.size());
    clip->rate_ = rate;
    // Without OpenAL the clip still has its name, length and rate, so code that asks for these
    // works in a silent game.
    if (Running() && !samples.empty()) {
        alGenBuffers(1, &clip->buffer_);
        alBufferData(clip->buffer_, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * 2), rate);
        clip->generation_ = Generation();
    }
    return clip;
}

std::vector<std::int16_t> Clip::ToPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Clamping first keeps loud samples from wrapping around. Full scale is 32767 both ways,
        // so -1 gives -32767, and 0.5 gives 16384 after rounding.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
    });
    return pcm;
}

ClipPtr Clip::FromVorbis(std::string name, std::string bytes) {
    if (!PagesIntact(bytes)) return nullptr;
    int error = 0;
    stb_vorbis* decoder =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &error, nullptr);
    if (!decoder) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    std::int64_t frames = 0;
    std::vector<short> scratch(static_cast<size_t>(StreamBufferFrames) * info.channels);
    // The samples are thrown away: this pass counts the frames and brings out decoding errors
    // before the clip is accepted. The result counts frames, not single samples, so stereo is not
    // counted twice.
    for (;;) {
        const int got = stb_vorbis_get_samples_short_interleaved(
            decoder, info.channels, scratch.data(), static_cast<int>(scratch.size()));
        if (got <= 0) break;
        frames += got;
    }
    // The loop also ends when decoding fails, so the error code has to tell a true end from a
    // broken one.
    const bool sound = stb_vorbis_get_error(decoder) == VORBIS__no_error && frames > 0 &&
                       info.channels >= 1 && info.channels <= 2;
    stb_vorbis_close(decoder);
    if (!sound) return nullptr;

    Fired::Known(Fired::Kind::Sound, name);
    std::shared_ptr<Clip> clip(new Clip());
    clip->name_ = std::move(name);
    clip->frames_ = frames;
    clip->rate_ = static_cast<int>(info.sample_rate);
    clip->channels_ = info.channels;
    // The decoder reads straight from these bytes, so they are moved only after it is closed.
    clip->encoded_ = std::make_shared<const std::string>(std::move(bytes));
    return clip;
}

Clip::~Clip() {
    // A buffer from an earlier run went with its device, and its number may now belong to another
    // clip's buffer.
    if (buffer_ && Running() && generation_ == Generation()) alDeleteBuffers(1, &buffer_);
}

}  // namespace Korvane::Audio
