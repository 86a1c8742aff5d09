/*
 * Draws the palace's treasury as a column of cards and carries out what their buttons ask for. The
 * cards are built from the captain's present state, and DrawFlowCards gives back the code of the
 * button that was tapped. DrawTreasuryRoom then turns that code into a payment, a purchase of bars
 * or an investment. The codes are thus the one link between the functions that build buttons and
 * the one that acts on them.
 */
#include "ui/game/port/treasury.h"

#include "model/access.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "online/court.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/bullion.h"
#include "simulation/player/crown_law.h"
#include "ui/game/flow_cards.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/bullion.h"
#include "ui/game/port/flow_screens.h"

namespace Korvane::GameUI {
namespace {

using Colors::White;

// A row of buttons takes consecutive codes from its first. The lots use 40 to 42, so BarLots can
// grow to ten entries before it runs into InvestOne at 50; InvestAll has to follow directly as 51.
enum Code { PayTheFine = 10, BuyBars = 40, InvestOne = 50, InvestAll };
constexpr std::array BarLots{1, 5, 10};  // from BuyBars on

void AddFine(FCard& card, const PortData& port) {
    const int fine = FineCost(Sim(), Me(), port);
    const bool served = Remote::CourtOk(Remote::CourtOperation::Fine);
    card.Para("An attack penalty has been imposed on you. The nation's ports are closed.", pRed,
              true);
    // Needs both a court that takes fines and enough gold. The line below explains just the first
    // case; for the second, the price on the button has to do.
    card.Btn(PayTheFine, Format("Pay the fine · {0}", fine), served && Me().gold >= fine, gSteel);
    if (!served) card.Para("Fines: not available online yet.", pOrange);
}

FCard StandingCard(const PortData& port) {
    const GameClock& clock = Sim().clock;
    const float standing = Me().Rep(port.culture);
    FCard card{"Standing & Fines"};
    card.Para(Format("Standing with {0}: {1} ({2:0})", Access::NationName(port.culture),
                     Access::TierName(standing), standing),
              White, true);
    if (Access::Wanted(Me(), port.culture, clock)) {
        card.Para(Format("WANTED for a grave crime: standing cannot improve for {0:0.0} h",
                         Access::WantedLeftHours(Me(), port.culture, clock)),
                  pOrange, true);
    }
    // Tested apart from the warrant above, so a captain who is both wanted and fined reads both
    // messages.
    if (Access::Fined(Me(), port.culture, clock)) {
        AddFine(card, port);
    } else {
        card.Para(
            "You owe the Crown nothing. Standing improves through honest service: trade, hunting "
            "pirates, discoveries.",
            pPale);
    }
    return card;
}

FCard BullionCard(const PortData& port) {
    const Captain& me = Me();
    // Cargo can exceed the hold's size, and a negative room must not reach the card: 104 units in
    // a hold of 100 give 0 free.
    const int room = Max(Hold(me) - Remote::HoldUsed(me), 0);
    const int affordable = me.gold / BarPrice();
    const bool ownPalace = port.culture == me.culture;
    const float perBar = StandingPerBar(me);

    FCard card{"Crown Investment Bullion"};
    card.Para(Format("Bars of Crown bullion: {0} gold and 1 hold unit each. Standing with {1} "
                     "grows at once, about +{2:0.#} per bar.",
                     BarPrice(), Access::NationName(port.culture), perBar),
              White, true);
    card.Para(Format("Hold space: {0} free of {1} · in the hold: {2} bars · gold: {3}", room,
                     Hold(me), BarsHeld(), me.gold),
              pPale);
    // One reason at most is given, the nation first, then the hold, then the gold, so a lack of
    // gold stays unmentioned while the hold is full.
    if (!ownPalace) {
        card.Para("Bullion is sold only at the palace of your own nation.", pOrange);
    } else if (room < 1) {
        card.Para("The hold is full.", pOrange);
    } else if (affordable < 1) {
        card.Para("Not enough gold for a bar.", pOrange);
    }
    std::vector<FButton> lots;
    // The scarcer of room and gold decides: with room for 7 bars and gold for 6, the lots of 1 and
    // 5 are open and that of 10 is shut. The order of the lots fixes their codes.
    for (const int bars : BarLots)
        lots.push_back(
            {Format("Buy {0}", bars), ownPalace && Min(room, affordable) >= bars, pBrass});
    card.Btns(BuyBars, std::move(lots));
    // Worked out from the same figure as the first line, so the two agree: 0.3 a bar gives +1.5
    // and +3.
    card.Para(Format("+{0:0.#} / +{1:0.#} standing for 5 / 10 bars. Invest the bars into the port "
                     "development in a friendly port.",
                     5 * perBar, 10 * perBar),
              pPale);
    return card;
}

FCard InvestCard(const PortData& port) {
    const bool welcome = TakesBullion(port);
    FCard card{"Invest Crown Bullion"};
    card.Para(Format("{0} bars in the hold. Invest them into the development of {1}: {2} gold of "
                     "development per bar, plus influence of your nation.",
                     BarsHeld(), port.name, BarPrice()),
              White, true);
    if (!welcome) card.Para(std::string(BullionRefusedHere), pOrange);
    // The order matters: the first button answers with InvestOne, the second with the code after
    // it.
    card.Btns(InvestOne, {{"Invest 1", welcome, gGreen},
                          {Format("Invest all ({0})", BarsHeld()), welcome, gGreen}});
    return card;
}

std::vector<FCard> TreasuryCards(const PortData& port) {
    std::vector cards{StandingCard(port), BullionCard(port)};
    // Without bars the card is left out, so "Invest all (0)" is not offered.
    if (BarsHeld() > 0) cards.push_back(InvestCard(port));
    return cards;
}

}  // namespace

void DrawTreasuryRoom(const Rect& body, const PortData& port) {
    const int code = DrawFlowCards(
        body, [&](int) { return TreasuryCards(port); }, 0, FlowScreen::Treasury);
    if (code == PayTheFine) {
        Do(Remote::CourtOp(Remote::CourtOperation::Fine));
        // Follows the payment, so that standing is worked out again after it and not before.
        RefreshStanding(Sim(), Me());
    } else if (HasIndex(BarLots, code - BuyBars)) {
        // Code 41 gives index 1 and so 5 bars. A code outside the lots, such as 50 with its index
        // of 10, fails HasIndex and falls through to the next test.
        BullionDo(false, BarLots[code - BuyBars]);
    } else if (code == InvestOne || code == InvestAll) {
        // The flag tells investing from buying. "All" is counted at the moment of the tap, not
        // taken from the button's label.
        BullionDo(true, code == InvestOne ? 1 : BarsHeld());
    }
}

}  // namespace Korvane::GameUI
