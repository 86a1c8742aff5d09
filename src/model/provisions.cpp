/*
 * Turns crews into rations a day, and ships into room for rations, then converts between stock,
 * days and tons. RationsOf is the common base: the daily count feeds it the crew aboard, the
 * capacity feeds it full berths. With ProvModel on, the stock is `prov` in rations, or
 * `provPendDays` in days while `prov` is NaN; with it off, only `supDays` counts. Functions that
 * take a daily figure let a caller reuse one already worked out, which must belong to the same
 * captain.
 */
#include "model/provisions.h"

#include "model/capacities.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/id_lookup.h"
#include "model/ship_classes.h"

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

constexpr float EatsNothing = 0.0001f;  // rations a day
constexpr float RowerAppetite = 2;
constexpr float FighterAppetite = 1.15f;  // gunners, and the rest of a galley's crew
constexpr float NavyAppetite = 1.04f;

// NaN marks a stock that is held as days in provPendDays instead of rations. Test this before any
// arithmetic on `prov`, or the NaN spreads through the result.
bool HasStock(const Captain& captain) {
    return !std::isnan(captain.prov);
}

float PirateStowage(const Captain& captain) {
    return captain.isPirate && !captain.isNavy ? 0.7f : 1;
}

// Rowers are split off first and eat double; the rest share one appetite. An oared crew of 100
// with a rower share of 0.6 eats 120 + 40 * 1.15 = 166. Being oared outranks being navy, so a navy
// galley does not use NavyAppetite.
float CrewRations(const Captain& captain, int crew, float rowerShare, bool oared) {
    const float appetite = oared ? FighterAppetite : captain.isNavy ? NavyAppetite : 1;
    const float rowers = rowerShare * crew;
    return RowerAppetite * rowers + (crew - rowers) * appetite;
}

// Extra gunners are carried on top of `crew`, so they have to be added separately.
float GunnerRations(const Ship& ship) {
    return ship.arm ? ship.arm->extraCrew * FighterAppetite : 0;
}

// `shipClass` is the ship's own, or null when it is unknown.
float ShortHandedMul(const Ship& ship, const ShipClass* shipClass, int crew) {
    // A refitted berth count comes first, then the class's. With neither, berths are 0 and no crew
    // counts as short-handed.
    const int berths = ship.crewCap > 0 ? ship.crewCap : shipClass ? shipClass->crew : 0;
    if (crew >= berths) return 1;
    const float span = std::max(1, berths - MinCrewOfClass(shipClass));
    // The extra grows evenly from full berths down to the least crew. With 100 berths and a
    // minimum of 40, a crew of 70 eats 1.125 times as much, and 40 or fewer eat 1.25 times.
    return 1 + OverloadMax * std::min(1.0f, (berths - crew) / span);
}

float ShortHandedMul(const Ship& ship, int crew) {
    return ShortHandedMul(ship, Eco::Ship(ship.cls), crew);
}

// The fleet shares one count of days, so the ship with the shortest endurance limits all.
// Endurance goes by class here; days changed by a refit do not enter.
float MaxDaysWithoutRations(const Captain& captain) {
    const float dailyT = DailyT(captain);
    if (dailyT <= 0) return 0;
    float days = std::numeric_limits<float>::max();
    for (const ShipPtr& ship : captain.ships) {
        days = std::min(days, Endurance(ship->cls));
    }
    days *= PirateStowage(captain);
    // The hold may limit it further: 100 tons give 35 for provisions, which at 0.6 tons a day last
    // 58 days.
    return ProvMeasure ? days : std::min(days, HoldGross(captain) * ProvHoldShare / dailyT);
}

// `shipClass` is the ship's own, or null when its class is unknown.
float RationsOf(const Captain& captain, const Ship& ship, const ShipClass* shipClass, int crew,
                bool overload) {
    const bool oared = shipClass && shipClass->oared;
    const float rowerShare = shipClass ? FamilyRowerShare(*shipClass) : RowerShare(ship.cls);
    const float rations = CrewRations(captain, crew, rowerShare, oared) + GunnerRations(ship);
    // Extra gunners are inside the sum, so short-handedness raises their rations as well. An
    // unknown class is never scaled.
    return overload && shipClass ? rations * ShortHandedMul(ship, shipClass, crew) : rations;
}

// `shipClass` is that of `cls`, or null when it is unknown.
float EnduranceOf(const ShipClass* shipClass, std::string_view cls) {
    static constexpr std::pair<std::string_view, float> ByVariant[] = {{"w", 0.5f}, {"u", 0.4f}};
    if (!shipClass) return EnduranceBase(cls);
    // The variant scales the days of the base hull: variant "w" of a "sloop" lasts 0.5 * 30 = 15
    // days. Other variants keep the full figure.
    return ValueOf(ByVariant, shipClass->variant, 1.0f) * EnduranceBase(shipClass->baseId);
}

}  // namespace

float EnduranceBase(std::string_view baseId) {
    constexpr float UsualDays = 60;
    static constexpr std::pair<std::string_view, float> Days[] = {
        {"sloop", 30},    {"caravel", 90}, {"fluyt", 180},         {"carrack", 150},
        {"galleon", 75},  {"fusta", 10},   {"galley", 20},         {"galleass", 30},
        {"sambuk", 45},   {"xebec", 45},   {"kalite", 8},          {"kadirga", 14},
        {"reale_fr", 14}, {"mahone", 20},  {"galeazza_venice", 20}};
    return ValueOf(Days, baseId, UsualDays);
}

float Endurance(std::string_view cls) {
    return EnduranceOf(Eco::Ship(cls), cls);
}

// Zero means that no refit has set the days, so the class decides.
float ProvDaysOf(const Ship& ship) {
    return ship.provDaysCap > 0 ? ship.provDaysCap : Endurance(ship.cls);
}

float ShipRations(const Captain& captain, const Ship& ship, int crew, bool overload) {
    return RationsOf(captain, ship, Eco::Ship(ship.cls), crew, overload);
}

float StdRations(const Captain& captain, const Ship& ship) {
    return ShipRations(captain, ship, CrewCapOf(ship), false);
}

float OverloadMul(const Ship& ship) {
    return ShortHandedMul(ship, ship.crew);
}

float DailyRations(const Captain& captain) {
    return DailyRations(captain, ShipsRations(captain));
}

float ShipsRations(const Captain& captain) {
    return captain.SumOverShips(
        [&](const Ship& ship) { return ShipRations(captain, ship, ship.crew, true); });
}

float DailyRations(const Captain& captain, float shipsRations) {
    // Full skill saves 30%, and anything above 1 saves no more: at skill 0.5, 100 rations become
    // 85.
    return shipsRations * (1 - 0.3f * std::min(1.0f, captain.Sk(Skill::Provisioning)));
}

// The older count looks the rowers up by the ship's own class id, so a graded galley has none.
float RationUnits(const Captain& captain) {
    // Neither the short-handed appetite nor the Provisioning skill enters this count.
    return captain.SumOverShips([&](const Ship& ship) {
        const float rowers = RowerShare(ship.cls);
        return CrewRations(captain, ship.crew, rowers, Eco::IsOared(ship.cls)) +
               GunnerRations(ship);
    });
}

float DailyT(const Captain& captain) {
    return (ProvModel ? DailyRations(captain) : RationUnits(captain)) * RationT;
}

float ShipProvCap(const Captain& captain, const Ship& ship) {
    // Counted for every ship of a fleet at sea each tick, so its class is looked up once.
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    const float days = ship.provDaysCap > 0 ? ship.provDaysCap : EnduranceOf(shipClass, ship.cls);
    const int berths = ship.crewCap > 0 ? ship.crewCap : shipClass ? shipClass->crew : 0;
    // Room is reckoned for full berths, not the crew aboard, so it does not shrink when men are
    // lost.
    float rations = days * RationsOf(captain, ship, shipClass, berths, false);
    const int hold = shipClass ? shipClass->hold : 0;
    // 60 days for 100 rations a day is 6000, but a 50-ton hold allows 27.5 tons, or about 4583
    // rations. An unknown class has no hold and so no room.
    if (!ProvMeasure) rations = std::min(rations, hold * ProvShipShare / RationT);
    return rations * PirateStowage(captain);
}

float ProvCap(const Captain& captain) {
    return captain.SumOverShips([&](const Ship& ship) { return ShipProvCap(captain, ship); });
}

float ProvAmt(const Captain& captain) {
    return HasStock(captain) ? captain.prov : captain.provPendDays * DailyRations(captain);
}

float ProvAmt(const Captain& captain, float dailyRations) {
    return HasStock(captain) ? captain.prov : captain.provPendDays * dailyRations;
}

float ProvT(const Captain& captain) {
    if (ProvMeasure) return 0;
    if (!ProvModel) return Supplies(captain) * DailyT(captain);
    return std::max(0.0f, ProvAmt(captain)) * RationT;
}

// Keeps the whole capacity free, not just what is aboard, so the reserve stays the same as food is
// eaten.
float ProvReserveT(const Captain& captain) {
    return ProvModel && !ProvMeasure ? ProvCap(captain) * RationT : ProvT(captain);
}

float Supplies(const Captain& captain) {
    // The zero is a filler: in those cases the other overload returns before it reads the daily
    // figure.
    return Supplies(captain, ProvModel && HasStock(captain) ? DailyRations(captain) : 0);
}

float Supplies(const Captain& captain, float dailyRations) {
    if (!ProvModel) return captain.supDays;
    if (!HasStock(captain)) return captain.provPendDays;
    return dailyRations <= EatsNothing ? 0 : captain.prov / std::max(dailyRations, 0.01f);
}

void SetSupplies(Captain& captain, float days) {
    if (!ProvModel) {
        captain.supDays = days;
    } else if (const float daily = DailyRations(captain); daily > EatsNothing) {
        captain.prov = daily * days;
    } else {
        // When nobody eats, days times rations would be zero and the days would be lost, so they
        // are kept as days.
        captain.provPendDays = days;
        captain.prov = NotSet;
    }
}

float MaxSupplyDaysFor(const Captain& captain) {
    if (!ProvModel) return MaxDaysWithoutRations(captain);
    const float daily = DailyRations(captain);
    // Room is divided by what is really eaten now, so the result can differ from the days that the
    // ships are provisioned for.
    return daily <= EatsNothing ? 0 : ProvCap(captain) / daily;
}

// The ship must still be in the fleet, because the total capacity has to include it. If it holds
// 2500 of 10000 rations of room, a quarter of the stock goes. Supplies held as days stay as they
// are.
void ProvShipLeaves(Captain& captain, const Ship& ship) {
    if (!ProvModel || !HasStock(captain)) return;
    const float capacity = ProvCap(captain);
    if (capacity <= 0) return;
    captain.prov *= 1 - std::clamp(ShipProvCap(captain, ship) / capacity, 0.0f, 1.0f);
}

}  // namespace Korvane
