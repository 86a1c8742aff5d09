// What the market says about each of its goods.
#pragma once

#include <string_view>

namespace Korvane::GameUI {

// Empty for a good that has no description.
std::string_view GoodText(std::string_view goodId);

}  // namespace Korvane::GameUI
