// Ogg Vorbis files, encoded from samples of one channel.
#pragma once

#include <span>
#include <string>

namespace Korvane::Bake {

// `quality` runs from -0.1 to 1; the same samples give the same bytes.
std::string EncodeVorbis(std::span<const float> samples, int rate, float quality,
                         const std::string& title);

}  // namespace Korvane::Bake
