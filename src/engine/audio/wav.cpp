/*
 * Builds a 16-bit PCM WAV file in memory, a 44-byte header and then the samples, and writes it out
 * in one call.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Korvane::Audio {
namespace {

// Lowest byte first, as RIFF wants it: 44100, or 0xAC44, in four bytes becomes 44 AC 00 00.
void Put(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

void WriteWav(const Path& file, std::span<const float> interleaved, int rate, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::string bytes = "RIFF";
    // The size leaves out the first 8 bytes, so 36 of the 44 header bytes count.
    Put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // integer samples
    Put(bytes, static_cast<std::uint32_t>(channels), 2);
    Put(bytes, static_cast<std::uint32_t>(rate), 4);
    Put(bytes, static_cast<std::uint32_t>(rate * channels * 2), 4);
    Put(bytes, static_cast<std::uint32_t>(channels * 2), 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, dataBytes, 4);
    bytes.reserve(bytes.size() + dataBytes);
    for (const float sample : interleaved) {
        // Clamping first keeps the result within 16 bits: 0.5 becomes 16384, and -3 becomes
        // -32767.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        Put(bytes, static_cast<std::uint16_t>(value), 2);
    }
    WriteFileAtomic(file, bytes);
}

}  // namespace Korvane::Audio
