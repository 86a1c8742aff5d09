// Where the last tick spent its time, for the developer tools.
#pragma once

#include "core/clock.h"
#include "model/enum_array.h"

#include <string>

namespace Korvane {

struct Captain;

enum class TickSection {
    Markets,
    Spawning,
    Vision,
    Bots,
    Titles,
    Marks,
    Needs,
    Restock,
    Crown,
    Encounters,
    Zones,
    Count
};

class TickTimings {
public:
    // Starts a new tick.
    void SecReset();
    // Charges the time since the last mark to `section`.
    void SecMark(TickSection section);
    // Closes the previous bot's turn and opens this one's; null after the last bot.
    void BotMark(const Captain* bot);

    EnumArray<TickSection, double, static_cast<int>(TickSection::Count)> SecMs{};
    double bmMax = 0;    // the slowest bot's turn, in milliseconds
    double bmMax2 = 0;   // the second slowest
    std::string bmInfo;  // describes the slowest bot
    int bmCount = 0;     // turns longer than 5 ms

private:
    Stopwatch secT;
    Stopwatch bmT;
    const Captain* bmPrev = nullptr;
};

}  // namespace Korvane
