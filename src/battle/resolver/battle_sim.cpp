/*
 * Runs a battle turn by turn over the fleets that entered it and the pairs that link every two of
 * them. Resolve copies the state at the start of the turn, completes the orders, settles
 * surrenders and ransoms, and only then lets the fleets move and act; losses, escapes and the
 * outcome are judged last. The phases speak to each other through the fleets' flags and orders and
 * through the pairs, so their order matters. Whatever happens is appended to one log, and the
 * caller gets the part that the turn added.
 */
#include "battle/resolver/battle_sim.h"

#include "battle/resolver/aftermath.h"
#include "battle/resolver/battle_ai.h"
#include "battle/resolver/boarding.h"
#include "battle/resolver/gunfire.h"
#include "battle/resolver/maneuvers.h"
#include "battle/resolver/repair.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace Korvane::Battle {

namespace {

// Compared with Pair::oor, which grows by one a turn, so a fleet gets away at the end of its
// second turn in a row of opening out of reach.
constexpr int TurnsToBreakAway = 2;

std::string NameOf(Outcome outcome) {
    constexpr std::array Names = {"Ongoing", "Victory", "Draw", "Escape", "Ransom"};
    return Names.at(static_cast<std::size_t>(outcome));
}

// Oars beat sails; otherwise the gauge is with the fleet that lies further off the wind.
int GaugeHolder(const BFleet& a, const BFleet& b) {
    if (Rows(a) != Rows(b)) {
        return Rows(a) ? a.id : b.id;
    }
    // Add passes the fleet with the lower id first, so a tie gives it the gauge.
    return a.windAngle >= b.windAngle ? a.id : b.id;
}

}  // namespace

// The wind takes the first draw of the generator. This needs rng to be declared before windDeg, as
// members are initialised in the order of their declaration.
BattleSim::BattleSim(std::uint64_t seed) : rng(seed), windDeg(rng.F() * 360) {}

void BattleSim::Start(std::shared_ptr<BFleet> attacker, std::shared_ptr<BFleet> defender,
                      bool caughtClose) {
    // Both angles must be settled before the fleets are added, because Add decides the gauge from
    // them.
    DrawWindAngle(*attacker);
    DrawWindAngle(*defender);
    Add(attacker);
    Add(defender);
    mainA = attacker->id;
    mainB = defender->id;
    Pair& pair = GetPair(attacker->id, defender->id);
    pair.range = caughtClose ? MediumRange : FarRange;
    Emit({.kind = EvKind::Start,
          .a = attacker->id,
          .b = defender->id,
          .range = pair.range,
          .note = "wind " + std::to_string(static_cast<int>(windDeg))});
}

void BattleSim::Join(std::shared_ptr<BFleet> ally) {
    DrawWindAngle(*ally);
    Add(ally);
    for (const auto& other : fleets) {
        if (other != ally) {
            // Replaces the default range of the new pairs: an ally comes in at far range from its
            // own side and out of reach of its enemies.
            GetPair(ally->id, other->id).range = other->team == ally->team ? FarRange : OutOfReach;
        }
    }
    Emit({.kind = EvKind::Start, .a = ally->id, .note = "join"});
}

void BattleSim::DrawWindAngle(BFleet& fleet) {
    // An angle that the caller has set is kept; only the default of 90 is replaced by a draw.
    if (fleet.windAngle == BFleet::WindAngleNotSet) {
        fleet.windAngle = rng.F() * 180;
    }
}

void BattleSim::Add(std::shared_ptr<BFleet> fleet) {
    for (const auto& other : fleets) {
        // The lower id goes first: PairIndex looks for pairs that way, and Pair::FacingOf takes
        // the first facing for that fleet.
        const BFleet& a = fleet->id < other->id ? *fleet : *other;
        const BFleet& b = fleet->id < other->id ? *other : *fleet;
        Pair pair{.a = a.id, .b = b.id, .gauge = GaugeHolder(a, b)};
        for (Sector& facing : pair.facing) {
            facing = DrawBroadside(rng);
        }
        pairs.push_back(pair);
    }
    // Entered only after the loop, so that the fleet is not paired with itself.
    fleets.push_back(std::move(fleet));
}

void BattleSim::SetOrder(int fleetId, Order order) {
    if (BFleet* fleet = Fleet(fleetId)) {
        // The mark lets CompleteOrders tell a given order from an empty one. A second order before
        // the turn is played replaces the first.
        order.set = true;
        fleet->order = order;
    }
}

void BattleSim::Emit(BattleEvent event) {
    event.turn = turn;
    log.push_back(std::move(event));
}

BFleet* BattleSim::Fleet(int id) const {
    const auto found = std::ranges::find(fleets, id, &BFleet::id);
    return found == fleets.end() ? nullptr : found->get();
}

std::vector<BFleet*> BattleSim::ActiveFleets() const {
    // A list of the moment: a fleet that drops out while a caller walks it stays in it, which is
    // why Act checks again.
    std::vector<BFleet*> active;
    for (const auto& fleet : fleets) {
        if (fleet->Active()) {
            active.push_back(fleet.get());
        }
    }
    return active;
}

std::vector<const BFleet*> BattleSim::EnemiesOf(const BFleet& fleet) const {
    std::vector<const BFleet*> enemies;
    for (const BFleet* other : ActiveFleets()) {
        if (other->team != fleet.team) {
            enemies.push_back(other);
        }
    }
    return enemies;
}

std::size_t BattleSim::PairIndex(int x, int y) const {
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        // Sorting the two ids lets callers name them in either order: 3 and 1 find the pair of 1
        // and 3. The same id twice finds nothing and throws.
        if (pairs[index].a == std::min(x, y) && pairs[index].b == std::max(x, y)) {
            return index;
        }
    }
    throw std::invalid_argument("These two fleets are not in the battle");
}

Pair& BattleSim::GetPair(int x, int y) {
    return pairs[PairIndex(x, y)];
}

const Pair& BattleSim::GetPair(int x, int y) const {
    return pairs[PairIndex(x, y)];
}

Sector BattleSim::FacingOf(const BFleet& of, const BFleet& toward) const {
    return GetPair(of.id, toward.id).FacingOf(of);
}

bool BattleSim::HasGauge(const BFleet& fleet, const BFleet& against) const {
    return GetPair(fleet.id, against.id).gauge == fleet.id;
}

float BattleSim::Speed(const BFleet& fleet) const {
    return SpeedInWind(fleet, windStrength);
}

std::vector<BattleEvent> BattleSim::Resolve() {
    if (outcome != Outcome::Ongoing) {
        return {};
    }
    // An index rather than an iterator, since the log grows during the turn and may move in
    // memory.
    const auto firstEvent = std::ssize(log);
    ++turn;
    TakeSnapshots();
    CompleteOrders();
    AcceptSurrenders();
    ResolveRansoms();
    // A paid ransom ends the battle before anyone moves or fires in this turn.
    if (!ransomed) {
        MoveAndFight();
        CheckSunk();
        CheckEscape();
    }
    CheckEnd();
    // Orders hold for one turn; a fleet that gets no new one is commanded by BattleAI::Auto in the
    // next.
    for (const auto& fleet : fleets) {
        fleet->order = {};
    }
    return {log.begin() + firstEvent, log.end()};
}

void BattleSim::TakeSnapshots() {
    for (const auto& fleet : fleets) {
        fleet->order.set = fleet->order.set && fleet->Active();
        for (BShip& ship : fleet->ships) {
            // Gunfire judges gun crews and planking by these copies, so men killed and planking
            // shot away earlier in the turn do not yet count there.
            ship.armorSnap = ship.armor;
            ship.crewSnap = ship.crew;
        }
    }
}

void BattleSim::CompleteOrders() {
    for (BFleet* fleet : ActiveFleets()) {
        const BFleet* target = Fleet(fleet->order.target);
        // An order is replaced as a whole if its target is unknown, out of the fight or on the
        // fleet's own side.
        if (!fleet->order.set || !target || !target->Active() || target->team == fleet->team) {
            fleet->order = BattleAI::Auto(*this, *fleet);
            target = Fleet(fleet->order.target);
        }
        // Checked for the admiral's orders too. Only the manoeuvre falls back to Hold; the action
        // and the target stand.
        if (target && !CanDo(*this, *fleet, *target, fleet->order.man)) {
            fleet->order.man = Maneuver::Hold;
        }
    }
}

void BattleSim::AcceptSurrenders() {
    for (BFleet* fleet : ActiveFleets()) {
        if (fleet->order.act == BAction::Surrender) {
            // Makes the fleet inactive at once, so it takes no further part in this turn.
            fleet->captured = true;
            fleet->fate = Fate::Surrendered;
            Emit({.kind = EvKind::Captured, .a = fleet->id, .note = "surrendered"});
        }
    }
}

// The enemy that is after the payer, else any enemy.
const BFleet* BattleSim::RansomTaker(const BFleet& payer) const {
    const auto enemies = EnemiesOf(payer);
    for (const BFleet* enemy : enemies) {
        if (enemy->order.target == payer.id) {
            return enemy;
        }
    }
    return enemies.empty() ? nullptr : enemies.front();
}

void BattleSim::ResolveRansoms() {
    for (BFleet* payer : ActiveFleets()) {
        if (payer->order.act != BAction::OfferRansom || payer->offered) {
            continue;
        }
        // The one offer is spent even when no enemy is left to take it or the taker refuses.
        payer->offered = true;
        payer->offer = payer->order.ransom;
        const BFleet* taker = RansomTaker(*payer);
        if (!taker) {
            continue;
        }
        ransomed = rng.F() < Aftermath::RansomChance(payer->diplomacy, payer->cunning,
                                                     taker->cunning, payer->offer);
        Emit({.kind = EvKind::Ransom,
              .a = payer->id,
              .b = taker->id,
              .ok = ransomed,
              .lossD = payer->offer,
              .note = ransomed ? "paid" : "refused"});
        if (ransomed) {
            winnerTeam = taker->team;
            payer->fate = Fate::Ransomed;
            return;
        }
    }
}

void BattleSim::MoveAndFight() {
    std::vector<BFleet*> movers = ActiveFleets();
    // The fastest moves and acts first. The order is fixed before the first manoeuvre, and the
    // stable sort keeps fleets of equal speed in the order in which they entered.
    std::ranges::stable_sort(movers, std::greater{},
                             [this](const BFleet* fleet) { return Speed(*fleet); });
    for (BFleet* fleet : movers) {
        DoManeuver(*this, *fleet);
    }
    for (BFleet* fleet : movers) {
        UpdateFatigue(*fleet);
    }
    // Actions wait until all have moved, so that ranges and facings are final before the first
    // shot or grapple.
    for (BFleet* fleet : movers) {
        Act(*fleet);
    }
}

void BattleSim::Act(BFleet& fleet) {
    // A faster fleet may have taken or sunk either of them earlier in this turn.
    BFleet* target = Fleet(fleet.order.target);
    if (!fleet.Active() || !target || !target->Active()) {
        return;
    }
    switch (fleet.order.act) {
        case BAction::Fire: Fire(*this, fleet, *target); break;
        case BAction::Board: DoBoard(*this, fleet, *target); break;
        case BAction::Repair: DoRepair(*this, fleet); break;
        // Surrender and ransom were settled before the move, so a fleet whose offer was refused
        // does not fire in this turn.
        default: break;
    }
}

void BattleSim::CheckSunk() {
    for (const auto& fleet : fleets) {
        for (int index = 0; const BShip& ship : fleet->ships) {
            // The set keeps addresses, so each ship is reported once as long as its fleet's vector
            // is not resized during the battle. A ship that struck for want of crew is reported in
            // the same way.
            if (!ship.Alive() && reportedSunk.insert(&ship).second) {
                Emit({.kind = EvKind::Sunk, .a = fleet->id, .ai = index});
            }
            ++index;
        }
    }
}

void BattleSim::CheckEscape() {
    for (Pair& pair : pairs) {
        BFleet& a = *Fleet(pair.a);
        BFleet& b = *Fleet(pair.b);
        if (a.team == b.team || !a.Active() || !b.Active()) {
            continue;
        }
        // At equal speed the fleet with the lower id counts as the faster.
        BFleet& faster = Speed(a) >= Speed(b) ? a : b;
        // The turns must follow each other: out of reach and opening gives 1, any other manoeuvre
        // of the faster fleet sets it back to 0, and two more such turns are then needed.
        if (pair.range != OutOfReach || faster.order.man != Maneuver::Open) {
            pair.oor = 0;
        } else if (++pair.oor >= TurnsToBreakAway) {
            faster.left = faster.fled = true;
            Emit({.kind = EvKind::Left, .a = faster.id});
        }
    }
}

void BattleSim::CheckEnd() {
    for (const auto& fleet : fleets) {
        // Surrender and boarding have set a fate already, so what remains here are fleets without
        // a fighting ship.
        if (!fleet->Active() && !fleet->left && fleet->fate == Fate::None) {
            fleet->fate = Fate::Sunk;
        }
    }
    DecideOutcome();
    if (outcome != Outcome::Ongoing) {
        const std::string winner = winnerTeam >= 0 ? " team " + std::to_string(winnerTeam) : "";
        Emit({.kind = EvKind::End, .note = NameOf(outcome) + winner});
    }
}

void BattleSim::DecideOutcome() {
    const std::vector<BFleet*> active = ActiveFleets();
    // Comes first because a paid ransom leaves both sides active, which would otherwise read as a
    // battle still going on.
    if (ransomed) {
        outcome = Outcome::Ransom;
    } else if (active.empty()) {
        outcome = Outcome::Draw;
    } else if (!EnemiesOf(*active.front()).empty()) {
        outcome = turn >= maxTurns ? Outcome::Draw : Outcome::Ongoing;
    } else if (std::ranges::any_of(fleets, &BFleet::fled)) {
        // A flight by any fleet rules out a victory, even if others were sunk or taken, and no
        // winner is named.
        outcome = Outcome::Escape;
    } else {
        outcome = Outcome::Victory;
        winnerTeam = active.front()->team;
    }
}

}  // namespace Korvane::Battle
