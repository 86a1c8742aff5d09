/*
 * Builds the scene object of a building: an empty root with one child shape per part, or two for a
 * roof. `Build` scales each part from cell widths to scene units, settles its colour and hands the
 * pose to `Make`, which adds the mesh and the material from `MatFor`. The meshes are centred on
 * their own middle while the parts are measured from their base, so most shapes are lifted by half
 * their height.
 */
#include "render/harbour/building_factory.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "render/harbour/city_template.h"
#include "render/ships/ship_viewer.h"

#include <cmath>

namespace Korvane::BuildingFactory {
namespace {

constexpr float SlopeThickness = 0.12f;  // of the roof's height
constexpr float SlopeOverhang = 1.1f;    // of its depth

const MeshPtr& MeshOf(Prim shape) {
    switch (shape) {
        case Prim::Cylinder: return Primitives::Cylinder();
        case Prim::Sphere:
        case Prim::Dome: return Primitives::Sphere();
        case Prim::Quad: return Primitives::Quad();
        default: return Primitives::Cube();
    }
}

// With no town, a wall or roof part keeps its own colour, which the catalogue's town paints leave
// at the default.
Color ColourOf(const LookPart& part, const CityTemplate* town) {
    if (part.mode == ColMode::Fixed || !town) return part.color;
    return part.mode == ColMode::Wall ? town->wall : town->roof;
}

}  // namespace

SceneObject& Build(const BuildingLook& look, const CityTemplate* town, SceneObject* parent,
                   float cellW, int variant) {
    SceneObject& root = SceneObject::Create("Building_" + std::string(look.id), parent);
    root.SetLocalPosition(Vec3(0));
    root.SetLocalRotation(Quat(1, 0, 0, 0));
    root.SetLocalScale(1);
    for (const LookPart& part : look.PartsFor(variant)) {
        const float x = part.x * cellW, y = part.y * cellW, z = part.z * cellW;
        const float w = part.w * cellW, h = part.h * cellW, d = part.d * cellW;
        const Color c = ColourOf(part, town);
        switch (part.prim) {
            case Prim::Box:
            case Prim::Sphere:
                Make(root, part.prim, {x, y + h / 2, z}, {w, h, d}, Vec3(0), c);
                break;
            case Prim::Cylinder:
                // Half the height serves as the scale, because the cylinder mesh is two units
                // tall.
                Make(root, part.prim, {x, y + h / 2, z}, {w, h / 2, d}, Vec3(0), c);
                break;
            // The upper half of a sphere on the part's base.
            case Prim::Dome: Make(root, part.prim, {x, y, z}, {w, 2 * h, d}, Vec3(0), c); break;
            case Prim::Quad:
                // The front faces -z, so the panel moves forward by half the depth.
                Make(root, part.prim, {x, y + h / 2, z - d / 2}, {w, h, 1}, Vec3(0), c);
                break;
            case Prim::Roof: {
                // Two slopes of a gable, each from an eave up to the ridge.
                const float theta = Degrees(std::atan2(h, w / 2));
                // The length runs from eave to ridge: w 0.8 and h 0.35 give sqrt(0.1225 + 0.16) =
                // 0.53, tilted by 41 degrees.
                const Vec3 slope(std::sqrt(h * h + w * w / 4), SlopeThickness * h,
                                 SlopeOverhang * d);
                Make(root, Prim::Box, {x - w / 4, y + h / 2, z}, slope, {0, 0, theta}, c);
                Make(root, Prim::Box, {x + w / 4, y + h / 2, z}, slope, {0, 0, -theta}, c);
                break;
            }
        }
    }
    return root;
}

SceneObject& Make(SceneObject& root, Prim shape, Vec3 pos, Vec3 scale, Vec3 euler, Color c) {
    SceneObject& piece = SceneObject::Create(std::string(), &root);
    piece.SetLocalPosition(pos);
    piece.SetLocalScale(scale);
    piece.SetLocalRotation(Euler(euler.x, euler.y, euler.z));
    // Shapes here take no taps: nothing in the world hit-tests a building.
    piece.Add<MeshRenderer>(MeshOf(shape), MatFor(c));
    return piece;
}

MaterialPtr MatFor(Color c) {
    if (Shader::Find("Game/Ship")) {
        if (MaterialPtr flat = ShipViewer::Flat(c)) return flat;
    }
    // Made once, at the first call that gets this far, and kept even when null.
    static const MaterialPtr base = [] {
        MaterialPtr plain = Material::Create("Engine/Sprite");
        return plain ? plain : Material::Create("Engine/Unlit");
    }();
    if (!base) return nullptr;
    // Each call gets a copy, since a colour set on the shared base would repaint everything else
    // that uses it.
    MaterialPtr own = base->Copy();
    own->SetColor(c);
    return own;
}

}  // namespace Korvane::BuildingFactory
