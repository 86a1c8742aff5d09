#include "server/page_actions.h"

#include "protocol/actions.h"
#include "server/journal.h"
#include "server/player.h"
#include "server/roster.h"
#include "server/trade_intel.h"

#include <array>

namespace Korvane::Server {
namespace {

namespace Actions = Wire::Actions;

// The herald's words that the crown's own rules do not take (see protocol/actions.cpp). This
// server's herald offers no letters of marque and sends no envoys, and its palaces keep no
// institutes, so each is answered with what stands in the way.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> HeraldAnswers{{
    {"marque", "No letter of marque is offered at this palace."},
    {"marque_cancel", "You hold no letter of marque."},
    {"envoy", "No envoy is wanted at this palace."},
    {"envoy_cancel", "You have no envoy abroad."},
    {"contribute", "This palace keeps no institutes."},
}};

// The guilds give their work on their notice boards, where it is taken, handed in and dropped.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> GuildAnswers{{
    {"set_title", "The guilds grant their titles by rank alone."},
    {"accept", "Take the guild's work from its notice board."},
    {"turnin", "Hand the guild's work in at its notice board."},
    {"abandon", "Drop the guild's work at its notice board."},
}};

template <std::size_t Size>
Refusal Answer(const std::array<std::pair<std::string_view, std::string_view>, Size>& answers,
               std::string_view word) {
    if (word == "info") return std::nullopt;  // the block that follows every action tells
    for (const auto& [known, answer] : answers) {
        if (word == known) return std::string(answer);
    }
    return "Nobody here knows what that means.";
}

}  // namespace

void BindPageActions(ActionDispatcher& actions, const Roster& roster) {
    actions.Bind(Actions::JournalPage,
                 [&](const Actor& actor, std::string_view kind, std::string_view state, int page) {
                     return SendJournalPage(roster.Of(actor.seat), kind, state, page);
                 });
    actions.Bind(Actions::JournalSave, [&](const Actor& actor, int rumor) {
        return SaveRumor(actor.sim, roster.Of(actor.seat), rumor);
    });
    actions.Bind(Actions::JournalDone, [&](const Actor& actor, std::int64_t id) {
        return MarkRumorDone(roster.Of(actor.seat), id);
    });
    actions.Bind(Actions::TradeIntel, [&](const Actor& actor, std::string_view good,
                                          std::string_view mode, const Wire::Extra& region) {
        return SendIntel(actor.sim, roster.Of(actor.seat), good, mode, region.value_or(""));
    });
    actions.Bind(Actions::BuyTradeTips, [&](const Actor& actor, std::string_view good) {
        return BuyTips(actor.sim, roster.Of(actor.seat), good);
    });
    actions.Bind(Actions::palace_act, [](const Actor&, std::string_view word, const auto&...) {
        return Answer(HeraldAnswers, word);
    });
    actions.Bind(Actions::guild_act, [](const Actor&, std::string_view word, const auto&...) {
        return Answer(GuildAnswers, word);
    });
}

}  // namespace Korvane::Server
