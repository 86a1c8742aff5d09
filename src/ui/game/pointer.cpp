/*
 * Follows each pointer from press to release and turns a short, still press into a tap. ClearTap
 * comes before ProcessPointers in a frame and the widgets after it, since they claim the tap by
 * setting tapUsed. An entry in act keeps the role given at the press, however far the pointer then
 * moves.
 */
#include "ui/game/pointer.h"

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "stage/directors.h"
#include "stage/hub.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr float TapSeconds = 0.45f;
constexpr float TapSlop = 16;           // units that a tap may slide
constexpr float WheelTravel = 0.18f;    // of the screen's width, for a full turn
constexpr float WheelDeadBand = 0.08f;  // of a full turn

void Track(const Pointer& pointer) {
    // An entry left under the same id goes first, so that the lookup by id finds the new press.
    std::erase_if(act, [&](const PS& tracked) { return tracked.id == pointer.id; });
    if (Hub::Covers(pointer.start)) return;
    act.push_back({.id = pointer.id,
                   .start = pointer.start,
                   .pos = pointer.start,
                   .role = Classify(pointer.start)});
}

// On a screen 1000 wide a full turn takes 180 pixels: a slide of 9 gives 0.05, which the dead band
// makes 0, and one of 90 gives 0.5.
float WheelTurn(const PS& wheel) {
    const float share =
        Clamp((wheel.pos.x - wheel.start.x) / (WheelTravel * Screen::Width()), -1, 1);
    return std::abs(share) < WheelDeadBand ? 0 : share;
}

void Release(const PS& lifted, float heldSeconds) {
    if (lifted.role == Role::Wheel) {
        turn = 0;
        return;
    }
    if (heldSeconds >= TapSeconds || Distance(lifted.start, lifted.pos) >= TapSlop * U()) return;
    if (lifted.role == Role::World) {
        tap = lifted.pos;
    } else {
        RoleTapped(lifted.role);
    }
}

}  // namespace

void ProcessPointers() {
    for (const Pointer& pointer : Input::Pointers()) {
        if (pointer.began) Track(pointer);
        const auto tracked = std::ranges::find(act, pointer.id, &PS::id);
        // A pointer that began over the Hub or was forgotten has no entry and does nothing until
        // it is pressed again.
        if (tracked == act.end()) continue;

        tracked->delta = pointer.position - tracked->pos;
        tracked->pos = pointer.position;
        if (tracked->role == Role::Wheel) turn = WheelTurn(*tracked);
        if (pointer.ended) {
            // Copied because erase removes the entry that Release still needs.
            const PS lifted = *tracked;
            act.erase(tracked);
            Release(lifted, pointer.heldSeconds);
        }
    }
}

void ClearTap() {
    tap.reset();
    tapUsed = false;
}

void ForgetPointers() {
    act.clear();
}

bool TapPending() {
    return tap && !tapUsed;
}

Vec2 TapG() {
    return G(*tap);
}

bool TapIn(const Rect& area) {
    // TapPending comes first, as TapG reads the tap without a check.
    return TapPending() && area.Contains(TapG());
}

bool HitRect(const Rect& area) {
    if (!TapIn(area)) return false;
    tapUsed = true;
    return true;
}

void SwallowTap() {
    tap.reset();
    tapUsed = true;
}

TapHidden::TapHidden(bool hide) {
    if (hide) kept = std::exchange(tap, std::nullopt);
}

TapHidden::~TapHidden() {
    // tapUsed is not restored, so after a SwallowTap in between the tap is back but no longer
    // pending.
    if (kept) tap = kept;
}

Rect G(const Rect& up) {
    // On a screen 1080 high, y 100 and height 50 give a top of 930.
    return {up.x, Screen::Height() - up.Bottom(), up.width, up.height};
}

Vec2 G(Vec2 up) {
    return {up.x, Screen::Height() - up.y};
}

bool PointerOver(const Rect& area) {
    return !Device::IsMobile() && Input::MousePresent() && area.Contains(G(Input::MousePosition()));
}

bool PointerOnControl() {
    return std::ranges::any_of(act, [](const PS& down) { return down.role != Role::World; });
}

}  // namespace Korvane::GameUI
