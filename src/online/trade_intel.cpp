/*
 * Keeps one question about a good, with its latest answer, in the shared `intel` state. A request
 * or purchase goes out as an action whose sequence number is remembered; the result claims that
 * number, while the answer itself comes as a separate line. Resetting the session clears all of
 * it.
 */
#include "online/trade_intel.h"

#include "online/journal.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "online/switches.h"
#include "protocol/action_signature.h"

namespace Korvane::Remote {
namespace {

void OnTipsAnswered(const std::string& error) {
    intel.IntelBuySeq = 0;
    if (!error.empty()) {
        intel.IntelErr = ServerErrorText(error);
        return Say(intel.IntelErr);
    }
    Say("Hot tips bought.");
    // The answer may come before the purchase's result. If the version was 4 at the purchase and
    // is 5 now, it is already here; if it is still 4, it is asked for.
    const bool tipsCame = intel.IntelVer != intel.intelVerAtBuy;
    if (!tipsCame) RequestTradeIntel(intel.answer.good, intel.answer.mode, intel.IntelRegion);
}

// On success the wait goes on until the line itself comes.
void OnRequestAnswered(const std::string& error) {
    intel.IntelReqSeq = 0;
    if (error.empty()) return;
    intel.IntelWait = false;
    // A denial is kept as a flag of its own and leaves the error text empty.
    intel.IntelDenied = error == Wire::Result::Denied;
    if (!intel.IntelDenied) intel.IntelErr = error;
}

bool IntelOnRes(const Wire::Result& result) {
    // Zero marks a number that is not awaited, so a result with zero must not match the idle
    // fields.
    if (result.seq == 0) return false;
    if (result.seq == intel.IntelBuySeq) {
        OnTipsAnswered(result.error);
    } else if (result.seq == intel.IntelReqSeq) {
        OnRequestAnswered(result.error);
    } else {
        return false;
    }
    return true;
}

void IntelApply(Wire::Intel answer) {
    intel.answer = std::move(answer);
    intel.IntelDenied = false;
    intel.IntelWait = false;
    intel.IntelErr.clear();
    ++intel.IntelVer;
}

}  // namespace

void RequestTradeIntel(std::string good, std::string_view mode, std::string region) {
    intel.IntelErr.clear();
    if (good.empty()) return;
    // Anything but "sell" becomes "buy". This also frees `mode` from intel.answer.mode, which it
    // may view and which is replaced below.
    mode = mode == Wire::Intel::Sell ? Wire::Intel::Sell : Wire::Intel::Buy;
    // A new question drops the old answer at once, while repeating the same one keeps it until the
    // next arrives.
    if (good != intel.answer.good || mode != intel.answer.mode || region != intel.IntelRegion) {
        intel.answer = {.good = good, .mode = std::string(mode)};
        intel.IntelRegion = region;
    }
    intel.IntelDenied = false;

    const auto within = region.empty() ? std::nullopt : std::optional<std::string_view>(region);
    const Refusal failure = Act(Wire::Actions::TradeIntel(good, mode, within));
    intel.IntelWait = !failure;
    if (failure) {
        intel.IntelErr = *failure;
        return;
    }
    // Read right after Act, before another action can take a newer number. A later request
    // overwrites it, and the earlier result is then no longer claimed here.
    intel.IntelReqSeq = LastActSeq();
    intel.IntelReqT = RealTime();
}

void BuyTradeTips(std::string_view good) {
    const Refusal failure = Act(Wire::Actions::BuyTradeTips(good));
    intel.IntelErr = failure.value_or("");
    if (failure) return;
    intel.IntelBuySeq = LastActSeq();
    intel.intelVerAtBuy = intel.IntelVer;
}

void ConnectTradeIntel(RemoteWorld& link) {
    link.actions.AddClaimant(IntelOnRes);
    link.dispatcher.OnLine<Wire::Intel>(IntelApply, IntelOn);
    link.events.sessionReset.Connect([] { intel = {}; });
}

}  // namespace Korvane::Remote
