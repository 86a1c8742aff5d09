// Block lines that the client only displays: the journal, trade intelligence and diplomacy.
#pragma once

#include "protocol/line.h"

#include <cstdint>

namespace Korvane::Wire {

struct JournalEntry {
    int64_t id = 0;
    std::string title;
    std::string text;
    std::string state;  // done or failed; anything else is current
    std::string date;   // Unix seconds
    std::string port;   // may be empty
    std::string label;  // where it came from
};

struct Journal {
    static constexpr std::string_view Key = "jr";
    std::string kind;   // rumor, quest or commission
    std::string state;  // current or done
    int page = 0;
    int total = 0;
    std::vector<JournalEntry> entries;

    static std::optional<Journal> Read(const Fields& line);
    std::string Write() const;
};

struct IntelEntry {
    std::string port;
    std::string name;
    int lo = 0;  // the price band
    int hi = 0;
    int profit = 0;
    float days = 0;
    int trend = 0;
    int age = 0;
    bool open = true;
    std::string reason;
    bool tip = false;  // the row comes from bought tips
};

// The best ports at which to buy or sell one good.
struct Intel {
    static constexpr std::string_view Key = "intel";
    static constexpr std::string_view Buy = "buy";
    static constexpr std::string_view Sell = "sell";
    std::string good;
    std::string mode{Buy};
    int tipCost = 0;
    bool canTip = false;
    std::vector<IntelEntry> entries;

    static std::optional<Intel> Read(const Fields& line);
    std::string Write() const;
};

enum class DiploState { Neutral, Friendly, Ally, Hostile, War, Truce };

struct DiploPair {
    std::string a;  // a nation's word, code or country name
    std::string b;
    DiploState state = DiploState::Neutral;
    int rel = 0;
    int warDays = 0;
    std::string reason;
};

struct Diplomacy {
    static constexpr std::string_view Key = "dip";
    std::vector<DiploPair> pairs;
    std::vector<std::string> events;

    static std::optional<Diplomacy> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
