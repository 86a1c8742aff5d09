// A pool of one worker, kept busy until the test lets it go: work given to it meanwhile waits, and
// so shows that it was not done where it was asked for.
#pragma once

#include "core/tasks.h"

#include <future>

namespace Korvane {

class HeldWorkers {
public:
    HeldWorkers() {
        pool.Run([held = gate.get_future().share()] { held.wait(); });
    }
    ~HeldWorkers() { Release(); }

    // Lets the worker go, and waits until it has done all that it was given.
    void Release() {
        if (!released) gate.set_value();
        released = true;
        pool.WaitIdle();
    }

    TaskPool pool{1};

private:
    std::promise<void> gate;
    bool released = false;
};

}  // namespace Korvane
