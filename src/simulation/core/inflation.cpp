/*
 * Keeps each port's accounts of money spent there by nation, and decides from them which flag the
 * port flies. Infl books payments, and InflUpdate looks at every port's flag; both fade the
 * accounts through InflDecay before using them. Both work on sim.inflation, where the accounts,
 * the flags and the counts of flag changes are kept. A flag stands until its term ends, however
 * the money shifts meanwhile.
 */
#include "simulation/core/inflation.h"

#include "core/format.h"
#include "core/text.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

// A decay that would keep more than this is skipped.
constexpr double NegligibleDecay = 0.9999;

// Fades the accounts by exp(-days / 4320), so an amount left alone for 4,320 days keeps about 37%.
// Less than about 0.43 days is left to add up. The first call only sets the day, and a day earlier
// than the last one moves inflAt back without changing any amount.
void InflDecay(InflationAccounts& accounts, double today) {
    const double kept = std::exp(-(today - accounts.inflAt) / InflWindowDays);
    const bool started = accounts.inflAt > 0;
    if (started && kept >= NegligibleDecay && kept <= 1) {
        // The time since the last decay adds up until it counts; were it restarted at every
        // payment, the accounts of a busy port would never fade.
        return;
    }
    accounts.inflAt = today;
    if (started && kept < NegligibleDecay) {
        for (auto account = accounts.infl.begin(); account != accounts.infl.end(); ++account) {
            account.value() *= kept;
        }
    }
}

double TotalOf(const InflationAccounts& accounts) {
    double total = 0;
    for (const auto& [nation, amount] : accounts.infl) {
        total += amount;
    }
    return total;
}

// The nation that holds at least half of a rich port's accounts; empty when none does.
std::string DominantNation(const InflationAccounts& accounts) {
    // Past this check the total is above 0, so there is at least one account and max_element has
    // something to return.
    const double total = TotalOf(accounts);
    if (total < InflThreshold) {
        return {};
    }
    const auto top =
        std::max_element(accounts.infl.begin(), accounts.infl.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // Exactly half is enough: in a port of 12 million, a nation with 6 million wins. Should two
    // nations hold half each, the one that comes first in the accounts wins.
    return top->second >= total / 2 ? top->first : std::string();
}

void DecideFlag(InflationBooks& books, const std::string& portId, double today) {
    const PortFlag* flown = Find(books.flagOf, portId);
    // A running flag ends the matter before any decay, so such a port's accounts fade only when
    // money is booked there.
    if (flown && today < flown->flagUntil) {
        return;
    }
    std::string winner;
    if (InflationAccounts* accounts = Find(books.accounts, portId)) {
        InflDecay(*accounts, today);
        winner = DominantNation(*accounts);
    }
    if (!winner.empty()) {
        // A port's first flag counts as a flip, as does a change of nation. This has to come
        // before the next line, which overwrites the nation that `flown` points to.
        ++(flown && flown->nation == winner ? books.FlagRenewals : books.FlagFlips);
        // Won on day 1,000, a flag stands until day 5,320, and a renewal starts a full term again.
        books.flagOf[portId] = {winner, today + InflFlagDays};
    } else if (flown) {
        ++books.FlagLost;
        books.flagOf.erase(portId);
    }
}

}  // namespace

std::string BookingNation(const Captain& captain) {
    const CaptainPtr owner = captain.owner.lock();
    const std::string& culture = owner ? owner->culture : captain.culture;
    return culture.empty() ? "?" : culture;
}

void Infl(WorldSim& sim, const Captain& captain, const PortData& port, double value) {
    InflationAccounts& accounts = sim.inflation.accounts[port.id];
    // Decays before adding, so that the new money does not fade for days before it was paid.
    InflDecay(accounts, Days(sim));
    accounts.infl[BookingNation(captain)] += value;
}

// Works on the accounts as last decayed. Fading scales every nation alike, so the shares come out
// the same: 3 million out of 4 is 75% at any age.
std::vector<InflShare> InflShares(const WorldSim& sim, const PortData& port) {
    const InflationAccounts* accounts = Find(sim.inflation.accounts, port.id);
    const double total = accounts ? TotalOf(*accounts) : 0;
    std::vector<InflShare> shares;
    if (total <= 0) {
        return shares;
    }
    for (const auto& [nation, amount] : accounts->infl) {
        if (amount > 0) {
            shares.push_back({nation, amount * 100 / total});
        }
    }
    std::ranges::stable_sort(shares, std::greater(), &InflShare::percent);
    return shares;
}

void InflUpdate(WorldSim& sim) {
    for (const PortData& port : sim.ports) {
        DecideFlag(sim.inflation, port.id, Days(sim));
    }
}

// Changes the world as well as describing it, since flags that have run out are decided first.
// Ports without accounts count as 0 in the median, which for an even number of ports is the upper
// of the middle two.
std::string InflSummary(WorldSim& sim) {
    InflUpdate(sim);
    const InflationBooks& books = sim.inflation;

    std::vector<double> portTotals;
    OrderedMap<std::string, double> nationTotals;
    for (const PortData& port : sim.ports) {
        const InflationAccounts accounts = ValueOr(books.accounts, port.id);
        portTotals.push_back(TotalOf(accounts));
        for (const auto& [nation, amount] : accounts.infl) {
            nationTotals[nation] += amount;
        }
    }
    std::ranges::stable_sort(portTotals);

    std::string text;
    if (!portTotals.empty()) {
        text = Format(
            "portTotal median {0:0} max {1:0} threshold {2:0}; flips {3} renew {4} lost {5}; ",
            portTotals[portTotals.size() / 2], portTotals.back(), InflThreshold, books.FlagFlips,
            books.FlagRenewals, books.FlagLost);
    }
    OrderedMap<std::string, int> flags;
    for (const auto& [portId, flag] : books.flagOf) {
        ++flags[flag.nation];
    }
    for (const auto& [nation, total] : nationTotals) {
        text += Format("{0}:flags{1}/{2:0} ", nation, ValueOr(flags, nation), total);
    }
    return std::string(TrimEnd(text));
}

}  // namespace Korvane
