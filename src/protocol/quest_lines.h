// Block lines about quest boards, jobs in hand and discoveries.
#pragma once

#include "model/quest_records.h"
#include "protocol/line.h"

namespace Korvane::Wire {

struct QuestBoard {
    static constexpr std::string_view Key = "qb";
    QBoard board = QBoard::Tavern;
    std::string port;
    std::string code;  // why the board offers nothing, or empty
    std::vector<QJob> offers;

    static std::optional<QuestBoard> Read(const Fields& line);
    std::string Write() const;
};

struct Jobs {
    static constexpr std::string_view Key = "qj";
    std::vector<QJob> jobs;

    static std::optional<Jobs> Read(const Fields& line);
    std::string Write() const;
};

struct QuestCargoRow {
    std::string id;
    std::string title;
    std::string to;
    std::string good;
    int qty = 0;
};

// Lots that take room in the hold without being the player's to sell.
struct QuestCargo {
    static constexpr std::string_view Key = "qc";
    std::vector<QuestCargoRow> rows;

    static std::optional<QuestCargo> Read(const Fields& line);
    std::string Write() const;
};

struct Cards {
    static constexpr std::string_view Key = "crd";
    std::vector<DiscCard> cards;

    static std::optional<Cards> Read(const Fields& line);
    std::string Write() const;
};

struct SightedPoint {
    std::string id;
    int cat = 0;
    int rank = 0;
    std::string name;
    std::optional<Vec2> at;  // on the map
    float radius = 0;
    bool forQuest = false;
};

// The discovery in sight, or none.
struct Sighting {
    static constexpr std::string_view Key = "dsc";
    std::optional<SightedPoint> point;

    static std::optional<Sighting> Read(const Fields& line);
    std::string Write() const;
};

// A discovery that has just gone into the logbook.
struct LogbookEntry {
    static constexpr std::string_view Key = "dlg";
    DiscCard card;  // id, name, rank, category and text

    static std::optional<LogbookEntry> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
