// The skin of the game screen and the Hub, in one of two looks: glass, or brass plates. It only
// draws; taps are the caller's business. Its icons are in hud_icons.h, and the colours of a port's
// windows in port_theme.h.
#pragma once

#include "core/color.h"
#include "core/rect.h"

#include <optional>

namespace Korvane::HudStyle {

inline bool Glass = true;  // else brass

// A window sets these two while it is drawn, and puts them back.
inline float GlassAlpha = 1;          // of fills
inline Color Accent = Colors::Clear;  // replaces the gold of rims, unless it is clear

inline constexpr Color Brass{0.9f, 0.74f, 0.36f, 0.98f};
inline constexpr Color BrassHi{1, 0.88f, 0.5f};
inline constexpr Color BrassDim{0.5f, 0.44f, 0.34f, 0.55f};
inline constexpr Color Bronze{0.78f, 0.62f, 0.3f, 0.94f};
inline constexpr Color WarmBody{0.15f, 0.105f, 0.075f, 0.96f};
inline constexpr Color WarmEdge{0.66f, 0.52f, 0.28f, 0.8f};
inline constexpr Color WarmEdgeHi{1, 0.85f, 0.4f, 0.95f};

// The rim's colour in the glass look.
Color RimC();

struct ButtonColors {
    Color body;
    Color rim;
};

// The skin knows five kinds of button, grey, red, gold, green and blue, and takes the one that is
// nearest to `color`.
ButtonColors Tint(const Color& color, bool enabled);  // in brass
ButtonColors GlassTint(const Color& color, bool enabled);

void Button(const Rect& area, const Color& color, bool enabled, bool hover);
void Plate(const Rect& area, float alpha, std::optional<Color> frame = {});
// The muted blue edge of the unskinned screens, (0.4, 0.45, 0.6), stands for the skin's own rim.
void Card(const Rect& area, const Color& body, const Color& edge);
void Dialog(const Rect& area);
void Header(const Rect& bar, bool divider);
void Divider(float yBottom, float width, float x = 0);
void Backdrop(const Rect& area, const Color& flat);
// A soft dark patch for text that stands over the world.
void TextBack(const Rect& area, float alpha);

// A brass plate, whichever look is on; `shading` is the strength of its gradient.
void Draw(const Rect& area, const Color& body, const Color& ring, float shading);
// That gradient alone: lighter above and darker below.
void Overlay(const Rect& area, float inset, float shading);

}  // namespace Korvane::HudStyle
