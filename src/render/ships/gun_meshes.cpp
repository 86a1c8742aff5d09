/*
 * Builds guns, carriages, port frames and lids out of quads, boxes and tapered cylinders, each in
 * a fine and a coarse form. A `Barrel` works out from the tier and the kind of mount where the
 * axis, breech and trunnions lie; tube, carriage and muzzle point all take their places from it,
 * so they fit together. The public mesh functions look a shape up by its key and build it only
 * when the table has none.
 */
#include "render/ships/gun_meshes.h"

#include "engine/assets/mesh_data.h"
#include "render/ships/ship_batches.h"

#include <algorithm>
#include <map>

namespace Korvane::ShipGuns {
namespace {

struct Calibre {
    std::string_view id;
    float length, breech, muzzle;
};

// The row is the tier. Putting a row in between shifts the tiers after it, and with them the
// fallback in `GunTier` and the tests `tier < 2` and `tier <= 2` below. Breech and muzzle are
// radii.
constexpr Calibre Calibres[] = {
    {"falconet", 1.1f, 0.045f, 0.032f}, {"minion", 1.5f, 0.065f, 0.048f},
    {"saker", 1.9f, 0.085f, 0.062f},    {"demiculverin", 2.3f, 0.10f, 0.074f},
    {"culverin", 2.7f, 0.12f, 0.086f},  {"demicannon", 2.7f, 0.145f, 0.105f},
    {"cannon", 2.9f, 0.165f, 0.12f}};

constexpr PartRole Iron = PartRole::DarkHull;
constexpr PartRole Brass = PartRole::Trim;
constexpr PartRole Wood = PartRole::Deck;
constexpr PartRole Planking = PartRole::Hull;

struct Builder {
    uint32_t Vertex(PartRole role, Vec3 point, Vec3 normal) {
        data.positions.push_back(point);
        data.normals.push_back(normal);
        // The third coordinate carries the palette slot; the others are unused here.
        data.uv0.emplace_back(0, 0, ShipPalette::SlotOf(role), 0);
        return data.positions.size() - 1;
    }

    // It faces along cross(a, b), which are half its sides.
    void Face(PartRole role, Vec3 center, Vec3 a, Vec3 b) {
        const uint32_t first = data.positions.size();
        // The corners run counterclockwise as seen from the side that the face looks to. With a =
        // (1, 0, 0) and b = (0, 1, 0) they are (-1, -1), (1, -1), (1, 1) and (-1, 1), and the
        // normal is +z. Each face has four vertices of its own, which keeps the edges of a box
        // sharp.
        for (const Vec3& corner : {-a - b, a - b, a + b, b - a})
            Vertex(role, center + corner, glm::normalize(Cross(a, b)));
        data.AddQuad(first, first + 1, first + 2, first + 3);
    }

    // It can be seen from one side only, as it faces +z.
    void Plate(PartRole role, Vec3 center, Vec2 half) {
        Face(role, center, {half.x, 0, 0}, {0, half.y, 0});
    }

    void Box(PartRole role, Vec3 center, Vec3 half) {
        const Mat3 edges(half.x, 0, 0, 0, half.y, 0, 0, 0, half.z);
        // Taking the axes in cyclic order makes the normals point outward: for axis 0, y cross z
        // is +x. The opposite face swaps its two sides, which turns its normal to -x.
        for (int axis = 0; axis < 3; ++axis) {
            Face(role, center + edges[axis], edges[(axis + 1) % 3], edges[(axis + 2) % 3]);
            Face(role, center - edges[axis], edges[(axis + 2) % 3], edges[(axis + 1) % 3]);
        }
    }

    // `radii` are those at the two ends. One seen from `inside` has no caps.
    void Cyl(PartRole role, Vec3 from, Vec3 to, Vec2 radii, int sides, bool caps,
             bool inside = false) {
        // Two equal ends give no axis, and the taper below would divide by zero.
        if (Distance(from, to) < 1e-6f) return;
        const Vec3 axis = Normalized(to - from);
        // Any direction at right angles to the axis will do. The helper changes for an axis close
        // to y, where the cross product with y would all but vanish.
        const Vec3 across =
            Normalized(Cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
        // Tilts the normals toward the thinner end. Radii of 0.2 and 0.1 over a length of 1 add
        // 0.1 of the axis to each outward direction.
        const Vec3 taper = axis * ((radii.x - radii.y) / Distance(from, to));
        const float facing = inside ? -1 : 1;
        const uint32_t first = data.positions.size();
        for (int side = 0; side < sides; ++side) {
            const Vec3 out = AngleAxis(360.0f * side / sides, axis) * across;
            const Vec3 normal = facing * Normalized(out + taper);
            const uint32_t here = Vertex(role, from + out * radii.x, normal);
            // Each side adds two vertices, one at either end, so side n starts at first + 2n. The
            // quad also uses the pair that the next turn will add, and the last side wraps round
            // to the first pair.
            const uint32_t next = first + 2 * ((side + 1) % sides);
            Vertex(role, to + out * radii.y, normal);
            // Seen from within, the winding is reversed to match the normals, which point at the
            // axis.
            if (inside) {
                data.AddQuad(here, here + 1, next + 1, next);
                continue;
            }
            data.AddQuad(here, next, next + 1, here + 1);
            // The caps are fans from the first pair of vertices. The first and last sides touch
            // that pair already and would give empty triangles, so ten sides need eight triangles
            // at each end.
            if (!caps || side == 0 || side == sides - 1) continue;
            data.AddTriangle(first, next, here);
            data.AddTriangle(first + 1, here + 1, next + 1);
        }
    }

    // Builders are passed by value, but each copy still adds to this same mesh.
    MeshData& data;
};

// The height of the barrel's axis over the mount's origin. A saker on deck lies at 1.55 * 0.085 +
// 0.22, about 0.35 m, while a gun in a port has its axis on the origin.
float DeckAxisY(int tier, MountKind kind) {
    const float rb = BreechRadius(tier);
    if (kind == MountKind::Port) return 0;
    if (kind == MountKind::Coursier) return 0.9f * rb + 0.3f;
    return kind == MountKind::Swivel ? 0.5f * rb + 0.55f : 1.55f * rb + 0.22f;
}

// Where a barrel lies on its mount.
struct Barrel {
    // A barrel in a port reaches farther back than on other mounts. For a saker of 1.9 m the
    // breech is then at -1.292, the trunnions at -0.532 and the muzzle at 0.608.
    Barrel(int gunTier, MountKind kind)
        : tier(gunTier),
          len(BarrelLength(tier)),
          rb(BreechRadius(tier)),
          rm(Calibres[tier].muzzle),
          y0(DeckAxisY(tier, kind)),
          z0((kind == MountKind::Port ? -0.68f : -0.52f) * len),
          zt(z0 + 0.4f * len) {}

    Vec3 At(float share) const { return {0, y0, z0 + share * len}; }

    // The order counts twice. Members are set in this order, and z0 needs `len` as zt needs z0;
    // the carriage functions also unpack them by position, so a swap of two floats would compile
    // and give wrong shapes.
    int tier;
    float len, rb, rm;
    float y0, z0, zt;  // the height of its axis, its breech, and its trunnions
};

void AddTube(Builder mesh, const Barrel& gun) {
    // Along the barrel from the breech, and how thick it is there.
    constexpr std::array<std::pair<float, float>, 11> Profile = {{{0, 0.3f},
                                                                  {0.02f, 0.65f},
                                                                  {0.06f, 1},
                                                                  {0.1f, 1.04f},
                                                                  {0.12f, 0.97f},
                                                                  {0.45f, 0.82f},
                                                                  {0.78f, 0.64f},
                                                                  {0.84f, 0.72f},
                                                                  {0.88f, 0.58f},
                                                                  {0.92f, 0.68f},
                                                                  {1, 0.64f}}};
    // A girth of 1 is the breech radius and 0.58 the muzzle radius, where both formulas meet.
    // Thinner ones shrink in proportion: 0.3 on a saker gives 0.062 * 0.3 / 0.58, about 0.032.
    const auto radius = [&](int ring) {
        const float girth = Profile[ring].second;
        return girth < 0.58f ? gun.rm * girth / 0.58f
                             : Lerp(gun.rm, gun.rb, InverseLerp(0.58f, 1, girth));
    };
    const int sides = gun.tier < 2 ? 8 : 10;
    for (int ring = 0; ring + 1 < Count(Profile); ++ring) {
        // The odd rings are brass bands, except ring 5, the long stretch from 0.45 to 0.78. Only
        // the first and last rings need caps, since the others butt against their neighbours.
        mesh.Cyl(ring % 2 == 1 && ring != 5 ? Brass : Iron, gun.At(Profile[ring].first),
                 gun.At(Profile[ring + 1].first), {radius(ring), radius(ring + 1)}, sides,
                 ring == 0 || ring == 9);
    }
    // The bore, seen from the muzzle.
    mesh.Cyl(Iron, gun.At(1) - Vec3(0, 0, 0.01f), gun.At(0.94f), {0.5f * gun.rm, 0.35f * gun.rm},
             sides, false, true);
    // The trunnions, at the same 0.4 of the length as zt. Up to the saker, with 0.35 * 0.085,
    // their radius falls short of 0.03 and the minimum holds.
    const Vec3 arm(1.25f * gun.rb, 0, 0);
    mesh.Cyl(Brass, gun.At(0.4f) - arm, gun.At(0.4f) + arm, Vec2(Max(0.35f * gun.rb, 0.03f)), 6,
             true);
}

// The post stands on the deck at y = 0, and the rest is placed down from the barrel's axis. The
// two cheeks begin at 1.3 breech radii, just clear of the trunnions, which end at 1.25.
void AddSwivel(Builder mesh, const Barrel& gun) {
    const auto [tier, len, rb, rm, y0, z0, zt] = gun;
    mesh.Cyl(Wood, {0, 0, zt}, {0, y0 - 0.9f * rb, zt}, 0.3f * rb + Vec2(0.05f, 0.04f), 8, true);
    mesh.Box(Wood, {0, y0 - 1.1f * rb, zt}, {1.4f * rb + 0.02f, 0.03f, 0.05f});
    for (const float side : {-1, 1})
        mesh.Box(Wood, {side * (1.3f * rb + 0.02f), y0 - 0.3f * rb, zt}, {0.02f, 1.1f * rb, 0.05f});
    mesh.Box(Wood, {0, y0 - 0.5f * rb, z0 + 0.05f * len}, {0.02f, 0.7f * rb, 0.18f});
}

// The rails lie on the deck and reach up to 0.14. The underside of the bed is at y0 - rb - 0.15,
// which on this mount is 0.15 - 0.1 * rb, so the bed comes to rest on the rails: at 0.1415 for a
// saker.
void AddSlide(Builder mesh, const Barrel& gun) {
    const auto [tier, len, rb, rm, y0, z0, zt] = gun;
    mesh.Box(Wood, {0, y0 - rb - 0.06f, zt}, {1.5f * rb + 0.05f, 0.09f, 0.21f * len + 0.12f});
    for (const float side : {-1, 1}) {
        mesh.Box(Wood, {side * 0.3f, 0.07f, zt - 0.05f * len}, {0.07f, 0.07f, 0.475f * len});
        mesh.Box(Wood, {side * 1.6f * rb, y0 - 0.5f * rb, zt}, {0.06f, 1.2f * rb, 0.18f * len});
    }
}

void AddTrucks(Builder mesh, const Barrel& gun) {
    const auto [tier, len, rb, rm, y0, z0, zt] = gun;
    const float half = (tier <= 2 ? 0.55f : 0.62f) * len / 2;
    const float height = 1.1f * rb + 0.1f;
    const float middle = z0 + 0.56f * len;
    const float wheel = 0.55f * rb + 0.09f;
    const float track = 1.25f * rb + 0.05f;
    for (const float side : {-1, 1}) {
        // Each cheek is two boxes, a long low one and a shorter one above it toward the muzzle,
        // which gives it a step.
        mesh.Box(Wood, {side * track, y0 - 0.9f * rb - 0.15f * height, middle},
                 {0.05f, height / 2, half});
        mesh.Box(Wood, {side * track, y0 - 0.1f * rb, z0 + 0.74f * len},
                 {0.05f, 0.3f * height, 0.6f * half});
    }
    // The rear wheels are smaller, and their axle is a fifth of a wheel aft of their hubs.
    const struct {
        Vec3 hub;
        float axleZ;
    } wheels[] = {{{0, wheel, middle + half - wheel}, middle + half - wheel},
                  {{0, 0.8f * wheel, middle - half + wheel}, middle - half + 0.8f * wheel}};
    // The hub's height is also the wheel's radius, so both pairs touch the deck at y = 0. On a
    // saker the radii are about 0.137 and 0.109.
    for (const auto& [hub, axleZ] : wheels) {
        for (const Vec3& out : {Vec3(-1, 0, 0), Vec3(1, 0, 0)})
            mesh.Cyl(Iron, hub + out * (track - 0.06f), hub + out * (track + 0.04f), Vec2(hub.y), 8,
                     true);
    }
    for (const auto& [hub, axleZ] : wheels)
        mesh.Box(Wood, {0, hub.y, axleZ}, {track, 0.03f, 0.03f});
    // The top of this block is one breech radius under the axis, where it bears the rear of the
    // barrel.
    mesh.Box(Wood, {0, y0 - rb - 0.04f, z0 + 0.28f * len}, {0.7f * rb, 0.04f, 0.12f * len});
}

// Each caller has a table of its own, since each passes a lambda of its own.
template <class Make>
const GunShape& Kept(Vec2i key, Make make) {
    // A map never moves its entries as it grows, so the references given out stay good, and so do
    // the pointers that `ShipGunsState::Show` keeps.
    static std::map<std::pair<int, int>, GunShape> meshes;
    const auto [entry, isNew] = meshes.try_emplace({key.x, key.y});
    GunShape& shape = entry->second;
    if (isNew) {
        shape = {std::make_shared<MeshData>(), std::make_shared<MeshData>()};
        make(Builder{*shape.fine}, Builder{*shape.coarse});
    }
    return shape;
}

// Rounding makes openings of nearly one size share a mesh: widths of 0.498 and 0.502 both become
// 50. The first one asked for sets the exact size.
Vec2i Centimetres(Vec2 size) {
    return {RoundToInt(100 * size.x), RoundToInt(100 * size.y)};
}

}  // namespace

MountKind MountKindOf(std::string_view word) {
    if (word == "port") return MountKind::Port;
    return word == "swivel"     ? MountKind::Swivel
           : word == "coursier" ? MountKind::Coursier
                                : MountKind::Deck;
}

int GunTier(std::string_view id) {
    const auto found = std::ranges::find(Calibres, id, &Calibre::id);
    // The fallback must stay the row of the saker. The match is exact, and "cannon" gives 6.
    return found == std::end(Calibres) ? 2 : static_cast<int>(found - Calibres);
}

float BarrelLength(int tier) {
    return Calibres[tier].length;
}

float BreechRadius(int tier) {
    return Calibres[tier].breech;
}

// In a port the gun turns about the mount's origin, where `FrameMesh` centres the opening, so it
// stays in the middle as it trains. Elsewhere it turns about its trunnions.
Vec3 AimPivot(int tier, MountKind kind) {
    return kind == MountKind::Port ? Vec3() : Barrel(tier, kind).At(0.4f);
}

Vec3 MuzzleLocal(int tier, MountKind kind) {
    return Barrel(tier, kind).At(1);
}

const GunShape& TubeMesh(int tier, MountKind kind) {
    return Kept({tier, static_cast<int>(kind)}, [&](Builder fine, Builder coarse) {
        const Barrel gun(tier, kind);
        AddTube(fine, gun);
        // Four flat sides within the same radius would look too thin, hence the factor of 1.2.
        coarse.Cyl(Iron, gun.At(0), gun.At(1), 1.2f * Vec2(gun.rb, gun.rm), 4, true);
    });
}

const GunShape& CarriageMesh(int tier, MountKind kind) {
    return Kept({tier, static_cast<int>(kind)}, [&](Builder fine, Builder coarse) {
        const Barrel gun(tier, kind);
        const bool swivel = kind == MountKind::Swivel;
        (swivel ? AddSwivel : kind == MountKind::Coursier ? AddSlide : AddTrucks)(fine, gun);
        // The second number is the half length along z, not a height. The box below stands on the
        // deck and reaches 0.84 of the way up to the axis.
        const Vec2 half = swivel ? Vec2(0.06f) : Vec2(1.3f * gun.rb + 0.08f, 0.27f * gun.len);
        coarse.Box(Wood, {0, 0.42f * gun.y0, gun.zt}, {half.x, 0.42f * gun.y0, half.y});
    });
}

const GunShape& FrameMesh(Vec2 opening) {
    return Kept(Centimetres(opening), [half = opening / 2.0f](Builder fine, Builder coarse) {
        for (const float side : {-1, 1}) {
            fine.Box(Planking, {0, side * (half.y + 0.035f), 0}, {half.x + 0.07f, 0.035f, 0.06f});
            fine.Box(Planking, {side * (half.x + 0.035f), 0, 0}, {0.035f, half.y, 0.06f});
        }
        // This panel fills the opening. Its front is at 0.05, a little behind the planks' 0.06, so
        // it looks like the dark inside.
        fine.Box(Iron, {0, 0, 0.02f}, {half, 0.03f});
        coarse.Plate(Iron, {0, 0, 0.05f}, half + 0.13f);
    });
}

// The hinge is the x axis through the origin, and the lid must hang from there because
// `ShipGunsState::Pose` only turns it about x. It is 0.12 larger than the opening and so overlaps
// it by 0.06 at either side.
const GunShape& LidMesh(Vec2 opening) {
    return Kept(Centimetres(opening), [size = opening + 0.12f](Builder fine, Builder coarse) {
        fine.Box(Planking, {0, -size.y / 2, 0.0175f}, {size / 2.0f, 0.0175f});
        for (const float side : {-1, 1})
            fine.Box(Brass, {side * 0.3f * size.x, -0.12f * size.y, 0.043f},
                     {0.035f, 0.12f * size.y, 0.008f});
        fine.Box(Brass, {0, 0.03f - size.y, 0.043f}, {0.4f * size.x, 0.02f, 0.008f});
        fine.Cyl(Brass, {-size.x / 2, 0, 0}, {size.x / 2, 0, 0}, Vec2(0.025f), 6, true);
        coarse.Plate(Planking, {0, -size.y / 2, 0.03f}, size / 2.0f);
        // It lies 0.02 before the other plate, as two faces in one plane would flicker.
        coarse.Plate(Brass, {0, 0.06f - size.y, 0.05f}, {0.5f * size.x, 0.06f});
    });
}

}  // namespace Korvane::ShipGuns
