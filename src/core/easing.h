// Following a target smoothly, at a pace that does not depend on the frame rate.
#pragma once

#include "core/maths.h"

namespace Korvane {

// The share of the way that is covered in `seconds`, at `rate` a second.
inline float EaseShare(float rate, float seconds) {
    return Clamp01(1 - std::exp(-rate * seconds));
}

// For numbers and for vectors.
template <class Value>
void Ease(Value& value, const std::type_identity_t<Value>& target, float rate, float seconds) {
    value += (target - value) * EaseShare(rate, seconds);
}

}  // namespace Korvane
