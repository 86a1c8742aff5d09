// The water that a ship disturbs. It watches her object move, works out how fast she would be going
// at her true size, and draws the bow wave, the arms and the slick that such a speed makes.
// Her ShipVisual adds it, and tells it about her hull.
#pragma once

#include "engine/render/shader_values.h"
#include "engine/scene/component.h"
#include "render/ships/wake_trail.h"

#include <functional>

namespace Korvane {

class ShipWake final : public Component, public WakeTuning {
public:
    // In place of the weather's wave height.
    static inline std::function<float(Vec2)> SeaHeightFn;

    // From the object's origin, in scene units.
    void SetSize(float bowDist, float sternDist, float beamW);
    void SetHull(const HullShape& shape) { hull = shape; }
    // The immersion is in metres.
    void SetStem(float along, float immersion);

    // Starts afresh, so that a jump leaves no streak.
    void Cut();
    void BatchTick() { LateUpdate(); }

    float Length() const { return bow + stern; }
    float Bow() const { return bow; }
    float Stern() const { return stern; }
    float Beam() const { return beam; }
    // Of `RefSpeed`, and of her own top speed. Both run from 0 to 1.
    float SpeedF() const { return speedFactor; }
    float SpeedShare() const { return speedShare; }
    float StrokePhase() const { return strokePhase; }
    const WakeTrail& Trail() const { return trail; }

    bool Active = true;
    bool WlOn = true;  // she is on the world map
    // Or in a local scene of the main camera, as a battle's: sized by her pixels there too, and
    // not drawn out of its picture.
    bool ByPicture = false;
    bool Oared = false;
    float K = 1;  // scene units to a metre
    float Cb = 0.6f;

private:
    // After her model has been placed.
    int UpdateOrder() const override { return 10; }
    void LateUpdate() override;

    float TickClock();
    float FollowObject(float seconds);
    float TrueSpeed(float seconds);
    float ShareOfTopSpeed() const;
    void FeelSea(float seconds);
    void SizeHull();
    void SizeWaves(float speedMs);
    float TimeK() const;
    float Parity(float speedMs, float seconds);
    void Draw(float seconds);

    float bow = 0;
    float stern = 0;
    float beam = 0;
    HullShape hull;  // in metres; with no bow, nothing is known of it
    float stemAlong = -1;
    float stemImm = 0;

    WakeFrame frame;
    double clockPrev = -1;  // the film's clock in the last frame, or -1 while none runs
    WakeTrail trail;
    bool hasLast = false;
    Vec2 velS;
    float turnRate = 0;
    float speedFactor = 0;
    float speedShare = 0;
    float shareS = 0;
    float strokePhase = 0;
    float bowSw = 0;  // how deep the bow is in, smoothed
    float immPrev = 0;
    std::optional<float> seaTarget;
    float seaH = 1;
    float seaTimer = 0;
    std::uint32_t rng = 2463534242;  // her own, for when she next looks at the sea
    float parS = -1;
    float waveFade = 0;

    MeshPtr mesh;
    ShaderValues values;
    MaterialPtr ownMaterial;  // while `OneFoam` is off
};

}  // namespace Korvane
