// The chat: a general channel and private lines, the tail of both as history, and mute lists and
// reports. Refusals are the words that the client turns into sentences.
#pragma once

#include "core/clock.h"
#include "model/refusal.h"
#include "protocol/chat_lines.h"
#include "server/rate_limit.h"
#include "server/store.h"

#include <deque>

namespace Korvane::Server {

class Roster;
struct Player;

// Captains go by Player::Number.
class ChatRoom {
public:
    ChatRoom(Store& storage, const Roster& players, const Clock& realTime);

    [[nodiscard]] Refusal Say(Player& speaker, std::string_view channel, std::int64_t to,
                              std::string_view text);
    [[nodiscard]] Refusal Mute(Player& player, std::int64_t number);
    void Unmute(Player& player, std::int64_t number);
    [[nodiscard]] Refusal Report(const Player& reporter, std::int64_t number,
                                 std::string_view reason);

    // His mute list, and the latest lines that he may read.
    std::string HistoryFor(const Player& player) const;

    // Writes what is new. It stays new until Saved, since the transaction may yet fail; and a line
    // is sent to its readers only once it is saved.
    void Save();
    void Saved();

private:
    struct Complaint {
        CaptainId reporter = 0;
        CaptainId offender = 0;
        std::string reason;
    };

    bool IsAnother(const Player& player, std::int64_t number) const;
    bool MaySpeak(const Player& player);

    Store& store;
    const Roster& roster;
    const Clock& clock;
    std::deque<Wire::ChatMessage> tail;
    std::int64_t lastSeq = 0;
    std::int64_t savedSeq = 0;
    std::vector<Complaint> complaints;
    Allowances<AccountId> speech{{.burst = 5, .perSecond = 0.5}};
};

}  // namespace Korvane::Server
