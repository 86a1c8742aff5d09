// The places of a port that a player can visit.
#pragma once

namespace Korvane {

enum class PortElem {
    None,
    Ship,
    Market,
    Pier,
    Tavern,
    Shop,
    Yard,
    Bank,
    Guild,
    Palace,
    Carriage,
    Mansion,
    Estate
};

}  // namespace Korvane
