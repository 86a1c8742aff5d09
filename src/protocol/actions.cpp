/*
 * Binds the rules of the action table to their actions and runs the action it is given. The
 * constructor expands the table into one BindFromTable call for each row, and Call later passes
 * the actor to the rule in the form that rule accepts. Run first translates a palace action into
 * the crown action it stands for, then looks up the rule by name and returns its refusal.
 */
#include "protocol/actions.h"

#include "navigation/seat.h"
#include "protocol/action_rules.h"
#include "quests/boards.h"
#include "quests/crown_quests.h"
#include "quests/discoveries.h"
#include "quests/jobs.h"
#include "simulation/core/trade.h"
#include "simulation/player/allegiance.h"
#include "simulation/player/armada.h"
#include "simulation/player/bullion.h"
#include "simulation/player/caravan_creation.h"
#include "simulation/player/caravan_orders.h"
#include "simulation/player/caravan_palace_orders.h"
#include "simulation/player/commissions.h"
#include "simulation/player/crew_orders.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/freight.h"
#include "simulation/player/insurance.h"
#include "simulation/player/manor.h"
#include "simulation/player/nobility.h"
#include "simulation/player/patents.h"
#include "simulation/player/port_services.h"
#include "simulation/player/reserve.h"
#include "simulation/player/rumors.h"
#include "simulation/player/ship_names.h"
#include "simulation/player/ship_orders.h"
#include "simulation/player/ship_refit.h"
#include "simulation/player/ship_replacement.h"
#include "simulation/player/shipyard.h"
#include "simulation/player/tavern.h"

namespace Korvane {
namespace {

Refusal Denied() {
    return Refusal(Wire::Result::Denied);
}

// The herald's words for the crown's own actions.
constexpr std::pair<std::string_view, std::string_view> PalaceWords[] = {
    {"quest", Wire::Actions::TakeCrownQuest.name},
    {"quest_abandon", Wire::Actions::AbandonCrownQuest.name},
    {"rank", Wire::Actions::RequestNoble.name},
    {"bullion", Wire::Actions::BuyCrownBullion.name},
    {"invest_bullion", Wire::Actions::InvestBullion.name}};

// Takes the word off the front and keeps the rest with the same sequence number: palace_act with
// "rank" and "x" becomes RequestNoble with "x". An unknown word gives none, and Run then looks for
// a rule under palace_act itself.
std::optional<Wire::Action> AsCrownAction(const Wire::Action& action) {
    if (action.name != Wire::Actions::palace_act.name || action.arguments.empty()) return {};
    for (const auto& [word, name] : PalaceWords) {
        if (action.arguments.front() != word) continue;
        return Wire::Action{
            action.seq, std::string(name), {action.arguments.begin() + 1, action.arguments.end()}};
    }
    return std::nullopt;
}

// A table row with this in place of a rule binds nothing, so Run denies the action unless Bind
// gives it a rule later.
constexpr std::nullptr_t NoRule = nullptr;

// Gives a rule whichever of the three beginnings it takes.
template <class Rule, class... Values>
Refusal Call(Rule rule, const Actor& actor, const Values&... values) {
    // The forms are tried in this order at compile time, so a rule that would accept both gets the
    // Captain. The last branch is not tested, and a rule that fits none of the three fails to
    // compile there.
    if constexpr (std::is_invocable_v<Rule, WorldSim&, Captain&, const Values&...>) {
        return rule(actor.sim, *actor.seat.captain, values...);
    } else if constexpr (std::is_invocable_v<Rule, WorldSim&, Seat&, const Values&...>) {
        return rule(actor.sim, actor.seat, values...);
    } else {
        return rule(actor, values...);
    }
}

template <class Signature, class Rule>
void BindFromTable(ActionDispatcher& dispatcher, Signature action, Rule rule) {
    if constexpr (!std::is_null_pointer_v<Rule>) {
        dispatcher.Bind(action, [rule](const Actor& actor, const auto&... values) {
            return Call(rule, actor, values...);
        });
    }
}

}  // namespace

ActionDispatcher::ActionDispatcher() {
// The rules named in the table are looked up at this point, which is why this file includes the
// headers that declare them.
#define GAME_ACTION(name, rule, ...) BindFromTable(*this, Wire::Actions::name, rule);
#include "protocol/action_table.inc"
#undef GAME_ACTION
}

Refusal ActionDispatcher::Run(const Actor& actor, const Wire::Action& action) const {
    // The translated action never bears the name palace_act, so this calls itself at most once.
    if (const auto crownAction = AsCrownAction(action)) return Run(actor, *crownAction);
    const auto rule = rules.find(action.name);
    if (rule == rules.end()) return Denied();
    const Refusal refusal = rule->second(actor, action);
    // On the wire an empty error would read as success.
    return refusal && refusal->empty() ? Denied() : refusal;
}

}  // namespace Korvane
