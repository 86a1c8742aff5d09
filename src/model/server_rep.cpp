/*
 * Holds the server's last report as rows and two end times, and copies the rows into a captain
 * when asked.
 */
#include "model/server_rep.h"

#include "model/captain.h"
#include "model/game_clock.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr double ClosedDays = 1000;  // in effect, until the server says otherwise

float SecondsUntil(double end, const GameClock& clock) {
    return static_cast<float>(std::max(0.0, end - clock.RealSeconds()));
}

}  // namespace

float ServerRep::BanLeft(const GameClock& clock) const {
    return SecondsUntil(banEnd, clock);
}

float ServerRep::PvpLeft(const GameClock& clock) const {
    return SecondsUntil(pvpEnd, clock);
}

void ServerRep::Apply(const Report& report, const GameClock& clock) {
    // Durations become end times, so they run down without another report: 30 s told at second 100
    // end at 130.
    banEnd = clock.RealSeconds() + report.banSeconds;
    pvpEnd = clock.RealSeconds() + report.pvpSeconds;
    Rows = report.rows;
    Got = true;
}

void ServerRep::WriteTo(Captain& captain, const GameClock& clock) const {
    // Cleared first, so a nation that has reopened loses its fine. A culture without a row keeps
    // its standing.
    captain.fineUntil.clear();
    for (const auto& [culture, row] : Rows) {
        captain.rep[culture] = row.rep;
        if (row.closed) captain.fineUntil[culture] = clock.totalDays + ClosedDays;
    }
}

}  // namespace Korvane
