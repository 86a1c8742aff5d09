// The glass look: panels of dark, translucent navy with a gold rim, pills, round medals, and text
// that shrinks to fit.
//
// Sizes are pixels, most of them multiples of Dp(). The buttons take their taps from the GUI
// pass's events, so call them for every event, not only to repaint.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/gui/text.h"
#include "engine/render/fwd.h"
#include "ui/kit/metrics.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::GlassUi {

inline constexpr Color Navy{0.05f, 0.10f, 0.18f, 0.80f};
inline constexpr Color DeepNavy{0.04f, 0.09f, 0.16f};
inline constexpr Color Gold{0.90f, 0.80f, 0.55f, 0.90f};
inline constexpr Color GoldDim = Gold.WithAlpha(0.40f);
inline constexpr Color TitleGold{1.00f, 0.93f, 0.75f};
inline constexpr Color Amber{1.00f, 0.80f, 0.50f};
inline constexpr Color Ice{0.80f, 0.89f, 1.00f};
inline constexpr Color Cream{1.00f, 0.95f, 0.80f};
inline constexpr Color SelGold{1.00f, 0.85f, 0.45f};
inline constexpr Color OkGreen{0.55f, 1.00f, 0.65f};
inline constexpr Color NoRed{1.00f, 0.60f, 0.55f};
inline constexpr Color TabSel{0.52f, 0.38f, 0.12f, 0.88f};
inline constexpr Color TabOff = Navy;
inline constexpr Color SelRim{1.00f, 0.86f, 0.50f, 0.95f};

inline constexpr float BackdropA = 0.65f;  // of a veil over the whole screen
inline constexpr float CardA = 0.8f;

using LoginScene3D::Dp;

// ---- Surfaces ----

// `inner` adds a second, fainter rim where there is room for one.
void Panel(const Rect& area, const Color& fill, const Color& rim, float radiusPx,
           bool inner = true);
void Card(const Rect& area, float alpha = CardA);
void Pill(const Rect& area, const Color& fill, const Color& rim, bool inner = true);

// Filled to `share`. A `cap` from 0 to just under 1 is marked.
void Bar(const Rect& area, float share, const Color& color, float cap = -1);
// A gold line across `area` at the height `y`.
void Hair(const Rect& area, float y);

// ---- Text ----

// Shadowed. It starts at `px`, or at GameUI::MinDp if that is more, and shrinks until it fits or
// is 11 Dp high; then it overflows, or is clipped if it wraps.
void Txt(const Rect& area, std::string_view text, float px, const Color& color,
         Anchor anchor = Anchor::MiddleLeft, bool bold = true, bool wrap = false);
// The height of the text wrapped to `width`.
float TextH(std::string_view text, float px, float width, bool bold = false);
// A label at exactly the style's size, over its shadow.
void Shadowed(const Rect& area, std::string_view text, const TextStyle& style, const Color& color);

// ---- Pills ----

void DrawTab(const Rect& area, std::string_view text, bool selected, float px, bool on = true);
bool Tab(const Rect& area, std::string_view text, bool selected, float px, bool on = true);
bool PillBtn(const Rect& area, std::string_view text, float px, bool on = true,
             std::optional<Color> fill = {});

// Equal tabs from the top of `area`, in more rows when the names need it. Gives the index of the
// tab that was tapped, or -1.
int TabRow(const Rect& area, std::span<const std::string> names, int selected, float tabHeight,
           float px, float& usedHeight);
// Where the last TabRow put its tabs.
inline std::vector<Rect> LastTabRects;

// ---- Medals ----

const TexturePtr& Medal();
void DrawMedal(const Rect& area, const TexturePtr& icon, bool selected, bool on,
               std::optional<Color> tint = {});
// Hangs below the medal's `area`.
void MedalCap(const Rect& area, std::string_view caption, bool selected, bool on);
// The caption is part of the button.
bool MedalBtn(const Rect& area, const TexturePtr& icon, std::string_view caption, bool selected,
              bool on = true, std::optional<Color> tint = {});

// Squares of one size for `count` medals, down the left edge of the screen and then down the
// right, with room for their captions. By default the left has the larger half.
std::vector<Rect> Columns(int count, float topLeft, float bottomLeft, float topRight,
                          float bottomRight, int leftCount = -1);

}  // namespace Korvane::GlassUi
