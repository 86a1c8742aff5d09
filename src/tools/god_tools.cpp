// God mode's network and geometry tools: selecting, new nodes and tunnels, deletion marks, and
// reshaping a tunnel, with every point tested against the coast.
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "map/terrain/biome.h"
#include "tools/god_mode.h"

#include <algorithm>

namespace Korvane::GodMode {
namespace {

// Together with the two end nodes a tunnel drawn by taps has at most 398 + 2 = 400 points.
constexpr int MostBends = 398;
// Smooth cuts a corner only while its result holds this many points or fewer; later corners are
// copied uncut.
constexpr int MostSmoothed = 396;
// Compared with squared lengths, so it stands for a distance of 0.001.
constexpr float Epsilon2 = 0.000001f;

// The sign tells which way the path turns from a to b, and the size is the area of the
// parallelogram they span. Straighten uses both.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float Len2(Vec2 v) {
    return glm::dot(v, v);
}

void SelectEdit(int kind, std::string id) {
    selKind = kind;
    selId = std::move(id);
}

// A new tunnel (kind 3) is looked up for its end nodes. Any other id carries both ends joined by
// "~", and so does the fallback when the lookup finds nothing.
std::string Ends(const ScreenEdge& hit) {
    if (hit.kind == 3) {
        if (const NEdge* tunnel = FindTun(hit.id)) return tunnel->a + " – " + tunnel->b;
    }
    return Replace(hit.id, "~", " – ");
}

// Closes the path begun in TunnelTap: the first node, the bends in tap order, then this node. If
// either node can't be found nothing is staged, but the tunnel in progress is dropped all the
// same.
void MakeTunnel(std::string_view toId) {
    const NNode* a = FindNode(*tunA);
    const NNode* b = FindNode(toId);
    if (a && b) {
        PushUndo();
        std::vector<Vec2> points{a->p};
        points.insert(points.end(), tunBends.begin(), tunBends.end());
        points.push_back(b->p);
        // Land on the way only adds a warning to the status; the tunnel is staged either way.
        const bool clear = Clear(points);
        NEdge tunnel = MakeEdge(NewId("t"), a->id, b->id, std::move(points));
        // Copied now, because the tunnel is moved into sTun before the id is used for the
        // selection.
        const std::string id = tunnel.id;
        status = Format("New tunnel {0} – {1}{2}. Staged edits: ", a->id, b->id,
                        clear ? "" : " (crosses land!)");
        sTun.push_back(std::move(tunnel));
        Changed();
        SelectEdit(3, id);
        // The count is added last so that it is taken with the new tunnel already in sTun.
        status += Format("{0}", StagedCount());
    }
    DropTunnelInProgress();
}

// Whether tunA is set tells the two stages apart. Without it, only a tap on a node does anything.
// With it, a tap on the same node cancels, one on open map adds a bend, and one on another node
// finishes the tunnel.
void TunnelTap(Vec2 gui, Vec2 w) {
    const std::optional<std::string> node = HitNode(gui);
    if (!tunA) {
        if (node) {
            tunA = *node;
            tunBends.clear();
            status = "Tunnel from " + *node + ": tap the water for bends, then the last node.";
        } else {
            status = "Tunnel: tap the first node.";
        }
    } else if (node && *node == *tunA) {
        DropTunnelInProgress();
        status = "Tunnel cancelled.";
    } else if (!node) {
        if (static_cast<int>(tunBends.size()) < MostBends) tunBends.push_back(w);
        status = Format("Tunnel from {0}: {1} bend(s). Tap the last node.", *tunA, tunBends.size());
    } else {
        MakeTunnel(*node);
    }
}

// Staged items are erased outright, while items of the base network only get a mark, which a
// second tap takes off. Nodes are tested first, so a node wins over a tunnel under the same tap.
void DeleteTap(Vec2 gui) {
    if (const std::optional<std::string> node = HitNode(gui)) {
        PushUndo();
        if (std::ranges::find(sNodes, *node, &NNode::id) != sNodes.end()) {
            std::erase_if(sNodes, [&](const NNode& n) { return n.id == *node; });
            // New tunnels that end at the removed node go with it, or they would name a node that
            // no longer exists.
            std::erase_if(sTun, [&](const NEdge& t) { return t.a == *node || t.b == *node; });
            status = "New node " + *node + " removed.";
        } else if (sDelN.erase(*node) > 0) {
            status = "Node " + *node + " kept.";
        } else {
            // Reached only when erase found no mark to take off, so the same tap switches the mark
            // on and off.
            sDelN.insert(*node);
            status = "Node " + *node + " marked for deletion.";
        }
        Changed();
        return;
    }
    const std::optional<ScreenEdge> hit = HitEdge(gui);
    if (!hit) {
        status = "Delete: tap a node or a tunnel.";
        return;
    }
    // Pushed only once something is hit, so a tap that misses leaves no empty undo step.
    PushUndo();
    if (hit->kind == 3) {
        std::erase_if(sTun, [&](const NEdge& t) { return t.id == hit->id; });
        status = "New tunnel removed.";
    } else if (sMod.erase(hit->id) > 0) {
        // On a changed tunnel the first tap takes back the change alone. Any deletion mark stays
        // as it was until the next tap.
        status = "Change of tunnel " + hit->id + " dropped.";
    } else if (sDelE.erase(hit->id) > 0) {
        status = "Tunnel " + hit->id + " kept.";
    } else {
        sDelE.insert(hit->id);
        status = "Tunnel " + hit->id + " marked for deletion.";
    }
    Changed();
}

// Compares point by point, within 0.001. Lines with different numbers of points differ even if
// they follow the same path.
bool SameLine(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Len2(a[i] - b[i]) > Epsilon2) return false;
    }
    return true;
}

}  // namespace

// While the distance field isn't loaded every point counts as water, so no edit is held back by
// the coast.
bool Water(Vec2 point) {
    return !Biome::SdfLoaded() || Biome::SdfSmooth(point) <= 0.5f;
}

// Samples the inside of the segment and leaves out both ends. The step is 1.5 units, growing
// beyond a length of 900 so that there are about 600 samples at most. A length of 10 gives n = 7
// and six samples; a length of 1.5 or less gives n = 1 and none.
bool ClearSeg(Vec2 a, Vec2 b) {
    const float length = glm::distance(a, b);
    const float step = Max(1.5f, length / 600);
    const int n = Max(1, CeilToInt(length / step));
    for (int i = 1; i < n; ++i) {
        if (!Water(a + (b - a) * (float(i) / float(n)))) return false;
    }
    return true;
}

bool Clear(const std::vector<Vec2>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!ClearSeg(points[i - 1], points[i])) return false;
    }
    return true;
}

// A staged change wins over the base tunnel, so repeated reshaping builds on the last result. The
// points are a copy, which stays good while the caller alters the tunnel. Empty for a node, for no
// selection or for an id that is gone.
std::optional<std::vector<Vec2>> SelPts() {
    if (selKind == 2) {
        if (const auto mod = sMod.find(selId); mod != sMod.end()) {
            return mod->second.pts;
        }
        if (const auto at = bEdgeByKey.find(selId); at != bEdgeByKey.end()) {
            return bEdges[static_cast<std::size_t>(at->second)].pts;
        }
    } else if (selKind == 3) {
        if (const NEdge* tunnel = FindTun(selId)) return tunnel->pts;
    }
    return std::nullopt;
}

// In the Geometry category nodes are passed over, so a tap on one can still reach a tunnel. A tap
// that hits nothing clears the selection.
void Select(Vec2 gui) {
    if (category != Category::Geometry) {
        if (const std::optional<std::string> node = HitNode(gui)) {
            SelectEdit(1, *node);
            const NNode* found = FindNode(*node);
            status = "Node " + *node + " · " + KindName(found ? found->kind : 'W') +
                     (sDelN.contains(*node) ? " · marked for deletion" : "");
            return;
        }
    }
    const std::optional<ScreenEdge> hit = HitEdge(gui);
    if (!hit) {
        SelectEdit(0, "");
        status = category == Category::Geometry ? "Geometry: tap a tunnel." : "Nothing here.";
        return;
    }
    SelectEdit(hit->kind, hit->id);
    const char* prefix = hit->kind == 3           ? "New tunnel "
                         : sMod.contains(hit->id) ? "Changed tunnel "
                                                  : "Tunnel ";
    // SelPts reads the current selection, so this has to come after SelectEdit.
    const std::optional<std::vector<Vec2>> points = SelPts();
    status = Format("{0}{1} · {2} points{3}", prefix, Ends(*hit), points ? points->size() : 0,
                    sDelE.contains(hit->id) ? " · marked for deletion" : "");
}

// A tap with no point on the map is ignored for every tool, including those that work from the
// screen position alone.
void NetworkTap(Vec2 gui) {
    const std::optional<Vec2> w = WorldPoint(gui);
    if (!w) return;
    switch (netTool) {
        case NetTool::Node: {
            PushUndo();
            const NNode node{NewId("g"), nodeKind, *w};
            sNodes.push_back(node);
            Changed();
            SelectEdit(1, node.id);
            status = Format("New {0} node {1}. Staged edits: {2}", KindName(node.kind), node.id,
                            StagedCount());
            break;
        }
        case NetTool::Tunnel: TunnelTap(gui, *w); break;
        case NetTool::Delete: DeleteTap(gui); break;
        case NetTool::Select: Select(gui); break;
    }
}

// Replaces each inner corner with two points, a quarter of the way towards its neighbours: (0,0),
// (4,0), (4,4) becomes (0,0), (3,0), (4,1), (4,4). The neighbours come from the input, not the
// result, and the ends never move.
std::vector<Vec2> Smooth(const std::vector<Vec2>& points) {
    if (points.size() < 2) return points;
    std::vector<Vec2> result{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 p = points[i];
        const Vec2 a = p + (points[i - 1] - p) * 0.25f;
        const Vec2 b = p + (points[i + 1] - p) * 0.25f;
        // Both the cut and the stretch leading to it must be clear; otherwise the corner stays.
        if (static_cast<int>(result.size()) <= MostSmoothed && ClearSeg(a, b) &&
            ClearSeg(result.back(), a)) {
            result.push_back(a);
            result.push_back(b);
        } else {
            result.push_back(p);
        }
    }
    result.push_back(points.back());
    return result;
}

// Drops points that hardly bend the line, or that make it wiggle, wherever the shortcut is clear.
// Passes repeat because a removal changes the neighbours' angles; they end when one removes
// nothing.
std::vector<Vec2> Straighten(const std::vector<Vec2>& points) {
    constexpr int MostPasses = 30;
    std::vector<Vec2> line = points;
    const auto sign = [](float turn) { return turn >= 0 ? 1 : -1; };
    bool removed = true;
    for (int pass = 0; removed && pass < MostPasses && line.size() >= 3; ++pass) {
        removed = false;
        std::size_t i = 1;
        while (i + 1 < line.size()) {
            const Vec2 a = line[i - 1], p = line[i], b = line[i + 1];
            const float c = glm::distance(a, b);
            // The neighbours nearly coincide, and d below would divide by almost zero.
            if (c < 0.001f) {
                ++i;
                continue;
            }
            const int e = sign(Cross(p - a, b - p));
            const int f = i >= 2 ? sign(Cross(a - line[i - 2], p - a)) : 0;
            const bool hasG = i + 2 < line.size();
            const int g = hasG ? sign(Cross(b - p, line[i + 2] - b)) : 0;
            // The path turns one way here and the other way at a neighbouring corner, which marks
            // a wiggle. An f of 0 means there is no corner before.
            const bool inflection = (f != 0 && f != e) || (hasG && g != e);
            // Distance of p from the line a–b. With a (0,0), b (10,0) and p (4,3) it is 30 / 10 =
            // 3: too far for the 0.5 limit, but under 3.5, so p goes if it is part of a wiggle.
            const float d = std::abs(Cross(b - a, p - a)) / c;
            if ((d < 0.5f || (inflection && d < 0.35f * c)) && ClearSeg(a, b)) {
                // i stays put, as the next point has moved into this place and must be judged with
                // its new neighbour.
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            } else {
                ++i;
            }
        }
    }
    return line;
}

// Treats corners sharper than 90 degrees: first by leaving the corner out, then by blunting it
// with two points, and if land prevents both by keeping it and counting it in blocked.
std::vector<Vec2> FixAngles(const std::vector<Vec2>& points, int& blocked) {
    blocked = 0;
    if (points.size() < 2) return points;
    std::vector<Vec2> result{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 p = points[i];
        const Vec2 last = result.back();
        const Vec2 next = points[i + 1];
        const Vec2 u = last - p;
        const Vec2 v = next - p;
        // An arm of no length has no direction to normalise, so the point is kept.
        if (Len2(u) < Epsilon2 || Len2(v) < Epsilon2) {
            result.push_back(p);
            continue;
        }
        // Rounding can push the product just past 1, where acos gives no number.
        const float cosine = Clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1, 1);
        if (std::acos(cosine) >= Pi / 2) {
            result.push_back(p);
        } else if (ClearSeg(last, next)) {
            // The corner is cut away.
        } else {
            // Measured on the shorter arm so that neither new point passes its neighbour: arms of
            // 10 and 20 give r = 4.
            const float r = 0.4f * Min(glm::length(u), glm::length(v));
            const Vec2 a = p + r * glm::normalize(u);
            const Vec2 b = p + r * glm::normalize(v);
            if (ClearSeg(a, b)) {
                result.push_back(a);
                result.push_back(b);
            } else {
                result.push_back(p);
                ++blocked;
            }
        }
    }
    result.push_back(points.back());
    return result;
}

void ApplyGeo(int operation) {
    static constexpr const char* Names[] = {"Smooth", "Straighten", "Fix angles"};
    const std::optional<std::vector<Vec2>> points = SelPts();
    if (!points || points->size() <= 2) {
        status = selKind != 0 ? "This tunnel has no corners." : "Select a tunnel first.";
        return;
    }
    const std::string name = Names[Clamp(operation, 0, 2)];
    int blocked = 0;
    const std::vector<Vec2> result = operation == 0   ? Smooth(*points)
                                     : operation == 1 ? Straighten(*points)
                                                      : FixAngles(*points, blocked);
    // Checked before PushUndo, so an operation without effect adds no undo step.
    if (SameLine(result, *points)) {
        status = name + ": nothing to change" +
                 (blocked == 0 ? std::string(".")
                               : Format(" ({0} corner(s) blocked by land).", blocked));
        return;
    }
    PushUndo();
    if (selKind == 3) {
        NEdge* tunnel = FindTun(selId);
        tunnel->pts = result;
        Recalc(*tunnel);
    } else {
        const auto at = bEdgeByKey.find(selId);
        if (at == bEdgeByKey.end()) {
            // A staged change can outlive its base tunnel, so SelPts may succeed where this lookup
            // fails. The undo step just pushed is taken back, since nothing was altered.
            undo.pop_back();
            status = "The tunnel is gone (network reloaded).";
            return;
        }
        const NEdge& base = bEdges[static_cast<std::size_t>(at->second)];
        // Replaces any earlier change whole, keeping the base tunnel's end nodes.
        sMod[selId] = MakeEdge(selId, base.a, base.b, result);
    }
    Changed();
    status = Format(
        "{0}: {1} -> {2} points{3}. Staged edits: {4}", name, points->size(), result.size(),
        blocked >= 1 ? Format(", {0} corner(s) blocked by land", blocked) : "", StagedCount());
}

}  // namespace Korvane::GodMode
