#include "ui/game/toast.h"

#include "core/fired.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "navigation/fleet.h"
#include "ui/game/dialogs.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/settings.h"

#include <span>

namespace Korvane::GameUI {
namespace {

constexpr double ToastSeconds = 3.5;
constexpr float TallestPlate = 0.3f;  // of the screen's height
constexpr double LandWarningSeconds = 4;

std::string toast;
double toastUntil = 0;
double landWarnUntil = 0;

float PlateWidth(float widestDp) {
    return Min(0.7f * Screen::Width(), widestDp * U());
}

void DrawLandWarning() {
    const double now = Time::UnscaledNow();
    if (!GameSettings::LandWarning || now >= landWarnUntil) return;

    const float u = U();
    const float blink = std::sin(12 * now) > 0 ? 1 : 0.35f;
    const Rect banner = Rect::Centered(Screen::Bounds().Center(), PlateWidth(520), 64 * u);
    Fill(banner.Inset(-3 * u), {1, 0.85f, 0.85f, 0.9f * blink});
    Fill(banner, {0.75f, 0.05f, 0.05f, 0.92f * blink});
    Text(banner.Inset(8 * u, 0), Fleet::LandWarning, 20, Colors::White);
}

}  // namespace

void Say(std::string_view text) {
    if (text == Fleet::LandWarning && GameSettings::LandWarning) {
        landWarnUntil = Time::UnscaledNow() + LandWarningSeconds;
        return;
    }
    toast = text;
    toastUntil = Time::UnscaledNow() + ToastSeconds;
}

void Do(const Refusal& refusal) {
    if (refusal && !refusal->empty()) Say(*refusal);
}

Rect ToastPlate(float chipBottom, std::span<const Rect> keepClear) {
    const float u = U();
    const float width = PlateWidth(640);
    Rect plate{(Screen::Width() - width) / 2, Max(64 * u, chipBottom + 8 * u), width, 48 * u};
    // News that the plate cannot hold at the game's least text size takes the lines it needs at
    // that size: the route advice, some 280 letters, would be set 14 px high on a 720 x 1280 phone
    // where the least is 18.
    const float lines = WrapH(toast, plate.width - 16 * u, u * MinDp, false);
    if (lines > plate.height) {
        plate.height = Min(lines + 8 * u, Max(plate.height, TallestPlate * Screen::Height()));
    }
    // Upright, the plate would lie across the lower right of the minimap (100 x 58 px of its 194 px
    // on a 720 x 1280 phone), and just below that across the row of buttons under it; it keeps its
    // width and stands below them, over the sky, rather than shrinking beside them.
    for (const Rect& control : keepClear) {
        if (plate.Overlaps(control)) plate.y = control.Bottom() + 8 * u;
    }
    // A question is drawn over the screen and its news, and dims them all; there the dimmed plate
    // can still be read, but not under the question's box, whose top covers 28 px of the plate's
    // 64 on a 1280 x 720 screen, the second line of the route advice given as the pier asks about
    // the waves. It stands below the box where there is room.
    if (const auto box = AskBox(); box && plate.Overlaps(*box)) {
        const float below = box->Bottom() + 8 * u;
        if (below + plate.height <= Screen::Height()) plate.y = below;
    }
    return plate;
}

// At its usual place over a window the plate would lie across the top of the window's first row,
// 22 px of the 62 px tabs of a 1280 x 720 tavern; the header's spare room covers nothing. Where
// the header has no such room, as beside a long title on an upright phone, the plate keeps its
// usual place.
std::optional<Rect> ToastPlateIn(const Rect& room) {
    // In units: below this a line of news breaks into too many short ones.
    constexpr float NarrowestPlate = 200;
    const float u = U();
    if (room.width < NarrowestPlate * u) return std::nullopt;
    const Vec2 size(Min(room.width, PlateWidth(640)), Min(room.height, 48 * u));
    return Rect::Centered(room.Center(), size.x, size.y);
}

void DrawToast(const Rect& plate) {
    DrawLandWarning();
    Fired::Known(Fired::Kind::Overlay, "Toast");
    if (toast.empty() || Time::UnscaledNow() >= toastUntil) return;
    Fired::Shown(Fired::Kind::Overlay, "Toast", Time::FrameCount());

    const float u = U();
    if (StyledHud) {
        HudStyle::Plate(plate, 0.92f);
    } else {
        Fill(plate, {0.05f, 0.08f, 0.14f, 0.92f});
    }
    Text(plate.Inset(8 * u, 0), toast, 14, Colors::White);
}

}  // namespace Korvane::GameUI
