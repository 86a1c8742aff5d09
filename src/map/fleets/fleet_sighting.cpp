#include "map/fleets/fleet_sighting.h"

#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/fleets/fleet_filter.h"
#include "map/fleets/fleet_labels.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/attack_rules.h"

namespace Korvane::FleetLabels {
namespace {

Detail DetailAt(float shareOfRange, const Captain& me) {
    if (shareOfRange < 0.35f + 0.25f * me.Sk(Skill::Lookout)) return Detail::Near;
    return shareOfRange < 0.75f ? Detail::Middle : Detail::Far;
}

}  // namespace

float Range(const Captain& me, const Captain& other) {
    return SightRange(me, other);
}

std::vector<Sighting> Sightings() {
    std::vector<Sighting> seen;
    const WorldSim* sim = WorldSim::I;
    if (!sim || !sim->Player) return seen;
    const Captain& me = *sim->Player;
    for (const CaptainPtr& captain : sim->Captains) {
        if (captain == sim->Player || !captain->dockedPort.empty()) continue;
        const float distance = Dist(me.pos, captain->pos);
        const float range = Range(me, *captain);
        if (distance > range || FleetFilter::Hides(*captain, me)) continue;
        if (FleetCamera::BelowHorizon(captain->pos, FleetCamera::HideShipH())) continue;
        seen.push_back({captain, distance, DetailAt(distance / range, me)});
    }
    return seen;
}

std::optional<Vec2> OnScreen(const Captain& captain, float z) {
    return FleetCamera::ToGui({ShipMarker::PosOf(captain), z});
}

}  // namespace Korvane::FleetLabels
