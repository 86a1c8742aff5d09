/*
 * Builds the City Governor window: one tab on the port's politics, needs, investments and offices,
 * another on its nation's development. Figures come from the server's record for this port; some
 * fall back on the local simulation when the record lacks them, others are shown as not reported.
 * The cards are built from the current state, and the code returned by the drawing call tells
 * which investment button was pressed. Only the chosen tab outlives a frame, until it is reset.
 */
#include "ui/game/port/governor.h"

#include "core/text.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/goods.h"
#include "online/remote.h"
#include "simulation/core/assortment.h"
#include "simulation/core/inflation.h"
#include "simulation/core/port_size.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/taxes.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/bullion.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/bullion.h"
#include "ui/game/port/flow_screens.h"
#include "ui/game/port/nation_report.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using Colors::White;

enum Tab { PortTab, NationTab };
// The investment card passes only InvestOne with its row of three buttons, so the order here must
// stay that of the buttons: 50, 51, 52.
enum Code { InvestOne = 50, InvestFive, InvestAll };

int governorTab = PortTab;

// A record for another port tells nothing.
const Wire::Governor& RecordOf(const PortData& port) {
    // Static because a reference to it is returned and has to outlive the call.
    static const Wire::Governor NotReported;
    const Wire::Governor* record = Remote::GovDataFor(port.id);
    return record ? *record : NotReported;
}

const std::string& NationOf(const PortData& port) {
    // A port without an owner counts under its culture, both for its name and for the test of who
    // may read the nation's records.
    return port.owner.empty() ? port.culture : port.owner;
}

std::string NationLine(const PortData& port) {
    return "Nation: " + Access::NationName(NationOf(port)) + (port.free ? " (free port)" : "");
}

// `pattern` with the figure, unless it is negative.
std::string Reported(std::string_view label, std::string_view pattern, double figure) {
    // Zero is a real figure and is printed as such; only a negative one, such as -1, reads "not
    // reported yet".
    return Format("{0}: {1}", label, figure >= 0 ? Format(pattern, figure) : "not reported yet");
}

std::string TaxLine(const PortData& port) {
    if (!TaxModel) return "Tax / tariff on trade: none set";
    // Ports that are free or have no owner pay the neutral rate. Rates are fractions, so 0.05 is
    // shown as 5%.
    const float rate = port.owner.empty() || port.free ? TaxNeutral : TaxNational;
    return Format("Tax / tariff on trade: {0:0.#}%", 100 * rate);
}

FCard PoliticsCard(const PortData& port) {
    const Wire::Governor& record = RecordOf(port);
    FCard card{"Politics & Finance"};
    card.Para(NationLine(port), White, true);
    // A development level counts as reported from 1 up, and the simulation's own level fills in
    // below that. The treasury further down differs: there zero is a valid report and only a
    // negative figure falls back.
    card.Para(Format("{0} · tier {1} · development level {2}",
                     port.regionCapital ? "Regional capital"
                                        : BySize<const char*>(port, "Capital", "City", "Port"),
                     Dev(port), record.DevLevel >= 1 ? record.DevLevel : PortLevel(Sim(), port)),
              pPale);
    if (!record.DevStatus.empty()) card.Para("Port Development: " + record.DevStatus, pGold);
    if (record.NatTier >= 1) card.Para(Format("Nation Tier: {0}", record.NatTier), pPale);
    card.Para(TaxLine(port), pPale);
    card.Para(Format("Treasury (development fund): {0:0} gold",
                     record.Treasury >= 0 ? record.Treasury : State(Sim(), port).devFund),
              pGold);
    card.Para(Reported("Port wealth", "{0:0}", record.Wealth), pPale);
    card.Para(record.GovernorName.empty() ? "Governor: Royal Governor (NPC)"
                                          : "Governor: " + record.GovernorName + " (player)",
              White, true);
    return card;
}

std::string NeedLine(const PortData& port, const PortNeed& need) {
    const GoodDef& good = *need.good;
    // The price is worked out only where the port sells the good; elsewhere the line says so
    // instead.
    const std::string price = Sells(Sim(), port, good)
                                  ? Format("buy {0}g", BuyPrice(Sim(), Me(), port, good))
                                  : "not sold here";
    return Format("{0} ★{1}{2} · {3} · you carry {4}", good.name, need.qty, need.urgent ? "!" : "",
                  price, Me().Cargo(good.id));
}

FCard NeedsCard(const PortData& port, int trim) {
    // Works on a copy, so that dropping and sorting leave the port's own list untouched.
    std::vector<PortNeed> needs = State(Sim(), port).needs;
    std::erase_if(needs, [](const PortNeed& need) { return !need.IsOpenOn(Days(Sim())); });
    // Urgent needs come before all others, and larger quantities first within each group: urgent
    // 20, urgent 5, then ordinary 90.
    std::ranges::stable_sort(needs, std::greater(),
                             [](const PortNeed& need) { return std::pair(need.urgent, need.qty); });
    // The limit falls with the trim: 8, 6, 4, then 3, as 8 - 6 = 2 is raised to the floor. Taking
    // the smaller of limit and count keeps the resize from adding blank needs to a short list.
    needs.resize(Min(Count(needs), Max(8 - 2 * trim, 3)));

    FCard card{"City Needs"};
    card.Para(needs.empty() ? "No shortages are reported right now."
                            : "The city lacks these goods (★ = quantity wanted, ! = urgent):",
              pPale);
    for (const PortNeed& need : needs)
        card.Para(NeedLine(port, need), need.urgent ? pOrange : White);
    return card;
}

FCard InvestmentsCard(const PortData& port) {
    const int bars = BarsHeld();
    const bool welcome = TakesBullion(port);
    FCard card{"City Investments"};
    card.Para(
        "Only Nation Treasury Bullion (crown_bullion, bought in the Capital palace) is accepted. "
        "Gold and goods cannot be invested.",
        pOrange, true);
    card.Para(Format("Bullion in your hold: {0} · worth {1} gold of development per bar", bars,
                     BarPrice()),
              White, true);
    card.Para(Reported("Your investment this week", "{0} bars", RecordOf(port).WeeklyInvest),
              pPale);
    // The port's refusal outranks an empty hold: advice to buy bars would not help where they are
    // turned away.
    if (!welcome) {
        card.Para(std::string(BullionRefusedHere), pOrange);
    } else if (bars <= 0) {
        card.Para("Buy bars at the Treasury of your capital palace.", pPale);
    }
    // Five bars must be in the hold for the middle button, one is enough for the others. None
    // works in a port that refuses bullion.
    card.Btns(InvestOne, {{"Invest +1", welcome && bars >= 1, gGreen},
                          {"Invest +5", welcome && bars >= 5, gGreen},
                          {"Invest All", welcome && bars >= 1, gGreen}});
    return card;
}

std::string LeadingInvestor(const Wire::Governor& record) {
    if (record.TopInvestor.empty()) return "none yet";
    // A negative TopInvest means no figure, so the name stands alone.
    return Format(record.TopInvest >= 0 ? "{0} · {1} bars" : "{0}", record.TopInvestor,
                  record.TopInvest);
}

FCard OfficeCard(const Wire::Governor& record) {
    FCard card{"Governorship Office"};
    card.Para(
        "The top weekly investor of a port becomes its City Governor, as the court offices go to "
        "the top contributors.",
        White, true);
    card.Para(Reported("Your weekly standing", "unranked · {0} bars", record.WeeklyInvest), pPale);
    card.Para("Leading investor: " + LeadingInvestor(record), pPale);
    card.Para("Required rank: " + (record.RankReq.empty() ? "to be decided" : record.RankReq),
              pPale);
    card.Para(
        "Governor powers will appear here when the server starts the weekly governor election.",
        pPale);
    return card;
}

FCard InfluenceCard(const PortData& port, int trim) {
    // Both sources list the largest share first.
    std::vector<std::pair<std::string, float>> shares = RecordOf(port).Infl;
    // Local shares stand in only in offline play. Online, an empty report stays empty rather than
    // being filled with the simulation's guess.
    if (shares.empty() && !Remote::On) {
        for (const InflShare& share : InflShares(Sim(), port))
            shares.emplace_back(share.nation, share.percent);
    }
    // Cutting the tail drops the smallest shares only because the list is already in order. The
    // limits are 7, 5, 3 and 3 for trims 0 to 3.
    shares.resize(Min(Count(shares), Max(7 - 2 * trim, 3)));

    FCard card{"Nation Influence"};
    card.Para(
        shares.empty() ? "No influence reported here yet." : "Share of influence over this port:",
        pPale);
    for (const auto& [nation, percent] : shares)
        card.Flag(nation, percent);
    return card;
}

}  // namespace

std::vector<FCard> GovernorCards(const PortData& port, int trim) {
    std::vector cards{PoliticsCard(port), NeedsCard(port, trim), InvestmentsCard(port),
                      OfficeCard(RecordOf(port))};
    if (GovernorFlagsUi) cards.push_back(InfluenceCard(port, trim));
    return cards;
}

std::vector<FCard> NationDevCards(const PortData& port) {
    const Wire::Governor& record = RecordOf(port);
    FCard card{"Nation Development"};
    card.Para(NationLine(port), White, true);
    // Tells three cases apart: below zero the tier is unknown, zero means no nation, and from 1 up
    // there is a tier to show. Only the last goes on to the detailed records.
    if (record.NatTier <= 0) {
        card.Para(record.NatTier < 0
                      ? "Nation Tier: not reported yet"
                      : "This port belongs to no nation: there is no Nation Tier here.",
                  pPale);
        return {card};
    }
    card.Para(Format("Nation Tier: {0}", record.NatTier), pGold, true);
    // The player's culture decides, whatever his standing here. The comparison ignores case, so a
    // different spelling of capitals does not make him a foreigner.
    if (!EqualsIgnoreCase(NationOf(port), Me().culture)) {
        card.Para(
            "Detailed national development records are classified and unavailable to subjects of "
            "foreign powers.",
            pOrange, true);
    } else if (record.NatInfo.empty()) {
        card.Para("The detailed records of your nation are not reported by this server.", pPale);
    } else {
        // The card begun above is handed over with its heading lines. It is moved from, so this
        // branch must return at once and not reach the return below.
        return NationReportCards(std::move(card), record.NatInfo);
    }
    return {card};
}

void DrawGovernorFull(const PortData& port) {
    static const std::string Tabs[] = {"Port", "Nation Development"};
    Rect body = BuildingFrame("City Governor", port);
    if (GovernorNationTab) CutTabs(body, Tabs, governorTab);
    if (governorTab == NationTab) {
        DrawFlowCards(
            body, [&](int) { return NationDevCards(port); }, 0, FlowScreen::Nation);
        // Leaves before the investment codes are looked at, as the nation page has no such
        // buttons.
        return;
    }
    const auto cards = [&](int trim) { return GovernorCards(port, trim); };
    switch (DrawFlowCards(body, cards, 3, FlowScreen::Governor)) {
        case InvestOne: return BullionDo(true, 1);
        case InvestFive: return BullionDo(true, 5);
        // The bars are counted again at the click, so the request asks for what the hold contains
        // now.
        case InvestAll: return BullionDo(true, BarsHeld());
    }
}

void ResetGovernor() {
    governorTab = PortTab;
}

}  // namespace Korvane::GameUI
