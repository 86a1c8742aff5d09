/*
 * Each scope changes the shared `pass.space`, and the base class puts back the copy that it took
 * first. Scopes must therefore end in the reverse order of their start.
 */
#include "engine/gui/scopes.h"

#include "engine/gui/pass_state.h"

#include <cmath>

namespace Korvane::Gui {

Scope::Scope() : outer_(pass.space) {}

Scope::~Scope() {
    pass.space = outer_;
}

Clipped::Clipped(const Rect& area) {
    pass.space.clip = pass.space.clip.Intersection(pass.space.ToScreen(Box::Of(area)));
}

Group::Group(const Rect& area, Vec2 scroll) : Clipped(area) {
    // With the area at (10, 20) and a scroll of (0, 5), the new origin lands where (10, 15) was.
    pass.space.origin = pass.space.ToScreen(Vec2(area.x, area.y) - scroll);
}

Rotated::Rotated(float degrees, Vec2 pivot) {
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    pass.space.Transform({cosine, sine}, {-sine, cosine}, pivot);
}

Scaled::Scaled(Vec2 factor, Vec2 pivot) {
    pass.space.Transform({factor.x, 0}, {0, factor.y}, pivot);
}

}  // namespace Korvane::Gui
