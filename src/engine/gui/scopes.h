// Scopes that clip, move, turn or scale whatever is drawn and hit-tested while they live:
//
//     const Gui::Rotated needle(heading, dial.Center());
//     Gui::Image(dial, needleTexture);
#pragma once

#include "core/rect.h"
#include "core/vector.h"
#include "engine/gui/space.h"

namespace Korvane::Gui {

class Scope {
public:
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

protected:
    Scope();
    ~Scope();

private:
    Space outer_;
};

// Shows only what lies in `area`. Inside a rotation, the area's upright bounding box counts.
struct Clipped : Scope {
    [[nodiscard]] explicit Clipped(const Rect& area);
};

// Clips to `area` and makes its top left corner the origin; `scroll` then moves the content up
// and to the left.
struct Group : Clipped {
    [[nodiscard]] explicit Group(const Rect& area, Vec2 scroll = Vec2(0));
};

// Positive degrees turn clockwise.
struct Rotated : Scope {
    [[nodiscard]] Rotated(float degrees, Vec2 pivot);
};

// A negative factor mirrors.
struct Scaled : Scope {
    [[nodiscard]] Scaled(Vec2 factor, Vec2 pivot);
};

}  // namespace Korvane::Gui
