// The water round a port, as the coast field shows it: where the shore is, which way the sea lies,
// and the lanes that lead from it to the dock. The pilot, the towns and the port's views share it.
// Points are in map units and headings in compass degrees.
#pragma once

#include "core/vector.h"

#include <string_view>
#include <vector>

namespace Korvane {

struct PortData;

namespace HarborPilot {

inline bool On = true;

// Ships stop at the dock and lie along the shore. Off, they follow a channel to a pier (piers.h).
inline bool Rule = true;

inline constexpr float DockR = 25;     // how far behind the dock the shore is guessed to be
inline constexpr float LaneOff = 5;    // how far aside of the dock's axis a lane runs
inline constexpr float ShoreMin = 20;  // clearance beyond this does not matter
inline constexpr float LaneLen = 25;
inline constexpr float LaneStep = 4;
inline constexpr float OutRun = 10;    // the length of the lane out of port
inline constexpr float NearCity = 35;  // a town within this of its shore stands at the shore

// The coastline itself counts as water.
bool Water(Vec2 point);

// Whether there is water all the way between two points, which are not themselves tested.
bool Clear(Vec2 from, Vec2 to);

// The whole units of free water round a point, up to `most`.
float Clearance(Vec2 point, float most);

// `count` unit vectors round the circle, counter-clockwise from east.
std::vector<Vec2> Circle(int count);

// The map's direction of a heading at a latitude, and the reverse.
Vec2 DirOf(float heading, float lat);
float Compass(Vec2 direction, float lat);

// The map point of a latitude and longitude.
Vec2 LL(float lat, float lon);

// The heading along a line of the map, in whichever direction is nearer to `arrive`.
float HeadingAlong(Vec2 line, float lat, float arrive);

struct Shore {
    Vec2 point{0.0f};    // the land nearest to the dock
    Vec2 seaward{0, 1};  // from there towards the dock
    bool ok = false;     // found, not guessed from where the town lies
};

Shore ShoreOf(const PortData& port);
bool CityAtShore(const PortData& port);

// Has the shore of one port, or with an empty id of all, found again.
void ForgetShore(std::string_view id);

// How far seaward of the dock a point lies.
float Along(const PortData& port, Vec2 point);

// Ships come in on one side of the dock's seaward axis and go out on the other.
enum class LaneSide { Inbound = 1, Outbound = -1 };

// Points from at most `far` out towards the dock, which is not one of them. Empty when none fits.
std::vector<Vec2> Lane(const PortData& port, LaneSide side, float far);

}  // namespace HarborPilot
}  // namespace Korvane
