#include "ui/game/toast.h"

#include "core/fired.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "navigation/fleet.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/settings.h"

namespace Korvane::GameUI {
namespace {

constexpr double ToastSeconds = 3.5;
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

Rect ToastPlate(float chipBottom, const Rect& keepClear) {
    const float u = U();
    const float width = PlateWidth(640);
    const Rect plate{(Screen::Width() - width) / 2, Max(64 * u, chipBottom + 8 * u), width, 48 * u};
    if (!plate.Overlaps(keepClear)) return plate;
    return Rect::FromEdges(keepClear.Right() + 8 * u, plate.y, plate.Right(), plate.Bottom());
}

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
