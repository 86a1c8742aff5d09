/*
 * Turns the movement of a ship's object into the bow wave, arms and slick behind her. Each update
 * reads the clock, measures the step made, converts it to a speed in metres a second, feels the
 * sea, sizes hull and waves, records the trail and draws it. The steps hand their results on
 * through `frame`, so their order matters: the waves need the speed ratio, the sea's roughness and
 * the hull's width. Cut drops the trail and the measured motion whenever the wake is disabled, the
 * ship jumps or a film is wound back.
 */
#include "render/ships/ship_wake.h"

#include "core/easing.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/fleet/fleet_marker.h"
#include "map/map_plane.h"
#include "map/player_seat.h"
#include "map/sea/sea_waves.h"
#include "map/ship_scale.h"
#include "model/geo_math.h"
#include "navigation/seat.h"
#include "online/mirror.h"
#include "online/remote.h"
#include "render/ships/screen_size.h"
#include "render/ships/wake_material.h"
#include "render/ships/wake_mesh.h"
#include "simulation/core/world_sim.h"
#include "stage/weather_view.h"

namespace Korvane {
namespace {

// The row is picked by Wakes::Quality(), so there must be one for each value it can return.
constexpr WakeBudget Budgets[] = {{11, 16, 2, 12, 16}, {15, 22, 2, 16, 22}, {19, 28, 3, 22, 28}};

constexpr float Knot = 0.5144f;  // metres a second
constexpr float UsualTopKmS = 6.8f;
// A longer step than this in one frame counts as a jump, not as sailing. The mesh bounds use the
// same length.
constexpr float JumpLengths = 40;
constexpr float StrokeCycles = 64;  // the oars' phase runs through so many strokes, then wraps

// Asking the weather is dear, so only a few wakes do in one frame.
bool MaySampleSea() {
    static int seaFrame = -1;
    static int seaBudget = 0;
    // Both statics are shared by all wakes. The first to ask in a new frame refills the budget to
    // three; once it is spent, the rest are refused until the next frame.
    if (std::exchange(seaFrame, Time::FrameCount()) != Time::FrameCount()) seaBudget = 3;
    return seaBudget-- > 0;
}

// The speed at which a hull of so many metres outruns its own bow wave.
float HullSpeed(float metres) {
    // This is a Froude number of about 0.4: a 16 m hull gets 5 m/s. The floor of one metre keeps
    // the result at 1.25 or more, so it can be divided by.
    return 1.25f * std::sqrt(Max(metres, 1));
}

}  // namespace

void ShipWake::SetSize(float bowDist, float sternDist, float beamW) {
    bow = bowDist;
    stern = sternDist;
    beam = beamW;
}

void ShipWake::SetStem(float along, float immersion) {
    stemAlong = along;
    stemImm = immersion;
}

void ShipWake::Cut() {
    // A wake already cut returns at once, so a disabled one can call this every frame. With
    // `hasLast` false, the next FollowObject notes the position but reports no way made.
    if (!std::exchange(hasLast, false)) return;
    trail = {};
    frame.spd = 0;
    velS = {};
    turnRate = 0;
}

void ShipWake::LateUpdate() {
    if (!WakeTuning::Enabled || !Active || bow <= 1e-4f || !Wakes::Mat()) return Cut();
    // Speeds are measured over the full elapsed time, or a long frame would look like a burst of
    // speed. Easing and decay take the capped time, so that a stall does not finish them in one
    // step.
    const float elapsed = Max(TickClock(), 1e-4f);
    const float seconds = Min(elapsed, 0.1f);
    frame.budget = Budgets[Wakes::Quality()];
    frame.K = Max(K, 1e-4f);
    frame.L = Max(Length(), 0.001f);

    const float sailed = FollowObject(elapsed);
    const float speedMs = TrueSpeed(elapsed);
    // At full speed the oars make 0.45 + 0.75 = 1.2 strokes a second. The phase wraps after whole
    // strokes, so its cosine does not jump.
    if (Oared && speedFactor > 0.06f) {
        strokePhase = Repeat(strokePhase + seconds * (0.45f + 0.75f * speedFactor) * TwoPi,
                             StrokeCycles * TwoPi);
    }
    FeelSea(seconds);
    SizeHull();
    SizeWaves(speedMs);
    frame.pathS += sailed;
    // Counted in cells as the ship goes, so that a later change of cell length does not move the
    // cells already passed.
    frame.sCells += sailed / frame.cellLen;
    // Must come before the next line: the crests take the unscaled life times Parity, while the
    // rest of the wake takes it times TimeK.
    frame.crestLife = frame.life * Parity(speedMs, seconds);
    frame.life *= TimeK();
    WaveWakeV2 ? trail.SpawnV2(frame) : trail.Record(frame);
    Draw(seconds);
}

// A film has a clock of its own, which may be wound back.
float ShipWake::TickClock() {
    if (ShaderGlobals().GetFloat("_FilmOn") <= 0.5f) {
        clockPrev = -1;
        frame.now = Time::Now();
        return Time::Delta();
    }
    frame.now = ShaderGlobals().GetFloat("_FilmT");
    // A small step back, such as 10.0 to 9.7, keeps the trail and counts as no time; one from 10.0
    // to 9.0 cuts it. The first frame of a film also counts as no time.
    if (clockPrev >= 0 && frame.now < clockPrev - 0.5) Cut();
    const double seconds = clockPrev >= 0 && frame.now > clockPrev ? frame.now - clockPrev : 0;
    clockPrev = frame.now;
    return static_cast<float>(seconds);
}

// Gives the way made since the last frame.
float ShipWake::FollowObject(float seconds) {
    const Vec2d position(Object().ExactPosition());
    // The difference is taken in double precision and only then narrowed, as small steps far from
    // the origin would be lost in floats.
    const Vec2 step(position - std::exchange(frame.pos, position));
    const Vec2 heading = Normalized(Vec2(Object().Up()));
    const Vec2 lastFwd = std::exchange(frame.fwd, heading == Vec2(0) ? Vec2(0, 1) : heading);
    frame.right = {frame.fwd.y, -frame.fwd.x};

    const float sailed = Korvane::Length(step);
    // Cut clears `hasLast`, so the next line returns 0 and the jump adds nothing to the path or
    // the speed. `frame.pos` already holds the new place, from which the next step is measured.
    if (sailed > JumpLengths * frame.L) Cut();
    if (!std::exchange(hasLast, true)) return 0;
    // Over so short a time the quotient would be mostly noise, as when a film stands still, so the
    // old speeds are kept.
    if (seconds >= 0.001f) {
        Ease(frame.spd, sailed / seconds, 4, seconds);
        Ease(velS, step / seconds, 4, seconds);
        Ease(turnRate, AngleBetween(lastFwd, frame.fwd) / seconds, 8, seconds);
    }
    return sailed;
}

// Others are measured against the player's top speed.
float ShipWake::ShareOfTopSpeed() const {
    const Seat* seat = PlayerSeat();
    const bool hasTop = seat && seat->fleet.maxSpeedKm > 0.01f;
    // The player's own fleet knows its speed exactly, so nothing need be measured from its
    // movement.
    if (hasTop && FleetMarker::I && &FleetMarker::I->Object() == &Object()) {
        return seat->fleet.SpeedKm() / seat->fleet.maxSpeedKm;
    }
    const float rate =
        seat && WorldSim::I->online ? Max(Remote::State().fleet.pace.Rate(), 0.05f) : 1;
    // A unit of the map spans fewer kilometres east to west towards the poles, so the speed is
    // converted along the course sailed. With a world running at rate 2 and a top speed of 5, a
    // measured 10 gives a share of 1.
    const Vec2 kmPerUnit(GeoMath::KmPerUnitEW(GeoMath::LatOfY(frame.pos.y)), GeoMath::KmPerUnitNS);
    const float km = frame.spd * Korvane::Length(Normalized(velS) * kmPerUnit);
    return km / (rate * (hasTop ? seat->fleet.maxSpeedKm : UsualTopKmS));
}

// In metres a second. The map's ships are far faster than they are large.
float ShipWake::TrueSpeed(float seconds) {
    const float ofReference = frame.spd / Max(RefSpeed, 0.01f);
    const float hullSpeed = HullSpeed(frame.L / frame.K);
    // Both start from the reference speed. On the map, with `SpeedByShare` set, only `speedShare`
    // is then replaced, while `speedFactor` goes on driving the oars and the shore waves.
    speedShare = speedFactor = Smooth01(1.15f * ofReference);
    float speedMs = FullSpeedMs * Min(ofReference, 1.3f);
    if (SpeedByShare && WlOn) {
        Ease(shareS, Clamp(ShareOfTopSpeed(), 0, 1.5f), ShareRate, seconds);
        speedShare = Clamp01((shareS - ShareOn) / Max(ShareFull - ShareOn, 0.01f));
        // A 16 m hull at a share of 0.5 makes 2.5 m/s, and so a ratio of 0.5 unless the cap in
        // knots is lower.
        speedMs = hullSpeed * speedShare;
    }
    speedMs = Min(speedMs, WakeMaxKn * Knot);
    frame.speedRatio = Clamp01(speedMs / hullSpeed);
    return speedMs;
}

void ShipWake::FeelSea(float seconds) {
    seaTimer -= seconds;
    // The timer is tested first, so that a wake not yet due spends none of the budget. One that is
    // refused stays due and asks again in the next frame.
    if (seaTimer <= 0 && MaySampleSea()) {
        const Vec2 position(frame.pos);
        const float height =
            SeaHeightFn ? SeaHeightFn(position) : WeatherView::ShownSea(position).height;
        const float sample = std::isfinite(height) ? Clamp(height, 0, 12) : 1;
        // The first sample is taken over at once; later ones are eased towards, so the wake does
        // not start in a sea it never had.
        if (!std::exchange(seaTarget, sample)) seaH = sample;
        // A xorshift step, which would stay at zero for ever if the state were zero. The next look
        // follows in 1.5 to 2.5 seconds.
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        seaTimer = 1.5f + (rng & 0xFFFFFF) / 16777215.0f;
    }
    Ease(seaH, seaTarget.value_or(1), 1.5f, seconds);

    const float immersion = Clamp01(stemImm / 0.6f);
    // The bow is fully in at 0.6 m, and going in at 0.9 m/s makes a full slam. A rising bow gives
    // a negative value, clamped to 0. A hit shows at once and then dies away.
    const float slam =
        (immersion - std::exchange(immPrev, immersion)) / Max(seconds, 0.001f) / 1.5f;
    frame.bowHit = Max(Clamp01(slam), frame.bowHit * (1 - EaseShare(2.5f, seconds)));
    Ease(bowSw, immersion, 3, seconds);
}

void ShipWake::SizeHull() {
    const bool known = hull.bow > 0;
    frame.hull = &hull;
    // A known hull in metres comes first, then the stem point that ShipVisual reports, then a
    // guess from the bow distance.
    frame.aF = known ? hull.bow * K : stemAlong > 0 ? stemAlong : 0.95f * bow;
    frame.aB = known ? hull.stern * K : -0.95f * stern;
    // `ArmShoulderU` runs from -1 at the stern end to 1 at the bow end, so 0.5 lies three quarters
    // of the way forward.
    frame.aS = Lerp(frame.aB, frame.aF, (ArmShoulderU + 1) / 2);
    frame.hbW = known ? hull.halfBeam * K : beam / 2;
    frame.eps = 0.02f * K;
    frame.cellLen = Max(frame.hbW, 1e-4f) * SlickCellK;
}

void ShipWake::SizeWaves(float speedMs) {
    const float knots = speedMs / Knot;
    const float ratio = frame.speedRatio;
    const float rough = SmoothEdge(0.5f, 7, seaH);
    const float seaDamp = 1 - 0.3f * rough;
    const float breadth = Clamp(beam / frame.K / 6, 0.6f, 1.6f);
    const float lengthFactor = Clamp(frame.L / frame.K / 24, 0.55f, 1.8f);
    // Measured against a 24 m hull: in a calm at full ratio such a ship gets 1.3 times `LifeS`,
    // and in the roughest sea half of that, before the limits.
    frame.life = Clamp((1 - 0.5f * rough) * lengthFactor * LifeS * (0.5f + 0.8f * ratio), LifeMinS,
                       LifeMaxS);

    const float armRamp = SmoothEdge(ArmKn0, ArmKn1, knots);
    const float turnDamp = 1 - 0.7f * SmoothEdge(8, 32, turnRate);
    // A hard turn brings `turnDamp` down to 0.3, which leaves the arms 0.45 + 0.55 * 0.3, about
    // 0.62 of their strength.
    frame.armNow = (Oared ? 0.75f : 1) * seaDamp * ArmA * armRamp * Lerp(0.45f, 1, turnDamp);
    const float astern = seaDamp * Clamp(breadth, 0.7f, 1.4f);
    frame.trailAlpha = astern * std::pow(ratio, 1.5f) * TrailA;
    frame.slA = astern * std::pow(ratio, 1.2f) * SlickA;
    frame.gBow = SmoothEdge(BowKn0, BowKn1, knots) * (Oared ? 0.7f : 1);
    // Ripples give way as the bow wave grows. Under oars that wave stops at 0.7, so some ripples
    // remain at speed.
    frame.rippleA = (1 - frame.gBow) * RippleA * SmoothEdge(RippleKn0, RippleKn1, knots);
    // As the collar draws it: rough water breaks up the rim as it does the arms and the slick, so
    // it takes the same damping, here and nowhere else.
    frame.rimA = seaDamp * Min(RimA0 + RimASea * rough + RimASpd * ratio, 0.85f);

    const float bluff = Clamp(breadth, 0.75f, 1.3f);
    // The height to which her speed lifts the water.
    const float head = Min(Square(speedMs) / 19.62f * BowHK, BowHMaxM);
    frame.wBow = K * (BowW0M + BowWSpdM * ratio) * bluff *
                 (1 + 0.3f * bowSw + 0.4f * BowHitK * frame.bowHit);
    // The head is v²/2g, as 19.62 is twice 9.81: 5 m/s gives 1.27 m before `BowHK` and the cap.
    frame.hBow = K * head * (1 + 0.5f * bowSw + BowHitK * frame.bowHit) *
                 (0.85f + 0.35f * SmoothEdge(0.45f, 0.75f, Cb));
    frame.wRim = K * (RimW0M + RimWSpdM * ratio);
    frame.hArm = CrestHK * frame.hBow * bluff * armRamp;
    frame.wFlatArm = K * (ArmW0M + ArmWSpdM * ratio) / 2;
    frame.wArm = Max(frame.wFlatArm, K * CrestWK * Square(speedMs));
    const float collar = frame.wRim + frame.wBow * frame.BowProf((1 - ArmShoulderU) / 2);
    // The arm starts at the hull's side, most of the way out through the collar. This needs the
    // bow and rim widths set above.
    frame.off0 = frame.eps + frame.hbW * hull.HullU(ArmShoulderU) + 0.8f * collar;
}

float ShipWake::TimeK() const {
    return WlOn ? ShipScale::Rel() : 1;
}

// The factor by which the wake must age faster to be as long as it would be at her true speed.
float ShipWake::Parity(float speedMs, float seconds) {
    if (!WlOn || !WakeParity) return TimeK();
    if (parS < 0) parS = TimeK();
    // When she barely moves the quotient means nothing, so the last factor is kept. At 5 m/s, 0.01
    // units to a metre and 0.5 units a second on the map, it is 0.05 / 0.5 = 0.1 before the
    // limits, and crests live a tenth as long.
    if (speedMs > 0.3f && frame.spd > 0.001f * frame.L)
        Ease(parS, Clamp(speedMs * K / frame.spd, ParityMin, ParityMax), 1.5f, seconds);
    return parS;
}

void ShipWake::Draw(float seconds) {
    const Vec2 position(frame.pos);
    const bool measured = WlOn || ByPicture;
    const float pixels =
        measured ? PixelsAcross({position, SeaLevelZ}, frame.L) : WakeLook().pixels;
    // The trail has been recorded by now, so a wake that comes back into the picture has its past
    // behind it.
    if (pixels < MinPx || (measured && !NearPicture(position, 5 * frame.L))) return;
    // Water at sea level goes behind the horizon before the masts do: no wake without her ship.
    if (FleetCamera::BelowHorizon(position, FleetCamera::HideShipH())) return;
    if (speedFactor > 0.04f) {
        Wakes::ShoreAdd(
            {position, frame.fwd, speedFactor * frame.speedRatio, beam, ShoreReachL * frame.L});
    }

    if (!mesh) mesh = Mesh::Create({}, "WakeMesh");
    BuildWakeMesh(mesh->Edit(), frame, trail, {WaveWakeV2, HullWaterline, pixels});
    mesh->SetBounds(Bounds::Around(Vec3(0), Vec3(JumpLengths * frame.L + 200)));

    const bool onWaves = WakeOnWaves && WlOn && SeaWaves::Active() && SeaWaves::NearView(position);
    waveFade = MoveTowards(waveFade, onWaves ? 1 : 0, 1.2f * seconds);
    // The foam's pattern repeats within so many cells, so this keeps its place exact.
    const double period = 16 * 8 * FoamCellM * K;
    const Vec2 inPattern(glm::mod(frame.pos, period));
    values.Set("_Wake", Vec4(inPattern, 1 / (FoamCellM * frame.K), waveFade));
    const double level = Object().ExactPosition().z + SeaLevelZ - WakeLiftEps * TimeK();
    // A copy a frame, as a wake that kept its own material would keep it up to date.
    if (!OneFoam) ownMaterial = Wakes::Mat()->Copy();
    // The place and fade go in as overrides of this draw, which lets many wakes share one
    // material.
    DrawMesh(mesh, OneFoam ? Wakes::Mat() : ownMaterial, Placement({frame.pos, level}),
             {.layer = Object().layer, .overrides = &values});
}

}  // namespace Korvane
