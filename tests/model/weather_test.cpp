/*
 * Feeds server messages into the weather state and checks what the fleet then sees. The Apply
 * functions store figures, storms, cell blocks and tiles; RefreshWindow cuts the cells around the
 * fleet from the tiles, and PierTick turns storms into threats to the berth. This state belongs to
 * the namespace and not to an object, so the fixture resets it before each test. The version
 * counters tell whether a call changed anything.
 */
#include "core/deflate.h"
#include "core/log.h"
#include "core/scope.h"
#include "model/geo_math.h"
#include "model/weather_net.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane::WeatherNet {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr std::string_view Snowstorm = "\xF0\x0F\x51";
const Vec2 Dock{20000, GeoMath::YOfLat(0)};

// Clear but for one cell.
std::string CellsWithSnowAt(int cell, int cells) {
    std::string bytes(cells * WeatherGrid::CellBytes, '\0');
    // The replaced stretch and its replacement have equal length, so the later cells stay where
    // they were.
    return bytes.replace(cell * WeatherGrid::CellBytes, Snowstorm.size(), Snowstorm);
}

StormIcon StormEastOfTheDock(int id, float driftEast, float waves) {
    return {.id = id,
            .type = 2,
            .x = Dock.x + 1000,
            .y = Dock.y,
            .R = 200,
            .vx = driftEast,
            .I = 1,
            .Hmax = waves};
}

class Weather : public testing::Test {
protected:
    Weather() {
        Reset();
        // The callback reads `berth` on each call, so a test can move or clear the berth after
        // connecting. It holds `this`, which is why the destructor must disconnect it before the
        // fixture goes.
        PlayerBerth.Connect([this] { return berth; });
        NearestPort.Connect([](Vec2) { return "Luanda"; });
    }
    ~Weather() override {
        PlayerBerth.Disconnect();
        NearestPort.Disconnect();
    }

    ManualClock real;
    // Declared after `real`, and in force before the constructor's body runs, so Reset already
    // sees the manual time.
    ScopedValue<const Clock*> clock{RealClock, &real};
    std::optional<Berth> berth = Berth{"elmina", Dock, 5};
};

TEST_F(Weather, FiguresAreBroughtIntoRange) {
    ApplyWl({.cloud = 3, .visibility = 0.02f, .waveHeight = -1, .windFrom = -90});
    EXPECT_EQ(std::tuple(Cloud, Vis, Hs, WFrom), std::tuple(1.0f, 0.05f, 0.0f, 270.0f));
    // The list is cut to 16 storms, and a type beyond the table is brought back to a valid index;
    // otherwise `at` would throw.
    ApplySt(std::vector(20, StormIcon{.type = 7}));
    ASSERT_EQ(Storms.size(), 16u);
    EXPECT_EQ(TypeNames.at(Storms[0].type), "Hurricane");
}

TEST_F(Weather, ABlockIsNeverInflatedBeyondItsSizeAndABadOneChangesNothing) {
    // The message claims 2 x 2 cells but unpacks to a million. Only the four cells of three bytes
    // it claims are kept. Its columns are 399 and, over the seam, 0, so the snowy fourth cell is
    // column 0, row 6, where (50, 650) lies.
    ApplyWx({399, 5, 2, 2, Deflate(CellsWithSnowAt(3, 1'000'000))});
    EXPECT_EQ(Grid.size(), 12u);

    const Log::Capture log;
    const int version = GridVer;
    ApplyWx({0, 0, 2, 2, Deflate("short")});
    ApplyWx({0, 0, 2, 2, "\xFF not deflate"});
    ApplyWx({0, 0, 65, 1, Deflate(CellsWithSnowAt(0, 65))});
    EXPECT_EQ(log.CountContaining("[Weather] bad wx line: "), 2);
    EXPECT_EQ(GridVer, version);
    EXPECT_TRUE(CellAt({50, 650}).value().Snow());
    EXPECT_FALSE(CellAt({150, 650}));
}

TEST_F(Weather, TheWindowFollowsTheFleetAcrossTheSeam) {
    // There are 40 tiles round the world, 0 to 39, so the first tile does not exist; the second is
    // one cell short of its hundred.
    ApplyWxt(1, {{40, 0, CellsWithSnowAt(0, 100)}, {0, 0, CellsWithSnowAt(0, 99)}});
    EXPECT_FALSE(HaveTiles);

    // Cell 19 is row 1, column 9 of its tile, which makes it column 399 of the world. The ten
    // cells beyond the hundred do no harm.
    ApplyWxt(2, {{39, 0, CellsWithSnowAt(19, 110)}});
    RefreshWindow({50, 150});
    // The window starts 20 cells before the corner of the fleet's tile. Columns wrap, so 0 - 20
    // becomes 380, but rows do not and stay at -20.
    EXPECT_EQ(std::pair(GridI0, GridJ0), std::pair(380, -20));
    EXPECT_FALSE(Snow());
    const int version = GridVer;
    RefreshWindow({950, 150});
    EXPECT_EQ(GridVer, version) << "still in the same tile";

    // An x of -50 is column 399 in the last tile: the window starts at 390 - 20, and the fleet
    // lies in the snowy cell.
    RefreshWindow({-50, 150});
    EXPECT_EQ(GridI0, 370);
    EXPECT_EQ(std::tuple(Snow(), Cloud, Rain, TempC), std::tuple(true, 1.0f, 1.0f, -2.5f));
    ApplyWl({.rain = 0.25f});
    RefreshWindow({-50, 150});
    EXPECT_EQ(Rain, 0.25f) << "the server's own figure wins over the cell";
}

TEST_F(Weather, OnlyAHeavyStormThatWillReachThePortIsAThreat) {
    ApplySt({StormEastOfTheDock(1, -400, 6.2f), StormEastOfTheDock(2, 400, 9),
             StormEastOfTheDock(3, -400, 4)});
    PierTick(false);
    // The storm's edge is 1000 - 200 units away and closes at 400, hence 2 hours; its waves of 6.2
    // are given as 6. The second storm drifts away, and the third's waves of 4 stay under the safe
    // height of 4.25.
    EXPECT_THAT(Threats, ElementsAre(Threat{1, 2, "Luanda", 1000, 2, 6, 90}));
    EXPECT_EQ(SwnPort, "elmina");
    EXPECT_FLOAT_EQ(SafeHs, 4.25f);

    const int version = SwnVer;
    PierTick(true);
    // The lost berth is not noticed until a second of real time has passed since the last working
    // tick.
    berth.reset();
    PierTick(false);
    EXPECT_EQ(SwnVer, version);
    real.Advance(1);
    PierTick(false);
    EXPECT_EQ(std::tuple(SwnVer, SwnPort, Threats.size()), std::tuple(version + 1, "", 0u));
}

TEST_F(Weather, TheServersWarningAddsOnlyNewThreatsToThisPort) {
    ApplySt({StormEastOfTheDock(1, -400, 6)});
    const std::vector<Threat> warned{{.id = 1}, {.id = 8}};
    ApplySwn({"goa", 3, warned});
    EXPECT_EQ(Threats.size(), 1u);
    ApplySwn({"elmina", 3, warned});
    // Storm 1 keeps its local entry, with the place filled in, and only storm 8 is added. ClearSwn
    // then takes back the server's part alone.
    EXPECT_THAT(Threats, ElementsAre(Field(&Threat::place, "Luanda"), Field(&Threat::id, 8)));
    ClearSwn();
    EXPECT_EQ(Threats.size(), 1u);

    // Without local warnings the server's message is taken whole, even for a port that is not the
    // berth.
    const ScopedValue serverOnly(LocalSwn, false);
    ApplySwn({"goa", 3, warned});
    EXPECT_EQ(std::tuple(SwnPort, SafeHs, Threats.size()), std::tuple("goa", 3.0f, 2u));
    ClearSwn();
    EXPECT_EQ(SwnPort, "");
}

}  // namespace
}  // namespace Korvane::WeatherNet
