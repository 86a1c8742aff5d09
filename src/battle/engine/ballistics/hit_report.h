// What the balls of one volley did. Points are in the target's frame unless said otherwise.
#pragma once

#include "battle/engine/ballistics/impact.h"
#include "core/ordered_map.h"

#include <string>
#include <variant>

namespace Korvane::Battle {

struct PartTally {
    int hits = 0;
    int pierced = 0;
    int ricochets = 0;
    double angleSum = 0;
    double leakSum = 0;
    double depthCm = 0;  // This and the wear are summed over piercing hits on the hull mesh.
    double wear = 0;
};

// A ball meeting one part.
struct Strike {
    std::string part;
    Vec3d point;
    Vec3d normal;
    double cosInc = 0;
    double thickCm = 0;
    Gunnery::ImpactOut impact;
};

struct HitRecord {
    int shot = 0;
    Strike strike;
    std::vector<Strike> path;  // What it met further in, when it pierced.
};

struct MissRecord {
    int shot = 0;
    Vec2d splash;
    Vec3d worldVelocity;  // At the muzzle, in the battle frame.
    double dragC = 0;
    std::optional<double> flightT;  // To the water; without it the flight is not known.
};

using BallRecord = std::variant<HitRecord, MissRecord>;

struct HitReport {
    int shots = 0;
    int hits = 0;
    int ricochets = 0;
    OrderedMap<std::string, PartTally> byPart;  // In the order in which they were first hit.
    OrderedMap<std::string, int> byBox;
    std::vector<BallRecord> hitLog;  // Only when hits are logged.
    double critMagazine = 0;
    double critSteering = 0;
    double crewKills = 0;
    double internalM = 0;           // Energy times path within crew zones.
    std::vector<double> zoneKills;  // Empty until a hit reaches the zones.

    float missShare() const;

    // Of all shots.
    float Share(std::string_view part) const;
    std::vector<std::pair<std::string, float>> Ranked() const;

    // Of the hits on the part.
    double PierceShare(std::string_view part) const;
    double RicochetShare(std::string_view part) const;
    double MeanAngle(std::string_view part) const;
    double MeanLeak(std::string_view part) const;
};

}  // namespace Korvane::Battle
