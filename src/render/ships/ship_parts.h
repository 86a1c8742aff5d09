// A model's parts description, Ships/ShipParts_<model>.json: how its sails move and where its guns
// stand. Its points have z UP.
#pragma once

#include "battle/engine/ballistics/ship_geo_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct SailJ {
    static constexpr int Square = 0;
    static constexpr int Headsail = 1;  // Any other kind is a fore-and-aft sail.

    std::string name;
    int kind = Square;
    float amp = 0;  // of its billow, in metres
    float mx = 0;   // the mast that it turns about
    float my = 0;
    float rise = 0;  // seconds to set or furl
    float delay_set = 0;
    float delay_furl = 0;
    float trim = 1;
    float fill = 1;
    std::vector<float> set;  // by speed mode; without it the sail follows the ship's common share
    // The spar along which the foot of a square sail is laced, end to end: three numbers each,
    // with x to port and z down.
    std::vector<float> foot_a;
    std::vector<float> foot_b;
};

struct PortJ {
    std::string id;
    std::string side;
    std::string mount;
    std::vector<float> pos;
    float width = 0;
    float height = 0;
    float yaw_fwd_deg = 0;
};

struct ShipParts {
    // Read once and kept. Null when there is none, or when it is damaged, which the log tells.
    static const ShipParts* Of(std::string_view model);
    // Reads a description from its text. Throws ParseError.
    static ShipParts Parse(std::string_view text);

    std::vector<SailJ> sails;
    std::vector<PortJ> gunports;
    Battle::EndGunsDef endguns;
};

}  // namespace Korvane
