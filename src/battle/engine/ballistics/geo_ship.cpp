/*
 * Answers what a ray strikes on a ship in her current state, from a shape that is shared and never
 * changed here. CastN finds the nearest box or hull triangle, passing over what Stops rules out,
 * then hands a hull hit to ThroughOpenPort. Only the fallen masts and the open ports change the
 * answer, so SetMastDown and the two port setters must run before the casts that should see them.
 */
#include "battle/engine/ballistics/geo_ship.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace Korvane::Battle {
namespace {

// 0..1, and always the same for one ray and box, so that no draw is spent on it.
double OarHash(const Ray& ray, int box) {
    // The bits of the ray and the box number are mixed, and the top 53 bits become a fraction
    // below 1. Two rays that differ in a single bit may fare differently.
    const auto& [origin, direction] = ray;
    std::uint64_t hash = 0x14650FB0739D0383;
    for (const double value : {origin.x, origin.y, origin.z, direction.x, direction.y, direction.z,
                               static_cast<double>(box)}) {
        hash = (hash ^ std::bit_cast<std::uint64_t>(value)) * 0x100000001B3;
        hash ^= hash >> 29;
    }
    return static_cast<double>(hash >> 11) * 0x1p-53;
}

}  // namespace

// A null shape is replaced by an empty one, so the other methods can use `shape` unchecked.
// `shape` must stay declared before `portOpen` and `armour`, whose initialisers read it. Ports
// start open.
GeoShip::GeoShip(std::shared_ptr<const ShipShape> modelShape)
    : shape(modelShape ? std::move(modelShape) : std::make_shared<const ShipShape>(ShipGeoData())),
      portOpen(shape->data.gunports.size(), true) {}

// The box of a port is there only while the port is open, and a bank of oars lets through the rays
// whose hash is OarFill or more.
bool GeoShip::Stops(int box, const Ray& ray) const {
    const HitPart& part = Hit(box);
    return Stands(part) && (part.port < 0 || portOpen[part.port]) &&
           !(part.isOar && OarHash(ray, box) >= OarFill);
}

std::optional<RayHit> GeoShip::CastN(const Ray& ray, double reachM) const {
    // The box around the ray's whole path cheaply rules out the ship, then single boxes and
    // triangles, before an exact test.
    const Extent swept{glm::min(ray.origin, ray.At(reachM)), glm::max(ray.origin, ray.At(reachM))};
    if (!swept.Overlaps(shape->extent)) return std::nullopt;

    std::optional<RayHit> nearest;
    const auto isNearest = [&](double distance) {
        // The strict comparison keeps the first of two equal hits, so a box wins over a hull
        // triangle at the same distance.
        return distance > 0 && distance <= reachM && (!nearest || distance < nearest->distance);
    };
    for (int box = 0; box < Count(shape->boxes); ++box) {
        if (!swept.Overlaps(shape->boxes[box].extent) || !Stops(box, ray)) continue;
        const auto meet = [&](const auto& solid) {
            const double distance = solid.Meet(ray);
            if (isNearest(distance))
                nearest = RayHit{box, distance, solid.NormalAt(ray.At(distance))};
        };
        std::visit(meet, shape->boxes[box].solid);
    }
    if (swept.Overlaps(shape->hullExtent)) {
        for (const auto& [extent, triangle, group] : shape->faces) {
            const double distance = swept.Overlaps(extent) ? triangle.Meet(ray) : NoHit;
            if (isNearest(distance))
                nearest = RayHit{Count(shape->boxes) + group, distance, triangle.normal};
        }
    }
    if (nearest) nearest->index = ThroughOpenPort(*nearest, ray.At(nearest->distance));
    return nearest;
}

int GeoShip::ThroughOpenPort(const RayHit& hit, const Vec3d& point) const {
    // Ports are sought only where the planking faces mostly sideways, its normal within about 53
    // degrees of the x axis. A normal towards +x is the starboard side.
    if (!Hit(hit.index).isHull || std::abs(hit.normal.x) <= 0.6) return hit.index;
    for (int index = 0; index < Count(portOpen); ++index) {
        const GunPortDef& port = Data().gunports[index];
        const bool within = std::abs(point.y - port.pos.y) <= port.width / 2.0 &&
                            std::abs(point.z - port.pos.z) <= port.height / 2.0;
        if (within && portOpen[index] && shape->portBox[index] >= 0 &&
            port.OnStarboard() == (hit.normal.x > 0)) {
            return shape->portBox[index];
        }
    }
    return hit.index;
}

bool GeoShip::HasMast(int mast) const {
    return mast != NoMast && std::ranges::count(shape->parts, mast, &HitPart::mast) > 0;
}

void GeoShip::SetMastDown(int mast, bool down) {
    if (mast >= 0 && mast < MastCount) mastDown[mast] = down;
}

std::optional<Vec2d> GeoShip::RigAim() const {
    Vec3d sum;
    double weights = 0;
    const auto weigh = [&](const auto& solid) {
        // The small extra weight lets a sail without area still count, so the sum is 0 only when
        // no sail stands. Weights of 30 at z = 10 and 10 at z = 20 give a middle of 12.5.
        const double weight = solid.FaceArea() + 0.01;
        sum += solid.Center() * weight;
        weights += weight;
    };
    for (int box = 0; box < Count(shape->boxes); ++box) {
        if (Hit(box).isSail && Stands(Hit(box))) std::visit(weigh, shape->boxes[box].solid);
    }
    if (weights == 0) return std::nullopt;
    return Vec2d(sum.y, sum.z) / weights;
}

void GeoShip::SetOpenPorts(int perSide) {
    const std::vector<GunPortDef>& ports = Data().gunports;
    std::vector<int> byId(ports.size());
    std::iota(byId.begin(), byId.end(), 0);
    // Ids compare as text, so "p10" comes before "p2"; equal ids keep the model's order.
    std::ranges::stable_sort(byId, {}, [&](int port) { return std::string_view(ports[port].id); });
    int earlierOnSide[2] = {};
    for (const int port : byId) {
        // Counts the ports already passed on the same side: with `perSide` 2, those that find 0 or
        // 1 open and the rest shut.
        const int earlier = earlierOnSide[ports[port].OnStarboard()]++;
        portOpen[port] = perSide < 0 || earlier < perSide;
    }
}

void GeoShip::SyncOpenPorts(std::span<const SideGun> guns) {
    constexpr double samePlaceM = 0.02;
    for (int index = 0; index < Count(portOpen); ++index) {
        const GunPortDef& port = Data().gunports[index];
        // Each port is set afresh, so an empty list of guns shuts them all. A gun must be on the
        // port's side and within 2 cm of it on each axis.
        portOpen[index] = std::ranges::any_of(guns, [&](const SideGun& gun) {
            const Vec3d apart = glm::abs(gun.position - Vec3d(port.pos));
            return gun.starboard == port.OnStarboard() &&
                   std::max({apart.x, apart.y, apart.z}) < samePlaceM;
        });
    }
}

int GeoShip::OpenPortCount() const {
    return static_cast<int>(std::count(portOpen.begin(), portOpen.end(), true));
}

}  // namespace Korvane::Battle
