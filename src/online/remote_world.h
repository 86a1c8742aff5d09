// One link to a game server: it connects, signs in, and signs in again when the connection drops;
// it sends the player's commands and actions, and files what the server says in its mirror.
//
// The game has one link, RemoteWorld::I, which the screens reach through online/remote.h. A link
// needs no window and no world, so a test or a load tool may hold many:
//
//     RemoteWorld link({.host = "127.0.0.1:7580"});
//     link.Connect(ConnectMode::Register);
//     while (!link.session.slots.SlotsReady) link.Update();
//     link.Send(Wire::StartCaptain{.nation = "portuguese", .name = "Ana Reis"});
//
// It is used from one thread; nothing in it is touched from the background.
#pragma once

#include "core/clock.h"
#include "online/account_store.h"
#include "online/action_tracker.h"
#include "online/announcer.h"
#include "online/dispatcher.h"
#include "online/link_events.h"
#include "online/mirror.h"
#include "online/server_probe.h"
#include "online/session.h"
#include "online/transport.h"
#include "online/world_sync.h"

#include <memory>
#include <string>
#include <string_view>

namespace Korvane {

struct HelmOrder;

enum class ConnectMode {
    Auth,      // with the stored account
    Register,  // ask for a new one
    Arena,     // without an account
};

struct LinkOptions {
    std::string host;
    std::string contentHost;  // empty: the game host serves the content too
    std::string capName = "Captain";
    std::shared_ptr<AccountStore> accounts = std::make_shared<MemoryAccounts>();
    const Clock* clock = &Clock::System();
};

class RemoteWorld {
public:
    static constexpr std::string_view NotConnected = "Not connected.";

    // The game's link; null in every other program.
    static inline RemoteWorld* I = nullptr;

    explicit RemoteWorld(LinkOptions options);
    RemoteWorld(const RemoteWorld&) = delete;
    RemoteWorld& operator=(const RemoteWorld&) = delete;

    // Once a frame: handles all that has come, keeps the connection alive, or tries to get it back.
    void Update();
    // While an action waits for its answer, handles what has come since Update and shows it in
    // the attached world, so that the screens drawn next show the answer.
    void CatchUp();
    // One message, as if the server had sent it. A bad one only sets `session.status`.
    void Handle(std::string_view message);

    // Makes `sim` mirror this link and sends its Player's helm orders. Call it once the Player is
    // seated and before the world's Init. The link must outlive the world's ticks.
    void Attach(WorldSim& sim);
    // What an attached world does at each tick.
    void ApplyTo(WorldSim& sim);

    // ---- The connection ----

    // Does nothing while there is one, open or opening.
    void Connect(ConnectMode mode);
    // Sends an account-linking line, opening a connection for it when there is none.
    void SendLink(std::string line);
    void CloseLinkConn() { transport.Close(); }
    void ArenaLeave();
    void Logout();
    // Leaves this server for another, with the account that is kept for that one.
    void ApplyHost(std::string newHost);
    // Keeps an account for this host. False when it could not be stored beyond this run.
    bool TakeAccount(Account taken);

    // A connection that another sign-in has taken the account from counts as none: it is left to
    // the server to close, and nothing more is heard or sent on it.
    bool Connected() const { return transport.Connected() && !pushedOut; }
    bool Connecting() const { return transport.Connecting() && !pushedOut; }
    // Another sign-in with the account has taken it from this game, which has not signed in since.
    bool PushedOut() const { return pushedOut; }
    bool HasToken() const { return account.HasToken(); }
    // Signed in and greeted, with a captain in the world.
    bool BattleReady() const;
    const std::string& Host() const { return host; }
    const std::string& ContentHost() const { return contentHost.empty() ? host : contentHost; }
    const std::string& AccountId() const { return account.id; }
    // Polls a messenger sign-in until the code is set to empty.
    void PollMessenger(std::string code);
    bool PollingMessenger() const { return !tgCode.empty(); }

    // ---- Sending ----

    // Numbers an action and sends it. The server's refusal comes later, as a toast.
    [[nodiscard]] Refusal ActCmd(Wire::Action action);
    // A line that gets no answer; it is dropped when there is no connection.
    void Cmd(std::string line);
    template <class Record>
    void Send(const Record& record) {
        Cmd(Wire::Write(record));
    }
    void Pick(int slot);
    // After a reconnect the server asks again which captain plays: the one in the world is
    // picked again, once.
    void RepickIfAsked();
    // May be called every frame; only changes that matter are sent.
    void SendTurn(float turn);
    void SendBattleDoc(int stance, int form, int fire);

    // ---- Its parts ----

    const Clock& clock;
    LinkEvents events;
    Dispatcher dispatcher;
    Session session;
    ServerProbe probe;
    ActionTracker actions;
    Announcer announcer;
    Mirror mirror;
    WorldSync world;

private:
    void ExpectNewCaptain();
    void Open(std::string openingLine);
    void OnEnded(std::string_view error);
    void KeepAlive();
    void TryToReconnect();
    void ResetSession();
    void SendHelmOrder(const HelmOrder& order);
    std::string AuthLine() const;

    // In remote_world_messages.cpp.
    void ListenToSignIn();
    void ListenToSlots();
    void ListenToNotices();
    void ListenToVoyage();
    void OnSignedIn();
    void OnRefused(std::string_view reason);
    void OnPushedOut();
    void OnPong(const Wire::Pong& pong);
    void OnSnapshot(Wire::Snapshot snapshot);

    Transport transport;
    WorldSim* attached = nullptr;
    std::string host;
    std::string contentHost;
    std::string capName;
    std::shared_ptr<AccountStore> accounts;
    Account account;

    // Real times.
    double nextTry = 0;
    double nextPingAt = 0;
    double tgNext = 0;
    double lastTurnT = -1;

    std::string tgCode;
    float lastTurn = 0;
    bool pushedOut = false;  // until the next connection opens
};

}  // namespace Korvane
