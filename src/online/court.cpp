/*
 * Sends the player's palace and guild requests as actions whose first argument is a word, and
 * turns the marque tags in the shared state into text about other fleets. While On is set, rank,
 * quest and bullion requests go through PalaceAct to QvSend; otherwise they go to the matching
 * local actions. The info requests are spaced out by the time of the last one, kept per
 * institution and forgotten when the session resets. MrqTagOf is the common source of both the
 * label and the warning.
 */
#include "online/court.h"

#include "core/format.h"
#include "online/actions.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "online/switches.h"

namespace Korvane::Remote {
namespace {

// In RealTime seconds; empty means not asked yet in this session, so the first request is not held
// back.
std::optional<double> lastPalaceReq;
std::optional<double> lastGuildReq;

Refusal QvSend(std::string_view method, std::string_view word,
               std::initializer_list<std::string> more) {
    // The word comes first and the rest follow in order: "quest" with {"2"} gives the arguments
    // "quest", "2".
    Wire::Action action{.name = std::string(method), .arguments = {std::string(word)}};
    action.arguments.insert(action.arguments.end(), more);
    return Actions::Perform(std::move(action));
}

// A request that fails is not reported: the screen asks again.
void AskForInfo(std::string_view method, std::optional<double>& last, bool force) {
    constexpr double LeastSeconds = 1.5;
    // After a request at 10.0 s, unforced calls do nothing up to and including 11.5 s.
    if (!force && last && RealTime() - *last <= LeastSeconds) return;
    // Set before sending and whatever the outcome, so a request that fails is held back like any
    // other, and a forced one restarts the wait.
    last = RealTime();
    QvSend(method, "info", {});
}

std::string Quota() {
    const std::optional<Wire::MarqueLetter>& letter = State().marques.own;
    // With 2 of 5 left this gives "2/5"; without a letter of his own, "?".
    return letter ? Format("{0}/{1}", letter->quotaLeft, letter->quota) : "?";
}

}  // namespace

bool CourtOk(CourtOperation operation) {
    using enum CourtOperation;
    // Offline everything is allowed. Online, rank and the two quest operations are too, while
    // gift, fine and title depend on CourtNet.
    return !On || operation == Rank || operation == Quest || operation == QuestAbandon ||
           CourtNet();
}

// The palace's own requests go to the server as palace actions, and to the crown's rules offline.
Refusal CourtOp(CourtOperation operation, int argument) {
    // Checked here as well, so an operation that is not served is refused even if a screen offers
    // it.
    if (!CourtOk(operation)) return "Not available online yet.";
    switch (operation) {
        case CourtOperation::Rank: return On ? PalaceAct("rank") : Actions::RequestNoble();
        case CourtOperation::Quest:
            return On ? PalaceAct("quest", {ToText(argument)}) : Actions::TakeCrownQuest(argument);
        case CourtOperation::QuestAbandon:
            return On ? PalaceAct("quest_abandon") : Actions::AbandonCrownQuest();
        // Gift, fine and title take the same path online and offline, unlike the three above.
        case CourtOperation::Gift: return Actions::Gift(argument);
        case CourtOperation::Fine: return Actions::PayFine();
        case CourtOperation::Title: return Actions::RequestTitle();
    }
    // Reached only with a value outside the enumeration.
    return "Unknown action.";
}

Refusal BullionOp(bool invest, int bars) {
    // Online the flag picks the word and the bars follow as text; offline it picks one of two
    // local actions.
    if (On) return PalaceAct(invest ? "invest_bullion" : "bullion", {ToText(bars)});
    return invest ? Actions::InvestBullion(bars) : Actions::BuyCrownBullion(bars);
}

Refusal PalaceAct(std::string_view word, std::initializer_list<std::string> more) {
    return QvSend(Wire::Actions::palace_act.name, word, more);
}

Refusal GuildAct(std::string_view word, std::initializer_list<std::string> more) {
    return QvSend(Wire::Actions::guild_act.name, word, more);
}

void PalaceInfo(bool force) {
    AskForInfo(Wire::Actions::palace_act.name, lastPalaceReq, force);
}

void GuildInfo(bool force) {
    AskForInfo(Wire::Actions::guild_act.name, lastGuildReq, force);
}

char MrqTagOf(const Captain& fleet) {
    // With HeraldOn off no contact is looked up, so fleets have no tag and both texts below stay
    // empty.
    const Contact* contact = HeraldOn ? ContactOf(fleet) : nullptr;
    char found = Wire::MarqueTag::None;
    if (!contact) return found;
    for (const auto& [number, tag] : State().marques.tags) {
        // The search runs to the end, so if a number is listed twice the last tag counts.
        if (number == contact->Number()) found = tag;
    }
    return found;
}

std::string MrqLabel(const Captain& fleet) {
    switch (MrqTagOf(fleet)) {
        // The two leading spaces set the label off from the fleet's name, which it follows.
        case Wire::MarqueTag::Privateer: return "  [Privateer]";
        case Wire::MarqueTag::HuntingYou: return "  [Hunting You]";
        case Wire::MarqueTag::Prize: return "  [Marque Prize " + Quota() + "]";
        default: return {};
    }
}

std::optional<std::string> MrqConsequences(const Captain& fleet) {
    switch (MrqTagOf(fleet)) {
        case Wire::MarqueTag::Privateer:
            return "Consequences: [Privateer] Legitimate target under your Letter of Marque: NO "
                   "pirate mark, NO reputation loss, Crown bounty awarded.";
        case Wire::MarqueTag::HuntingYou:
            return "WARNING [Hunting You]: this privateer holds a Letter of Marque against your "
                   "nation in this region. It may attack you; attacking it is lawful.";
        case Wire::MarqueTag::Prize:
            return "Consequences: [Marque Prize - Quota " + Quota() +
                   "] Valid prize under your Letter of Marque in this region: NO pirate mark, 10x "
                   "reduced reputation penalty (consumes 1 patent quota).";
        default: return std::nullopt;
    }
}

void ConnectCourt(RemoteWorld& link) {
    // Without this, the first unforced request of a new session could be held back by one from the
    // session before.
    link.events.sessionReset.Connect([] { lastPalaceReq = lastGuildReq = std::nullopt; });
}

}  // namespace Korvane::Remote
