/*
 * Joins ships to the rest of the game: it gives each new marker a model, and answers the sky,
 * water, shore and settings when they ask about the ships shown. InstallShips makes the
 * connections, and the callbacks then walk ShipVisual::All() or read the marker when called, so no
 * list of ships is kept here. A visual may have no model at a given moment, and the walks skip it.
 * Flag, nation and class are worked out from the marker's captain and ship, with defaults for a
 * marker that has neither.
 */
#include "render/ships/ships_install.h"

#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/fleet/ship_marker.h"
#include "map/geo/globe_shading.h"
#include "map/player_seat.h"
#include "model/access.h"
#include "model/captain.h"
#include "online/contacts.h"
#include "online/remote.h"
#include "render/ships/screen_size.h"
#include "render/ships/ship_guns.h"
#include "render/ships/ship_lights.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_show.h"
#include "render/ships/ship_smooth.h"
#include "render/ships/ship_viewer.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"
#include "render/ships/wake_material.h"
#include "render/sky/night_lights.h"
#include "stage/ship_water.h"
#include "ui/kit/settings.h"

namespace Korvane {
namespace {

// A pirate of the server's flies red pennants, one that the game's own world sails black ones;
// the ensign over both is the skull and bones.
constexpr Color PirateRed{0.85f, 0.08f, 0.08f};
constexpr Color PirateBlack{0.08f, 0.08f, 0.08f};
// In metres; InSight scales it to the map's units.
constexpr float ReachM = 160;  // of a ship and the near part of her wake

// The captain whose colours a marker's ship wears: a caravan's are her owner's.
CaptainPtr FlagOfficer(const ShipMarker& marker) {
    const CaptainPtr captain = marker.GetCaptain();
    // The owner is held weakly, so a caravan whose owner is gone yields null, and the callers fall
    // back to their default colours.
    return captain && captain->IsCaravan() ? captain->owner.lock() : captain;
}

std::string NationOf(const ShipMarker& marker) {
    const CaptainPtr captain = FlagOfficer(marker);
    if (!captain) return "portuguese";
    // What the server says comes before the captain's own record, so even a pirate contact flies
    // the nation given there.
    if (const Contact* contact = Remote::ContactOf(*captain))
        return std::string(contact->FlagNation());
    return captain->isPirate ? "pirate" : captain->culture;
}

Color FlagOf(const ShipMarker& marker) {
    const CaptainPtr captain = FlagOfficer(marker);
    if (captain && captain->isPirate) return Remote::ContactOf(*captain) ? PirateRed : PirateBlack;
    return Access::CultureColor(captain ? captain->culture : "portuguese");
}

std::string ClassOf(const ShipMarker& marker) {
    if (const ShipPtr ship = marker.GetShip()) return ship->cls;
    // Without a ship to ask, the class is guessed from the flag, so that the marker still gets a
    // model.
    return NationOf(marker) == "pirate" ? "sloop" : "caravel";
}

// The world holds a hundred fleets, and those out of sight need no model.
bool InSight(const ShipMarker& marker) {
    // Kinds other than `Other` count as in sight wherever the picture is, and so keep their
    // models.
    return marker.kind != ShipMarker::Kind::Other ||
           NearPicture(marker.Object().Position(), ReachM * ShipScale::WorldModelK);
}

// Passes on to the wake what the server says of a contact.
class ContactWake final : public Component {
    void LateUpdate() override {
        // The object must carry both a ShipWake and a ShipMarker, as neither is checked.
        // AttachModel adds this component to a marker's object after attaching the visual that
        // brings the wake.
        ShipWake& wake = *Object().Get<ShipWake>();
        const CaptainPtr captain = wake.Active ? Object().Get<ShipMarker>()->GetCaptain() : nullptr;
        const Contact* contact = captain ? Remote::ContactOf(*captain) : nullptr;
        if (!contact) return;
        // The contact carries a running count, and any change in it cuts the wake once, however
        // many cuts it stands for. While the wake is inactive the count is not read, so a change
        // made meanwhile takes effect afterwards.
        if (std::exchange(cuts, contact->wakeCuts) != contact->wakeCuts) wake.Cut();
        // A contact that does not say whether it rows leaves the wake as it was.
        wake.Oared = contact->Rows().value_or(wake.Oared);
    }

    int cuts = 0;
};

void AttachModel(ShipMarker& marker) {
    marker.Sprite().hidden = true;
    // The marker is bound by reference, not copied, so each question is answered from its state at
    // that moment. The marker must therefore outlive the visual that holds these callbacks.
    const auto ask = [&marker](auto question) {
        return std::bind_front(question, std::cref(marker));
    };
    ShipVisual& visual =
        ShipVisual::Attach(marker.Object(), ask(ClassOf), ask(FlagOf), ask(InSight), ask(NationOf));
    if (marker.kind != ShipMarker::Kind::Other) return;
    marker.Object().Add<ContactWake>();
    visual.SailColorOverride = [&marker] {
        // Read at each call, so a change of the setting or of the nation shows without attaching
        // the model again. An empty result means no override.
        const bool black = ShipVisual::PirateBlackSails && NationOf(marker) == "pirate";
        return black ? std::optional(ShipVisual::PirateSail) : std::nullopt;
    };
}

const ShipLights::Pts* LampPointsOf(const ShownShip& ship) {
    const ShipVisual* visual = ship.object->Get<ShipVisual>();
    // Null stands for a missing visual, a missing body or a model without lamp points, and both
    // callers treat these alike.
    return visual && visual->Body() ? ShipLights::For(visual->Body()->model) : nullptr;
}

void ConnectSky() {
    ShownShips::List.Connect([](std::vector<ShownShip>& ships) {
        for (const ShipVisual* visual : ShipVisual::All()) {
            SceneObject* model = visual->ModelRoot();
            if (!model) continue;
            // The address stays the same for as long as the visual lives, so a ship keeps her seed
            // from frame to frame.
            const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(visual));
            ships.push_back({&visual->Object(), model, visual->Object().Get<ShipMarker>(),
                             visual->Hull().HullLenM, visual->Hull().HullBeamM, seed});
        }
    });
    ShownShips::Lamps.Connect([](const ShownShip& ship, const LampRequest& request, auto& lamps) {
        if (const auto* points = LampPointsOf(ship))
            ShipLights::Lamps(lamps, *points, *ship.model, ship.seed, request);
    });
    ShownShips::AnchorsOf.Connect([](const ShownShip& ship) {
        const auto* points = LampPointsOf(ship);
        return points ? std::optional<ShownShips::Anchors>(*points) : std::nullopt;
    });
}

// The hull of a distant ship is one piece, which the sea simply covers.
std::vector<ShipWater::Bottom> Bottoms() {
    std::vector<ShipWater::Bottom> bottoms;
    for (const ShipVisual* visual : ShipVisual::All()) {
        const SceneObject* model = visual->ModelRoot();
        // The model is tested first, because the body is used without a check of its own. Detail
        // levels are ordered, so this drops those coarser than `Near`.
        if (!model || visual->Body()->GetDetail() < ShipBody::Detail::Near) continue;
        const HullBody& hull = visual->Hull();
        const float scale = model->WorldScale().y;
        // The middle of the hull, half its length and its depth, all in scene units: a 24 m hull
        // at a scale of 0.5 gives a half length of 6. Load deepens the draught.
        bottoms.push_back({model->PointToWorld({0, hull.hullMidY, 0}), scale * hull.HullLenM / 2,
                           scale * (hull.DrawnDraughtM + hull.LoadSinkM)});
    }
    return bottoms;
}

void ApplySettings(const VisualProfile& profile) {
    // These are statics shared by all ships, so one profile holds for the whole scene.
    ShipVisual::PirateBlackSails = profile.ships.pirateBlackSails;
    ShipPaint::PremiumSkinsOn = profile.ships.premiumSkins;
    ShipGuns::ChaserDecor = profile.ships.chaserDecor;
    ShipRig::RigDamageOn = profile.ships.rigDamageOn;
    ShipRig::RigDamageGain = profile.ships.rigDamageGain;
}

// What is done once a frame for all ships together.
class ShipsStep final : public Component {
    void Update() override {
        ShaderGlobals().Set("_ShipNight", NightLights::On ? NightLights::Night : 0);
        ShipViewer::Tick();
        Seat* seat = ShipShow::Active ? PlayerSeat() : nullptr;
        // Start runs once, when the show becomes active with a seat to show. Losing either clears
        // `showing`, so the next time starts afresh.
        if (seat && !showing) ShipShow::Start(*seat);
        if (seat) ShipShow::Tick(*seat);
        showing = seat != nullptr;
    }

    bool showing = false;
};

}  // namespace

void InstallShips() {
    SceneObject::Create("Ships").Add<ShipsStep>();
    ShipVisual::SetSmoothNormOn(true);
    ShipWater::Bottoms.Connect(Bottoms);
    static bool connected = false;
    // What stands above runs at every call, such as creating the "Ships" object; what follows runs
    // once in the program's life, or a second call would give each new marker two models.
    if (std::exchange(connected, true)) return;

    GameSettings::FollowVisual(ApplySettings);
    ConnectSky();
    Geo::PublishShoreShips.Connect(Wakes::ShoreFlush);
    ShipMarker::Created.Connect(AttachModel);
    ShipMarker::SmoothedPosition.Connect([](const ShipMarker& marker) {
        const ShipSmooth* smooth = marker.Object().Get<ShipSmooth>();
        // A ship without smoothing gives no position, which leaves the choice to the one who asks.
        return smooth ? smooth->ShownPos() : std::nullopt;
    });
}

}  // namespace Korvane
