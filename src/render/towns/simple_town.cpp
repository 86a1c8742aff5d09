/*
 * Builds a port town's mesh from its culture, its size class and the lie of the land. CreateSimple
 * finds the sea direction, scatters houses by rejection sampling, then adds a pier, a warehouse
 * for capitals, the central Landmark and trees, all into one MB mesh builder. House boxes go
 * through Put, while towers and domes go to the builder directly. One Random, seeded from the port
 * id, feeds every scattered choice in turn, so adding, dropping or reordering a draw changes
 * everything placed after it. Positions are in world coordinates until the end, when the mesh is
 * shifted to be relative to the site.
 */
#include "render/towns/simple_town.h"

#include "core/format.h"
#include "core/text.h"
#include "map/terrain/biome.h"
#include "model/access.h"
#include "render/towns/shrines.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Towns {
namespace {

using Roof = MB::Roof;

// One row per size class, picked by the tier number 0, 1 or 2. The house count is a target that
// poor land may leave unmet, plaza is the radius kept free of house centres, and trees is a number
// of attempts.
struct Tier {
    float radius;
    int houses;
    float plaza;
    bool disc;
    int trees;
};
constexpr Tier Tiers[] = {
    {6, 8, 0, false, 10}, {11, 46, 2.5f, true, 16}, {20, 120, 3.5f, true, 26}};

Vec2 Turned(Vec2 offset, float angle) {
    return {offset.x * std::cos(angle) - offset.y * std::sin(angle),
            offset.x * std::sin(angle) + offset.y * std::cos(angle)};
}

// Call sites fill this by position, and most fields are plain floats, so reordering them would
// still compile but scramble the buildings. The defaults give a flat roof on the ground with a
// slight overhang.
struct Box {
    Vec2 c;
    float w, d, h, rot;
    Color wall, roof;
    Roof kind = Roof::Flat;
    float rh = 0;
    float lift = 0;
    float ov = 0.15f;
};

// Pitched roofs carry MB::RoofTag in the alpha of their colour; flat roofs keep the colour as
// given. The lift is added to the ground height, so a raised house still follows the terrain.
void Put(MB& mb, const Box& box, float base) {
    mb.House({.centre = box.c,
              .width = box.w,
              .depth = box.d,
              .height = box.h,
              .rotation = box.rot,
              .wall = box.wall,
              .roof = box.kind == Roof::Flat ? box.roof : box.roof.WithAlpha(MB::RoofTag),
              .roofKind = box.kind,
              .roofHeight = box.rh,
              .lift = base + box.lift,
              .overhang = box.ov});
}

}  // namespace

void Tree(MB& mb, Vec2 pos, float base, Random& random, bool palm) {
    TreeS(mb, pos, base, random, palm, 1);
}

// Tests the flags in a fixed order: euro first, then muslim over indian and sea, and what remains
// gets the tiered tower at the end. It takes no Random, so changing a landmark does not disturb
// the trees drawn after it.
void Landmark(MB& mb, Vec2 c, float base, float rot, std::string_view culture, int tier,
              Landmarks kind) {
    // Scales nearly every dimension: 1.5 for a capital, 1 for a city, 0.6 for the smallest class.
    const float k = tier == 2 ? 1.5f : tier == 1 ? 1 : 0.6f;
    const auto at = [&](float x, float y) { return c + Turned({x, y}, rot); };
    // Heights passed to F are measured from the landmark's base, not from world zero.
    const auto F = [&](Vec2 p, int n, float r0, float h0, float r1, float h1, float turn,
                       Color col) {
        mb.Frustum(p, n, {r0, base + h0}, {r1, base + h1}, turn, col);
    };
    if (kind.euro) {
        const Color wall = MB::Col(0.84f, 0.8f, 0.72f);
        const Color roof =
            culture == "english" ? MB::Col(0.38f, 0.38f, 0.42f) : MB::Col(0.62f, 0.3f, 0.24f);
        Put(mb, {c, 6.5f * k, 3.2f * k, 3.4f * k, rot, wall, roof, Roof::Gable, 2 * k}, base);
        // The tower overlaps the end of the nave so no gap shows: with k = 1 the nave ends at 3.25
        // and the tower spans 2.85 to 4.75.
        Put(mb,
            {at(3.8f * k, 0), 1.9f * k, 1.9f * k, 8.5f * k, rot, wall, MB::Col(0.3f, 0.36f, 0.4f),
             Roof::Pyramid, 5 * k},
            base);
        // These two extra buildings are sized without k because only capitals have them.
        if (tier == 2) {
            Put(mb,
                {at(-9, 6), 9, 5, 4.6f, rot, MB::Col(0.9f, 0.85f, 0.74f),
                 MB::Col(0.45f, 0.32f, 0.28f), Roof::Pyramid, 2.4f},
                base);
            Put(mb,
                {at(6, -7), 3, 3, 8.5f, rot, MB::Col(0.74f, 0.7f, 0.64f),
                 MB::Col(0.5f, 0.3f, 0.24f), Roof::Pyramid, 2.8f},
                base);
        }
        return;
    }
    if (!kind.muslim && kind.indian) {
        for (int i = 0; i < 4; ++i) {
            // Each step's top radius is the next one's bottom radius, so the spire tapers without
            // ledges: with k = 1 it goes 3.8, 3.04, 2.28, 1.52, 0.76, reaching height 6.4 where
            // the finial starts.
            F(c, 4, 3.8f * k * (1 - 0.2f * i), 1.6f * k * i, 3.8f * k * (1 - 0.2f * (i + 1)),
              1.6f * k * (i + 1), 0.78f,
              i % 2 == 0 ? MB::Col(0.88f, 0.74f, 0.55f) : MB::Col(0.82f, 0.5f, 0.38f));
        }
        F(c, 6, 0.9f * k, 6.4f * k, 0, 9.4f * k, 0, MB::Col(0.9f, 0.78f, 0.3f));
        return;
    }
    if (!kind.muslim && kind.sea) {
        const int n = tier == 2 ? 5 : tier == 1 ? 4 : 2;
        for (int i = 0; i < n; ++i) {
            const float m = 2.6f * k * (1 - 0.14f * i), b = 2.2f * k * i;
            F(c, 4, m, b, 0.55f * m, b + k, 0.78f, MB::Col(0.82f, 0.66f, 0.32f));
            F(c, 4, 1.25f * m, b + k, 0.45f * m, b + 2 * k, 0.78f, MB::Col(0.7f, 0.28f, 0.2f));
        }
        F(c, 4, 0.3f, 2.2f * k * n, 0, 2.2f * k * n + 2, 0, MB::Col(0.9f, 0.8f, 0.3f));
        return;
    }
    if (!kind.muslim) {
        const int n = tier == 0 ? 3 : 5;
        for (int i = 0; i < n; ++i) {
            // Each storey is a body 1.1k high under a flared roof 0.8k high, which adds up to the
            // 1.9k step. For a city that makes five storeys to 9.5, with the spike ending at 11.3.
            const float t = 2 * k * (1 - 0.12f * i), b = 1.9f * k * i;
            F(c, 4, 0.55f * t, b, 0.5f * t, b + 1.1f * k, 0.78f, MB::Col(0.55f, 0.25f, 0.2f));
            F(c, 4, 1.3f * t, b + 1.1f * k, 0.4f * t, b + 1.9f * k, 0.78f,
              MB::Col(0.3f, 0.32f, 0.36f));
        }
        F(c, 4, 0.2f, 1.9f * k * n, 0, 1.9f * k * n + 1.8f, 0, MB::Col(0.85f, 0.8f, 0.3f));
        return;
    }
    const bool ottoman = culture == "ottoman";
    const Color wall = ottoman ? MB::Col(0.96f, 0.95f, 0.92f) : MB::Col(0.9f, 0.82f, 0.64f);
    const Color dome = ottoman ? MB::Col(0.45f, 0.58f, 0.7f) : MB::Col(0.94f, 0.92f, 0.84f);
    const float L = 5.2f * k;
    Put(mb, {c, L, L, 3.4f * k, rot, wall, wall}, base);
    mb.Dome(c, 0.45f * L, base + 3.4f * k, dome, 10);
    const int minarets = tier == 2 ? 4 : tier == 1 ? 2 : 0;
    for (int i = 0; i < minarets; ++i) {
        // The index picks the corner: 0 and 1 share one side, 2 and 3 the opposite one, so a
        // city's two minarets stand as a pair. At 0.62 L they are outside the walls, which end at
        // 0.5 L.
        const Vec2 m = at(0.62f * L * (i % 2 == 0 ? -1 : 1), 0.62f * L * (i < 2 ? -1 : 1));
        F(m, 6, 0.55f * k, 0, 0.42f * k, 8.5f * k, 0, wall);
        F(m, 6, 0.75f * k, 6.8f * k, 0.65f * k, 7.2f * k, 0, MB::Col(0.7f, 0.65f, 0.55f));
        F(m, 6, 0.5f * k, 8.5f * k, 0, 10.8f * k, 0, dome);
    }
    if (tier == 0) mb.Dome(c, 1.2f, base + 1.6f, dome, 8);
}

// Returns nullopt when the site's centre fails the land test, before anything is built.
std::optional<Drawn> CreateSimple(const Site& site) {
    const PortData& p = site.port;
    // The same port id gives the same seed, so on unchanged terrain the town comes out alike each
    // time.
    Random R(Fnv1a(p.id));
    const Vec2 C = site.land;
    if (!Biome::Land(C, 0.02f)) return std::nullopt;
    const std::string& cu = p.culture;
    const bool muslim = Access::IsMuslim(cu);
    const bool indian = cu == "indian", sea = cu == "southeast_asian", japanese = cu == "japanese";
    const bool euro = !muslim && !indian && !sea && !japanese;
    const int tier = p.type == PortType::Capital ? 2 : p.type == PortType::City ? 1 : 0;
    const Tier& t = Tiers[tier];
    const std::optional<SeaWay> way = SeaDir(C);
    // Sea that is missing or at least 8 away is ignored, and angle 0 with distance 8 stands in. A
    // then orients the houses, pier, warehouse and landmark.
    const float A = way && way->dist < 8 ? way->angle : 0;
    const float D = way && way->dist < 8 ? way->dist : 8;
    const GroundPatch& ground = site.ground;
    // Takes the lowest ground among the centre and four points r away, so on a slope a building
    // sinks into the uphill side rather than hanging over the downhill one.
    const auto foot = [&](Vec2 at, float r) {
        float low = ground.At(at);
        for (const Vec2& side : {Vec2(r, 0), Vec2(-r, 0), Vec2(0, r), Vec2(0, -r)}) {
            low = Min(low, ground.At(at + side));
        }
        return low;
    };
    MB mb;
    const auto Jit = [&](Color c, float a) { return MB::Jit(c, R, a); };

    if (t.disc) {
        const Color earth = muslim   ? MB::Col(0.8f, 0.7f, 0.5f)
                            : indian ? MB::Col(0.78f, 0.62f, 0.42f)
                            : sea    ? MB::Col(0.5f, 0.46f, 0.28f)
                                     : MB::Col(0.7f, 0.62f, 0.46f);
        const float base = ground.At(C);
        mb.Frustum(C, 14, {0.5f * t.radius, base + 0.05f}, {0.45f * t.radius, base + 0.08f}, 0,
                   earth);
    }

    std::vector<Vec2> houses;
    float radius = t.radius;
    // Tries are capped so that a cramped site cannot loop forever, and the radius widens by 1.4
    // after each third of them. For a city, 46 houses allow 2760 tries, with the radius going from
    // 11 to 15.4 at try 920 and to about 21.6 at try 1840.
    for (int n = 1; n <= 60 * t.houses && Count(houses) < t.houses; ++n) {
        if (n % (20 * t.houses) == 0) radius *= 1.4f;
        const auto u1 = static_cast<float>(R.NextDouble());
        const auto u2 = static_cast<float>(R.NextDouble());
        // The exponent 0.9 crowds houses towards the centre: half the candidates fall within about
        // 0.54 of the radius, where an even spread would need 0.71.
        const float q = radius * std::pow(u1, 0.9f);
        const Vec2 X = C + Vec2(std::cos(2 * Pi * u2), std::sin(2 * Pi * u2)) * q;
        if (!LandB(X, 0.05f)) continue;
        const bool crowded = std::ranges::any_of(houses, [&](Vec2 other) {
            const Vec2 d = other - X;
            // Squared distance, so house centres keep at least 3.2 apart.
            return Dot(d, d) < 10.24f;
        });
        if (crowded) continue;
        bool dry = true;
        // The centre alone could pass on a narrow spit, so four points 2.5 out must be land too.
        for (const Vec2& side : {Vec2(2.5f, 0), Vec2(-2.5f, 0), Vec2(0, 2.5f), Vec2(0, -2.5f)}) {
            dry = dry && LandB(X + side, 0.03f);
        }
        if (!dry || Length(X - C) < t.plaza) continue;
        houses.push_back(X);
        // Measured against the tier's own radius, not the widened one, so houses beyond it clamp
        // to 1 and get no extra height. In a capital a house near the middle gains up to 1.6.
        const float k = Clamp01(q / t.radius);
        const float w = 2.3f + 1.3f * static_cast<float>(R.NextDouble());
        const float d = 2.1f + 1.1f * static_cast<float>(R.NextDouble());
        float h =
            1.6f + 1.6f * static_cast<float>(R.NextDouble()) + (1 - k) * (tier == 2 ? 1.6f : 0.8f);
        // Turns the width across the sea direction, then sways it by up to 0.125 radians either
        // way so rows don't look ruled.
        const float r = A + Pi / 2 + (static_cast<float>(R.NextDouble()) - 0.5f) * 0.25f;
        const float base = foot(X, 0.5f * Max(w, d));
        if (muslim) {
            const bool ottoman = cu == "ottoman";
            static const Color Ottoman[] = {MB::Col(0.96f, 0.94f, 0.88f),
                                            MB::Col(0.92f, 0.86f, 0.76f)};
            static const Color Other[] = {MB::Col(0.88f, 0.76f, 0.54f),
                                          MB::Col(0.82f, 0.68f, 0.47f),
                                          MB::Col(0.92f, 0.82f, 0.62f)};
            const Color pick = ottoman ? Ottoman[R.Next(2)] : Other[R.Next(3)];
            const Color wall = Jit(pick, 0.08f);
            const Color roof = Jit(MB::Col(0.7f, 0.6f, 0.44f), 0.1f);
            // Lowered before both uses, because the dome below rests on base + h, the top of the
            // walls.
            h *= 0.9f;
            Put(mb, {X, w, d, h, r, wall, roof}, base);
            if (R.NextDouble() < (ottoman ? 0.35 : 0.18)) {
                mb.Dome(X, 0.4f * Min(w, d), base + h,
                        ottoman ? MB::Col(0.55f, 0.62f, 0.7f) : MB::Col(0.92f, 0.9f, 0.82f), 8);
            }
        } else if (indian) {
            static const Color Walls[] = {MB::Col(0.92f, 0.82f, 0.64f),
                                          MB::Col(0.84f, 0.58f, 0.42f),
                                          MB::Col(0.94f, 0.88f, 0.74f)};
            const Color wall = Jit(Walls[R.Next(3)], 0.08f);
            h *= 0.9f;
            Put(mb, {X, w, d, h, r, wall, MB::Col(0.62f, 0.4f, 0.3f)}, base);
            if (R.NextDouble() < 0.12)
                mb.Dome(X, 0.3f * Min(w, d), base + h, MB::Col(0.95f, 0.9f, 0.8f), 6);
        } else if (sea) {
            const Color wall = Jit(MB::Col(0.5f, 0.36f, 0.22f), 0.15f);
            const Color roof = Jit(MB::Col(0.62f, 0.55f, 0.28f), 0.12f);
            // The house is lifted by 1, the same as the height of the posts below it, so change
            // both together.
            Put(mb, {X, 0.85f * w, 0.85f * d, 0.7f * h, r, wall, roof, Roof::Gable, 2.3f, 1, 0.4f},
                base);
            const Color post = MB::Col(0.3f, 0.22f, 0.14f);
            for (const Vec2& at :
                 {Vec2(-0.8f, -0.8f), Vec2(0.8f, -0.8f), Vec2(-0.8f, 0.8f), Vec2(0.8f, 0.8f)}) {
                Put(mb, {X + at, 0.25f, 0.25f, 1, 0, post, post, Roof::Flat, 0, 0, 0}, base);
            }
        } else if (japanese) {
            const Color wall = Jit(MB::Col(0.36f, 0.27f, 0.2f), 0.1f);
            const Color roof = Jit(MB::Col(0.36f, 0.38f, 0.42f), 0.1f);
            Put(mb, {X, 0.9f * w, 0.9f * d, 0.8f * h, r, wall, roof, Roof::Pyramid, 1.6f, 0, 0.5f},
                base);
        } else {
            static const Color Walls[] = {MB::Col(0.93f, 0.86f, 0.72f), MB::Col(0.9f, 0.76f, 0.6f),
                                          MB::Col(0.86f, 0.82f, 0.74f),
                                          MB::Col(0.95f, 0.91f, 0.82f)};
            const Color base_roof = cu == "dutch"     ? MB::Col(0.58f, 0.25f, 0.2f)
                                    : cu == "english" ? MB::Col(0.36f, 0.34f, 0.36f)
                                    : cu == "italian" ? MB::Col(0.78f, 0.38f, 0.22f)
                                                      : MB::Col(0.74f, 0.3f, 0.2f);
            const Color wall = Jit(Walls[R.Next(4)], 0.08f);
            const Color roof = Jit(base_roof, 0.12f);
            Put(mb, {X, w, d, h, r, wall, roof, Roof::Gable, cu == "dutch" ? 2.6f : 1.5f}, base);
        }
    }

    const Vec2 dir(std::cos(A), std::sin(A));
    if (tier >= 1) {
        // The pier starts 1.5 short of the water but at least 1 from the centre. With D = 5 a
        // city's pier runs from 3.5 to 10.5, so its centre is at 7.
        const float q0 = Max(D - 1.5f, 1.0f);
        const float V = tier == 2 ? 11 : 7;
        const Vec2 at = C + dir * (q0 + V / 2);
        Put(mb,
            {at, V, 1.2f, 0.25f, A, MB::Col(0.45f, 0.32f, 0.2f), MB::Col(0.5f, 0.36f, 0.22f),
             Roof::Flat, 0, 0.1f, 0},
            foot(at, 1));
    }
    if (tier == 2) {
        // The offset is turned by A, which keeps the warehouse on the seaward side whichever way
        // the coast faces.
        const Vec2 at = C + Turned({6, 5}, A);
        Put(mb,
            {at, 5.5f, 2.4f, 1.6f, A + Pi / 2, MB::Col(0.8f, 0.72f, 0.58f),
             MB::Col(0.55f, 0.35f, 0.25f), Roof::Gable, 1.2f},
            foot(at, 3));
    }
    Landmark(mb, C, foot(C, 3), A + Pi / 2, cu, tier, {euro, muslim, indian, sea});

    for (int i = 0; i < t.trees; ++i) {
        const auto u = static_cast<float>(R.NextDouble());
        const auto angle = 2 * Pi * static_cast<float>(R.NextDouble());
        // Trees fall between 0.6 and 1.5 of the tier radius, mixing with the outer houses and
        // reaching past them. A rejected spot is not retried.
        const Vec2 X = C + Vec2(std::cos(angle), std::sin(angle)) * (t.radius * (0.6f + 0.9f * u));
        if (!LandB(X, 0.05f) || !LandB(X + Vec2(2, 0), 0.04f) || !LandB(X - Vec2(2, 0), 0.04f))
            continue;
        const bool nearHouse = std::ranges::any_of(houses, [&](Vec2 other) {
            const Vec2 d = other - X;
            // Squared distance again: trees stay at least 2.2 from house centres.
            return Dot(d, d) < 4.84f;
        });
        if (!nearHouse) Tree(mb, X, foot(X, 0.5f), R, muslim);
    }

    Drawn drawn;
    drawn.facts.planned = false;
    drawn.mesh = mb.Data();
    // Only x and y are made relative to C; heights stay as sampled from the ground.
    for (Vec3& point : drawn.mesh.positions)
        point -= Vec3(C, 0);
    drawn.tris = Count(drawn.mesh.indices) / 3;
    drawn.note = Format("{0} simple houses={1} tris={2}", p.id, Count(houses), drawn.tris);
    return drawn;
}

}  // namespace Korvane::Towns
