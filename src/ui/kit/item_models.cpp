/*
 * Builds models of gear as small trees of scene objects. Each item function only lists its
 * primitives, in a space with y up; Make creates the root and a tilted child, and Add hangs one
 * object with a MeshRenderer below that child for each piece. Pistols take a path of their own,
 * with one more node for each of the pair. The tilt sits on the child, so the caller can place and
 * turn the returned root without undoing it.
 */
#include "ui/kit/item_models.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace Korvane::ItemModels {
namespace {

using Primitives::Cube;
using Primitives::Cylinder;
using Primitives::Sphere;

constexpr Color Steel{0.78f, 0.80f, 0.84f};
constexpr Color Brass{0.85f, 0.66f, 0.22f};
constexpr Color Wood{0.45f, 0.28f, 0.14f};
constexpr Color Dark{0.20f, 0.18f, 0.18f};
constexpr Color Leather{0.40f, 0.24f, 0.12f};
constexpr Color Cloth{0.78f, 0.66f, 0.42f};
constexpr Color Blue{0.18f, 0.25f, 0.55f};
constexpr Color Red{0.72f, 0.12f, 0.12f};
constexpr Color White{0.92f, 0.90f, 0.82f};
constexpr Color Green{0.15f, 0.45f, 0.30f};
constexpr Color Felt{0.55f, 0.45f, 0.30f};
constexpr Color Skin{0.86f, 0.68f, 0.52f};

// With y up.
struct Piece {
    // A function rather than a mesh, called in Add, so listing pieces touches no mesh.
    const MeshPtr& (*shape)();
    Vec3 position;
    // Along the piece's own axes, before the turn: a cylinder turned by 90 degrees still has its
    // length in y here.
    Vec3 scale;
    Color color;
    float turn = 0;  // about z, in degrees
};

using Pieces = std::vector<Piece>;

// The left list is taken by value, so a temporary one is extended in place of being copied.
Pieces operator+(Pieces first, const Pieces& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

Pieces Sabre() {
    // The blade runs from y = -0.2 to 1.3, and the second, tilted cube overlaps its end and leans
    // towards +x, which makes the curve. The brass guard hides the foot of the blade.
    return {{Cube, {0, 0.55f, 0}, {0.09f, 1.5f, 0.025f}, Steel},
            {Cube, {0.05f, 1.35f, 0}, {0.08f, 0.5f, 0.022f}, Steel, -12},
            {Cube, {0, -0.22f, 0}, {0.55f, 0.07f, 0.14f}, Brass},
            {Cylinder, {0, -0.5f, 0}, {0.09f, 0.28f, 0.09f}, Leather},
            {Sphere, {0, -0.8f, 0}, Vec3(0.16f), Brass}};
}

Pieces Pistol() {
    return {{Cylinder, {0.45f, 0.06f, 0}, {0.09f, 0.55f, 0.09f}, Steel, 90},
            {Cube, {-0.15f, 0, 0}, {0.45f, 0.14f, 0.1f}, Wood},
            {Cube, {-0.42f, -0.14f, 0}, {0.32f, 0.12f, 0.1f}, Wood, -40},
            {Cube, {0.02f, 0.14f, 0}, {0.07f, 0.12f, 0.05f}, Dark, 25},
            {Cube, {0, -0.08f, 0}, {0.14f, 0.03f, 0.06f}, Brass}};
}

Pieces Spyglass() {
    // Cylinders stand along y; the turn of 90 degrees lays each tube along x, so its length goes
    // into the y scale.
    const auto tube = [](float x, float across, float halfLength, const Color& color) {
        return Piece{Cylinder, {x, 0, 0}, {across, halfLength, across}, color, 90};
    };
    // The three long tubes narrow from 0.22 to 0.18 to 0.14 towards +x and overlap where they
    // meet. The dark rings are slightly wider than the tube they sit on, or they would vanish
    // inside it.
    return {tube(-0.55f, 0.22f, 0.5f, Leather), tube(0.05f, 0.18f, 0.45f, Brass),
            tube(0.62f, 0.14f, 0.35f, Brass),   tube(1, 0.2f, 0.04f, Dark),
            tube(-1, 0.3f, 0.05f, Dark),        tube(-0.2f, 0.24f, 0.03f, Dark),
            tube(0.35f, 0.2f, 0.03f, Dark)};
}

Pieces MedicineChest() {
    // Heights are stacked by hand: the lid is centred at 0.42 and 0.16 high, so its top is at 0.5,
    // and the red bars, 0.02 thick at 0.51, rest on it. Moving the lid means moving the bars and
    // the handle too.
    Pieces chest{{Cube, {0, 0, 0}, {1.3f, 0.7f, 0.8f}, Wood},
                 {Cube, {0, 0.42f, 0}, {1.34f, 0.16f, 0.84f}, Leather},
                 {Cube, {0, 0.51f, 0}, {0.5f, 0.02f, 0.14f}, Red},
                 {Cube, {0, 0.51f, 0}, {0.14f, 0.02f, 0.5f}, Red},
                 {Cube, {0, 0.15f, 0.42f}, {0.14f, 0.18f, 0.04f}, Brass},
                 {Cube, {0, 0.66f, 0}, {0.5f, 0.12f, 0.06f}, Dark}};
    // Corner posts: 0.62 plus half of 0.12 reaches 0.68, just past the chest's side at 0.65, so
    // the brass shows.
    for (const float x : {-0.62f, 0.62f}) {
        for (const float z : {-0.37f, 0.37f})
            chest.push_back({Cube, {x, 0, z}, {0.12f, 0.76f, 0.12f}, Brass});
    }
    return chest;
}

Pieces Sextant() {
    Pieces sextant{{Cube, {-0.5f, 0.45f, 0}, {0.07f, 1.1f, 0.05f}, Brass, 32},
                   {Cube, {0.5f, 0.45f, 0}, {0.07f, 1.1f, 0.05f}, Brass, -32},
                   {Cube, {0.15f, 0.55f, 0}, {0.05f, 0.95f, 0.04f}, Steel, -10},
                   {Cube, {0, 0.2f, 0.05f}, {0.18f, 0.18f, 0.1f}, Steel},
                   {Cube, {-0.4f, 0.72f, 0.05f}, {0.14f, 0.14f, 0.1f}, Steel},
                   {Cylinder, {-0.78f, 0.95f, 0}, {0.1f, 0.2f, 0.1f}, Dark, 90},
                   {Cube, {0, -0.12f, 0}, {0.1f, 0.35f, 0.1f}, Wood}};
    // Thirteen blocks form the arc, on a circle of radius 1 around (0, 0.9): the middle one is at
    // (0, -0.1), the ends at x = -0.5 and 0.5. Neighbours are about 0.087 apart and 0.1 wide, so
    // no gap shows. Steps of 5 are exact in a float, so the block at 30 is not lost to rounding.
    for (float degrees = -30; degrees <= 30; degrees += 5) {
        const Vec2 onArc = Vec2(0, 0.9f) + Rotated({0, -1}, degrees);
        sextant.push_back({Cube, Vec3(onArc, 0), {0.1f, 0.1f, 0.09f}, Brass, degrees});
    }
    return sextant;
}

// The base of the casual and formal dress; a change here alters both, but not the eastern dress,
// which has its own pieces. The belt is 0.04 wider and deeper than the body, so it stands out by
// 0.02 on each side.
Pieces Tunic(const Color& body, const Color& trim) {
    return {{Cube, {0, 0.2f, 0}, {0.7f, 1, 0.4f}, body},
            {Cube, {-0.55f, 0.45f, 0}, {0.5f, 0.2f, 0.26f}, body, -30},
            {Cube, {0.55f, 0.45f, 0}, {0.5f, 0.2f, 0.26f}, body, 30},
            {Cube, {0, 0.2f, 0}, {0.74f, 0.1f, 0.44f}, trim},
            {Cube, {0, 0.74f, 0}, {0.3f, 0.06f, 0.3f}, trim},
            {Sphere, {0, 0.98f, 0}, Vec3(0.38f), Skin}};
}

Pieces CasualDress() {
    return Tunic(Cloth, {0.55f, 0.42f, 0.22f}) +
           Pieces{{Cylinder, {0, 1.28f, 0}, {0.6f, 0.04f, 0.6f}, Felt},
                  {Cylinder, {0, 1.35f, 0}, {0.38f, 0.1f, 0.38f}, Felt}};
}

Pieces FormalDress() {
    // The white strip lies at z = 0.21 because the body's front face is at 0.2 and the strip is
    // 0.02 thick.
    return Tunic(Blue, Brass) + Pieces{{Cube, {0, 0.15f, 0}, {0.62f, 0.9f, 0.4f}, Blue},
                                       {Cylinder, {0, 1.3f, 0}, {0.78f, 0.03f, 0.78f}, Dark},
                                       {Cylinder, {0, 1.45f, 0}, {0.4f, 0.14f, 0.4f}, Dark},
                                       {Cube, {0.28f, 1.55f, 0}, {0.05f, 0.4f, 0.1f}, White, -35},
                                       {Cube, {0, 0.62f, 0.21f}, {0.5f, 0.08f, 0.02f}, White}};
}

Pieces EasternDress() {
    return {{Cylinder, {0, -0.05f, 0}, {0.95f, 0.8f, 0.95f}, Green},
            {Cylinder, {0, 0.62f, 0}, {0.7f, 0.15f, 0.7f}, Green},
            {Cube, {-0.62f, 0.5f, 0}, {0.5f, 0.2f, 0.28f}, Green, -30},
            {Cube, {0.62f, 0.5f, 0}, {0.5f, 0.2f, 0.28f}, Green, 30},
            {Cylinder, {0, 0.3f, 0}, {0.74f, 0.07f, 0.74f}, Red},
            {Sphere, {0, 1.15f, 0}, {0.62f, 0.4f, 0.62f}, White},
            {Cylinder, {0, 1, 0}, {0.6f, 0.04f, 0.6f}, Brass},
            {Sphere, {0, 1.38f, 0}, Vec3(0.14f), Brass}};
}

// "pistols" has no case because Make handles it before it calls this. The general "dress" that has
// an icon has no model and comes out as the cube.
Pieces PiecesOf(std::string_view id) {
    if (id == "sabre") return Sabre();
    if (id == "spyglass") return Spyglass();
    if (id == "medkit") return MedicineChest();
    if (id == "sextant") return Sextant();
    if (id == "dress_casual") return CasualDress();
    if (id == "dress_formal") return FormalDress();
    if (id == "dress_eastern") return EasternDress();
    return {{Cube, Vec3(0), Vec3(1), Leather}};
}

void Add(SceneObject& parent, const Pieces& pieces, const FlatMaterial& flat) {
    for (const Piece& piece : pieces) {
        SceneObject& object = SceneObject::Create("Piece", &parent);
        object.SetLocalPosition(piece.position);
        object.SetLocalScale(piece.scale);
        object.SetLocalRotation(Euler(0, 0, piece.turn));
        // The material function is called once for each piece, even where colours repeat; whether
        // equal colours share a material is up to the caller's function.
        object.Add<MeshRenderer>(piece.shape(), flat(piece.color));
    }
}

}  // namespace

SceneObject& Make(std::string_view id, SceneObject& parent, const FlatMaterial& flat) {
    SceneObject& root = SceneObject::Create("Item_" + std::string(id), &parent);
    // The pieces are listed with y up, and a quarter turn about x carries that axis onto z.
    SceneObject& upright = SceneObject::Create("Y", &root);
    // The sabre is shown lying on its side.
    upright.SetLocalRotation(Euler(-90, 0, id == "sabre" ? 90 : 0));
    if (id != "pistols") {
        Add(upright, PiecesOf(id), flat);
        return root;
    }
    // A brace of pistols, side by side.
    for (const float z : {-0.45f, 0.45f}) {
        // Each pistol gets its own node, so the offset in z moves all its pieces together and
        // Pistol can keep its coordinates around zero.
        SceneObject& pistol = SceneObject::Create("pistol", &upright);
        pistol.SetLocalPosition({0, 0, z});
        Add(pistol, Pistol(), flat);
    }
    return root;
}

}  // namespace Korvane::ItemModels
