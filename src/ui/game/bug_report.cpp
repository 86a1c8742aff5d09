/*
 * Composes a mail about a bug and hands it to the system as a mailto link; the player sends it
 * from there. SendBug gathers build, device, captain and connection into the subject and body.
 * LinkFigures::Now takes the connection's figures at that moment and LatencyForBug puts them into
 * words, with negative values standing for unknown.
 */
#include "ui/game/bug_report.h"

#include "core/clock.h"
#include "core/command_line.h"
#include "core/format.h"
#include "engine/platform/device.h"
#include "engine/platform/links.h"
#include "engine/platform/preferences.h"
#include "model/captain.h"
#include "navigation/seat.h"
#include "net/url.h"
#include "online/remote.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

// A preference, so that whoever runs a server can name their own. The game has no address of its
// own to put there, so by default the letter opens addressed to nobody.
constexpr std::string_view PrefSupportAddress = "support_address";

std::string SentAt() {
    const DateTime now = DateTime::FromTicks(Clock::System().UtcTicks());
    return Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2} UTC", now.year, now.month, now.day, now.hour,
                  now.minute);
}

// The position is rounded to whole map units, and the port is mentioned only while docked.
std::string CaptainLine() {
    const Vec2 position = MySeat().fleet.Position();
    return Format("captain {0} · days at sea {1:0.0} · pos {2},{3}{4}", Me().name, Me().seaDays,
                  RoundToInt(position.x), RoundToInt(position.y), Docked() ? " · in port" : "");
}

}  // namespace

LinkFigures LinkFigures::Now() {
    // Leaves every figure at -1 and does not touch the connection's session.
    if (!Remote::Connected()) return {};
    const Session& session = Remote::Connection();
    const Wire::ServerLoad load = session.load.value_or(Wire::ServerLoad{});
    // The values are positional and must follow the order of the fields in LinkFigures.
    return {session.latency.pingMs, session.latency.srvMs, load.tickAverageMs,
            load.tickWorstMs,       load.tickLagMs,        load.online};
}

std::string LatencyForBug(const LinkFigures& link) {
    // Both wordings take the same two numbers. Without a connection they are printed as they are,
    // as in "net -1 ms · server -1 ms".
    std::string line = Format(O45BugLatency ? "net {0} ms · server {1} ms" : "ping {0}/{1} ms",
                              RoundToInt(link.pingMs), RoundToInt(link.srvMs));
    if (!O45BugLatency) return line;
    // The average stands for all three tick figures: if it is negative, none of them is printed.
    if (link.tickAverageMs >= 0) {
        line +=
            Format(" · tick avg {0} · worst 60 s {1} · lag {2} ms", RoundToInt(link.tickAverageMs),
                   RoundToInt(link.tickWorstMs), RoundToInt(link.tickLagMs));
    }
    // Zero is a known count and is printed; only a negative one is left out.
    if (link.online >= 0) line += Format(" · online {0}", link.online);
    return line;
}

void SendBug() {
    // Read once, so that subject and body carry the same time.
    const std::string sent = SentAt();
    const std::string subject = Format("Bug · build {0} · {1}", Wire::ClientBuild, sent);
    const std::string body = Format(
        "Build {0} (v{1}) · sent {2}\n{3} · {4}\n{5}\n{6}\n\n"
        "---- describe the problem below this line ----\n\n",
        Wire::ClientBuild, ProgramVersion(), sent, Device::Model(), Device::OperatingSystem(),
        CaptainLine(), LatencyForBug(LinkFigures::Now()));
    const std::string address = Preferences::GetString(PrefSupportAddress);
    // Subject and body are encoded because their spaces, line breaks and non-ASCII dots do not
    // belong in a link, and a bare "&" would begin a new field.
    if (!Links::Open(Format("mailto:{0}?subject={1}&body={2}", address, Net::UrlEncoded(subject),
                            Net::UrlEncoded(body)))) {
        Say("Mail: " + address);
    }
}

}  // namespace Korvane::GameUI
