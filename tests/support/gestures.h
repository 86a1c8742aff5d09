// What a player's hand does, as input events spread over frames. Positions run from the top left.
#pragma once

#include "core/vector.h"
#include "engine/input/key.h"
#include "engine/input/synthetic.h"

#include <functional>
#include <string_view>

namespace Korvane::Gestures {

// Each gesture ends one frame after its last event, when the screen shows what came of it.
using RunFrame = std::function<void()>;

inline void Drag(Vec2 from, Vec2 to, const RunFrame& frame) {
    const int steps = from == to ? 0 : 12;
    Synthetic::MoveMouse(from);
    Synthetic::PressMouse(from);
    frame();
    for (int step = 1; step <= steps; ++step) {
        Synthetic::MoveMouse(glm::mix(from, to, static_cast<float>(step) / steps));
        frame();
    }
    Synthetic::ReleaseMouse(to);
    frame();
    frame();
}

inline void Tap(Vec2 position, const RunFrame& frame) {
    Drag(position, position, frame);
}

inline void Type(std::string_view text, const RunFrame& frame) {
    Synthetic::Type(text);
    frame();
    frame();
}

inline void Press(Key key, const RunFrame& frame) {
    Synthetic::PressKey(key);
    frame();
    Synthetic::ReleaseKey(key);
    frame();
}

}  // namespace Korvane::Gestures
