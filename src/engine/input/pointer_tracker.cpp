#include "engine/input/pointer_tracker.h"

#include <algorithm>

namespace Korvane {

// The system stamps an event when it is fetched, not when it happened. So a release is only known
// to have come after the previous fetch, and the last frame does not count towards the hold.
void PointerTracker::BeginFrame(float seconds) {
    std::erase_if(pointers, [](const Pointer& pointer) { return pointer.ended; });
    for (Pointer& pointer : pointers) {
        pointer.heldSeconds += pointer.began ? 0 : lastFrameSeconds;
        pointer.began = false;
        pointer.delta = Vec2(0);
    }
    lastFrameSeconds = seconds;
}

bool PointerTracker::Press(int id, Vec2 position) {
    if (Pointer* earlier = Find(id)) {
        Release(id, earlier->position);  // in case its release was never reported
        return false;
    }
    const auto place = id == Pointer::MouseId ? pointers.begin() : pointers.end();
    pointers.insert(place, {.id = id, .start = position, .position = position, .began = true});
    if (!leader) {
        leader = id;
        events.push_back({.type = InputEvent::Type::Press, .position = position});
    }
    return true;
}

void PointerTracker::Move(int id, Vec2 position) {
    Pointer* pointer = Find(id);
    if (pointer == nullptr || pointer->ended || pointer->position == position) {
        return;
    }
    const Vec2 step = position - pointer->position;
    pointer->delta += step;
    pointer->position = position;
    if (leader != id) {
        return;
    }
    // A mouse may report a thousand moves a second, and every event runs all the screens.
    if (events.empty() || events.back().type != InputEvent::Type::Drag) {
        events.push_back({.type = InputEvent::Type::Drag});
    }
    events.back().position = position;
    events.back().delta += step;
}

void PointerTracker::Release(int id, Vec2 position) {
    Pointer* pointer = Find(id);
    if (pointer == nullptr || pointer->ended) {
        return;
    }
    Move(id, position);
    pointer->ended = true;
    if (leader == id) {
        leader.reset();
        events.push_back({.type = InputEvent::Type::Release, .position = position});
    }
}

void PointerTracker::Clear() {
    pointers.clear();
    leader.reset();
}

Pointer* PointerTracker::Find(int id) {
    const auto found = std::ranges::find(pointers, id, &Pointer::id);
    return found == pointers.end() ? nullptr : &*found;
}

}  // namespace Korvane
