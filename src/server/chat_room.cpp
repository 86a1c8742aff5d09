/*
 * Takes chat lines and complaints, and lets a line be heard only once it is stored. Say numbers a
 * line and puts it at the end of the tail; Unsaved copies out what lies above savedSeq, Write puts
 * that copy into the store, and Saved sends the lines to connected readers and moves savedSeq up.
 * These three must run in that order with the same News. HistoryFor draws on the same tail for a
 * single player, and MayRead decides in both places who sees a line.
 */
#include "server/chat_room.h"

#include "core/text.h"
#include "model/career.h"
#include "server/roster.h"

#include <ranges>

namespace Korvane::Server {
namespace {

// Bounds the tail in memory, and goes to the store with every line written.
constexpr int TailLines = 1000;
constexpr int HistoryLines = 100;
constexpr int MostMuted = 100;

// Works on whole characters, then trims before cutting, so that outer spaces do not use up the
// length. " a|b\n" becomes "a/b", and text of nothing but control characters becomes empty, which
// Say refuses.
std::string Cleaned(std::string_view text) {
    std::u32string characters = ToUtf32(text);
    std::ranges::replace_if(characters, IsControl, U' ');
    std::ranges::replace(characters, U'|', U'/');
    const std::string line = ToUtf8(characters);
    return std::string(Left(Trim(line), Wire::ChatMaxLen));
}

bool HasMuted(const Player& player, std::int64_t number) {
    return std::ranges::count(player.profile.muted, number) > 0;
}

// The author reads his own line before mutes are looked at. A private line reaches only its author
// and its addressee, and the addressee misses it if he has muted the author.
bool MayRead(const Player& player, const Wire::ChatMessage& message) {
    if (message.from == player.Number()) return true;
    const bool forHim = message.ch == Wire::ChatChannel::General || message.to == player.Number();
    return forHim && !HasMuted(player, message.from);
}

// Text that is not exactly one character turns into '\0' and ends as "channel". Passing this check
// therefore also proves that the channel is not empty, which Say relies on when it calls front().
Refusal ChannelFault(std::string_view channel) {
    using namespace Wire::ChatChannel;
    const char letter = channel.size() == 1 ? channel.front() : '\0';
    if (letter == General || letter == Private) return std::nullopt;
    return letter == Nation || letter == Region || letter == Local ? "channel off" : "channel";
}

}  // namespace

// Lines that cannot be read are skipped. Numbering goes on from the last one, so the store must
// give them in rising order; with no lines the first new one gets 1.
ChatRoom::ChatRoom(Store& storage, const Roster& players, const Clock& realTime)
    : store(storage), roster(players), clock(realTime) {
    for (const std::string& line : store.ChatLines()) {
        if (auto message = Wire::Read<Wire::ChatMessage>(line)) tail.push_back(std::move(*message));
    }
    if (!tail.empty()) lastSeq = savedSeq = tail.back().seq;
}

// The allowance is spent last, so a line refused for any other reason costs the speaker nothing.
Refusal ChatRoom::Say(Player& speaker, std::string_view channel, std::int64_t to,
                      std::string_view text) {
    if (Refusal fault = ChannelFault(channel)) return fault;
    const bool isPrivate = channel.front() == Wire::ChatChannel::Private;
    std::string words = Cleaned(text);
    if (words.empty()) return "empty";
    if (isPrivate) {
        if (!IsAnother(speaker, to)) return "bad id";
        const Player* addressee = roster.WithNumber(to);
        if (!addressee || !addressee->client) return "offline";
    }
    if (!MaySpeak(speaker)) return "rate";

    // `to` is 0 on the general channel, whatever the caller passed.
    tail.push_back({.ch = channel.front(),
                    .seq = ++lastSeq,
                    .unixTime = static_cast<std::int64_t>(clock.UnixSeconds()),
                    .from = speaker.Number(),
                    .name = speaker.captain->name,
                    .title = speaker.captain->title == Title::None
                                 ? ""
                                 : Career::TitleName(speaker.captain->title),
                    .to = isPrivate ? to : 0,
                    .text = std::move(words)});
    if (Count(tail) > TailLines) tail.pop_front();
    return std::nullopt;
}

// Muting someone twice is no error: the list stays as it is and is sent again, even when full.
Refusal ChatRoom::Mute(Player& player, std::int64_t number) {
    if (!IsAnother(player, number)) return "bad id";
    if (!HasMuted(player, number)) {
        if (Count(player.profile.muted) >= MostMuted) return "list full";
        player.profile.muted.push_back(number);
    }
    player.Send(Wire::ChatMutes{player.profile.muted});
    return std::nullopt;
}

// The number is not checked, so one whose captain is gone can still be taken off the list.
void ChatRoom::Unmute(Player& player, std::int64_t number) {
    std::erase(player.profile.muted, number);
    player.Send(Wire::ChatMutes{player.profile.muted});
}

// Draws on the same allowance as Say. The reason may be empty, and the complaint waits in memory
// for the next Unsaved.
Refusal ChatRoom::Report(const Player& reporter, std::int64_t number, std::string_view reason) {
    if (!IsAnother(reporter, number)) return "bad id";
    if (!MaySpeak(reporter)) return "rate";
    complaints.push_back({reporter.id, number - Wire::FirstHumanContact, Cleaned(reason)});
    return std::nullopt;
}

// Walks back from the newest line until 100 readable ones are found, then turns them round so that
// the client gets the oldest first. Lines he may not read do not count towards the 100.
std::string ChatRoom::HistoryFor(const Player& player) const {
    std::vector<const Wire::ChatMessage*> latest;
    for (const Wire::ChatMessage& message : tail | std::views::reverse) {
        if (Count(latest) == HistoryLines) break;
        // A line is heard only once it is saved.
        if (message.seq <= savedSeq && MayRead(player, message)) latest.push_back(&message);
    }
    Wire::Block history;
    history.Add(Wire::ChatMutes{player.profile.muted});
    for (const Wire::ChatMessage* message : latest | std::views::reverse) {
        history.Add(*message);
    }
    return history.Text();
}

// Changes nothing, so after a failed write the next call gives the same lines and complaints
// again. lastSeq marks where this copy ends.
ChatRoom::News ChatRoom::Unsaved() const {
    News news{.complaints = complaints, .lastSeq = lastSeq};
    for (const Wire::ChatMessage& message : tail) {
        if (message.seq > savedSeq) news.lines.emplace_back(message.seq, Wire::Write(message));
    }
    return news;
}

// The parameter hides the member of the same name: everything goes to the store that was passed
// in.
void ChatRoom::Write(Store& store, const News& news) {
    for (const auto& [seq, line] : news.lines) {
        store.AddChatLine(seq, line, TailLines);
    }
    for (const Complaint& complaint : news.complaints) {
        store.PutReport(complaint.reporter, complaint.offender, complaint.reason);
    }
}

void ChatRoom::Saved(const News& news) {
    // Heard only now, so that a crash can neither unsay a line nor give its number to another.
    for (const Wire::ChatMessage& message : tail) {
        if (message.seq <= savedSeq || message.seq > news.lastSeq) continue;
        const std::string line = Wire::Write(message);
        for (const auto& [id, player] : roster.All()) {
            if (player->client && MayRead(*player, message)) player->client->send(line);
        }
    }
    // Never moves back, even if an older News is confirmed after a newer one.
    savedSeq = Max(savedSeq, news.lastSeq);
    // Those made since were not in it.
    complaints.erase(complaints.begin(),
                     complaints.begin() + Min(Count(news.complaints), Count(complaints)));
}

// The store is asked last, only for a number that could be another captain's.
bool ChatRoom::IsAnother(const Player& player, std::int64_t number) const {
    return number > Wire::FirstHumanContact && number != player.Number() &&
           store.HasCaptain(number - Wire::FirstHumanContact);
}

// Counted by account, so its captains share one allowance: five at once, then one every two
// seconds. Asking also spends, so call it once for each action.
bool ChatRoom::MaySpeak(const Player& player) {
    const double now = clock.Seconds();
    return speech.Of(player.account, now).Spend(now);
}

}  // namespace Korvane::Server
