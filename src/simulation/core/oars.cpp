/*
 * Runs the cycle of burst and rest on two timers in the captain, oarLeft and oarCool. OarStart
 * fills the first when OarReady allows it, and OarTick must then be called each step to run it
 * down, start the rest and yield the speed factor. Rowing skill lengthens the burst, shortens the
 * rest and raises the speed.
 */
#include "simulation/core/oars.h"

#include "model/capacities.h"
#include "model/crew.h"
#include "model/experience.h"
#include "model/provisions.h"
#include "navigation/seat.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr float LeastSupplyDays = 0.3f;
constexpr float LeastCrewShare = 0.4f;
constexpr float RowingXpPerMinute = 6;
constexpr float SeamanshipXpPerMinute = 0.5f;

float Rowing(const Captain& captain) {
    return Clamp(captain.Sk(Skill::Rowing), 0, 1.2f);
}

}  // namespace

float OarMax(const Captain& captain) {
    return 25 + 60 * Rowing(captain);
}

// Skill 0 rests 150 seconds and skill 1 rests 50; from 1.15 up the floor of 35 holds.
float OarRest(const Captain& captain) {
    return Max(150 - 100 * Rowing(captain), 35);
}

float OarMul(const Captain& captain) {
    return 1.45f + 0.35f * Rowing(captain);
}

bool OarReady(const Captain& captain) {
    return captain.oarLeft <= 0 && captain.oarCool <= 0 && AllOared(captain) &&
           Supplies(captain) > LeastSupplyDays &&
           static_cast<float>(Crew(captain)) >=
               LeastCrewShare * static_cast<float>(CrewMax(captain));
}

bool OarStart(Captain& captain) {
    if (!OarReady(captain)) {
        return false;
    }
    captain.oarLeft = OarMax(captain);
    return true;
}

bool OarBoost(Seat& seat) {
    return !seat.Current && OarStart(*seat.captain);
}

float OarTick(const WorldSim& sim, Captain& captain, float dt) {
    if (captain.oarLeft <= 0) {
        captain.oarCool = Max(captain.oarCool - dt, 0);
        return 1;
    }
    captain.oarLeft = Max(captain.oarLeft - dt, 0);
    // Max makes the last step land exactly on 0, so the rest is set once. That step still earns
    // experience and the full speed; the rest counts down from the next one.
    if (captain.oarLeft == 0) {
        captain.oarCool = OarRest(captain);
    }
    AddXp(captain, Skill::Rowing, dt * RowingXpPerMinute / 60, sim.clock);
    AddXp(captain, Skill::Seamanship, dt * SeamanshipXpPerMinute / 60, sim.clock);
    return OarMul(captain);
}

}  // namespace Korvane
