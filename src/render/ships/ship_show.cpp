/*
 * Runs the ship viewer by rebuilding the player's fleet around one class. Start puts her to sea;
 * after that Tick, once a frame, renews her stores and hull and reads the keys. Every change of
 * class goes through Step, which moves Index and has ApplyFleet replace the ship. Fleet fixes the
 * list of classes at its first call.
 */
#include "render/ships/ship_show.h"

#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/escort.h"
#include "model/captain.h"
#include "model/geo_math.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "navigation/seat.h"
#include "render/ships/ship_model.h"

namespace Korvane::ShipShow {
namespace {

// Off Algiers.
constexpr float StartLat = 37.4f;
constexpr float StartLon = 4.6f;
constexpr Vec2 StartPos{GeoMath::XOfLon(StartLon), GeoMath::YOfLat(StartLat)};
// Multiplied by the escort's index, so the third sails 186 behind.
constexpr float Spacing = 62;  // between her escorts, behind her

bool cineOnce = false;  // after that, the camera is the developer's to choose

// Replaces the whole list of ships, so nothing of the last one carries over. A class that is not
// found gets a crew of 40.
void ApplyFleet(Seat& seat) {
    Captain& player = *seat.captain;
    const ShipClass* shipClass = Eco::Ship(Current());
    player.ships = {std::make_shared<Ship>(
        Ship{.cls = Current(), .name = Current(), .crew = shipClass ? shipClass->crew : 40})};
    player.gold = 1'000'000;
    for (int skill = 0; skill < Skills::Count; ++skill) {
        const auto which = static_cast<Skill>(skill);
        player.skills.v[which] = player.skills.CapOf(which);
    }
    seat.fleet.SetShips(1);
    // exchange reports the old value while setting the flag, so only the first ship shown turns
    // the cinematic camera on.
    if (!std::exchange(cineOnce, true)) FleetCamera::Cine = true;
    seat.Say(
        "Ship test: one ship. Tap the sea to sail there; 'Onboard' gives the cinematic view; "
        "scroll / arrows / Prev-Next change the ship.");
}

void PrepareEscorts() {
    for (Component* component : Scene::Components()) {
        if (auto* escort = dynamic_cast<Escort*>(component))
            escort->distanceBehind = escort->index * Spacing;
    }
}

void Step(Seat& seat, int classes) {
    // FloorMod wraps both ways: one step back from 0 in a list of five lands on 4.
    Index = FloorMod(Index + classes, Count(Fleet()));
    ApplyFleet(seat);
}

}  // namespace

const std::vector<std::string>& Fleet() {
    static const std::vector<std::string> fleet = [] {
        std::vector<std::string> classes;
        for (const ShipClass& shipClass : Eco::Ships()) {
            if (Resources::Exists(ShipModel::PathOf(Eco::Model(shipClass.id))))
                classes.push_back(shipClass.id);
        }
        // Keeps the list from being empty, since Current and Step divide by its length.
        if (classes.empty()) classes.emplace_back("galleass_t");
        return classes;
    }();
    return fleet;
}

const std::string& Current() {
    return Fleet()[FloorMod(Index, Count(Fleet()))];
}

void Start(Seat& seat) {
    ApplyFleet(seat);
    PrepareEscorts();
    seat.Current = nullptr;
    seat.captain->dockedPort.clear();
    seat.captain->pos = StartPos;
    seat.fleet.ResetTrail(StartPos);
}

void Next(Seat& seat) {
    Step(seat, 1);
}

void Prev(Seat& seat) {
    Step(seat, -1);
}

void Tick(Seat& seat) {
    Captain& player = *seat.captain;
    SetSupplies(player, MaxSupplyDaysFor(player));
    for (const ShipPtr& ship : player.ships)
        ship->hull = 1;
    // Stepping comes last because it replaces the ships that the loop above walks through.
    // Returning here means that one frame never steps both ways.
    if (Input::Pressed(Key::Right) || Input::Pressed(Key::PageDown)) return Next(seat);
    if (Input::Pressed(Key::Left) || Input::Pressed(Key::PageUp)) Prev(seat);
}

}  // namespace Korvane::ShipShow
