// Checks the world that the build baked.
#include "bake/picture.h"
#include "bake/world/nav_grid.h"
#include "bake/world/places.h"
#include "core/crypto.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "geo/geo_grid.h"
#include "geo/tile.h"
#include "geo/tile_index.h"
#include "model/geo_math.h"
#include "navigation/coast_detail.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane::Bake {
namespace {

// Reads from the finished assets, so the bake must have run before these tests.
std::string Baked(const std::string& file) {
    return ReadFile(AssetsFolder() / file);
}

WorldMap Grid() {
    const std::string cells = Baked("nav_grid.bin");
    // value() throws if the bytes do not make a grid, which fails the test at once.
    return WorldMap::FromBytes({cells.begin(), cells.end()}).value();
}

Json PortList() {
    return ParseJson(Baked("ports.json")).at("ports");
}

// Found as the game finds it, through the manifest.
GeoTiles::Index TileIndex() {
    const Json listed = ParseJson(Baked("content/manifest.json")).at("files").at(0);
    const std::string file = Baked("content/" + listed.at("file").get<std::string>());
    // The manifest's hash and size must fit the index file itself.
    EXPECT_EQ(listed.at("sha256"), Sha256Hex(file));
    EXPECT_EQ(listed.at("size"), file.size());
    return GeoTiles::ReadIndex(file);
}

// None where there is no tile.
std::optional<bool> IsLandInTile(const GeoTiles::Index& index, Vec2 point) {
    const GeoTiles::Layout& layout = index.layout;
    // The whole part of the division picks the tile, and the fraction, taken below, the place
    // within it.
    const glm::ivec2 place(point / layout.tileKm);
    const auto entry = index.entries.find(layout.Key(place.x, place.y));
    if (entry == index.entries.end()) {
        return std::nullopt;
    }
    const std::string file = Baked("content/tiles/" + entry->second.file);
    // The index names each tile's hash, which is checked against the file before its contents are
    // relied on.
    EXPECT_EQ(Sha256Hex(file), entry->second.sha);
    const auto tile = GeoTiles::Decode(file, entry->first, place.x, place.y, layout.cn, layout.ln);
    const Vec2 within = glm::fract(point / layout.tileKm);
    // A tile has cn samples a side, of which `cap` on each edge are a border. With cn = 132 and
    // cap = 2, a point halfway across falls on 0.5 * 128 + 2 = 66.
    const glm::ivec2 sample = glm::ivec2(within * float(layout.cn - 2 * layout.cap)) + layout.cap;
    // Samples run row by row, and the upper half of the byte's range is land.
    return tile.value().coast.at(sample.y * layout.cn + sample.x) > 127;
}

bool IsLandInField(const Picture& field, Vec2 point) {
    // The field spans the world's width, and the same scale serves for y, as its texels are
    // square.
    const glm::ivec2 texel(point / WorldMap::WorldW * static_cast<float>(field.width));
    return field.bytes.at(texel.y * field.width + texel.x) > 127;
}

// Whether a ship can get between two places without straying `slack` cells beyond their box.
bool AreJoined(const WorldMap& grid, std::string_view places, int slack) {
    // Each end is a latitude and a longitude: "35.9 -6.5" is 35.9 north, 6.5 west.
    const std::vector<Vec2> ends = ParseLine(places);
    const GridCell from = WorldMap::CellAt(ends[0]);
    const GridCell to = WorldMap::CellAt(ends[1]);
    // An end on land would make the answer false for the wrong reason, and a closed barrier would
    // seem proved.
    EXPECT_FALSE(grid.Land(from) || grid.Land(to)) << places;
    const auto between = [&](int value, int a, int b) {
        return value >= std::min(a, b) - slack && value <= std::max(a, b) + slack;
    };
    // Spreads from one end over water cells, never leaving the widened box. The other end is
    // joined if the spread has reached it.
    const CellSet reached = Flood(from, [&](GridCell cell) {
        return !grid.Land(cell) && between(cell.x, from.x, to.x) && between(cell.y, from.y, to.y);
    });
    return reached(to.x, to.y);
}

TEST(BakedWorld, DocksAreAtSeaAndTownsOnLandInEveryProduct) {
    const WorldMap grid = Grid();
    const CellSet mainWater = MainWater(grid);
    // Loaded with one channel, so that IsLandInField can count one byte to a texel.
    const Picture field = LoadPicture({AssetsFolder() / "Geo/coast_field.png"}, 1);
    const GeoTiles::Index tiles = TileIndex();
    const CoastDetail coast = CoastDetail::Unpack(Baked(std::string(CoastDetailFile)));
    for (const Json& port : PortList()) {
        SCOPED_TRACE(port.at("id").dump());
        const Vec2 dock(port.at("dockX").get<float>(), port.at("dockY").get<float>());
        const GridCell cell = WorldMap::CellAt(dock);
        EXPECT_TRUE(mainWater(cell.x, cell.y));
        EXPECT_FALSE(IsLandInField(field, dock));
        // Where there is no tile the answer is empty, and the default is the one that passes:
        // false for a dock, true for a town. The same holds for the coast's detail.
        EXPECT_FALSE(IsLandInTile(tiles, dock).value_or(false));
        EXPECT_FALSE(coast.LandAt(dock).value_or(false));
        // If all the cells around were open water, the dock would lie out at sea, with no shore
        // near it.
        EXPECT_FALSE(IsSurrounded(mainWater, cell, 4)) << "too far from the shore";

        const Vec2 town(port.at("x").get<float>(), port.at("y").get<float>());
        EXPECT_TRUE(grid.IsBlocked(town));
        EXPECT_TRUE(IsLandInField(field, town));
        EXPECT_TRUE(IsLandInTile(tiles, town).value_or(true));
        EXPECT_TRUE(coast.LandAt(town).value_or(true));
    }
}

// A port's dock is its town's waterfront, but for these, where no ship of the age could berth
// closer at least 5 units from the shore on the water that the grid lets ships reach.
const std::map<std::string, std::string_view> DocksApart = {
    {"madrid", "inland; its ships sail from Valencia"},
    {"paris", "inland; its ships sail from Le Havre"},
    {"londres", "up the Thames"},
    {"amberes", "up the Scheldt"},
    {"sevilla", "up the Guadalquivir"},
    {"sevilla_bordeaux", "up the Gironde"},
    {"basra", "up the Shatt al-Arab"},
    {"ayutthaya", "up the Chao Phraya"},
    {"guangzhou", "up the Pearl River"},
    {"surat", "up the Tapti"},
    {"ningbo", "up the Yong"},
    {"quanzhou", "at the head of a narrow bay"},
    {"amsterdam", "the IJ between the town and the Markermeer, the old Zuiderzee, is too narrow"},
    {"smyrna", "the inner gulf is too narrow"},
    {"stockholm", "behind the skerries"},
    {"venezia", "in its lagoon"},
    {"tunis", "behind its lake, at La Goulette"},
    {"brunei", "in a narrow bay"},
    {"santa_elena", "behind the sea islands"},
};

TEST(BakedWorld, DocksLieAtTheirTownsUnlessTheTownStandsApart) {
    constexpr float Waterfront = 15;  // a quarter of the approach radius: one ring, not two
    std::set<std::string> apart;
    for (const Json& port : PortList()) {
        const std::string id = port.at("id");
        const Vec2 town(port.at("x").get<float>(), port.at("y").get<float>());
        const Vec2 dock(port.at("dockX").get<float>(), port.at("dockY").get<float>());
        if (DocksApart.contains(id)) {
            // These are not measured, only noted, to show that the list has no port which the
            // world lacks.
            apart.insert(id);
        } else {
            EXPECT_LE(glm::length(GeoMath::Delta(town, dock)), Waterfront) << id;
        }
    }
    // `apart` holds nothing but names from the list, so equal sizes mean that each of them was
    // found.
    EXPECT_EQ(apart.size(), DocksApart.size()) << "a port of the list is not in the world";
}

TEST(BakedWorld, EveryCrownAndRegionHasItsCapital) {
    std::set<std::string> ids;
    std::map<std::string, std::string> crowns;
    std::map<std::string, int> capitalsInRegion;
    for (const Json& port : PortList()) {
        ids.insert(port.at("id").get<std::string>());
        // The flag adds 0 or 1. A region without a capital still gets its entry, with 0, and so
        // fails the check below instead of going unseen.
        capitalsInRegion[port.at("region")] += port.at("regionCapital").get<bool>();
        // A capital without an owner belongs to no crown and is passed over.
        if (port.at("type") == "capital" && port.at("owner") != "") {
            EXPECT_EQ(port.at("owner"), port.at("culture"));
            crowns.emplace(port.at("owner"), port.at("id"));
        }
    }
    // A set counts each id once, so two ports sharing an id would make the number fall short.
    EXPECT_EQ(ids.size(), 101u);
    EXPECT_EQ(capitalsInRegion.size(), 14u);
    EXPECT_THAT(capitalsInRegion, testing::Each(testing::Pair(testing::_, 1)));
    const std::map<std::string, std::string> startPorts = {
        {"portuguese", "lisboa"}, {"spanish", "sevilla"},        {"english", "londres"},
        {"french", "marsella"},   {"ottoman", "constantinopla"}, {"italian", "genova"},
        {"swedish", "stockholm"}};
    // The maps must be equal, so a crown too many fails as well as one missing or seated
    // elsewhere.
    EXPECT_EQ(crowns, startPorts);
}

TEST(BakedWorld, StraitsAreOpenAndCanalsAndPolarPassagesShut) {
    const WorldMap grid = Grid();
    const std::pair<const char*, const char*> straits[] = {
        {"Gibraltar", "35.9 -6.5, 36.0 -4.5"},  {"Dardanelles", "39.7 25.7, 40.75 28.0"},
        {"Bosporus", "40.75 28.7, 41.6 29.2"},  {"Oresund", "56.4 12.0, 55.1 12.9"},
        {"Great Belt", "56.2 11.3, 54.4 11.8"}, {"Kalmar", "56.0 16.1, 57.5 16.9"},
        {"Messina", "37.7 15.5, 38.5 15.5"},    {"Bonifacio", "41.2 8.6, 41.4 9.9"},
        {"Dover", "50.5 0.8, 51.5 2.2"},        {"Bab-el-Mandeb", "13.5 42.8, 12.1 44.0"},
        {"Hormuz", "26.2 55.5, 25.8 57.0"},     {"Singapore", "1.7 102.6, 1.5 104.8"},
        {"Sunda", "-6.4 105.0, -5.3 106.2"},    {"Palk", "8.5 79.0, 10.4 80.4"}};
    for (const auto& [name, ends] : straits) {
        // The small slack forces the way through the strait itself. With more room, Messina would
        // pass even if shut, by the way round Sicily.
        EXPECT_TRUE(AreJoined(grid, ends, 4)) << name;
    }
    const std::pair<const char*, const char*> barriers[] = {
        {"Suez", "32 32, 27 34.7"},
        {"Panama", "10.5 -79.5, 7.8 -79.3"},
        {"North-east passage", "72 35, 58 170"},
        {"North-west passage", "60 -55, 58 -170"}};
    for (const auto& [name, ends] : barriers) {
        // The wide slack lets a ship look for a way round, and there must still be none. It has to
        // have some limit, as Panama can be passed by rounding South America.
        EXPECT_FALSE(AreJoined(grid, ends, 300)) << name;
    }
}

std::vector<Vec2> RingPoints(std::string_view line) {
    std::vector<Vec2> points;
    // After the semicolon come the ring's cells, as x:y pairs parted by commas. The number before
    // it is a size in cells, which the test below compares with the area.
    for (const std::string_view point : Split(Split(line, ';').at(1), ',')) {
        const auto cell = Split(point, ':');
        points.push_back(WorldMap::CentreOf({ParseInt(cell.at(0)), ParseInt(cell.at(1))}));
    }
    // Repeating the first point closes the ring, so the leg from the last point back to the start
    // is checked like the others.
    points.push_back(points.front());
    return points;
}

TEST(BakedWorld, RingsEncloseTheirIslandsWithShortClearLegs) {
    const WorldMap grid = Grid();
    const std::string table = Baked("island_rings.txt");
    const auto lines = Split(table, '\n');
    ASSERT_EQ(lines.size(), 22u);
    for (const std::string_view line : lines) {
        SCOPED_TRACE(line.substr(0, 20));
        const std::vector<Vec2> ring = RingPoints(line);
        double areaInCells = 0;
        for (size_t leg = 1; leg < ring.size(); ++leg) {
            const Vec2 from = ring[leg - 1] / WorldMap::Cell;
            const Vec2 to = ring[leg] / WorldMap::Cell;
            EXPECT_THAT(glm::distance(from, to), testing::AllOf(testing::Ge(1), testing::Le(15)));
            // Adds the signed area beside each leg. Round a unit square by (0,0), (1,0), (1,1),
            // (0,1) the sum is 1, and the other way round it is -1. So the check after the loop
            // also fixes the direction in which a ring runs.
            areaInCells += (from.x - to.x) * (from.y + to.y) / 2;
        }
        EXPECT_GT(areaInCells, ParseInt(Split(line, ';')[0]));
        // The corners alone would not do, as a leg between two clear corners may still cut across
        // land. Points along the way are tested too, with 9 units of open water on four sides.
        for (const Vec2& point : PointsAlong(ring, 3)) {
            for (const Vec2& side : {Vec2(9, 0), Vec2(-9, 0), Vec2(0, 9), Vec2(0, -9)}) {
                ASSERT_FALSE(grid.IsBlocked(point + side));
            }
        }
    }
}

TEST(BakedWorld, MountainsAndClimatesAreWhereTheyBelong) {
    const auto relief = Geo::Decode(Baked("Geo/geo_relief.bin"), "relief", Geo::W, Geo::H);
    const auto zones = Geo::Decode(Baked("Geo/geo_zones.bin"), "zones", Geo::W, Geo::H);
    using enum Geo::ZoneClass;
    const struct {
        const char* place;
        Geo::ZoneClass zone;
        float metres;
    } cases[] = {{"-3 -62", Rainforest, 60}, {"23 -3", Desert, 330}, {"52 20", Temperate, 100},
                 {"61 75", Boreal, 50},      {"72 -40", Ice, 3100},  {"30 -40", Sea, 0},
                 {"39.5 -4.5", Scrub, 750}};
    for (const auto& known : cases) {
        const glm::ivec2 cell(ParsePlace(known.place) / Geo::Cell);
        // Cells lie row by row, with the channels of one cell side by side.
        const int offset = (cell.y * Geo::W + cell.x) * Geo::Channels;
        // The byte is a share of the greatest height: 255 stands for HMax.
        const float height = relief[offset + Geo::BaseChannel] * Geo::HMax / 255;
        // Heights are kept on a square-root scale, so squaring gives metres: 45 is 8850 m, and
        // half of it, 22.5, only about 2212 m. The wide tolerance allows for the coarse steps of a
        // byte and a cell.
        EXPECT_NEAR(Square(height / 45) * 8850, known.metres, 250) << known.place;
        // The class sits in the upper four bits of its byte, so the lower four are shifted away
        // before comparing.
        EXPECT_EQ(zones[offset + Geo::ClassChannel] >> 4, static_cast<int>(known.zone))
            << known.place;
    }
}

}  // namespace
}  // namespace Korvane::Bake
