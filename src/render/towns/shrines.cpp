/*
 * Builds a town's place of worship and its trees out of tapered prisms, domes and roofed boxes.
 * Shrine chooses one builder by the faith, and each builder stacks its parts upwards from `base`,
 * with nearly all sizes multiplied by `s`. The church and the mosque follow the town's rotation;
 * the tiered shrines take none and use TierTurn. Trees draw from the caller's random numbers, so
 * the order of the calls shapes the result.
 */
#include "render/towns/shrines.h"

#include <cmath>

namespace Korvane::Towns {
namespace {

constexpr float TierTurn = 0.78f;  // temples and pagodas stand square to the compass, not the town

void Church(MB& mb, Vec2 c, float base, float rot, std::string_view culture, float s) {
    const Color walls = MB::Col(0.84f, 0.8f, 0.72f);
    const Color roof =
        (culture == "english" ? MB::Col(0.38f, 0.38f, 0.42f) : MB::Col(0.62f, 0.3f, 0.24f))
            .WithAlpha(MB::RoofTag);
    mb.House({.centre = c,
              .width = 6.5f * s,
              .depth = 3.2f * s,
              .height = 3.4f * s,
              .rotation = rot,
              .wall = walls,
              .roof = roof,
              .roofKind = MB::Roof::Gable,
              .roofHeight = 2 * s,
              .lift = base,
              .overhang = 0.15f * s});
    // The steeple stands at the end of the nave, along its length. The nave ends at 3.25 and the
    // steeple's near face is at 3.8 - 0.95 = 2.85, times `s`, so they overlap and no gap opens
    // between them.
    mb.House({.centre = c + Vec2(std::cos(rot), std::sin(rot)) * (3.8f * s),
              .width = 1.9f * s,
              .depth = 1.9f * s,
              .height = 8.5f * s,
              .rotation = rot,
              .wall = walls,
              .roof = MB::Col(0.3f, 0.36f, 0.4f).WithAlpha(MB::RoofTag),
              .roofKind = MB::Roof::Pyramid,
              .roofHeight = 5 * s,
              .lift = base,
              .overhang = 0.15f * s});
}

void Mosque(MB& mb, Vec2 c, float base, float rot, std::string_view culture, float s, int big) {
    const bool ottoman = culture == "ottoman";
    const Color wall = ottoman ? MB::Col(0.96f, 0.95f, 0.92f) : MB::Col(0.9f, 0.82f, 0.64f);
    const Color dome = ottoman ? MB::Col(0.45f, 0.58f, 0.7f) : MB::Col(0.94f, 0.92f, 0.84f);
    const float side = 5.2f * s;
    mb.House({.centre = c,
              .width = side,
              .depth = side,
              .height = 3.4f * s,
              .rotation = rot,
              .wall = wall,
              .roof = wall,
              .lift = base,
              .overhang = 0.15f});
    // Rests on the flat roof at 3.4. Its radius, 0.45 of the side, stays inside the half side of
    // 0.5.
    mb.Dome(c, 0.45f * side, base + 3.4f * s, dome, 8);
    const int minarets = big >= 2 ? 4 : big == 1 ? 2 : 0;
    for (int i = 0; i < minarets; ++i) {
        // The signs give the corners (-, -), (+, -), (-, +) and (+, +) in turn, so a city's two
        // minarets share one side. At 0.62 of the side they stand clear of the walls, which end at
        // 0.5; the offset is then turned with the building.
        const float a = 0.62f * side * (i % 2 == 1 ? 1 : -1);
        const float b = 0.62f * side * (i <= 1 ? -1 : 1);
        const Vec2 at =
            c + Vec2(a * std::cos(rot) - b * std::sin(rot), a * std::sin(rot) + b * std::cos(rot));
        mb.Frustum(at, 6, {0.55f * s, base}, {0.42f * s, base + 8.5f * s}, 0, wall);
        mb.Frustum(at, 6, {0.5f * s, base + 8.5f * s}, {0, base + 10.8f * s}, 0, dome);
    }
}

void Temple(MB& mb, Vec2 c, float base, float s) {
    // Each tier's upper radius is the next one's lower radius: 3.8, 3.04, 2.28, 1.52 and 0.76,
    // times `s`. The four end at 6.4, where the finial starts.
    for (int i = 0; i < 4; ++i) {
        const Color colour =
            i % 2 == 0 ? MB::Col(0.88f, 0.74f, 0.55f) : MB::Col(0.82f, 0.5f, 0.38f);
        mb.Frustum(c, 4, {3.8f * s * (1 - 0.2f * i), base + 1.6f * s * i},
                   {3.8f * s * (1 - 0.2f * (i + 1)), base + 1.6f * s * (i + 1)}, TierTurn, colour);
    }
    mb.Frustum(c, 6, {0.9f * s, base + 6.4f * s}, {0, base + 9.4f * s}, 0,
               MB::Col(0.9f, 0.78f, 0.3f));
}

void Stupa(MB& mb, Vec2 c, float base, float s, int big) {
    const int tiers = big >= 2 ? 5 : big == 1 ? 4 : 2;
    for (int i = 0; i < tiers; ++i) {
        // Each tier loses 0.14 of the first radius, not of the one below. Five tiers end at 0.44
        // of it; an eighth step down would bring the radius close to zero.
        const float r = 2.6f * s * (1 - 0.14f * i);
        const float h0 = base + 2.2f * s * i;
        mb.Frustum(c, 4, {r, h0}, {0.55f * r, h0 + s}, TierTurn, MB::Col(0.82f, 0.66f, 0.32f));
        mb.Frustum(c, 4, {1.25f * r, h0 + s}, {0.45f * r, h0 + 2 * s}, TierTurn,
                   MB::Col(0.7f, 0.28f, 0.2f).WithAlpha(MB::RoofTag));
    }
    const float top = base + 2.2f * s * tiers;
    mb.Frustum(c, 4, {0.3f * s, top}, {0, top + 2 * s}, 0, MB::Col(0.9f, 0.8f, 0.3f));
}

void Pagoda(MB& mb, Vec2 c, float base, float s, int big) {
    const int storeys = big >= 1 ? 5 : 3;
    for (int i = 0; i < storeys; ++i) {
        const float t = 2 * s * (1 - 0.12f * i);
        const float h0 = base + 1.9f * s * i;
        mb.Frustum(c, 4, {0.55f * t, h0}, {0.5f * t, h0 + 1.1f * s}, TierTurn,
                   MB::Col(0.55f, 0.25f, 0.2f));
        // The eaves spread to 1.3 of `t` over walls of about half of it. The roof ends at 1.9,
        // which is also the step between storeys, so the next wall stands on it; five storeys put
        // the finial at 9.5.
        mb.Frustum(c, 4, {1.3f * t, h0 + 1.1f * s}, {0.4f * t, h0 + 1.9f * s}, TierTurn,
                   MB::Col(0.3f, 0.32f, 0.36f).WithAlpha(MB::RoofTag));
    }
    const float top = base + 1.9f * s * storeys;
    mb.Frustum(c, 4, {0.2f * s, top}, {0, top + 1.8f * s}, 0, MB::Col(0.85f, 0.8f, 0.3f));
}

}  // namespace

// The flags are tried in this order, so the first one set wins. `big` changes the mosque, the
// stupa and the pagoda; the church and the temple are the same for any size of town, and `culture`
// matters to the church and the mosque alone.
void Shrine(MB& mb, Vec2 c, float base, float rot, std::string_view culture, float s, int big,
            Faith faith) {
    if (faith.euro) {
        Church(mb, c, base, rot, culture, s);
    } else if (faith.muslim) {
        Mosque(mb, c, base, rot, culture, s, big);
    } else if (faith.indian) {
        Temple(mb, c, base, s);
    } else if (faith.sea) {
        Stupa(mb, c, base, s, big);
    } else {
        Pagoda(mb, c, base, s, big);
    }
}

// A palm leaves after its one jitter, while a broadleaf tree takes a number for its height before
// the jitter. Swapping those two, or changing the kind of one tree, alters the trees that follow
// from the same seed.
void TreeS(MB& mb, Vec2 pos, float base, Random& random, bool palm, float k) {
    if (palm) {
        mb.Frustum(pos, 4, {0.22f * k, base}, {0.15f * k, base + 2.3f * k}, 0.3f,
                   MB::Col(0.4f, 0.3f, 0.2f));
        const Color crown = MB::Jit(MB::Col(0.25f, 0.5f, 0.2f), random, 0.2f);
        mb.Frustum(pos, 6, {1.5f * k, base + 2.3f * k}, {0.2f * k, base + 2.9f * k}, 0, crown);
        return;
    }
    mb.Frustum(pos, 4, {0.2f * k, base}, {0.2f * k, base + 0.7f * k}, 0,
               MB::Col(0.35f, 0.25f, 0.15f));
    const auto u = static_cast<float>(random.NextDouble());
    const Color crown = MB::Jit(MB::Col(0.2f, 0.42f, 0.2f), random, 0.25f);
    // The crown ends between 3 and 4 times `k`: a draw of 0.5 gives 3.5. It begins at 0.6, below
    // the trunk's top at 0.7, so the trunk runs up into it.
    mb.Frustum(pos, 6, {1.1f * k, base + 0.6f * k}, {0, base + (3 + u) * k}, 0, crown);
}

}  // namespace Korvane::Towns
