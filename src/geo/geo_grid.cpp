#include "geo/geo_grid.h"

#include "core/bytes.h"
#include "core/deflate.h"

#include <string>

namespace Korvane::Geo {
namespace {

constexpr std::string_view Magic = "GEO1";
constexpr size_t HeaderSize = 12;

}  // namespace

std::vector<uint8_t> Decode(std::string_view file, std::string_view res, int w, int h) {
    if (file.size() < HeaderSize || !file.starts_with(Magic) || NumberAt<int32_t>(file, 4) != w ||
        NumberAt<int32_t>(file, 8) != h) {
        throw ParseError(std::string(res) + ": bad header");
    }
    const size_t size = static_cast<size_t>(w) * h * Channels;
    const std::string cells = InflateUpTo(file.substr(HeaderSize), size);
    if (cells.size() < size) {
        throw ParseError(std::string(res) + ": short data");
    }
    return {cells.begin(), cells.end()};
}

std::string Encode(std::span<const uint8_t> cells, int w, int h) {
    std::string file(Magic);
    AppendNumber<int32_t>(file, w);
    AppendNumber<int32_t>(file, h);
    file += Deflate(AsBytes(cells));
    return file;
}

}  // namespace Korvane::Geo
