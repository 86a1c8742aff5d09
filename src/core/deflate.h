// Raw deflate, without zlib or gzip framing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvane {

// `level` runs from 1 (fast) to 9 (small).
std::string Deflate(std::string_view bytes, int level = 6);

// Throws ParseError when the data is damaged, cut short, or holds more than `maxSize` bytes.
std::string Inflate(std::string_view packed, std::size_t maxSize);

// The first `size` bytes, or as many as there are. Throws ParseError when the data is damaged.
std::string InflateUpTo(std::string_view packed, std::size_t size);

}  // namespace Korvane
