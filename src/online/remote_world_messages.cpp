// The messages that steer the link itself. Those that only fill the mirror are in mirror.cpp.
//
// The battle's and the arena's messages are taken by battle/live.
#include "online/remote_world.h"

#include "core/log.h"
#include "core/text.h"
#include "online/developer_link.h"
#include "online/switches.h"
#include "protocol/command_lines.h"
#include "simulation/core/human_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

// Registers the handlers for developer lines and for the steps of signing in: an issued account,
// the server's yes or no, the welcome and the pongs. The longer answers are left to the On...
// methods below.
void RemoteWorld::ListenToSignIn() {
    for (const char* prefix : {"god_", "promo_", "port_ovr|"}) {
        dispatcher.OnPrefix(prefix,
                            [](std::string_view line) { return DeveloperLink::Take(line); });
    }
    dispatcher.OnMessage<Wire::Reboot>([this](const Wire::Reboot& notice) {
        // The seconds left become a moment on the local clock, so a countdown needs no further
        // messages: a notice of 90 at clock 1000 gives 1090. Zero or less takes an announced
        // restart back.
        session.rebootEnd = notice.seconds > 0 ? clock.Seconds() + notice.seconds : -1;
    });
    dispatcher.OnMessage<Wire::AccountIssued>([this](const Wire::AccountIssued& issued) {
        // Failing to store the account only warns. The sign-in line goes out either way.
        if (!TakeAccount({issued.id, issued.secret})) {
            Log::Warn("[Online] the account could not be stored, and lasts only for this run");
        }
        Cmd(AuthLine());
    });
    dispatcher.OnMessage<Wire::AuthOk>([this](const Wire::AuthOk&) { OnSignedIn(); });
    dispatcher.OnMessage<Wire::AuthError>(
        [this](const Wire::AuthError& error) { OnRefused(error.reason); });
    dispatcher.OnMessage<Wire::Kicked>([this](const Wire::Kicked&) { OnPushedOut(); });
    dispatcher.OnMessage<Wire::Welcome>([this](const Wire::Welcome&) {
        // OnSnapshot counts the captain as in the world only once this is set.
        session.welcomed = true;
        session.hadSession = true;
    });
    dispatcher.OnMessage<Wire::Pong>([this](const Wire::Pong& pong) { OnPong(pong); });
}

void RemoteWorld::ListenToSlots() {
    // The handlers capture the SlotChoice itself through this reference, not the local name, so
    // they may run long after this function has returned.
    SlotChoice& slots = session.slots;
    dispatcher.OnMessage<Wire::UsedNames>([&slots](const Wire::UsedNames& used) {
        // Each message carries the whole list and replaces the old one. A lookup has to lower its
        // name too, as "Anna" is held as "anna".
        slots.Used.clear();
        for (const std::string& name : used.names) {
            slots.Used.insert(ToLower(name));
        }
    });
    dispatcher.OnMessage<Wire::CaptainSlots>([&slots](Wire::CaptainSlots line) {
        slots.Slots = std::move(line.slots);
        slots.SlotsReady = true;
        // After a lost connection OnSignedIn leaves `inWorld` alone if a captain is picked, so the
        // new slot list finds both set and asks for the slot again. On a first sign-in `inWorld`
        // is still false, and the player's own choice is awaited.
        if (slots.PickedSlot > 0 && slots.inWorld) slots.RepickNeeded = true;
    });
    dispatcher.OnMessage<Wire::StartError>([&slots](const Wire::StartError& error) {
        slots.StartErr = error.code;
        if (!slots.inWorld) slots.PickedSlot = -1;  // neither the new captain nor the picked one
    });
}

void RemoteWorld::ListenToNotices() {
    dispatcher.OnLine<Wire::Formation>(
        [this](const Wire::Formation& line) { events.formationSent(line.formation); });
    dispatcher.OnMessage<Wire::QuestDone>(
        [this](Wire::QuestDone quest) { announcer.OnQDone(std::move(quest)); });
    dispatcher.OnMessage<Wire::Popup>([this](const Wire::Popup& popup) { announcer.Popup(popup); });
    dispatcher.OnMessage<Wire::Toast>(
        [this](const Wire::Toast& toast) { announcer.Toast(toast.text); });
    // Rewards come both as a message and as a line, and one handler serves the two. It takes its
    // argument by value so that it can move it on.
    const auto reward = [this](Wire::BattleReward line) { announcer.HandleBWin(std::move(line)); };
    dispatcher.OnMessage<Wire::BattleReward>(reward);
    dispatcher.OnLine<Wire::BattleReward>(reward);
    dispatcher.OnLine<Wire::Warning>([this](const Wire::Warning& line) { announcer.Warn(line); });
    dispatcher.OnLine<Wire::Result>([this](const Wire::Result& result) {
        // Only a refusal makes a toast; a result for which Answer gives none passes in silence.
        if (const Refusal error = actions.Answer(result)) events.toast("Refused: " + *error);
    });
}

void RemoteWorld::ListenToVoyage() {
    dispatcher.OnMessage<Wire::Snapshot>(
        [this](Wire::Snapshot snapshot) { OnSnapshot(std::move(snapshot)); });
    dispatcher.OnMessage<Wire::FogOfWar>([this](const Wire::FogOfWar& fog) {
        events.fog(fog.payload);
        world.known.FogArrived();
    });
    dispatcher.OnMessage<Wire::SpeedFactors>([this](Wire::SpeedFactors line) {
        // With the switch off the line is dropped whole, so `SpdAt` keeps its old time as well.
        if (!Remote::SpdNet) return;
        mirror.speed.Set(std::move(line));
        mirror.SpdAt = clock.Seconds();
    });
}

// Runs at each AuthOk, after a reconnection too. The mirror and the world are reset before
// `signedIn` is raised and Hello is sent, so that listeners and the server's answers meet the new
// state and nothing they fill in is wiped afterwards.
void RemoteWorld::OnSignedIn() {
    session.authed = true;
    // With no captain picked, the server has none of ours in the world: the choice comes again.
    if (session.slots.PickedSlot < 1) {
        session.slots.inWorld = false;
        // There may be no world, player or seat yet, and then there is no flag to clear.
        Seat* seat = WorldSim::I && WorldSim::I->Player ? SeatOf(*WorldSim::I, *WorldSim::I->Player)
                                                        : nullptr;
        if (seat) HumanOf(*seat).nationChosen = false;
    }
    mirror.ResetForSignIn();
    world.ResetForSignIn();
    events.signedIn();
    Send(Wire::Hello{.name = capName});
}

// A bad account is dropped both from memory and from the store for this host, or the next sign-in
// would offer it again. A call for an update restarts the probe, whose next round can find the
// newer build. Any other reason is shown as too many attempts.
void RemoteWorld::OnRefused(std::string_view reason) {
    if (reason == Wire::AuthError::Bad) {
        account = {};
        accounts->Forget(host);
        session.loginMsg = "Account not found";
    } else if (reason == Wire::AuthError::Update) {
        probe.Restart();
        session.loginMsg = "Update required";
    } else {
        session.loginMsg = "Too many attempts, please wait";
    }
    // Without this, automatic sign-in could run into the same refusal over and over.
    session.noAuto = true;
    transport.Close();
}

// The server has signed this game out for another that signed in with the account, and closes
// the connection itself. The title covers the world as it does before the first sign-in, and the
// next sign-in starts afresh: the other game may have moved the captain, or played another.
void RemoteWorld::OnPushedOut() {
    session.loginMsg = "Signed in from another device";
    session.noAuto = true;
    session.hadSession = false;
    pushedOut = true;
    actions.Forget();
    if (Remote::HostSwitchReset) ResetSession();
}

void RemoteWorld::OnPong(const Wire::Pong& pong) {
    session.latency.Measure(pong, clock.Seconds());
    // Every pong is offered to the latency, but only one that carries a load goes further.
    if (!Remote::O45Pong || !pong.load) return;
    session.srv45 = true;
    session.load = pong.load;
    // Tests whether the pong holds a value, not whether it is true: the first `false` differs from
    // the empty start and is announced. A load without the field leaves the last value standing.
    if (const auto preview = pong.load->previewShips; preview && preview != session.previewShips) {
        session.previewShips = preview;
        events.showPreviewShips(*preview);
    }
}

void RemoteWorld::OnSnapshot(Wire::Snapshot snapshot) {
    // The fleet takes the snapshot while it is whole. Two lines down its contacts are moved out,
    // and the fleet would find them spent.
    mirror.fleet.Take(snapshot, clock.Seconds());
    mirror.fleetDirty = true;
    // A snapshot without contacts leaves the rows of an earlier one in place.
    if (snapshot.contacts) mirror.contactRows.Set(std::move(*snapshot.contacts));
    session.started = true;
    if (session.welcomed) session.slots.inWorld = true;
    announcer.SnapshotNotice(snapshot.notice);
}

}  // namespace Korvane
