// The end of a city's build: the four meshes become scene objects, faded into the distance, and the
// planned streets and squares become one textured ribbon mesh for each surface.
#include "core/log.h"
#include "core/maths.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "legacy/portview/city_builder.h"
#include "legacy/portview/street_cfg.h"

#include <cmath>

namespace Korvane {
namespace {

// Rim points of a disc, so each square adds 17 vertices with its centre, and 16 triangles.
constexpr int DiscRim = 16;
using StreetCfg::SurfName;

std::size_t Index(StreetSurf surface) {
    return StreetCfg::SurfIndex(surface);
}

// A zero-length vector gives zero, not a division by zero, so two road points in the same place
// yield a zero direction that EmitRoad has to cope with.
Vec2 Unit(Vec2 v) {
    const float l = std::hypot(v.x, v.y);
    return l > 1e-9f ? v / l : Vec2(0);
}

// The builder's meshes have the sea at z = 0; the city frame has it at z = Sea.
SceneObject& Place(const std::string& name, SceneObject& root, MeshPtr mesh, MaterialPtr mat) {
    SceneObject& object = SceneObject::Create(name, &root);
    object.SetLocalPosition({0, 0, CityBuilder::Sea});
    object.Add<MeshRenderer>(std::move(mesh), std::move(mat));
    return object;
}

}  // namespace

std::vector<SceneObject*> CityBuilder::Finish(SceneObject& root, const MaterialPtr& mat) {
    // Runs before the meshes are copied out below; whatever is added to them after that would not
    // be drawn.
    FlushShrubs();
    std::vector<SceneObject*> list;
    Make("CitySea", sea, root, mat, list);
    Make("CityTerrain", terr, root, mat, list);
    Make("CityTown", town, root, mat, list);
    Make("CityFar", far, root, mat, list);
    StreetsFinish(root, list);
    return list;
}

void CityBuilder::Make(const std::string& name, const MB& mb, SceneObject& root,
                       const MaterialPtr& mat, std::vector<SceneObject*>& list) const {
    // An empty mesh makes no object, so the list may be shorter than expected and must not be
    // indexed by position.
    if (mb.Empty()) return;
    // Haze works on a copy: the builder's own mesh keeps its plain colours, and Triangles can
    // still count it.
    MeshData data = mb.Data();
    Haze(data);
    list.push_back(&Place(name, root, Mesh::Create(std::move(data), name), mat));
}

void CityBuilder::StreetsFinish(SceneObject& root, std::vector<SceneObject*>& list) {
    if (!streetsPlanned) return;
    // An exception ends here, so the ground, sea and town objects already in the list still reach
    // the caller.
    try {
        // Comes before the loop over `roads`, so that any path it adds there is drawn too.
        MakeFootpaths();
        std::array<std::optional<Ribbon>, SurfName.size()> ribbons;
        // A ribbon is made on first use; surfaces that no road or square has stay unset and are
        // skipped below.
        const auto ribbonOf = [&](StreetSurf s) -> Ribbon& {
            auto& ribbon = ribbons[Index(s)];
            if (!ribbon) ribbon.emplace();
            return *ribbon;
        };
        for (const Road& road : roads)
            EmitRoad(ribbonOf(road.surf), road, u * StreetCfg::TileU[Index(road.surf)]);
        for (const Disc& disc : discs)
            EmitDisc(ribbonOf(disc.surf), disc, u * StreetCfg::TileU[Index(disc.surf)]);
        streetTris = 0;
        for (std::size_t i = 0; i < ribbons.size(); ++i) {
            if (!ribbons[i] || ribbons[i]->v.empty()) continue;
            // A surface without a material gets no object, and its triangles are left out of
            // `streetTris`.
            const MaterialPtr mat = StreetMat(static_cast<StreetSurf>(i));
            if (!mat) continue;
            const Ribbon& r = *ribbons[i];
            MeshData data;
            data.positions = r.v;
            for (const Vec2& uv : r.uv)
                data.uv0.emplace_back(uv, 0, 0);
            data.uv1 = r.uv1;
            data.colors = r.col;
            data.indices = r.t;
            const std::string surface(SurfName[i]);
            list.push_back(&Place("CityStreets_" + surface, root,
                                  Mesh::Create(std::move(data), "Streets_" + surface), mat));
            streetTris += static_cast<int>(r.t.size() / 3);
        }
        // The summary goes in front of any note already there, while a failure replaces the note.
        streetNote = " | streets roads=" + std::to_string(roads.size()) +
                     " squares=" + std::to_string(discs.size()) +
                     " tris=" + std::to_string(streetTris) + streetNote;
    } catch (const std::exception& failure) {
        Log::Warn("[Streets] build failed, the city is drawn without streets: {0}", failure.what());
        streetNote = std::string(" | streets off: ") + failure.what();
    }
}

// Height is negative z here, and Place adds Sea later, so haze must be measured at the shifted
// position: with `lifted` = 3 the vertex is at z = -3 but its haze is taken at z = 7. Texture
// coordinates come from the position, so the pattern runs on unbroken where pieces of one surface
// meet.
void CityBuilder::Vert(Ribbon& m, Vec2 pos, float across, float f, float shade, float tile) const {
    const float lifted = Max(0.0f, TerrainH(pos.x, pos.y)) + StreetCfg::Lift * u;
    m.v.emplace_back(pos, -lifted);
    m.uv.push_back(pos / tile);
    m.uv1.emplace_back(across, f, HazeT(Vec3(pos, Sea - lifted)), 0);
    m.col.push_back({shade, shade, shade, 1});
}

void CityBuilder::EmitRoad(Ribbon& m, const Road& r, float tile) const {
    const std::size_t count = r.p.size();
    if (count < 2) return;
    const Vec2 d0 = Unit(r.p[1] - r.p[0]);
    const Vec2 dN = Unit(r.p[count - 1] - r.p[count - 2]);
    // Length of the faded tip beyond an open end: a half width of 0.2 u gives 0.44 u, while 0.1 u
    // gives the minimum of 0.3 u.
    const float e = Max(0.3f * u, 2.2f * r.hw);
    std::vector<Ring> rings;
    if (r.fadeA) rings.push_back({r.p[0] - d0 * e, Perp(d0), 0.85f * r.hw, 0});
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = i == 0 ? d0 : Unit(r.p[i] - r.p[i - 1]);
        const Vec2 b = i + 1 < count ? Unit(r.p[i + 1] - r.p[i]) : a;
        // On a hairpin the two directions cancel out, so the outgoing one is used. Otherwise the
        // ring lies across their bisector and is widened to keep the street's width: a
        // right-angled bend has a dot product of 0.71, so a half width of 1 becomes 1.41.
        Vec2 t = Dot(a + b, a + b) < 1e-6f ? b : a + b;
        const float l = std::hypot(t.x, t.y);
        t = l > 1e-5f ? t / l : Vec2(0);
        // A mitre, at most 1 / 0.55 times as wide.
        rings.push_back({r.p[i], Perp(t), r.hw / Max(0.55f, Dot(b, t)), 1});
    }
    if (r.fadeB) rings.push_back({r.p[count - 1] + dN * e, Perp(dN), 0.85f * r.hw, 0});
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const Ring& ring = rings[k];
        const auto j = static_cast<std::uint32_t>(m.v.size());
        Vert(m, ring.c + ring.n * ring.hw, -1, ring.f, r.shade, tile);
        Vert(m, ring.c - ring.n * ring.hw, 1, ring.f, r.shade, tile);
        if (k == 0) continue;
        // Each ring adds exactly two vertices, so with j = 6 the ring before starts at 4 and the
        // quad is 4, 5, 7 and 4, 7, 6.
        const std::uint32_t p = j - 2;  // the first vertex of the ring before
        m.t.insert(m.t.end(), {p, p + 1, p + 3, p, p + 3, p + 2});
    }
}

// A fan around the centre, appended to the same ribbon as the roads, so its indices start from the
// current vertex count.
void CityBuilder::EmitDisc(Ribbon& m, const Disc& d, float tile) const {
    const auto centre = static_cast<std::uint32_t>(m.v.size());
    Vert(m, d.c, 0, 1, 1, tile);
    for (int i = 0; i < DiscRim; ++i) {
        const float a = TwoPi * i / DiscRim;
        // Squares stop at the quay's edge.
        Vert(m, {d.c.x + d.r * std::cos(a), Max(0.04f * u, d.c.y + d.r * std::sin(a))}, 1, 1, 1,
             tile);
    }
    // The modulo closes the circle: for i = 15 the last triangle joins rim vertex 16 back to rim
    // vertex 1.
    for (std::uint32_t i = 0; i < DiscRim; ++i)
        m.t.insert(m.t.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % DiscRim});
}

// The street share is 0 until Finish has built the ribbons, so an earlier call counts only the
// four meshes.
int CityBuilder::Triangles() const {
    std::size_t indices = 0;
    for (const MB* mb : {&sea, &terr, &town, &far})
        indices += mb->Data().indices.size();
    return streetTris + static_cast<int>(indices / 3);
}

}  // namespace Korvane
