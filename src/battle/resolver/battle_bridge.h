// Carries the world's captains into a resolved battle, and its damage back out to their ships.
#pragma once

#include "battle/resolver/aftermath.h"
#include "battle/resolver/battle_sim.h"
#include "model/fwd.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

struct Skills;

// Who meets whom.
struct Encounter {
    CaptainPtr attacker;
    CaptainPtr defender;
    std::uint64_t seed = 1;
    bool caughtClose = false;  // the battle opens a band closer
    std::vector<CaptainPtr> attAllies{};
    std::vector<CaptainPtr> defAllies{};
};

namespace BattleBridge {

struct Member {
    CaptainPtr captain;
    std::shared_ptr<Battle::BFleet> fleet;
};

// The attacker is called the pirate here and the defender the victim, whoever they are.
struct Result {
    // Its side lost, and it did not get away.
    bool Beaten(const Battle::BFleet& fleet) const;
    // The main fleet of the side that won.
    const Battle::BFleet& Victor() const { return winnerTeam == Battle::AttackingTeam ? *pf : *vf; }

    Battle::Outcome outcome = Battle::Outcome::Ongoing;
    bool pirateWon = false;  // only an outright victory counts
    bool victimWon = false;
    Battle::Fate victimFate = Battle::Fate::None;
    Battle::Fate pirateFate = Battle::Fate::None;
    float offer = 0;  // the share of its cargo that the defender offered as ransom
    int turns = 0;
    Battle::Aftermath::Report report;  // on the losing main fleet; zero without a victor
    std::shared_ptr<Battle::BFleet> pf;
    std::shared_ptr<Battle::BFleet> vf;
    std::map<int, float> shares;  // of the spoils, by fleet id
    int winnerTeam = Battle::NoTeam;
    std::vector<Member> members;  // attacker, defender, the attacker's allies, the defender's
    std::vector<Battle::BattleEvent> log;
};

// Plays the whole battle with the computer admiral commanding every fleet. It changes no ship but
// to throw surplus shot overboard; Apply does that.
Result Fight(const GameClock& clock, const Encounter& encounter);

// The two ends of Fight, for a caller that plays the turns itself.
std::vector<Member> Deploy(Battle::BattleSim& sim, const GameClock& clock,
                           const Encounter& encounter);
Result Finish(const Battle::BattleSim& sim, std::vector<Member> members);

std::shared_ptr<Battle::BFleet> Make(Captain& captain, int id, int team);

// Writes crews, hulls and shot back, and returns how many ships were knocked out. With `wreckable`
// these become wrecks, except for the captain's last ship.
int Apply(Captain& captain, const Battle::BFleet& fleet, float crewKept = 1, float hullAfter = 1,
          bool wreckable = false);

Role RoleOf(const Captain& captain);
// The skills of whoever commands the captain's ship at that index.
Skills& SkillsOf(Captain& captain, int shipIndex);
// Whether the captain's shot is counted. Traders and caravans never run out.
bool Tracks(const Captain& captain);
// The profile letter that sizes the ship's shot locker.
char ProfFor(const Captain& captain, const Ship& ship);
// By weight, 0 to 1; 1 for a fleet without guns.
float AmmoLeft(const Captain& captain);
// A share of the cargo's worth at catalogue prices.
int CargoValue(const Captain& captain, float share);

}  // namespace BattleBridge
}  // namespace Korvane
