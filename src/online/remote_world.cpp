/*
 * Runs one connection to a game server from opening to loss and back. Update pumps the transport,
 * whose messages pass through Handle to the dispatcher and on to the mirror and the other
 * listeners; ApplyTo then brings the mirror into a world. Outgoing lines pass through Cmd, except
 * the opening line and those that may wait for a connection. OnEnded clears what belonged to the
 * lost connection and sets the time of the next try, which TryToReconnect observes. While
 * pushedOut is set, the old connection counts as none, in both directions.
 */
#include "online/remote_world.h"

#include "core/format.h"
#include "core/maths.h"
#include "navigation/seat.h"
#include "online/switches.h"
#include "protocol/command_lines.h"
#include "protocol/linking_lines.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane {
namespace {

constexpr double RetrySeconds = 4;
constexpr double PingSeconds = 2;
constexpr double MessengerPollSeconds = 2;

// A line with no bar is its own key, since substr then runs to the end. The view points into the
// line and must not outlive it.
std::string_view KeyOf(std::string_view line) {
    return line.substr(0, line.find('|'));
}

}  // namespace

// Members are built in the order the class declares them: the clock before the parts that use it,
// and the host and the store before the account is loaded from them.
RemoteWorld::RemoteWorld(LinkOptions options)
    : clock(*options.clock),
      probe(clock),
      actions(clock),
      // The answer to a warning is not lost with the connection.
      announcer(clock, events,
                [this](std::string line) {
                    // The transport may still be open here, but on a connection that this game has
                    // lost, so the line waits for the next one.
                    if (pushedOut) return transport.KeepForNext(std::move(line));
                    transport.SendOrKeep(std::move(line));
                }),
      world(mirror, events),
      host(std::move(options.host)),
      contentHost(std::move(options.contentHost)),
      capName(std::move(options.capName)),
      accounts(std::move(options.accounts)),
      account(accounts->Load(host)) {
    // These handlers hold `this`, so the link must stay at one address for its whole life.
    transport.opened.Connect([this] {
        session.status = "Connected";
        session.rebootEnd = -1;
    });
    transport.received.Connect([this](std::string_view message) { Handle(message); });
    transport.ended.Connect([this](std::string_view error) { OnEnded(error); });

    ListenToSignIn();
    ListenToSlots();
    ListenToNotices();
    ListenToVoyage();
    mirror.Listen(dispatcher);
}

void RemoteWorld::Update() {
    // Pumped first, so that an answer which came in time is counted before KeepAlive looks for
    // overdue actions.
    transport.Pump();
    probe.Update();
    announcer.WarnRetry();
    if (Connected()) KeepAlive();
    if (!Connecting()) TryToReconnect();
    events.updated();
}

void RemoteWorld::CatchUp() {
    // With no action waiting the transport is not even pumped; what has come is left for the next
    // Update.
    if (actions.Waiting() == 0 || transport.Pump() == 0) return;
    // The world's tick applies the mirror only once it has started, and to the world of the game.
    if (attached && attached == WorldSim::I && attached->inited) ApplyTo(*attached);
}

void RemoteWorld::Handle(std::string_view message) {
    if (pushedOut) return;
    // A line that cannot be read must not break out of the frame loop, so the error ends as a
    // status text.
    try {
        dispatcher.Handle(message);
    } catch (const std::exception& error) {
        session.status = Format("Parse error: {0}", error.what());
    }
}

void RemoteWorld::Attach(WorldSim& sim) {
    sim.online = true;
    attached = &sim;
    // The tick pulls from the mirror, so lines that come between two ticks are applied together.
    sim.applyMirror.Connect([this](WorldSim& ticked) { ApplyTo(ticked); });
    RemoteLink& remote = SeatOf(sim, *sim.Player)->remote;
    remote.On = true;
    remote.send = [this](const HelmOrder& order) { SendHelmOrder(order); };
}

void RemoteWorld::ApplyTo(WorldSim& sim) {
    world.ApplyTo(sim, session, clock.Seconds());
}

void RemoteWorld::Connect(ConnectMode mode) {
    switch (mode) {
        case ConnectMode::Auth: Open(AuthLine()); break;
        case ConnectMode::Register: Open(Write(Wire::Register{})); break;
        case ConnectMode::Arena: Open(Write(Wire::ArenaHello{})); break;
    }
}

// A line given while a connection opens waits for it, rather than being lost with no word.
void RemoteWorld::SendLink(std::string line) {
    if (Connecting()) {
        transport.SendOrKeep(std::move(line));
    } else {
        Open(std::move(line));
    }
}

void RemoteWorld::ArenaLeave() {
    // A signed-in connection is left open; only one without an account is closed.
    if (Connected() && !session.authed) transport.Close();
    session.noAuto = false;
    // Set after Close, so that it replaces the longer wait of OnEnded should the close be reported
    // at once.
    nextTry = clock.Seconds() + 1;
}

void RemoteWorld::Logout() {
    transport.Close();
    session.hadSession = false;
    session.loginMsg.clear();
    // Without this, TryToReconnect could sign the player straight in again, as the account is
    // kept. Open lifts it.
    session.noAuto = true;
    if (Remote::HostSwitchReset) ResetSession();
}

void RemoteWorld::ApplyHost(std::string newHost) {
    transport.Close();
    // Lines kept for the old server must not go to the new one.
    transport.ForgetKept();
    host = std::move(newHost);
    // The host must be set before this, as accounts are stored by host.
    account = accounts->Load(host);
    probe.Restart();
    probe.updateUrl.clear();
    session.loginMsg.clear();
    session.slots = {};
    actions.Forget();
    mirror.reputation.Clear();
    world.ForgetServerStanding();
    // Without the switch, automatic sign-in stays as it was and may go on to the new host.
    if (!Remote::HostSwitchReset) return;
    session.noAuto = true;
    ResetSession();
}

bool RemoteWorld::TakeAccount(Account taken) {
    // The account is in use from here on even when saving it fails.
    account = std::move(taken);
    return accounts->Save(host, account);
}

bool RemoteWorld::BattleReady() const {
    return Connected() && session.authed && session.welcomed && session.started;
}

void RemoteWorld::PollMessenger(std::string code) {
    tgCode = std::move(code);
    tgNext = clock.Seconds() + MessengerPollSeconds;
}

Refusal RemoteWorld::ActCmd(Wire::Action action) {
    // Checked before Begin, so that an action which cannot go is not numbered and later reported
    // as unanswered.
    if (!Connected()) return Refusal(NotConnected);
    action.seq = actions.Begin(action.name);
    Send(action);
    return std::nullopt;
}

void RemoteWorld::Cmd(std::string line) {
    const std::string_view key = KeyOf(line);
    // `key` is a view into `line`, so all tests on it must come before the line is moved into
    // Send.
    const bool moves = key == Wire::Leave::Key || key == Wire::Sail::Key || key == Wire::GoTo::Key;
    // Another captain may be played from here on, so what is known of the world's sync is dropped
    // before the line goes.
    if (key == Wire::PickSlot::Key || key == Wire::StartCaptain::Key) world.ResetKnownSync();
    if (key == Wire::StartCaptain::Key) ExpectNewCaptain();
    const bool sent = Connected() && transport.Send(std::move(line));
    // Only orders to move are worth a toast; other lines are dropped without a word.
    if (!sent && moves && Remote::ActWatch) {
        events.toast("Not connected to the server.");
    }
}

// The server gives a new captain the first free slot; remembered as his, so that after a lost
// connection he is picked again as a captain chosen from the slots is.
void RemoteWorld::ExpectNewCaptain() {
    SlotChoice& slots = session.slots;
    // Without the list a free slot cannot be told, and with a captain in the world the remembered
    // slot is his.
    if (!slots.SlotsReady || slots.inWorld) return;
    // Slots count from 1: with the first taken and the second empty, index 1 gives slot 2. When
    // all are taken the old choice stays.
    const auto free = std::ranges::find_if(slots.Slots, [](const auto& slot) { return !slot; });
    if (free != slots.Slots.end())
        slots.PickedSlot = static_cast<int>(free - slots.Slots.begin()) + 1;
}

void RemoteWorld::RepickIfAsked() {
    SlotChoice& slots = session.slots;
    // The exchange clears the request even when no slot is remembered, so it is answered at most
    // once.
    if (std::exchange(slots.RepickNeeded, false) && slots.PickedSlot > 0) Pick(slots.PickedSlot);
}

void RemoteWorld::Pick(int slot) {
    session.slots.PickedSlot = slot;
    session.slots.RepickNeeded = false;
    Send(Wire::PickSlot{slot});
}

void RemoteWorld::SendTurn(float turn) {
    constexpr float Straight = 0.001f;
    constexpr float LeastChange = 0.05f;
    constexpr double LeastSeconds = 0.12;
    // Going straight is sent at once and only once, or the ship would turn on after the helm is
    // let go. Other turns need both a change and a pause: after 0.5, a turn of 0.52 is held back,
    // and 0.6 goes once 0.12 s have passed.
    const bool worthSending = std::abs(turn) < Straight
                                  ? std::abs(lastTurn) >= Straight
                                  : std::abs(turn - lastTurn) >= LeastChange &&
                                        clock.Seconds() - lastTurnT >= LeastSeconds;
    // An unsent turn is not remembered, so the next call still sees the change.
    if (!Connected() || !worthSending) return;
    lastTurn = turn;
    lastTurnT = clock.Seconds();
    Send(Wire::Turn{turn});
}

void RemoteWorld::SendBattleDoc(int stance, int form, int fire) {
    const auto choice = [](int value) { return Clamp(value, 0, Wire::Doctrine::Most); };
    // Kept even when the line cannot go, so the choice outlasts a lost connection.
    mirror.doctrine = {choice(stance), choice(form), choice(fire)};
    Send(Wire::Doctrine{choice(stance), choice(form), choice(fire)});
}

void RemoteWorld::Open(std::string openingLine) {
    // The line is dropped here when a connection exists. After a push-out Connecting() is false,
    // so a new one can be opened before the server closes the old.
    if (Connecting()) return;
    pushedOut = false;
    session.loginMsg.clear();
    session.noAuto = false;
    // The figure belongs to one connection; the last server's must not stand until a reserve line
    // comes.
    mirror.resCap = -1;
    transport.Open(host, std::move(openingLine));
}

// The mirror is left alone, so the screens and the world keep the last known state while the link
// tries again.
void RemoteWorld::OnEnded(std::string_view error) {
    session.status = error.empty() ? "Disconnected" : Format("Error: {0}", error);
    session.authed = false;
    session.welcomed = false;
    if (Remote::HostSwitchReset) session.started = false;
    session.slots.SlotsReady = false;
    session.latency = {};
    session.load.reset();
    session.srv45 = false;
    session.previewShips.reset();
    // No answer can come any more, so none of these actions should be reported as overdue.
    actions.Forget();
    // The next connection is taken to start straight, so a helm still held over is sent again.
    lastTurn = 0;
    nextTry = clock.Seconds() + RetrySeconds;
}

void RemoteWorld::KeepAlive() {
    const double now = clock.Seconds();
    if (PollingMessenger() && now >= tgNext) {
        // Counted from now and not from the missed time, so a long frame is not followed by a
        // burst of polls.
        tgNext = now + MessengerPollSeconds;
        Send(Wire::PollMessengerAuth{tgCode});
    }
    if (const auto name = actions.TakeOverdue()) {
        events.toast(
            Format("No answer from the server ({0}). Check the connection and try again.", *name));
    }
    if (session.authed && now >= nextPingAt) {
        nextPingAt = now + PingSeconds;
        Send(Wire::Ping{RoundToInt(now * 1000)});
    }
}

void RemoteWorld::TryToReconnect() {
    // Polled even when signing in is barred below, so that the verdict keeps up with the server.
    probe.Poll(host, ContentHost());
    const bool serverReady = probe.srv == ServerProbe::Verdict::Answers && probe.updateUrl.empty();
    if (!serverReady || !HasToken() || session.noAuto || clock.Seconds() < nextTry) return;
    // A connected handler decides alone; only without one does an earlier session count.
    if (events.mayAutoSignIn.Connected() ? events.mayAutoSignIn() : session.hadSession) {
        Connect(ConnectMode::Auth);
    }
}

void RemoteWorld::ResetSession() {
    session.authed = false;
    session.welcomed = false;
    session.started = false;
    session.slots = {};
    mirror.Reset();
    world.ResetSession();
    // Raised last, so that listeners find everything already cleared.
    events.sessionReset();
}

void RemoteWorld::SendHelmOrder(const HelmOrder& order) {
    using Kind = HelmOrder::Kind;
    switch (order.kind) {
        case Kind::Sail: Send(Wire::Sail{order.portId}); break;
        case Kind::Leave: Send(Wire::Leave{}); break;
        case Kind::GoTo: Send(Wire::GoTo{order.point.x, order.point.y}); break;
        case Kind::Stop: Send(Wire::Stop{}); break;
        // The order carries a float, while the line takes a whole number.
        case Kind::Mode: Send(Wire::SailMode{RoundToInt(order.value)}); break;
        case Kind::Throttle: Send(Wire::Throttle{order.value}); break;
        case Kind::Turn: SendTurn(order.value); break;
    }
}

std::string RemoteWorld::AuthLine() const {
    // Built anew for each opening, so an account taken since the last one is used.
    return Write(Wire::Auth{.id = account.id, .secret = account.secret});
}

}  // namespace Korvane
