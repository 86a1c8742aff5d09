// The fills, buttons and cards that the game's screens are made of. Each wears the HUD skin, or
// plain fills when StyledHud is off. Call them while repainting: a button claims the frame's tap
// (see pointer.h), and the first one drawn under it wins.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"

#include <optional>
#include <string_view>

namespace Korvane::GameUI {

// A nearly opaque colour turns as see-through as the skin's glass.
void Fill(const Rect& area, const Color& color);
// Along the inside of the edge.
void Frame(const Rect& area, const Color& color, float thickness);

// A disabled button swallows its tap and gives false.
bool Btn(const Rect& area, std::string_view text, bool enabled = true,
         std::optional<Color> color = {}, float dp = 14);
bool GlassRound(const Rect& area, const TexturePtr& icon, std::optional<Color> tint = {},
                bool selected = false, bool enabled = true);

// The part of a button's plate in which its caption is fitted.
Rect CaptionArea(const Rect& area);
// A button's plate alone, for a caller that handles the tap itself.
void BtnPlate(const Rect& area, const Color& color, bool enabled = true, bool pressed = false);

// A square of `size` pixels in the middle of `area`.
void DrawIcon(const TexturePtr& icon, const Rect& area, float size, float alpha = 1);

void CardBox(const Rect& area, const Color& body, const Color& edge);
Color WarmBody();
Color WarmEdge();

// A card has no button whose label is empty.
struct CardButton {
    std::string_view label;
    bool enabled = true;
    std::optional<Color> color;
};

// These two give 1 or 2 when that button is tapped, else 0. Without a picture, `letter` shows.
int Card(const Rect& area, const TexturePtr& picture, std::string_view letter,
         std::string_view title, std::string_view details, const Color& edge,
         const CardButton& first = {}, const CardButton& second = {});
int Tile(const Rect& area, std::string_view title, std::string_view details, const Color& edge,
         const CardButton& first = {}, const CardButton& second = {});

// These two take no taps. The second gives the place of its picture.
void TextCard(const Rect& area, std::string_view text, const Color& edge);
Rect PicTile(const Rect& area, const TexturePtr& picture, std::string_view name,
             std::string_view line2, std::string_view line3, const Color& line2Color,
             const Color& edge, const Color& nameColor = Colors::White);

// A dialog's box, with the rest of the screen dimmed.
void Panel0(const Rect& area, std::string_view title);

// In the middle of the screen; the sizes are in units.
Rect Centered(float widthDp, float heightDp);

}  // namespace Korvane::GameUI
