// WAV files of 16-bit samples, for recordings of the mix and the tests that measure them.
#pragma once

#include "core/files.h"

#include <span>
#include <vector>

namespace Korvane::Audio {

// `interleaved` holds frames of `channels` samples, full scale ±1; louder ones are clipped.
void WriteWav(const Path& file, std::span<const float> interleaved, int rate, int channels = 2);

}  // namespace Korvane::Audio
