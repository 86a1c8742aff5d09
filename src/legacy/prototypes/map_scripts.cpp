/*
 * Moves a fleet and its followers over a flat map 40000 wide and 20000 high, whose east and west
 * edges join. The fleet turns, picks its speed from order, wind and oars, and asks the world for
 * the colour under its next point before it steps there. Escorts chase slots computed from the
 * flagship's pose, and the camera eases after its target. The minimap picks a tile and a window in
 * it for RawImage to paint, while the map window places an arrow. The mask maker works apart from
 * all these.
 */
#include "legacy/prototypes/map_scripts.h"

#include "core/files.h"
#include "core/log.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "engine/input/input.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -30 becomes
// 330.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// A heading, clockwise from north, as a turn about the map's z axis.
Quat HeadingRotation(float heading) {
    return AngleAxis(-heading, {0, 0, 1});
}

// Gives null both for a column outside the row and for an empty entry. The pointer is borrowed:
// the row keeps the picture alive.
const Image* TileOf(const std::vector<std::shared_ptr<const Image>>& row, int column) {
    if (column < 0 || column >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(column)].get();
}

}  // namespace

// Only three of the types come out of a colour. Green must be above 0.4 and strictly the strongest
// to be land, near-black is mountain, and whatever is left, white and grey included, is ocean.
MercatorWorld::TileType MercatorWorld::TypeOfColor(const Color& pixel) {
    if (pixel.g > 0.4f && pixel.g > pixel.r && pixel.g > pixel.b) return TileType::Land;
    if (pixel.r < 0.2f && pixel.g < 0.2f && pixel.b < 0.2f) return TileType::Mountain;
    return TileType::Ocean;
}

MercatorWorld::TileType MercatorWorld::GetTileTypeAt(float canvasX, float canvasY) const {
    // The second fmod brings negative x into range: -5 becomes 39995. Callers may therefore pass a
    // point that has run over an edge.
    const float x = std::fmod(std::fmod(canvasX, CanvasWidth) + CanvasWidth, CanvasWidth);
    // The upper limit stays just under 20000, so that the row below is 0 or 1 and never 2.
    const float y = std::clamp(canvasY, 0.0f, 19999.9f);
    const int column = static_cast<int>(std::floor(x / TileWidth));
    const int row = static_cast<int>(std::floor(y / TileHeight));
    // y grows to the north, so row 1 is the northern one.
    const Image* tile = TileOf(row == 1 ? row0_North : row1_South, column);
    if (!tile) return TileType::Ocean;
    const float fx = (x - static_cast<float>(column) * TileWidth) / TileWidth;
    const float fy = (y - static_cast<float>(row) * TileHeight) / TileHeight;
    const int px = std::clamp(static_cast<int>(std::floor(fx * static_cast<float>(tile->width))), 0,
                              tile->width - 1);
    // The picture's rows run against y, hence 1 - fy. At the tile's southern edge fy is 0 and the
    // product equals the full height, which the clamp brings back to the last row.
    const int py =
        std::clamp(static_cast<int>(std::floor((1 - fy) * static_cast<float>(tile->height))), 0,
                   tile->height - 1);
    return TypeOfColor(tile->At(px, py));
}

// Turns come before the move, so the step follows the heading of this same frame.
void FleetController::Update() {
    const float seconds = Time::Delta();
    if (Input::Held(Key::A)) Turn(-1, seconds);
    if (Input::Held(Key::D)) Turn(1, seconds);
    // The stop order stands last in the list, so it wins over another order pressed in the same
    // frame.
    for (const auto& [key, order] : {std::pair(Key::Digit1, 0.25f), std::pair(Key::Digit2, 0.5f),
                                     std::pair(Key::Digit3, 1.0f), std::pair(Key::Digit0, 0.0f)}) {
        if (Input::Pressed(key)) telegraphState = order;
    }
    Move(seconds);
}

void FleetController::Turn(float direction, float seconds) {
    heading = Wrap360(heading + turnSpeedDegreesPerSec * direction * seconds);
    if (telegraphState > 0.25f) currentSpeed = std::max(currentSpeed * 0.99f, currentSpeed * 0.5f);
    // Move steps along the object's Up(), so the heading has no effect until it is written into
    // the rotation.
    Object().SetLocalRotation(HeadingRotation(heading));
}

// Sail and oars do not add up: the stronger one counts, scaled by the order. With the defaults a
// following wind of 8 gives 9.6 by sail against 4 by oars. Straight into it, sail gives 3.84 and
// oars 3.6. At wind 2 sail falls to 0.72 and the oars carry the fleet at 4.8.
float FleetController::TargetSpeed() const {
    float angle = std::abs(Wrap360(heading - windDirection));
    // Folds the difference to 0..180, so 350 degrees counts as 10. Zero means sailing the way the
    // wind blows, and above 135 the wind is ahead.
    if (angle > 180) angle = 360 - angle;
    const bool headWind = angle > 135;
    const float sailFactor = headWind ? 0.4f : windSpeed <= 2 ? 0.3f : 1;
    const float oarFactor = headWind ? 0.9f : 1;
    const float sail = sailFactor * baseSailSpeed * windSpeed / 10;
    const float oars = baseOarSpeed * (windSpeed <= 2 ? 1.2f : oarFactor);
    return telegraphState * std::max(sail, oars);
}

void FleetController::Move(float seconds) {
    if (!world) return;
    const float target = TargetSpeed();
    const float most = maxAcceleration * seconds;
    // The speed closes on the target by at most `most`, in both directions: with an acceleration
    // of 2, half a second changes it by no more than 1.
    currentSpeed += std::clamp(target - currentSpeed, -most, most);
    SceneObject& fleet = Object();
    const Vec3 step = fleet.Up() * (currentSpeed * seconds * TimeScale);
    Vec3 next = fleet.LocalPosition() + step;
    const MercatorWorld::TileType ahead = world->GetTileTypeAt(next.x, next.y);
    // Running aground drops the speed to zero and keeps the old place. The fleet can still turn
    // there and gather speed again on a free heading.
    if (ahead == MercatorWorld::TileType::Land || ahead == MercatorWorld::TileType::Mountain) {
        currentSpeed = 0;
        next = fleet.LocalPosition();
    }
    // East and west join, so 40005 becomes 5 and -5 becomes 39995; north and south are hard edges.
    if (next.x > MercatorWorld::CanvasWidth) next.x -= MercatorWorld::CanvasWidth;
    if (next.x < 0) next.x += MercatorWorld::CanvasWidth;
    next.y = std::clamp(next.y, 0.0f, MercatorWorld::CanvasHeight);
    fleet.SetLocalPosition(next);
}

void SquadronController::Start() {
    Form();
}

void SquadronController::Form() {
    // Gives each escort a speed of its own, by index. Follow stops at the shorter of the two
    // lists, so escorts added later stand still until Form runs again.
    escortCurrentSpeeds.assign(escorts.size(), 0);
    if (!flagship) return;
    for (SceneObject* escort : escorts) {
        if (!escort) continue;
        // The escorts start on top of the flagship and spread out as Follow draws each to its
        // slot.
        escort->SetLocalPosition(flagship->LocalPosition());
        escort->SetLocalRotation(flagship->LocalRotation());
    }
}

void SquadronController::Update() {
    Follow(Time::Delta());
}

void SquadronController::Follow(float seconds) {
    if (!flagship || escorts.empty()) return;
    const Vec3 f = flagship->Up();
    for (size_t k = 0; k < escorts.size() && k < escortCurrentSpeeds.size(); ++k) {
        SceneObject* escort = escorts[k];
        if (!escort) continue;
        const float dk = baseFollowDistance * static_cast<float>(k + 1);
        // The two terms leave the slot 0.3 of dk astern with the default modifier: 13.5 for the
        // first escort and 27 for the second. A null escort still keeps its slot, since dk depends
        // on the index.
        const Vec3 slot = flagship->LocalPosition() + f * dk * bowVectorLengthModifier - f * dk;
        Vec3 position = escort->LocalPosition();
        // Takes the short way across the seam. With the slot at 39990 and the escort at 10, the
        // escort is moved to 40010, and the offset becomes -20 instead of 39980.
        if (std::abs(slot.x - position.x) > MapWidth / 2) {
            position.x += slot.x < position.x ? -MapWidth : MapWidth;
        }
        const Vec3 offset = slot - position;
        const float d = glm::length(offset);
        float wanted = 0;
        float acceleration = baseAcceleration;
        // Inside the dead zone the wanted speed is 0, so an escort on station slows down instead
        // of circling its slot. Farther out the speed grows with distance: for the first escort, 2
        // away asks for 10, 4 away is capped at 14, and beyond 13.5 the cap is 26 with the
        // stronger acceleration.
        if (d > deadzoneRadius) {
            const bool boosting = d > 0.3f * dk;
            wanted = std::min(d * positionDampening, boosting ? 26.0f : 14.0f);
            if (boosting) acceleration = boostAcceleration;
        }
        float& speed = escortCurrentSpeeds[k];
        speed += std::clamp(wanted - speed, -acceleration * seconds, acceleration * seconds);
        if (speed > 0.01f) {
            // atan2 measures from east, while an unturned escort points north, hence the 90
            // degrees: a slot due east gives -90, a clockwise quarter turn.
            const float facing = glm::degrees(std::atan2(offset.y, offset.x)) - 90;
            const Quat wantedRotation = AngleAxis(facing, {0, 0, 1});
            const Quat now = escort->LocalRotation();
            const float apart = glm::degrees(glm::angle(glm::inverse(now) * wantedRotation));
            const float rate = maxAngularVelocity * (apart > 45 ? 1.5f : 1);
            // Limits the turn to what the rate allows in this step. Testing first also avoids
            // dividing by zero when the escort already faces its slot.
            const float share = apart <= rate * seconds ? 1 : rate * seconds / apart;
            escort->SetLocalRotation(glm::slerp(now, wantedRotation, share));
            const Vec3 u = escort->Up();
            const Vec3 o = d <= 0.00001f ? Vec3(0) : offset / d;
            // Sails mostly along the bow, with 15% of the direction towards the slot mixed in, so
            // an escort closes on its place even before it has finished turning.
            position += (u + (o - u) * 0.15f) * (speed * seconds * TimeScale);
        }
        escort->SetLocalPosition(position);
    }
}

void CameraFollow::LateUpdate() {
    Approach(Time::Delta());
}

void CameraFollow::Approach(float seconds) {
    if (!target) return;
    const Vec3 wanted(target->LocalPosition().x, target->LocalPosition().y, cameraZOffset);
    // Capped at 1 so that a long frame lands on the target instead of overshooting: at smoothSpeed
    // 5, 0.1 seconds covers half the way and 0.2 or more all of it.
    const float share = std::clamp(smoothSpeed * seconds, 0.0f, 1.0f);
    const Vec3 from = Object().LocalPosition();
    Object().SetLocalPosition(from + (wanted - from) * share);
}

void RawImage::Start() {
    layer.emplace(10, [this] { Draw(); });
}

void RawImage::Draw() {
    if (!texture || !Gui::Repainting()) return;
    // The upload is repeated only when the pointer changes, so pixels altered in place do not
    // show. The picture is borrowed, and whoever sets it has to keep it alive.
    if (texture != uploaded) {
        uploaded = texture;
        shown = Texture::Create(*texture);
    }
    Gui::PicturePart(area, shown, uvRect);
}

void ScrollingMinimap::Start() {
    if (!worldLogic) worldLogic = Scene::Find<MercatorWorld>();
}

void ScrollingMinimap::Update() {
    if (!flagship || !worldLogic || !minimapRawImage) return;
    const Vec3 at = flagship->LocalPosition();
    // The half-world shift turns centred coordinates into 0..40000 before wrapping: a flagship at
    // 0, 0 is looked up at 20000, 10000, which is column 2 of the northern row.
    const float x =
        std::fmod(std::fmod(at.x + WorldWidth / 2, WorldWidth) + WorldWidth, WorldWidth);
    const float y = std::clamp(at.y + WorldHeight / 2, 0.0f, 19999.9f);
    const int column = static_cast<int>(std::floor(x / TileSize));
    const int row = static_cast<int>(std::floor(y / TileSize));
    const Image* picture =
        TileOf(row == 1 ? worldLogic->row0_North : worldLogic->row1_South, column);
    // Where a tile is missing, the last picture stays.
    if (picture && picture != minimapRawImage->texture) minimapRawImage->texture = picture;
    const float fx = (x - static_cast<float>(column) * TileSize) / TileSize;
    const float fy = (y - static_cast<float>(row) * TileSize) / TileSize;
    // The view is measured in fractions of a tile: 500 across gives 0.05, and its height is half
    // that.
    const float w = viewRadiusMiles / TileSize;
    const float h = viewRadiusMiles * 0.5f / TileSize;
    minimapRawImage->uvRect = {fx - w / 2, 1 - fy - h / 2, w, h};
}

void TacticalMapController::Start() {
    layer.emplace(10, [this] {
        if (Gui::Tapped(button)) ToggleMap(true);
    });
}

// Sets the given state rather than flipping it. The view is centred on the fleet at opening and
// not in Update, so later scrolling is left alone.
void TacticalMapController::ToggleMap(bool openState) {
    isMapOpen = openState;
    if (globalMapWindow) globalMapWindow->SetActive(isMapOpen);
    if (isMapOpen && flagship && mapScrollRect) FocusOnFleet();
}

void TacticalMapController::FocusOnFleet() {
    if (!flagship || !mapScrollRect) return;
    mapScrollRect->horizontalNormalizedPosition = flagship->LocalPosition().x / WorldWidth;
}

void TacticalMapController::Update() {
    if (isMapOpen) PlaceArrow();
}

void TacticalMapController::PlaceArrow() {
    if (!flagship || !arrowRect || fullMapRect.Empty()) return;
    const Vec3 at = flagship->LocalPosition();
    // Map coordinates become offsets from the middle of the full map: x = 10000 gives -0.25 of its
    // width.
    arrowRect->SetLocalPosition({(at.x / WorldWidth - 0.5f) * fullMapRect.width,
                                 (at.y / WorldHeight - 0.5f) * fullMapRect.height, 0});
    arrowRect->SetLocalRotation(flagship->LocalRotation());
}

// The mask is as wide as the source and half as high, cut from 12% below its top. A source of 2000
// by 1500 gives rows 180 to 1179; where the source ends too early, its last row is repeated.
Image MaskGenerator::MaskOf(const Image& source) {
    const int w = source.width;
    const int h = w / 2;
    const int y0 = static_cast<int>(std::nearbyint(static_cast<float>(source.height) * 0.12f));
    Image mask(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color pixel = source.At(x, std::min(y0 + y, source.height - 1));
            // The limit on red keeps white and pale areas, which are strong in blue as well, on
            // the land side.
            const bool water = pixel.b > 0.6f && pixel.r < 0.7f;
            mask.Set(x, y, water ? Color(0, 0, 1) : Color(1, 0, 0));
        }
    }
    return mask;
}

void MaskGenerator::GenerateMask() const {
    // Without a source nothing is written, so an earlier mask file stays as it was.
    if (!sourceTexture) {
        Log::Error("MaskGenerator: Please assign the Source Texture in the Inspector!");
        return;
    }
    const Path file =
        std::filesystem::absolute(Folders::Data()) / "Textures/cleaned_world_mask.png";
    WriteFileAtomic(file, MaskOf(*sourceTexture).EncodePng());
    Log::Info("MaskGenerator: Success! Clean 2:1 navigation mask saved to: {0}", file.string());
}

}  // namespace Korvane
