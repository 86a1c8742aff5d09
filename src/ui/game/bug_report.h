// The letter to support, begun with what its readers will want to know.
#pragma once

#include <string>

namespace Korvane::GameUI {

inline bool O45BugLatency = true;  // the letter carries the server's own figures too

// In milliseconds. Each is -1 when it is not known, and all are while there is no connection.
struct LinkFigures {
    float pingMs = -1;
    float srvMs = -1;
    float tickAverageMs = -1;
    float tickWorstMs = -1;
    float tickLagMs = -1;
    int online = -1;

    static LinkFigures Now();
};

std::string LatencyForBug(const LinkFigures& link);

// Opens the letter in the system's mail program, to the support address of the settings if one is
// set, or, failing that, shows the address in a toast.
void SendBug();

}  // namespace Korvane::GameUI
