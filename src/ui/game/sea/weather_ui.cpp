#include "ui/game/sea/weather_ui.h"

#include "core/fired.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "model/game_clock.h"
#include "model/weather_net.h"
#include "online/actions.h"
#include "render/sky/day_night.h"
#include "simulation/core/world_sim.h"
#include "ui/game/dialogs.h"
#include "ui/game/names.h"
#include "ui/game/storm_ui.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

enum StormMode { Undecided, HeaveTo, PushThrough };

constexpr float GlowHours = 1.2f;  // before and after sunrise and sunset

bool wxAsked = false;

Answer Choose(StormMode mode, std::string_view news) {
    return [=] { Say(Actions::StormMode(mode).value_or(std::string(news))); };
}

bool AskAboutStorm() {
    return TryAskChoice("Storm!",
                        "Waves " + HsTxt(WeatherNet::Hs) +
                            ": more than your ships can take.\nHeave to: almost no way, the wind "
                            "drives the fleet, far less damage. Near a coast you may run aground."
                            "\nPush through: keep the course, the hull takes full damage.",
                        "Heave to", "Push through", Choose(HeaveTo, "Heaving to."),
                        Choose(PushThrough, "Pushing through the storm."));
}

}  // namespace

void WeatherTick() {
    if (!(WeatherNet::Flags & WeatherNet::TooRough)) {
        wxAsked = false;
    } else if (!wxAsked && WxUiOn() && WeatherNet::Mode == Undecided && !Docked()) {
        wxAsked = AskAboutStorm();
    }
}

// At sea the sky itself darkens, unless it is told to leave that to this tint; in port the tint is
// all there is. A port keeps the hour that its sky and its clock line show, which runs on a day of
// its own: by the game's clock a harbour under a noon sky, its line reading "12:00", lay in night.
// A sky switched off has no hour, only the last one it showed, so then the game's clock tells.
void DrawNight() {
    const bool atSea = !Docked();
    Fired::Known(Fired::Kind::Overlay, "NightOverlay");
    if (atSea && DayNight::Key && !DayNight::OldOverlay) {
        OverlayNow = 0;
        return;
    }
    const bool skyHour = !atSea && DayNight::Active;
    const float hour = skyHour ? Repeat(DayNight::Hour, 24) : Sim().clock.Hour();
    const float night = 1 - DaylightAt(hour);
    if (atSea) OverlayNow = night;
    if (night < 0.02f) return;

    Fired::Shown(Fired::Kind::Overlay, "NightOverlay", Time::FrameCount());
    Gui::Fill(Screen::Bounds(), {0.02f, 0.04f, 0.16f, 0.5f * night});
    const float glow = 1 - Min(std::abs(hour - 6), std::abs(hour - 18)) / GlowHours;
    if (glow > 0) Gui::Fill(Screen::Bounds(), {1, 0.55f, 0.2f, 0.12f * Min(glow, 1)});
}

}  // namespace Korvane::GameUI
