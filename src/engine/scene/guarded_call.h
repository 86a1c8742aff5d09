// The boundary between the engine and game code: a failure there is logged, and the frame goes on.
#pragma once

#include "core/log.h"

#include <exception>

namespace Korvane {

template <class Function>
void GuardedCall(Function&& function) {
    try {
        function();
    } catch (const std::exception& failure) {
        // Once, since what fails in one frame usually fails in the next.
        Log::WriteOnce(Log::Level::Error, std::string("[Scene] ") + failure.what());
    }
}

}  // namespace Korvane
