/*
 * Copies captains and their ships into battle fleets, has them fought, and writes the damage back.
 * Fight runs Deploy, resolves turns until there is an outcome, records the shot used and lets
 * Finish collect the result; the caller then passes each member's fleet to Apply. Make adds the
 * battle ships in the order of captain.ships, and Apply pairs them by index, so that list must not
 * be reordered or shortened in between.
 */
#include "battle/resolver/battle_bridge.h"

#include "battle/resolver/ammo_statistics.h"
#include "core/maths.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/goods.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"
#include "model/wind.h"

#include <algorithm>

namespace Korvane::BattleBridge {

using namespace Battle;

namespace {

// The least hull that a ship still afloat is counted with, and that a lost one is left with.
constexpr float LeastHull = 0.05f;
constexpr float LeastWreckHull = 0.1f;
// The resolver ends a battle long before this; the bound keeps a fault from looping forever.
constexpr int MostTurnsResolved = 60;

void SetWind(BattleSim& sim, const GameClock& clock, const Captain& at) {
    const WindSample wind = Wind::Now(clock, at.pos);
    sim.windDeg = wind.from;
    sim.windStrength = wind.strength;
}

BShip MakeShip(const Captain& captain, const Ship& ship) {
    Loadout& arm = ship.Arm();
    // This trims the loadout of the real ship, not of a copy, and must come before the battle ship
    // is built from it.
    if (Tracks(captain)) {
        arm.ClampAmmo(ProfFor(captain, ship));
    }
    // An unmanned ship enters with one man; writing back scales the real crew, so it still ends
    // with none.
    BShip made = BShip::Make(ship.cls, ship.name.empty() ? ship.cls : ship.name, ship.arm,
                             std::max(1, ship.crew));
    // A ship at hull 0 enters with 0.05 of its full structure.
    made.structure = made.structMax * std::clamp(ship.hull, LeastHull, 1.0f);
    return made;
}

// Works with the fraction of the fighting crew still alive, not with head counts. With 60 of 100
// alive, 80 men aboard and 0.85 kept, 0.6 * 80 * 0.85 = 40.8 leaves 41.
void WriteBackCrew(Ship& ship, const BShip& fought, float crewKept) {
    const float alive =
        fought.crewMax > 0 ? std::clamp(fought.crew / fought.crewMax, 0.0f, 1.0f) : 0;
    // A refit may have added berths to the class's; their men must not vanish in a skirmish.
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    // For a class not in the catalogue, the present crew serves as the limit unless the ship's own
    // cap is higher.
    const int berths = std::max(ship.crewCap, shipClass ? shipClass->crew : ship.crew);
    ship.crew = std::clamp(RoundToInt(alive * static_cast<float>(ship.crew) * crewKept), 0, berths);
}

void Wreck(Captain& captain, std::size_t shipIndex) {
    const auto place = captain.ships.begin() + static_cast<std::ptrdiff_t>(shipIndex);
    (*place)->wrecked = true;
    // The pointer is stored before the erase, which invalidates the iterator and moves later ships
    // down one index.
    captain.wrecks.push_back(*place);
    captain.ships.erase(place);
}

}  // namespace

bool Result::Beaten(const BFleet& fleet) const {
    // Without the first test a battle with no winner would count every fleet as being on the
    // losing side.
    return winnerTeam != NoTeam && fleet.team != winnerTeam && fleet.fate != Fate::None;
}

Role RoleOf(const Captain& captain) {
    if (captain.isPirate) {
        return Role::Pirate;
    }
    // Any captain with an empty hold who is no pirate counts as a warship, a trader included.
    return captain.CargoUsed() < 1 ? Role::Warship : Role::Merchant;
}

Skills& SkillsOf(Captain& captain, int shipIndex) {
    // A captain commands his own flagship; a caravan has a hired captain for every ship.
    const int hired = captain.IsCaravan() ? shipIndex : shipIndex - 1;
    // The flagship gives -1 here and falls through to the captain's own skills. A missing or empty
    // post falls back the same way, to the skipper in a caravan that has one. The result refers to
    // the person's own skills, so writing to it changes them.
    if (hired >= 0 && hired < std::ssize(captain.captains)) {
        if (const PersonPtr& person = captain.captains[static_cast<std::size_t>(hired)]) {
            return person->sk;
        }
    }
    return captain.IsCaravan() && captain.skipper ? captain.skipper->sk : captain.skills;
}

bool Tracks(const Captain& captain) {
    // A player is tracked even when leading a caravan; among bots only pirates and navy outside
    // caravans are.
    return !captain.isBot || (!captain.IsCaravan() && (captain.isPirate || captain.isNavy));
}

char ProfFor(const Captain& captain, const Ship& ship) {
    if (ShipGrade::Is(ship.cls)) {
        return ShipGrade::ProfOf(ship.cls);
    }
    return captain.isPirate || captain.isNavy ? 'w' : 't';
}

float AmmoLeft(const Captain& captain) {
    float aboard = 0;
    float capacity = 0;
    for (const ShipPtr& ship : captain.ships) {
        const Loadout& arm = ship->Arm();
        // Weighting by shot weight makes heavy guns count for more: 50 of 100 ten-pound shots and
        // 100 of 100 thirty-pound shots give 3500 / 4000 = 0.875.
        aboard += arm.AvgShotLb() * static_cast<float>(arm.AmmoTotal());
        capacity += arm.AvgShotLb() * static_cast<float>(arm.AmmoCapShots(ProfFor(captain, *ship)));
    }
    return capacity > 0 ? std::clamp(aboard / capacity, 0.0f, 1.0f) : 1;
}

int CargoValue(const Captain& captain, float share) {
    float value = 0;
    for (const auto& [id, units] : captain.cargo) {
        // Goods missing from the catalogue add nothing.
        if (const GoodDef* good = Eco::Good(id)) {
            value += good->price * static_cast<float>(units);
        }
    }
    return RoundToInt(value * share);
}

std::shared_ptr<BFleet> Make(Captain& captain, int id, int team) {
    auto fleet = std::make_shared<BFleet>();
    fleet->id = id;
    fleet->team = team;
    fleet->name = captain.name;
    fleet->role = RoleOf(captain);
    fleet->gunnery = captain.Sk(Skill::Gunnery);
    fleet->seamanship = captain.Sk(Skill::Seamanship);
    fleet->repair = captain.Sk(Skill::Repair);
    fleet->rowing = captain.Sk(Skill::Rowing);
    fleet->cunning = captain.Sk(Skill::Cunning);
    fleet->diplomacy = captain.Sk(Skill::Diplomacy);
    fleet->swordplay = captain.Sk(Skill::Swordplay);
    fleet->discipline = captain.Sk(Skill::Discipline);
    fleet->plunder = captain.Sk(Skill::Plunder);

    const float load = LoadFrac(captain);
    float seamanship = 0;
    float repair = 0;
    for (int index = 0; const ShipPtr& ship : captain.ships) {
        // The index advances with the ships, because SkillsOf finds the commander by the ship's
        // place in the list.
        const Skills& commander = SkillsOf(captain, index++);
        BShip& made = fleet->ships.emplace_back(MakeShip(captain, *ship));
        made.load = load;
        made.gunnery = commander[Skill::Gunnery];
        seamanship += commander[Skill::Seamanship];
        repair += commander[Skill::Repair];
    }
    // Seamanship and repair become the mean over the ships' commanders, so 0.4 and 0.8 give 0.6. A
    // captain without ships keeps his own values, and the division by zero is avoided.
    if (!fleet->ships.empty()) {
        fleet->seamanship = seamanship / static_cast<float>(fleet->ships.size());
        fleet->repair = repair / static_cast<float>(fleet->ships.size());
    }
    return fleet;
}

std::vector<Member> Deploy(BattleSim& sim, const GameClock& clock, const Encounter& encounter) {
    std::vector<Member> members;
    // Ids follow the order of enlisting from 1: attacker 1, defender 2, then the allies. The
    // lambda returns its own copy of the fleet pointer, which stays valid when the vector grows.
    const auto enlist = [&members](const CaptainPtr& captain, int team) {
        const int id = static_cast<int>(members.size()) + 1;
        return members.emplace_back(Member{captain, Make(*captain, id, team)}).fleet;
    };
    SetWind(sim, clock, *encounter.attacker);
    const auto attacker = enlist(encounter.attacker, AttackingTeam);
    const auto defender = enlist(encounter.defender, DefendingTeam);
    sim.Start(attacker, defender, encounter.caughtClose);
    for (const CaptainPtr& ally : encounter.attAllies) {
        sim.Join(enlist(ally, AttackingTeam));
    }
    for (const CaptainPtr& ally : encounter.defAllies) {
        sim.Join(enlist(ally, DefendingTeam));
    }
    return members;
}

Result Finish(const BattleSim& sim, std::vector<Member> members) {
    Result result;
    result.outcome = sim.outcome;
    result.turns = sim.turn;
    result.winnerTeam = sim.winnerTeam;
    result.log = sim.log;
    // Relies on Deploy's order, with the attacker first and the defender second. Both must be read
    // before the list is moved into the result.
    result.pf = members.at(0).fleet;
    result.vf = members.at(1).fleet;
    result.members = std::move(members);
    result.pirateFate = result.pf->fate;
    result.victimFate = result.vf->fate;
    result.offer = result.vf->offer;
    result.shares = Aftermath::Shares(sim, sim.winnerTeam);
    if (sim.outcome == Outcome::Victory) {
        result.pirateWon = sim.winnerTeam == AttackingTeam;
        result.victimWon = sim.winnerTeam == DefendingTeam;
        // Victor reads the winning team and both fleets from the result, so these have to be
        // filled in by now.
        const BFleet& loser = result.pirateWon ? *result.vf : *result.pf;
        result.report = Aftermath::Evaluate(loser.fate, result.Victor(), loser);
    }
    return result;
}

Result Fight(const GameClock& clock, const Encounter& encounter) {
    BattleSim sim(encounter.seed);
    std::vector<Member> members = Deploy(sim, clock, encounter);
    for (int call = 0; call < MostTurnsResolved && sim.outcome == Outcome::Ongoing; ++call) {
        sim.Resolve();
    }
    // Must run before the caller can apply the result, while the loadouts still hold the shot
    // carried into battle.
    RecordAmmoUse(sim);
    return Finish(sim, std::move(members));
}

int Apply(Captain& captain, const BFleet& fleet, float crewKept, float hullAfter, bool wreckable) {
    int knockedOut = 0;
    // From the last ship down, so that a wreck's removal leaves the other indices as they were.
    for (std::size_t index = std::min(captain.ships.size(), fleet.ships.size()); index-- > 0;) {
        Ship& ship = *captain.ships[index];
        const BShip& fought = fleet.ships[index];
        // The share of crew kept applies to every ship, afloat or not, whereas hullAfter reaches
        // only those knocked out.
        WriteBackCrew(ship, fought, crewKept);
        if (Tracks(captain)) {
            ship.Arm().ammo = fought.ammo;
            for (int& shots : ship.Arm().ammo) {
                shots = std::max(0, shots);
            }
        }
        if (fought.Alive()) {
            // A ship still afloat keeps its own fraction; the floor of 1 guards against a maximum
            // of zero.
            ship.hull =
                std::clamp(fought.structure / std::max(1.0f, fought.structMax), LeastHull, 1.0f);
            continue;
        }
        ship.hull = std::clamp(hullAfter, LeastWreckHull, 1.0f);
        ++knockedOut;
        // The size shrinks with each wreck. If all of three ships are knocked out, the last two
        // become wrecks and the first stays with the captain, yet the count returned is 3.
        if (wreckable && captain.ships.size() > 1) {
            Wreck(captain, index);
        }
    }
    return knockedOut;
}

}  // namespace Korvane::BattleBridge
