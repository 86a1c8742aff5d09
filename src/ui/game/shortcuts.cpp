/*
 * Turns key presses on the game screen into actions, all of them starting from ReadShortcuts. It
 * reads the keys that need no switch first, and goes on to the developers' keys only while
 * DevelopmentKeys is set; some of those depend on whether the player is docked. Requests that can
 * be refused go through Do, which shows the reason as a toast, while the other keys change the
 * simulation or the screen's state directly. Wherever a developer's key moves the player into or
 * out of a port, ForgetWeighing runs before the call into Ports.
 */
#include "ui/game/shortcuts.h"

#include "core/development_build.h"
#include "core/format.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/gold.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/actions.h"
#include "online/remote.h"
#include "simulation/core/experience.h"
#include "simulation/core/oars.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/player_attack.h"
#include "ui/game/battle_reward.h"
#include "ui/game/modal.h"
#include "ui/game/port/leaving.h"
#include "ui/game/switches.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

using Input::Pressed;

constexpr float AttackPenalty = 40;

// Scans the ports once and keeps the closest that qualifies. Of two at the same distance the first
// stays, since only a strictly shorter distance replaces it. Null when no port qualifies, so
// callers must check.
const PortData* NearestKnownPort(bool mustBeOpen) {
    const Seat& seat = MySeat();
    const PortData* nearest = nullptr;
    for (const PortData& port : Sim().ports) {
        const PortView& view = seat.View(port);
        if (!view.known || (mustBeOpen && !view.open)) continue;
        if (!nearest || Ports::Dist(seat, port) < Ports::Dist(seat, *nearest)) nearest = &port;
    }
    return nearest;
}

// As if the player had attacked a ship of the nearest port.
void TakePenalty() {
    const PortData* port = NearestKnownPort(false);
    if (!port || (Remote::On && OnlineNoLocalPenalty)) return;
    MySeat().reputation.Penalize(Me(), port->culture, AttackPenalty, Sim().clock);
    // Comes after Penalize, so that access is refreshed with the reputation as it now stands.
    Ports::RefreshAccess(MySeat());
    Say(Format("Attack on a ship of {0}: penalty and reputation drop",
               Access::NationName(port->culture)));
}

// ---- For developers ----

void SailFar() {
    static constexpr std::string_view FarPorts[] = {"goa", "malaca", "manila", "ceuta", "lisboa"};
    static int farIdx = 0;
    Ports::RevealAll(MySeat());
    // The index moves on even when the port is not found, so a missing one does not block the
    // rest: presses 1 to 5 go from goa to lisboa, and the 6th takes goa again.
    const PortData* port = Port(Sim(), FarPorts[farIdx++ % Count(FarPorts)]);
    if (!port) return;
    ForgetWeighing();
    Ports::Sail(MySeat(), *port);
    Say("Test: course for " + port->name);
}

void GrantRiches() {
    AddGold(Me().gold, 20000);
    for (const FameKind kind : {FameKind::Trade, FameKind::Combat, FameKind::Explore}) {
        AddFame(Sim(), Me(), kind, 1500, "debug");
    }
}

void ReadDevelopmentKeysInPort() {
    static constexpr std::pair<Key, Bld> Buildings[] = {
        {Key::Digit0, Bld::None}, {Key::Digit1, Bld::Palace}, {Key::Digit2, Bld::Tavern},
        {Key::Digit3, Bld::Shop}, {Key::Digit4, Bld::Market}, {Key::Digit5, Bld::Yard},
        {Key::Digit6, Bld::Pier}, {Key::Digit7, Bld::View}};
    for (const auto& [key, building] : Buildings) {
        if (Pressed(key)) bld = building;
    }
    // The extra step is the port's own look: with ten samples the value runs from 0 to 10, and (10
    // + 1) % 11 brings it back to 0.
    if (Pressed(Key::T)) artPreview = (artPreview + 1) % (Count(ArtSamples) + 1);
    if (Pressed(Key::L)) {
        bld = Bld::None;
        ForgetWeighing();
        Ports::Leave(MySeat());
    }
}

void ReadDevelopmentKeysAtSea() {
    if (Pressed(Key::G)) SailFar();
    if (const PortData* port = Pressed(Key::P) ? NearestKnownPort(true) : nullptr) {
        ForgetWeighing();
        Ports::Enter(MySeat(), *port);
    }
}

void ReadDevelopmentKeys() {
    // Docked is asked once, so a press of L that leaves the port does not let the sea keys act in
    // the same call.
    Docked() ? ReadDevelopmentKeysInPort() : ReadDevelopmentKeysAtSea();
    if (Pressed(Key::F9)) RunSelfTest();
    if (Pressed(Key::F10)) RunEconomyBatch();
    if (Pressed(Key::F8)) RunLetsPlay();
    if (Pressed(Key::H)) GrantRiches();
    if (Pressed(Key::J)) {
        Do(Actions::RequestNoble());
        Do(Actions::RequestTitle());
        Do(Actions::LaunchCaravan());
    }
    if (Pressed(Key::Y)) Time::Scale = static_cast<float>(Sim().clock.CycleSpeed());
}

}  // namespace

void ReadShortcuts() {
    if (Input::Typing()) return;
    if (Pressed(Key::Escape) && BattleRewardVisible()) ClearBattleReward();
    if (Pressed(Key::F4)) ShowWindMap = !ShowWindMap;
    if (Pressed(Key::R) && !Docked() && OarReady(Me())) Do(Actions::OarBoost());
    if (Pressed(Key::N)) TakePenalty();
    if (DevelopmentKeys) ReadDevelopmentKeys();
}

}  // namespace Korvane::GameUI
