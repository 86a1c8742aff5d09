// Measures how fast traders are ticked, to size a server.
#pragma once

#include <string>
#include <vector>

namespace Korvane {

// Each size is a number of traders, and takes up to about three times its budget.
std::string SimBench(const std::vector<int>& sizes, double budgetSecPerSize, int seed);

}  // namespace Korvane
