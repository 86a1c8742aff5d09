/*
 * Settles a captain's quarrels with a crown. Surrendering in port closes the case for gold and
 * part of the cargo, arrest by a patrol closes it for whatever gold he can give, and PayFine lifts
 * only the fine. Warrants, fines and standing are kept per nation on the captain, in wantedUntil,
 * fineUntil and rep. Pardon and PayFine change them first and then call RefreshStanding, which
 * brings the reputation and port access of the captain's seat into line.
 */
#include "simulation/player/crown_law.h"

#include "core/format.h"
#include "core/lists.h"
#include "model/access.h"
#include "model/experience.h"
#include "model/gold.h"
#include "model/quest_text.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/shipping/crown_patrols.h"

namespace Korvane {

namespace {

constexpr double TicksPerHour = TicksPerDay / 24;
constexpr float GrudgeBelow = -10;  // the standing that calls for atonement by itself
constexpr float StandingAfterSurrender = -40;
constexpr float StandingAfterArrest = -45;
constexpr float StandingLostToPatrol = 10;
constexpr float BribedPatrolRestDays = 5;
constexpr int ConfiscatedOneIn = 5;
constexpr float PlainFine = 1500;

int PleadedDown(const Captain& captain, float fine) {
    // Diplomacy is capped at 1.2, so at most 36 percent comes off: a fine of 1500 falls to 960 at
    // best.
    return RoundToInt(fine * (1 - 0.3f * CourtDiplomacy(captain)));
}

// Closes the case, and raises his standing to `floor` if it is lower.
void Pardon(const WorldSim& sim, Captain& captain, const std::string& nation, float floor) {
    captain.wantedUntil.erase(nation);
    captain.fineUntil.erase(nation);
    // The floor can only help: with a floor of -40, a standing of -60 becomes -40, while -20 stays
    // as it is.
    const float standing = Max(captain.Rep(nation), floor);
    captain.rep[nation] = standing;
    // This is a single value for the captain, not one per nation, so it is lifted as a whole.
    if (SeatOf(sim, captain)) captain.outlawUntil = 0;
    RefreshStanding(sim, captain);
}

// Returns the units taken: of each good a share, rounded up.
int Confiscate(Captain& captain) {
    int total = 0;
    // The loop runs over a copy because Unload changes the captain's cargo.
    const auto cargo = captain.cargo;
    for (const auto& [good, units] : cargo) {
        // Of 11 units 3 are taken, and of a single unit that one, so no good in the hold escapes
        // entirely.
        const int taken = CeilDivide(units, ConfiscatedOneIn);
        captain.Unload(good, taken);
        total += taken;
    }
    return total;
}

void Arrest(const WorldSim& sim, Captain& victim, const std::string& nation) {
    // Worked out before Pardon, which erases the warrant and raises the standing that the fine
    // depends on. A captain who cannot pay it all gives what he has, and a negative purse gives
    // nothing.
    const int fine = Clamp(victim.gold, 0, SurrenderFine(sim, victim, nation));
    victim.gold -= fine;
    Pardon(sim, victim, nation, StandingAfterArrest);
    Notify(sim, victim,
           Format("You were taken to the governor of {0}: fine {1} gold. The case is closed, "
                  "standing: {2}.",
                  Access::NationName(nation), fine, Access::TierName(victim.Rep(nation))));
}

}  // namespace

std::int64_t Ticks(double hours) {
    return static_cast<std::int64_t>(hours * TicksPerHour);
}

double HoursLeft(const WorldSim& sim, std::int64_t until) {
    // A moment already past gives 0, so callers can test for more than zero to see whether a wait
    // remains.
    return Max(static_cast<double>(until - sim.clock.UtcTicks()) / TicksPerHour, 0);
}

float CourtDiplomacy(const Captain& captain) {
    return Min(captain.Sk(Skill::Diplomacy), 1.2f);
}

void RefreshStanding(const WorldSim& sim, Captain& captain) {
    if (Seat* seat = SeatOf(sim, captain)) {
        seat->reputation.Refresh(captain, sim.clock);
        Ports::RefreshAccess(*seat);
    }
}

void LoseStanding(Captain& captain, const std::string& nation, float amount) {
    // Standing stops at the negative end of the scale, however large the loss.
    const float standing = Max(captain.Rep(nation) - amount, -Access::MaxStanding);
    captain.rep[nation] = standing;
}

std::vector<std::string> HuntingNations(const WorldSim& sim, const Captain& captain) {
    std::vector<std::string> nations;
    for (const std::string_view nation : CrownNations) {
        if (Hunted(sim, captain, nation)) nations.emplace_back(nation);
    }
    return nations;
}

bool NeedsAtonement(const WorldSim& sim, const Captain& captain, std::string_view nation) {
    // Any one of the three is enough. A standing of exactly -10 does not count by itself.
    return captain.Rep(nation) < GrudgeBelow || Access::Wanted(captain, nation, sim.clock) ||
           Access::Fined(captain, nation, sim.clock);
}

int SurrenderFine(const WorldSim& sim, const Captain& captain, std::string_view nation) {
    const float forWarrant = Access::Wanted(captain, nation, sim.clock) ? 1200 : 0;
    // At a standing of -30 with a warrant and no Diplomacy this is 800 + 750 + 1200 = 2750;
    // Diplomacy of 1 brings it to 1925. A positive standing earns no reduction.
    return PleadedDown(captain, 800 + 25 * Max(-captain.Rep(nation), 0) + forWarrant);
}

double SurrenderWaitHours(const WorldSim& sim, const Captain& captain) {
    // A stamp of 0 marks a captain who has not surrendered yet, so there is no wait.
    if (captain.surrenderStamp == 0) return 0;
    return HoursLeft(sim, captain.surrenderStamp + Ticks(SurrenderCooldownHours));
}

Refusal Surrender(WorldSim& sim, Captain& captain, std::string_view nation) {
    const PortData* port = Here0(sim, captain);
    if (!port) return "You can surrender only in a port.";
    const bool passedOn = port->owner != nation;
    if (passedOn && !port->free) {
        return "The governor of " + Access::NationName(nation) +
               " sits in a port of that nation (or a free port can pass your plea on).";
    }
    if (!NeedsAtonement(sim, captain, nation)) return "The nation holds nothing against you.";
    if (const double hours = SurrenderWaitHours(sim, captain); hours > 0) {
        return Format("The governor will not hear you again so soon: {0:0} h.", hours);
    }
    const int ownFine = SurrenderFine(sim, captain, nation);
    // A free port passes the plea on for half as much again: 2750 becomes 4125. Multiplying before
    // the division drops at most half a coin.
    const int fine = passedOn ? ownFine * 3 / 2 : ownFine;
    // Unlike an arrest, surrender demands the full sum. This is the last check, so a refused
    // captain keeps his gold, his cargo and his right to ask again.
    if (captain.gold < fine) return Format("Not enough gold: the fine is {0}.", fine);

    captain.gold -= fine;
    const int confiscated = Confiscate(captain);
    Pardon(sim, captain, std::string(nation), StandingAfterSurrender);
    // Starts the waiting time that SurrenderWaitHours measures. An arrest does not set it.
    captain.surrenderStamp = sim.clock.UtcTicks();
    Gain(captain, Skill::Diplomacy, 0.02f);
    Notify(sim, captain,
           Format("You surrendered to the governor: fine {0} gold, {1} units of cargo confiscated. "
                  "Standing with {2}: {3}.",
                  fine, confiscated, Access::NationName(nation),
                  Access::TierName(captain.Rep(nation))));
    return std::nullopt;
}

void AfterHunt(WorldSim& sim, Captain& patrol, Captain& victim,
               const BattleBridge::Result& result) {
    // A ransom is tested before the two victories, so a bought-off patrol brings neither arrest
    // nor loss of standing. It only rests for a while, and the case against the captain stays
    // open.
    if (result.outcome == Battle::Outcome::Ransom) {
        patrol.cooldown = BribedPatrolRestDays;
        Notify(sim, victim, "The patrol took your money and looked the other way for now.");
    } else if (result.pirateWon) {
        // The patrol's culture names the crown that it serves, and the case is closed with that
        // nation alone.
        Arrest(sim, victim, patrol.culture);
    } else if (result.victimWon) {
        LoseStanding(victim, patrol.culture, StandingLostToPatrol);
        Notify(sim, victim,
               "You beat a patrol of " + Access::NationName(patrol.culture) +
                   ": the crown will not forgive this.");
    }
}

int FineCost(const WorldSim& sim, const Captain& captain, const PortData& port) {
    return Access::Fined(captain, port.culture, sim.clock) ? PleadedDown(captain, PlainFine) : 0;
}

Refusal PayFine(WorldSim& sim, Captain& captain) {
    const PortData* port = Here0(sim, captain);
    if (!port || !NationCap(*port)) return "The fine is paid at the capital's palace.";
    // The palace turns a debtor away at its door.
    if (captain.Debtor()) return QText::Debtor();
    const int cost = FineCost(sim, captain, *port);
    // FineCost gives 0 when no fine is in force, so this also turns away a captain whose fine has
    // run out.
    if (cost == 0) return "You have no fine.";
    if (captain.gold < cost) return Format("Not enough gold: need {0}.", cost);

    captain.gold -= cost;
    // Only the fine is lifted; a warrant from the same nation and the captain's standing are left
    // as they are.
    captain.fineUntil.erase(port->culture);
    AddXp(captain, Skill::Diplomacy, 25, sim.clock);
    RefreshStanding(sim, captain);
    return std::nullopt;
}

}  // namespace Korvane
