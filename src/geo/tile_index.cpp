/*
 * Reads and writes the list of tile files together with the layout that gives their keys a
 * meaning. ReadIndex settles the size of the file and then the layout before it takes a record,
 * since ReadRecord needs the grid to judge and key a tile. Entries are built by MakeEntry whether
 * they come from an index or, through EntryOf, from a tile's own bytes, so the file names agree.
 */
#include "geo/tile_index.h"

#include "core/base64.h"
#include "core/bytes.h"
#include "core/crypto.h"

#include <fmt/format.h>

#include <cmath>

namespace Korvane::GeoTiles {
namespace {

constexpr std::string_view Magic = "GTI1";
constexpr int64_t HeaderSize = 44;
constexpr int64_t RecordSize = 40;
constexpr size_t DigestSize = 32;
constexpr int64_t MostTiles = 100000;
constexpr int MostSamples = 1024;

// The name carries the first eight digits of the digest, so changed contents get a new name: tile
// 3, 12 with a digest that begins 0a1b2c3d is gt_3_12.0a1b2c3d.bin.
Entry MakeEntry(int tx, int ty, int size, const std::string& sha) {
    return {fmt::format("gt_{}_{}.{:.8}.bin", tx, ty, sha), size, sha};
}

// The last condition leaves at least one sample inside the aprons. The apron is 64 bits wide so
// that doubling a huge number from the file cannot overflow.
bool IsSoundPlane(int samples, int leastSamples, int64_t apron, int leastApron) {
    return samples >= leastSamples && samples <= MostSamples && apron >= leastApron &&
           2 * apron < samples;
}

bool IsSound(const Layout& layout) {
    return std::isfinite(layout.tileKm) && layout.tileKm >= 10 && layout.gx > 0 && layout.gy > 0 &&
           int64_t{layout.gx} * layout.gy <= MostTiles &&
           IsSoundPlane(layout.cn, 16, layout.cap, 2) &&
           IsSoundPlane(layout.ln, 8, layout.lap, 1) && std::isfinite(layout.coastK) &&
           layout.coastK > 0;
}

Layout ReadLayout(std::string_view file) {
    return {.tileKm = NumberAt<float>(file, 12),
            .gx = NumberAt<int32_t>(file, 16),
            .gy = NumberAt<int32_t>(file, 20),
            .cn = NumberAt<int32_t>(file, 24),
            .cap = NumberAt<int32_t>(file, 28),
            .ln = NumberAt<int32_t>(file, 32),
            .lap = NumberAt<int32_t>(file, 36),
            .coastK = NumberAt<float>(file, 40)};
}

void ReadRecord(std::string_view record, Index& index) {
    const int tx = NumberAt<uint16_t>(record, 0);
    const int ty = NumberAt<uint16_t>(record, 2);
    const int size = NumberAt<int32_t>(record, 4);
    // Key wraps the column, so with 160 columns a record for column 160 would land on column 0 if
    // it were let through. Of two records for one tile the later stays.
    if (tx < index.layout.gx && ty < index.layout.gy && size > 0) {
        const std::string sha = ToHex(record.substr(RecordSize - DigestSize));
        index.entries[index.layout.Key(tx, ty)] = MakeEntry(tx, ty, size, sha);
    }
}

}  // namespace

Entry EntryOf(int tx, int ty, std::string_view tileFile) {
    return MakeEntry(tx, ty, static_cast<int>(tileFile.size()), Sha256Hex(tileFile));
}

Index ReadIndex(std::string_view file) {
    if (file.size() < HeaderSize || !file.starts_with(Magic)) {
        throw ParseError("bad header");
    }
    Index index;
    index.listed = NumberAt<int32_t>(file, 8);
    // The length must match exactly: three records make 44 + 3 * 40 = 164 bytes.
    if (index.listed < 0 || std::ssize(file) != HeaderSize + RecordSize * index.listed) {
        throw ParseError("bad size");
    }
    index.layout = ReadLayout(file);
    if (!IsSound(index.layout)) {
        throw ParseError("bad numbers");
    }
    for (int record = 0; record < index.listed; ++record) {
        ReadRecord(file.substr(HeaderSize + RecordSize * record, RecordSize), index);
    }
    return index;
}

std::string WriteIndex(const Index& index) {
    const Layout& layout = index.layout;
    std::string file(Magic);
    file.resize(8);
    // The count is that of the entries held, not index.listed, which may include skipped records.
    AppendNumber<int32_t>(file, index.entries.size());
    AppendNumber<float>(file, layout.tileKm);
    for (const int32_t number :
         {layout.gx, layout.gy, layout.cn, layout.cap, layout.ln, layout.lap}) {
        AppendNumber<int32_t>(file, number);
    }
    AppendNumber<float>(file, layout.coastK);
    for (const auto& [key, entry] : index.entries) {
        // This undoes Layout::Key: with 160 columns, key 1923 is column 3 of row 12.
        AppendNumber<uint16_t>(file, key % layout.gx);
        AppendNumber<uint16_t>(file, key / layout.gx);
        AppendNumber<int32_t>(file, entry.size);
        for (size_t byte = 0; byte < DigestSize; ++byte) {
            AppendNumber<uint8_t>(file, std::stoi(entry.sha.substr(2 * byte, 2), nullptr, 16));
        }
    }
    return file;
}

}  // namespace Korvane::GeoTiles
