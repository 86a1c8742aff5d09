/*
 * Hires people in a port's tavern: captains by specialty, the port's own recruits, and plain
 * sailors. A candidate is rolled when first asked for and then kept in tavCand, keyed by port and
 * specialty, until he is hired or a paid refresh replaces him. tavHired holds the day of a hire,
 * and the counts in tavRef hold only for the day in tavRefDay. A hired person leaves the list he
 * came from only after Hire has been paid.
 */
#include "simulation/player/tavern.h"

#include "core/format.h"
#include "core/random.h"
#include "simulation/core/names.h"
#include "simulation/core/port_size.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvane {

namespace {

constexpr float CandidateSkill = 0.3f;

// The fewer skills he is gifted in, the higher they can rise. Each candidate is rolled on a
// generator of his own, seeded afresh.
PersonPtr RollCandidate(WorldSim& sim, const PortData& port, int specialty) {
    constexpr std::array<int, 3> GiftsByLevel{1, 2, 4};
    Random roll(static_cast<std::int64_t>(sim.rnd.NextBits()));
    const int level = roll.Next(Count(GiftsByLevel));
    // A copy, because Shuffle reorders it in place; its first GiftsByLevel[level] entries become
    // the gifts. `specialty` must be a valid index, which both callers check.
    auto skills = Skills::SpecSkills[specialty];
    roll.Shuffle(skills);
    int gifts = 0;
    for (int index = 0; index < GiftsByLevel[level]; ++index) {
        // One bit for each skill: skills 1 and 3 give 2 | 8 = 10.
        gifts |= 1 << static_cast<int>(skills[index]);
    }

    const auto person = std::make_shared<Person>();
    person->id = NextId(sim, "c");
    person->name = RandName(sim, port.culture);
    person->kind = person->role = "captain";
    person->price = level == 0 ? 2250 : 2500;
    person->SetSkill(CandidateSkill);
    person->sk.cap = Skills::Encode(level, gifts);
    return person;
}

Refusal Hire(const WorldSim& sim, Captain& captain, const PersonPtr& person) {
    const bool commands = person->kind == "captain";
    // The manor's limit binds only captains; others join the officers even when it is full.
    if (Refusal full = ManorFull(sim, captain); full && commands) return full;
    if (captain.gold < person->price) return Refusal(NoGoldMsg);
    captain.gold -= person->price;
    (commands ? captain.manor : captain.officers).push_back(person);
    return std::nullopt;
}

}  // namespace

double TodayDay(const WorldSim& sim) {
    return std::floor(Now(sim));
}

int RefreshBase(const PortData& port) {
    return BySize(port, 1000, 600, 300);
}

int RefreshesToday(const WorldSim& sim, const Captain& captain, std::string_view portId) {
    // Counts of an earlier day are ignored here, though they are not cleared until the next
    // refresh.
    return captain.tavRefDay == TodayDay(sim) ? ValueOr(captain.tavRef, portId) : 0;
}

int RefreshCost(const WorldSim& sim, const Captain& captain, const PortData& port) {
    if (sim.online) return captain.tavCost;
    // The price climbs with each refresh made in this port today: with a base of 600 and two
    // already made, it is 600 * 3 = 1800.
    return RefreshBase(port) * (RefreshesToday(sim, captain, port.id) + 1);
}

std::string CandidateKey(std::string_view portId, int specialty) {
    return Format("{0}|{1}", portId, specialty);
}

PersonPtr Candidate(WorldSim& sim, Captain& captain, const PortData& port, int specialty) {
    const std::string key = CandidateKey(port.id, specialty);
    if (PersonPtr waiting = ValueOr(captain.tavCand, key)) return waiting;
    if (sim.online || !HasIndex(Skills::Specs, specialty)) return nullptr;
    // After a hire on day 7 the place stays empty through that day; from day 8 a new man can be
    // rolled.
    if (ValueOr(captain.tavHired, key, -1) >= TodayDay(sim)) return nullptr;
    return captain.tavCand[key] = RollCandidate(sim, port, specialty);
}

Refusal HireCandidate(WorldSim& sim, Captain& captain, int specialty) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    const PersonPtr person = Candidate(sim, captain, *port, specialty);
    if (!person) return "There is nobody suitable in the tavern today.";
    if (Refusal notHired = Hire(sim, captain, person)) return notHired;

    const std::string key = CandidateKey(port->id, specialty);
    // Both steps matter: without the erasure the same man would be offered again, and without the
    // day a new one could be rolled at once.
    captain.tavCand.erase(key);
    captain.tavHired[key] = TodayDay(sim);
    return std::nullopt;
}

Refusal RefreshCandidate(WorldSim& sim, Captain& captain, int specialty) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    if (!HasIndex(Skills::Specs, specialty)) return "No such specialty.";
    const int cost = RefreshCost(sim, captain, *port);
    if (captain.gold < cost) return Refusal(NoGoldMsg);

    captain.gold -= cost;
    // On a new day the counts start afresh. This must come before the increment, or the refresh
    // now paid for would be lost from the count.
    if (std::exchange(captain.tavRefDay, TodayDay(sim)) != TodayDay(sim)) captain.tavRef.clear();
    ++captain.tavRef[port->id];
    const std::string key = CandidateKey(port->id, specialty);
    captain.tavHired.erase(key);
    captain.tavCand[key] = RollCandidate(sim, *port, specialty);
    return std::nullopt;
}

int SailorsForHire(WorldSim& sim, const Captain& captain, const PortData& port, int men) {
    // Asked for 20 men with 12.7 sailors in port, 15 free berths and gold for 9, the answer is 9.
    return std::min({men, FloorToInt(State(sim, port).sailors), captain.SumOverShips(FreeBerths),
                     captain.gold / TavernSailorPrice});
}

Refusal HireSailors(WorldSim& sim, Captain& captain, int men) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    // A reference, so the subtraction below reaches the port's state. The fraction stays there:
    // 12.7 less 9 leaves 3.7.
    float& sailors = State(sim, *port).sailors;
    const int hired = SailorsForHire(sim, captain, *port, men);
    if (hired < 1) {
        if (sailors < 1) return "There are no free sailors in the port.";
        if (captain.SumOverShips(FreeBerths) < 1) return "There is no room for crew on the ships.";
        return Refusal(NoGoldMsg);
    }

    captain.gold -= hired * TavernSailorPrice;
    sailors -= static_cast<float>(hired);
    BoardFleet(captain, hired);
    return std::nullopt;
}

Refusal HirePerson(WorldSim& sim, Captain& captain, std::string_view personId) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    std::vector<PersonPtr>& recruits = State(sim, *port).recruits;
    const int index = PersonIndex(recruits, personId);
    if (index < 0) return "This man has already left.";
    if (Refusal notHired = Hire(sim, captain, recruits[index])) return notHired;
    recruits.erase(recruits.begin() + index);
    return std::nullopt;
}

}  // namespace Korvane
