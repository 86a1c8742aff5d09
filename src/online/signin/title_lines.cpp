/*
 * Draws the text at the top and bottom of the sign-in screen from what the link and the content
 * store hold at that moment, and keeps no state of its own. The heading runs down from the top of
 * the safe area: name, server line, then a message if there is one. The footer is placed up from
 * its bottom and hands back the area that may be tapped, so the hit test is left to the caller.
 */
#include "online/signin/title_lines.h"

#include "core/format.h"
#include "engine/platform/screen.h"
#include "online/content/content_store.h"
#include "online/content/full_download.h"
#include "online/default_host.h"
#include "online/remote_world.h"
#include "online/signin/signin_widgets.h"
#include "ui/kit/glass.h"

namespace Korvane::SignIn {
namespace {

using GlassUi::Dp;
using Verdict = ServerProbe::Verdict;

struct ServerLine {
    std::string text;
    Color dot;
};

bool OnDefaultHost(const RemoteWorld& link) {
    return link.Host() == DefaultHost::Address;
}

ServerLine ServerLineOf(const RemoteWorld& link) {
    const ServerProbe& probe = link.probe;
    if (probe.srv == Verdict::Answers) {
        // A negative count means that none is known, and the line then says only that the server
        // is online.
        const std::string players =
            probe.onlinePre >= 0 ? Format(" · Online: {0}", probe.onlinePre) : "";
        return {"Test server: online" + players, {0.2f, 0.85f, 0.3f}};
    }
    // While the default host is starting, a failed probe still reads as checking, so the player is
    // not told too early that it is offline.
    if (probe.srv == Verdict::Unknown || (OnDefaultHost(link) && DefaultHost::Starting)) {
        return {"Test server: checking…", {0.8f, 0.8f, 0.2f}};
    }
    return {"Test server: offline", {0.9f, 0.2f, 0.2f}};
}

// A line across the middle of the screen.
Rect Band(float y, float width, float height) {
    return {(Screen::Width() - width) / 2, y, width, height};
}

// The dot and the text are centred together.
void DrawServerLine(const ServerLine& line, float y) {
    const float dp = Dp();
    const TextStyle style{.size = RoundToInt(14 * dp), .bold = true, .anchor = Anchor::MiddleLeft};
    const float text = Gui::TextSize(line.text, style).x + 6 * dp;
    // With dp at 1 and a text measured at 194, the line is 11 + 8 + 200 = 219 wide, and the text
    // starts 19 in, past the dot and the gap.
    const float x = (Screen::Width() - (11 * dp + 8 * dp + text)) / 2;
    GlassUi::Pill({x, y + 3.5f * dp, 11 * dp, 11 * dp}, line.dot, Colors::Clear);
    GlassUi::Shadowed({x + 19 * dp, y, text, 18 * dp}, line.text, style, Colors::White);
}

}  // namespace

std::string_view MessageOf(const RemoteWorld& link) {
    const std::string& refusal = link.session.loginMsg;
    // A refusal from the session wins. The default host's own failure only fills its absence, and
    // is not shown for another host.
    return refusal.empty() && OnDefaultHost(link) ? DefaultHost::Failure : refusal;
}

void DrawHeading(const RemoteWorld& link) {
    const float dp = Dp();
    const float width = Screen::Width();
    const float top = SafeBounds().y + 8 * dp;
    Txt3({0, top, width, 28 * dp}, "Ellowmere", 22 * dp, GlassUi::TitleGold);
    DrawServerLine(ServerLineOf(link), top + 30 * dp);
    const std::string_view message = MessageOf(link);
    if (!message.empty()) {
        Txt3({0.1f * width, top + 54 * dp, 0.8f * width, 22 * dp}, message, 15 * dp,
             GlassUi::Amber);
    }
}

Rect DrawFooter(const RemoteWorld& link) {
    const float dp = Dp();
    const float bottom = SafeBounds().Bottom();
    const float size = 12 * dp;
    Txt3(Band(bottom - 24 * dp, Screen::Width(), 18 * dp),
         Format("v0.4.1-alpha build {0}{1}", Wire::ClientBuild,
                OnDefaultHost(link) ? "" : "  -  " + link.Host()),
         size, Colors::White.WithAlpha(0.6f));

    std::string status = ContentStore::Status();
    const bool opens = !status.empty() && ContentStore::FullDownloadUi && ContentStore::On;
    // Added before the width is measured below, so that the tap area covers the arrow too.
    if (opens) status += "  ›";
    const float room = 0.8f * Screen::Width();
    Txt3(Band(bottom - 44 * dp, room, 18 * dp), status, size,
         ContentStore::Busy() ? Color(1, 0.9f, 0.6f, 0.9f) : Colors::White.WithAlpha(0.65f));
    const float width = Gui::TextSize(status, {.size = RoundToInt(size), .bold = true}).x + 24 * dp;
    // The area spans 48 to 22 dp above the bottom, 4 dp beyond the text's row on either side, and
    // is no wider than that row.
    return opens ? Band(bottom - 48 * dp, Min(width, room), 26 * dp) : Rect();
}

}  // namespace Korvane::SignIn
