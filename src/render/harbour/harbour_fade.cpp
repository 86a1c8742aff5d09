/*
 * Walks a fade through its four phases, one frame per call of Advance. That call moves the
 * blackness on and returns Build or TearDown when a fade to black has run its time. After Build
 * the phase stays at ToHarbor until Built sends it to Harbor, or to Off on failure.
 */
#include "render/harbour/harbour_fade.h"

#include "core/maths.h"

namespace Korvane::PortHarbor {
namespace {

constexpr float LongestStep = 0.05f;
constexpr float ShortestFade = 0.05f;

}  // namespace

Fade::Step Fade::Advance(float seconds, bool wanted, bool samePort, float fadeSeconds) {
    const float dt = Min(seconds, LongestStep);
    const float span = Max(fadeSeconds, ShortestFade);
    const float rate = dt / span;
    // Blackness climbs from where this fade began: from 0.4, halfway through the span, it reaches
    // 0.4 + 0.6 * 0.5 = 0.7, so an interrupted fade does not jump.
    const auto rise = [&] { black = blackFrom + (1 - blackFrom) * Clamp01(phaseT / span); };
    switch (phase) {
        case Phase::Off:
            black = Max(black - rate, 0.0f);
            if (wanted) {
                phase = Phase::ToHarbor;
                phaseT = 0;
                blackFrom = black;
            }
            return Step::None;
        case Phase::ToHarbor:
            if (!wanted) {
                phase = Phase::Off;
                return Step::None;
            }
            phaseT += dt;
            rise();
            return phaseT >= fadeSeconds ? Step::Build : Step::None;
        case Phase::Harbor:
            phaseT += dt;
            black = Max(black - rate, 0.0f);
            if (!wanted || !samePort) {
                phase = Phase::ToWorld;
                phaseT = 0;
                blackFrom = black;
            }
            return Step::None;
        case Phase::ToWorld:
            phaseT += dt;
            rise();
            if (phaseT < fadeSeconds) return Step::None;
            phase = Phase::Off;
            return Step::TearDown;
    }
    return Step::None;
}

void Fade::Built(bool ok) {
    phase = ok ? Phase::Harbor : Phase::Off;
    phaseT = 0;
}

}  // namespace Korvane::PortHarbor
