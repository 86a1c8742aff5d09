// Turns the frame's fingers and mouse into at most one tap, which the first widget drawn under it
// claims, and into the drags that the helm and the maps read.
//
// Pointer positions have y running up, rectangles of the GUI have it running down.
#pragma once

#include "core/hook.h"
#include "core/rect.h"

#include <optional>
#include <vector>

namespace Korvane::GameUI {

// What a pointer drives, decided when it goes down.
enum class Role { World, Wheel, SailUp, Minimap, SailDown, SailWidget };

// A pointer that is down.
struct PS {
    int id = 0;
    Vec2 start{0};
    Vec2 pos{0};
    Vec2 delta{0};  // in this frame
    Role role = Role::World;
};

inline std::vector<PS> act;  // oldest first; none that began over the Hub

inline std::optional<Vec2> tap;  // lives for one frame
inline bool tapUsed = false;
inline float turn = 0;  // of the helm wheel in this frame, -1 to 1

// The role of a pointer that goes down at a point. Unconnected, every pointer is the world's.
inline Hook<Role(Vec2)> Classify;
// A pointer whose role is neither World nor Wheel was tapped.
inline Hook<void(Role)> RoleTapped;

// Once a frame, after ClearTap.
void ProcessPointers();
void ClearTap();
// For while something else owns the input. A pointer that is down stays ignored until it lifts.
void ForgetPointers();

// There is a tap that no one has claimed.
bool TapPending();
// The tap with y running down. There must be one.
Vec2 TapG();
// Whether an unclaimed tap lies in `area`. It stays unclaimed.
bool TapIn(const Rect& area);
// Claims the tap if it lies in `area`.
bool HitRect(const Rect& area);
// A modal layer ends with this: nothing after it sees the tap.
void SwallowTap();

// While one lives, and `hide` is true, what is drawn takes no taps: it lies under something that
// is drawn later, or is clipped away.
class [[nodiscard]] TapHidden {
public:
    explicit TapHidden(bool hide = true);
    ~TapHidden();
    TapHidden(const TapHidden&) = delete;
    TapHidden& operator=(const TapHidden&) = delete;

private:
    std::optional<Vec2> kept;
};

// From y running up to y running down, and back.
Rect G(const Rect& up);
Vec2 G(Vec2 up);

// The mouse hovers over `area`.
bool PointerOver(const Rect& area);

// Some pointer is on a control of the HUD.
bool PointerOnControl();

}  // namespace Korvane::GameUI
