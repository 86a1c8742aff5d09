/*
 * Moves one human captain through a tick: he either lies in port or sails, eating provisions and
 * gaining experience, and then the sea wears his hulls and his top speed is set. The seat says
 * where he is; the captain's record is brought into line with it first, because the weather is
 * read at his recorded position. Food is eaten before the speed is worked out, so that an empty
 * store slows him in the same tick. What must last between ticks beside the captain's record, such
 * as the fleet's figures and the next sea warning, lies in HumanOf(seat).
 */
#include "simulation/core/human_tick.h"
#include "quests/crown_quests.h"
#include "quests/lookout.h"

#include "model/capacities.h"
#include "model/crew.h"
#include "model/provisions.h"
#include "model/wind.h"
#include "navigation/chart.h"
#include "navigation/sea.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/experience.h"
#include "simulation/core/human_state.h"
#include "simulation/core/oars.h"
#include "simulation/core/pace.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/hunger.h"
#include "simulation/player/rumors.h"
#include "simulation/player/voyage_experience.h"
#include "simulation/shipping/attack_rules.h"

namespace Korvane {

namespace {

constexpr float TeleportUnits = 200;  // a longer step was not sailed
constexpr float LeastHull = 0.05f;    // the sea alone sinks no ship
constexpr double SeaWarnSeconds = 25;
constexpr float WindEasingPerSecond = 0.5f;
constexpr float StarvingSpeed = 0.5f;

// Returns whether the crew has gone hungry.
bool FeedCrew(Seat& seat, float seaDays) {
    // With ProvMeasure on, hunger is never reported from here and the stock is not reset to 0.
    Captain& captain = *seat.captain;
    EatProvisions(captain, seaDays, HumanOf(seat).fleet.Of(captain).dailyRations);
    float& stock = ProvModel ? captain.prov : captain.supDays;
    const bool hungry = !ProvMeasure && stock <= 0;
    if (hungry) stock = 0;
    // Plain supply days are cut to what the fleet can carry now, so that losing a ship can lower
    // them; the limit itself is at least 0.1.
    if (!ProvModel) stock = Min(stock, Max(0.1f, MaxSupplyDaysFor(captain)));
    return hungry;
}

void PassTimeAtSea(WorldSim& sim, Seat& seat, Vec2 position, float seaDays) {
    Captain& captain = *seat.captain;
    // Measured before captain.pos is overwritten below.
    const float step = Dist(captain.pos, position);
    // A docked port still on record means that he has just put to sea: the voyage starts at 0, and
    // the step out of the port is not counted.
    if (!captain.dockedPort.empty()) {
        captain.voyDist = 0;
    } else if (step < TeleportUnits) {
        captain.voyDist += step;
    }
    captain.dockedPort.clear();
    captain.pos = position;
    captain.seaDays += seaDays;
    SeaDayXp(sim, captain, seaDays);
    if (FeedCrew(seat, seaDays)) {
        Starvation(sim, captain, seaDays);
    }
}

void LieInPort(WorldSim& sim, Captain& captain, const PortData& port) {
    // Read before the port is recorded, since an empty dockedPort is what tells an arrival from
    // another tick in the same port. Quests and voyage experience are settled only on arrival.
    const bool arrived = captain.dockedPort.empty();
    captain.dockedPort = port.id;
    captain.pos = port.Dock();
    captain.seaDays = 0;
    captain.oarLeft = 0;
    if (!arrived) {
        return;
    }
    CheckQuests(sim, captain);
    if (RealVoyXp) {
        VoyageXp(sim, captain, captain.voyDist);
        captain.voyDist = 0;
    }
}

// Each ship loses hull by her own rating, so the same sea may harm one and spare another. A hull
// of 0.06 that would lose 0.02 stops at 0.05.
void RideOutSea(const WorldSim& sim, Seat& seat, SeaState sea, float seaDays) {
    bool damaged = false;
    for (const ShipPtr& ship : seat.captain->ships) {
        const float perDay = Sea::DamagePerDayFor(sea, Sea::Effective(*ship));
        if (perDay > 0) {
            ship->hull = Max(LeastHull, ship->hull - perDay * seaDays);
            damaged = true;
        }
    }
    double& nextSeaWarn = HumanOf(seat).nextSeaWarn;
    // The damage goes on at every tick, but the warning waits until 25 seconds have passed since
    // the last one.
    if (damaged && sim.seconds > nextSeaWarn) {
        nextSeaWarn = sim.seconds + SeaWarnSeconds;
        seat.Say("Heavy sea (" + Sea::Describe(sea) +
                 "): the hull is taking damage. Change course or seek a port");
    }
}

// Returns his fleet's figures as they stand once he has rowed.
const FleetFigures& SetTopSpeed(const WorldSim& sim, Seat& seat, WindSample wind, SeaState sea,
                                float dt) {
    Captain& captain = *seat.captain;
    FleetFiguresMemo& kept = HumanOf(seat).fleet;
    // Of returns a reference to the memo's own figures, so the second call below also changes what
    // `fleet` shows. Anything that must predate the rowing has to be read before it.
    const FleetFigures& fleet = kept.Of(captain);

    SpeedFactors& speed = HumanOf(seat).speed;
    speed.crew = fleet.crew;
    speed.food = Supplies(captain, fleet.dailyRations) > 0 || ProvMeasure ? 1 : StarvingSpeed;
    speed.wind =
        Wind::WorldMul(wind.from, wind.strength, seat.fleet.Heading(), fleet.oared, fleet.lateen);
    speed.sea = Sea::SpeedMul(sea, fleet.seaRating, fleet.oared);
    speed.oars = seat.Current ? 1 : OarTick(sim, captain, dt);

    // A burst of the oars trains his Seamanship, which his top speed reads; it is the only thing
    // here that changes him, and it shows as an oar factor above 1.
    const FleetFigures& rowed = speed.oars != 1 ? kept.Of(captain) : fleet;
    const float weather = speed.wind * speed.sea;
    // Changes of wind and sea are eased in: a tick of 0.1 seconds closes 5% of the gap. A windMul
    // of 0 or less has nothing to ease from and takes the new value at once.
    captain.windMul =
        captain.windMul > 0 ? Lerp(captain.windMul, weather, dt * WindEasingPerSecond) : weather;
    // The factors multiply, so a starving crew halves the speed whatever the others are.
    seat.fleet.maxSpeedKm = speed.oars * speed.food * speed.crew * rowed.speed * BaseKmS *
                            captain.windMul * speed.weather;
    return rowed;
}

// A Navigation of 0.5 gives 160 * 1.25 = 200 without a spyglass. Skill counts up to 1.2, where the
// radius is 256, or 384 with one.
float DiscoveryRadius(const Captain& captain) {
    const float sight = captain.HasGear("spyglass") ? 240 : 160;
    return sight * (1 + 0.5f * Min(captain.Sk(Skill::Navigation), 1.2f));
}

}  // namespace

void TickHuman(WorldSim& sim, Seat& seat, float dt, float dayDt) {
    Captain& captain = *seat.captain;
    // A battle suspends all of this, so no provisions are eaten and no insurance accrues until it
    // ends.
    if (captain.inBattle) {
        return;
    }
    ClearLooted(sim, captain);
    const float seaDays = dayDt * SeaDaysPerGameDay;
    if (seat.Current) {
        LieInPort(sim, captain, *seat.Current);
    } else {
        PassTimeAtSea(sim, seat, seat.fleet.Position(), seaDays);
    }

    // The wind that raised the sea is the one that he sails by: he lies where both were read.
    const auto [wind, seaHere] =
        seat.Current
            ? sim.dockWeather.Now(sim.chart->grid, sim.clock, seat.Current->index, captain.pos)
            : Sea::WindAndSeaNow(sim.chart->grid, sim.clock, captain.pos);
    SeaState sea = seaHere;
    // A storm can raise the sea but not calm it: with 2 metres from the climate, storm waves of 5
    // give 5, and waves of 1 leave 2.
    sea.height = Max(sea.height, HumanOf(seat).stormWaves);
    if (!seat.Current) {
        RideOutSea(sim, seat, sea, seaDays * HumanOf(seat).seaDamageShare);
    }
    const FleetFigures& fleet = SetTopSpeed(sim, seat, wind, sea, dt);
    seat.fleet.SetShips(Count(captain.ships));
    seat.fleet.Hidden = seat.Current != nullptr;
    seat.discoverRadius = DiscoveryRadius(captain);
    // Insurance runs by game days, in port as well as at sea, whereas provisions and hull damage
    // go by sea days.
    captain.insAcc += fleet.insurancePerDay * dayDt;
    ChargeAccrued(captain, captain.insAcc);
    Quests::Tick(sim, captain);
    Discovery::KeepWatch(sim, seat);
}

}  // namespace Korvane
