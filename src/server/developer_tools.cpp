/*
 * Answers a signed-in connection's developer lines. TakeDeveloperLine tries a line as a code
 * first, then checks the right for whatever else begins with "god_" and hands the line to the one
 * function for it, which refuses with a reason or does the work and confirms it. Lane edits come
 * over many lines, and what has arrived waits in the connection's laneEdits between them. Answers
 * to a line are sent at once, while TellDeveloperNews queues its lines in told, behind what the
 * player was told before.
 */
#include "server/developer_tools.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "protocol/developer_lines.h"
#include "server/game_server.h"
#include "server/player.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

constexpr int MostChannelPoints = 60;

bool IsDeveloper(Connection& connection) {
    return connection.account && connection.server.developers.Holds(*connection.account);
}

// A developer's staged network comes in one burst, so his allowance is raised to take it.
void GrantDeveloper(Connection& connection) {
    connection.lines = Allowance(Connection::DeveloperLineRate);
    connection.Send(Wire::DeveloperState{true});
}

// The lanes that the routes use, with the ports as their nodes.
std::vector<std::string> LiveNetworkLines(const Chart& chart) {
    const LaneNet& lanes = chart.lanes;
    // Node i of the lanes is taken to be port i of the chart, so the counts must agree before
    // either is indexed. With 50 ports and 49 nodes nothing is sent, not even the begin line.
    if (!lanes.Ready() || chart.ports.Count() != lanes.NodeCount()) return {};
    std::vector<std::string> lines{Wire::Write(Wire::LiveNetwork{.begin = true})};
    for (int hub = 0; hub < lanes.NodeCount(); ++hub) {
        lines.push_back(
            Wire::Write(Wire::LiveNode{chart.ports.At(hub).id, 'P', lanes.NodePos(hub)}));
    }
    for (const LaneNet::Edge* lane : lanes.Lanes()) {
        lines.push_back(Wire::Write(
            Wire::LiveTunnel{chart.ports.At(lane->a).id, chart.ports.At(lane->b).id, lane->pts}));
    }
    lines.push_back(Wire::Write(Wire::LiveNetwork{.begin = false}));
    return lines;
}

std::vector<std::string> StagedLines(const std::vector<Wire::LaneEdit>& edits) {
    using Part = Wire::StagedOnServer::Part;
    // Begin and End frame even an empty list: no edits make two lines, three edits make five.
    std::vector<std::string> lines{Wire::Write(Wire::StagedOnServer{.part = Part::Begin})};
    for (const Wire::LaneEdit& edit : edits) {
        lines.push_back(
            Wire::Write(Wire::StagedOnServer{.part = Part::Edit, .edit = edit.Write()}));
    }
    lines.push_back(Wire::Write(Wire::StagedOnServer{.part = Part::End}));
    return lines;
}

void SendAll(const Connection& connection, std::vector<std::string> lines) {
    for (std::string& line : lines)
        connection.SendText(std::move(line));
}

// Waits in told until a step's save has worked, where SendAll goes out at once.
void TellAll(Connection& connection, std::vector<std::string> lines) {
    for (std::string& line : lines)
        connection.told.push_back(std::move(line));
}

void Refuse(Connection& connection, std::string_view why) {
    connection.Send(Wire::DeveloperRefused{std::string(why)});
}

void Redeem(Connection& connection, const Wire::Promo& promo) {
    // No account and a bad code get the same answer; the account is tested first, as the next call
    // dereferences it.
    if (!connection.account ||
        !connection.server.developers.Redeem(*connection.account, promo.code)) {
        return connection.Send(Wire::PromoRefused{"Unknown code."});
    }
    Log::Info("[Server] account {0} was granted developer access", *connection.account);
    connection.Send(Wire::PromoAccepted{"Developer access granted.\nOpen [GOD] over the sea."});
    GrantDeveloper(connection);
    SendAll(connection, LiveNetworkLines(*connection.server.realm.sim.chart));
    SendAll(connection, StagedLines(connection.server.developers.LaneEdits()));
}

void Teleport(Connection& connection, const Wire::DeveloperTeleport& teleport) {
    Seat* seat = connection.player ? connection.player->seat : nullptr;
    if (!seat) return Refuse(connection, "no fleet in the world");
    if (seat->Current) return Refuse(connection, "in port: choose a port to move to");
    const Vec2 point{teleport.x, teleport.y};
    // Tested before anything is touched, so a refused teleport leaves the fleet on its route.
    if (connection.server.realm.sim.chart->grid.IsBlocked(point)) {
        return Refuse(connection, Format("{0}, {1} is not open water", teleport.x, teleport.y));
    }
    seat->fleet.CancelRoute();
    seat->fleet.ResetTrail(point);
    connection.player->MarkChanged();
    connection.Send(Wire::DeveloperDone{Format("teleported|{0}, {1}", teleport.x, teleport.y)});
}

void Dock(Connection& connection, const Wire::DeveloperDock& dock) {
    Seat* seat = connection.player ? connection.player->seat : nullptr;
    if (!seat) return Refuse(connection, "no fleet in the world");
    const PortData* port = connection.server.realm.sim.chart->ports.Find(dock.port);
    if (!port) return Refuse(connection, "no port " + dock.port);
    // Stops here, so that docking where the fleet already lies neither leaves nor enters the port.
    // From another port it leaves first, and from the sea it only enters.
    if (seat->Current == port)
        return connection.Send(Wire::DeveloperDone{"already in " + port->name});
    if (seat->Current) Ports::Leave(*seat);
    Ports::Enter(*seat, *port);
    connection.player->MarkChanged();
    connection.Send(Wire::DeveloperDone{"docked in|" + port->name});
}

// Taken whole or not at all: an edit that does not read, a count that does not match, or a
// transfer that is not begun refuses the lot, and what was staged stays.
void TakeLaneEdits(Connection& connection, const Wire::SendLaneEdits& line) {
    using Part = Wire::SendLaneEdits::Part;
    auto& underway = connection.laneEdits;
    if (line.part == Part::Begin) {
        // A new beginning drops an unfinished transfer, even when it is then refused for its size.
        // The edits that follow a refused one find nothing underway and are refused too.
        underway.reset();
        if (line.count > DeveloperAccess::MostLaneEdits) {
            return Refuse(connection,
                          Format("at most {0} lane edits at once", DeveloperAccess::MostLaneEdits));
        }
        underway = LaneEditsUnderway{.count = line.count};
        return;
    }
    if (!underway) return Refuse(connection, "lane edits that were not begun");
    if (line.part == Part::Edit) {
        auto edit = Wire::LaneEdit::Read(line.edit);
        // A bad or surplus edit is only noted, and the answer waits for the end. With 3 announced
        // and the second unreadable, two are kept and the end is answered with "2 of 3 read".
        if (!edit || static_cast<int>(underway->edits.size()) >= underway->count) {
            underway->spoiled = true;
        } else {
            underway->edits.push_back(std::move(*edit));
        }
        return;
    }
    // Emptied before the checks, so the transfer is over whether it is taken or refused, and a
    // second end counts as not begun.
    const LaneEditsUnderway taken = std::move(*std::exchange(underway, std::nullopt));
    const int arrived = static_cast<int>(taken.edits.size());
    if (taken.spoiled || line.count != taken.count || arrived != taken.count) {
        return Refuse(connection, Format("lane edits: {0} of {1} read; nothing was staged", arrived,
                                         taken.count));
    }
    connection.server.developers.StageLaneEdits(taken.edits);
    connection.Send(Wire::DeveloperDone{
        Format("{0} lane edits staged|the routes take them when the server next starts", arrived)});
    connection.server.ToDevelopers(
        [&](const Connection& developer) { SendAll(developer, StagedLines(taken.edits)); });
}

void SaveHarbour(Connection& connection, const Wire::SaveHarbour& harbour) {
    const PortData* port = connection.server.realm.sim.chart->ports.Find(harbour.port);
    if (!port) return Refuse(connection, "no port " + harbour.port);
    for (const float number : {harbour.x, harbour.y, harbour.dockX, harbour.dockY}) {
        if (std::isnan(number)) return Refuse(connection, "a harbour needs its town and its dock");
    }
    if (static_cast<int>(harbour.channel.size()) > MostChannelPoints) {
        return Refuse(connection, Format("at most {0} channel points", MostChannelPoints));
    }
    // One value is both stored and sent, so those playing now get the same harbour as those who
    // join later through TellDeveloperNews.
    const Wire::HarbourOverride kept{harbour};
    connection.server.developers.SaveHarbour(kept);
    connection.Send(Wire::DeveloperDone{"harbour saved|" + port->name});
    connection.server.ToPlayers([&](const Connection& other) { other.Send(kept); });
}

}  // namespace

bool TakeDeveloperLine(Connection& connection, const Wire::Fields& line) {
    // Comes before the check of the right, as a code is how an account without it gains it.
    if (const auto promo = Wire::Read<Wire::Promo>(line)) {
        Redeem(connection, *promo);
        return true;
    }
    if (!line[0].starts_with("god_")) return false;
    // The right is asked for each line, so that one taken away ends at once.
    if (!IsDeveloper(connection)) {
        // What was underway goes with the right, so that regaining it means beginning the transfer
        // anew.
        connection.laneEdits.reset();
        Refuse(connection, "no developer access");
        return true;
    }
    if (const auto teleport = Wire::Read<Wire::DeveloperTeleport>(line)) {
        Teleport(connection, *teleport);
    } else if (const auto dock = Wire::Read<Wire::DeveloperDock>(line)) {
        Dock(connection, *dock);
    } else if (const auto edits = Wire::Read<Wire::SendLaneEdits>(line)) {
        TakeLaneEdits(connection, *edits);
    } else if (const auto harbour = Wire::Read<Wire::SaveHarbour>(line)) {
        SaveHarbour(connection, *harbour);
    } else {
        // Still reported as taken, so that the caller does not try an unknown "god_" line as
        // another kind.
        Refuse(connection, Format("\"{0}\" is not a developer's line", Left(line[0], 24)));
    }
    return true;
}

void TellDeveloperNews(Connection& connection) {
    // For every player, so it stands before the check of the right.
    for (const Wire::HarbourOverride& harbour : connection.server.developers.Harbours()) {
        connection.told.push_back(Wire::Write(harbour));
    }
    if (!IsDeveloper(connection)) return;
    // Does what GrantDeveloper does, but queues the state, which would otherwise overtake the
    // lines already waiting in told.
    connection.lines = Allowance(Connection::DeveloperLineRate);
    connection.told.push_back(Wire::Write(Wire::DeveloperState{true}));
    TellAll(connection, LiveNetworkLines(*connection.server.realm.sim.chart));
    TellAll(connection, StagedLines(connection.server.developers.LaneEdits()));
}

}  // namespace Korvane::Server
