/*
 * Packs a tile's sample planes into the bytes of its file and restores them. ForEachStored sets
 * the order of the samples and Predictor the value each is measured against; Encode and Decode
 * both go through them, so a change to either changes the format in both directions at once.
 */
#include "geo/tile.h"

#include "core/bytes.h"
#include "core/deflate.h"
#include "geo/geo_grid.h"

namespace Korvane::GeoTiles {
namespace {

constexpr std::string_view Magic = "GT01";
constexpr size_t HeaderSize = 24;

// A sample is stored as its difference from the one to its west, or for the first of a row from
// the one to its south.
uint8_t Predictor(const uint8_t* sample, size_t column, size_t row, size_t side, size_t channels) {
    if (column > 0) {
        return *(sample - channels);
    }
    // A row takes side * channels bytes: with side 128 and 4 channels the sample to the south is
    // 512 bytes back. The first sample of a channel has no neighbour and is stored as it is.
    return row > 0 ? *(sample - side * channels) : 0;
}

// Calls visit(sample, predictor) in the order of the file: channel by channel, row by row.
template <typename Image, typename Visit>
void ForEachStored(Image& image, size_t side, Visit visit) {
    const size_t channels = image.size() / (side * side);
    for (size_t channel = 0; channel < channels; ++channel) {
        for (size_t row = 0; row < side; ++row) {
            for (size_t column = 0; column < side; ++column) {
                auto& sample = image[(row * side + column) * channels + channel];
                visit(sample, Predictor(&sample, column, row, side, channels));
            }
        }
    }
}

std::vector<uint8_t> Undelta(const char*& stored, size_t side, size_t channels) {
    std::vector<uint8_t> image(side * side * channels);
    // The predictor is read from the image being filled, so the neighbours to the west and south
    // must have been restored already. Sums wrap at 256: after a 250, a stored 10 gives 4.
    ForEachStored(image, side, [&](uint8_t& sample, uint8_t predictor) {
        sample = static_cast<uint8_t>(predictor + *stored++);
    });
    return image;
}

void AppendDeltas(const std::vector<uint8_t>& image, size_t side, std::vector<uint8_t>& stored) {
    ForEachStored(image, side, [&](uint8_t sample, uint8_t predictor) {
        stored.push_back(static_cast<uint8_t>(sample - predictor));
    });
}

}  // namespace

std::optional<Tile> Decode(std::string_view file, int key, int tx, int ty, int cn, int ln) {
    if (file.size() < HeaderSize || !file.starts_with(Magic) || NumberAt<int32_t>(file, 4) != tx ||
        NumberAt<int32_t>(file, 8) != ty || NumberAt<int32_t>(file, 16) != cn ||
        NumberAt<int32_t>(file, 20) != ln) {
        return std::nullopt;
    }
    const size_t size =
        static_cast<size_t>(cn) * cn + static_cast<size_t>(ln) * ln * 2 * Geo::Channels;
    const std::string planes = InflateUpTo(file.substr(HeaderSize), size);
    if (planes.size() < size) {
        return std::nullopt;
    }
    const char* stored = planes.data();
    // One pointer runs through the planes, and braces evaluate their members from left to right,
    // so coast, rel and zon must keep the order in which Encode appends them.
    return Tile{.key = key,
                .tx = tx,
                .ty = ty,
                .coast = Undelta(stored, cn, 1),
                .rel = Undelta(stored, ln, Geo::Channels),
                .zon = Undelta(stored, ln, Geo::Channels)};
}

std::string Encode(const Tile& tile, int cn, int ln) {
    std::vector<uint8_t> planes;
    AppendDeltas(tile.coast, cn, planes);
    AppendDeltas(tile.rel, ln, planes);
    AppendDeltas(tile.zon, ln, planes);

    std::string file(Magic);
    // The 0 takes the four bytes at offset 12, which Decode does not check.
    for (const int32_t number : {tile.tx, tile.ty, 0, cn, ln}) {
        AppendNumber<int32_t>(file, number);
    }
    file += Deflate(AsBytes(planes));
    return file;
}

}  // namespace Korvane::GeoTiles
