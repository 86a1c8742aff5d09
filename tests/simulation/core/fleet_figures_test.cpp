/*
 * Checks that FleetFiguresMemo gives no stale figures: after a change to a captain, his ships,
 * cargo, skills or gear, or to a global switch, Of must agree with the figures worked out anew.
 * Afresh takes them straight from the rules, Tied makes them comparable, and Trader supplies the
 * starting captain. The order of calls matters: the memo is asked once before the change so that
 * it has something kept, and asked again only after Afresh has shown that the change moves a
 * figure.
 */
#include "simulation/core/fleet_figures.h"

#include "core/scope.h"
#include "model/capacities.h"
#include "model/provisions.h"
#include "navigation/sea.h"
#include "simulation/player/insurance.h"
#include "support/fleets.h"

#include <gmock/gmock.h>

#include <functional>
#include <tuple>

namespace Korvane {
namespace {

// The tuple compares its members exactly, floats included. A figure added to FleetFigures must be
// added here and in Afresh too, or these tests will not notice when it goes stale.
auto Tied(const FleetFigures& figures) {
    return std::tuple(figures.crew, figures.speed, figures.seaRating, figures.oared, figures.lateen,
                      figures.dailyRations, figures.insurancePerDay);
}

// Each figure from the rules themselves, with nothing kept.
FleetFigures Afresh(const Captain& captain) {
    return {.crew = CrewFactor(captain),
            .speed = SpeedMul(captain),
            .seaRating = Sea::FleetRating(captain),
            .oared = AllOared(captain),
            .lateen = AllLateen(captain),
            .dailyRations = DailyRations(captain),
            .insurancePerDay = InsurancePerDay(captain)};
}

// Two caravels, the first short of men and loaded, so that every input moves some figure.
Captain Trader() {
    Captain captain = NoviceWith({"caravel", "caravel"});
    captain.ships[0]->crew = 15;
    captain.cargo["wine"] = 40;
    captain.prov = 500;
    return captain;
}

TEST(FleetFigures, TheKeptFiguresFollowEveryChangeOfWhatTheyComeFrom) {
    using Change = std::function<void(Captain&)>;
    // The return type is spelled out because a deduced one would drop the reference, and the
    // changes would then be made to a copy of the ship.
    const auto firstShip = [](Captain& captain) -> Ship& { return *captain.ships[0]; };
    // The last three entries change the list of ships instead of a ship in it. The final one puts
    // the first ship in the second's place, so the list keeps its length of two although the fleet
    // is a different one.
    const std::pair<const char*, Change> changes[] = {
        {"men", [&](Captain& captain) { firstShip(captain).crew = 12; }},
        {"class", [&](Captain& captain) { firstShip(captain).cls = "carrack"; }},
        {"oared class", [&](Captain& captain) { firstShip(captain).cls = "galley"; }},
        {"condition", [&](Captain& captain) { firstShip(captain).hull = 0.3f; }},
        {"berths", [&](Captain& captain) { firstShip(captain).crewCap = 40; }},
        {"provision days", [&](Captain& captain) { firstShip(captain).provDaysCap = 200; }},
        {"insurance", [&](Captain& captain) { firstShip(captain).ins = Insurance::Premium; }},
        {"priorities", [&](Captain& captain) { firstShip(captain).crewPrio = CrewPreset(3); }},
        {"gun",
         [&](Captain& captain) { firstShip(captain).Arm().gunId[Sector::Port] = "demicannon"; }},
        {"guns", [&](Captain& captain) { firstShip(captain).Arm().count[Sector::Port] = 6; }},
        {"shot", [&](Captain& captain) { firstShip(captain).Arm().ammo[AmmoKind::Round] += 200; }},
        {"gunners", [&](Captain& captain) { firstShip(captain).Arm().extraCrew = 4; }},
        {"cargo", [](Captain& captain) { captain.cargo["wine"] = 90; }},
        {"cunning", [](Captain& captain) { captain.skills.v[Skill::Cunning] = 80; }},
        {"seamanship", [](Captain& captain) { captain.skills.v[Skill::Seamanship] = 90; }},
        {"leadership", [](Captain& captain) { captain.skills.v[Skill::Leadership] = 60; }},
        {"provisioning", [](Captain& captain) { captain.skills.v[Skill::Provisioning] = 50; }},
        {"sextant", [](Captain& captain) { captain.gear.insert("sextant"); }},
        {"navy", [](Captain& captain) { captain.isNavy = true; }},
        {"pirate", [](Captain& captain) { captain.isPirate = true; }},
        {"another ship",
         [](Captain& captain) {
             captain.ships.push_back(ShipOfClass("caravel"));
             captain.ships.back()->crew = 8;
         }},
        {"a ship fewer", [](Captain& captain) { captain.ships.erase(captain.ships.begin()); }},
        {"the same ship again", [](Captain& captain) { captain.ships.back() = captain.ships[0]; }},
    };
    for (const auto& [what, change] : changes) {
        // Captain and memo are new for each entry, so one change cannot hide the effect of
        // another.
        Captain captain = Trader();
        FleetFiguresMemo kept;
        const auto before = Tied(kept.Of(captain));
        ASSERT_EQ(before, Tied(Afresh(captain))) << what;
        change(captain);
        // This guards the table itself: with a change that moves no figure, a memo that missed it
        // would still pass the next check.
        ASSERT_NE(Tied(Afresh(captain)), before) << what << " should move a figure here";
        EXPECT_EQ(Tied(kept.Of(captain)), Tied(Afresh(captain))) << what;
    }
}

TEST(FleetFigures, TheSwitchesOfProvisionsAndStationsAreFollowedToo) {
    Captain captain = Trader();
    FleetFiguresMemo kept;
    const auto usual = Tied(kept.Of(captain));
    for (bool* const flag : {&ProvMeasure, &CrewAllocOn}) {
        {
            // The flip ends with the inner block, so the check after it reads the memo with the
            // switch back in place and finds out whether the flipped figures linger.
            const ScopedValue flipped(*flag, !*flag);
            ASSERT_NE(Tied(Afresh(captain)), usual) << "each switch should move a figure here";
            EXPECT_EQ(Tied(kept.Of(captain)), Tied(Afresh(captain)));
        }
        EXPECT_EQ(Tied(kept.Of(captain)), usual) << "and back";
    }

    // Counted in plain days, provisions weigh what they last, so the load moves as they are eaten
    // with nothing else changed.
    const ScopedValue days(ProvModel, false);
    captain.supDays = 10;
    const float stocked = kept.Of(captain).speed;
    // Nothing but supDays differs from the call before, so a memo that left it out would still
    // return the speed with ten days of stores.
    captain.supDays = 1;
    ASSERT_NE(SpeedMul(captain), stocked);
    EXPECT_EQ(Tied(kept.Of(captain)), Tied(Afresh(captain)));
}

}  // namespace
}  // namespace Korvane
