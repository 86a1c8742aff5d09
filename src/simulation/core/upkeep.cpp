/*
 * Works out what a fleet costs to run and takes it from the captain's gold. Wages and wealth tax
 * are daily rates scaled by the time passed and gathered in wageAcc, from which whole gold is
 * taken; port dues are one rounded fee, charged at once. Both end in Charge, so the purse stops at
 * 0. Provisions take a separate path, with ProvModel choosing between a stock of rations and a
 * count of days.
 */
#include "simulation/core/upkeep.h"

#include "core/format.h"
#include "model/career.h"
#include "model/command.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "simulation/core/navigation_level.h"
#include "simulation/core/port_size.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr float WagePerSailor = 1.5f;
constexpr float UpkeepPerShipPrice = 0.002f;
constexpr int DuesPerShip = 50;

// A cost above the purse empties it, and the shortfall is not kept as a debt.
void Charge(Captain& captain, int amount) {
    captain.gold = captain.gold > amount ? captain.gold - amount : 0;
}

void RecordUpkeep(WorldSim& sim, const Captain& trader, double wages, double tax, float dayDt) {
    Ledgers& ledgers = sim.ledgers;
    const int tier = LedT(trader);
    const bool atSea = trader.dockedPort.empty();
    ledgers.LedWage[tier] += wages;
    ledgers.LedTax[tier] += tax;
    (atSea ? ledgers.LedSea : ledgers.LedDock)[tier] += dayDt;

    // Bound by reference, so the additions below land in the ledger entry itself.
    auto& [navWages, navTax, navSeaDays] = ledgers.LedNavC[NavOf(sim, trader)];
    navWages += wages;
    navTax += tax;
    navSeaDays += atSea ? dayDt : 0;
}

}  // namespace

float WagePerDay(const Captain& captain) {
    float wages = 0;
    for (const ShipPtr& ship : captain.ships) {
        const ShipClass* shipClass = Eco::Ship(ship->cls);
        const auto price = static_cast<float>(shipClass ? shipClass->price : 0);
        // With 20 sailors and a price of 10000, a ship costs 30 + 20 = 50 a day. An unknown class
        // counts as price 0, which leaves the crew's pay.
        wages += static_cast<float>(ship->crew) * WagePerSailor + price * UpkeepPerShipPrice;
    }
    return wages * WageMul * (1 - 0.2f * captain.Sk(Skill::Leadership)) *
           (1 + CommandPenalty(captain));
}

void PayWages(WorldSim& sim, Captain& trader, float dayDt) {
    const double wages = WagePerDay(trader) * dayDt;
    // Taking the larger value first keeps this from going negative: 20000 gold leaves 5000
    // taxable, or 40 gold a day, and 9000 leaves 0.
    const int taxable =
        trader.IsCaravan() ? 0 : Max(trader.gold, WealthAllowance) - WealthAllowance;
    const double tax = taxable * WealthTax * dayDt;
    if (Led(trader)) {
        RecordUpkeep(sim, trader, wages, tax, dayDt);
    }
    trader.wageAcc += static_cast<float>(wages + tax);
    ChargeAccrued(trader, trader.wageAcc);
}

void EatProvisions(Captain& captain, float seaDays) {
    // The other model ignores the rations, so they are not worked out for it.
    EatProvisions(captain, seaDays, ProvModel ? DailyRations(captain) : 0);
}

void EatProvisions(Captain& captain, float seaDays, float dailyRations) {
    if (ProvModel) {
        captain.prov = ProvAmt(captain, dailyRations) - seaDays * dailyRations;
    } else {
        captain.supDays -= seaDays * (1 - 0.3f * captain.Sk(Skill::Provisioning));
    }
}

void ChargeAccrued(Captain& captain, float& accrued) {
    // Small costs must add up over many ticks: at 0.4 a call, the third reaches 1.2, takes 1 gold
    // and leaves 0.2.
    if (accrued >= 1) {
        Charge(captain, TruncToInt(accrued));
        accrued = Fraction(accrued);
    }
}

int Dues(const Captain& captain, const PortData& port) {
    if (!DuesOn) {
        return 0;
    }
    const CaptainPtr owner = captain.owner.lock();
    // A caravan enjoys its owner's privilege, but the diplomacy below is its own.
    const float privilege = Career::DuesMul(owner ? *owner : captain);
    const float diplomacy = 1 - 0.2f * Min(captain.Sk(Skill::Diplomacy), 1.2f);
    const auto fee = static_cast<float>(Count(captain.ships) * DuesPerShip);
    // Three ships make 150, which the port's size turns into 240, 150 or 90 before the two
    // reductions.
    return RoundToInt(fee * BySize(port, 1.6f, 1.0f, 0.6f) * privilege * diplomacy);
}

void PayDues(WorldSim& sim, Captain& captain, const PortData& port) {
    if (!DuesOn || sim.online) {
        return;
    }
    const int fee = Dues(captain, port);
    Charge(captain, fee);
    sim.ledgers.duesTotal += fee;
    if (Led(captain)) {
        sim.ledgers.LedDues[LedT(captain)] += fee;
    }
    Notify(sim, captain, Format("Port fees: {0} gold", fee));
}

}  // namespace Korvane
