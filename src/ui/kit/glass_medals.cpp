/*
 * Paints and lays out round medal buttons with an icon and a caption beneath. Columns works out
 * the rectangles, and MedalBtn takes one of them, draws the disc, icon and caption, and reports a
 * tap in the same call. The disc is painted once and then shared, so states differ only in tint,
 * opacity and a halo. RoomPerSlot and CaptionRoom tie the parts together: the layout reserves the
 * strip that the caption fills and that a tap may also hit.
 */
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/glass.h"
#include "ui/kit/shapes.h"

namespace Korvane::GlassUi {
namespace {

// In Dp.
constexpr float CaptionRoom = 17;
constexpr float SlotGap = 10;
constexpr float EdgeMargin = 14;

Image PaintMedal() {
    const Canvas canvas = Canvas::TopDown(128);
    const Vec2 center(64);
    const auto colorAt = [&](Vec2 p) {
        const float rim = Max(canvas.Coverage(Shapes::Ring(p, center, 60.4f, 4)),
                              0.75f * canvas.Coverage(Shapes::Ring(p, center, 54.6f, 1.6f)));
        const float sheen = (1 - rim) * 0.1f * Clamp01(1 - p.y / 80);
        // Alpha follows the rim: 0.55 on the face and 0.92 where the rim is full, so the scene
        // shows through the middle only.
        const float disc = canvas.Coverage(Shapes::Disc(p, center, 63));
        return Lerp(Lerp(DeepNavy, Gold, rim), Colors::White, sheen)
            .WithAlpha(disc * (0.55f + 0.37f * rim));
    };
    return canvas.Paint(colorAt, 1);
}

float RoomPerSlot(float top, float bottom, int slots) {
    // Infinity lets an empty column drop out of the Min in Columns and avoids a division by zero.
    return slots > 0 ? (bottom - top) / slots : Infinity;
}

void AddColumn(std::vector<Rect>& medals, int slots, float x, float top, float bottom, float side) {
    const float withCaption = side + CaptionRoom * Dp();
    const float wished = Max(withCaption + SlotGap * Dp(), 0.135f * Screen::Height());
    // The wished step gives way when the column is short. With Dp() at 1, a side of 50, a screen
    // 1000 high and 4 slots between 100 and 500, the wish is 135 but the step is 100, and the
    // first medal starts at 100 + 50 - 33.5 = 116.5.
    const float step = Min(wished, RoomPerSlot(top, bottom, slots));
    const float first = Landscape() ? top + (bottom - top - step * slots) / 2 : top;
    for (int slot = 0; slot < slots; ++slot)
        medals.emplace_back(x, first + step * (slot + 0.5f) - withCaption / 2, side, side);
}

}  // namespace

const TexturePtr& Medal() {
    static const TexturePtr medal = Texture::Create(PaintMedal());
    return medal;
}

void DrawMedal(const Rect& area, const TexturePtr& icon, bool selected, bool on,
               std::optional<Color> tint) {
    const float opacity = on ? 1 : 0.42f;
    // A negative inset makes the halo a tenth larger on each side. It goes first so that the medal
    // covers its middle.
    if (selected) Gui::Picture(area.Inset(-0.1f * area.width), Medal(), SelGold.WithAlpha(0.3f));
    Gui::Picture(area, Medal(), Colors::White.WithAlpha(opacity * (selected ? 1 : 0.92f)));

    const Rect face = area.Inset(0.21f * area.width);
    // Selection overrides the tint.
    const Color color = selected ? SelGold : tint.value_or(Colors::White);
    Gui::Picture(face.Moved(1, 1.5f), icon, Colors::Black.WithAlpha(0.45f * opacity));
    Gui::Picture(face, icon, color.WithAlpha(opacity));
}

void MedalCap(const Rect& area, std::string_view caption, bool selected, bool on) {
    const Color color = selected ? Color(1, 0.88f, 0.55f) : Colors::White.WithAlpha(0.92f);
    // A long caption under a medal at the edge moves in, so that an upright screen shows it whole.
    const Rect safe = SafeBounds();
    const float reach = Gui::TextSize(caption, {.size = CeilToInt(13 * Dp()), .bold = true}).x / 2;
    // With the safe area starting at 0, a medal centred at 30 and a caption reaching 40 to each
    // side, the middle moves to 40.
    const float middle = Clamp(area.Center().x, safe.x + reach, safe.Right() - reach);
    Txt({middle - 60 * Dp(), area.Bottom() + Dp(), 120 * Dp(), 16 * Dp()}, caption, 12 * Dp(),
        color.Faded(on ? 1 : 0.45f), Anchor::MiddleCenter);
}

bool MedalBtn(const Rect& area, const TexturePtr& icon, std::string_view caption, bool selected,
              bool on, std::optional<Color> tint) {
    DrawMedal(area, icon, selected, on, tint);
    MedalCap(area, caption, selected, on);
    // A finger on the caption means the medal too.
    const float below = caption.empty() ? 0 : CaptionRoom * Dp();
    return Gui::Tapped({area.x, area.y, area.width, area.height + below}, on);
}

std::vector<Rect> Columns(int count, float topLeft, float bottomLeft, float topRight,
                          float bottomRight, int leftCount) {
    // A negative leftCount splits evenly, with the odd one on the left: 5 gives 3 and 2.
    const int left = leftCount < 0 ? (count + 1) / 2 : Min(leftCount, count);
    const int right = count - left;
    const float room =
        Min(RoomPerSlot(topLeft, bottomLeft, left), RoomPerSlot(topRight, bottomRight, right));
    // Both columns share the side that the tighter one allows.
    const float side =
        Clamp(room - (CaptionRoom + SlotGap) * Dp(), 34 * Dp(), (Landscape() ? 58 : 52) * Dp());

    const Rect between = SafeBounds().Inset(EdgeMargin * Dp(), 0);
    std::vector<Rect> medals;
    // The left column comes first, top to bottom, so callers can match rectangles to their items
    // by index.
    AddColumn(medals, left, between.x, topLeft, bottomLeft, side);
    AddColumn(medals, right, between.Right() - side, topRight, bottomRight, side);
    return medals;
}

}  // namespace Korvane::GlassUi
