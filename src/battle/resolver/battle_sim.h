// The turn resolver: settles a battle between fleets in whole turns, without a picture.
//
// For every two fleets it keeps a range band, the sectors that they show each other and who holds
// the weather gauge. Manoeuvres change these; gunfire and boarding change the ships. All chance
// comes from one generator, so a battle is reproduced by its seed, its fleets and its orders.
//
// Construct, set the wind, Start, Join each ally; then SetOrder and Resolve until the outcome is
// no longer Ongoing. A fleet without an order is commanded by the computer admiral.
#pragma once

#include "battle/resolver/battle_event.h"
#include "battle/resolver/battle_fleet.h"
#include "battle/resolver/rng.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace Korvane::Battle {

enum class AngleState { Square, Oblique, Glancing };
enum class Outcome { Ongoing, Victory, Draw, Escape, Ransom };

// The range bands.
constexpr int PointBlank = 0;  // boarding distance
constexpr int CloseRange = 1;
constexpr int MediumRange = 2;
constexpr int FarRange = 3;
constexpr int OutOfReach = 4;  // from here a fleet can break away

// How two fleets stand to each other.
struct Pair {
    // The sector that the fleet shows the other: it fires from it and is hit in it.
    Sector& FacingOf(const BFleet& fleet) { return facing[fleet.id == a ? 0 : 1]; }
    Sector FacingOf(const BFleet& fleet) const { return facing[fleet.id == a ? 0 : 1]; }

    int a = 0;  // the lower fleet id
    int b = 0;
    int range = FarRange;
    int oor = 0;  // turns in a row out of reach with the faster fleet still opening
    bool grappled = false;
    std::array<Sector, 2> facing{};
    AngleState angle = AngleState::Oblique;
    int gauge = 0;  // id of the fleet that holds the weather gauge
};

class BattleSim {
public:
    explicit BattleSim(std::uint64_t seed);

    void Start(std::shared_ptr<BFleet> attacker, std::shared_ptr<BFleet> defender,
               bool caughtClose);
    void Join(std::shared_ptr<BFleet> ally);
    // Does nothing for an id that no fleet has.
    void SetOrder(int fleetId, Order order);
    // Plays one turn and returns its events; none once the battle is over.
    std::vector<BattleEvent> Resolve();

    // Stamps the event with the turn and logs it.
    void Emit(BattleEvent event);

    BFleet* Fleet(int id) const;
    std::vector<const BFleet*> EnemiesOf(const BFleet& fleet) const;
    // Both fleets must have entered the battle.
    Pair& GetPair(int x, int y);
    const Pair& GetPair(int x, int y) const;
    int Range(const BFleet& a, const BFleet& b) const { return GetPair(a.id, b.id).range; }
    Sector FacingOf(const BFleet& of, const BFleet& toward) const;
    bool HasGauge(const BFleet& fleet, const BFleet& against) const;
    float Speed(const BFleet& fleet) const;

    std::vector<std::shared_ptr<BFleet>> fleets;  // in the order in which they entered
    std::vector<BattleEvent> log;
    int turn = 0;
    int maxTurns = 20;
    Outcome outcome = Outcome::Ongoing;
    int winnerTeam = NoTeam;
    Rng rng;
    float windDeg;  // where the wind comes from; only shown
    float windStrength = 0.6f;
    int mainA = -1;  // the main attacker and defender, once the battle has started
    int mainB = -1;

private:
    void DrawWindAngle(BFleet& fleet);
    void Add(std::shared_ptr<BFleet> fleet);
    std::size_t PairIndex(int x, int y) const;
    std::vector<BFleet*> ActiveFleets() const;

    void TakeSnapshots();
    void CompleteOrders();
    void AcceptSurrenders();
    void ResolveRansoms();
    const BFleet* RansomTaker(const BFleet& payer) const;
    void MoveAndFight();
    void Act(BFleet& fleet);
    void CheckSunk();
    void CheckEscape();
    void CheckEnd();
    void DecideOutcome();

    std::deque<Pair> pairs;  // in the order in which they were made
    std::set<const BShip*> reportedSunk;
    bool ransomed = false;
};

}  // namespace Korvane::Battle
