// A ship model's hit geometry, made ready for rays. It never changes, so all the ships of one
// model share it, across battles and threads; what a battle does to a ship is in GeoShip.
#pragma once

#include "battle/engine/ballistics/part_names.h"
#include "battle/engine/ballistics/ship_geo_data.h"
#include "battle/engine/ballistics/solids.h"

#include <variant>

namespace Korvane::Battle {

// What a ray can meet: first each hit box, then each group of the hull mesh.
struct HitPart {
    std::string name;
    std::string part;
    int mast = NoMast;
    int port = -1;  // The gun port whose box this is.
    bool isOar = false;
    bool isHull = false;
    bool isSail = false;
    bool carriesCrew = false;  // A ball that gets through it can reach men.
};

struct ShipShape {
    explicit ShipShape(ShipGeoData description);

    struct Box {
        Extent extent;
        std::variant<OrientedBox, Capsule> solid;
    };

    struct Face {
        Extent extent;
        Triangle triangle;
        int group = 0;
    };

    ShipGeoData data;
    std::vector<HitPart> parts;
    std::vector<Box> boxes;
    std::vector<Face> faces;   // Their normals point outwards, however they were wound.
    std::vector<int> portBox;  // For each gun port its box, or -1.
    Extent meshBounds;         // Of the hull's vertices,
    Extent hullExtent;         // and a little more, so that rounding never rules out a hit.
    Extent extent;
    double deckZ = 2.5;
    int MeshFlippedGroups = 0;
};

}  // namespace Korvane::Battle
