/*
 * Lays out a ship's guns from her class and her model. BuildMounts has Broadside and Chasers make
 * one battery for each kind, then joins them into a single list and sets each gun's kind and first
 * reload. Places come from the model where it has them, and otherwise from rules based on the
 * length of the hull mesh.
 */
#include "battle/engine/gun_mount.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double ArcK = 0.9;  // The share of a port's width in which the barrel can swing.
constexpr double MaxArcDeg = 35;
constexpr double BowArcDeg = 12;
constexpr double OaredBowArcDeg = 5;
constexpr double SternArcDeg = 15;
constexpr double ArcMul = 1;  // Widens every arc.
constexpr double UsualPortWidthM = 0.55;

struct HullEnds {
    double aft = -8;
    double fore = 8;
};

HullEnds EndsOf(const HullMeshDef& mesh) {
    // Without one whole vertex there is no y to start from, so the default ends stand.
    if (mesh.verts.size() < 3) return {};
    HullEnds ends{mesh.verts[1], mesh.verts[1]};
    for (int at = 1; at < Count(mesh.verts); at += 3) {
        ends.aft = Min(ends.aft, mesh.verts[at]);
        ends.fore = Max(ends.fore, mesh.verts[at]);
    }
    return ends;
}

double GunLen(const GunSpec& gun) {
    if (gun.id == "falconet" || gun.id == "minion") return 1.4;
    return gun.id == "saker" || gun.id == "demiculverin" ? 2.4 : 3.4;
}

double HalfArcIn(double portWidthM, const GunSpec& gun) {
    // A longer barrel swings less in the same port: at 0.55 m the half arc is about 19 degrees for
    // a length of 1.4 and about 8 for 3.4.
    return Min(MaxArcDeg, Degrees(std::atan(portWidthM * ArcK / GunLen(gun)))) * ArcMul;
}

std::vector<GunMount> InPorts(std::vector<GunPortDef> ports, int count, bool starboard,
                              const GunSpec& gun) {
    const std::string_view side = starboard ? "starboard" : "port";
    std::erase_if(ports, [&](const GunPortDef& port) { return port.side != side; });
    // Sorting by id makes the choice of ports independent of their order in the model when there
    // are more ports than guns.
    std::ranges::stable_sort(ports, {}, &GunPortDef::id);
    // With fewer ports than guns, the guns left over get no mount.
    ports.resize(Min(Count(ports), count));
    std::vector<GunMount> mounts;
    for (const GunPortDef& port : ports) {
        // A positive yaw turns the gun towards the bow on either side: 10 degrees gives 80 to
        // starboard and 280 to port.
        mounts.push_back({port.pos, starboard ? 90.0 - port.yaw_fwd_deg : 270.0 + port.yaw_fwd_deg,
                          HalfArcIn(port.width > 0 ? port.width : UsualPortWidthM, gun)});
    }
    return mounts;
}

std::vector<GunMount> Broadside(GunKind side, int count, const GunSpec& gun,
                                const ShipGeoData& data) {
    const bool starboard = side == GunKind::Starboard;
    // One port on either side is enough to rule out the layout by rule, so a side without ports
    // then has no guns.
    if (!data.gunports.empty()) return InPorts(data.gunports, count, starboard, gun);
    const HullEnds ends = EndsOf(data.hullmesh);
    std::vector<GunMount> mounts;
    for (int index = 0; index < count; ++index) {
        // Guns stand 2 m apart about the middle of the hull: three of them lie at -2, 0 and 2 from
        // it.
        const double y = (ends.aft + ends.fore) / 2 - (count - 1) + 2 * index;
        mounts.push_back(
            {{starboard ? 2 : -2, y, 1.6}, SecCenter[side], HalfArcIn(UsualPortWidthM, gun)});
    }
    return mounts;
}

std::vector<GunMount> Chasers(GunKind end, int count, double halfArcDeg, const ShipGeoData& data) {
    const bool bow = end == GunKind::Bow;
    const std::vector<EndGunDef>& places = bow ? data.endguns.bow : data.endguns.stern;
    const HullEnds ends = EndsOf(data.hullmesh);
    std::vector<GunMount> mounts;
    // Each place in the model gets a gun even if the class has fewer, and if the class has more,
    // EndGunPos is asked for indexes past the last place.
    for (int index = 0; index < Max(count, Count(places)); ++index) {
        // Two guns stand at -0.4 and 0.4.
        const double x = (index - (count - 1) / 2.0) * 0.8;
        const Vec3d byRule = bow ? Vec3d(x, ends.fore - 1, 1.8) : Vec3d(x, ends.aft + 1, 2);
        const EndGunPlace place =
            places.empty() ? EndGunPlace{byRule, SecCenter[end]} : EndGunPos(places, index, bow);
        mounts.push_back({place.position, Norm360(place.yawDeg), halfArcDeg});
    }
    return mounts;
}

}  // namespace

std::vector<GunMount> BuildMounts(const ShipSpec& spec, const GunSpec& gun,
                                  const ShipGeoData& data) {
    // The order must match GunKind, by which the loop below picks each battery.
    const ByGunKind<std::vector<GunMount>> batteries{
        Broadside(GunKind::Starboard, spec.side, gun, data),
        Broadside(GunKind::Port, spec.side, gun, data),
        Chasers(GunKind::Bow, spec.bow, (spec.oared ? OaredBowArcDeg : BowArcDeg) * ArcMul, data),
        Chasers(GunKind::Stern, spec.stern, SternArcDeg * ArcMul, data)};
    std::vector<GunMount> mounts;
    for (const GunKind kind : GunKinds) {
        for (int index = 0; GunMount mount : batteries[kind]) {
            mount.kind = kind;
            // The index starts again for each battery: the waits run 0, 0.5, 1 and 1.5 s, and the
            // fifth gun is ready with the first.
            mount.reload = index++ % 4 * 0.5;  // They come ready in a ripple.
            mounts.push_back(mount);
        }
    }
    return mounts;
}

}  // namespace Korvane::Battle
