/*
 * Files incoming chat messages by sequence number and sends the player's own chat actions. Connect
 * ties the handlers to a link; messages end in File, which learns names and titles, counts the
 * unread and trims the list. Outgoing actions pass through Act, which remembers each by its number
 * so that OnRes can claim the answer. The state is shared with the window through namespace
 * variables, and much of it is wiped at each sign-in or session reset.
 */
#include "online/chat.h"

#include "core/format.h"
#include "core/text.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "online/switches.h"
#include "protocol/action_signature.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <map>

namespace Korvane::Chat {
namespace {

constexpr std::pair<std::string_view, std::string_view> ErrorTexts[] = {
    {"rate", "Too fast: wait a few seconds."},
    {"empty", "Empty message."},
    {"muted", "You are muted in the chat."},
    {"bad id", "Unknown captain."},
    {"denied", "The server has no chat yet."},
    {"banned", "The chat is closed for you."},
    {"channel", "This channel is off."},
    {"offline", "That captain is offline."},
    {"chat off", "The chat is off on this server."},
    {"list full", "Your mute list is full."},
    {"channel off", "This channel is off."},
    {"no character", "Choose a captain first."}};

// These two outlive a connection.
std::map<int64_t, std::string> Names;
std::map<int64_t, std::string> Titles;

std::map<int64_t, std::string> pending;  // the name of each action that awaits its answer
bool chatAsked = false;

// A code that is not in the table is shown as it came: "foo" gives "Refused: foo".
std::string ErrText(const std::string& error) {
    for (const auto& [code, text] : ErrorTexts) {
        if (error == code) return std::string(text);
    }
    return "Refused: " + error;
}

// A refusal given at once is shown, and nothing is left waiting for an answer.
void Act(const Wire::Action& action) {
    if (const Refusal failure = Remote::Act(action)) return Say(*failure);
    // The number has to be read right after the action, before another one can change it.
    pending[Remote::LastActSeq()] = action.name;
    // Past the limit everything waiting is forgotten, this action included; OnRes will not claim
    // those answers.
    if (pending.size() > ActionTracker::MostWaiting) pending.clear();
}

bool OnRes(const Wire::Result& result) {
    // extract finds and removes in one step, so an answer is handled once. False means that the
    // result belongs to no chat action. Apart from a report, success is silent.
    const auto action = pending.extract(result.seq);
    if (!action) return false;
    if (!result.error.empty()) {
        Say(ErrText(result.error));
    } else if (action.mapped() == Wire::Actions::ChatReport.name) {
        Say("Report sent. Thank you.");
    }
    return true;
}

// Only a "me" line of this sign-in tells it; one from before may be of another captain.
void LearnMyId() {
    if (Remote::State().chatId > 0) MyId = Remote::State().chatId;
}

void File(Msg message, bool history) {
    const auto place = std::ranges::lower_bound(Lines, message.seq, {}, &Msg::seq);
    if (place != Lines.end() && place->seq == message.seq) return;
    if (message.from > 0 && !message.name.empty()) Names[message.from] = message.name;
    if (message.from > 0 && !message.title.empty()) Titles[message.from] = message.title;
    // Must come before IsMine, which falls back on comparing names while the id is unknown.
    LearnMyId();
    // Only live messages from others count, and only while the window is closed. A muted captain's
    // message is not counted but is still filed.
    if (!history && !IsMine(message) && !Muted.contains(message.from) && !WindowOpen()) ++Unread;

    Lines.insert(place, std::move(message));
    // The oldest goes first; when the list is full, that may be the very message just put in, if
    // it is older than the rest.
    if (Count(Lines) > MaxLines) Lines.erase(Lines.begin());
    ++Version;
}

void SetMuted(const Wire::ChatMutes& mutes) {
    Muted = {mutes.ids.begin(), mutes.ids.end()};
    ++Version;
}

// MyId is forgotten because the next sign-in may be of another captain. Version rises instead of
// going back to 0, so that a reader who compares it notices the change.
void OnConnect() {
    Lines.clear();
    Muted.clear();
    pending.clear();
    Unread = 0;
    MyId = 0;
    chatAsked = false;
    ++Version;
}

// Once to a connection, when the player is in the world of a server that has a chat.
void AskHistoryWhenReady(const RemoteWorld& link) {
    if (chatAsked || !Enabled || !link.BattleReady() || !link.session.srv45) return;
    // Set before the request goes out, so that a refusal does not bring a new attempt at every
    // update.
    chatAsked = true;
    Act(Wire::Actions::ChatHistory());
}

}  // namespace

bool Send(char channel, int64_t to, std::string_view text) {
    // Cleaned before the test, so a text of nothing but blanks counts as empty.
    const std::string clean = Clean(text);
    if (clean.empty()) return false;
    const bool isPrivate = channel == Wire::ChatChannel::Private;
    if (isPrivate && to <= 0) {
        Say("Tap a captain's name to write privately.");
        return false;
    }
    // A recipient is passed on for the private channel only; elsewhere it becomes 0. True means
    // that sending was tried: a refusal shows in Status.
    Act(Wire::Actions::ChatSend({&channel, 1}, isPrivate ? to : 0, clean));
    return true;
}

void Mute(int64_t id) {
    if (id > 0) Act(Wire::Actions::ChatMute(id));
}

void Unmute(int64_t id) {
    if (id > 0) Act(Wire::Actions::ChatUnmute(id));
}

void Report(int64_t id, std::string_view reason) {
    if (id > 0) Act(Wire::Actions::ChatReport(id, Clean(reason)));
}

// Where the server has not told the player's id, his first message teaches it.
bool IsMine(const Msg& message) {
    // Once the id is known it alone decides, and the name is no longer looked at.
    if (MyId > 0) return message.from == MyId;
    // A message without a name never matches, so a missing player, whose name is empty, cannot
    // claim one.
    if (message.name.empty() || message.name != MyName()) return false;
    MyId = message.from;
    return true;
}

int64_t Partner(const Msg& message) {
    return IsMine(message) ? message.to : message.from;
}

// Names are learned from filed messages, so a captain who has not been heard shows by number, as
// "Captain #42".
std::string NameOf(int64_t id) {
    const std::string* name = Find(Names, id);
    return name ? *name : Format("Captain #{0}", id);
}

std::optional<std::string> TitleOf(int64_t id) {
    const std::string* title = Find(Titles, id);
    return title ? std::optional(*title) : std::nullopt;
}

// The view points into the player's own name, so do not keep it beyond the moment.
std::string_view MyName() {
    return WorldSim::I && WorldSim::I->Player ? WorldSim::I->Player->name : std::string_view();
}

// "a|b" followed by a line break becomes "a/b". Trimming comes before the cut, so leading blanks
// do not use up the length.
std::string Clean(std::string_view text) {
    const std::string oneLine = Replace(Replace(Replace(text, "|", "/"), "\n", " "), "\r", " ");
    return std::string(Left(Trim(oneLine), MaxLen));
}

void Say(std::string text) {
    Status = std::move(text);
    StatusT = Remote::RealTime();
}

void Connect(RemoteWorld& link) {
    const auto file = [&link](Msg message, bool history) {
        link.session.srv45 = true;
        File(std::move(message), history);
    };
    // Only a message of a single line is live. Any other goes on to be read as a block: history.
    link.dispatcher.OnPrefix(std::string(Msg::Key) + '|', [&link](std::string_view text) {
        if (Contains(text, "\n")) return false;
        if (!Enabled) return true;
        link.session.srv45 = true;  // even a line that it cannot read shows a server that chats
        if (auto message = Wire::Read<Msg>(text)) File(std::move(*message), false);
        return true;
    });
    link.dispatcher.OnLine<Msg>([file](Msg message) { file(std::move(message), true); }, Enabled);
    link.dispatcher.OnLine<Wire::ChatMutes>(
        [&link](const Wire::ChatMutes& mutes) {
            link.session.srv45 = true;
            SetMuted(mutes);
        },
        Enabled);

    link.actions.AddClaimant(OnRes);
    link.events.signedIn.Connect(OnConnect);
    link.events.sessionReset.Connect(OnConnect);
    // The id may arrive after the first messages, so it is looked for at every update.
    link.events.updated.Connect([&link] {
        LearnMyId();
        AskHistoryWhenReady(link);
    });
}

}  // namespace Korvane::Chat
