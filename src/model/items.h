// The costumes and gear that a port's shop sells.
#pragma once

#include "model/dress.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct ItemDef {
    enum class Kind { Dress, Gear };

    std::string id;
    std::string name;
    std::string desc;
    int price = 0;
    Kind kind = Kind::Gear;
    Dress dress = Dress::EuropeanFormal;  // of a costume
};

namespace Eco {

const std::vector<ItemDef>& Items();
const ItemDef* Item(std::string_view id);

}  // namespace Eco
}  // namespace Korvane
