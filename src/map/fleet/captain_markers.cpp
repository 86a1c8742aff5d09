/*
 * Matches the markers in the scene to the captains listed in the world, frame by frame. Each
 * captain found has a marker made or reused, stamped with the frame's number and put at the copy
 * of its position nearest the fleet. Whatever lacks the stamp at the end is destroyed, so nobody
 * has to report that a captain has left. Marks are drawn in the map view alone.
 */
#include "map/fleet/captain_markers.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/fleets/fleet_filter.h"
#include "map/player_seat.h"
#include "model/access.h"
#include "online/contacts.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"

namespace Korvane {
namespace {

constexpr int MarkSortingOrder = 12;

constexpr Color PirateRed{0.85f, 0.08f, 0.08f};

struct Look {
    std::string name;
    Color tint;
    int sortingOrder;
    float scale = 1;  // of the player's flagship
};

// A fleet that the server reports is known only by its flag and culture, and is named by its key,
// which stays while its captain's name may repeat. It is drawn at the flagship's size.
Look ContactLook(const Captain& captain, const Contact& contact) {
    return {"Contact_" + std::to_string(contact.key),
            captain.isPirate ? PirateRed : Access::CultureColor(captain.culture) * 0.9f, 8};
}

// The world's own traders, which are many, are drawn smallest.
Look LookOf(const Captain& captain) {
    constexpr Color CaravanBlue{0.4f, 0.9f, 1};
    constexpr float TraderScale = 0.6f;
    constexpr float ArmedScale = 0.7f;
    // Asked first, so a contact gets the contact's look and size even if it is a pirate. Below,
    // too, the first match wins: a pirate is drawn as one whatever else it is.
    if (const Contact* contact = Remote::ContactOf(captain)) return ContactLook(captain, *contact);
    if (captain.isPirate) return {"Pirate_" + captain.name, PirateRed, 9, ArmedScale};
    if (captain.isNavy)
        return {"Navy_" + captain.name, Access::CultureColor(captain.culture), 9, ArmedScale};
    if (captain.IsCaravan()) return {"Caravan_" + captain.name, CaravanBlue, 9, ArmedScale};
    return {"Bot_" + captain.name, Access::CultureColor(captain.culture) * 0.9f, 8, TraderScale};
}

bool UnderWay(const Captain& captain) {
    // A contact counts as under way whatever its port and state say; other captains must have
    // neither a port nor the docked state.
    if (Remote::ContactOf(captain)) return true;
    return captain.dockedPort.empty() && captain.state != CaptainState::Docked;
}

}  // namespace

void CaptainMarkers::OnCreate() {
    marks = SpritePool(Object(), "Mark", ShipMarker::Picture().texture, MarkSortingOrder);
}

void CaptainMarkers::LateUpdate() {
    if (const WorldSim* sim = WorldSim::I; sim && sim->Player) {
        const bool inPort = PlayerInPort();
        for (const CaptainPtr& captain : sim->Captains) {
            if (captain == sim->Player) continue;
            ShipMarker& marker = MarkerFor(captain);
            marker.SetShown(UnderWay(*captain),
                            inPort || FleetFilter::Hides(*captain, *sim->Player));
            marker.Place(FleetCamera::Nearest(captain->pos), captain->heading);
        }
        if (!FleetCamera::Cine) DrawMarks(*sim);
    }
    marks.Finish();
    // Must follow the loop, which stamps the entries. It runs without a world too, and then no
    // entry has been stamped and all the markers go.
    DropUnlisted();
}

ShipMarker& CaptainMarkers::MarkerFor(const CaptainPtr& captain) {
    // Makes an empty entry for a captain not seen before. The stamp comes ahead of the early
    // return, or a reused marker would be dropped at the end of the frame.
    Entry& entry = entries[captain.get()];
    entry.listedIn = Time::FrameCount();
    if (entry.marker && entry.marker->GetCaptain() == captain) return *entry.marker;

    // A new captain may have been given the address of one who has gone.
    if (entry.marker) entry.marker->Object().Destroy();
    // The look is read once, as the marker is made; later frames change just its visibility and
    // place.
    const Look look = LookOf(*captain);
    SceneObject& object = SceneObject::Create(look.name, &Object());
    entry.marker = object.Add<ShipMarker>(ShipMarker::Kind::Other, 0, captain);
    entry.marker->Sprite().SetColor(look.tint);
    entry.marker->Sprite().sortingOrder = look.sortingOrder;
    entry.marker->SetScale(look.scale);
    return *entry.marker;
}

void CaptainMarkers::DropUnlisted() {
    std::erase_if(entries, [](const auto& keyed) {
        const Entry& entry = keyed.second;
        if (entry.listedIn == Time::FrameCount()) return false;
        // The marker may already have gone by another way, which leaves its handle empty.
        if (entry.marker) entry.marker->Object().Destroy();
        return true;
    });
}

void CaptainMarkers::DrawMarks(const WorldSim& sim) {
    for (const Mark& mark : sim.marks) {
        // The size comes from the world's clock alone, so all marks share it in a frame, while
        // each gives its own colour.
        marks.Place(FleetCamera::Nearest(mark.pos),
                    ShipMarker::PictureLength * Mark::ScaleAt(sim.seconds),
                    mark.ColorAt(sim.seconds));
    }
}

}  // namespace Korvane
