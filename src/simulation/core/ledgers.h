// Running totals of a world's trade, kept for the developer reports. No rule reads them.
#pragma once

#include "core/ordered_map.h"
#include "simulation/core/per_good.h"

#include <array>
#include <cstdint>
#include <string>

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

inline constexpr int TraderTiers = 3;     // of traders
inline constexpr int NavLevelCount = 6;   // see NavOf
inline constexpr int PortClassCount = 3;  // see PortClass

// Sales are counted by the sailing days from the good's origin: below each edge, and beyond all.
inline constexpr std::array<float, 5> SaleEdge = {5, 10, 20, 40, 80};

template <int Columns>
using LedgerRow = std::array<double, Columns>;
template <int Rows, int Columns>
using LedgerGrid = std::array<LedgerRow<Columns>, Rows>;

struct TradeTotals {
    double bought = 0;
    double spent = 0;
    double sold = 0;
    double earned = 0;
};

struct PlannedTrade {
    double units = 0;
    double sellValue = 0;
    double buyCost = 0;
};

struct Ledgers {
    // Free traders (see Led), by tier and kind of good.
    LedgerGrid<TraderTiers, KindCount> LedSpend{}, LedUnitsBought{}, LedDeals{}, LedEarn{};
    LedgerGrid<TraderTiers, KindCount> LedLoss{}, LedNeedUnits{}, LedKindFill{};
    // By tier.
    LedgerRow<TraderTiers> LedPortTax{}, LedCrownTax{}, LedDues{}, LedWage{}, LedTax{};
    LedgerRow<TraderTiers> LedSea{}, LedDock{}, LedNeedDeliv{}, LedDep{}, LedFill{}, LedEmptyDep{};
    // By tier and the ring of the destination.
    LedgerGrid<TraderTiers, 7> LedRing{}, LedProvAll{}, LedProvCut{};
    // By navigation level and: kind of good; ring; voyages, distance, hold fill, empty departures;
    // wages, wealth tax, days at sea.
    LedgerGrid<NavLevelCount, KindCount> LedDealsN{};
    LedgerGrid<NavLevelCount, 6> LedRingN{};
    LedgerGrid<NavLevelCount, 4> LedNavD{};
    LedgerGrid<NavLevelCount, 3> LedNavC{};
    PerGood<TradeTotals> LedGood;

    // Everyone's deals.
    PerGood<TradeTotals> tcGood;
    OrderedMap<std::string, TradeTotals> tcPort;  // by port id
    std::int64_t duesTotal = 0;

    // Bots' sales away from the good's origin.
    std::array<std::int64_t, SaleEdge.size() + 1> SaleUnits{}, SaleMoney{};
    OrderedMap<std::string, std::int64_t> flows;  // "origin>port|good" to units

    // What traders expected when they left port, by good id, and the first plans in full.
    OrderedMap<std::string, PlannedTrade> planSell;
    OrderedMap<std::string, int> dbgN;
    std::string dbgLog;

    // Needs. The rows go by port class.
    double NeedsCreated = 0, NeedReqUnits = 0;
    LedgerRow<PortClassCount> NeedAsked{}, NeedDone{}, SupplyDeliv{};
    std::int64_t NeedSalesAny = 0, NeedSalesNoOrigin = 0;
    // Calls of Fulfil, and those that found no need, no origin elsewhere, or no such port.
    std::int64_t FfCalls = 0, FfNoNeed = 0, FfNoFrom = 0, FfNoPort = 0;
    // The crown's bullion, in bars and in gold.
    std::int64_t BullionBought = 0, BullionInvested = 0;
    double BullionGoldIn = 0, BullionGoldInvested = 0;

    std::int64_t botFame = 0;
    int pirateRaids = 0;
};

// A bot that serves no owner: a trader, pirate or navy, but no caravan.
bool IsFreeBot(const Captain& captain);

// Whether the trader ledgers count this captain: a free bot that is neither pirate nor navy.
bool Led(const Captain& captain);

// The captain's row in the ledgers that go by tier.
int LedT(const Captain& captain);

void LedG(Ledgers& ledgers, const GoodDef& good, double units, double spent, double earned);

// Counts anyone's purchase or sale under its good and its port.
void TradeCount(Ledgers& ledgers, const PortData& port, const GoodDef& good, int units,
                double money, bool isPurchase);

// Counts a free bot's sale by how far the good has travelled.
void SaleStat(WorldSim& sim, const Captain& seller, const PortData& port, const GoodDef& good,
              int sold, double earned);

}  // namespace Korvane
