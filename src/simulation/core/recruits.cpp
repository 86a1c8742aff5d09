/*
 * Fills a port's tavern with random captains and officers, five in a capital, four in a city and
 * two in a village. Each gets a level that sets both price and skills, and a few are made
 * exceptional.
 */
#include "simulation/core/recruits.h"

#include "simulation/core/names.h"
#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr double CaptainChance = 0.4;
constexpr double ExceptionalChance = 0.04;
constexpr float ExceptionalCap = 120;

constexpr std::array<std::string_view, 5> OfficerRoles = {"navigator", "gunner", "boatswain",
                                                          "surgeon", "quartermaster"};

PersonPtr MakeRecruit(WorldSim& sim, const PortData& port) {
    const bool isCaptain = sim.rnd.Chance(CaptainChance);
    const float level = sim.rnd.Range(0.3f, 1);

    auto person = std::make_shared<Person>();
    person->id = NextId(sim, "p");
    person->name = RandName(sim, port.culture);
    person->kind = isCaptain ? "captain" : "officer";
    person->role = isCaptain ? "captain" : sim.rnd.Pick(OfficerRoles);
    // Level 0.5 costs 750 for an officer and 1500 for a captain; the doubling below makes an
    // exceptional captain 3000.
    person->price = TruncToInt(level * 900 + 300) * (isCaptain ? 2 : 1);
    person->sk.Spread(sim.rnd, level, 0.4f);

    if (sim.rnd.Chance(ExceptionalChance)) {
        person->sk.cap = ExceptionalCap;
        // The level rises by a quarter up to 1.2: 0.8 becomes 1.0, while anything from 0.96 up
        // gets 1.2.
        person->sk.Spread(sim.rnd, Min(1.2f, level * 1.25f), 0.2f);
        person->price *= 2;
    }
    return person;
}

}  // namespace

void FillRecruits(WorldSim& sim, PortState& state) {
    state.recruits.clear();
    while (Count(state.recruits) < BySize(*state.port, 5, 4, 2)) {
        state.recruits.push_back(MakeRecruit(sim, *state.port));
    }
}

}  // namespace Korvane
