#include "core/log.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Korvane::Log::SetConsoleLevel(Korvane::Log::Level::Warning);
    return RUN_ALL_TESTS();
}
