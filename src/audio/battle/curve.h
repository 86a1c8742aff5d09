// A gain over distance as a curve through keys, the way the battle's voices fade: x is the
// distance divided by the voice's maximum, and the curve is smooth between keys and stays in
// [0, 1].
#pragma once

#include <memory>
#include <vector>

namespace Korvane::Battle::Director {

struct Curve {
    struct Key {
        float x, y;
        float slope = 0;
    };
    std::vector<Key> keys;

    // Sets every key's slope so that the curve runs smoothly through its neighbours.
    void Smooth();
    float Eval(float x) const;
};

using CurvePtr = std::shared_ptr<const Curve>;

}  // namespace Korvane::Battle::Director
