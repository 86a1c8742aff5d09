/*
 * Builds a ship from her plan, answers questions about her guns, and gives the thickness of her
 * planking and parts. Make depends on its order: the shape comes first, since the footprint and
 * the gun mounts are worked out from it, and the opening speed comes last.
 */
#include "battle/engine/bm_ship.h"

#include "battle/engine/damage/hit_parts.h"
#include "battle/engine/formulas.h"
#include "battle/engine/ship_condition.h"
#include "core/text.h"

#include <algorithm>

namespace Korvane::Battle {

int GunDeck::GunsInArc(double relDeg, double arcShare) const {
    return static_cast<int>(std::ranges::count_if(
        mounts, [&](const GunMount& mount) { return mount.InArc(relDeg, arcShare); }));
}

// Gives 0 when she has no broadside guns.
double GunDeck::BroadHalf() const {
    double widest = 0;
    for (const GunMount& mount : mounts) {
        if (IsBroadside(mount.kind)) widest = Max(widest, mount.halfArcDeg);
    }
    return widest;
}

bool GunDeck::AimsAt(int shipId) const {
    return std::ranges::find(batteries, shipId, &Battery::aimId) != batteries.end();
}

// `plan.spec` and `plan.gun` must not be null. The ship keeps pointers to both and to `tuning`, so
// all three must outlive her.
BMShip BMShip::Make(BattleTime& tuning, const ShipPlan& plan) {
    const ShipSpec& spec = *plan.spec;
    BMShip ship;
    ship.id = plan.id;
    ship.team = plan.team;
    ship.name = plan.name;
    ship.spec = &spec;
    ship.tuning = &tuning;
    ship.structure = ship.structMax = spec.structure;
    ship.rigging = ship.rigMax = spec.rigging;
    ship.crew = ship.crewMax = spec.crew;

    ship.geo = GeoShip(plan.shape);
    ship.geo.armour.SetHull(PlankingOf(spec));
    ship.geo.SetOpenPorts(spec.side);
    // The cast assigns the Footprint base alone and leaves her other fields as they are.
    if (plan.shape) static_cast<Footprint&>(ship) = ComputeFootprint(ship.geo.Data());
    MastInit(ship);

    ship.gun = plan.gun;
    ship.gunRangeM = GunRangeM(plan.gun->id);
    ship.ball = Gunnery::BallOf(*plan.gun);
    ship.mounts = BuildMounts(spec, *plan.gun, ship.geo.Data());

    // Id and team are repeated here because BattleGeo sees only the ShipState.
    ship.st = {.id = plan.id,
               .x = plan.pose.x,
               .y = plan.pose.y,
               .headingDeg = plan.pose.headingDeg,
               .oared = spec.oared,
               .team = plan.team};
    UpdateKinematics(ship);
    // `st` is built without a top speed, so this has to follow UpdateKinematics.
    ship.st.speed = ShipState::EntrySpeedShare * ship.st.maxSpeed;
    return ship;
}

// A class whose mean thickness is not above zero gets the stock figures instead.
BySector<float> PlankingOf(const ShipSpec& spec) {
    return spec.MeanThickness() > 0 ? spec.thick : BySector<float>{10, 15, 15, 8};
}

// The first match wins, so a name holding both "mast" and "yard" counts as a mast, at 25. Parts
// that HullSectorOf places take their sector's planking. With a stern of 10 cm, the cap has 8, the
// gallery 4 and the raised decks 5. Gunports and unknown names give 0.
double PartThickCm(const BySector<float>& planking, std::string_view part) {
    if (const auto sector = HullSectorOf(part)) return planking[*sector];
    const double stern = planking[Sector::Stern];
    if (part == "hull_lower") return planking[Sector::Port];
    if (part == "stern_cap") return 0.8 * stern;
    if (part == "stern_gallery") return 0.4 * stern;
    if (part == "forecastle" || part == "quarterdeck" || part == "poop_deck") return 0.5 * stern;
    if (part == "deck") return 4;
    if (part.starts_with("gunport")) return 0;
    if (Contains(part, "mast")) return 25;
    return Contains(part, "yard") || part == "bowsprit" ? 15 : 0;
}

}  // namespace Korvane::Battle
