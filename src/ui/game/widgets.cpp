/*
 * Draws the game's fills, buttons and cards, where one call both paints a control and reports its
 * tap. Card and Tile work out their sizes from the area and FixK, fit their text to it, and end in
 * ButtonRow, which turns up to two Btn calls into 0, 1 or 2. StyledHud picks between the HUD skin
 * and plain fills. The plain ones go through Fill, so HudStyle::GlassAlpha, which a window sets
 * beforehand, decides how see-through they come out.
 */
#include "ui/game/widgets.h"

#include "core/scope.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

constexpr Color DisabledGrey{0.22f, 0.23f, 0.27f, 0.95f};
constexpr Color DetailsBlue{0.80f, 0.86f, 0.96f};

void DrawLetter(const Rect& square, std::string_view letter, const Color& edge) {
    Fill(square, {0.16f, 0.24f, 0.36f});
    Frame(square, edge, Max(U(), 1));
    // Areas are in pixels but Text takes its size in units, hence Units around a size worked out
    // from an area.
    Text(square, letter, Units(square.width / 2), pGold, Anchor::MiddleCenter, true);
}

// Gives the height that it took.
float DrawCardTitle(const Rect& column, std::string_view title) {
    const float k = FixK();
    const float px =
        CardFixUi ? FitWord(title, column.width, 3.6f * k) : FitName(title, column.width, 3.8f * k);
    // The cap bounds how far a long title can push down the details, which Card starts below the
    // height given back. A title of 20 px takes at most 52 pixels, or 78 with CardFixUi.
    const float height = Min(WrapH(title, column.width, px, true), px * (CardFixUi ? 3.9f : 2.6f));
    // CardFixUi forces wrapping on for this title; without it, wordWrap keeps the value it already
    // had.
    const ScopedValue wrapped(wordWrap, CardFixUi || wordWrap);
    Text({column.x, column.y, column.width, height + (CardFixUi ? 2 : 0)}, title, Units(px),
         Colors::White, Anchor::UpperLeft, true);
    return height;
}

// `pairPx` is the size of the labels when there are two.
int ButtonRow(const Rect& row, float gap, float pairPx, const CardButton& first,
              const CardButton& second) {
    const auto tapped = [](const Rect& area, const CardButton& button, float px) {
        return Btn(area, button.label, button.enabled, button.color, Units(px));
    };
    // An empty first label means no buttons at all, even if the second has a label.
    if (first.label.empty()) return 0;
    if (second.label.empty()) return tapped(row, first, 3.4f * FixK()) ? 1 : 0;

    // A row 100 wide with a gap of 4 gives two buttons of 48, the second starting at 52.
    const Rect left{row.x, row.y, (row.width - gap) / 2, row.height};
    // The result is held back until the second button is drawn too; returning at once would leave
    // that one unpainted in the frame of the tap.
    const bool firstTapped = tapped(left, first, pairPx);
    if (tapped(left.Moved(left.width + gap, 0), second, pairPx)) return 2;
    return firstTapped ? 1 : 0;
}

}  // namespace

void Fill(const Rect& area, const Color& color) {
    // Colours at or below half opacity pass unchanged, so a light tint such as Panel0's shade of
    // 0.35 keeps its own strength whatever the glass is set to.
    Gui::Fill(area, color.a > 0.5f ? color.Faded(HudStyle::GlassAlpha) : color);
}

void Frame(const Rect& area, const Color& color, float thickness) {
    Fill({area.x, area.y, area.width, thickness}, color);
    Fill({area.x, area.Bottom() - thickness, area.width, thickness}, color);
    Fill({area.x, area.y, thickness, area.height}, color);
    Fill({area.Right() - thickness, area.y, thickness, area.height}, color);
}

Rect CaptionArea(const Rect& area) {
    // A pill keeps its caption off its round ends, as the kit's own pills do; any plate keeps it
    // off its rim, so that a caption of two lines stays inside.
    constexpr float PillEnds = 0.3f;
    constexpr float Corners = 0.12f;
    constexpr float Rim = 0.1f;
    // Both insets follow the height. A plate of 200 by 100 is a pill and loses 30 at each end and
    // 10 above and below, which leaves 140 by 80; one of 100 by 100 loses 12 at each side and
    // keeps 76 by 80.
    const bool pill = area.width >= 1.4f * area.height;
    return area.Inset((pill ? PillEnds : Corners) * area.height, Rim * area.height);
}

void BtnPlate(const Rect& area, const Color& color, bool enabled, bool pressed) {
    const Color body = enabled ? color : DisabledGrey;
    // Pressing and hovering reach the skin alone; the plain plate below tells only enabled from
    // disabled.
    if (StyledHud) {
        HudStyle::Button(area, body, enabled, pressed || PointerOver(area));
        return;
    }
    Fill(area, body);
    Frame(area, Colors::White.WithAlpha(enabled ? 0.35f : 0.12f), Max(0.8f * U(), 1));
}

bool Btn(const Rect& area, std::string_view text, bool enabled, std::optional<Color> color,
         float dp) {
    // Asked before painting, so that the plate can show the press in the same frame. It is asked
    // for a disabled button too, which is what claims the tap; `enabled` only decides the result.
    const bool hit = HitRect(area);
    BtnPlate(area, color.value_or(mBlue), enabled, hit);
    Text(CaptionArea(area), text, dp, Colors::White.WithAlpha(enabled ? 1 : 0.4f),
         Anchor::MiddleCenter, true);
    return hit && enabled;
}

bool GlassRound(const Rect& area, const TexturePtr& icon, std::optional<Color> tint, bool selected,
                bool enabled) {
    GlassUi::DrawMedal(area, icon, selected || (enabled && PointerOver(area)), enabled, tint);
    // HitRect has to stand first: with `enabled` in front, a disabled button would skip the call,
    // and its tap would go to whatever is drawn next at that spot.
    return HitRect(area) && enabled;
}

void DrawIcon(const TexturePtr& icon, const Rect& area, float size, float alpha) {
    Gui::Picture(Rect::Centered(area.Center(), size, size), icon, Colors::White.WithAlpha(alpha));
}

void CardBox(const Rect& area, const Color& body, const Color& edge) {
    if (StyledHud) {
        HudStyle::Card(area, body, edge);
        return;
    }
    Fill(area, body);
    Frame(area, edge, Max(U(), 1));
}

Color WarmBody() {
    return StyledHud ? HudStyle::WarmBody : mTile;
}

Color WarmEdge() {
    return StyledHud ? HudStyle::WarmEdge : gEdge.WithAlpha(0.7f);
}

int Card(const Rect& area, const TexturePtr& picture, std::string_view letter,
         std::string_view title, std::string_view details, const Color& edge,
         const CardButton& first, const CardButton& second) {
    const float k = FixK();
    const float margin = 1.4f * k;
    const Rect inner = area.Inset(margin);
    CardBox(area, mTile, edge);

    // On a card 200 wide with an inner height of 80 the square is 76 a side, since 0.38 of the
    // width is the smaller. With CardFixUi and k at 4, the cap brings it down to 64.
    const float side = Min(Min(inner.height, 0.38f * area.width), CardFixUi ? 16 * k : Infinity);
    const Rect square{inner.x, area.Center().y - side / 2, side, side};
    if (picture) {
        Gui::PictureFitted(square, picture);
    } else {
        DrawLetter(square, letter, edge);
    }

    const Rect column =
        Rect::FromEdges(square.Right() + margin, inner.y, inner.Right(), inner.Bottom());
    const Rect buttons{column.x, column.Bottom() - 6.4f * k, column.width, 6.4f * k};
    const float top = column.y + DrawCardTitle(column, title) + 0.8f * k;
    // Without buttons the details run down to the foot of the column; with them they stop 0.8 k
    // above the row.
    const float bottom = first.label.empty() ? column.Bottom() : buttons.y - 0.8f * k;
    // The height stays at least 1 even when the title and the buttons use up the whole column, so
    // FitWrap never gets a zero or negative one.
    const Rect text{column.x, top, column.width, Max(bottom - top, 1)};
    TextWrap(text, details,
             FitWrap(details, text.width, text.height, (CardFixUi ? 3.2f : 3) * k, false),
             CardFixUi ? Color{0.93f, 0.96f, 1} : DetailsBlue);
    return ButtonRow(buttons, margin, 3.1f * k, first, second);
}

int Tile(const Rect& area, std::string_view title, std::string_view details, const Color& edge,
         const CardButton& first, const CardButton& second) {
    const float k = FixK();
    const float margin = 1.2f * k;
    const Rect inner = area.Inset(margin);
    CardBox(area, mTile, edge);

    const float px = FitName(title, inner.width, 3.5f * k);
    Text({inner.x, area.y + 0.8f * k, inner.width, 2.5f * px}, title, Units(px), Colors::White,
         Anchor::UpperLeft, true);
    {
        const ScopedValue wrapped(wordWrap, true);
        // The details stand at a fixed height, so a long title does not move them as it does in
        // Card. They end 14.8 k below the tile's top and the buttons begin 7.4 k above its foot,
        // so a tile with buttons needs a height of 22.2 k to keep the two apart.
        Text({inner.x, area.y + 8.4f * k, inner.width, 6.4f * k}, details, Units(2.5f * k),
             DetailsBlue, Anchor::UpperLeft);
    }
    const Rect buttons{inner.x, inner.Bottom() - 6.2f * k, inner.width, 6.2f * k};
    return ButtonRow(buttons, margin, 3 * k, first, second);
}

void TextCard(const Rect& area, std::string_view text, const Color& edge) {
    const Rect inner = area.Inset(1.4f * FixK());
    CardBox(area, mTile, edge);
    TextWrap(inner, text, FitWrap(text, inner.width, inner.height, 3.6f * FixK(), false),
             Colors::White, Anchor::MiddleLeft);
}

// The smallest size, in pixels, at which a tile's line of figures stays on one line.
constexpr float LeastFigurePx = 10;
constexpr Color FigureColor{0.80f, 0.85f, 0.95f};

Rect PicTile(const Rect& area, const TexturePtr& picture, std::string_view name,
             std::string_view line2, std::string_view line3, const Color& line2Color,
             const Color& edge, const Color& nameColor) {
    const float margin = 0.06f * Min(area.width, area.height);
    // A tile of 300 by 100 has a margin of 6 and a picture of 88, the smaller of 88 and 108. The
    // text then starts 100 from the left and is 194 wide.
    const float side = Min(area.height - 2 * margin, 0.36f * area.width);
    CardBox(area, mTile, edge);
    const Rect square{area.x + margin, area.Center().y - side / 2, side, side};
    Gui::PictureFitted(square, picture);

    const float x = area.x + 2 * margin + side;
    const float width = area.Right() - margin - x;
    // The smaller share wins, so a tile that is either low or narrow shrinks its text. For the
    // name on a tile of 300 by 100, the shares are 20 and 27, which gives 20.
    const auto wished = [&](float ofHeight, float ofWidth) {
        return Min(ofHeight * area.height, ofWidth * area.width);
    };
    const float nameTop = area.y + margin;
    const float secondTop = area.y + 0.48f * area.height;
    // A name of two lines must still end above the second line.
    const float namePx = Min(FitName(name, width, wished(0.2f, 0.09f)),
                             FitWrap(name, width, secondTop - nameTop, wished(0.2f, 0.09f), true));
    const float secondPx = FitPx(line2, width, wished(0.21f, 0.1f), true);
    const float thirdPx = FitPx(line3, width, wished(0.17f, 0.08f), false);
    Text({x, nameTop, width, 2.5f * namePx}, name, Units(namePx), nameColor, Anchor::UpperLeft,
         true);
    Text({x, secondTop, width, 1.4f * secondPx}, line2, Units(secondPx), line2Color,
         Anchor::UpperLeft, true);
    // Follows the size that the second line was fitted to, so the third moves up when the second
    // shrinks. On a tile 100 high with a second line of 21 px, it starts about 78 down.
    const float thirdTop = secondTop + 1.45f * secondPx;
    if (thirdPx >= LeastFigurePx) {
        Text({x, thirdTop, width, 1.4f * thirdPx}, line3, Units(thirdPx), FigureColor,
             Anchor::UpperLeft);
    } else if (!line3.empty()) {
        // Figures too long for one line at a size that can be read take a second one, down to
        // the card's foot.
        const Rect room = Rect::FromEdges(x, thirdTop, x + width, area.Bottom() - margin / 2);
        TextWrap(room, line3, FitWrap(line3, width, room.height, LeastFigurePx, false),
                 FigureColor);
    }
    return square;
}

void Panel0(const Rect& area, std::string_view title) {
    const float u = U();
    // The shade comes before the box, or it would dim the dialog as well.
    Fill(Screen::Bounds(), {0, 0, 0, 0.35f});
    if (StyledHud) {
        HudStyle::Dialog(area);
    } else {
        Fill(area, mTile.WithAlpha(0.97f));
        Frame(area, {0.85f, 0.70f, 0.35f, 0.90f}, Max(u, 2));
    }
    Text({area.x, area.y + 10 * u, area.width, 34 * u}, title, 18, pGold, Anchor::MiddleCenter,
         true);
}

Rect Centered(float widthDp, float heightDp) {
    return Rect::Centered(Screen::Bounds().Center(), widthDp * U(), heightDp * U());
}

}  // namespace Korvane::GameUI
