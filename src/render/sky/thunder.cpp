/*
 * Runs the lightning from one component that updates late in each frame. It first chooses a stage,
 * the battle film or the deck, and clears everything if there is none. When a new slot begins it
 * looks for a flash, which may start a strike with a bolt and set a ship on fire. Drawing then
 * drops what has burnt out, sets the shader globals that light the clouds, and sends bolt and fire
 * through one batch of glows. There is at most one strike and one fire at a time, and the fire has
 * its own life.
 */
#include "render/sky/thunder.h"

#include "core/format.h"
#include "core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/map_plane.h"
#include "map/seam.h"
#include "model/weather_net.h"
#include "render/sky/bolt.h"
#include "render/sky/cloud_layers.h"
#include "render/sky/ship_fire.h"
#include "render/sky/storm_cells.h"
#include "render/sky/weather_view.h"
#include "stage/battle_screen.h"
#include "stage/battle_weather.h"

namespace Korvane::Thunder {
namespace {

constexpr float BoltTop = 0.92f;  // of the low cloud's height

// The last pulse starts by 0.34 seconds, so more than nine decay times have passed by now and
// nothing visible is cut off.
constexpr float StrikeSec = 0.9f;
// A flash that comes sooner after the last strike is dropped, not put off.
constexpr float LeastGapSec = 0.6f;
constexpr float PulseDecaySec = 0.06f;
constexpr float LargestGlowPx = 40;

// Where the lightning is shown in this frame.
struct Stage {
    // A reference, so a stage is good for the frame it was chosen in and must not be kept.
    const Camera& camera;
    Vec2 viewer;
    bool battle = false;

    // Scale multiplies distances on the map, and Size the heights of models and clouds; the two
    // differ on both stages.
    float Scale() const { return battle ? BattleWeather::M : 1; }
    float Size() const { return battle ? BattleWeather::KS : WeatherView::WorldScale(); }
};

struct Strike {
    float Age() const { return static_cast<float>(Time::UnscaledNow() - start); }

    // Two or three pulses, each dying away fast.
    float Brightness() const {
        const auto pulse = [age = Age()](float from, float strength) {
            // A pulse adds nothing before its start. The first has fallen to 0.37 at 0.06 seconds,
            // and the second starts at 0.07 or later.
            return age < from ? 0 : strength * std::exp((from - age) / PulseDecaySec);
        };
        const std::uint32_t hash = flash.hash;
        // The draws come from the flash's hash, so the same flash flickers alike for everyone. In
        // about four of ten the third pulse has no strength, which leaves two.
        return pulse(0, 1) + pulse(Lerp(0.07f, 0.15f, U(hash, 5)), Lerp(0.6f, 1, U(hash, 6))) +
               pulse(Lerp(0.22f, 0.34f, U(hash, 7)), U(hash, 8) < 0.6f ? 0.5f : 0);
    }

    Flash flash;
    double start = Time::UnscaledNow();
    std::optional<Bolt> bolt{};
    // Set only for a hit. If the handle is empty at drawing, the bolt falls on the flash's own
    // point.
    Handle<SceneObject> ship{};
};

// Z grows downwards, so the highest part has the least z. Only running renderers count; with none,
// a height of 3 sizes stands in.
float MastHeight(const ShownShip& ship, float size) {
    float top = Infinity;
    for (const MeshRenderer* part : ship.model->AllInTree<MeshRenderer>()) {
        if (part->Running()) top = Min(top, part->WorldBounds().min.z);
    }
    return top == Infinity ? 3 * size : SeaLevelZ - top;
}

std::optional<ShownShip> NearestShip(Vec2 point, float within, bool battle) {
    std::vector<ShownShip> ships;
    ShownShips::List(ships);
    std::optional<ShownShip> nearest;
    for (const ShownShip& ship : ships) {
        const Vec2 place(ship.object->Position());
        const float distance = Distance(point, battle ? place : CopyNear(point, place));
        // `within` shrinks to each ship found, so a later one must be strictly nearer. The battle
        // passes over ships with a map marker, and the map those out of sight.
        if (distance >= within || (battle ? ship.marker != nullptr : !ship.InSightOnMap()))
            continue;
        within = distance;
        nearest = ship;
    }
    return nearest;
}

std::optional<ShownShip> Flagship() {
    std::vector<ShownShip> ships;
    ShownShips::List(ships);
    for (const ShownShip& ship : ships) {
        if (ship.marker && ship.marker->kind == ShipMarker::Kind::Flagship) return ship;
    }
    return std::nullopt;
}

std::optional<Stage> ChooseStage() {
    if (!On || WeatherView::Quality() < 1) return std::nullopt;
    // While a battle is active it alone decides: if the film cannot show a storm, the deck is not
    // tried instead.
    if (BattleWeather::Active) {
        const Camera* film = BattleWeather::Cam();
        if (!film || film->orthographic || !BattleWeather::Storm) return std::nullopt;
        return Stage{*film, PlaceOf(*film), true};
    }
    const Camera* camera = Camera::Main();
    const bool onDeck = camera && FleetCamera::Cine && !camera->orthographic &&
                        !BattleScreen::Active() && !WeatherView::InPort();
    const std::optional<Vec2> fleet = FleetPlace();
    // On deck the distances are measured from the fleet, not from the camera as in the film.
    if (!onDeck || !fleet || !WeatherView::On || !(WeatherView::Have || Test)) return std::nullopt;
    return Stage{*camera, *fleet};
}

std::string WhyIdle() {
    if (!On) return "off";
    if (WeatherView::Quality() < 1) return "off on low quality";
    return BattleWeather::Active ? "battle: no thunder" : "hidden";
}

enum class Request { None, Bolt, ShipHit };
// Holds one wish at a time. It waits through battles and hidden frames until a frame on deck takes
// it.
Request request = Request::None;

class Storm final : public Component {
    int UpdateOrder() const override { return SkyUpdateOrder; }

    void LateUpdate() override {
        const Stopwatch drawing;
        // The two stages differ in scale and place, so a strike or fire cannot pass from one to
        // the other. Forgetting the slot makes the new stage roll at once.
        if (std::exchange(wasBattle, BattleWeather::Active) != BattleWeather::Active) {
            Off();
            lastSlot.reset();
        }
        if (const std::optional<Stage> stage = ChooseStage()) {
            const std::int64_t slot = SlotNow();
            // One roll for a new slot, however many frames it lasts. Slots that passed unseen are
            // not made up for.
            if (std::exchange(lastSlot, slot) != slot) RollSlot(*stage);
            // This comes after the roll, so a forced strike replaces one that the slot has just
            // started.
            if (!stage->battle && request != Request::None) Force(*stage);
            Draw(*stage);
            Diag = Describe(*stage);
        } else {
            Off();
            Diag = WhyIdle();
        }
        if (BattleWeather::Active) BattleWeather::AddFrame(drawing.Seconds(), false);
    }

    void Off() {
        strike.reset();
        fire.reset();
        Defaults();
    }

    void FindCells(const Stage& stage) {
        if (stage.battle || Test) {
            cells = stage.battle ? BattleField(stage.viewer) : TestCells(stage.viewer);
            // These cells follow the viewer and are made anew at each roll. Forgetting the version
            // makes the server's grid load again afterwards, even if it has not changed.
            cellsVersion.reset();
        } else if (std::exchange(cellsVersion, WeatherNet::GridVer) != WeatherNet::GridVer) {
            cells = StormCells();
        }
        CellsNow = Count(cells);
    }

    void RollSlot(const Stage& stage) {
        FindCells(stage);
        const float chance = Test && !stage.battle ? FlashChanceTest : FlashChance;
        const std::optional<Flash> flash =
            NearestFlash(cells, *lastSlot, {stage.viewer, chance, stage.Scale(), !stage.battle});
        if (!flash || (strike && strike->Age() < LeastGapSec)) return;

        // Draws 1 to 3 chose the flash and its place, and 5 to 8 shape its pulses. Reusing one of
        // those here would tie the bolt to them.
        const bool bolt =
            flash->distance < BoltRange * stage.Scale() && U(flash->hash, 4) < BoltShare;
        // With a share of 0.4 for bolts and 0.12 for hits, about 5 in 100 flashes within reach
        // look for a ship. If none is near enough, the bolt still falls.
        const bool hits = bolt && ShipHits && (!stage.battle || BattleShipHits) &&
                          U(flash->hash, 9) < ShipHitShare;
        StartStrike(stage, *flash, bolt,
                    hits ? NearestShip(flash->point, ShipHitR * stage.Scale(), stage.battle)
                         : std::nullopt);
    }

    // The player's own ship takes a forced hit, or else the nearest.
    void Force(const Stage& stage) {
        // The wish is cleared whatever comes of it. With ShipHits off, a wished hit becomes a
        // plain bolt.
        const bool hits = std::exchange(request, Request::None) == Request::ShipHit && ShipHits;
        std::optional<ShownShip> ship;
        if (hits) ship = Flagship();
        if (hits && !ship) ship = NearestShip(stage.viewer, Infinity, false);
        const auto hash = NightLights::Hash(static_cast<std::uint32_t>(Time::UnscaledNow() * 1000));
        // A random bearing, at 60 to 180 units from the viewer; a draw of 0.5 gives 120.
        const Vec2 nearby =
            Normalized(Vec2(U(hash, 2), U(hash, 3)) - 0.5f) * (U(hash, 4) * 120 + 60);
        const Vec2 point = ship ? Vec2(ship->object->Position()) : stage.viewer + nearby;
        StartStrike(stage, {point, Distance(stage.viewer, point), hash}, true, ship);
    }

    void StartStrike(const Stage& stage, const Flash& flash, bool withBolt,
                     const std::optional<ShownShip>& ship) {
        strike = Strike{flash};
        // The fire is lit before the test for bolts, so it burns even when they are switched off.
        // A strike without a ship leaves an older fire alone.
        if (ship) fire.emplace(*ship, flash.hash);
        if (!withBolt || !Bolts) return;
        const float cloudBase = WeatherView::LayerHeights(stage.Size()).x * BoltTop;
        strike->bolt.emplace(flash.hash, cloudBase, ship ? MastHeight(*ship, stage.Size()) : 0);
        // Keeping the ship lets the bolt's foot follow it while both move.
        if (ship) strike->ship = ship->object;
    }

    void Draw(const Stage& stage) {
        if (strike && strike->Age() > StrikeSec) strike.reset();
        if (fire && !fire->Burning()) fire.reset();
        // The globals outlast a frame, so they are cleared first and set again only while a strike
        // shines.
        Defaults();
        glows.Clear();
        glows.Limit(MaxQuads);
        if (fire) fire->Draw(glows);
        if (strike) DrawStrike(stage);

        // These values go with this batch alone and leave the shader globals as they are.
        alwaysLit.Set("_NLamp", Vec4(1, Time::Now(), 1, 1));
        alwaysLit.Set("_NLamp2", Vec4(1, LargestGlowPx, DpiScale(), 0));
        glows.Draw(stage.camera, &alwaysLit);
    }

    void DrawStrike(const Stage& stage) {
        const float brightness = strike->Brightness();
        if (brightness <= 0.002f) return;
        const Flash& flash = strike->flash;
        // The fleet may cross the seam while it lasts.
        const Vec2 point = stage.battle ? flash.point : CopyNear(stage.viewer, flash.point);

        if (Flashes) {
            const Vec2 centre = stage.battle ? stage.viewer : WeatherView::SkyCentre(stage.camera);
            const float far = flash.distance / (FlashRange * stage.Scale());
            // On the map, a flash at the full range of 1700 lights a radius of 80 + 510 = 590, at
            // 0.75 * 0.55, or about 0.41, for a brightness of 1. Overlapping pulses count for no
            // more than 1.2.
            ShaderGlobals().Set(
                "_WxFl", Vec4(point - centre, FlashR0 * stage.Scale() + flash.distance * FlashRk,
                              FlashK * Min(brightness, 1.2f) * Lerp(1, FlashFarK, far)));
            ShaderGlobals().Set("_WxFlC", Vec4(FlashColor.r, FlashColor.g, FlashColor.b, 0));
        }
        if (strike->bolt && brightness > 0.01f) {
            const Vec2 foot = strike->ship ? Vec2(strike->ship->Position()) : point;
            strike->bolt->Draw(glows, {foot, SeaLevelZ}, stage.Size(),
                               Min(brightness, 1) * BoltBright);
        }
    }

    std::string Describe(const Stage& stage) const {
        const std::string shown = !strike ? "" : strike->bolt ? "bolt" : "flash";
        if (stage.battle) return "battle: " + (strike ? shown : fire ? "fire" : "thunder");
        return Format("{0}cells {1}", Test ? "test, " : "", CellsNow) +
               (strike ? ", " + shown : "") + (fire ? ", fire" : "");
    }

    std::vector<Cell> cells;
    // The grid version that the cells came from, or empty if they were made round the viewer.
    std::optional<int> cellsVersion;
    std::optional<std::int64_t> lastSlot;
    bool wasBattle = false;

    std::optional<Strike> strike;
    std::optional<ShipFire> fire;
    NightLights::GlowBatch glows{"ThunderGlow", 0};
    ShaderValues alwaysLit;
};

Handle<Storm> inst;

}  // namespace

void ForceBolt() {
    // A ship hit that is already waiting is not weakened to a plain bolt.
    if (request == Request::None) request = Request::Bolt;
}

void ForceShipHit() {
    request = Request::ShipHit;
}

void Defaults() {
    ShaderGlobals().Set("_WxFl", Vec4(0));
    ShaderGlobals().Set("_WxFlC", Vec4(0));
}

void Boot() {
    BootOnce(inst, "Thunder");
}

}  // namespace Korvane::Thunder
