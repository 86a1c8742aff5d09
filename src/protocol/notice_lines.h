// What the server puts before the player's eyes: toasts, popups, reward cards and warnings.
#pragma once

#include "protocol/line.h"

#include <utility>

namespace Korvane::Wire {

struct Toast {
    static constexpr std::string_view Key = "srv";
    std::string text;  // may have several lines; a message of its own, never a line of a block

    static std::optional<Toast> Read(const Fields& line);
    std::string Write() const;
};

struct Popup {
    static constexpr std::string_view Key = "popup";
    std::string title;
    std::string body;  // may have several lines

    static std::optional<Popup> Read(const Fields& line);
    std::string Write() const;
};

struct QuestDone {
    static constexpr std::string_view Key = "qdone";
    std::string kind;
    std::string title;
    std::string giver;
    std::vector<std::pair<std::string, std::string>> kv;  // keys are read in lower case

    static std::optional<QuestDone> Read(const Fields& line);
    std::string Write() const;
};

// A message of its own, or a line of a block.
struct BattleReward {
    static constexpr std::string_view Key = "bwin";
    std::string outcome;
    std::string enemy;
    int sunk = 0;
    int captured = 0;
    int lost = 0;
    int bounty = 0;
    int loot = 0;
    int fame = 0;
    int rep = 0;
    std::string note;

    static std::optional<BattleReward> Read(const Fields& line);
    std::string Write() const;
};

// A yes/no question before a risky step, answered with ConfirmWarning or CancelWarning.
struct Warning {
    static constexpr std::string_view Key = "wrn";
    static constexpr std::string_view Waves = "waves";
    std::string seq;
    std::string kind;
    std::string text;    // for Waves, the month of the danger
    std::string detail;  // for Waves only

    static std::optional<Warning> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
