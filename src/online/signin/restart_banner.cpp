/*
 * Draws a countdown bar along the bottom of the screen while the session holds a restart time. A
 * negative rebootEnd means that none is announced.
 */
#include "online/signin/restart_banner.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "online/remote_world.h"
#include "online/signin/signin_widgets.h"

namespace Korvane::SignIn {
namespace {

constexpr double ImminentSeconds = 2;
constexpr double LingerSeconds = 120;

}  // namespace

std::string RebootText(double secondsLeft) {
    if (secondsLeft <= ImminentSeconds) return "SERVER RESTARTING NOW — RECONNECTING...";
    // Rounds up, so 2.1 seconds left reads "0:03" and 59.2 becomes 60, shown as "1 min 0 sec".
    const int seconds = CeilToInt(secondsLeft);
    const std::string time = seconds < 60 ? Format("0:{0:00}", seconds)
                                          : Format("{0} min {1} sec", seconds / 60, seconds % 60);
    return "SERVER RESTARTING IN " + time + " — PLEASE STAND BY (WORLD IS SAVED)";
}

void DrawRebootBanner(RemoteWorld& link) {
    double& rebootEnd = link.session.rebootEnd;
    const double left = rebootEnd - link.clock.Seconds();
    // With an end at 1000, the bar still shows at 1120 and is dropped just after. The next line
    // then returns in the same call.
    if (left < -LingerSeconds) rebootEnd = -1;
    if (rebootEnd < 0) return;

    const Rect screen = Screen::Bounds();
    const Rect bar = Rect::FromEdges(0, screen.height - 64 * U(), screen.width, screen.height);
    Gui::Fill(bar, {0.3f, 0.02f, 0.02f, 0.96f});
    FL(bar, RebootText(left), 28 * U(), {1, 0.22f, 0.22f});
}

}  // namespace Korvane::SignIn
