/*
 * Moves three trains of waves with the weather at the fleet, hands them to the shader and answers
 * questions about the surface. Tick does the work of a frame: it samples the weather, eases
 * towards it, advances the phases, turns the wind and publishes the result. Sample and RealAt add
 * up TrainAt from the same shared state, so they answer for the last Tick. Phases are held at an
 * anchor that moves with the fleet, and a point's phase is found from its distance to that anchor.
 */
#include "map/sea/sea_waves.h"

#include "core/format.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"
#include "map/sea/sea_grid.h"
#include "map/sea/sea_quality.h"
#include "map/sea/sea_shading.h"
#include "map/ship_scale.h"
#include "navigation/chart.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "stage/weather_view.h"

namespace Korvane::SeaWaves {
namespace {

// assets/shaders/Map/waves.glsl repeats AmpK, Side, TrochoidK and DetailPeriod.
constexpr std::array<float, Trains> AmpK{0.2874f, 0.1797f, 0.1006f};
// For a unit wind these are turns of 0, about 19 and about 24 degrees, the last two to opposite
// sides.
constexpr std::array<float, Trains> Side{0, 0.35f, -0.45f};  // tangent of the turn from the wind
constexpr std::array<float, Trains> LamK{1, 0.6f, 0.3474f};
constexpr std::array<float, Trains> LamOld{95, 57, 33};
constexpr float TrochoidK = 0.35f;     // sharpens the crests
constexpr double DetailPeriod = 1920;  // map units after which every layer of ripples repeats

constexpr float LamPerH = 19.1f;
constexpr float MinLam = 2;
constexpr float LamRate = 0.03f;  // the most that the wavelength changes in a second, as a share
constexpr float HsTau = 4;        // seconds
constexpr float TurnDegPerSec = 6;
constexpr float Gravity = 9.81f;
constexpr float LongestStep = 0.1f;
constexpr float SampleSeconds = 0.5f;
constexpr float LongestCarry = 1000;  // a longer move of the fleet is a jump to other waters

// Grid steps to a wavelength at which a train starts to show, and shows fully.
constexpr float RealLamMin = 3;
constexpr float RealLamFull = 6;
// Map units from the shore at which the water starts to move, and moves fully.
constexpr float ShoreZeroU = 1.5f;
constexpr float ShoreFullU = 6;

// Held twice: the last sample, and the eased values that the waves really use.
struct Weather {
    float toDeg = 0;   // the compass direction in which the waves run
    float height = 0;  // metres
    float strength = 0;
};

struct State {
    // Cleared while the waves stand still, so that a new run starts from fresh weather and does
    // not ease out of the old.
    bool inited = false;
    bool active = false;
    bool realOn = false;
    double sampleT = 0;
    Weather target;
    Weather now;

    float lastK = 0;
    // In map units, with the scale and AmpScale in it, unlike the metres in `now`.
    float height = 0;
    float lamNow = 0;  // 0 until it is first set
    std::array<float, Trains> lam = LamOld;
    std::array<Vec2, Trains> dirs{};
    // In cycles, at the anchor, which follows the fleet so that they stay small.
    std::array<double, Trains> phi{0, 0.270563631791545, 0.4933807403257586};
    Vec2 anchor{0};
    Vec2 viewPos{0};
    // Of the anchor along and across the wind, and east and north, for the ripples.
    Vec2d travel{0};
    Vec2d travelXY{0};
} waves;

// A connected weather view answers before the simulation, here and in SeaAt.
WindSample WindAt(Vec2 point) {
    if (WeatherView::ShownWind.Connected()) return WeatherView::ShownWind(point);
    return WorldSim::I ? Wind::Now(WorldSim::I->clock, point) : Wind::WithoutClock;
}

SeaState SeaAt(Vec2 point) {
    if (WeatherView::ShownSea.Connected()) return WeatherView::ShownSea(point);
    const WorldSim* sim = WorldSim::I;
    return sim ? Sea::Now(sim->chart->grid, sim->clock, point) : SeaState{};
}

void Dirs() {
    const Vec2 wind = WindTo();
    for (int i = 0; i < Trains; ++i) {
        // Adds a share of the wind's perpendicular. The sum is longer than the wind, hence the
        // normalizing.
        waves.dirs[i] = Normalized(wind + Vec2(-wind.y, wind.x) * Side[i]);
    }
}

void SampleWeather(Vec2 fleet) {
    const bool scripted = WeatherView::ClipOverride || Time::CaptureStep > 0;
    // Scripted weather and captured frames are sampled in every tick, since the half-second wait
    // runs on the real clock.
    if (waves.inited && !scripted && Time::UnscaledNow() - waves.sampleT <= SampleSeconds) return;
    waves.sampleT = Time::UnscaledNow();
    const WindSample wind = WindAt(fleet);
    // A wind is given by where it comes from, and the waves run the other way: from 270 gives 450,
    // the same heading as 90.
    waves.target = {wind.from + 180, Clamp(SeaAt(fleet).height, 0, MaxHeight), wind.strength};
    // Later samples only move the target. The first also sets the current weather, places the
    // anchor, and clears the wavelength so that it starts at its wanted value.
    if (std::exchange(waves.inited, true)) return;
    waves.now = waves.target;
    waves.lamNow = 0;
    waves.anchor = fleet;
    Dirs();
}

void FollowWeather(float dt) {
    // The share depends on the time passed, so the pace is the same at any frame rate: about 63%
    // of a gap is closed after 4 s.
    const float share = 1 - std::exp(-dt / HsTau);
    waves.now.height = Lerp(waves.now.height, waves.target.height, share);
    waves.now.strength = Lerp(waves.now.strength, waves.target.strength, share);

    const float scale = Physical ? Clamp(ModelScale(), 0.05f, 4) : 1;
    // On a change of scale the wavelength jumps to its new value. Under the slow limit below it
    // would lag behind the ships.
    if (scale != std::exchange(waves.lastK, scale)) waves.lamNow = 0;
    waves.height = scale * Clamp(waves.now.height * AmpScale, 0, MaxHeight * Max(AmpScale, 1));
    if (!Physical) {
        waves.lamNow = 0;
        waves.lam = LamOld;
        return;
    }
    // At 3 m and scale 0.25 this is 14.3 map units, which gives trains of 14.3, 8.6 and 5. MinLam
    // keeps a calm sea from a division by zero.
    const float wanted = Max(MinLam, scale * LamPerH * waves.now.height);
    // The limit is a factor, about 1.03 for a whole second. A point's phase is its distance over
    // the wavelength, so a quick change would make far crests race.
    const float change = std::exp(LamRate * dt);
    waves.lamNow =
        waves.lamNow > 0 ? Clamp(wanted, waves.lamNow / change, waves.lamNow * change) : wanted;
    for (int i = 0; i < Trains; ++i)
        waves.lam[i] = waves.lamNow * LamK[i];
}

// Runs the waves on, and moves the anchor without moving them.
void AdvancePhases(Vec2 fleet, float dt) {
    // The exchange gives the old anchor and stores the new one.
    Vec2 moved = GeoMath::Delta(std::exchange(waves.anchor, fleet), fleet);
    // After a jump there is no pattern to preserve, so the phases simply carry on at the new
    // place.
    if (Length(moved) >= LongestCarry) moved = Vec2(0);
    for (int i = 0; i < Trains; ++i) {
        // The frequency of waves in deep water, in cycles a second. A length of 14.3 gives 0.33,
        // or a crest about every 3 s, and longer waves are slower to repeat.
        const double frequency = std::sqrt(Gravity / (TwoPi * waves.lam[i]));
        // Taking time off runs the crests along the train's direction. Adding the move keeps them
        // in place under the new anchor: 10 units along a 20 unit wave shorten a point's distance
        // by half a cycle, and the phase gains that half.
        waves.phi[i] =
            Fraction(waves.phi[i] - dt * frequency + Dot(moved, waves.dirs[i]) / waves.lam[i]);
    }
    const Vec2d downwind(Dot(WindTo(), moved), Cross(WindTo(), moved));
    // Wrapping at the ripples' period causes no visible jump, and keeps the numbers small enough
    // for the shader's floats.
    waves.travel = glm::mod(waves.travel + downwind, DetailPeriod);
    waves.travelXY = glm::mod(waves.travelXY + Vec2d(moved), DetailPeriod);
}

void PublishGrid() {
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_SeaReal",
                Vec4(waves.realOn, GridGrow, 1 / GeoMath::WorldWidth, 1 / GeoMath::WorldHeight));
    globals.Set("_SeaGrid", Vec4(GridS0, TwoPi / GridSegments(), GridR1, GridR2));
    globals.Set("_SeaShoreR", Vec4(ShoreZeroU, ShoreFullU, RealLamMin, RealLamFull));
}

void PublishWaves() {
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_SeaWind", Vec4(WindTo(), waves.now.strength, waves.height));
    globals.Set("_SeaDetOff", Vec4(waves.travel, waves.travelXY));
    globals.Set("_SeaAnchor", Vec4(waves.anchor, 0, 0));
    globals.Set("_SeaLam", Vec4(waves.lam[0], waves.lam[1], waves.lam[2], waves.lastK));
    globals.Set("_SeaPhase", Vec4(waves.phi[0], waves.phi[1], waves.phi[2], 0));
}

Surface TrainAt(int train, Vec2 point) {
    const float along = Dot(GeoMath::Delta(waves.anchor, point), waves.dirs[train]);
    // Only the part of a cycle is kept before the sine, so that distant points do not lose
    // precision.
    const float angle =
        TwoPi * Fraction(along / waves.lam[train] + static_cast<float>(waves.phi[train]));
    const float sharpened = angle + TrochoidK * std::cos(angle);
    const float amplitude = AmpK[train] * waves.height;
    // With the cosine below, this is the exact derivative of the height along the train. Any
    // change to the height formula has to be made here too.
    const float steepness =
        amplitude * TwoPi / waves.lam[train] * (1 - TrochoidK * std::sin(angle));
    return {amplitude * std::sin(sharpened), waves.dirs[train] * steepness * std::cos(sharpened)};
}

}  // namespace

void Tick(Vec2 fleet, Vec2 view, bool deck, float dt) {
    // With Physical on, the phases also run in the map view, though only the deck view counts as
    // active.
    const bool runs = Quality() > 0 && (deck || Physical);
    waves.active = deck && runs;
    waves.realOn = RealSurface && waves.active && !BattleScreen::Active();
    ShaderGlobals().Set("_SeaQ", runs ? static_cast<float>(Quality()) : 0.0f);
    // Published before the early return, so the shader also learns that the waves are off.
    PublishGrid();
    SetDetail();
    SetVis();
    if (!runs) {
        waves.inited = false;
        return RestartWatch();
    }

    // After a stall the waves move on by at most a tenth of a second.
    dt = Clamp(dt, 0, LongestStep);
    waves.viewPos = view;
    SampleWeather(fleet);
    FollowWeather(dt);
    // Comes before the turn of the wind: the anchor is then already at the fleet, and the pattern
    // swings round the ships and not round their last place.
    AdvancePhases(fleet, dt);
    waves.now.toDeg = MoveTowardsAngle(waves.now.toDeg, waves.target.toDeg, TurnDegPerSec * dt);
    Dirs();
    PublishWaves();
    WatchFrame(dt);
}

void ResetStatics() {
    waves = {};
    ResetQuality();
    ForgetDetail();
}

bool Active() {
    return waves.active;
}

bool RealOn() {
    return waves.realOn;
}

Surface Sample(Vec2 point) {
    Surface sum;
    // While the waves are not active the loop never starts, and the sum stays level.
    for (int i = 0; waves.active && i < Trains; ++i) {
        const Surface train = TrainAt(i, point);
        sum.height += train.height;
        sum.slope += train.slope;
    }
    return sum;
}

float HeightAt(Vec2 point) {
    return Sample(point).height;
}

float RealAt(Vec2 point) {
    const float radius = Length(GeoMath::Delta(waves.viewPos, point));
    float height = 0;
    for (int i = 0; waves.realOn && i < Trains; ++i)
        height += TrainAt(i, point).height * TrainW(i, radius);
    return height;
}

bool NearView(Vec2 point) {
    return Length(GeoMath::Delta(waves.viewPos, point)) < ViewRange;
}

float RealHeight() {
    return waves.now.height;
}

float Height() {
    return waves.height;
}

float Strength() {
    return waves.now.strength;
}

Vec2 WindTo() {
    return HeadingVector(waves.now.toDeg);
}

float Lam(int train) {
    return waves.lam.at(train);
}

float ModelScale() {
    return ShipScale::WorldModelK;
}

float TrainW(int train, float radius) {
    // A train of 4.5 grid steps to its length gets (4.5 - 3) / (6 - 3) = 0.5. Grid steps that
    // widen with the radius make the short trains fade first.
    return InverseLerp(RealLamMin, RealLamFull, Lam(train) / GridStep(radius));
}

std::string RealDiag() {
    if (!RealSurface) return Format("flat · {0} v", FlatGrid().VertexCount());
    constexpr int Shortest = Trains - 1;
    constexpr float Probe = 0.5f;
    constexpr float FarthestProbe = 400;
    float fullTo = 0;
    // Walks outwards in half units until the shortest train is no longer shown in full, or up to
    // 400.
    while (fullTo < FarthestProbe && TrainW(Shortest, fullTo + Probe) >= 1)
        fullTo += Probe;
    return Format("{0} · {1} v · wave {2:0.0} u = {3:0} m, full to {4:0}",
                  waves.realOn ? "real" : "real (off here)", RealGrid().VertexCount(),
                  Lam(Shortest), Lam(Shortest) / Max(ModelScale(), 0.01f), fullTo);
}

}  // namespace Korvane::SeaWaves
