// A ship's guns: where each stands and bears, and what the crews of each side remember.
#pragma once

#include "battle/engine/ballistics/ship_geo_data.h"
#include "battle/engine/frame.h"
#include "model/tables.h"

#include <optional>

namespace Korvane::Battle {

// Not the order of the hull's sectors.
enum class GunKind { Starboard, Port, Bow, Stern };

constexpr std::array GunKinds{GunKind::Starboard, GunKind::Port, GunKind::Bow, GunKind::Stern};

template <class Value>
using ByGunKind = EnumArray<GunKind, Value, GunKinds.size()>;

// The middle of each kind's arc, clockwise from the bow.
constexpr ByGunKind<double> SecCenter{90, 270, 0, 180};

constexpr bool IsBroadside(GunKind kind) {
    return kind == GunKind::Starboard || kind == GunKind::Port;
}

constexpr int NoShip = -1;
constexpr double LongAgo = -1e9;

struct GunMount {
    // Within `share` of its arc.
    bool InArc(double relDeg, double share = 1) const {
        return std::abs(Signed180(relDeg - centerDeg)) <= halfArcDeg * share;
    }
    bool Ready() const { return reload <= 0; }

    Vec3d position{};  // In the ship's frame.
    double centerDeg = 0;
    double halfArcDeg = 0;
    double reload = 0;  // Seconds to go.
    GunKind kind = GunKind::Starboard;
    std::optional<bool> chain{};  // What its crew loads, once it has fired.
};

// A gun in each port of the class: starboard, port, bow, then stern. Where the model describes no
// places for them, they are laid out by rule.
std::vector<GunMount> BuildMounts(const ShipSpec& spec, const GunSpec& gun,
                                  const ShipGeoData& data);

// How fast a target is drawing near, smoothed over the steps.
struct Closing {
    double closeRate = 0;
    double lastDist = -1;
    int lastDistTarget = NoShip;
    double lastDistT = LongAgo;
};

// The guns of one kind, which are laid and fired together.
struct Battery {
    int aimId = NoShip;
    double aimUntil = 0;  // They are being laid until then.
    double aimRel = 0;
    double aimDist = 0;
    std::optional<double> occSince;  // Their target has been hidden since.
    Closing closing;

    double salvoWait = 0;
    double rngLast = LongAgo;       // The last ranging shot.
    std::optional<double> swSince;  // A change of shot has been due since.

    double stam = 1;
    double lastFire = LongAgo;
};

}  // namespace Korvane::Battle
