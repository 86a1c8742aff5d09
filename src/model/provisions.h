// What crews eat and how much of it their ships can stow. A ration feeds one sailor for a day.
#pragma once

#include "model/fwd.h"

#include <string_view>

namespace Korvane {

// On: provisions are a stock of rations. Off: they are a plain count of days.
inline bool ProvModel = true;
// For measuring consumption: provisions take no room in the hold, and nobody starves.
inline bool ProvMeasure = false;

constexpr float RationT = 0.006f;
constexpr float ProvHoldShare = 0.35f;  // most of a fleet's hold that they take, counted in days
constexpr float ProvShipShare = 0.55f;  // most of a ship's hold that they take, counted in rations
constexpr float OverloadMax = 0.25f;    // how much more a short-handed crew eats

// Days that a hull, a class and a ship as refitted are provisioned for.
float EnduranceBase(std::string_view baseId);
float Endurance(std::string_view cls);
float ProvDaysOf(const Ship& ship);

// Rations a day with `crew` aboard; `overload` counts the appetite of a short-handed crew.
float ShipRations(const Captain& captain, const Ship& ship, int crew, bool overload);
// Rations a day with every berth filled.
float StdRations(const Captain& captain, const Ship& ship);
float OverloadMul(const Ship& ship);
float DailyRations(const Captain& captain);
// DailyRations in its two parts, for a caller that keeps the first: what the ships' crews eat, and
// that less what the captain's Provisioning saves.
float ShipsRations(const Captain& captain);
float DailyRations(const Captain& captain, float shipsRations);
// Rations a day as they are counted while `ProvModel` is off.
float RationUnits(const Captain& captain);
float DailyT(const Captain& captain);

// In rations: room in one ship, room in the fleet, and what is aboard.
float ShipProvCap(const Captain& captain, const Ship& ship);
float ProvCap(const Captain& captain);
float ProvAmt(const Captain& captain);
float ProvAmt(const Captain& captain, float dailyRations);

// In tons: what is aboard, and the hold kept free for it.
float ProvT(const Captain& captain);
float ProvReserveT(const Captain& captain);

// In days.
float Supplies(const Captain& captain);
float Supplies(const Captain& captain, float dailyRations);
void SetSupplies(Captain& captain, float days);
float MaxSupplyDaysFor(const Captain& captain);

// Call before `ship` leaves the fleet: it takes its share of the provisions along.
void ProvShipLeaves(Captain& captain, const Ship& ship);

}  // namespace Korvane
