// Carries out actions: finds the rule that action_table.inc names, reads its arguments and runs
// it. The server does so for every "act" line; the client does when it is not online.
#pragma once

#include "model/refusal.h"
#include "protocol/action_signature.h"

#include <functional>
#include <map>
#include <string_view>

namespace Korvane {

class WorldSim;
struct Seat;

// Who acts, and in which world.
struct Actor {
    WorldSim& sim;
    Seat& seat;
};

class ActionDispatcher {
public:
    static constexpr std::string_view BadArguments = "Bad arguments.";

    // Starts with the rules of the table.
    ActionDispatcher();

    // Gives an action a rule, in place of any it had:
    //     Bind(Wire::Actions::ChatMute, [&](const Actor& actor, int64_t id) -> Refusal { ... });
    template <class... Arguments, class Rule>
    void Bind(Wire::Signature<Arguments...> action, Rule rule) {
        rules[action.name] = [action, rule](const Actor& actor, const Wire::Action& line) {
            const auto values = action.Read(line.arguments);
            if (!values) return Refusal(BadArguments);
            return Refusal(
                std::apply([&](const auto&... value) { return rule(actor, value...); }, *values));
        };
    }

    // An action that is unknown, or has no rule, is "denied". A refusal is never an empty text.
    [[nodiscard]] Refusal Run(const Actor& actor, const Wire::Action& action) const;

private:
    std::map<std::string_view, std::function<Refusal(const Actor&, const Wire::Action&)>> rules;
};

}  // namespace Korvane
