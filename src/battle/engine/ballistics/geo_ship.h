// One ship as the balls find her: her model's shape, less the masts that are down and the gun
// ports that are shut, with her planking and her men.
#pragma once

#include "battle/engine/ballistics/armour.h"
#include "battle/engine/ballistics/crew_zones.h"
#include "battle/engine/ballistics/ship_shape.h"

#include <bitset>
#include <memory>
#include <optional>

namespace Korvane::Battle {

struct RayHit {
    int index = 0;  // Into the shape's parts.
    double distance = 0;
    Vec3d normal;
};

struct SideGun {
    Vec3d position;
    bool starboard = false;
};

class GeoShip {
public:
    static constexpr double OarFill = 0.1;  // The share of rays that a bank of oars stops.

    // With no shape every ray misses.
    explicit GeoShip(std::shared_ptr<const ShipShape> modelShape = nullptr);

    const ShipGeoData& Data() const { return shape->data; }
    double DeckZ() const { return shape->deckZ; }
    bool HasMesh() const { return !shape->faces.empty(); }

    // The first thing within `reachM` along a ray in the ship's frame. A hit on the side within an
    // open gun port counts as a hit on that port's box.
    std::optional<RayHit> CastN(const Ray& ray, double reachM = 1e9) const;

    const HitPart& Hit(int index) const { return shape->parts[index]; }
    const std::string& PartOf(int index) const { return Hit(index).part; }
    const std::string& BoxName(int index) const { return Hit(index).name; }
    bool IsMesh(int index) const { return index >= Count(shape->boxes); }

    bool HasMast(int mast) const;
    void SetMastDown(int mast, bool down);
    int MastMask() const { return static_cast<int>(mastDown.to_ulong()); }

    // The y and z of the middle of the sails that still stand.
    std::optional<Vec2d> RigAim() const;

    // Opens the first `perSide` ports of each side, by their ids; all of them if it is negative.
    void SetOpenPorts(int perSide);

    // Opens exactly the ports in which one of these guns stands.
    void SyncOpenPorts(std::span<const SideGun> guns);
    int OpenPortCount() const;

    void EnsureZones(double crew) { crewZones.EnsureZones(Data().crew_zones, crew); }

private:
    bool Stands(const HitPart& part) const { return part.mast == NoMast || !mastDown[part.mast]; }
    bool Stops(int box, const Ray& ray) const;
    int ThroughOpenPort(const RayHit& hit, const Vec3d& point) const;

    std::shared_ptr<const ShipShape> shape;
    std::bitset<MastCount> mastDown;
    std::vector<bool> portOpen;

public:
    Armour armour{shape->deckZ};
    CrewZones crewZones;
};

}  // namespace Korvane::Battle
