// The description of a ship model's hit geometry, as Ships/ShipGeo_<model>.json holds it. All of it
// is in the ship's own frame, with z up from the waterline.
#pragma once

#include "core/vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Battle {

struct HullMeshDef {
    std::vector<std::string> groups;  // Each is a part.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<int> tri_group;  // A triangle without an entry is in group 0.
    float deck_z = 0;
};

struct HitboxDef {
    std::string name;   // A gun port's box bears the port's id.
    std::string part;   // Empty when it is the same as the name.
    std::string shape;  // "capsule"; anything else is a box.
    Vec3 center;
    std::vector<float> axes;  // Three unit vectors, or nothing for the ship's axes.
    Vec3 half;
    Vec3 p0;
    Vec3 p1;
    float radius = 0;
};

struct CrewZoneDef {
    std::string name;
    Vec3 min;
    Vec3 max;
    float density_per_m2 = 0;
};

struct CritZoneDef {
    std::string kind;  // "magazine" or "steering"
    Vec3 min;
    Vec3 max;
};

struct GunPortDef {
    std::string id;
    std::string side;  // Anything but "starboard" is port.
    Vec3 pos;
    float width = 0;
    float height = 0;
    float yaw_fwd_deg = 0;

    bool OnStarboard() const { return side == "starboard"; }
};

struct EndGunDef {
    std::string id;
    std::string kind;
    Vec3 pos;
    float yaw_deg = 0;  // 0 ahead, 180 astern.
};

struct EndGunsDef {
    std::vector<EndGunDef> bow;
    std::vector<EndGunDef> stern;
};

struct ShipGeoData {
    HullMeshDef hullmesh;
    std::vector<HitboxDef> hitboxes;
    std::vector<CrewZoneDef> crew_zones;
    std::vector<CritZoneDef> critical_zones;
    std::vector<GunPortDef> gunports;
    EndGunsDef endguns;
};

// Throws ParseError, also for a mesh whose indices point nowhere.
ShipGeoData ReadShipGeoData(std::string_view json);

struct EndGunPlace {
    Vec3d position;
    double yawDeg = 0;
};

// Where chaser `index` stands. Those beyond the described ones go to alternate sides, a little
// inboard. `ends` must not be empty.
EndGunPlace EndGunPos(const std::vector<EndGunDef>& ends, int index, bool bow);

}  // namespace Korvane::Battle
