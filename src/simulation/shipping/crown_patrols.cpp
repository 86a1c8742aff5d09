/*
 * Sets navy patrols on the humans whom their nation hunts. CheckHunters gathers the patrols under
 * sail once, then lets Hunt try them in list order against each human who can be caught. Intercept
 * brings in the sister patrols and hands the battle to the gateway, with a callback that applies
 * the result.
 */
#include "simulation/shipping/crown_patrols.h"

#include "model/access.h"
#include "navigation/seat.h"
#include "simulation/core/human_state.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/crown_law.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"
#include "simulation/shipping/navy_encounters.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

namespace {

constexpr float EnemyOfTheNation = -76;

bool CanBeCaught(const WorldSim& sim, Seat& seat) {
    const Captain& human = *seat.captain;
    return human.dockedPort.empty() && !human.inBattle && !human.ships.empty() &&
           Now(sim) >= human.invulUntil && HumanOf(seat).nationChosen;
}

bool InSafeWaters(const WorldSim& sim, const Captain& human) {
    return !sim.shipping->debugHuntAnywhere &&
           (sim.zones.InPortSafe(human.pos) || sim.zones.IsNewbie(human.pos));
}

// Returns whether the gateway started the battle.
bool Intercept(WorldSim& sim, Captain& patrol, Captain& human) {
    Encounter encounter = Engage(sim, patrol, human);
    encounter.attAllies = SisterPatrols(sim, patrol);
    // Resting the patrol and its allies before the battle also takes them out of the rest of this
    // sweep, since Hunt passes over a patrol whose cooldown is still running.
    patrol.cooldown = NavyRestDays;
    for (const CaptainPtr& ally : encounter.attAllies) {
        ally->cooldown = NavyRestDays;
    }
    // The encounter is captured by value, as the local one is gone if the result comes after this
    // function has returned.
    return !BeginBattle(sim, encounter, [&sim, encounter](const BattleBridge::Result& result) {
        ApplyEncounter(sim, *encounter.attacker, *encounter.defender, result);
        AfterHunt(sim, *encounter.attacker, *encounter.defender, result);
    });
}

// Returns whether a patrol caught him.
bool Hunt(WorldSim& sim, const Seat& seat, const std::vector<Captain*>& patrols) {
    Captain& human = *seat.captain;
    for (Captain* patrol : patrols) {
        if (patrol->cooldown > 0 || !InSight(*patrol, human) ||
            !Hunted(sim, human, patrol->culture)) {
            continue;
        }
        // Safety depends on the human's position alone, so trying the other patrols would change
        // nothing.
        if (InSafeWaters(sim, human)) return false;
        if (Intercept(sim, *patrol, human)) {
            seat.Say("A patrol of " + Access::NationName(patrol->culture) + " is hunting you!");
            return true;
        }
    }
    return false;
}

}  // namespace

bool Hunted(const WorldSim& sim, const Captain& captain, std::string_view nation) {
    // A reputation of -76 is enough by itself; at -75 he must also be wanted.
    return captain.Rep(nation) <= EnemyOfTheNation || Access::Wanted(captain, nation, sim.clock);
}

bool CheckHunters(WorldSim& sim) {
    if (sim.seats.empty()) return false;
    std::vector<Captain*> patrols;
    for (const CaptainPtr& captain : sim.Captains) {
        if (captain->isNavy && UnderSail(*captain)) patrols.push_back(captain.get());
    }
    bool caught = false;
    for (const auto& seat : sim.seats) {
        // Hunt stands on the left of the `||` so that one catch does not keep the remaining humans
        // from being checked.
        if (CanBeCaught(sim, *seat)) caught = Hunt(sim, *seat, patrols) || caught;
    }
    return caught;
}

}  // namespace Korvane
