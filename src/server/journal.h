// The captain's journal, which only the server keeps: the rumours that he saved at the tavern, and
// the quests and commissions that he took, with what became of them.
#pragma once

#include "model/refusal.h"
#include "protocol/action_lines.h"
#include "protocol/report_lines.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
class WorldSim;
struct Captain;
}  // namespace Korvane

namespace Korvane::Server {

struct Player;

struct JournalNote {
    std::int64_t id = 0;
    std::string kind;   // rumor, quest or commission
    std::string about;  // the job that it follows, or CrownCommission; empty for a rumour
    std::string title;
    std::string text;
    std::string state = "current";  // done, failed or current
    std::int64_t at = 0;            // Unix seconds
    std::string port;
    std::string source;
};

inline constexpr int JournalPageSize = 20;
// Beyond this the oldest entries that are no longer current make room.
inline constexpr std::size_t MostJournalNotes = 500;

// The kind "rumor", "quest" or "commission"; the state "current", or "done" for the done and the
// failed. A page past the last is empty.
[[nodiscard]] Refusal SendJournalPage(Player& player, std::string_view kind, std::string_view state,
                                      int page);
Wire::Journal JournalPage(const std::vector<JournalNote>& notes, std::string_view kind,
                          std::string_view state, int page);

// The tavern's rumour of that index, as he last heard them.
[[nodiscard]] Refusal SaveRumor(WorldSim& sim, Player& player, int index);
// Only a current rumour: quests and commissions end by their own rules.
[[nodiscard]] Refusal MarkRumorDone(Player& player, std::int64_t id);

// What an action may change of his quests, taken before it and compared after.
struct QuestsSeen {
    std::map<std::string, std::string> jobs;  // progress by id
    std::optional<std::string> commission;    // of the crown's
};
QuestsSeen SeeQuests(const Captain& captain);
// After an action: the jobs that went were handed in, unless the action gave them up.
void NoteQuests(WorldSim& sim, Player& player, const QuestsSeen& before,
                const Wire::Action& action);

}  // namespace Korvane::Server
