// One ship, or one item of gear, drawn into a texture for the screens that show it turning.
//
// A screen asks for its view in every frame in which it is drawn, then draws Tex() when there is
// one, and "3D: " and the Status unless that begins with "ok". There is one viewer: a frame's last
// request wins.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"

#include <string>
#include <string_view>

namespace Korvane {

class SceneObject;
struct Loadout;

namespace ShipViewer {

inline std::string Status = "-";

// `cls` is a ship class, or "item:" and an item's id. The angles are degrees, the azimuth from
// astern. Without a loadout a ship has no guns.
void Request(std::string_view cls, float az, float el = 25, float zoom = 1,
             const Loadout* arm = nullptr, float modelScale = 1);
// Draws the latest request, unless it is more than two frames old.
void Tick();
void Close();

// Null until something has been drawn.
TexturePtr Tex();
// For a preview to paint. Null when nothing is shown.
SceneObject* ShownModel();
MaterialPtr Flat(const Color& color);

}  // namespace ShipViewer
}  // namespace Korvane
