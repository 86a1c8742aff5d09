// Early sketches of another world map: a flat world of eight tile pictures, a fleet steered by
// keys under sail and oars, escorts that keep station astern, a following camera, a scrolling
// minimap, a map window with the fleet's arrow, and a tool that makes a navigation mask from a
// world picture. Nothing of the game places them: each works in a scene that holds the objects,
// pictures and widgets that its fields name.
#pragma once

#include "engine/assets/image.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Korvane {

class SceneObject;

class MercatorWorld : public Component {
public:
    enum class TileType : std::int32_t {
        NavigableRiver = 1,
        River = 2,
        Shallow = 3,
        Sea = 4,
        Ocean = 5,
        Land = 6,
        Mountain = 7,
        PortCity = 8,
    };

    static constexpr float CanvasWidth = 40000;
    static constexpr float CanvasHeight = 20000;
    static constexpr float TileWidth = 10000;
    static constexpr float TileHeight = 10000;

    // Four columns west to east; a missing picture is ocean.
    std::vector<std::shared_ptr<const Image>> row0_North;
    std::vector<std::shared_ptr<const Image>> row1_South;

    TileType GetTileTypeAt(float canvasX, float canvasY) const;
    static TileType TypeOfColor(const Color& pixel);
};

class FleetController : public Component {
public:
    static constexpr float TimeScale = 4;

    MercatorWorld* world = nullptr;
    float baseSailSpeed = 12;
    float baseOarSpeed = 4;
    float telegraphState = 1;  // the engine order: 0, 0.25, 0.5 or 1
    float windSpeed = 8;
    float windDirection = 0;
    float turnSpeedDegreesPerSec = 45;
    float maxAcceleration = 2;

    void Turn(float direction, float seconds);
    void Move(float seconds);
    // The speed that the order, the wind and the oars give.
    float TargetSpeed() const;
    float CurrentSpeed() const { return currentSpeed; }
    float Heading() const { return heading; }

private:
    void Update() override;

    float currentSpeed = 0;
    float heading = 0;
};

class SquadronController : public Component {
public:
    static constexpr float MapWidth = 40000;
    static constexpr float TimeScale = 4;

    SceneObject* flagship = nullptr;
    std::vector<SceneObject*> escorts;
    float baseFollowDistance = 45;
    float bowVectorLengthModifier = 0.7f;
    float baseAcceleration = 4;
    float boostAcceleration = 10;
    float maxAngularVelocity = 55;
    float positionDampening = 5;
    float deadzoneRadius = 1;

    void Form();
    void Follow(float seconds);
    const std::vector<float>& Speeds() const { return escortCurrentSpeeds; }

private:
    void Start() override;
    void Update() override;

    std::vector<float> escortCurrentSpeeds;
};

class CameraFollow : public Component {
public:
    SceneObject* target = nullptr;
    float smoothSpeed = 5;
    float cameraZOffset = -10;

    void Approach(float seconds);

private:
    void LateUpdate() override;
};

// A picture on the screen, or the part of it that `uvRect` names, drawn in `area`.
class RawImage : public Component {
public:
    Rect area;
    const Image* texture = nullptr;
    Rect uvRect{0, 0, 1, 1};  // in picture coordinates 0..1, from the bottom left

private:
    void Start() override;
    void Draw();

    const Image* uploaded = nullptr;
    TexturePtr shown;
    std::optional<GuiLayer> layer;
};

// A view whose content scrolls sideways.
struct ScrollView {
    float horizontalNormalizedPosition = 0;  // 0 the west edge, 1 the east
};

// Shows in `minimapRawImage` the part of the tile picture under the flagship. It takes the
// flagship's coordinates as centred on the world's middle.
class ScrollingMinimap : public Component {
public:
    static constexpr float WorldWidth = 40000;
    static constexpr float WorldHeight = 20000;
    static constexpr float TileSize = 10000;

    SceneObject* flagship = nullptr;
    MercatorWorld* worldLogic = nullptr;
    RawImage* minimapRawImage = nullptr;
    float viewRadiusMiles = 500;

private:
    void Start() override;
    void Update() override;
};

// The map window of the whole world, with the fleet's arrow on it. A tap on `button`, the
// object's own button, opens it.
class TacticalMapController : public Component {
public:
    static constexpr float WorldWidth = 40000;
    static constexpr float WorldHeight = 20000;

    SceneObject* globalMapWindow = nullptr;
    ScrollView* mapScrollRect = nullptr;
    Rect fullMapRect;  // the whole map, inside the window
    // Its local position is taken from its anchor, in pixels with y up.
    SceneObject* arrowRect = nullptr;
    SceneObject* flagship = nullptr;
    Rect button;  // on the screen

    void ToggleMap(bool openState);
    void FocusOnFleet();
    bool Open() const { return isMapOpen; }
    void PlaceArrow();

private:
    void Start() override;
    void Update() override;

    bool isMapOpen = false;
    std::optional<GuiLayer> layer;
};

// Makes a 2:1 mask from a world picture: blue water, red land. Run by hand.
class MaskGenerator : public Component {
public:
    std::shared_ptr<const Image> sourceTexture;

    static Image MaskOf(const Image& source);
    void GenerateMask() const;
};

}  // namespace Korvane
