/*
 * Reads the JSON description of a ship model's hit geometry into plain records and places chasers
 * from it. The mesh is checked right after parsing, so whoever gets the data may index vertices
 * and groups through its triangles without testing them again.
 */
#include "battle/engine/ballistics/ship_geo_data.h"

#include "core/json.h"
#include "core/json_vector.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

void CheckMesh(const HullMeshDef& mesh) {
    const auto isVertex = [&](int index) { return index >= 0 && index < Count(mesh.verts) / 3; };
    const auto isGroup = [&](int index) { return HasIndex(mesh.groups, index); };
    // Group 0 takes the triangles without an entry, so triangles with no groups at all are refused
    // too. An empty mesh passes.
    if (!std::ranges::all_of(mesh.tris, isVertex) ||
        !std::ranges::all_of(mesh.tri_group, isGroup) ||
        (!mesh.tris.empty() && mesh.groups.empty())) {
        throw ParseError("The hull mesh names a vertex or a group that it does not have");
    }
}

}  // namespace

JSON_RECORD(HullMeshDef, groups, verts, tris, tri_group, deck_z)
JSON_RECORD(HitboxDef, name, part, shape, center, axes, half, p0, p1, radius)
JSON_RECORD(CrewZoneDef, name, min, max, density_per_m2)
JSON_RECORD(CritZoneDef, kind, min, max)
JSON_RECORD(GunPortDef, id, side, pos, width, height, yaw_fwd_deg)
JSON_RECORD(EndGunDef, id, kind, pos, yaw_deg)
JSON_RECORD(EndGunsDef, bow, stern)
JSON_RECORD(ShipGeoData, hullmesh, hitboxes, crew_zones, critical_zones, gunports, endguns)

ShipGeoData ReadShipGeoData(std::string_view text) {
    ShipGeoData data = FromJson<ShipGeoData>(text);
    CheckMesh(data.hullmesh);
    return data;
}

EndGunPlace EndGunPos(const std::vector<EndGunDef>& ends, int index, bool bow) {
    constexpr double sideways = 0.55;
    constexpr double inboard = 0.9;
    const EndGunDef& gun = ends[index % Count(ends)];
    EndGunPlace place{Vec3d(gun.pos), gun.yaw_deg};
    // With two described guns, index 2 copies gun 0 and moves 0.55 to +x, index 3 copies gun 1 and
    // moves 0.55 to -x, and index 4 copies gun 0 and moves 1.1.
    if (const int extra = index - Count(ends); extra >= 0) {
        place.position.x += (extra % 2 == 0 ? sideways : -sideways) * (extra / 2 + 1);
        place.position.y += bow ? -inboard : inboard;
    }
    return place;
}

}  // namespace Korvane::Battle
