/*
 * Turns gold into standing, influence and Diplomacy experience. A purchase moves gold from the
 * captain to the nation's treasury and bars into his hold; investing later takes the bars out and
 * credits the port. Gifts and purchases share WinFavour, so both are rewarded by one formula. Each
 * order makes its checks before it changes anything, and the ledgers record the bars and their
 * value.
 */
#include "simulation/player/bullion.h"

#include "core/format.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/experience.h"
#include "model/goods.h"
#include "model/quest_text.h"
#include "simulation/core/inflation.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/fleet_changes.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr std::string_view NoPalaceMsg = "The palace admits only in the capital.";
constexpr std::string_view NoBarsMsg = "Choose the number of bars.";
constexpr std::string_view NoCharacterMsg = "no character";
constexpr float GoldForAPointOfStanding = 50;

// With `worth` 1, 500 gold gives 500 / 50 = 10 points; a CourtDiplomacy of 1 would raise that to
// 15.
float StandingFor(const Captain& captain, int gold, float worth) {
    return worth * static_cast<float>(gold) / GoldForAPointOfStanding *
           (1 + 0.5f * CourtDiplomacy(captain));
}

void WinFavour(const WorldSim& sim, Captain& captain, const PortData& capital, int gold,
               float worth) {
    Access::Gain(captain, capital.culture, StandingFor(captain, gold, worth), sim.clock);
    // 1,000 gold earns 10 + 5 = 15 experience, and from 5,500 gold on the cap of 60 applies.
    AddXp(captain, Skill::Diplomacy, Min(static_cast<float>(gold) / 100 + 5, 60), sim.clock);
}

}  // namespace

// Must not fall below 1, because BuyCrownBullion divides the captain's gold by it.
int BarPrice() {
    return Max(RoundToInt(Eco::CrownBullion().price), 1);
}

float StandingPerBar(const Captain& captain) {
    return StandingFor(captain, BarPrice(), BullionRepMul);
}

// Accepted in any nation's capital, and the favour goes to that capital's culture. While
// PalaceBullionOnly is set, it is refused before anything else is looked at.
Refusal Gift(WorldSim& sim, Captain& captain, int gold) {
    if (PalaceBullionOnly) return Refusal(BullionMsgNoGift);
    Refusal refusal;
    const PortData* capital = HereInCapital(sim, captain, refusal, NoPalaceMsg);
    if (!capital) return refusal;
    if (gold < 1) return "Choose the amount of the gift.";
    if (captain.gold < gold) return Refusal(NoGoldMsg);

    captain.gold -= gold;
    WinFavour(sim, captain, *capital, gold, 1);
    return std::nullopt;
}

Refusal BuyCrownBullion(WorldSim& sim, Captain& captain, int bars) {
    if (captain.isBot) return Refusal(NoCharacterMsg);
    Refusal refusal;
    const PortData* capital = HereInCapital(sim, captain, refusal, NoPalaceMsg);
    if (!capital) return refusal;
    // The palace turns a debtor away at its door.
    if (captain.Debtor()) return QText::Debtor();
    if (capital->culture != captain.culture) {
        return "Crown bullion is sold only at the palace of your own nation.";
    }
    if (bars < 1) return Refusal(NoBarsMsg);
    const int freeHold = Hold(captain) - captain.CargoUsed();
    if (freeHold < 1) return "The hold is full.";
    // The smallest of the wish, the room and the means: asked for 10 with room for 6 and gold for
    // 4, the palace sells 4. The first two are at least 1 by now, so a result below 1 can only
    // mean too little gold.
    const int bought = std::min({bars, freeHold, captain.gold / BarPrice()});
    if (bought < 1) return Format("Not enough gold: a bar costs {0}.", BarPrice());

    const int cost = bought * BarPrice();
    captain.gold -= cost;
    captain.cargo[Eco::CrownBullion().id] += bought;
    sim.NationTreasury[capital->culture] += cost;
    WinFavour(sim, captain, *capital, cost, BullionRepMul);
    sim.ledgers.BullionBought += bought;
    sim.ledgers.BullionGoldIn += cost;
    return std::nullopt;
}

Refusal InvestBullion(WorldSim& sim, Captain& captain, int bars) {
    if (captain.isBot) return Refusal(NoCharacterMsg);
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    const int carried = captain.Cargo(Eco::BullionId);
    if (carried < 1) return "You carry no Crown Investment Bullion.";
    if (bars < 1) return Refusal(NoBarsMsg);
    // A standing of exactly -20 is still accepted.
    if (captain.Rep(port->culture) < BullionInvestMinRep) {
        return port->name + " is not friendly to you: the harbour master refuses the bullion.";
    }

    // Asking for more than he carries invests all he has instead of failing.
    const int invested = Min(bars, carried);
    const double value = static_cast<double>(invested) * BarPrice();
    captain.Unload(Eco::CrownBullion().id, invested);
    // Ten bars at 300 are worth 3,000: the fund gets 3,000, the influence is reckoned from 300,
    // and the experience is 15 + 2 = 17, with a cap of 40.
    State(sim, *port).devFund += BullionPortMul * value;
    Infl(sim, captain, *port, value * BullionInflEff);
    AddXp(captain, Skill::Diplomacy, Min(static_cast<float>(value) / 200 + 2, 40), sim.clock);
    sim.ledgers.BullionInvested += invested;
    sim.ledgers.BullionGoldInvested += value;
    return std::nullopt;
}

}  // namespace Korvane
