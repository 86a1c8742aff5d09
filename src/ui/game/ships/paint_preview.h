// A ship's decorations as the paint shop sees them, and its live preview: the ship viewer's model,
// turning slowly or as the player drags it, repainted in place with the ship's own paints, ensign,
// figurehead and skin.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"
#include "engine/scene/handle.h"
#include "model/fwd.h"
#include "render/ships/ship_paint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
class MeshRenderer;
class SceneObject;
}  // namespace Korvane

namespace Korvane::GameUI {

// The categories of the paint shop, each a field of `Ship`.
enum class PdCat { Hull, Trim, Sails, Pennant, Ensign, Figurehead };
inline constexpr int PdCatCount = 6;

// The gilded figurehead, and its swatch.
inline constexpr Color PdGold = ShipPaint::Gilding;

// Empty for the model's own look.
std::string PdGet(const Ship& ship, int cat);
void PdSet(Ship& ship, int cat, std::string_view value);
// Only a value that begins with '#' is a paint: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> PdHex(std::string_view value);

// One mesh of the viewer's model, and what it is.
struct PdPart {
    Handle<MeshRenderer> r;
    int idx = -1;  // the part's role, as in PartRole; -1 for none
    MaterialPtr orig;
    bool ens = false;
    bool pen = false;
    bool fig = false;
};

struct PaintPreview {
    float pdAz = 35;  // degrees
    float pdEl = 16;
    bool pdDrag = false;
    bool pdWasDown = false;  // a pointer was down in the last frame
    bool pdUsed = false;     // the viewer has been asked for since the last close
    Handle<SceneObject> pdRoot;
    std::string pdRootCls;
    std::vector<PdPart> pdParts;
    int pdFigN = 0;  // figurehead meshes of the scanned model
    std::uint32_t pdHash = 0;
};

inline PaintPreview paintPreview;

// Call it in every frame in which the preview shows.
void PdPreview(const Rect& pv, const Captain& captain, const Ship& ship);
// Repaints the viewer's model, once it has one, when the ship's look has changed.
void PdDecorate(const Captain& captain, const Ship& ship);
// Lets the viewer go, if the preview had it.
void PdCloseNow();

// The same drag-to-turn as the preview, for another view's angles.
void DragToTurn(const Rect& image, float& azimuth, float& elevation, bool& dragging, bool& wasDown);

}  // namespace Korvane::GameUI
