// Thousands of actions, with arguments that are now plausible and now hostile, must keep a
// captain's books straight.
#include "core/format.h"
#include "core/text.h"
#include "model/goods.h"
#include "model/provisions.h"
#include "protocol/actions.h"
#include "simulation/player/caravan.h"
#include "simulation/player/reserve.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace Korvane {

namespace {

using Names = std::set<std::string_view>;

// A successful action named here must bring in exactly one ship that was in none of the captain's
// holdings before. ExpectAccountedFor turns membership in these four sets into an expected count
// of 1 or 0, so an action that gains, loses or swaps ships needs its name in the right set.
const Names BuyAShip{"BuyShip", "BuyShipToReserve", "OrderShip", "ReplaceShipStoreAt",
                     "RequestTitle"};
const Names SellAShip{"SellShip", "SellReserveShip"};
const Names TradeAShip{"ReplaceShip", "ReplaceShipAt"};
const Names HireSomeone{"HireCandidate", "HirePerson"};

// Everything that a captain owns, wherever it is.
struct Holdings {
    // Multisets, because a ship or person recorded in two places must show up twice; a plain set
    // would hide the doubling from AllDistinct.
    std::multiset<ShipPtr> ships;
    std::multiset<PersonPtr> persons;
    std::string purseAndCargo;
    std::string shipStates;

    // Snapshots are compared as text, so the fleets and reserves have to be walked in the same
    // order each time.
    Holdings(const WorldSim& sim, const Captain& owner) {
        AddFleet(owner);
        for (const CaptainPtr& caravan : Caravans(sim, owner)) {
            AddFleet(*caravan);
            AddEntries(caravan->pendingIn);
        }
        for (const auto& [key, entries] : owner.reserve) {
            AddEntries(entries);
        }
        for (const auto* people : {&owner.manor, &owner.officers}) {
            persons.insert(people->begin(), people->end());
        }
    }

    // Compares identity only, so hull, crew and purse may differ. LetTimePass relies on this,
    // since those may change while the world runs.
    bool SameShipsAndPersons(const Holdings& other) const {
        return ships == other.ships && persons == other.persons;
    }

private:
    void AddShip(const ShipPtr& ship) {
        ships.insert(ship);
        shipStates += Format("{0} {1} {2} {3} {4} {5} {6}\n", ship->cls, ship->name, ship->hull,
                             ship->crew, ship->crewCap, ship->provDaysCap, ship->Arm().GunCount());
    }

    void AddEntries(const std::vector<ResEntry>& entries) {
        for (const ResEntry& entry : entries) {
            // The prefix makes a move between a fleet and the shore visible even when the ship's
            // own figures stay the same.
            shipStates += "ashore ";
            AddShip(entry.ship);
            if (entry.cap) persons.insert(entry.cap);
        }
    }

    void AddFleet(const Captain& fleet) {
        // Purse and unpaid caravan profit are added in 64 bits and recorded as one sum, so 500
        // gold with 20 profit reads the same as 520 with none.
        purseAndCargo += Format("{0} {1} {2};", std::int64_t{fleet.gold} + fleet.carProfit,
                                fleet.stake, fleet.CargoUsed());
        std::ranges::for_each(fleet.ships, [this](const ShipPtr& ship) { AddShip(ship); });
        std::ranges::for_each(fleet.wrecks, [this](const ShipPtr& ship) { AddShip(ship); });
        for (const PersonPtr& person : fleet.captains) {
            // A caravan may have an empty captain slot, which is skipped. In the captain's own
            // fleet a null is kept on purpose, so that AllDistinct fails on it.
            if (person || !fleet.IsCaravan()) persons.insert(person);
        }
    }
};

template <class Item>
bool AllDistinct(const std::multiset<Item>& items) {
    // A multiset is sorted, so equal pointers are neighbours and one pass over adjacent pairs
    // finds any duplicate.
    return !items.contains(nullptr) && std::ranges::adjacent_find(items) == items.end();
}

template <class Item>
int Missing(const std::multiset<Item>& wanted, const std::multiset<Item>& from) {
    // Ignores multiplicity: {a, a} against {a} gives 0. Duplicates are left to AllDistinct, which
    // ExpectSound runs first.
    return static_cast<int>(
        std::ranges::count_if(wanted, [&](const Item& item) { return !from.contains(item); }));
}

class RandomActions : public testing::TestWithParam<int> {
protected:
    RandomActions() {
        me.skills.v.fill(95);
        me.noble = 9;
        me.fameTrade = me.fameCombat = me.fameExplore = 9000;
// Each row of the action table becomes one maker, except rows whose rule is NoRule. A maker draws
// its arguments when it is called, so they reflect the world at that step.
#define GAME_ACTION(name, rule, ...)         \
    if (std::string_view(#rule) != "NoRule") \
        makers.push_back([this] { return Make(Wire::Actions::name); });
#include "protocol/action_table.inc"
#undef GAME_ACTION
    }

    // The argument types are deduced from the signature. The comma fold runs left to right, and
    // each text is drawn before it is pushed, so AnyText can take the number of arguments so far
    // as its position: 2 while drawing the third.
    template <class... Arguments>
    Wire::Action Make(Wire::Signature<Arguments...> signature) {
        Wire::Action action{.name = std::string(signature.name)};
        (action.arguments.push_back(std::is_same_v<Arguments, Wire::Text> ? AnyText(action)
                                                                          : AnyNumber()),
         ...);
        return action;
    }

    std::string AnyNumber() {
        static const std::vector<std::string> odd{
            "-1", "5", "40", "9000", "-3000", "2147483647", "-2147483648", "1e30", "0.3", "NaN"};
        return dice.Chance(0.85) ? ToText(dice.Next(dice.Chance(0.5) ? 2 : 4)) : dice.Pick(odd);
    }

    // Mostly a text that the next argument of this action could well be.
    std::string AnyText(const Wire::Action& action) {
        std::vector<std::string> texts = Plausible(action.name, Count(action.arguments));
        // An empty list, such as caravan ids when there are no caravans, also falls back to the
        // odd texts, so Pick always has something to choose from.
        if (texts.empty() || dice.Chance(0.1)) {
            texts = {"", "-", "@lisboa", "a|b;c:d,e~", "galleon#Sw-999", "\xff\xfe", AnyNumber()};
        }
        return dice.Pick(texts);
    }

    std::vector<std::string> Plausible(std::string_view action, int position) {
        std::vector<std::string> caravans, shipNames, classes, picks, persons{"-"};
        for (const CaptainPtr& caravan : Caravans(sim, me)) {
            caravans.push_back(caravan->id);
            for (const ShipPtr& ship : caravan->ships) {
                shipNames.push_back(ship->name);
            }
        }
        // Each entry adds exactly one pick, so picks.size() is also the entry's index. With a
        // sloop and a fluyt ashore the picks are "0:sloop" and then either "1:fluyt" or
        // "0:sloop,1:fluyt".
        for (const ResEntry& entry : ReserveAt(me, "lisboa")) {
            classes.push_back(entry.ship->cls);
            const std::string pick = Format("{0}:{1}", picks.size(), entry.ship->cls);
            picks.push_back(picks.empty() || dice.Chance(0.5) ? pick : picks.back() + "," + pick);
        }
        const auto* recruits = &State(sim, world.PortOf("lisboa")).recruits;
        // The braced list needs a single pointer type, and recruits points to const, hence
        // as_const on the other two.
        for (const auto* people :
             {&std::as_const(me.manor), &std::as_const(me.captains), recruits}) {
            for (const PersonPtr& person : *people) {
                persons.push_back(person->id);
            }
        }

        const std::vector<std::string> amounts{"9000", "30000", "-2000", "0", "1", "all"};
        // Order matters from here on: the first match wins. CarCreate must precede the general
        // "Car" test, because its first argument is a person and not an existing caravan.
        if (action == "CarCreate") return position == 1 ? amounts : position == 2 ? picks : persons;
        if (position == 0 && (Contains(action, "Car") || Contains(action, "Armada")))
            return caravans;
        if (action == "CarRemoveShip") return shipNames;
        if (action == "CarGold" || action == "CarCancel") return amounts;
        if (action == "CarAddShip") return position == 2 ? classes : persons;
        if (action.starts_with("Reserve")) return classes;
        if (action.ends_with("Captain") || action == "HirePerson") return persons;
        // Only the second argument takes these letters; the first falls through to the ship
        // classes below.
        if (action == "OrderShip" && position == 1) return {"t", "w", "e"};
        if (action == "RefitShip") return {"", "saker"};
        if (Contains(action, "Ship")) return {"caravel", "sloop", "fluyt", "carrack"};
        return {"salt", "spanish", "portuguese", "spyglass", "22021"};
    }

    // Moves the captain about, lets caravans sail and yards build, and keeps him in funds.
    void LetTimePass() {
        // Time alone may neither add nor remove a ship or person. Wrecks count as holdings, so a
        // ship that moves from the fleet to the wrecks is still accounted for.
        const Holdings before(sim, me);
        world.Run(200, 10);
        EXPECT_TRUE(before.SameShipsAndPersons({sim, me}));

        world.Dock(me, dice.Chance(0.8) ? "lisboa" : "sevilla");
        me.dress = Dress::EuropeanFormal;
        // Mostly rich, but sometimes nearly broke, so that both payment and refusal for want of
        // gold can come up.
        me.gold = dice.Chance(0.8) ? 100'000 : dice.Next(3000);
        me.rep["portuguese"] = 70;
        me.cargo.erase(Eco::CrownBullion().id);
        for (const PersonPtr& person : me.manor) {
            person->sk.v[Skill::Leadership] = dice.Range(30, 100);
        }
    }

    void ExpectSound(const Holdings& now) const {
        EXPECT_TRUE(AllDistinct(now.ships) && AllDistinct(now.persons));
        EXPECT_TRUE(me.gold >= 0 && std::isfinite(Supplies(me)));
        EXPECT_TRUE(!me.ships.empty() && Count(me.ships) <= me.MaxShips());
        for (const CaptainPtr& caravan : Caravans(sim, me)) {
            // Captains and ships are parallel lists, so a ship without a captain still needs its
            // null slot.
            EXPECT_EQ(caravan->captains.size(), caravan->ships.size());
            EXPECT_TRUE(!caravan->ships.empty() && CarShipCount(*caravan) <= Captain::FleetLimit);
            EXPECT_TRUE(caravan->gold >= 0 && caravan->stake >= CarBudgetMin &&
                        caravan->stake <= CarBudgetMax);
        }
    }

    static void ExpectAccountedFor(const Wire::Action& done, const Holdings& before,
                                   const Holdings& after) {
        const std::string& name = done.name;
        const bool trades = TradeAShip.contains(name);
        // Claiming an order with mode "3" gives up one ship. The name is tested first, so
        // arguments[0] is read only for an action that has one.
        const bool sellsForOrder = name == "ClaimOrderMode" && done.arguments[0] == "3";
        // The bools serve as counts. ReplaceShip expects one new ship and one gone, BuyShip one
        // new and none gone, and an action in no set expects 0 for both.
        EXPECT_EQ(Missing(after.ships, before.ships), trades || BuyAShip.contains(name));
        EXPECT_EQ(Missing(before.ships, after.ships),
                  trades || sellsForOrder || SellAShip.contains(name));
        EXPECT_EQ(Missing(after.persons, before.persons), HireSomeone.contains(name));
        // No successful action may make a person disappear, so someone who leaves a post must turn
        // up elsewhere in the holdings.
        EXPECT_EQ(Missing(before.persons, after.persons), 0);
    }

    // Declaration order matters: sim, seat and me refer into world, so world must be built first.
    // World and dice share the seed, which lets a failing step be replayed.
    TestWorld world{GetParam()};
    WorldSim& sim = world.sim;
    Seat& seat = world.AddHuman();
    Captain& me = *seat.captain;
    Random dice{GetParam()};
    std::vector<std::function<Wire::Action()>> makers;
};

TEST_P(RandomActions, RefusalsChangeNothingAndNoShipOrPersonIsLostOrDoubled) {
    const ActionDispatcher dispatcher;
    std::set<std::string> succeeded;
    // Stops at the first failure, since later steps would only build on a broken state.
    for (int step = 0; step < 12'000 && !HasFailure(); ++step) {
        // Runs at step 0 too, so the captain is docked and funded before his first action. The
        // snapshot is taken afterwards, so that changes made by time are not blamed on the action.
        if (step % 60 == 0) LetTimePass();
        const Holdings before(sim, me);
        const Wire::Action action = dice.Pick(makers)();
        SCOPED_TRACE(Format("step {0}: {1} {2}", step, action.name, Join(action.arguments, " | ")));
        const Refusal refusal = dispatcher.Run({sim, seat}, action);
        const Holdings after(sim, me);
        ExpectSound(after);
        if (!refusal) {
            succeeded.insert(action.name);
            ExpectAccountedFor(action, before, after);
            continue;
        }
        EXPECT_TRUE(before.SameShipsAndPersons(after));
        EXPECT_EQ(after.shipStates, before.shipStates);
        // A refused Resupply is allowed to alter purse and cargo, but still not ships or persons.
        if (action.name != "Resupply") {
            EXPECT_EQ(after.purseAndCargo, before.purseAndCargo);
        }
    }
    // Guards against an empty pass: if nearly everything were refused, the checks above would
    // prove little. Each seed must reach 48 different successful actions by itself.
    EXPECT_GE(Count(succeeded), 48) << "too few actions ever ran: " << Join(succeeded, " ");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomActions, testing::Values(1, 2, 3));

}  // namespace

}  // namespace Korvane
