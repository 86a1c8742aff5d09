/*
 * Binds the player actions whose effects reach past the simulation: purchases with their cost
 * noted, storm choices and chat. Each handler looks up the player by the actor's seat in the
 * roster, passes the work on, and hands back its refusal, where an empty one means that it was
 * done. The two functions that bind are handed the roster and the chat by reference, and their
 * lambdas capture those objects themselves, so the handlers go on working after the binding has
 * returned.
 */
#include "server/server_actions.h"

#include "protocol/actions.h"
#include "server/chat_room.h"
#include "server/heavy_weather.h"
#include "server/page_actions.h"
#include "server/roster.h"
#include "simulation/core/trade.h"

namespace Korvane::Server {
namespace {

namespace Actions = Wire::Actions;

// The cost is measured as the fall in gold across Buy, so no price is worked out a second time
// here. Both readings must therefore come before the call. A refusal leaves the average as it was.
Refusal BuyAndNoteCost(WorldSim& sim, Player& player, const std::string& good, int qty) {
    Captain& captain = *player.captain;
    const double held = captain.Cargo(good);
    const double goldBefore = captain.gold;
    if (Refusal refusal = Buy(sim, captain, good, qty)) return refusal;
    // Kept whole, so that the units in the hold add up to what was paid for them.
    double& average = player.profile.avgCost[good];
    // Ten units held at an average of 5, and ten more bought for 70, give (5 * 10 + 70) / 20 = 6.
    // With none held, an old average weighs nothing.
    average = (average * held + goldBefore - captain.gold) / Max(captain.Cargo(good), 1);
    return std::nullopt;
}

void BindChat(ActionDispatcher& actions, const Roster& roster, ChatRoom& chat) {
    actions.Bind(Actions::ChatHistory, [&](const Actor& actor) {
        // Only a wish is noted on the client here; no history is sent by this handler.
        roster.Of(actor.seat).client->wantsChatHistory = true;
        return Refusal();
    });
    actions.Bind(Actions::ChatSend, [&](const Actor& actor, std::string_view channel,
                                        std::int64_t to, std::string_view text) {
        return chat.Say(roster.Of(actor.seat), channel, to, text);
    });
    actions.Bind(Actions::ChatMute, [&](const Actor& actor, std::int64_t number) {
        return chat.Mute(roster.Of(actor.seat), number);
    });
    actions.Bind(Actions::ChatUnmute, [&](const Actor& actor, std::int64_t number) {
        chat.Unmute(roster.Of(actor.seat), number);
        return Refusal();
    });
    actions.Bind(Actions::ChatReport,
                 [&](const Actor& actor, std::int64_t number, std::string_view reason) {
                     return chat.Report(roster.Of(actor.seat), number, reason);
                 });
}

}  // namespace

void BindServerActions(ActionDispatcher& actions, const Roster& roster, ChatRoom& chat) {
    actions.Bind(Actions::Buy, [&](const Actor& actor, const std::string& good, int qty) {
        return BuyAndNoteCost(actor.sim, roster.Of(actor.seat), good, qty);
    });
    actions.Bind(Actions::StormMode, [&](const Actor& actor, int mode) {
        return ChooseStormMode(roster.Of(actor.seat), mode);
    });
    actions.Bind(Actions::StormRule, [&](const Actor& actor, int rule) {
        return SetStormRule(roster.Of(actor.seat), rule);
    });
    BindChat(actions, roster, chat);
    BindPageActions(actions, roster);
}

}  // namespace Korvane::Server
