/*
 * Decides the points and the heading that the pilot steers by in a port, and keeps what it knows
 * in one map, `records`, keyed by port id. A record enters it in one of three ways: set by hand,
 * copied from a built-in list of river places, or found by probing the coast outwards from the
 * town. For a found pier the channel is searched only on first request. The lookups then choose
 * between record, jetty, shore and dock according to the `On` and `Rule` switches.
 */
#include "map/harbour/piers.h"

#include "core/format.h"
#include "core/ordered_map.h"
#include "core/parse.h"
#include "core/text.h"
#include "map/harbour/channel_search.h"
#include "map/terrain/biome.h"
#include "model/geo_math.h"
#include "model/port_data.h"

#include <algorithm>

namespace Korvane::HarborPilot {
namespace {

constexpr float PierSearchStep = 0.5f;
constexpr float PierSearchReach = 40;
constexpr float BankProbe = 2.5f;
constexpr float OffTheBank = 1.2f;
constexpr float OffTheJetty = 0.8f;
constexpr float ShoreProbe = 3;
constexpr int ProbeCount = 16;
constexpr float ShortestChannel = 3;

struct Record {
    Harbour harbour;
    bool manual = false;
    bool channelToFind = false;
};

TextMap<Record> records;

// As (latitude, longitude): the channel, and last the pier.
const TextMap<std::vector<Vec2>> Defaults{
    {"londres",
     {{51.48, 0.95},
      {51.5, 0.7},
      {51.46, 0.45},
      {51.445, 0.33},
      {51.47, 0.2},
      {51.49, 0.09},
      {51.503, 0.03}}},
    {"amberes",
     {{51.47, 3.45},
      {51.43, 3.62},
      {51.37, 3.85},
      {51.36, 4.05},
      {51.4, 4.2},
      {51.33, 4.29},
      {51.24, 4.385}}},
    {"sevilla",
     {{36.78, -6.42},
      {36.83, -6.35},
      {36.93, -6.28},
      {37.03, -6.18},
      {37.13, -6.1},
      {37.25, -6.06},
      {37.33, -6.02},
      {37.385, -6.0}}},
};

Harbour RiverHarbour(const std::vector<Vec2>& places) {
    Harbour harbour;
    for (const Vec2& place : places)
        harbour.channel.push_back(LL(place.x, place.y));
    // The last place is the pier and must not stay in the channel: seven places for londres give
    // six channel points. The list must not be empty.
    harbour.pier = harbour.channel.back();
    harbour.channel.pop_back();
    return harbour;
}

// Zero where the water at that radius lies evenly round the point, or there is none.
Vec2 TowardsWater(Vec2 point, float radius) {
    Vec2 sum(0);
    for (const Vec2& direction : Circle(ProbeCount)) {
        if (Water(point + direction * radius)) sum += direction;
    }
    // Opposite directions cancel only to within rounding, and normalising what is left over would
    // give a meaningless direction.
    return Length(sum) > 0.01f ? Normalized(sum) : Vec2(0);
}

// The water nearest to the town, on the side of the dock.
std::optional<Vec2> FindPier(const PortData& port) {
    // Rings grow by half a unit, so the first one that touches water is the nearest. The probes
    // grow with the circumference to stay about one unit apart: a radius of 10 takes 60, and small
    // rings take at least 8.
    for (float radius = PierSearchStep; radius <= PierSearchReach; radius += PierSearchStep) {
        std::vector<Vec2> water;
        for (const Vec2& direction : Circle(Max(TruncToInt(6 * radius), 8))) {
            const Vec2 point = port.Town() + direction * radius;
            if (Water(point)) water.push_back(point);
        }
        if (water.empty()) continue;
        const Vec2 bank = *std::ranges::min_element(
            water, {}, [&](Vec2 point) { return Distance(point, DockOf(port)); });
        const Vec2 afloat = bank + TowardsWater(bank, BankProbe) * OffTheBank;
        return Water(afloat) ? afloat : bank;
    }
    return std::nullopt;
}

// Null until there is a coast to search.
Record* Get(const PortData& port) {
    if (Record* known = Find(records, port.id)) return known;
    if (const auto* places = Find(Defaults, port.id)) {
        return &(records[port.id] = {.harbour = RiverHarbour(*places)});
    }
    // Nothing is stored here, so a later call searches again once the coast is loaded.
    if (!Biome::SdfLoaded()) return nullptr;
    // With no water in reach the dock serves as the pier; the distance is then 0 and no channel is
    // looked for.
    const Vec2 pier = FindPier(port).value_or(DockOf(port));
    return &(records[port.id] = {.harbour = {.pier = pier},
                                 .channelToFind = Distance(pier, DockOf(port)) >= ShortestChannel});
}

// Only a record that was set by hand has a stop or a heading, so none need be searched for.
const Harbour* SetByHand(const PortData& port) {
    return On && HasOverride(port.id) ? &records.at(port.id).harbour : nullptr;
}

float HeadingAcross(Vec2 direction, Vec2 place, float arrive) {
    return HeadingAlong({-direction.y, direction.x}, GeoMath::LatOfY(place.y), arrive);
}

// Parallel to the port's own shore, unless a heading was set by hand.
float RuleHeading(const PortData& port, float arrive) {
    if (const std::optional<float> heading = TryStopDir(port)) return *heading;
    return HeadingAcross(ShoreOf(port).seaward, DockOf(port), arrive);
}

// Parallel to whichever shore is nearest to the pier.
float AlongHeading(Vec2 pier, float arrive) {
    Vec2 landward(0);
    for (const Vec2& direction : Circle(ProbeCount)) {
        if (!Water(pier + direction * ShoreProbe)) landward += direction;
    }
    // Land evenly all round, or on no side, sums to nearly zero. There is then no shore to lie
    // along, so the arrival heading stands.
    return LengthSquared(landward) < 0.0001f ? arrive : HeadingAcross(landward, pier, arrive);
}

}  // namespace

std::vector<Vec2> ChannelOf(const PortData& port) {
    Record* record = On ? Get(port) : nullptr;
    if (!record) return {};
    Harbour& harbour = record->harbour;
    // The flag is cleared before the search, so a search that finds no way is not repeated; the
    // channel just stays empty.
    if (std::exchange(record->channelToFind, false)) {
        harbour.channel = AStar(DockOf(port), harbour.pier).value_or(std::vector<Vec2>());
    }
    return harbour.channel;
}

std::optional<Vec2> TryStop(const PortData& port) {
    const Harbour* harbour = SetByHand(port);
    return harbour ? harbour->stop : std::nullopt;
}

std::optional<float> TryStopDir(const PortData& port) {
    const Harbour* harbour = SetByHand(port);
    return harbour ? harbour->stopDir : std::nullopt;
}

std::optional<float> TryPierDir(const PortData& port) {
    const Harbour* harbour = SetByHand(port);
    return harbour ? harbour->pierDir : std::nullopt;
}

Vec2 DockOf(const PortData& port) {
    // Looks in the map directly instead of through Get, which itself calls this function while it
    // makes a record.
    const Record* record = Find(records, port.id);
    return record && record->manual && record->harbour.dock ? *record->harbour.dock : port.Dock();
}

Vec2 PierOf(const PortData& port) {
    if (!On) return DockOf(port);
    if (Rule) return ShoreOf(port).point;
    const Record* record = Get(port);
    return record ? record->harbour.pier : DockOf(port);
}

Vec2 StopOf(const PortData& port) {
    if (!On || Rule) return DockOf(port);
    // A stop set by hand wins over a jetty, and a jetty berth that is not on water is passed over
    // for the pier.
    if (const std::optional<Vec2> stop = TryStop(port)) return *stop;
    if (const std::optional<Jetty> jetty = JettyOf(port.id)) {
        const Vec2 berth = jetty->tip + jetty->seaward * OffTheJetty;
        if (Water(berth)) return berth;
    }
    return PierOf(port);
}

float StopHeading(const PortData& port, Vec2 berth, float arrive) {
    if (On && Rule) return RuleHeading(port, arrive);
    if (const std::optional<float> heading = TryStopDir(port)) return *heading;
    return AlongHeading(berth, arrive);
}

void SetOverride(std::string_view id, Harbour harbour) {
    // The whole record is replaced: fields left unset in the new harbour do not keep their old
    // values, and no channel is searched for. The shore is forgotten afterwards, once the new dock
    // is in place.
    records[std::string(id)] = {.harbour = std::move(harbour), .manual = true};
    ForgetShore(id);
}

bool HasOverride(std::string_view id) {
    const Record* record = Find(records, id);
    return record && record->manual;
}

void ClearCache(std::string_view id) {
    ForgetShore(id);
    std::erase_if(records, [&](const auto& record) {
        return !record.second.manual && (id.empty() || record.first == id);
    });
}

std::string ToCsv(const std::vector<Vec2>& points) {
    return Join(points, ",",
                [](Vec2 point) { return Format("{0:0.##},{1:0.##}", point.x, point.y); });
}

std::vector<Vec2> FromCsv(std::string_view text) {
    // Must outlive the pieces, which are views into it.
    const std::string commas = Replace(Replace(text, ";", ","), ":", ",");
    const std::vector<std::string_view> pieces = SplitNonEmpty(commas, ',');
    std::vector<Vec2> points;
    // Pairs stay in step when one is unreadable: "1,x,3,4" gives only (3, 4). A last number
    // without a partner is dropped.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::optional<float> x = TryParseFloat(pieces[i]);
        const std::optional<float> y = TryParseFloat(pieces[i + 1]);
        if (x && y) points.emplace_back(*x, *y);
    }
    return points;
}

}  // namespace Korvane::HarborPilot
