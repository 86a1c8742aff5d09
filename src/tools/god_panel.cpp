// God mode's panel and what it draws over the map: the live and staged network, the tunnel in
// progress and the harbour draft. The drawing records where each node and tunnel landed, and the
// hit tests use that record, so that a tap is tested against exactly what was drawn.
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/piers.h"
#include "map/map_plane.h"
#include "navigation/chart.h"
#include "protocol/developer_lines.h"
#include "simulation/core/world_sim.h"
#include "tools/god_mode.h"
#include "ui/game/view_state.h"
#include "ui/kit/canvas.h"
#include "ui/kit/metrics.h"

namespace Korvane::GodMode {
namespace {

constexpr Color CLive{0.55f, 0.9f, 1, 0.8f};
constexpr Color CLiveDim{0.55f, 0.9f, 1, 0.28f};
constexpr Color CNew{1, 0.78f, 0.2f, 0.95f};
constexpr Color CSel{1, 1, 0.35f, 1};
constexpr Color CRed{1, 0.15f, 0.12f, 1};
constexpr Color CIn{1, 0.88f, 0.2f, 1};
constexpr Color COut{1, 0.55f, 0.15f, 1};
constexpr Color CHead{1, 0.9f, 0.6f, 1};
constexpr int PanelDepth = -30;
// Below this camera distance the live nodes show their ids, though not in the harbour category.
constexpr float LabelRange = 600;

float W() {
    return float(Screen::Width());
}
float H() {
    return float(Screen::Height());
}

// White, so that the tint given to Gui::Picture decides the colour, and painted once, on the first
// call. Alpha is 0.75 up to 12.5 from the centre, 1 in the rim up to 15 and 0 beyond, so pixel
// (15, 1), about 14.5 away, belongs to the rim.
const TexturePtr& Disc() {
    static const TexturePtr disc = Texture::Create(Canvas::Indexed(32).Paint(
        [](Vec2 p) {
            const float d = glm::distance(p, Vec2(15.5f));
            return Color{1, 1, 1, d <= 12.5f ? 0.75f : d <= 15 ? 1.0f : 0.0f};
        },
        1));
    return disc;
}

void Txt(std::string_view text, Anchor anchor, const Rect& r, float size, const Color& color) {
    // The size is in dp but does not fall below 8 pixels: 12 at a Dp of 0.5 would be 6 and becomes
    // 8.
    const TextStyle style{.size = Max(8, RoundToInt(Dp() * size)), .anchor = anchor, .clip = true};
    Gui::Label(r, text, style, color);
}

// Draws the button and reports its tap in the same call, so a button that is skipped in a pass
// cannot be tapped in it. The rim is four filled strips, at least 1 pixel thick.
bool B(const Rect& r, std::string_view label, bool on) {
    Gui::Fill(r, on ? Color{0.55f, 0.4f, 0.1f, 0.92f} : Color{0.1f, 0.16f, 0.26f, 0.92f});
    const float t = Max(Dp(), 1.0f);
    const Color rim{0.95f, 0.78f, 0.35f, 0.9f};
    Gui::Fill({r.x, r.y, r.width, t}, rim);
    Gui::Fill({r.x, r.Bottom() - t, r.width, t}, rim);
    Gui::Fill({r.x, r.y, t, r.height}, rim);
    Gui::Fill({r.Right() - t, r.y, t, r.height}, rim);
    Txt(label, Anchor::MiddleCenter, r, 12, Colors::White);
    return Gui::Tapped(r);
}

void Seg(Vec2 a, Vec2 b, float width, const Color& color) {
    if (glm::distance(a, b) < 0.5f) return;
    Gui::Line(a, b, width, color);
}

// The phase is the length already covered along the polyline, so the dashes run on round its
// corners. At Dp 1 a dash is 9 long and the period 15: a first segment of 20 gets dashes from 0 to
// 9 and from 15 to 20. The next one starts at phase 20, 5 into a dash, so its first dash is only 4
// long.
void DashSeg(float& phase, Vec2 a, Vec2 b, float width, const Color& color) {
    const float length = glm::distance(a, b);
    if (length < 0.01f) return;
    const float dash = 9 * Dp();
    const float period = 15 * Dp();
    const Vec2 along = (b - a) / length;
    float t = 0;
    while (t < length) {
        const float m = std::fmod(t + phase, period);
        if (m < dash) {
            const float end = Min(length, t + dash - m);
            Seg(a + along * t, a + along * end, width, color);
            t = end;
        } else {
            t = Min(length, t + period - m);
        }
    }
    phase += length;
}

void Cross(Vec2 p, float r, const Color& color) {
    // The wider dark strokes go first and show as an outline round the coloured ones.
    for (const auto& [width, tint] :
         {std::pair(5.5f * Dp(), Color{0, 0, 0, 0.6f}), std::pair(3.5f * Dp(), color)}) {
        Seg(p + Vec2(-r, -r), p + Vec2(r, r), width, tint);
        Seg(p + Vec2(-r, r), p + Vec2(r, -r), width, tint);
    }
}

// Projects a map point at sea level. It is empty when ToGui gives no position, so callers have to
// test it.
std::optional<Vec2> Scr(Vec2 point) {
    return FleetCamera::ToGui(Vec3(point, SeaLevelZ));
}

void Dot(Vec2 point, const Color& color, float r, std::string_view label) {
    const std::optional<Vec2> at = Scr(point);
    if (!at) return;
    Gui::Picture({at->x - r, at->y - r, 2 * r, 2 * r}, Disc(), color);
    if (!label.empty()) {
        Txt(label, Anchor::UpperLeft, {at->x + r + 2, at->y - 9 * Dp(), 160 * Dp(), 18 * Dp()}, 11,
            color);
    }
}

// The screen widened by half its size on each side: for a width of 1000, x from -500 to 1500.
bool OnScreenish(Vec2 p) {
    return p.x >= -W() / 2 && p.x <= 1.5f * W() && p.y >= -H() / 2 && p.y <= 1.5f * H();
}

// Draws the polyline and gives its middle screen point (NaN x for none).
Vec2 Poly(const std::vector<Vec2>& points, bool dashed, int kind, const std::string& id,
          float width, const Color& color) {
    // A NaN point marks a gap where points had no screen position. It keeps the two sides from
    // being joined, both here and in HitEdge, which reads the same points.
    const Vec2 Break{NAN, NAN};
    std::vector<Vec2> kept;
    std::vector<Vec2> visible;
    std::optional<Vec2> previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<Vec2> at = Scr(points[i]);
        if (!at) {
            // One break serves a whole run of such points, and none is put before the first
            // visible one.
            if (!kept.empty() && !std::isnan(kept.back().x)) kept.push_back(Break);
            previous.reset();
            continue;
        }
        // Points less than 6 dp from the last kept one are left out, but not the final point, or
        // the line would stop short of its end.
        if (previous && glm::distance(*at, *previous) < 6 * Dp() && i + 1 < points.size()) {
            continue;
        }
        kept.push_back(*at);
        visible.push_back(*at);
        previous = at;
    }
    float phase = 0;
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const Vec2 a = kept[i - 1];
        const Vec2 b = kept[i];
        if (std::isnan(a.x) || std::isnan(b.x)) continue;
        // A segment with both ends far out is dropped only if they lie past the same edge or if it
        // is longer than 4 * (W() + H()), which is 6000 on a screen of 1000 by 500. Otherwise it
        // may still cross the screen.
        if (!OnScreenish(a) && !OnScreenish(b)) {
            const bool outside = (a.x < 0 && b.x < 0) || (a.x > W() && b.x > W()) ||
                                 (a.y < 0 && b.y < 0) || (a.y > H() && b.y > H());
            if (outside || glm::distance(a, b) > 4 * (W() + H())) continue;
        }
        dashed ? DashSeg(phase, a, b, width, color) : Seg(a, b, width, color);
    }
    // Kind 0 draws without recording, so such a line cannot be tapped. The record has to come
    // before the insert, as its start is the size of scrPts until then.
    if (kind > 0) {
        scrEdges.push_back(
            {kind, id, static_cast<int>(scrPts.size()), static_cast<int>(kept.size())});
        scrPts.insert(scrPts.end(), kept.begin(), kept.end());
    }
    // The middle by count, not by length: index 2 for 4 as well as for 5 visible points.
    return visible.empty() ? Break : visible[visible.size() / 2];
}

// Tests the edge's box against a square of half-side r about camLook, so an edge may pass although
// its line misses the square.
bool InView(const NEdge& tunnel, float r) {
    return tunnel.max.x >= camLook.x - r && tunnel.min.x <= camLook.x + r &&
           tunnel.max.y >= camLook.y - r && tunnel.min.y <= camLook.y + r;
}

Color KindColor(char kind) {
    return kind == 'G'   ? Color{0.35f, 0.95f, 1, 1}
           : kind == 'P' ? Color{1, 1, 1, 1}
                         : Color{0.75f, 0.75f, 0.8f, 1};
}

bool Selected(int kind, const std::string& id) {
    return selKind == kind && selId == id;
}

void DrawNetwork() {
    const bool harbour = category == Category::Harbour;
    const float lw = Dp() * (harbour ? 1.5f : 2.5f);
    const float rn = Dp() * (harbour ? 4.0f : 6.0f);
    // The reach grows with the camera's distance: 365 map units each way at a camDist of 90.
    const float range = camDist * 3.5f + 50;
    for (const NEdge& tunnel : bEdges) {
        if (!InView(tunnel, range)) continue;
        const bool selected = Selected(2, tunnel.id);
        // A changed tunnel is drawn twice, its live line dim with kind 0 and the new line dashed
        // with kind 2 and the live id. A tap on the new line therefore finds the live tunnel.
        if (const auto mod = sMod.find(tunnel.id); mod != sMod.end()) {
            Poly(tunnel.draw, false, 0, tunnel.id, lw, CLiveDim);
            Poly(mod->second.pts, true, 2, tunnel.id, selected ? 1.6f * lw : lw,
                 selected ? CSel : CNew);
            continue;
        }
        const Vec2 middle = Poly(tunnel.draw, false, 2, tunnel.id, selected ? 1.6f * lw : lw,
                                 selected  ? CSel
                                 : harbour ? CLiveDim
                                           : CLive);
        // Poly gives NaN when no point of the tunnel was visible, which leaves no place for the
        // cross.
        if (sDelE.contains(tunnel.id) && !std::isnan(middle.x)) {
            Cross(middle, 9 * Dp(), CRed);
        }
    }
    for (const NEdge& tunnel : sTun) {
        if (!InView(tunnel, range)) continue;
        const bool selected = Selected(3, tunnel.id);
        Poly(tunnel.pts, true, 3, tunnel.id, selected ? 1.6f * lw : lw, selected ? CSel : CNew);
    }
    for (const auto& [port, points] : sLaneOut) {
        Poly(points, true, 0, port, lw, {1, 0.55f, 0.15f, 0.95f});
    }
    // The two lists grow together, as HitNode takes an id and its place by one index.
    const auto record = [](const std::string& id, Vec2 at) {
        scrNodeIds.push_back(id);
        scrNodePos.push_back(at);
    };
    for (const auto& [id, node] : bNodes) {
        if (std::abs(node.p.x - camLook.x) > range || std::abs(node.p.y - camLook.y) > range) {
            continue;
        }
        const std::optional<Vec2> at = Scr(node.p);
        if (!at) continue;
        record(id, *at);
        const bool selected = Selected(1, id);
        const float r = selected ? 1.5f * rn : rn;
        Gui::Picture({at->x - r, at->y - r, 2 * r, 2 * r}, Disc(),
                     selected ? CSel : KindColor(node.kind));
        if (!harbour && camDist < LabelRange) {
            Txt(id, Anchor::UpperLeft, {at->x + r + 2, at->y - 9 * Dp(), 140 * Dp(), 18 * Dp()}, 10,
                KindColor(node.kind));
        }
        if (sDelN.contains(id)) Cross(*at, 10 * Dp(), CRed);
    }
    for (const NNode& node : sNodes) {
        const std::optional<Vec2> at = Scr(node.p);
        if (!at) continue;
        record(node.id, *at);
        const bool selected = Selected(1, node.id);
        const float r = selected ? 1.5f * rn : 1.1f * rn;
        Gui::Picture({at->x - r, at->y - r, 2 * r, 2 * r}, Disc(), selected ? CSel : CNew);
        Txt(KindName(node.kind) + " (new)", Anchor::UpperLeft,
            {at->x + r + 2, at->y - 9 * Dp(), 160 * Dp(), 18 * Dp()}, 10, CNew);
    }
    // With no bends yet only the dot A appears, since a line needs two points. Nothing is drawn if
    // the first node can no longer be found.
    if (tunA) {
        if (const NNode* first = FindNode(*tunA)) {
            std::vector<Vec2> line{first->p};
            line.insert(line.end(), tunBends.begin(), tunBends.end());
            if (line.size() >= 2) Poly(line, true, 0, "", lw, CSel);
            Dot(first->p, CSel, 1.6f * rn, "A");
        }
    }
}

std::string PortLabel(const PortData* port) {
    const int count = WorldSim::I ? WorldSim::I->chart->ports.Count() : 0;
    return port ? Format("{0}/{1} {2}", portIdx + 1, count, port->name) : "-";
}

// Lays the second row out from the left, piece by piece, 4 dp apart.
struct Row {
    float x;
    float y;
    float h;
    Rect Next(float width) {
        const Rect r{x, y, width, h};
        x += width + 4 * Dp();
        return r;
    }
};

void NetworkRow(Row row, float g) {
    // Six buttons and the five gaps of Row share the width: at Dp 1, g = 380 gives (380 - 20) / 6
    // = 60. Another button needs both numbers changed.
    const float w = (g - 5 * 4 * Dp()) / 6;
    static constexpr std::pair<const char*, NetTool> Tools[] = {{"Select", NetTool::Select},
                                                                {"Node", NetTool::Node}};
    for (const auto& [label, tool] : Tools) {
        if (B(row.Next(w), label, netTool == tool)) {
            netTool = tool;
            DropTunnelInProgress();
            status.clear();
        }
    }
    if (B(row.Next(w), "Type: " + KindName(nodeKind), false)) {
        nodeKind = nodeKind == 'P' ? 'G' : nodeKind == 'G' ? 'W' : 'P';
    }
    static constexpr std::pair<const char*, NetTool> More[] = {{"Tunnel", NetTool::Tunnel},
                                                               {"Delete", NetTool::Delete}};
    for (const auto& [label, tool] : More) {
        if (B(row.Next(w), label, netTool == tool)) {
            netTool = tool;
            DropTunnelInProgress();
            status.clear();
        }
    }
    if (B(row.Next(w), "Undo", false)) UndoStage();
}

void GeometryRow(Row row, float g) {
    const float w = (g - 4 * 4 * Dp()) / 5;
    if (B(row.Next(w), "Select", true)) status = "Geometry: tap a tunnel.";
    static constexpr const char* Ops[] = {"Smooth", "Straighten", "Fix angles"};
    // The place in Ops is the operation number that ApplyGeo gets, so the order of the names
    // matters.
    for (int op = 0; op < 3; ++op) {
        if (B(row.Next(w), Ops[op], false)) ApplyGeo(op);
    }
    if (B(row.Next(w), "Undo", false)) UndoStage();
}

void HarbourRow(Row row, float g) {
    const float u = Dp();
    const PortData* port = EditPort();
    // Brings the draft to the edited port before a button below can save it, as Save writes the
    // draft under the port it is given.
    if (port && draftId != port->id) LoadDraft(port);
    // Six equal buttons, held between row.h and 64 dp; the label takes what they, the two arrows
    // and the eight gaps leave. At Dp 1 and a row.h of 30, g = 400 gives c = 37.3 and a label of
    // 84, while g = 600 caps c at 64 and leaves 124.
    const float c = Clamp((g - 2 * row.h - 80 * u - 36 * u) / 6, row.h, 64 * u);
    if (B(row.Next(row.h), "<", false)) Teleport(-1);
    const Rect label = row.Next(Max(0.0f, g - 2 * row.h - 6 * c - 32 * u));
    // Asks for the port again, since a tap on "<" has called Teleport just above.
    Txt(PortLabel(EditPort()), Anchor::MiddleCenter, label, 12, CHead);
    if (B(row.Next(row.h), ">", false)) Teleport(+1);
    static constexpr std::pair<const char*, HarbourTool> Tools[] = {{"B", HarbourTool::B},
                                                                    {"D", HarbourTool::D},
                                                                    {"IN", HarbourTool::In},
                                                                    {"OUT", HarbourTool::Out}};
    for (const auto& [name, tool] : Tools) {
        if (B(row.Next(c), name, harbourTool == tool)) harbourTool = tool;
    }
    if (B(row.Next(c), "Undo", false)) HarborUndo();
    // dDirty only lights the button; a tap saves a draft without changes too.
    if (B(row.Next(c), "Save", dDirty) && port) Save(*port);
}

void DrawPanel() {
    const float u = Dp();
    const Rect safe = SafeBounds();
    const float x0 = safe.x + 6 * u;
    const float y0 = safe.y + 4 * u;
    const float g = safe.width - 12 * u;
    const float h = 30 * u;
    panelR = {x0 - 3 * u, y0 - 3 * u, g + 6 * u, 2 * h + 4 * u + 6 * u};
    Gui::Fill(panelR, {0.03f, 0.05f, 0.09f, 0.82f});

    const int cat = static_cast<int>(category);
    const float wc = Min(120 * u, 0.24f * g);
    if (B({x0, y0, 34 * u, h}, "<", false)) SetCat(cat - 1);
    static constexpr const char* Names[] = {"Harbor", "Network", "Geometry"};
    Txt(Format("{0}/3 {1}", cat + 1, Names[cat]), Anchor::MiddleCenter, {x0 + 38 * u, y0, wc, h},
        13, CHead);
    if (B({x0 + 42 * u + wc, y0, 34 * u, h}, ">", false)) SetCat(cat + 1);
    // Arrow 34, gap 4, name wc, gap 4, arrow 34 and gap 4 make 80 * u + wc. The text ends 122 dp
    // before the right edge, which is 4 short of the Send button.
    const float xs = x0 + 80 * u + wc;
    Txt(status.empty() ? Hint() : status, Anchor::MiddleLeft,
        {xs, y0, Max(0.0f, x0 + g - 122 * u - xs), h}, 11, {0.8f, 0.9f, 1, 1});
    const int count = StagedCount();
    if (B({x0 + g - 118 * u, y0, 62 * u, h}, count > 0 ? Format("Send {0}", count) : "Send",
          count > 0)) {
        SendStaged();
    }
    if (B({x0 + g - 52 * u, y0, 52 * u, h}, "Exit", false)) {
        Exit();
        return;
    }
    const Row row{x0, y0 + h + 4 * u, h};
    // Reads category rather than cat, so after a tap on an arrow the second row already fits the
    // new category.
    switch (category) {
        case Category::Network: return NetworkRow(row, g);
        case Category::Geometry: return GeometryRow(row, g);
        case Category::Harbour: return HarbourRow(row, g);
    }
}

// t is the foot of the perpendicular as a share of the segment, held between 0 and 1 so that past
// an end the distance is to that end. For a = (0, 0) and b = (10, 0), the point (5, 3) gives 3 and
// (13, 4) gives 5.
float PointToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    if (l2 < 0.0001f) return glm::distance(p, a);
    const float t = Clamp(glm::dot(p - a, ab) / l2, 0, 1);
    return glm::distance(p, a + ab * t);
}

}  // namespace

void SetCat(int next) {
    // In C++ the remainder of a negative number is not positive, hence the added 3: -1 becomes 2
    // (Geometry), and 3 becomes 0 (Harbour).
    category = static_cast<Category>(((next % 3) + 3) % 3);
    DropTunnelInProgress();
    status.clear();
    HarborEdit = category == Category::Harbour;
    if (category == Category::Harbour) {
        // Loads the draft afresh even for the same port, so taps that were not saved are gone
        // after a round through the categories.
        if (const PortData* port = EditPort()) LoadDraft(port);
    }
}

// DrawPanel shows the hint only while status is empty, so clearing the status brings it back.
std::string Hint() {
    switch (category) {
        case Category::Network:
            switch (netTool) {
                case NetTool::Select: return "Tap a node or a tunnel";
                case NetTool::Node: return "Tap the water: new " + KindName(nodeKind);
                case NetTool::Tunnel: return "Tap node A, the water, node B";
                case NetTool::Delete: return "Tap to mark for deletion";
            }
            break;
        case Category::Geometry: return "Select a tunnel, then a tool";
        case Category::Harbour:
            switch (harbourTool) {
                case HarbourTool::D: return "Tap the water: D";
                case HarbourTool::In: return "Tap the water: IN lane points";
                case HarbourTool::B: return "Tap the shore: B";
                case HarbourTool::Out: return "Tap the water: OUT lane points";
            }
            break;
    }
    return {};
}

std::optional<std::string> HitNode(Vec2 gui) {
    std::optional<std::string> best;
    // The reach of a tap. It shrinks to each nearer node, so the closest wins and, at equal
    // distance, the one recorded first.
    float bestDist = 18 * Dp();
    for (std::size_t i = 0; i < scrNodeIds.size(); ++i) {
        const float d = glm::distance(gui, scrNodePos[i]);
        if (d < bestDist) {
            bestDist = d;
            best = scrNodeIds[i];
        }
    }
    return best;
}

std::optional<ScreenEdge> HitEdge(Vec2 gui) {
    std::optional<ScreenEdge> best;
    float bestDist = 12 * Dp();
    for (const ScreenEdge& edge : scrEdges) {
        // Stays within this edge's own stretch of scrPts. Starting at first + 1 keeps its first
        // point from being joined to the last point of the edge before.
        for (int i = edge.first + 1; i < edge.first + edge.count; ++i) {
            const Vec2 a = scrPts[static_cast<std::size_t>(i - 1)];
            const Vec2 b = scrPts[static_cast<std::size_t>(i)];
            if (std::isnan(a.x) || std::isnan(b.x)) continue;
            const float d = PointToSegment(gui, a, b);
            if (d < bestDist) {
                bestDist = d;
                best = edge;
            }
        }
    }
    return best;
}

void DrawWorld() {
    if (!Camera::Main()) return;
    scrPts.clear();
    scrEdges.clear();
    scrNodeIds.clear();
    scrNodePos.clear();
    DrawNetwork();
    if (category == Category::Harbour) DrawHarbor();
}

void DrawHarbor() {
    if (!draftId || !WorldSim::I) return;
    const PortData* port = WorldSim::I->chart->ports.Find(*draftId);
    const float u = Dp();
    std::vector<Vec2> in = dCh;
    // The channel runs to D, so D ends the IN line just as it begins the OUT line.
    in.push_back(dEntry);
    if (in.size() >= 2) {
        // The line is solid while the draft agrees with the pilot's harbour and dashed once it
        // differs or the port is not found. The channel is compared in written form and D by
        // squared distance, where 0.0001 stands for 0.01 map units.
        const bool live =
            port && Wire::PointList(HarborPilot::ChannelOf(*port), 2) == Wire::PointList(dCh, 2) &&
            glm::dot(dEntry - HarborPilot::DockOf(*port), dEntry - HarborPilot::DockOf(*port)) <=
                0.0001f;
        Poly(in, !live, 0, "", 3 * u, CIn);
    }
    std::vector<Vec2> out{dEntry};
    out.insert(out.end(), dOut.begin(), dOut.end());
    if (out.size() >= 2) {
        const auto stagedOut = sLaneOut.find(*draftId);
        // For the OUT lane solid means staged; a lane that differs from the staged one, or has
        // none, is dashed.
        const bool same = stagedOut != sLaneOut.end() &&
                          Wire::PointList(stagedOut->second, 1) == Wire::PointList(dOut, 1);
        Poly(out, !same, 0, "", 3 * u, COut);
    }
    if (const auto b = Scr(dPier), d = Scr(dEntry); b && d) {
        Seg(*b, *d, 2 * u, {0.3f, 0.6f, 1, 0.6f});
    }
    Dot(dEntry, {0.25f, 0.95f, 0.35f, 1}, 9 * u, "D");
    for (std::size_t i = 0; i < dCh.size(); ++i) {
        Dot(dCh[i], CIn, 6 * u, Format("IN {0}", i + 1));
    }
    for (std::size_t i = 0; i < dOut.size(); ++i) {
        Dot(dOut[i], COut, 6 * u, Format("OUT {0}", i + 1));
    }
    Dot(dPier, {0.3f, 0.6f, 1, 1}, 9 * u, "B");
    if (port) Dot({port->x, port->y}, Colors::White, 6 * u, port->name);
}

namespace {

void DrawButtonOrPanel() {
    if (!IsOpen()) {
        panelR = {};
        if (!GameUI::NationChosen()) {
            enterR = {};
            return;
        }
        const float u = Dp();
        const Rect safe = SafeBounds();
        // On a wide screen the 68 dp button is centred, from 366 to 434 at a width of 800 and Dp
        // 1. On a tall one it sits at the right, 8 dp inside the safe area.
        const float left = H() <= W() ? W() / 2 - 34 * u : safe.Right() - 76 * u;
        enterR = {left, safe.y + 6 * u, 68 * u, 26 * u};
        if (B(enterR, "[GOD]", false)) Enter();
        return;
    }
    enterR = {};
    // Only a repaint draws the map and renews the records for the hit tests. The panel follows in
    // every pass, because its buttons also read the taps, and it lies over the map.
    if (Gui::Repainting()) DrawWorld();
    DrawPanel();
}

}  // namespace

void DrawGUI() {
    if (!Enabled || !Authorized) {
        // Losing access closes an open editor here, and the empty rectangles leave the input
        // nothing to hit.
        Exit();
        panelR = enterR = {};
        return;
    }
    if (!WorldSim::I || WorldSim::I->chart->ports.Count() == 0) return;
    // The layer is the game screen's, which takes its own depth back once the editor is drawn.
    const int depth = Gui::Depth();
    Gui::SetDepth(PanelDepth);
    DrawButtonOrPanel();
    Gui::SetDepth(depth);
}

}  // namespace Korvane::GodMode
