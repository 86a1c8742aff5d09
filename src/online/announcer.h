// Decides which of the server's notices reach the player: repeats are dropped, and warnings wait
// until the screen has room to ask.
#pragma once

#include "online/link_events.h"
#include "protocol/notice_lines.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Korvane {

class Clock;

namespace Remote {

// A name without its "#12".
std::string StripFleetNum(std::string_view name);

// "season 3 (in 2 days)" for the name of a month. A season lasts one real day.
std::string SeasonWhen(std::string_view month, int currentSeason, int64_t utcTicks);

struct QDoneItem : Wire::QuestDone {
    double at = 0;  // real time of its arrival
};

}  // namespace Remote

class Announcer {
public:
    static constexpr double WarnWaitS = 25;

    // `send` carries the player's answers to warnings.
    Announcer(const Clock& clock, const LinkEvents& events, std::function<void(std::string)> send);

    void Toast(std::string_view text) const;
    // The notice of a snapshot is repeated for as long as it holds, and is told once.
    void SnapshotNotice(const std::string& notice);
    void Popup(const Wire::Popup& popup);
    void OnQDone(Wire::QuestDone quest);
    void HandleBWin(Wire::BattleReward reward) const;

    void Warn(const Wire::Warning& warning);
    // Puts waiting warnings to the player, and declines those that have waited too long.
    void WarnRetry();

    // Cards for finished quests, which the game screen takes from the front.
    std::deque<Remote::QDoneItem> QDone;

private:
    struct WaitingWarning {
        YesNoQuestion question;
        double since;
    };

    bool JustShown(std::string_view title) const;
    void NoteShown(std::string_view title);

    const Clock& clock;
    const LinkEvents& events;
    std::function<void(std::string)> send;
    std::string lastNoticeSaid;
    std::string LastPopupTitle;
    double LastPopupAt = -99;
    std::vector<WaitingWarning> warnLater;
};

}  // namespace Korvane
