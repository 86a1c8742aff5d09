// The pictures of the sea HUD, painted in code when first asked for, and its small drawing helpers.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"
#include "ui/kit/hud_icons.h"

#include <optional>
#include <string_view>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// Of the buttons that stop the autopilot, or attack.
inline constexpr Color StopRed{0.6f, 0.2f, 0.18f, 0.98f};
// Text on the cards of ports and fleets.
inline constexpr Color CardPale{0.8f, 0.85f, 0.95f};
inline constexpr Color CardGreen{0.45f, 1, 0.5f};

// In colours of their own.
const TexturePtr& WheelTex();
const TexturePtr& OarTex();
// The anchor for step 0, else a ship with so many sails set.
const TexturePtr& ThrTex(int step);

// White, to be tinted.
const TexturePtr& RingTex();   // thick
const TexturePtr& WxRing();    // thin
const TexturePtr& ArrowTex();  // pointing down
const TexturePtr& StepArrowTex(bool up);
const TexturePtr& FleetArrowTex();  // a dart, pointing up
// Painted anew when the sizes change.
const TexturePtr& RingThin(float outerPx, float thicknessPx);

// A soft white disc, to be tinted.
const TexturePtr& DotTex();

// A square of `size` pixels about `centre`.
void Icon(const TexturePtr& texture, Vec2 centre, float size, const Color& tint);
void DrawDot(Vec2 centre, float size, const Color& color);

// The plate under a chip or a badge: the skin's, and without an edge with the skin's own; without
// the skin a fill in a frame.
struct PlainPlate {
    Color fill{0.07f, 0.1f, 0.16f, 0.92f};
    Color frame{0.85f, 0.7f, 0.35f, 0.9f};
};
void ChipPlate(const Rect& area, float alpha, std::optional<Color> edge = {},
               const PlainPlate& plain = {});
// The skin's icon, with a shadow, at the left of a plate. Gives its right edge.
float ChipIcon(const Rect& plate, HudStyle::IconKind kind, float margin, float side,
               const Color& color);
// Bold, on one line, from the left.
void ChipText(const Rect& area, std::string_view text, float dp, const Color& color);

// The pulse of a port's marker, 0.45 to 1. Ports are out of step with each other.
float Blink(const PortData& port, float speed);

}  // namespace Korvane::GameUI
