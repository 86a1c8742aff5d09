/*
 * Works out the layout units from the screen's size and density. U and Dp take the density unit,
 * raise it on screens where it would be too small, and then limit it so that the short side still
 * holds 500 units.
 */
#include "ui/kit/metrics.h"

#include "engine/platform/screen.h"
#include "ui/kit/settings.h"

namespace Korvane {
namespace {

constexpr float ReferenceDpi = 160;

// How many units a side of the screen holds.
constexpr float UsualUnits = 540;
constexpr float PortraitUnits = 520;
constexpr float FewestUnits = 500;

float ShortSide() {
    return Min(Screen::Bounds().width, Screen::Bounds().height);
}

// 0 when the display does not tell its density.
float DensityUnit() {
    return Screen::Dpi() / ReferenceDpi * GameUI::ResScale;
}

}  // namespace

float GameUI::U() {
    const Rect screen = Screen::Bounds();
    // At 1920 by 1080 with no known density this gives 2; at 480 dpi and full resolution it gives
    // 3, which the short side then cuts to 2.16.
    float unit = Max(DensityUnit(), screen.height / UsualUnits);
    if (!Landscape()) unit = Min(unit, screen.width / PortraitUnits);
    unit = Min(unit, ShortSide() / FewestUnits);
    if (uCap > 0) unit = Min(unit, uCap);
    // The player's scale comes after the limits, so a scale above 1 can exceed uCap.
    return unit * GameSettings::HudScale;
}

float GameUI::FixK() {
    const Rect screen = Screen::Bounds();
    const float k = Min(ShortSide() / 60, Max(screen.width, screen.height) / 100);
    return kCap > 0 ? Min(k, kCap) : k;
}

float LoginScene3D::Dp() {
    constexpr float Smallest = 0.65f;
    const float density = Screen::Dpi() > 0 ? DensityUnit() : 1;
    const float unit = Max(density, ShortSide() / UsualUnits);
    // Below a short side of 325 pixels the upper limit would fall under Smallest; the inner Max
    // keeps the range valid.
    return Clamp(unit, Smallest, Max(Smallest, ShortSide() / FewestUnits));
}

Rect SafeBounds() {
    Rect safe = Screen::SafeArea();
    // Turns y over: an area from 0 to 960 on a screen 1000 high starts at 40 from the top.
    safe.y = Screen::Bounds().height - safe.Bottom();
    return safe;
}

bool Landscape() {
    return Screen::Width() >= Screen::Height();
}

}  // namespace Korvane
