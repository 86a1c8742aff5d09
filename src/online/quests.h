// The player's boards and jobs, as the screens use them. Online an operation only sends its action:
// the outcome comes back as state, and the server's refusal as a toast.
#pragma once

#include "model/refusal.h"
#include "quests/quest_state.h"

#include <string_view>

namespace Korvane {

struct PortData;

namespace Quests {

// The player's boards, palace progress, sighting and logbook. He must have a seat.
QuestState& Mine();
const Board& Of(QBoard board);

// Makes the board hold the port's offers. It may be called every frame: unless forced, it asks for
// the same board and port only now and then. A refusal ("Not connected.") changes nothing.
[[nodiscard]] Refusal Ask(QBoard board, const PortData& port, bool force = false);

[[nodiscard]] Refusal Take(const QJob& offer);
[[nodiscard]] Refusal Drop(const QJob& job);
[[nodiscard]] Refusal TurnIn(const QJob& job);
// `action` is "ask" in port and "land" ashore.
[[nodiscard]] Refusal Step(const QJob& job, std::string_view action);

[[nodiscard]] Refusal Report(std::string_view parent);
[[nodiscard]] Refusal ShowCardForTitle(const QJob& job, const DiscCard& card);
[[nodiscard]] Refusal PresentCard(const DiscCard& card);

}  // namespace Quests
}  // namespace Korvane
