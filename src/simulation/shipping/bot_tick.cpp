/*
 * Moves the computer fleets on by one tick. TickBots walks the captains and hands the free ones to
 * TickBot, which picks the work by state: a docked fleet counts down its stay and then plans, a
 * waiting one collects its route, and a sailing one moves along its way points and arrives when
 * they run out. The time that traders spend on planning is summed in the shipping state, which
 * TickBots clears at the start of each round.
 */
#include "simulation/shipping/bot_tick.h"

#include "core/clock.h"
#include "model/capacities.h"
#include "model/geo_math.h"
#include "model/provisions.h"
#include "model/wind.h"
#include "navigation/chart.h"
#include "navigation/fleet.h"
#include "navigation/sea.h"
#include "simulation/core/oars.h"
#include "simulation/core/pace.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/arrival.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/escorts.h"
#include "simulation/shipping/evasion.h"
#include "simulation/shipping/patrols.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/voyage_plan.h"

namespace Korvane {

namespace {

void LieInPort(WorldSim& sim, Captain& bot, float dt) {
    bot.dwell = Max(bot.dwell - dt, 0);
    if (bot.dwell > 0) return;
    if (bot.isPirate || bot.isNavy) {
        PlanPirate(sim, bot);
        return;
    }
    ShippingState& shipping = *sim.shipping;
    // The budget is looked at before planning, not during it, so the last plan may overrun: with 2
    // ms allowed and 1.9 spent, one more trader still plans. Whoever is put off keeps a dwell of 0
    // and tries again next tick.
    if (PlanBudgetMs > 0 && shipping.PlanMsTick > PlanBudgetMs) return;
    const Stopwatch planning;
    PlanVoyage(sim, bot);
    shipping.PlanMsTick += planning.Milliseconds();
    ++shipping.PlanNTick;
}

// The share of its speed that wind and waves leave the fleet on its present course.
float WeatherFactor(const WorldSim& sim, const Captain& bot, bool oared) {
    float wind = 1;
    if (HasIndex(bot.route, bot.routeIdx)) {
        const Vec2 ahead = bot.pos + GeoMath::Delta(bot.pos, bot.route[bot.routeIdx]);
        wind = Wind::WorldMulAt(sim.clock, bot.pos, ahead, oared, AllLateen(bot));
    }
    const SeaState sea = Sea::Now(sim.chart->grid, sim.clock, bot.pos);
    return wind * Sea::SpeedMul(sea, Sea::FleetRating(bot), oared);
}

// Spends the distance leg by leg, so one long step can pass several way points: 10 along legs of 4
// and 3 uses both up and goes 3 into the next. Landing exactly on a point counts as passing it.
void AdvanceAlongRoute(Captain& bot, float distance) {
    while (distance > 0 && HasIndex(bot.route, bot.routeIdx)) {
        const Vec2 ahead = GeoMath::Delta(bot.pos, bot.route[bot.routeIdx]);
        const float length = Length(ahead);
        if (distance < length) {
            bot.heading = Fleet::AngleOf(ahead);
            // The length is greater than a positive distance here, so the division cannot be by
            // zero.
            bot.pos += ahead / length * distance;
            break;
        }
        bot.pos = bot.route[bot.routeIdx++];
        distance -= length;
    }
    bot.pos.x = GeoMath::WrapX(bot.pos.x);
}

void SailOn(WorldSim& sim, Captain& bot, float dt) {
    const bool oared = AllOared(bot);
    const float weather = WeatherFactor(sim, bot, oared);
    const float seaDays = dt / sim.clock.dayLengthSec * SeaDaysPerGameDay;
    // Weather slows the first sum but not the second: 2 sea days at half speed add 1 to voyIdeal
    // and 2 to voyDays.
    bot.voyIdeal += weather * seaDays;
    bot.voyDays += seaDays;
    if (!bot.isNavy) EatProvisions(bot, seaDays);
    if (Vision::On) Vision::BotTick(sim, bot, dt);
    if (oared) OarStart(bot);

    const float oars = OarTick(sim, bot, dt);
    AdvanceAlongRoute(bot, oars * weather * SpeedMul(bot) * BaseKmS * dt);
    if (HasIndex(bot.route, bot.routeIdx)) return;
    // An evasion leg that ends leads on to the next step of the evasion, not into port.
    if (!Vision::On || !Vision::OnRouteEnd(sim, bot)) ArriveBot(sim, bot);
}

}  // namespace

void TickBot(WorldSim& sim, Captain& bot, float dt) {
    ClearLooted(sim, bot);
    switch (bot.state) {
        case CaptainState::Docked: LieInPort(sim, bot, dt); break;
        case CaptainState::WaitRoute: CollectRoute(sim, bot); break;
        case CaptainState::WaitBack: Vision::CollectWayBack(sim, bot); break;
        case CaptainState::Sailing: SailOn(sim, bot, dt); break;
        case CaptainState::Escort:
            if (bot.isNavy) TickEscort(sim, bot);
            break;
    }
}

void TickBots(WorldSim& sim, float dt) {
    sim.shipping->PlanMsTick = 0;
    sim.shipping->PlanNTick = 0;
    const CaptainPtr frozen = sim.debugFrozen.lock();
    // By index, since a fleet's turn may add others.
    for (std::size_t index = 0; index < sim.Captains.size(); ++index) {
        // This refers to the captain himself and not to his slot in the list, so it stays good
        // when the list grows during his turn.
        Captain& bot = *sim.Captains[index];
        if (!bot.isBot) continue;
        sim.timings.BotMark(&bot);
        if (bot.inBattle || &bot == frozen.get()) continue;
        if (!bot.isPirate && !bot.isNavy) PayWages(sim, bot, dt / sim.clock.dayLengthSec);
        TickBot(sim, bot, dt);
    }
    sim.timings.BotMark(nullptr);
}

}  // namespace Korvane
