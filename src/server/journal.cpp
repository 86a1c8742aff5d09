/*
 * Keeps each player's journal in his profile: the rumors he saves, and the quests and commissions
 * he takes. Quests are noted by comparison: SeeQuests records their progress before an action, and
 * NoteQuests compares that with the captain afterwards to add, update or end notes. A note begins
 * as current and ends as done or failed. Progress made outside his actions reaches the notes
 * through CatchUp, which runs before a page is sent. A journal that is full gives up an old note
 * for each new one.
 */
#include "server/journal.h"

#include "core/format.h"
#include "core/maths.h"
#include "model/captain.h"
#include "protocol/actions.h"
#include "server/player.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/commissions.h"

#include <algorithm>

namespace Korvane::Server {
namespace {

constexpr std::string_view Rumour = "rumor";
constexpr std::string_view QuestKind = "quest";
constexpr std::string_view Commission = "commission";
constexpr std::string_view Current = "current";
constexpr std::string_view Done = "done";
constexpr std::string_view Failed = "failed";
// Stands in a note's `about` for the captain's own quest, where other notes hold the id of a job.
constexpr std::string_view CrownCommission = "crown";

// Indexed by the quest's kind. The check below compares only the sizes, so the order must be kept
// by hand.
constexpr std::string_view CommissionNames[] = {"Trade commission", "Exploration commission",
                                                "Military commission"};
static_assert(std::size(CommissionNames) == QuestKinds.size());

bool IsKind(std::string_view kind) {
    return kind == Rumour || kind == QuestKind || kind == Commission;
}

// Only two states are told apart here, so a failed note is shown among the done.
bool Shows(const JournalNote& note, std::string_view kind, bool done) {
    return note.kind == kind && (note.state != Current) == done;
}

// An id that matches no port is shown as it stands.
std::string PortName(const WorldSim& sim, std::string_view id) {
    const PortData* port = Port(sim, id);
    return port ? port->name : std::string(id);
}

std::string_view SourceOf(QBoard board) {
    switch (board) {
        case QBoard::Tavern: return "tavern";
        case QBoard::GuildTrade:
        case QBoard::GuildCombat:
        case QBoard::GuildExplore: return "guild";
        case QBoard::Bank: return "bank";
        case QBoard::Crown:
        case QBoard::CrownRegion: return "crown";
    }
    // Reached only by a value outside the enumeration, since each board named above returns.
    return "";
}

bool IsCrownBoard(QBoard board) {
    return board == QBoard::Crown || board == QBoard::CrownRegion;
}

// Steps are counted from 0 and shown from 1: step 1 of 3 reads "step 2 of 3". A job without steps
// shows its quantity, as in "4 of 10", and one with neither gives an empty text.
std::string ProgressOf(const QJob& job) {
    if (!job.steps.empty()) return Format("step {0} of {1}", job.step + 1, job.steps.size());
    return job.qty > 0 ? Format("{0} of {1}", job.got, job.qty) : std::string();
}

// The second goal is added only where there is one, as in "3 of 5, 0 of 2".
std::string ProgressOf(const CrownQuest& quest) {
    std::string text = Format("{0} of {1}", quest.got, quest.need);
    if (quest.need2 > 0) text += Format(", {0} of {1}", quest.got2, quest.need2);
    return text;
}

std::string CommissionText(const CrownQuest& quest) {
    return QuestText(quest) + " Progress: " + ProgressOf(quest) + ".";
}

// Built anew from the job's own text each time, so that progress replaces the earlier progress and
// does not pile up behind it.
std::string TextOf(const QJob& job) {
    const std::string progress = ProgressOf(job);
    return progress.empty() ? job.text : job.text + " Progress: " + progress + ".";
}

// Holds references only, and is made for a single call.
class Keeper {
public:
    Keeper(WorldSim& sim, Player& player) : sim(sim), player(player) {}

    // Returns a note for the caller to fill in. The reference holds only until the next Add, which
    // may move or erase notes in the vector.
    JournalNote& Add(std::string_view kind, std::string_view about) {
        std::vector<JournalNote>& notes = player.profile.journal;
        if (notes.size() >= MostJournalNotes) {
            // Notes are kept in the order they were added, so the first that is not current is the
            // oldest finished one. Only when all are current does the oldest of them go.
            const auto old = std::find_if(notes.begin(), notes.end(), [](const JournalNote& note) {
                return note.state != Current;
            });
            notes.erase(old == notes.end() ? notes.begin() : old);
        }
        JournalNote& note = notes.emplace_back();
        // Ids come from the world's own sequence, so a note's id is not its place in the journal
        // and stays right when older notes are erased.
        note.id = ++sim.idSeq;
        note.kind = kind;
        note.about = about;
        // Whole seconds since the Unix epoch; the part of a second is cut off.
        note.at = static_cast<std::int64_t>(sim.clock.UtcTicks() - UnixEpochTicks) / TicksPerSecond;
        if (const PortData* port = Port(sim, player.captain->dockedPort)) note.port = port->id;
        return note;
    }

    // Searched from the newest back, and only among current notes, so an ended note on the same
    // job is left alone. Null when there is none, for instance because a full journal gave it up.
    JournalNote* Following(std::string_view about) {
        std::vector<JournalNote>& notes = player.profile.journal;
        const auto found = std::find_if(notes.rbegin(), notes.rend(), [&](const JournalNote& note) {
            return note.about == about && note.state == Current;
        });
        return found == notes.rend() ? nullptr : &*found;
    }

    void Took(const QJob& job) {
        // Jobs from the crown's boards are filed as commissions, but are followed by their own id
        // like other jobs.
        JournalNote& note = Add(IsCrownBoard(job.board) ? Commission : QuestKind, job.id);
        note.title = job.title;
        note.text = TextOf(job);
        note.source = SourceOf(job.board);
    }

    void Ended(std::string_view about, bool dropped) {
        // A quest whose note is gone ends without a trace in the journal.
        if (JournalNote* note = Following(about)) note->state = dropped ? Failed : Done;
    }

    WorldSim& sim;
    Player& player;
};

}  // namespace

Wire::Journal JournalPage(const std::vector<JournalNote>& notes, std::string_view kind,
                          std::string_view state, int page) {
    // Any state but "done" gives the current notes; SendJournalPage has checked the word before.
    const bool done = state == Done;
    Wire::Journal line{.kind = std::string(kind), .state = std::string(state), .page = page};
    // The newest first.
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        if (!Shows(*note, kind, done)) continue;
        // Counts the note before it is known to be on the page, and the loop runs on past the
        // page, so that the total covers all pages. Were a page 10 entries, matches 0 to 9 would
        // be page 0 and match 10 would open page 1.
        if (line.total++ / JournalPageSize != page) continue;
        line.entries.push_back({.id = note->id,
                                .title = note->title,
                                .text = note->text,
                                .state = note->state,
                                .date = std::to_string(note->at),
                                .port = note->port,
                                .label = note->source});
    }
    return line;
}

// Progress that the world made between his actions, such as a battle won for a commission.
void CatchUp(Player& player) {
    const Captain& captain = *player.captain;
    for (JournalNote& note : player.profile.journal) {
        // Saved rumors have an empty `about`, as there is nothing to follow. Ended notes keep
        // their last text.
        if (note.state != Current || note.about.empty()) continue;
        if (note.about == CrownCommission) {
            // When the quest is gone, the note keeps its text and state here; ending it is left to
            // NoteQuests.
            if (captain.quest) note.text = CommissionText(*captain.quest);
            continue;
        }
        for (const QJobPtr& job : captain.jobs) {
            if (job && job->id == note.about) note.text = TextOf(*job);
        }
    }
}

Refusal SendJournalPage(Player& player, std::string_view kind, std::string_view state, int page) {
    if (!IsKind(kind)) return "The journal keeps rumors, quests and commissions.";
    if (state != Current && state != Done) return "Ask for the current entries or the done.";
    if (page < 0) return "No such page.";
    // Must come before the page is built, since the page copies the notes' texts.
    CatchUp(player);
    player.Send(JournalPage(player.profile.journal, kind, state, page));
    return std::nullopt;
}

// The index is into the captain's present rumors. The text is copied into the note, which no
// longer depends on that list.
Refusal SaveRumor(WorldSim& sim, Player& player, int index) {
    const std::vector<Rumor>& rumors = player.captain->rumors;
    if (!HasIndex(rumors, index)) return "No such rumor.";
    const Rumor& rumor = rumors[index];
    for (const JournalNote& note : player.profile.journal) {
        // Rumors are told apart by their text alone, so one already marked done cannot be saved
        // again while its note remains.
        if (note.kind == Rumour && note.text == rumor.text) return "That rumor is in your journal.";
    }
    Keeper keeper(sim, player);
    JournalNote& note = keeper.Add(Rumour, "");
    // Add has filled in the port if the captain lies in one, so the title can be made only after
    // it.
    note.title = note.port.empty() ? "A rumor" : "A rumor in " + PortName(sim, note.port);
    note.text = rumor.text;
    note.source = "tavern";
    return std::nullopt;
}

// Only rumors are ended by hand. Quests are refused, because their state follows what NoteQuests
// finds.
Refusal MarkRumorDone(Player& player, std::int64_t id) {
    for (JournalNote& note : player.profile.journal) {
        if (note.id != id) continue;
        if (note.kind != Rumour) return "Quests and commissions end by themselves.";
        if (note.state != Current) return "That entry is done.";
        note.state = Done;
        return std::nullopt;
    }
    return "No such entry.";
}

// Call it before the action. It keeps the progress as text, so the later comparison does not
// depend on jobs that the action changes. Jobs on offer but not taken are left out.
QuestsSeen SeeQuests(const Captain& captain) {
    QuestsSeen seen;
    for (const QJobPtr& job : captain.jobs) {
        if (job && job->taken) seen.jobs.emplace(job->id, ProgressOf(*job));
    }
    if (captain.quest) seen.commission = ProgressOf(*captain.quest);
    return seen;
}

void NoteQuests(WorldSim& sim, Player& player, const QuestsSeen& before,
                const Wire::Action& action) {
    // A quest that vanished looks the same whether it was finished or given up; only the action's
    // name tells them apart. The palace's action serves several ends, so its first argument
    // decides.
    const bool dropped = action.name == Wire::Actions::QuestDrop.name ||
                         action.name == Wire::Actions::AbandonCrownQuest.name ||
                         (action.name == Wire::Actions::palace_act.name &&
                          !action.arguments.empty() && action.arguments.front() == "quest_abandon");
    Keeper keeper(sim, player);
    const Captain& captain = *player.captain;
    std::set<std::string_view> still;
    for (const QJobPtr& job : captain.jobs) {
        if (!job || !job->taken) continue;
        still.insert(job->id);
        const auto seen = before.jobs.find(job->id);
        // Not seen before the action, so it was taken by it.
        if (seen == before.jobs.end()) {
            keeper.Took(*job);
        } else if (seen->second != ProgressOf(*job)) {
            if (JournalNote* note = keeper.Following(job->id)) note->text = TextOf(*job);
        }
    }
    // What was taken before and is not now has ended, as failed if the action was a dropping one
    // and as done otherwise.
    for (const auto& [id, progress] : before.jobs) {
        if (!still.contains(id)) keeper.Ended(id, dropped);
    }
    const std::optional<std::string> now =
        captain.quest ? std::optional(ProgressOf(*captain.quest)) : std::nullopt;
    // Equal when there was no commission before or after, or when its progress reads the same.
    if (now == before.commission) return;
    // The two differ and there was none before, so there is one now, and captain.quest can be
    // read.
    if (!before.commission) {
        JournalNote& note = keeper.Add(Commission, CrownCommission);
        // A kind outside the table takes the nearest name: 5 would read as the military one.
        note.title = std::string(CommissionNames[Clamp(captain.quest->kind, 0, 2)]);
        note.text = CommissionText(*captain.quest);
        note.source = "crown";
    } else if (!now) {
        keeper.Ended(CrownCommission, dropped);
    } else if (JournalNote* note = keeper.Following(CrownCommission)) {
        note->text = CommissionText(*captain.quest);
    }
}

}  // namespace Korvane::Server
