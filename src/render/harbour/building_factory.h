// Builds a building look of the catalogue as an object of plain shapes: cubes, cylinders, spheres
// and flat panels, scaled by the width of the cell the building stands in. The object's own frame
// has x across the front, y up and z into the depth; the front faces -z.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/render/fwd.h"
#include "render/harbour/building_looks.h"

namespace Korvane {
class SceneObject;
struct CityTemplate;
}  // namespace Korvane

namespace Korvane::BuildingFactory {

// "Building_" and the look's id, under `parent`. Wall and roof parts take the town's colours, so
// `town` may be null only for a look made of fixed colours alone; `variant` flies the flag of
// `BuildingLook::PartsFor`.
SceneObject& Build(const BuildingLook& look, const CityTemplate* town, SceneObject* parent,
                   float cellW, int variant);

// One shape under `root`, posed in its frame; `euler` in degrees. A `Roof` or `Dome` here is a
// cube or a sphere: the building's parts shape them.
SceneObject& Make(SceneObject& root, Prim shape, Vec3 pos, Vec3 scale, Vec3 euler, Color c);

// The flat ship material of that colour, shared; failing that, a copy of a plain one, or null
// when there is no shader for either.
MaterialPtr MatFor(Color c);

}  // namespace Korvane::BuildingFactory
