// What one seat holds of quests and discoveries beyond its captain's jobs and cards: the notice
// boards he has read, what his lookout sees, and the unread pages of his logbook.
#pragma once

#include "model/quest_records.h"
#include "quests/discovery_points.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct Seat;

namespace Quests {

// The port screens show the boards only while this is set.
inline bool On = true;

inline constexpr int BoardCount = int(QBoard::CrownRegion) + 1;

struct Board {
    // The words of `code`.
    static constexpr std::string_view NoDebt = "no_debt";
    static constexpr std::string_view LowDevelopment = "low_dev";

    std::string port;  // whose offers it holds
    std::string code;  // why it is empty, if there is a reason
    std::vector<QJob> offers;
    double asked = -99;  // real time of the client's last request
    bool got = false;    // it has been filled for `port`
};

// What a finished job brought.
struct Payout {
    std::string title;
    std::string giver;
    int gold = 0;
    int debt = 0;  // paid off
    int fame = 0;
    int standing = 0;
    std::string card;
    std::string honour;  // a new rank or title
};

}  // namespace Quests

struct QuestState {
    static constexpr int LogbookPages = 20;

    Quests::Board& Of(QBoard board) { return boards.at(size_t(board)); }
    // Adds an unread entry to the logbook, unless it is full.
    void Note(const DiscCard& card);

    std::array<Quests::Board, Quests::BoardCount> boards;
    // The ids of the offers taken on the whole game day `takenDay`, which are not made again.
    std::set<std::string> takenToday;
    int takenDay = 0;

    // Progress on the palace ladder as the server reports it; -1 until it has.
    int PalStep = -1;
    int PalTotal = 0;
    int PalProfile = 0;
    int PalMask = -1;
    float PalRep = 0;
    bool RegionOpen = false;
    std::string RegionName;
    int ResearchShown = 0;  // the research points of the last card presented at court

    std::optional<Discovery::Point> sight;  // what the lookout has spotted
    bool sightForced = false;               // it belongs to one of his quests
    std::string lastSighted;       // still his to inspect, as the window may outlast the sighting
    std::set<std::string> inZone;  // the points within the lookout's range, by id
    double lastScan = 0;           // by the world's seconds
    std::vector<DiscCard> logNew;  // unread entries

    std::function<void(const Quests::Payout& payout)> onPaid;  // may be empty
};

QuestState& QuestsOf(Seat& seat);

}  // namespace Korvane
