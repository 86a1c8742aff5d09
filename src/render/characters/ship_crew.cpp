/*
 * Puts a crew on a ship's deck as one mesh of boxes and keeps it moving. Work is split between two
 * callers. Tick rebuilds the mesh under the current model, refreshes what is wanted twice a second
 * and re-places the figures when that differs from what is assigned. ForCamera runs before a
 * camera draws, switches the mesh on or off for that camera and steps the animation. They meet in
 * nearFrame: until ForCamera has found a camera near, Tick builds nothing. The studio figure goes
 * through neither and shares only the body and PoseAndUpload.
 */
#include "render/characters/ship_crew.h"

#include "core/log.h"
#include "core/maths.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/fleet/ship_marker.h"
#include "map/player_seat.h"
#include "map/sea/sea_waves.h"
#include "map/ship_scale.h"
#include "model/access.h"
#include "model/avatar_catalog.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/ship.h"
#include "navigation/seat.h"
#include "online/equipped_look.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_visual.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "stage/helm_view.h"
#include "stage/start_views.h"
#include "stage/weather_view.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Korvane {
namespace {

using namespace Deckhands;

// Plain pointers to the ships' crews. The owner constructor adds one and Dispose takes it out, so
// OnCam never reaches a crew that has been destroyed.
std::vector<ShipCrew*> live;
bool hooked = false;

// Which helm-view cards move the captain: at 1 he stands aside with his glass, at 4 the guns
// are manned.
constexpr int HelmCard = 1;
constexpr int GunsCard = 4;

const Captain* PlayerCaptain() {
    return WorldSim::I ? WorldSim::I->Player.get() : nullptr;
}

// Whether a sphere can be in the camera's own picture. A curved deck view culls with a far wider
// projection, for its shaders bend the sea down into view: the sphere grows by as much as they
// lower it, whichever camera the curve is set for.
bool InPicture(const Camera& camera, Vec3 centre, float radius) {
    const Vec3 offset = centre - camera.Object().Position();
    // The sea drops by the distance squared over twice the radius. With a CurveR of 1000, a ship
    // 20 away adds 400 / 2000 = 0.2 to the radius.
    if (FleetCamera::CurveLive()) radius += Dot(offset, offset) / (2 * FleetCamera::CurveR);
    const float ahead = Dot(offset, camera.Object().Forward());
    if (ahead < -radius) return false;
    const float tall = std::tan(camera.fieldOfView / 2 * DegToRad);
    const float wide = tall * camera.Aspect();
    const auto within = [&](Vec3 axis, float spread) {
        // The exact margin would be radius * sqrt(1 + spread²), and 1 + spread is never less than
        // that. At a spread of 1 it is 2 against 1.41, so a sphere that only touches the edge is
        // kept.
        return std::abs(Dot(offset, axis)) - ahead * spread < radius * (1 + spread);
    };
    return within(camera.Object().Right(), wide) && within(camera.Object().Up(), tall);
}

Geo MakeStudioGeo() {
    Geo g;
    g.ok = true;
    g.capExt = g.capHelm = {Vec3(0), 0, PShow, 0};
    g.bounds = Bounds::Around(Vec3(0, 0, -0.95f), Vec3(3));
    return g;
}

}  // namespace

ShipCrew::ShipCrew(ShipVisual& owner) : sv(&owner) {
    live.push_back(this);
    // One connection serves all crews, for OnCam walks the list itself. Connecting for each crew
    // would step every crew several times over for one camera.
    if (!std::exchange(hooked, true)) Camera::BeforeRender.Connect(&ShipCrew::OnCam);
}

// Neither joins `live` nor has a visual: `sv` stays null. Only the Studio methods may drive this
// figure, for Tick and ForCamera read `sv` without a check.
ShipCrew::ShipCrew(MeshPtr studioMesh) : geo(&StudioGeo()), mesh(std::move(studioMesh)) {
    studio = true;
}

ShipCrew::~ShipCrew() {
    Dispose();
}

// May run twice, once by hand and again from the destructor: the second time there is nothing to
// erase and `mr` is empty. The renderer is asked for through its handle, since it may already have
// gone with the model it hung under.
void ShipCrew::Dispose() {
    std::erase(live, this);
    if (MeshRenderer* renderer = mr.Get()) renderer->Object().Destroy();
    mr = {};
    if (!studio) mesh.reset();
    geo = nullptr;
    builtModel = nullptr;
}

const Geo& ShipCrew::StudioGeo() {
    static const Geo g = MakeStudioGeo();
    return g;
}

MaterialPtr ShipCrew::Mat() {
    // The first result is kept for the whole run, null included, so the ship shader must be loaded
    // before the first crew is built.
    static MaterialPtr mat = [] {
        MaterialPtr made = Material::Create("Game/Ship");
        if (!made) return made;
        Image image(PalN, 1);
        for (int i = 0; i < PalN; ++i) {
            const Color32 c = Palette()[i];
            std::uint8_t* pixel = image.Pixel(i, 0);
            pixel[0] = c.r, pixel[1] = c.g, pixel[2] = c.b, pixel[3] = c.a;
        }
        made->name = "ShipCrew";
        made->SetColor(Color(0.9f, 0.9f, 0.9f, 1));
        // The palette is one row with a pixel to each colour. Nearest filtering keeps neighbouring
        // colours from mixing.
        TexturePtr palette = Texture::Create(std::move(image), Sampling{.filter = Filter::Nearest});
        palette->name = "ShipCrewPalette";
        made->SetTexture(std::move(palette));
        made->Set("_UseTex", 1.0f);
        // The figures mark no pixels as the ship's, so nothing meant for a hull's inside covers
        // them.
        made->state.stencil.reference = 0;
        // The boxes are closed, so their inner faces never show.
        made->state.cull = Cull::Back;
        return made;
    }();
    return mat;
}

const Geo& ShipCrew::GetGeo(const ShipModel& model) {
    static std::map<std::string, Geo, std::less<>> geoCache;
    if (const auto found = geoCache.find(model.name); found != geoCache.end()) return found->second;
    // The entry is made before the build, so a model that fails stays in the cache with ok false
    // and is not tried or logged again. Crews keep pointers to these entries, which hold because a
    // map does not move its elements as it grows.
    Geo& g = geoCache[model.name];
    try {
        std::vector<PartBox> parts;
        for (const ShipPart& part : model.parts)
            parts.push_back({part.node, part.mesh->GetBounds()});
        const auto text =
            Resources::Read("Ships/ShipParts_" + model.name, Resources::Need::Optional);
        BuildGeo(parts, model.name, text, g);
    } catch (const std::exception& error) {
        g.ok = false;
        Log::Warn("[ShipCrew] {0}: {1}", model.name, error.what());
    }
    return g;
}

void ShipCrew::ModelBuilt() {
    // Forgetting the model makes the next Tick with a camera near build again, even if the new
    // model lies at the old address.
    builtModel = nullptr;
    assigned = false;
}

bool ShipCrew::Shown() const {
    const MeshRenderer* renderer = mr.Get();
    return renderer && renderer->Enabled();
}

void ShipCrew::Tick(bool on) {
    if (!on) {
        active = false;
        return;
    }
    active = Enabled;
    if (!Enabled) return;

    const int mode = CurMode();
    if (mode >= 0) {
        // The first mode seen is only recorded, for lastMode starts at -1: a ship that has just
        // appeared does not haul. A mode of -1 leaves the last one standing.
        if (lastMode >= 0 && mode != lastMode) haulUntil = Time::Now() + HaulS;
        lastMode = mode;
    }
    const SceneObject* model = sv->ModelRoot();
    if (!model) return;
    // ForCamera marks the frame while drawing, after this tick, so the mark is normally a frame
    // old. Three frames of grace bridge a short gap.
    const bool nearLately = Time::FrameCount() - nearFrame <= 3;
    // The stamp catches a rebuild that kept the same root, and the handle catches a mesh object
    // that was destroyed with the old model.
    if (builtModel != model || builtStamp != sv->BuildStamp() || !mr) {
        if (!nearLately) return;
        Build();
        if (!geo || !geo->ok) return;
    } else if (!nearLately) {
        return;
    }
    if (Time::UnscaledNow() >= nextRefresh) {
        nextRefresh = Time::UnscaledNow() + 0.5;
        Refresh();
    }
    if (!assigned || wantN != aN || wantAct != aAct || wantDress != aDress || wantStyle != aStyle ||
        wantStorm != aStorm || wantAvKey != aAvKey)
        Assign();
}

// Sail changes set the hands hauling: the visual's own mode, else the player's fleet.
int ShipCrew::CurMode() {
    if (sv->ModeFn) return Clamp(sv->ModeFn(), 0, 3);
    const ShipMarker* marker = sv->Object().Get<ShipMarker>();
    if (!marker || marker->kind == ShipMarker::Kind::Other) return -1;
    const Seat* seat = PlayerSeat();
    return seat ? Clamp(seat->fleet.ShownMode(), 0, 3) : -1;
}

void ShipCrew::Build() {
    SceneObject* model = sv->ModelRoot();
    builtModel = model;
    builtStamp = sv->BuildStamp();
    assigned = false;
    if (!model || !sv->Body() || sv->Body()->model.name.empty()) {
        geo = nullptr;
        return;
    }
    geo = &GetGeo(sv->Body()->model);
    if (!geo->ok) return;
    const MaterialPtr material = Mat();
    if (!material) {
        geo = nullptr;
        return;
    }
    if (!mesh) mesh = Mesh::Create({}, "ShipCrewMesh");
    MeshRenderer* renderer = mr.Get();
    if (!renderer) {
        SceneObject& object = SceneObject::Create("ShipCrewMesh", model);
        renderer = &object.Add<MeshRenderer>(mesh, material);
        mr = renderer;
    }
    SceneObject& object = renderer->Object();
    if (object.Parent() != model) object.SetParent(model);
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(Quat(1, 0, 0, 0));
    object.SetLocalScale(1);
    object.layer = model->layer;
    // Hidden until ForCamera finds it assigned and near, so no half-made mesh is drawn.
    renderer->SetEnabled(false);
    // Makes the same Tick refresh its targets before it assigns, rather than place the figures by
    // old ones.
    nextRefresh = 0;
}

// The remembered captain counts only while his marker still stands on this very ship. The pointer
// returned keeps nobody alive, so use it at once and do not store it.
const Captain* ShipCrew::FindCaptain() {
    if (!WorldSim::I) return nullptr;
    if (const CaptainPtr cached = capRef.lock()) {
        const ShipMarker* marker = ShipMarker::Of(*cached);
        if (marker && &marker->Object() == &sv->Object()) return cached.get();
    }
    const ShipMarker* marker = sv->Object().Get<ShipMarker>();
    const CaptainPtr found = marker ? marker->GetCaptain() : nullptr;
    capRef = found;
    return found.get();
}

void ShipCrew::Refresh() {
    RefreshTargets();

    // Wind over the deck, for the cloth and the apparent wind.
    try {
        if (sv->WindFn) {
            const WindSample w = sv->WindFn();
            wFrom = w.from, wStr = w.strength;
        } else {
            const Vec3 p = sv->Object().Position();
            const WindSample w = WeatherView::ShownWind(Vec2(p.x, p.y));
            wFrom = w.from, wStr = w.strength;
            if (LoginScene3D::On() && LoginScene3D::WindStr > 0)
                wStr = std::max(wStr, LoginScene3D::WindStr);
        }
    } catch (const std::exception&) {
        // The last wind stands.
    }
    const float height = StormHsNow();
    // The storm starts at 2.8 m but ends only below 2.5 m. At 2.6 m a storm goes on and a calm
    // stays calm, so waves near the limit do not re-place the sailors at each refresh.
    wantStorm = height >= (wantStorm ? StormHs - 0.3f : StormHs);
}

// Who is aboard: how many, dressed how, doing what.
void ShipCrew::RefreshTargets() {
    float share = 1;
    std::string culture;
    Dress dress = Dress::EuropeanFormal;
    bool dressKnown = false;
    std::optional<AvatarState> avatar;
    bool flagship = false;
    int act = Sailing;
    try {
        const Captain* captain = nullptr;
        if (sv->CrewShareFn) {
            share = sv->CrewShareFn();
        } else {
            ShipPtr ship;
            const Captain* player = PlayerCaptain();
            if (const ShipPtr own = sv->OwnShip()) {
                captain = player;
                ship = own;
                flagship = sv->IsFlagship();
            } else if (sv->WindFn) {
                // Outside a battle, a visual with its own wind is taken to show the player's first
                // ship of the same class.
                if (!BattleScreen::Active() && player) {
                    captain = player;
                    for (const ShipPtr& s : player->ships) {
                        if (s && s->cls == sv->ClassId()) {
                            ship = s;
                            break;
                        }
                    }
                    flagship = ship && !player->ships.empty() && ship == player->ships.front();
                }
            } else {
                captain = FindCaptain();
                if (captain && !captain->ships.empty()) ship = captain->ships.front();
            }
            if (ship) {
                // With no known capacity the share stays 1, a full crew.
                const int cap = CrewCapOf(*ship);
                if (cap > 0) share = static_cast<float>(ship->crew) / static_cast<float>(cap);
            }
        }
        if (!captain && !sv->CrewShareFn && !sv->WindFn) captain = FindCaptain();
        if (captain) {
            culture = captain->culture;
            dress = captain->dress;
            dressKnown = true;
        }
        if (sv->CaptainDressFn) {
            dress = sv->CaptainDressFn();
            dressKnown = true;
        }
        if (AvatarCatalog::WardrobeV1) {
            if (sv->CaptainAvatarFn) {
                avatar = sv->CaptainAvatarFn();
            } else if (flagship) {
                avatar = AvatarCatalog::Equipped();
            }
        }
        if (culture.empty() && sv->CultureFn) culture = sv->CultureFn();
        // The culture settles the dress only when neither a captain nor the visual's own function
        // has.
        if (!dressKnown && !culture.empty() && Access::IsMuslim(culture)) dress = Dress::Eastern;
        if (sv->CrewActFn) {
            act = sv->CrewActFn();
        } else if (sv->WindFn && BattleScreen::Active()) {
            act = BattleStations;
        } else if (flagship && HelmView3D::On && HelmView3D::State == GunsCard) {
            act = BattleStations;
        }
    } catch (const std::exception& error) {
        act = Sailing;
        Log::WarnOnce("[ShipCrew] {0}", error.what());
    }
    // Between exchanges a battle's crews stay where they stood.
    if (CrewSteady && act == Sailing && sv->CrewActFn)
        act = aAct == BattleStations && assigned ? BattleStations : Sailing;

    const int n = geo && geo->ok ? geo->maxFig : MinFigures;
    share = std::isnan(share) ? 1 : Clamp01(share);
    // The captain is always counted and the share applies to the rest. With n = 21, a share of 0.5
    // gives 10 + 1 = 11, and a share of 0 leaves him alone on deck.
    wantN = RoundToInt(share * static_cast<float>(n - 1)) + 1;
    wantAvatar = avatar;
    wantAvKey = avatar ? avatar->Serialize() : "";
    wantDress = dress;
    wantAct = act;
    wantStyle = StyleOf(culture);
}

float ShipCrew::StormHsNow() const {
    // A visual with its own wind takes no storm from the world's sea.
    if (!sv || sv->WindFn) return 0;
    return SeaWaves::RealHeight();
}

float ShipCrew::StormTarget(float height) {
    if (height < StormHs) return 0;
    // Steps to 0.35 at the storm height, then climbs evenly: 2.8 m gives 0.35, 4.15 m gives 0.675,
    // and 5.5 m or more gives 1. The floor of 0.1 avoids a division by zero when the two heights
    // are tuned to be equal.
    return 0.35f +
           0.65f * std::min((height - StormHs) / std::max(StormFullHs - StormHs, 0.1f), 1.0f);
}

void ShipCrew::Assign() {
    if (!geo || !geo->ok || !mesh) return;
    const Geo& g = *geo;
    body.Clear();
    wantAvatar ? body.AddCaptainAvatar(g, *wantAvatar) : body.AddCaptain(g, wantDress);

    // One less than wantN, for the captain has already been added.
    const std::vector<const Slot*> pick =
        PickSlots(g, std::max(wantN - 1, 0), static_cast<Duty>(wantAct), wantStorm, BoardShare);
    const auto style = static_cast<Style>(wantStyle);
    for (int i = 0; i < Count(pick); ++i)
        body.AddSailor(*pick[i], i, style);

    aAvKey = wantAvKey;
    aN = wantN;
    aAct = wantAct;
    aDress = wantDress;
    aStyle = wantStyle;
    aStorm = wantStorm;
    assigned = true;
    // The tilt goes into `sig`, which the pose is filled from, so it must come first. Dividing by
    // 0.35 brings the weight to 1 as soon as a storm has fully set in.
    Balance(Clamp01(sig.stormK / 0.35f));
    PoseAndUpload(true);
    // The figures have just been posed, so ForCamera need not step them again this frame.
    animFrame = Time::FrameCount();
    animT = Time::UnscaledNow();
}

// `whole` rebuilds everything after the body has changed; otherwise only positions are written.
// The short way relies on the box count of the last whole upload, so whoever changes `body` must
// ask for a whole one next, as Assign and StudioSet do.
void ShipCrew::PoseAndUpload(bool whole) {
    if (whole) {
        verts.assign(body.boxes.size() * 8, Vec3(0));
        body.Topology(uvs, tris, geo->star < 0);
    }
    Fill(workT, sig, *geo, body, verts);
    if (!mesh) return;
    if (whole) {
        MeshData& data = mesh->Edit();
        data.Clear();
        data.positions = verts;
        data.uv0 = uvs;
        data.indices = tris;
        mesh->SetBounds(geo->bounds);
    } else {
        std::ranges::copy(verts, mesh->EditPositions().begin());
    }
}

void ShipCrew::OnCam(const Camera& camera) {
    if (live.empty() || camera.target || &camera == StudioCam) return;
    const int frame = Time::FrameCount();
    // Backwards, so that a crew which leaves the list during its own call does not make the loop
    // skip another.
    for (size_t i = live.size(); i-- > 0;)
        live[i]->ForCamera(camera, frame);
}

void ShipCrew::ForCamera(const Camera& camera, int frame) {
    const SceneObject* model = sv->ModelRoot();
    const Vec3 cp = camera.Object().Position();
    bool near = false;
    if (!camera.orthographic && active && Enabled) {
        const Vec3 p = model ? model->Position() : sv->Object().Position();
        const Vec3 d = p - cp;
        const float d2 = Dot(d, d);
        float r = MaxDist;
        // A model drawn larger than the standard scale is seen from proportionally farther: at
        // three times the scale the reach of 45 becomes 135. Beyond eight times MaxDist (64 is 8
        // squared) the scale is not even looked at.
        if (d2 > r * r && d2 <= 64 * r * r && model) {
            const float k =
                std::abs(model->WorldScale().y) / std::max(ShipScale::WorldModelK, 0.01f);
            r *= std::max(k, 1.0f);
        }
        near = d2 <= r * r;
        if (near) nearFrame = frame;
        // Out of the picture she is neither drawn nor posed, though still ready to be.
        if (near && model && geo && geo->ok) {
            const Vec3 centre = model->PointToWorld(geo->bounds.Center());
            const float radius = Length(geo->bounds.HalfSize()) * std::abs(model->WorldScale().y);
            near = InPicture(camera, centre, radius);
        }
    }
    MeshRenderer* renderer = mr.Get();
    if (!renderer) return;
    // Just before each camera draws: so only the perspective cameras near her draw her crew.
    const bool shown = near && assigned && model && builtModel == model;
    if (renderer->Enabled() != shown) renderer->SetEnabled(shown);
    if (!shown) return;

    const double now = Time::UnscaledNow();
    // Several cameras may draw in one frame, but the crew steps once. At RateHz 25 the steps are
    // at least 0.04 s apart.
    if (frame == animFrame || now - animT < 1.0 / std::max(RateHz, 1.0f)) return;
    // After a long time out of sight the first step counts as a quarter of a second at most, so
    // the blends do not jump.
    const float dt = static_cast<float>(std::min(now - animT, 0.25));
    animT = now;
    animFrame = frame;

    MotionStep(dt, now);
    const bool atHelm = sv->IsFlagship() && HelmView3D::On && HelmView3D::State == HelmCard;
    sig.blend = MoveTowards(sig.blend, atHelm ? 1 : 0, dt / std::max(HelmBlendS, 0.05f));
    sig.stormK =
        MoveTowards(sig.stormK, StormTarget(StormHsNow()), dt / std::max(StormBlendS, 0.05f));
    const float storm = Clamp01(sig.stormK / 0.35f);
    const float heavy = Clamp01((sig.stormK - 0.35f) / 0.65f);
    // Work quickens with the weather: 1.25 times the calm pace when stormK is 0.35, 1.7 times at
    // 1, and 0.5 more while hauling. It follows the game's time scale, so a pause stops the work
    // while the blends above go on in real time.
    workT += (1 + 0.25f * storm + 0.45f * heavy + 0.5f * sig.haulK) *
             std::min(dt * std::max(Time::Scale, 0.0f), 0.25f);
    Balance(storm);
    PoseAndUpload(false);
}

void ShipCrew::MotionStep(float dt, double now) {
    const SceneObject& object = sv->Object();
    const Vec3 p = object.Position();
    const Vec3 up = object.Up();
    const float h = (RadToDeg * (std::atan2(up.x, up.y)));
    const double e = now - lastMotionT;
    const ShipMarker* marker = object.Get<ShipMarker>();
    const Seat* seat = marker && marker->kind != ShipMarker::Kind::Other ? PlayerSeat() : nullptr;
    // Very short gaps would magnify small movements into great speeds, and long ones say nothing
    // about now. Outside these limits the smoothed values stand and only the starting point is
    // renewed.
    if (haveMotion && e > 0.02 && e < 0.6) {
        const float ef = static_cast<float>(e);
        const float speed = seat ? seat->fleet.SpeedKm() : Length(p - lastPos) / ef;
        speedSm += (speed - speedSm) * Clamp01(1 - std::exp(-2 * ef));
        const float turn = DeltaAngle(lastHdg, h);
        const float rate = std::abs(turn / ef);
        // Slow turns count as none. From TurnDegS up the lean grows with the rate: 6 degrees a
        // second gives 0.5, and 12 or more gives 1.
        const float k = rate < TurnDegS ? 0 : Sign(turn) * std::min(rate / 12, 1.0f);
        sig.turnK = MoveTowards(sig.turnK, k, 2 * dt);
    } else if (!haveMotion) {
        // Starts far above WatchSpeed, so a ship just come into view is not taken for one at rest.
        // Lying still, she needs about four seconds to fall below 0.04.
        speedSm = 99;
    }
    lastPos = p;
    haveMotion = true;
    lastHdg = h;
    lastMotionT = now;

    const bool still = speedSm < WatchSpeed || (sv->WindFn && !BattleScreen::Active());
    sig.dockK = MoveTowards(sig.dockK, still ? 1 : 0, dt / 1.2f);
    sig.haulK = MoveTowards(sig.haulK, Time::Now() < haulUntil ? 1 : 0, dt / 0.4f);

    const float a = (DegToRad * (DeltaAngle(h, wFrom)));
    const float g = Clamp01(wStr / 0.6f);
    const float tx = -g * std::sin(a);
    // Wind from dead ahead blows aft along the deck. The extra 0.25 is the ship's own headway,
    // which fades as she comes to rest.
    const float ty = -0.25f * (1 - sig.dockK) - g * std::cos(a);
    sig.windX = MoveTowards(sig.windX, tx, 1.5f * dt);
    sig.windY = MoveTowards(sig.windY, ty, 1.5f * dt);
}

// Holds the figures partly upright against the ship's heel.
void ShipCrew::Balance(float stormW) {
    // Set first, so that each early return below leaves the figures square to the deck.
    sig.qBal = Quat(1, 0, 0, 0);
    const SceneObject* model = sv ? sv->ModelRoot() : nullptr;
    if (!model || !geo) return;
    const Quat R = AngleAxis(ShipVisual::Tilt, Vec3(1, 0, 0)) * sv->Object().Rotation();
    const Vec3 u = glm::inverse(model->Rotation()) * (R * Vec3(0, 0, -1));
    // Brings the world's up into the frame the figures are built in, mirrored by `star` and with z
    // pointing up.
    Vec3 v(u.x * geo->star, u.y, -u.z);
    const float len2 = Dot(v, v);
    if (len2 < 1e-8f) return;
    v = len2 > 1e-10f ? v / std::sqrt(len2) : Vec3(0);
    const float a = Degrees(std::acos(Clamp(v.z, -1.0f, 1.0f)));
    // Beyond this the figures simply go with the deck.
    if (a > MaxBalanceDeg) return;
    // In a calm they make good 0.45 of the heel, in a storm 0.8: of 10 degrees, 4.5 or 8.
    const float k = Clamp01(BalanceK + BalanceStormK * stormW);
    const Vec3 w = Slerp(Quat(1, 0, 0, 0), FromToRotation(Vec3(0, 0, 1), v), k) * Vec3(0, 0, 1);
    sig.qBal = FromToRotation(Vec3(0, 0, 1), w);
}

bool ShipCrew::StudioSet(const std::optional<AvatarState>& look) {
    if (!mesh || !geo) return false;
    body.Clear();
    body.AddCaptainAvatar(*geo, look.value_or(AvatarState{}));
    workT = 0;
    PoseAndUpload(true);
    studioReady = true;
    return true;
}

// `t` is the time to pose at, not a step. The second wind stays between -0.14 and -0.28 times
// `sway`, so it changes in strength but not in direction.
void ShipCrew::StudioStep(float t, float breath, float sway) {
    if (!studioReady || !mesh) return;
    sig.showBreath = breath;
    workT = t;
    sig.windX = 0.14f * sway * std::sin(0.45f * t);
    sig.windY = -0.28f * sway * (0.75f + 0.25f * std::sin(0.8f * t + 1));
    PoseAndUpload(false);
}

void ShipCrew::StudioRelease() {
    body.Clear();
    mesh.reset();
    geo = nullptr;
    studioReady = false;
}

}  // namespace Korvane
