/*
 * Keeps a list of all living ship markers and answers from it which marker stands for a captain
 * and where his ship is seen. A marker enters the list in OnCreate and leaves it in OnDestroy. Its
 * owner then moves it with Place, SetShown and SetScale, while the picture hangs on a child object
 * so that it can keep its own height.
 */
#include "map/fleet/ship_marker.h"

#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/map_plane.h"
#include "map/painted.h"
#include "simulation/core/world_sim.h"

namespace Korvane {
namespace {

constexpr int PictureSide = 64;
constexpr float PictureZ = SeaLevelZ - 0.5f;  // clear of most waves
constexpr int PlayerSortingOrder = 10;

std::vector<ShipMarker*> markers;

// A hull seen from above, bow up.
Color HullPixel(Vec2 offset) {
    // Full beam up to 6 below the middle, then narrowing in a curve to a point at 30 above it.
    const float halfBeam = 12 * (1 - Square(Max(offset.y + 6, 0) / 36));
    // How far the pixel lies within the nearer of side and stern. Below zero it is clear, and the
    // dark rim lasts until 2.5.
    const float inside = Min(halfBeam - std::abs(offset.x), offset.y + 28);
    return Lerp(Color(0.1f, 0.08f, 0.06f), Colors::White, inside - 2.5f).WithAlpha(Clamp01(inside));
}

}  // namespace

std::span<ShipMarker* const> ShipMarker::All() {
    return markers;
}

ShipMarker* ShipMarker::Of(const Captain& captain) {
    const bool isPlayer = WorldSim::I && WorldSim::I->Player.get() == &captain;
    // The player is found by kind, since his markers look him up in the world. For others the
    // address alone won't do: a new captain may be given the address of a dead one, hence the test
    // for expiry.
    const auto found = std::ranges::find_if(markers, [&](const ShipMarker* marker) {
        return isPlayer ? marker->kind == Kind::Flagship
                        : marker->key == &captain && !marker->captain.expired();
    });
    return found == markers.end() ? nullptr : *found;
}

Vec2 ShipMarker::PosOf(const Captain& captain) {
    const ShipMarker* marker = Of(captain);
    return marker ? marker->ShownPosition() : FleetCamera::Nearest(captain.pos);
}

const Sprite& ShipMarker::Picture() {
    // Painted on the first call: 64 pixels over 8 map units, so 8 pixels to the unit.
    static const Korvane::Sprite picture =
        Korvane::Sprite::Of(PaintedSquare(PictureSide, HullPixel), PictureSide / PictureLength);
    return picture;
}

// `key` reads the member `captain`, not the moved-from argument, so `captain` must stay declared
// before `key`.
ShipMarker::ShipMarker(Kind markerKind, int shipRank, std::weak_ptr<Captain> commander)
    : kind(markerKind), rank(shipRank), captain(std::move(commander)), key(captain.lock().get()) {}

CaptainPtr ShipMarker::GetCaptain() const {
    if (kind == Kind::Other) return captain.lock();
    return WorldSim::I ? WorldSim::I->Player : nullptr;
}

ShipPtr ShipMarker::GetShip() const {
    const CaptainPtr commander = GetCaptain();
    return commander && HasIndex(commander->ships, rank) ? commander->ships[rank] : nullptr;
}

Vec2 ShipMarker::ShownPosition() const {
    // Without a smoothed position the object's own place counts.
    return SmoothedPosition(*this).value_or(Vec2(Object().Position()));
}

void ShipMarker::Place(Vec2 position, float angle) {
    Object().SetLocalPosition({position, 0});
    Object().SetLocalRotation(AngleAxis(angle, {0, 0, 1}));
}

void ShipMarker::SetShown(bool isAfloat, bool filtered) {
    afloat = isAfloat;
    FilterHidden = filtered;
    sprite->SetEnabled(Shown());
}

// The share multiplies the flagship's present scale, so this is for the other markers: on the
// flagship itself, repeated calls would add up. `share` must not be zero, because the picture's
// height is divided by the scale. At scale 2 the child is set at half of PictureZ, which the
// parent doubles back to PictureZ.
void ShipMarker::SetScale(float share) {
    const auto flagship = std::ranges::find(markers, Kind::Flagship, &ShipMarker::kind);
    const float scale =
        share * (flagship != markers.end() ? (*flagship)->Object().LocalScale().y : 1);
    Object().SetLocalScale(scale);
    sprite->Object().SetLocalPosition({0, 0, PictureZ / scale});
}

void ShipMarker::OnCreate() {
    SceneObject& onWater = SceneObject::Create("Sprite", &Object());
    onWater.SetLocalPosition({0, 0, PictureZ});
    sprite = onWater.Add<SpriteRenderer>(Picture(), PlayerSortingOrder);
    // Hidden until the owner calls SetShown.
    sprite->SetEnabled(false);
    markers.push_back(this);
}

void ShipMarker::Start() {
    // By now OnCreate has made the sprite, so a listener can hide it.
    Created(*this);
}

void ShipMarker::OnDestroy() {
    std::erase(markers, this);
}

}  // namespace Korvane
