/*
 * Pins the byte layouts of the geo data files by writing small samples in memory, reading them
 * back and then reading damaged copies. The damage comes from cutting the string or from Patched,
 * and Complaint turns the reader's ParseError into text, so the tests also fix which check speaks.
 * The byte offsets used here are part of the format: a changed header or record means changing
 * them too.
 */
#include "core/bytes.h"
#include "core/crypto.h"
#include "core/deflate.h"
#include "core/maths.h"
#include "geo/geo_grid.h"
#include "geo/star_file.h"
#include "geo/tile.h"
#include "geo/tile_index.h"
#include "geo/wave_zones.h"

#include <gmock/gmock.h>

#include <limits>
#include <numeric>

namespace Korvane {
namespace {

using testing::ElementsAre;

// An empty string means the read succeeded. Exceptions other than ParseError pass through and fail
// the test.
template <typename Read>
std::string Complaint(Read read) {
    try {
        read();
    } catch (const ParseError& error) {
        return error.what();
    }
    return "";
}

// The type of the value decides how many bytes are overwritten: a plain 0 replaces four, so
// narrower fields name their type. The whole value must fit behind the offset, as at() checks just
// its first byte.
template <typename Number>
std::string Patched(std::string file, size_t offset, Number value) {
    std::memcpy(&file.at(offset), &value, sizeof value);
    return file;
}

TEST(GeoGrid, KeepsItsCellsAndRefusesWhatIsNotAWholeGrid) {
    std::vector<uint8_t> cells(3 * 2 * 4);
    // The 24 values run from 240 to 255 and then wrap to 0 to 7, so both ends of the byte range
    // are covered.
    std::iota(cells.begin(), cells.end(), 240);
    const std::string file = Geo::Encode(cells, 3, 2);
    EXPECT_EQ(Geo::Decode(file, "relief", 3, 2), cells);
    EXPECT_EQ(Geo::Decode(Geo::Encode(cells, 3, 1), "longer", 3, 1).size(), 12u);

    EXPECT_EQ(Complaint([&] { Geo::Decode(file.substr(0, 11), "a", 3, 2); }), "a: bad header");
    EXPECT_EQ(Complaint([&] { Geo::Decode(file, "a", 2, 3); }), "a: bad header");
    // The header agrees with the request here, but 3 x 3 cells of four bytes need 36 bytes and
    // only 24 were given.
    EXPECT_EQ(Complaint([&] { Geo::Decode(Geo::Encode(cells, 3, 3), "a", 3, 3); }),
              "a: short data");
}

std::string IndexOfTwoTiles() {
    GeoTiles::Index index;
    index.entries[index.layout.Key(7, 40)] = GeoTiles::EntryOf(7, 40, "abc");
    // Column -1 wraps to 159 in the key, while the entry is given the wrapped column itself.
    index.entries[index.layout.Key(-1, 41)] = GeoTiles::EntryOf(159, 41, "other");
    return GeoTiles::WriteIndex(index);
}

TEST(TileIndex, NamesTilesByPlaceAndDigestAndSkipsStrayRecords) {
    const std::string file = IndexOfTwoTiles();
    const GeoTiles::Entry entry = GeoTiles::ReadIndex(file).entries.at(7 + 40 * 160);
    EXPECT_EQ(entry.file, "gt_7_40.ba7816bf.bin");
    EXPECT_EQ(entry.size, 3);
    EXPECT_EQ(entry.sha, Sha256Hex("abc"));

    // Both patches hit the first record, which follows the 44-byte header. It still counts as
    // listed, but only the second tile gets an entry.
    for (const std::string& stray : {Patched<uint16_t>(file, 44, 160), Patched(file, 48, 0)}) {
        const GeoTiles::Index index = GeoTiles::ReadIndex(stray);
        EXPECT_EQ(index.listed, 2);
        EXPECT_THAT(index.entries, ElementsAre(testing::Key(159 + 41 * 160)));
    }
}

TEST(TileIndex, RefusesUnsoundHeaders) {
    const std::string file = IndexOfTwoTiles();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a check that only looks for values outside a range
    // would let it pass. The sides 65536 x 65536 multiply to 2^32, which is 0 in 32 bits. The last
    // case must be accepted.
    const std::pair<std::string, std::string> cases[] = {
        {file.substr(0, 43), "bad header"},
        {file + 'x', "bad size"},
        {Patched(file, 8, 2 + (1 << 29)), "bad size"},  // The length fits in 32-bit arithmetic.
        {Patched(file, 12, 9.5f), "bad numbers"},
        {Patched(file, 12, nan), "bad numbers"},
        {Patched(Patched(file, 16, 65536), 20, 65536), "bad numbers"},
        {Patched(file, 24, 1025), "bad numbers"},
        {Patched(file, 28, 128), "bad numbers"},  // The apron leaves no samples.
        {Patched(file, 36, 1 << 30), "bad numbers"},
        {Patched(file, 40, nan), "bad numbers"},
        {Patched(Patched(file, 24, 16), 32, 1024), ""},
    };
    for (const auto& unsound : cases) {
        EXPECT_EQ(Complaint([&] { GeoTiles::ReadIndex(unsound.first); }), unsound.second)
            << "case " << &unsound - cases;
    }
}

TEST(Tile, PlanesAreDeltaCodedOneAfterAnother) {
    std::string header = "GT01";
    for (const int number : {5, 6, 0, 3, 2}) {
        AppendNumber<int32_t>(header, number);
    }
    std::string planes(3 * 3 + 8 * 2 * 2, 1);
    planes[9 + 4] = 10;      // The second relief plane starts at 10,
    planes[9 + 5] = '\xff';  // and steps down by wrapping.
    const std::string file = header + Deflate(planes);

    const auto tile = GeoTiles::Decode(file, 965, 5, 6, 3, 2);
    ASSERT_TRUE(tile);
    // A row's first sample adds to the one above it, the others to their left neighbour. In the
    // second relief plane, 10 and 10 + 255 = 9 (mod 256) are followed by 10 + 1 = 11 and 11 + 1 =
    // 12. The four relief planes come out interleaved by sample.
    EXPECT_THAT(tile->coast, ElementsAre(1, 2, 3, 2, 3, 4, 3, 4, 5));
    EXPECT_THAT(tile->rel, ElementsAre(1, 10, 1, 1, 2, 9, 2, 2, 2, 11, 2, 2, 3, 12, 3, 3));
    EXPECT_EQ(GeoTiles::Encode(*tile, 3, 2), file);

    // A tile of another place or with a byte missing gives an empty result, but an unreadable
    // stream throws, so callers must handle both.
    EXPECT_FALSE(GeoTiles::Decode(file, 966, 6, 6, 3, 2));
    EXPECT_FALSE(GeoTiles::Decode(header + Deflate(planes.substr(1)), 965, 5, 6, 3, 2));
    EXPECT_THROW(GeoTiles::Decode(header + "\xff\xff\xff", 965, 5, 6, 3, 2), ParseError);
}

TEST(WaveZones, PacksFourCellsToAByteFromTheLowBits) {
    using enum WaveClass;
    const std::string file = WriteWaveZones({5, 1, {Low, Middle, High, High, Middle}}, {2, 5});
    // The codes 0, 1, 2, 2 give 0 + 4 + 32 + 128 = 0xa4, and the fifth cell starts a new byte.
    EXPECT_EQ(file.substr(40), "\xa4\x01");

    WaveLimits limits;
    EXPECT_EQ(Complaint([&] { ReadWaveZones(file.substr(0, 39), limits); }), "bad file");
    EXPECT_EQ(Complaint([&] { ReadWaveZones(file.substr(0, 41), limits); }), "bad size");
    // Only failed reads have run so far, so the limits are filled in even when the cells are
    // refused.
    EXPECT_EQ(limits.waveMid, 5);
    EXPECT_EQ(Complaint([&] { ReadWaveZones(Patched<uint8_t>(file, 28, 4), limits); }), "bad size");
    // The top pair is now 3, a code the writer did not use for these classes, and it reads as
    // High.
    EXPECT_THAT(ReadWaveZones(Patched<uint8_t>(file, 40, 0b11100100), limits).cells,
                ElementsAre(Low, Middle, High, High, Middle));
}

TEST(StarFile, StoresAnglesAsSixteenBits) {
    const double quarter = PiDouble / 2;
    const std::string file = WriteStarFile({1650, {{{-quarter, quarter}, -1.44f, 0.65f}}});
    // Minus a quarter turn is stored as three quarters, 0.75 * 65536 = 0xc000, and is read back as
    // 270 degrees.
    EXPECT_EQ(NumberAt<uint16_t>(file, 12), 0xc000);
    EXPECT_EQ(NumberAt<int16_t>(file, 14), 0x7fff);

    const CatalogueStar star = ReadStarFile(file).stars.at(0);
    EXPECT_NEAR(star.place.ra, 3 * quarter, 1e-9);
    EXPECT_FLOAT_EQ(star.magnitude, -1.44f);
    EXPECT_FLOAT_EQ(star.bv, 0.65f);
    EXPECT_EQ(Complaint([&] { ReadStarFile(file.substr(0, 19)); }), "bad size");
    EXPECT_EQ(Complaint([&] { ReadStarFile(Patched(file, 4, 0)); }), "bad size");
    EXPECT_EQ(Complaint([&] { ReadStarFile(file.substr(1)); }), "bad header");
}

TEST(StarFile, PolarisStoodFurtherFromThePoleIn1650) {
    const double degree = DegToRadDouble;
    // The given place is 0.736 degrees from the pole; the precessed one must be about 2.56.
    const SkyPlace polaris = Precess1650({37.95 * degree, 89.264 * degree});
    EXPECT_NEAR(90 - polaris.dec / degree, 2.56, 0.05);
}

}  // namespace
}  // namespace Korvane
