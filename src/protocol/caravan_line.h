// The player's caravans, all of them each time. A message of its own, or a line of a block.
#pragma once

#include "model/captain.h"
#include "protocol/line.h"

namespace Korvane::Wire {

struct CaravanSkipper {
    std::string id;
    std::string name;
    float skill = 0;       // the mean of his skills, as a fraction
    float leadership = 0;  // points
};

struct CaravanCaptain {
    std::string id;
    std::string name;
    int skillPercent = 0;
};

// What the caravan manager shows. Servers below CarMgrPack send none.
struct CaravanManagement {
    CaravanRole role = CaravanRole::Trade;
    bool atHome = false;
    // Orders that wait for the caravan to come home, each in the parts that the manager shows.
    std::vector<std::vector<std::string>> pend;
    CaravanFunds funds = CaravanFunds::Fine;
    std::string log;
    std::vector<CaravanCaptain> caps;  // one to a ship; an empty id is a ship without a captain
    int profit = 0;
    int shipCap = 0;
    std::string label;
};

struct CaravanRow {
    std::string id;
    std::string name;
    std::string homePort;  // each of the three is empty for none
    std::string dockedPort;
    std::string destPort;
    CaptainState state = CaptainState::Docked;
    int gold = 0;
    int stake = 0;
    int voyagesDone = 0;
    bool recall = false;
    bool disband = false;
    bool escortsOwner = false;
    int shipsArriving = 0;
    int shipsLeaving = 0;
    std::optional<CaravanSkipper> skipper;
    std::vector<Ship> ships;  // class, name, hull, crew and the royal mark only
    int cargo = 0;            // units of whatever goods
    std::optional<int> hold;
    std::optional<CaravanManagement> management;
};

struct Caravans {
    static constexpr std::string_view Key = "cars";
    std::vector<CaravanRow> rows;

    static std::optional<Caravans> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
