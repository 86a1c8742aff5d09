/*
 * Measures where a tick's time goes: one stopwatch runs from mark to mark over the sections, the
 * other over single bots' turns, of which the two longest are kept.
 */
#include "simulation/core/tick_timings.h"

#include "core/format.h"
#include "model/captain.h"

namespace Korvane {

namespace {

constexpr double SlowTurnMs = 5;

std::string DescribeBot(const Captain& bot) {
    return Format("{0}/{1}/dock={2}/ev={3}/pir={4}/navy={5}/route={6}", bot.id,
                  StateName(bot.state), bot.dockedPort.empty() ? "-" : bot.dockedPort,
                  bot.evadeStage, int{bot.isPirate}, int{bot.isNavy},
                  bot.route.empty() ? -1 : Count(bot.route));
}

}  // namespace

void TickTimings::SecReset() {
    *this = {};
}

void TickTimings::SecMark(TickSection section) {
    SecMs[section] += secT.Milliseconds();
    secT.Restart();
}

void TickTimings::BotMark(const Captain* bot) {
    // A turn's length is known only when the next one opens, so the figures belong to bmPrev, not
    // to `bot`. Turns of 3, 7 and 5.5 ms leave bmMax at 7, bmMax2 at 5.5 and bmCount at 2.
    if (bmPrev) {
        const double milliseconds = bmT.Milliseconds();
        if (milliseconds > SlowTurnMs) {
            ++bmCount;
        }
        if (milliseconds > bmMax) {
            bmMax2 = bmMax;
            bmMax = milliseconds;
            bmInfo = DescribeBot(*bmPrev);
        } else if (milliseconds > bmMax2) {
            bmMax2 = milliseconds;
        }
    }
    bmPrev = bot;
    bmT.Restart();
}

}  // namespace Korvane
