#include "core/log.h"

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The season otherwise follows the real day, and in some months a new captain's ship finds no
    // safe route out of Lisbon. One chosen by the caller stays.
    setenv("ELLOWMERE_SEASON", HELD_SEASON, 0);
    testing::InitGoogleMock(&argc, argv);
    Korvane::Log::SetConsoleLevel(Korvane::Log::Level::Warning);
    return RUN_ALL_TESTS();
}
