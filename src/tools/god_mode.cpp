/*
 * Keeps the live network apart from the developer's staged edits and decides when the editor may
 * open. Server lines come in through OnMsg, which gathers network and staged lines until their end
 * marker and passes harbour overrides on to the pilot. The staged edits have one text form,
 * written by StageLines and read by StageFromLines, which serves the undo stack, the device's
 * preferences and the sending alike. An edit that is to be undoable needs PushUndo before it and
 * Changed after it. Install connects the handlers, so no server line or code reaches them through
 * those links before it has run.
 */
#include "tools/god_mode.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/time.h"
#include "map/harbour/piers.h"
#include "navigation/chart.h"
#include "online/developer_link.h"
#include "online/remote.h"
#include "protocol/developer_lines.h"
#include "render/towns/towns.h"
#include "simulation/core/world_sim.h"
#include "stage/port_in_world.h"

#include <chrono>
#include <cmath>

namespace Korvane::GodMode {
namespace {

bool active = false;
bool stagedLoaded = false;
bool localDone = false;
// True between the "begin" and "end" lines of a live network. Lines outside that span are dropped,
// as is an "end" without its "begin".
bool liveOpen = false;
std::vector<std::string> liveLines;
bool stagedOpen = false;
std::vector<std::string> stagedLines;

// Call it after a change to active, Authorized or Enabled, as Active is a stored result and does
// not follow them by itself.
void Publish() {
    Active = active && Authorized && Enabled;
}

// "\n" stands for a line break in the promo texts.
std::string Restored(std::string_view text) {
    return Replace(text, "\\n", "\n");
}

// Runs once the "end" line has come, so the old network stays in use until then. A repeated node
// id overwrites the earlier node, whereas a repeated tunnel key is skipped, which keeps bEdges and
// bEdgeByKey one to one.
void ReplaceLive() {
    ClearLive();
    for (const std::string& text : std::exchange(liveLines, {})) {
        const Wire::Fields line(text);
        if (const auto node = Wire::Read<Wire::LiveNode>(line)) {
            bNodes[node->id] = NNode{node->id, node->kind, node->at};
        } else if (const auto tunnel = Wire::Read<Wire::LiveTunnel>(line);
                   tunnel && tunnel->points.size() >= 2) {
            const std::string key = EdgeKey(tunnel->a, tunnel->b);
            if (bEdgeByKey.contains(key)) continue;
            bEdgeByKey[key] = static_cast<int>(bEdges.size());
            bEdges.push_back(MakeEdge(key, tunnel->a, tunnel->b, tunnel->points));
        }
    }
    baseSrc = 2;
    status =
        Format("Network from the server: {0} nodes, {1} tunnels.", bNodes.size(), bEdges.size());
}

// A second "begin" throws away what was gathered so far. Past MostLiveLines further lines are
// dropped, and the network is built from those kept.
void TakeLive(std::string_view text) {
    const Wire::Fields line(text);
    if (line[0] == Wire::LiveNetwork::Key) {
        if (line[1] == "begin") {
            liveLines.clear();
            liveOpen = true;
        } else if (line[1] == "end" && liveOpen) {
            liveOpen = false;
            ReplaceLive();
        }
        return;
    }
    if (liveOpen && static_cast<int>(liveLines.size()) < MostLiveLines) {
        liveLines.emplace_back(text);
    }
}

void TakeStaged(std::string_view rest) {
    if (rest == "begin") {
        stagedLines.clear();
        stagedOpen = true;
    } else if (rest == "end") {
        // The server's copy is taken only while nothing is staged here, so that it does not
        // overwrite local edits.
        if (stagedOpen && !stagedLines.empty() && StagedCount() == 0) {
            StageFromLines(stagedLines);
            Changed();
            status = Format("Staged edits from the server: {0}", StagedCount());
        }
        stagedOpen = false;
        stagedLines.clear();
    } else if (stagedOpen && static_cast<int>(stagedLines.size()) < MostStagedLines) {
        stagedLines.emplace_back(rest);
    }
}

std::optional<float> Heading(float value) {
    return std::isnan(value) ? std::nullopt : std::optional(value);
}

}  // namespace

std::string KindName(char kind) {
    return kind == 'P' ? "Port" : kind == 'G' ? "Gate" : "Waypoint";
}

std::string EdgeKey(std::string_view a, std::string_view b) {
    return a < b ? std::string(a) + '~' + std::string(b) : std::string(b) + '~' + std::string(a);
}

// Douglas and Peucker's reduction, with a stack of its own in place of recursion.
std::vector<Vec2> Simplify(const std::vector<Vec2>& points, float tolerance) {
    // The first and last points and the order are kept. With a tolerance of 1, (0, 0), (5, 3),
    // (10, 0) stays whole, since the middle lies 3 from the chord; with (5, 0.5) in the middle
    // only the two ends remain.
    if (points.size() <= 2) return points;
    std::vector<bool> kept(points.size(), false);
    kept.front() = kept.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, points.size() - 1}};
    while (!stack.empty()) {
        const auto [s, e] = stack.back();
        stack.pop_back();
        if (s + 1 >= e) continue;
        const Vec2 a = points[s];
        const Vec2 ab = points[e] - a;
        const float length = glm::length(ab);
        float farthest = tolerance;
        // 0 can stand for "no winner", because the search starts at s + 1 and so cannot reach
        // index 0. As farthest starts at the tolerance, a point exactly that far away does not
        // win.
        std::size_t winner = 0;
        for (std::size_t i = s + 1; i < e; ++i) {
            const Vec2 ap = points[i] - a;
            // When the two ends coincide, as in a closed loop, the chord has no direction, so the
            // distance to the end itself is used and a division by zero avoided.
            const float distance =
                length < 0.0001f ? glm::length(ap) : std::abs(ab.x * ap.y - ab.y * ap.x) / length;
            if (distance > farthest) {
                farthest = distance;
                winner = i;
            }
        }
        if (winner == 0) continue;
        kept[winner] = true;
        stack.emplace_back(s, winner);
        stack.emplace_back(winner, e);
    }
    std::vector<Vec2> result;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (kept[i]) result.push_back(points[i]);
    }
    return result;
}

// Has to run after a change to pts, since draw and the box are derived from it. The box starts
// inside out; without points it stays so, and InView rejects the edge.
void Recalc(NEdge& edge) {
    edge.draw = Simplify(edge.pts, 1);
    edge.min = {1e9f, 1e9f};
    edge.max = {-1e9f, -1e9f};
    for (const Vec2& point : edge.pts) {
        edge.min = glm::min(edge.min, point);
        edge.max = glm::max(edge.max, point);
    }
}

NEdge MakeEdge(std::string id, std::string a, std::string b, std::vector<Vec2> points) {
    NEdge edge{.id = std::move(id), .a = std::move(a), .b = std::move(b), .pts = std::move(points)};
    Recalc(edge);
    return edge;
}

// Goes kind by kind, one line an edit. StageFromLines must read every kind written here, or an
// undo or a restart would lose those edits.
std::vector<std::string> StageLines() {
    using Kind = Wire::LaneEdit::Kind;
    std::vector<std::string> lines;
    const auto add = [&lines](Wire::LaneEdit edit) { lines.push_back(edit.Write()); };
    for (const NNode& node : sNodes) {
        add({.kind = Kind::Node, .id = node.id, .nodeKind = node.kind, .at = node.p});
    }
    for (const NEdge& tunnel : sTun) {
        add({.kind = Kind::Tunnel,
             .id = tunnel.id,
             .a = tunnel.a,
             .b = tunnel.b,
             .points = tunnel.pts});
    }
    for (const auto& [key, mod] : sMod) {
        add({.kind = Kind::Change, .a = mod.a, .b = mod.b, .points = mod.pts});
    }
    for (const std::string& id : sDelN)
        add({.kind = Kind::DropNode, .id = id});
    for (const std::string& key : sDelE) {
        // The line carries the two ids, so the key is cut at the first "~": "A1~B2" gives "A1" and
        // "B2". A key without "~", or with nothing before it, is left out.
        const std::size_t cut = key.find('~');
        if (cut == std::string::npos || cut == 0) continue;
        add({.kind = Kind::DropTunnel, .a = key.substr(0, cut), .b = key.substr(cut + 1)});
    }
    for (const auto& [port, points] : sLaneOut) {
        add({.kind = Kind::OutLane, .id = port, .points = points});
    }
    return lines;
}

// Replaces all the staged edits and skips lines that cannot be read. Changed and dropped tunnels
// come as two ids, so their keys are made again with EdgeKey.
void StageFromLines(const std::vector<std::string>& lines) {
    using Kind = Wire::LaneEdit::Kind;
    ClearStaged();
    for (const std::string& line : lines) {
        const auto edit = Wire::LaneEdit::Read(line);
        if (!edit) continue;
        switch (edit->kind) {
            case Kind::Node: sNodes.push_back({edit->id, edit->nodeKind, edit->at}); break;
            case Kind::Tunnel:
                sTun.push_back(MakeEdge(edit->id, edit->a, edit->b, edit->points));
                break;
            case Kind::Change: {
                const std::string key = EdgeKey(edit->a, edit->b);
                sMod[key] = MakeEdge(key, edit->a, edit->b, edit->points);
                break;
            }
            case Kind::DropNode: sDelN.insert(edit->id); break;
            case Kind::DropTunnel: sDelE.insert(EdgeKey(edit->a, edit->b)); break;
            case Kind::OutLane: sLaneOut[edit->id] = edit->points; break;
        }
    }
}

int StagedCount() {
    return static_cast<int>(sNodes.size() + sTun.size() + sMod.size() + sDelN.size() +
                            sDelE.size() + sLaneOut.size());
}

// A step is a full copy of the staged edits as text. With MostUndo at 60, the 61st push drops the
// oldest.
void PushUndo() {
    undo.push_back(StageLines());
    if (static_cast<int>(undo.size()) > MostUndo) undo.erase(undo.begin());
}

void UndoStage() {
    if (undo.empty()) {
        status = "Nothing to undo.";
        return;
    }
    // StageFromLines reads the step in place, so pop_back has to wait until it is done.
    StageFromLines(undo.back());
    undo.pop_back();
    Changed();
    // The selection and the tunnel in progress may refer to an edit that has just gone, so both
    // are forgotten.
    selKind = 0;
    selId.clear();
    DropTunnelInProgress();
    status = Format("Undone. Staged edits: {0}", StagedCount());
}

void DropTunnelInProgress() {
    tunA.reset();
    tunBends.clear();
}

// The prefix, the time in seconds since the start of year 1 (UTC) modulo 1e8 in hex, a counter.
std::string NewId(std::string_view prefix) {
    // The counter keeps ids of the same second apart. At Unix time 1,700,000,000 the sum is
    // 63,835,596,800, the remainder 35,596,800 and its hex 21f2a00, so a first id with the prefix
    // "n" is "n21f2a001". The time part repeats after 1e8 seconds, a little over three years.
    static int idSeq = 0;
    constexpr std::int64_t UnixEpochFromYearOne = 62'135'596'800;
    const auto unix = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    const std::int64_t stamp = (unix + UnixEpochFromYearOne) % 100'000'000;
    return std::string(prefix) + ToText(stamp, "x") + ToText(++idSeq);
}

// A staged node hides a live one with the same id. The pointer leads into sNodes or bNodes, so do
// not keep it across a change to them.
const NNode* FindNode(std::string_view id) {
    if (id.empty()) return nullptr;
    const auto fresh = std::ranges::find(sNodes, id, &NNode::id);
    if (fresh != sNodes.end()) return &*fresh;
    const auto found = bNodes.find(std::string(id));
    return found == bNodes.end() ? nullptr : &found->second;
}

// Searches the new tunnels only. The pointer is no longer good once sTun grows or is cleared, and
// a change to pts through it needs Recalc.
NEdge* FindTun(std::string_view id) {
    const auto found = std::ranges::find(sTun, id, &NEdge::id);
    return found == sTun.end() ? nullptr : &*found;
}

void BuildBaseFromLanes() {
    const WorldSim* sim = WorldSim::I;
    // Leaving before ClearLive keeps the network in hand when the chart is not ready.
    if (!sim || !sim->chart || !sim->chart->lanes.Ready()) return;
    const LaneNet& lanes = sim->chart->lanes;
    const PortRegistry& ports = sim->chart->ports;
    ClearLive();
    const int hubs = lanes.NodeCount();
    std::vector<std::string> ids(static_cast<std::size_t>(hubs));
    for (int i = 0; i < hubs; ++i) {
        // Node i takes the id of port i only when the two counts agree, as otherwise the indexes
        // need not match. An empty or repeated name becomes "n" and the index, such as "n4", since
        // a shared id would merge two nodes in bNodes.
        std::string id = ports.Count() == hubs ? ports.At(i).id : lanes.NodeName(i);
        if (id.empty() || bNodes.contains(id)) id = Format("n{0}", i);
        bNodes[id] = NNode{id, 'P', lanes.NodePos(i)};
        ids[static_cast<std::size_t>(i)] = id;
    }
    // A second pass, because a lane can lead to a hub whose id the first pass had not set yet.
    for (int i = 0; i < hubs; ++i) {
        for (const LaneNet::Edge& lane : lanes.EdgesOf(i)) {
            // Takes a lane in one direction and between hubs only: with 10 hubs, 2 to 7 passes,
            // while 7 to 2 and 2 to 12 do not.
            if (!(lane.a < lane.b && lane.b < hubs) || lane.pts.size() < 2) continue;
            const std::string& a = ids[static_cast<std::size_t>(lane.a)];
            const std::string& b = ids[static_cast<std::size_t>(lane.b)];
            const std::string key = EdgeKey(a, b);
            if (bEdgeByKey.contains(key)) continue;
            bEdgeByKey[key] = static_cast<int>(bEdges.size());
            bEdges.push_back(MakeEdge(key, a, b, lane.pts));
        }
    }
    baseSrc = 1;
}

void Changed() {
    Preferences::SetString(StagedKey, Join(StageLines(), "\n"));
    Preferences::Save();
}

void LoadStagedLocalOnce() {
    // The flag is set even when nothing gets loaded. Edits already staged, such as those from the
    // server, win over the stored ones.
    if (std::exchange(stagedLoaded, true)) return;
    const std::string text = Preferences::GetString(StagedKey);
    if (text.empty() || StagedCount() > 0) return;
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, '\n'))
        lines.emplace_back(line);
    StageFromLines(lines);
}

void SendStaged() {
    using Part = Wire::SendLaneEdits::Part;
    const std::vector<std::string> lines = StageLines();
    Changed();
    const int count = static_cast<int>(lines.size());
    if (!Remote::On) {
        status = Format("Offline: {0} edits kept on this device.", count);
        return;
    }
    // The count goes with the first and the last line. Nothing is cleared after sending, so the
    // edits stay staged here.
    Remote::Send(Wire::SendLaneEdits{.part = Part::Begin, .count = count});
    for (const std::string& line : lines)
        Remote::Send(Wire::SendLaneEdits{.edit = line});
    Remote::Send(Wire::SendLaneEdits{.part = Part::End, .count = count});
    status = Format("Sent {0} edits to the server (staged, live routes unchanged).", count);
}

// The three are cleared together, as bEdgeByKey holds positions in bEdges.
void ClearLive() {
    bNodes.clear();
    bEdges.clear();
    bEdgeByKey.clear();
}

void ClearStaged() {
    sNodes.clear();
    sTun.clear();
    sMod.clear();
    sDelN.clear();
    sDelE.clear();
    sLaneOut.clear();
}

void ClearDraft() {
    draftId.reset();
    dCh.clear();
    dOut.clear();
    dPierDir = dStopDir = NAN;
    dHasStop = dDirty = false;
}

void ApplyOvr(std::string_view line) {
    const WorldSim* sim = WorldSim::I;
    if (!sim || !sim->chart) return;
    if (ApplyOvrLine(line, &sim->chart->ports)) {
        Log::Info("[GOD] the server's harbour of {0}", Wire::Fields(line)[1]);
    }
}

bool ApplyOvrLine(std::string_view text, const PortRegistry* ports) {
    const auto harbour = Wire::Read<Wire::HarbourOverride>(text);
    if (!harbour || !ports) return false;
    const PortData* port = ports->Find(harbour->port);
    if (!port) return false;
    // The port records are shared with the route planners: the dock moves in the pilot's harbour.
    const Vec2 was = HarborPilot::DockOf(*port);
    // Missing coordinates come as NaN and are filled one by one, the dock's from the present dock
    // and the pier's from the new dock. With a present dock of (10, 20) and a line that gives only
    // dockX = 12, dock and pier both become (12, 20).
    const Vec2 dock{std::isnan(harbour->dockX) ? was.x : harbour->dockX,
                    std::isnan(harbour->dockY) ? was.y : harbour->dockY};
    HarborPilot::Harbour drawn{.pier = {std::isnan(harbour->pierX) ? dock.x : harbour->pierX,
                                        std::isnan(harbour->pierY) ? dock.y : harbour->pierY},
                               .dock = dock,
                               .channel = harbour->channel,
                               .pierDir = Heading(harbour->pierDir),
                               .stop = harbour->HasStop()
                                           ? std::optional(Vec2{harbour->stopX, harbour->stopY})
                                           : std::nullopt,
                               .stopDir = Heading(harbour->stopDir)};
    HarborPilot::SetOverride(port->id, std::move(drawn));
    Towns::Rebuild(port->id);
    // Comes after SetOverride, so an open draft of this port shows the harbour now in force. Taps
    // not yet saved are replaced.
    if (draftId == port->id) LoadDraft(port);
    status = "Harbour of " + port->name + " updated.";
    return true;
}

// The ids are listed in an entry of their own, each once, because LoadLocalOnce needs that list to
// find the lines.
void SaveLocal(std::string_view portId, std::string_view line) {
    Preferences::SetString(std::string(OvrKeyPrefix) + std::string(portId), line);
    const std::string list = Preferences::GetString(OvrIdsKey);
    std::vector<std::string> kept;
    for (const std::string_view id : SplitNonEmpty(list, ','))
        kept.emplace_back(id);
    if (std::ranges::find(kept, portId) == kept.end()) kept.emplace_back(portId);
    Preferences::SetString(OvrIdsKey, Join(kept, ","));
    Preferences::Save();
}

void LoadLocalOnce() {
    constexpr double SecondsAfterStart = 6;
    const WorldSim* sim = WorldSim::I;
    if (localDone || !sim || !sim->chart || sim->chart->ports.Count() == 0 ||
        Time::UnscaledNow() < SecondsAfterStart) {
        return;
    }
    // Until this point a call changes nothing and a later one tries again. From here the choice is
    // final: if online now, the device's overrides are not applied later in the run.
    localDone = true;
    if (Remote::On) return;  // the server sends its own
    for (const std::string_view id : SplitNonEmpty(Preferences::GetString(OvrIdsKey), ',')) {
        const std::string line =
            Preferences::GetString(std::string(OvrKeyPrefix) + std::string(id));
        if (!line.empty()) ApplyOvrLine(line, &sim->chart->ports);
    }
}

// Gives false for a line with a single field or an unknown key, so the caller can tell that it was
// not taken.
bool OnMsg(std::string_view text) {
    const Wire::Fields line(text);
    const std::string_view key = line[0];
    const bool bar = line.size() > 1;
    if (!bar) return false;
    if (key == Wire::DeveloperState::Key) {
        if (line[1].starts_with('1')) {
            Authorized = Enabled;
        } else {
            Authorized = false;
            Exit();
            PortInWorld::LodOverride = -1;
        }
        // Needed besides the call in Exit, which returns early when the editor is closed.
        Publish();
    } else if (key == Wire::PromoAccepted::Key) {
        PromoOk = true;
        PromoMsg = line.Span(1).empty() ? "Code accepted." : Restored(line.Span(1));
    } else if (key == Wire::PromoRefused::Key) {
        PromoOk = false;
        PromoMsg = line.Span(1).empty() ? "The code was not accepted." : Restored(line.Span(1));
    } else if (key == Wire::HarbourOverride::Key) {
        ApplyOvr(text);
    } else if (key == Wire::DeveloperDone::Key) {
        status = "OK: " + Replace(line.Span(1), "|", " ");
    } else if (key == Wire::DeveloperRefused::Key) {
        status = "Refused: " + std::string(line.Span(1));
    } else if (key == Wire::LiveNetwork::Key || key == Wire::LiveNode::Key ||
               key == Wire::LiveTunnel::Key) {
        TakeLive(text);
    } else if (key == Wire::StagedOnServer::Key) {
        TakeStaged(line.Span(1));
    } else {
        return false;
    }
    return true;
}

// Online the server judges the code. PromoOk is true meanwhile, until a PromoAccepted or
// PromoRefused line sets the result and its message.
void RedeemCode(std::string_view typed) {
    if (!Enabled) return;
    const std::string code(Trim(typed));
    if (code.empty()) {
        PromoMsg = "Enter a code.";
        PromoOk = false;
    } else if (Remote::On) {
        Remote::Send(Wire::Promo{code});
        PromoMsg = "Checking the code…";
        PromoOk = true;
    } else if (const std::string offline = Preferences::GetString(OfflineCodeKey);
               !offline.empty() && code == offline) {
        Authorized = true;
        PromoMsg = "God Mode unlocked (offline).";
        PromoOk = true;
        Publish();
    } else {
        PromoMsg = "Unknown code.";
        PromoOk = false;
    }
}

void Enter() {
    if (!Enabled || !Authorized || active) return;
    active = FreeCam = true;
    camInit = false;
    category = Category::Harbour;
    HarborEdit = true;
    netTool = NetTool::Select;
    DropTunnelInProgress();
    selKind = 0;
    selId.clear();
    status.clear();
    // Comes before LoadDraft, which takes the port's OUT lane from the staged edits.
    LoadStagedLocalOnce();
    portIdx = -1;
    LoadDraft(EditPort());
    Publish();
    AutoReturn();
}

// Does nothing when the editor is closed, so DrawGUI can call it on each pass without access. The
// staged edits stay.
void Exit() {
    if (!active) return;
    active = FreeCam = HarborEdit = false;
    camInit = false;
    DropTunnelInProgress();
    EndPress();
    Publish();
}

bool IsOpen() {
    return active;
}

void Install() {
    InstallEditor();
    DeveloperLink::Take.Connect(OnMsg);
    Redeem.Connect(RedeemCode);
    ApplyStoredHarbours.Connect(LoadLocalOnce);
    PortInWorld::NearestPortId.Connect(NearestPortId);
}

}  // namespace Korvane::GodMode
