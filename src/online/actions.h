// One typed function for each action of protocol/action_table.inc, for the player's captain:
//
//     if (const Refusal refusal = Actions::Buy("fish", 10)) Say(*refusal);
//
// Online it sends the action, and the only refusal is "Not connected."; the server's own comes
// later as a toast. Otherwise it runs the action's rule in WorldSim::I.
#pragma once

#include "model/refusal.h"
#include "protocol/action_signature.h"

namespace Korvane::Actions {

[[nodiscard]] Refusal Perform(Wire::Action action);

template <class... Arguments>
struct Performer {
    Wire::Signature<Arguments...> signature;

    [[nodiscard]] Refusal operator()(Wire::Passed<Arguments>... values) const {
        return Perform(signature(values...));
    }
};

template <class... Arguments>
Performer(Wire::Signature<Arguments...>) -> Performer<Arguments...>;

#define GAME_ACTION(name, rule, ...) inline constexpr Performer name{Wire::Actions::name};
#include "protocol/action_table.inc"
#undef GAME_ACTION

}  // namespace Korvane::Actions
