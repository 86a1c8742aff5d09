// The scene object that stands for one ship on the map: the player's flagship, one of its escorts,
// or another captain's fleet. It lies at z = 0 with its Up() along the heading, and shows a plain
// sprite until a model takes over.
#pragma once

#include "core/hook.h"
#include "engine/render/sprite_renderer.h"
#include "model/fwd.h"

#include <memory>
#include <optional>
#include <span>

namespace Korvane {

class ShipMarker final : public Component {
public:
    enum class Kind { Flagship, Escort, Other };

    // Called once for each marker, as it starts. A model adds itself and hides Sprite().
    static inline Signal<ShipMarker&> Created;
    // Where a marker's ship is shown, if that trails behind the object.
    static inline Hook<std::optional<Vec2>(const ShipMarker&)> SmoothedPosition;

    static std::span<ShipMarker* const> All();
    // A captain's marker, the player's too; null if he has none.
    static ShipMarker* Of(const Captain& captain);
    // Where his ship is shown, on the player's side of the seam.
    static Vec2 PosOf(const Captain& captain);
    // The picture that all markers share.
    static const Korvane::Sprite& Picture();
    static constexpr float PictureLength = 8;  // map units

    // `rank` is the ship's place in its captain's list.
    ShipMarker(Kind markerKind, int shipRank, std::weak_ptr<Captain> commander = {});

    // The Player, for the flagship and the escorts. Null when there is none.
    CaptainPtr GetCaptain() const;
    // Null when the captain has no such ship.
    ShipPtr GetShip() const;
    SpriteRenderer& Sprite() const { return *sprite; }

    Vec2 ShownPosition() const;
    // Under way, and not filtered out.
    bool Shown() const { return afloat && !FilterHidden; }

    // For the marker's owner. The angle is in degrees counter-clockwise from north.
    void Place(Vec2 position, float angle);
    void SetShown(bool isAfloat, bool filtered = false);
    // Draws the ship, its model too, at `share` of the flagship's size; the picture stays on the
    // water.
    void SetScale(float share);

    const Kind kind;
    const int rank;

private:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    std::weak_ptr<Captain> captain;
    const Captain* key;  // the same, only to be compared
    Handle<SpriteRenderer> sprite;
    bool afloat = false;
    bool FilterHidden = false;
};

}  // namespace Korvane
