// A ship blown apart in the battle film: by her magazine, as strongly as the powder that her guns
// need and her class allow, or, lost without exploding, by a smaller burst of wreckage. Fire and
// smoke, the blast's sound, planks, barrels and spars in the air, flotsam on the water, her deck
// fittings blown off and, for a magazine, every mast felled.
#include "battle/film/battle_film.h"

#include "core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

struct GunPowder {
    std::string_view gun;
    double pounds;
};
// Names are lower case and must equal the whole gun name that PowderLb has lowered; a part of the
// name does not match.
constexpr GunPowder ShotPounds[] = {{"falconet", 1.25},   {"minion", 4},    {"saker", 6},
                                    {"demiculverin", 10}, {"culverin", 18}, {"demicannon", 32}};
constexpr double OtherGunPounds = 18;

// Shorter word lists leave empty entries in the array. PowderBlastK has to skip those, because an
// empty string is found in every name.
struct ShipClass {
    std::array<std::string_view, 6> words;
    double factor;
    double referencePounds;
};
// The order decides: the first row with a word found anywhere in the type wins, so "merchant
// galleon" takes the 0.45 row and not the 1.65 one.
constexpr ShipClass Classes[] = {
    {{"fluyt", "flute", "merchant", "cog", "hulk", "cargo"}, 0.45, 24},
    {{"galleon", "frigate", "carrack", "carack"}, 1.65, 320},
    {{"xebec"}, 1.25, 96},
    {{"caravel"}, 1.25, 96},
};
constexpr ShipClass OtherClass{{}, 1.05, 28};

// Pairs with PowderKPts index by index. The values must rise strictly, since PowderBlastK divides
// by the difference of two neighbours.
constexpr double PowderLbPts[] = {0, 48, 100, 200, 400};
constexpr double PowderKPts[] = {0.35, 0.45, 1.05, 1.4, 1.7};

constexpr float WreckStrength = 0.6f;
constexpr int MaxGlowPoints = 64;
constexpr std::string_view GlowKeys[] = {"gunport", "gun_mount", "hatch", "stairs"};

// The fire and smoke of a blast of strength a at c, as the film draws them itself.
void BlastPuffs(BattleFilm& film, Vec2 c, float a) {
    film.Puff({c.x, c.y, 4}, {1, 0.75f, 0.35f, 1}, 10 * a, 45 * a, 1.1f, Vec3(0), 1, false);
    film.Puff({c.x, c.y, 1}, {0.18f, 0.16f, 0.15f, 0.9f}, 14 * a, 70 * a, 9, {0.6f, 0.2f, -2.5f}, 1,
              false);
}

}  // namespace

void BattleFilm::BlastFire(Vec3 centre, const std::vector<Handle<SceneObject>>& glowAt,
                           float strength, bool mag, float hullH) {
    if (!effects) return BlastPuffs(*this, Vec2(centre), strength);
    effects->AddBlast(tNow, centre, glowAt, strength, mag, hullH);
}

// Pounds of the ship's one gun type times her mounts: 20 sakers give 6 * 20 = 120. Without mounts
// the result is 0, and an unlisted gun counts 18 a mount.
double BattleFilm::PowderLb(const ShipObj& so) {
    if (so.s.mounts.empty()) return 0;
    const std::string gun = ToLower(so.s.gun);
    double pounds = OtherGunPounds;
    for (const GunPowder& g : ShotPounds) {
        if (g.gun == gun) pounds = g.pounds;
    }
    return pounds * static_cast<double>(so.s.mounts.size());
}

// Scales the powder against what is usual for the class, then by the class's factor. A galleon
// with 120 lb gets 0.5 + 0.55 * 120 / 320 = 0.706, times 1.65 = 1.17. The middle term stays within
// 0.5 and 1.15, so even an unarmed ship blows up at half her factor.
double BattleFilm::PowderBlastK(double lb, std::string_view type) {
    const std::string name = ToLower(type);
    const ShipClass* found = &OtherClass;
    for (const ShipClass& c : Classes) {
        const bool match = std::ranges::any_of(c.words, [&](std::string_view word) {
            return !word.empty() && name.find(word) != std::string::npos;
        });
        if (match) {
            found = &c;
            break;
        }
    }
    return found->factor *
           std::clamp(0.5 + 0.55 * std::max(lb, 0.0) / found->referencePounds, 0.5, 1.15);
}

// Strength from the powder alone, on straight lines between the table's points: 150 lb lies
// halfway from 100 to 200 and gives 1.225. Outside the table the end values hold, 0.35 and 1.7.
// Blast calls the overload that also takes the ship's type.
double BattleFilm::PowderBlastK(double lb) {
    if (lb <= PowderLbPts[0]) return PowderKPts[0];
    for (size_t i = 1; i < std::size(PowderLbPts); ++i) {
        if (lb <= PowderLbPts[i]) {
            const double t = (lb - PowderLbPts[i - 1]) / (PowderLbPts[i] - PowderLbPts[i - 1]);
            return PowderKPts[i - 1] + t * (PowderKPts[i] - PowderKPts[i - 1]);
        }
    }
    return PowderKPts[std::size(PowderKPts) - 1];
}

// Steps up with the ship's length: 2 below 18 m, 3 to 6 up to 28 m, then 8 to 12, reached at 48 m.
// At 23 m the sum is 4.5, which rounds to 4.
int BattleFilm::PowderBarrels(float lengthM) {
    const double m = std::max(lengthM, 10.0f);
    if (m < 18) return 2;
    // Halves go to even.
    if (m <= 28)
        return static_cast<int>(std::nearbyint(3 + 3 * std::clamp((m - 18) / 10, 0.0, 1.0)));
    const int n = static_cast<int>(std::nearbyint(8 + 4 * std::clamp((m - 28) / 20, 0.0, 1.0)));
    return std::clamp(n, 8, 12);
}

void BattleFilm::Blast(ShipObj& so, bool mag) {
    if (!so.model) return;
    FragAssets();
    Extent(so);
    // A wreck has a fixed strength. A magazine's follows her powder and class, or is plainly 1
    // while PowderBlastOn is off.
    const float a = !mag            ? WreckStrength
                    : PowderBlastOn ? static_cast<float>(PowderBlastK(PowderLb(so), so.s.type))
                                    : 1;
    const Vec3 root = so.root->Position();
    const Vec2 c{root.x, root.y};
    so.sinkK = mag ? 0.6f : 0.85f;
    so.pitchK = mag ? 2.6f : 1.4f;

    if (effects) {
        std::vector<Handle<SceneObject>> glow;
        for (const Handle<MeshRenderer>& r : Rends(so)) {
            if (static_cast<int>(glow.size()) >= MaxGlowPoints) break;
            if (r && NameHas(&r->Object(), r->Object().Parent(), GlowKeys))
                glow.emplace_back(r->Object());
        }
        // The height passed on grows with the hull, 9 for a half length of 20, and is held between
        // 5 and 20.
        BlastFire({c.x, c.y, 7}, glow, a, mag, std::clamp(0.45f * so.halfL, 5.0f, 20.0f));
    } else {
        BlastPuffs(*this, c, a);
    }
    if (Sounds) {
        if (mag) {
            // The loudness is held tighter than the strength, which runs from 0.225 for an unarmed
            // fluyt to about 1.9 for a heavily armed galleon.
            Sounds->Explosion({c.x, c.y, 7}, std::clamp(a, 0.5f, 1.8f),
                              PowderBarrels(2 * so.halfL));
        } else {
            Sounds->Shot({c.x, c.y, 7}, 40, 0);
        }
    }

    // Both axes are flattened to the horizontal, so a ship that pitches or heels still scatters
    // her pieces level with the sea.
    const Vec3 bow = Normalized(Vec3(Vec2(so.root->Up()), 0));
    const Vec3 starboard = Normalized(Vec3(Vec2(so.root->Right()), 0));
    // Speeds grow with the root of the strength, so the energy of a piece, which goes with speed
    // squared, grows in proportion to it.
    const float s = std::sqrt(a);
    // The index picks the kind of piece: planks come first, then barrels up to the second bound,
    // then spars. A magazine gives 16, 6 and 3 of them, a wreck 8, 3 and 1.
    const int n = mag ? 25 : 12;
    const int planks = mag ? 16 : 8;
    const int barrels = mag ? 22 : 11;
    for (int i = 0; i < n; ++i) {
        const float along = 1.6f * so.halfL * (Rand() - 0.5f);
        const float across = 1.4f * so.halfB * (Rand() - 0.5f);
        const float lift = 1 + 2 * Rand();
        Vec3 at = Vec3(c, 0) + along * bow + across * starboard;
        // Heights run downward here, so subtracting the lift raises the piece.
        at.z = 7 - lift;
        const Vec2 out = Outward(Vec2(at) - c);
        const float side = 5 + 13 * Rand();
        const float up = 10 + 18 * Rand();
        const bool burn = Rand() < 0.7f;
        const Vec3 v = (Vec3(out * side, 0) + UpW * up) * s;
        if (i < planks) {
            const int kind = burn ? 3 : i % 2 == 0 ? 0 : 2;
            const float w = Rand(), l = Rand(), h = Rand();
            SpawnFrag(cubeMesh, woodMats[kind], at,
                      {0.2f + 0.2f * w, 1.2f + 2 * l, 0.2f + 0.15f * h}, v, burn, 0.8f, nullptr,
                      true);
        } else if (i < barrels) {
            SpawnFrag(cylMesh, woodMats[2], at, {0.6f, 0.45f, 0.6f}, 0.8f * v, burn, 0.6f, nullptr,
                      true);
        } else {
            const float l = Rand();
            // Spars burn by this even draw of their own; the 0.7 chance drawn above does not apply
            // to them.
            const bool spar = Rand() < 0.5f;
            SpawnFrag(cylMesh, woodMats[0], at + 4.0f * UpW, {0.45f, 1.8f + 1.5f * l, 0.45f},
                      0.6f * v, spar, 1, nullptr, true);
        }
    }
    ScatterFlotsam(so, {c.x, c.y, 7}, mag);
    if (DeckDebrisFx) FlyDeckFittings(so, s, true);
    // A wreck ends here and leaves her masts to other code.
    if (!mag) return;
    const RecPose p = rec->PoseAt(so.s.id, tNow);
    for (int m = 0; m < 4; ++m) {
        // Each bit marks a mast whose fall has been started. It is set before the fall begins, so
        // no mast falls twice: with 0b0010 set, masts 0, 2 and 3 fall and the mask ends at 0b1111.
        if (so.shownMast & (1 << m)) continue;
        so.shownMast |= 1 << m;
        StartMastFall(so, m, p);
    }
}

}  // namespace Korvane::Battle::Director
