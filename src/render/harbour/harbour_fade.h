// When the harbour comes and goes: the fade to black over the world, the build at its end, the fade
// from black into the harbour, and the same back out.
#pragma once

#include "render/harbour/harbour.h"

namespace Korvane::PortHarbor {

struct Fade {
    // What the scene must do after a step.
    enum class Step { None, Build, TearDown };

    Phase phase = Phase::Off;
    float phaseT = 0;  // seconds in this phase
    float black = 0;
    float blackFrom = 0;  // where the fade to black began

    // `wanted` says whether the harbour should be shown, and `samePort` whether the port it is
    // wanted for is the one built. A frame counts for at most 0.05 s. After Step::Build the caller
    // reports with Built(); after Step::TearDown the phase is already Off.
    Step Advance(float seconds, bool wanted, bool samePort, float fadeSeconds);
    void Built(bool ok);
};

}  // namespace Korvane::PortHarbor
