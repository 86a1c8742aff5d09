// A caravan's money, and its standing orders: its name, the armada, disbanding, and the changes
// that wait for its return.
#include "core/format.h"
#include "core/text.h"
#include "model/command.h"
#include "online/actions.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "ui/game/dialogs.h"
#include "ui/game/flow_cards.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/caravan_screens.h"

namespace Korvane::GameUI {
namespace {

constexpr int KeptInPurse = CarBudgetMin;  // a withdrawal leaves the stake at least this
// Caps the cancel buttons as well as the lines: row codes run from CancelOne up to CancelOne + 11,
// and CarOrdersTab checks against the same constant.
constexpr int MostListed = 12;

// DrawFlowCards hands back the code of the tapped button. Btns gets just the code of its first
// button and numbers the rest upward from it, so the enumerators must stand in the order of the
// buttons in BudgetCard: 20, 21 and 22 are the three withdrawals from left to right.
enum TreasuryCode {
    Deposit1k = 10,
    Deposit10k,
    Withdraw1k = 20,
    Withdraw10k,
    WithdrawAll,
    Collect = 50
};
// CancelOne is a base to which WaitingCard adds the row's index, so it stays the highest code here
// and nothing may be placed above it within MostListed.
enum OrdersCode { Armada = 10, Disband, CancelAll = 20, CancelOne = 30 };

// Two limits hold at once: the gold really in the purse, and the part of the stake above the
// minimum. With a minimum of 1000, a purse of 3000 and a stake of 2500 give 1500; a purse of 400
// and a stake of 5000 give 400. A stake at the minimum gives 0, and the outer Max keeps a smaller
// one from going negative.
int Available(const Captain& caravan) {
    return Max(0, Min(caravan.gold, caravan.stake - KeptInPurse));
}

// Takes no canEdit, unlike BudgetCard: profit can be collected while orders are closed to the
// player.
FCard ProfitCard(const Captain& caravan) {
    const int profit = caravan.carProfit;
    FCard card{"Profit wallet"};
    card.Para(Format("Profit ready: {0} gold", profit), profit >= 1 ? pProfit : pPale);
    card.Para(profit > 0 ? "Everything the caravan earned above its operating budget. It goes "
                           "straight to your purse."
                         : "Nothing to collect yet: the caravan puts what it earns above its "
                           "operating budget here.",
              pPale);
    if (profit >= 1) {
        card.Btn(Collect, Format("Collect Profit (+{0} g)", profit), true, gGreen);
    } else {
        // The button stays in place, greyed, when there is nothing to collect, so the card keeps
        // its shape.
        card.Btn(Collect, "Collect Profit", false, gSteel);
    }
    return card;
}

// The views point at string literals, so a caller may keep them. Fine, and any value without a
// case, reads as in order.
std::string_view FundsText(CaravanFunds funds) {
    switch (funds) {
        case CaravanFunds::Out: return "The purse is EMPTY: the caravan waits in port.";
        case CaravanFunds::Low: return "The purse is low: the caravan heads home.";
        default: return "The purse is in order.";
    }
}

FCard BudgetCard(const Captain& player, const Captain& caravan, bool canEdit) {
    FCard card{"Operating budget of " + caravan.name};
    card.Para(Format("Budget: purse {0} / stake {1} gold (allowed {2}..{3}) · voyages {4}",
                     caravan.gold, caravan.stake, CarBudgetMin, CarBudgetMax, caravan.voyagesDone),
              pGold);
    card.Para(Format("You have {0} gold. ", player.gold) + std::string(FundsText(caravan.carFunds)),
              caravan.carFunds == CaravanFunds::Fine ? pPale : pOrange);
    card.Para(
        "A deposit raises the budget (up to 100,000); a withdrawal takes gold back to you "
        "but never below 1,000 (the caravan keeps a reserve for wages while it sails).",
        pPale);
    const bool room = caravan.stake < CarBudgetMax;
    card.Btns(Deposit1k, {{"Deposit 1000", canEdit && room && player.gold >= 1000, gGreen},
                          {"Deposit 10000", canEdit && room && player.gold >= 10000, gGreen}});
    // The first two buttons need their whole sum to be available, while "Withdraw max" needs one
    // gold piece. With 1500 available, 1000 and max can be tapped and 10000 can't.
    const int avail = Available(caravan);
    card.Btns(Withdraw1k, {{"Withdraw 1000", canEdit && avail >= 1000, pBronze},
                           {"Withdraw 10000", canEdit && avail >= 10000, pBronze},
                           {"Withdraw max", canEdit && avail > 0, pBronze}});
    return card;
}

FCard StatusCard(const Captain& player, const Captain& caravan, bool canEdit) {
    FCard card{"Status"};
    std::string where = RoleNm(static_cast<int>(caravan.carRole)) + " · " + CarWhere(caravan);
    // A state without a name is left out, so the line doesn't end in a bare separator.
    if (const std::string_view state = StateName(caravan.state); !state.empty()) {
        where += " · " + std::string(state);
    }
    card.Para(where, Colors::White, true);
    std::string home = "Capital: " + PortNm(caravan.homePort);
    if (CarAtHomeUi(caravan)) home += " · the caravan is home";
    // Disbanding is tested first because it includes the return: with both flags set, the line
    // names the disbanding.
    if (caravan.disband) {
        home += " · ORDER: return and disband";
    } else if (caravan.recall) {
        home += " · ORDER: return to the capital";
    }
    card.Para(home, pPale);
    if (caravan.carFunds == CaravanFunds::Out) {
        card.Para("Out of funds: deposit gold on the Treasury tab.", pOrange, true);
    } else if (caravan.carFunds == CaravanFunds::Low) {
        card.Para("Low funds: it heads home.", pOrange, true);
    }
    if (!caravan.carLog.empty()) card.Para("Last event: " + caravan.carLog, pPale);
    // Leadership is rounded down before it is both shown and passed to ArmadaCap, so the card's
    // number and its limit agree: 99.6 shows as 99 and is judged as 99.
    const int lead = FloorToInt(Remote::LeadPts(player));
    const int armNow = Remote::ArmadaNow(Sim(), player);
    const int armCap = ArmadaCap(static_cast<float>(lead));
    // Compares identity, not ids. An expired or unset escortOf locks to null, which can't equal
    // the player's address, so it counts as not attached.
    const bool inArmada = caravan.escortOf.lock().get() == &player;
    card.Para(Format("Admiral Armada {0}/{1} fleets (Leadership {2}: 90 → 2, 100 → 3, 110 → 4).",
                     armNow, armCap, lead),
              inArmada ? pGold : pPale);
    // The capital's admiralty, which disbands a caravan, turns a debtor away.
    const Refusal shut = AdmiraltyShut(player);
    if (shut) card.Para(*shut, pOrange);
    // A full armada blocks attaching but not detaching, or the player could not free a place.
    // Disbanding also needs the admiralty to be open to him.
    card.Btns(Armada, {{inArmada ? "Detach from Armada" : "Attach to Armada",
                        canEdit && (inArmada || armNow < armCap), gSteel},
                       {"Disband caravan", canEdit && !shut, gRed}});
    return card;
}

// Expects the rows in the order CarPend gave them, because a button's code carries the row's index
// and nothing else of the order.
FCard WaitingCard(const Captain& caravan, bool canEdit, const std::vector<PendRow>& pend) {
    if (pend.empty()) {
        FCard card{"No waiting orders"};
        card.Para("Changes made while the caravan is away wait here and apply when it is back in " +
                      PortNm(caravan.homePort) + ".",
                  pPale);
        return card;
    }
    FCard card{Format("Waiting orders ({0})", Count(pend))};
    // The title counts all the orders, but at most MostListed get a line and a button. With 15
    // waiting, the card says 15 and lists 1 to 12; "Cancel all" still reaches the rest.
    for (int i = 0; i < Min(Count(pend), MostListed); ++i) {
        card.Para(Format("{0}. {1}", i + 1, CarPendLine(pend[i])), pOrange);
        card.Btn(CancelOne + i, "Cancel this order", canEdit, pBronze);
    }
    if (Count(pend) > 1) card.Btn(CancelAll, "Cancel all", canEdit, gRed);
    return card;
}

void AskDisband(const Captain& caravan) {
    // The callback keeps its own copy of the id, not a reference to the caravan, which may be gone
    // by the time the player answers.
    const std::string caravanId = caravan.id;
    AskYesNo("Disband " + caravan.name + "?",
             "The caravan returns to " + PortNm(caravan.homePort) +
                 "; its ships go to the reserve, its gold and cargo to you.\nDisband it?",
             [caravanId] { Do(Actions::RecallCaravan(caravanId)); });
}

// The name field, and its two buttons.
void RenameRow(Rect& area, const Captain& caravan) {
    CaravanView& ui = caravanUi;
    // Loads the label just when another caravan comes up; doing it on each draw would wipe what
    // the player is typing. An unset cuRenId differs from every id, so the first draw loads too.
    if (ui.cuRenId != caravan.id) {
        ui.cuRenId = caravan.id;
        ui.cuRenText = caravan.carLabel;
    }
    const float k = FixK();
    Rect row = CutTop(area, 8, 1);
    // The smaller of 16 units and a fifth of the row is found in pixels, then divided by k because
    // the cutting helpers take units. With k = 2 and a row 100 wide, the choice is between 32 and
    // 20, so the buttons are 10 units wide.
    const float buttonW = Min(16 * k, 0.2f * row.width) / k;
    // Each cut shortens the row from the right, so Reset ends up outermost, Save beside it, and
    // the field takes what is left.
    const Rect reset = CutRight(row, buttonW, 1);
    const Rect save = CutRight(row, buttonW, 1);
    LineEdit& field = ui.cuRenField;
    // cuRenText is the lasting copy of the text: it goes into the field before the field is drawn
    // and is read back after, so a change made to it elsewhere shows up.
    field.text = ui.cuRenText;
    field.Field(row, static_cast<float>(RoundToInt(row.height / 2)));
    ui.cuRenText = field.text;
    const std::string trimmed(Trim(ui.cuRenText));
    // Compares the trimmed text, so added spaces alone don't enable Save. On a refusal the typed
    // text stays for the player to correct; on success the trimmed form replaces it.
    if (Btn(save, "Save", trimmed != caravan.carLabel, gGreen, 14)) {
        if (const Refusal refusal = Actions::CarRename(caravan.id, trimmed)) {
            Say(*refusal);
        } else {
            ui.cuRenText = trimmed;
        }
    }
    // An empty label is how a name is taken back: CarLbl then shows the caravan's own name.
    // Without a label there is nothing to reset.
    if (Btn(reset, "Reset", !caravan.carLabel.empty(), gSteel)) {
        Do(Actions::CarRename(caravan.id, ""));
        ui.cuRenText.clear();
    }
}

}  // namespace

// Cards are rebuilt from the caravan on each draw, and the tapped button's code becomes one
// action. Deposits and withdrawals share CarGold, told apart by the sign of the amount.
void CarTreasuryTab(const Rect& area, const Captain& player, const Captain& caravan, bool canEdit) {
    const auto cards = [&](int) {
        return std::vector{ProfitCard(caravan), BudgetCard(player, caravan, canEdit)};
    };
    const int code = DrawFlowCards(area, cards, 0, 43);
    std::string amount;
    switch (code) {
        // Leaves before CarGold, since the profit wallet is separate from the operating budget and
        // has its own action and message.
        case Collect: return CarDoCollect(player, caravan);
        case Deposit1k: amount = "1000"; break;
        case Deposit10k: amount = "10000"; break;
        case Withdraw1k: amount = "-1000"; break;
        case Withdraw10k: amount = "-10000"; break;
        // Uses the same Available as the button did, so the sum sent is the one that enabled it:
        // 1500 available becomes "-1500".
        case WithdrawAll: amount = Format("-{0}", Available(caravan)); break;
        default: return;
    }
    if (const Refusal refusal = Actions::CarGold(caravan.id, amount)) Say(*refusal);
}

void CarOrdersTab(const Rect& area, const Captain& player, const Captain& caravan, bool canEdit,
                  const std::vector<PendRow>& pend) {
    Rect rest = area;
    // Must come before the cards: it cuts its row off the top of rest, and the cards fill the
    // remainder.
    RenameRow(rest, caravan);
    const auto cards = [&](int) {
        return std::vector{StatusCard(player, caravan, canEdit),
                           WaitingCard(caravan, canEdit, pend)};
    };
    const int code = DrawFlowCards(rest, cards, 0, 44);
    // A negative code means that no button was tapped.
    if (code < 0) return;
    if (code == Armada) {
        const bool inArmada = caravan.escortOf.lock().get() == &player;
        return Do(inArmada ? Actions::ArmadaDetach(caravan.id) : Actions::ArmadaAttach(caravan.id));
    }
    if (code == Disband) return AskDisband(caravan);
    // CarCancel takes a row number as text, and "-1" stands for all the rows.
    if (code == CancelAll) return Do(Actions::CarCancel(caravan.id, "-1"));
    // Turns the code back into the zero-based row of pend: 33 becomes "3", the order listed as
    // number 4.
    if (code >= CancelOne && code < CancelOne + MostListed) {
        Do(Actions::CarCancel(caravan.id, std::to_string(code - CancelOne)));
    }
}

}  // namespace Korvane::GameUI
