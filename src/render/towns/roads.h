// The road of a town that stands back from its dock, and the harbours built apart on the shore.
// Points are on the map; a station is drawn by the town's own kit, turned to its stretch of
// shore, so that its buildings, lamps and slots are the town's.
#pragma once

#include "render/towns/town_kit.h"
#include "render/towns/towns.h"

namespace Korvane::Towns {

bool RoadPossible(Vec2 from, Vec2 dock);
// The number of pieces of road drawn; a pier where it meets the water.
int Road(Sk& k, Vec2 from, Vec2 dock, float wu, Color color);

struct Station {
    Vec2 tip{0};
    bool jetty = false;
};
// A pier and its jetty at the shore point `b`, facing the sea along `u`.
Station HarborStation(Sk& k, Vec2 b, Vec2 u, int kind, bool muslim);
// The same with a quay, a yard when the town has one, and Seville's gold tower by the pier.
Station HarborStationB(Sk& k, Vec2 b, Vec2 u, int kind, bool muslim, bool yard, bool oro,
                       Color cQuay);
// A fortified harbour near the dock; where the town's road ends.
Vec2 HarborOutpost(Sk& k, Vec2 anchor, Vec2 dock, int kind, bool yard, bool muslim, Color cQuay,
                   float wq);

}  // namespace Korvane::Towns
