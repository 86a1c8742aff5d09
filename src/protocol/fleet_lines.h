// Block lines about the player's ships and what they carry.
#pragma once

#include "model/ship.h"
#include "protocol/line.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Korvane::Wire {

// Five digits 0..2, one to a station. None for any other text, and for the first preset, which is
// what a ship without priorities follows.
std::optional<CrewPriorities> ParsePrio(std::string_view text);
std::string PrioText(const std::optional<CrewPriorities>& priorities);

// In rations.
struct Provisions {
    float held = 0;
    float daily = 0;
    float capacity = 0;
};

// The first line of a full block.
struct State {
    static constexpr std::string_view Key = "state";
    int64_t id = 0;
    std::string name;
    std::vector<std::pair<std::string, int>> cargo;
    std::vector<Ship> ships;  // without their decorations, which Decoration lines carry
    // A summary for thin clients; the game works these six out for itself.
    int hold = 0;
    int holdUsed = 0;
    int crew = 0;
    int crewMax = 0;
    int repairCost = 0;
    int supplyDayCost = 0;
    std::vector<std::pair<std::string, int>> avgCost;  // of buying each good in the hold
    std::vector<Ship> wrecks;
    std::optional<Provisions> provisions;
    // What the units of each good in the hold cost in all, which the rounded average above cannot
    // give back. A server that keeps no such account sends none.
    std::vector<std::pair<std::string, int>> paid;

    // Throws ParseError when a quantity of cargo, or a ship's hull or crew, does not read.
    static std::optional<State> Read(const Fields& line);
    std::string Write() const;
};

struct ReserveRow {
    std::string port;
    std::string cls;
    std::string name;
    int daysAway = 0;  // game days; 0: it is there
    bool royal = false;
};

struct ReserveShips {
    static constexpr std::string_view Key = "rsv";
    int capacity = -1;  // 1..99, or -1
    std::vector<ReserveRow> rows;

    static std::optional<ReserveShips> Read(const Fields& line);
    std::string Write() const;
};

struct OrderRow {
    std::string port;
    int calendarDaysLeft = 0;  // thirty to a game day; 0: ready
    std::string cls;
    std::string name;
};

struct YardOrders {
    static constexpr std::string_view Key = "ord";
    std::vector<OrderRow> rows;

    static std::optional<YardOrders> Read(const Fields& line);
    std::string Write() const;
};

// Hull, trim and sail paint, pennant, flag, figurehead and skin. Empty is the model's own look.
using DecoRecord = std::array<std::string, 7>;

DecoRecord DecoOf(const Ship& ship);
// Cleans each text on the way.
void DecoSet(Ship& ship, const DecoRecord& record);
bool DecoEmpty(const Ship& ship);
// Without bars, tabs, line feeds or blanks at its ends.
std::string CleanDeco(std::string_view text);

// The server's word on one ship of the fleet.
struct Decoration {
    static constexpr std::string_view Key = "deco";
    int ship = 0;
    DecoRecord record;

    static std::optional<Decoration> Read(const Fields& line);
    std::string Write() const;
};

// The player's wish, in the same form.
struct Decorate {
    static constexpr std::string_view Key = "ship_deco";
    int ship = 0;
    DecoRecord record;

    static std::optional<Decorate> Read(const Fields& line);
    std::string Write() const;
};

struct ShipSkin {
    static constexpr std::string_view Key = "ship_skin";
    int ship = 0;
    std::string skin;
    static constexpr auto Layout() { return std::tuple(&ShipSkin::ship, &ShipSkin::skin); }
};

}  // namespace Korvane::Wire
