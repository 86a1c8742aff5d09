#include "battle/engine/ballistics/ship_geo_data.h"

#include "core/json.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// A point with fewer than three values is the origin.
void ReadPoint(const Json& object, const char* key, Vec3& point) {
    std::vector<float> values;
    ReadField(object, key, values);
    if (values.size() >= 3) point = {values[0], values[1], values[2]};
}

void CheckMesh(const HullMeshDef& mesh) {
    const auto isVertex = [&](int index) { return index >= 0 && index < Count(mesh.verts) / 3; };
    const auto isGroup = [&](int index) { return HasIndex(mesh.groups, index); };
    if (!std::ranges::all_of(mesh.tris, isVertex) ||
        !std::ranges::all_of(mesh.tri_group, isGroup) ||
        (!mesh.tris.empty() && mesh.groups.empty())) {
        throw ParseError("The hull mesh names a vertex or a group that it does not have");
    }
}

}  // namespace

JSON_RECORD(HullMeshDef, groups, verts, tris, tri_group, deck_z)

void from_json(const Json& json, HitboxDef& box) {
    ReadField(json, "name", box.name);
    ReadField(json, "part", box.part);
    ReadField(json, "shape", box.shape);
    ReadPoint(json, "center", box.center);
    ReadField(json, "axes", box.axes);
    ReadPoint(json, "half", box.half);
    ReadPoint(json, "p0", box.p0);
    ReadPoint(json, "p1", box.p1);
    ReadField(json, "radius", box.radius);
}

void from_json(const Json& json, CrewZoneDef& zone) {
    ReadField(json, "name", zone.name);
    ReadPoint(json, "min", zone.min);
    ReadPoint(json, "max", zone.max);
    ReadField(json, "density_per_m2", zone.density_per_m2);
}

void from_json(const Json& json, CritZoneDef& zone) {
    ReadField(json, "kind", zone.kind);
    ReadPoint(json, "min", zone.min);
    ReadPoint(json, "max", zone.max);
}

void from_json(const Json& json, GunPortDef& port) {
    ReadField(json, "id", port.id);
    ReadField(json, "side", port.side);
    ReadPoint(json, "pos", port.pos);
    ReadField(json, "width", port.width);
    ReadField(json, "height", port.height);
    ReadField(json, "yaw_fwd_deg", port.yaw_fwd_deg);
}

void from_json(const Json& json, EndGunDef& gun) {
    ReadField(json, "id", gun.id);
    ReadField(json, "kind", gun.kind);
    ReadPoint(json, "pos", gun.pos);
    ReadField(json, "yaw_deg", gun.yaw_deg);
}

void from_json(const Json& json, EndGunsDef& guns) {
    ReadField(json, "bow", guns.bow);
    ReadField(json, "stern", guns.stern);
}

ShipGeoData ReadShipGeoData(std::string_view text) {
    const Json json = ParseJson(text);
    ShipGeoData data;
    ReadField(json, "hullmesh", data.hullmesh);
    ReadField(json, "hitboxes", data.hitboxes);
    ReadField(json, "crew_zones", data.crew_zones);
    ReadField(json, "critical_zones", data.critical_zones);
    ReadField(json, "gunports", data.gunports);
    ReadField(json, "endguns", data.endguns);
    CheckMesh(data.hullmesh);
    return data;
}

EndGunPlace EndGunPos(const std::vector<EndGunDef>& ends, int index, bool bow) {
    constexpr double sideways = 0.55;
    constexpr double inboard = 0.9;
    const EndGunDef& gun = ends[index % Count(ends)];
    EndGunPlace place{Vec3d(gun.pos), gun.yaw_deg};
    if (const int extra = index - Count(ends); extra >= 0) {
        place.position.x += (extra % 2 == 0 ? sideways : -sideways) * (extra / 2 + 1);
        place.position.y += bow ? -inboard : inboard;
    }
    return place;
}

}  // namespace Korvane::Battle
