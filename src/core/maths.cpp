/*
 * Steps a critically damped spring and compares floats by relative tolerance.
 */
#include "core/maths.h"

namespace Korvane {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds) {
    const float stiffness = 2 / Max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * seconds);
    const float offset = current - target;
    const float impulse = (velocity + stiffness * offset) * seconds;
    const float nextOffset = (offset + impulse) * decay;
    // Opposite signs mean the step crossed the target, so it lands there at rest.
    const bool overshoots = offset * nextOffset < 0;
    velocity = overshoots ? 0 : (velocity - stiffness * impulse) * decay;
    return overshoots ? target : target + nextOffset;
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * Max(std::abs(a), std::abs(b));
    // The floor keeps the strict comparison true for two zeros, whose relative tolerance is 0.
    return std::abs(b - a) < Max(tolerance, std::numeric_limits<float>::min());
}

}  // namespace Korvane
