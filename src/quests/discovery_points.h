// The landmarks, sights and creatures that give discovery cards: five built in, and the
// catalogue's.
#pragma once

#include "core/vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Discovery {

// Switches the lookout and the discovery windows.
inline bool On = true;

enum class Mode { FromSea, InPort, OnFoot };

struct Point {
    std::string id;  // also of the card that it gives
    std::string name;
    std::string text;  // of the card
    std::string hint;  // the rumour in a guild's offer
    std::string port;  // where it is seen, for Mode::InPort
    std::string region;
    int cat = 0;   // see QText::Cat
    int rank = 0;  // see QText::Rank
    Mode mode = Mode::FromSea;
    float lat = 0;
    float lon = 0;
    float radius = 50;  // map units

    Vec2 At() const;
    void MoveTo(Vec2 position);
};

// The first use reads the catalogue.
const std::vector<Point>& Points();
// Adds a point or replaces the one of its id; one without an id is ignored. Not while a world runs.
void Register(Point point);
// Null when there is none.
const Point* Find(std::string_view id);

}  // namespace Korvane::Discovery
