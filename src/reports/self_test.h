// Checks of the simulation's rules that run the real operations on a captain of their own.
#pragma once

#include <string>
#include <vector>

namespace Korvane {

struct TestRun {
    void Check(bool passed, std::string name) {
        if (passed) {
            ++ok;
        } else {
            failures.push_back(std::move(name));
        }
    }

    int ok = 0;
    std::vector<std::string> failures;  // the names of the cases
    std::string text;                   // a line for each failure, and the summary
};

// Trade, commissions, plunder, skills, ammunition, access to ports, the fleet and the tavern.
TestRun SelfTest(int seed);
// Warrants, surrender, patents and the three ways to change nation.
TestRun CrownSelfTest(int seed);

}  // namespace Korvane
