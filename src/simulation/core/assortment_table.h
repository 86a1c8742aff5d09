// The hand-picked assortments of the world's ports: eight goods each, opening over three levels.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Korvane::AssortTableData {

struct Row {
    std::string_view port;
    // The ids of the goods that open at levels 1, 2 and 3, separated by blanks, in display order.
    std::array<std::string_view, 3> goodsByLevel;
};

std::span<const Row> Rows();

}  // namespace Korvane::AssortTableData
