// Follows the mouse and the fingers from press to release. Private to the input module.
#pragma once

#include "engine/input/input.h"

#include <optional>
#include <vector>

namespace Korvane {

class PointerTracker {
public:
    // Presses, drags and releases of the leading pointer are appended to `sink`.
    explicit PointerTracker(std::vector<InputEvent>& sink) : events(sink) {}

    // Forgets the pointers that ended. `seconds` is the length of the frame before.
    void BeginFrame(float seconds);

    // False when the pointer has been down in this frame already, so that the press must wait.
    [[nodiscard]] bool Press(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Release(int id, Vec2 position);

    // The mouse comes first.
    std::span<const Pointer> All() const { return pointers; }

    void Clear();

private:
    Pointer* Find(int id);

    std::vector<InputEvent>& events;
    std::vector<Pointer> pointers;
    std::optional<int> leader;  // the first pointer down, which the GUI follows
    float lastFrameSeconds = 0;
};

}  // namespace Korvane
