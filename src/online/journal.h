// The player's journal of rumours, quests and commissions, which the server keeps and sends a page
// at a time.
#pragma once

#include "protocol/report_lines.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace Remote {

inline bool JournalTabOn = true;

// How the server's "denied" is put to the player.
inline constexpr std::string_view NotOnThisServer = "Not available on this server.";
std::string ServerErrorText(const std::string& error);

struct JournalState {
    Wire::Journal page;     // the last that came
    bool JrDenied = false;  // the server has no journal
    std::string JrErr;
    // The request for a page. It stays set once that has succeeded, and is 0 after a failure.
    int64_t JrSeq = 0;
    int64_t JrSaveSeq = 0;
    int64_t JrDoneSeq = 0;
};

inline JournalState journal;

void JournalPage(std::string_view kind, std::string_view state, int page);
// Keeps the tavern's rumour of that index.
void JournalSave(int rumor);
void JournalDone(int64_t entryId);

void ConnectJournal(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
