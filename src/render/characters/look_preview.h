// The captain in the look being tried on, standing alone in a studio far from the world and drawn
// into a picture of his own: the wardrobe page turns him under the finger and shows the picture.
// The studio's camera draws only when something changed or he moves, and at most `MaxFps` times a
// second. Main thread only.
#pragma once

#include "core/rect.h"
#include "core/vector.h"
#include "engine/render/fwd.h"
#include "engine/scene/handle.h"
#include "model/avatar_state.h"
#include "stage/look_preview.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Korvane {

class Camera;
class SceneObject;
class ShipCrew;

namespace AvatarPreview3D {

// The wardrobe's preset may change these.
inline int Width = 384;  // pixels, when the caller gives none
inline int Height = 512;
inline float Fov = 24;              // degrees
inline float FrameHeightM = 2.35f;  // of the figure's height in the picture
inline float DragK = 0.45f;         // degrees per pixel of drag
inline float AutoSpinDegS = 0;      // he turns by himself after a drag, at this speed
inline float StartYaw = 18;
inline float IdleBreath = 1;
inline float CloakSway = 1;
inline float Smooth = 9;  // of the turn's easing, per second
inline int MaxFps = 60;
inline Vec3d StudioPos{-9000, -9000, 0};

class Studio {
public:
    // None for the equipped look. Check Ok(): without the wardrobe or the figures' material there
    // is no studio, and the caller shows no picture.
    Studio(const std::optional<AvatarState>& look, int width, int height);
    ~Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // Once a frame; a negative `seconds` takes the frame's own.
    void Tick(float seconds);
    void SetState(const std::optional<AvatarState>& look);
    // Tries one item on; false, and no change, for one that does not fit the slot.
    bool SetItem(std::string_view slot, std::string_view id);
    void Drag(float dx);
    void TurnTo(float degrees);
    // Draws the picture in `area` and turns him by drags inside it.
    void Draw(const Rect& area);
    void Dispose();

    bool Ok() const { return ok; }
    TexturePtr Texture() const;
    const AvatarState& State() const { return state; }
    float Yaw() const { return yaw; }
    int Renders() const { return renders; }

private:
    void Frame();
    void Render();

    bool ok = false;
    bool disposed = false;
    bool dirty = true;
    Handle<SceneObject> root, figure;
    Handle<Camera> cam;
    MeshPtr mesh;
    std::unique_ptr<ShipCrew> crew;
    RenderTexturePtr rt;
    AvatarState state;
    float yaw = StartYaw, targetYaw = StartYaw;
    float clock = 0;
    double lastDragT = -99, lastRenderT = -99;
    int renders = 0;
};

// The first of layers 31 down to 24 that no object is on, else 31.
int FreeLayer();

// Connects the wardrobe's hooks and the preset's avatar settings.
void Install();

}  // namespace AvatarPreview3D

}  // namespace Korvane
