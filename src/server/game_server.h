// The server behind its sockets: it takes their events, keeps each connection's state from the
// opening line to a captain in the world, and answers through an outlet. It belongs to one thread.
#pragma once

#include "net/web_server.h"
#include "protocol/developer_lines.h"
#include "server/accounts.h"
#include "server/developer_access.h"
#include "server/realm.h"
#include "server/step_times.h"

namespace Korvane::Server {

struct Outlet {
    std::function<void(Net::ConnectionId, std::string)> send;
    std::function<void(Net::ConnectionId)> close;
    // What a step tells every connection, at once; without it each line goes through `send`.
    std::function<void(std::vector<Net::Outgoing>)> sendAll;
};

class GameServer;

// A developer's staged lane edits, between their "begin" and their "end".
struct LaneEditsUnderway {
    int count = 0;
    std::vector<Wire::LaneEdit> edits;
    bool spoiled = false;  // an edit did not read, or came beyond the count
};

struct Connection {
    static constexpr Rate LineRate{.burst = 400, .perSecond = 100};
    // Only a developer's: his whole staged network may come at once.
    static constexpr Rate DeveloperLineRate{.burst = DeveloperAccess::MostLaneEdits + 400,
                                            .perSecond = 2000};

    template <class Record>
    void Send(const Record& record) const {
        SendText(Wire::Write(record));
    }
    void SendText(std::string text) const;

    GameServer& server;
    Net::ConnectionId id = 0;
    std::string address;
    double openedAt = 0;
    Allowance lines{LineRate};
    bool closed = false;
    bool registered = false;
    bool arena = false;  // opened for the arena, without an account: it can do nothing else
    std::optional<AccountId> account;
    Player* player = nullptr;
    // What the world tells him waits for the end of the step, and then for its commit.
    std::vector<std::string> told;
    std::vector<Wire::Result> answers;  // that wait for their actions to be saved
    // What the last step told and answered him, until its commit is done.
    std::vector<std::string> committing;
    std::vector<Wire::Result> answering;
    std::optional<LaneEditsUnderway> laneEdits;
};

class GameServer {
public:
    // Throws StorageError.
    GameServer(const RealmOptions& options, Outlet sockets);

    void Handle(const Net::ServerEvent& event);

    // Call every StepSeconds. `lagMs` is how late the call is. What the world throws is passed on,
    // and SaveAll should follow.
    void Step(double lagMs = 0);
    // The same without waiting for the disk: what the step tells the players goes out once its
    // commit is done, at Settle, or at the start of the next step, which waits for it.
    void StepAhead(double lagMs);
    // Sends the last step's lines, if its commit is done; Settle waits for it.
    void SettleIfCommitted();
    void Settle();

    // Saves everything, for the end of the run, even after a step has failed. False when that
    // failed.
    [[nodiscard]] bool SaveAll();
    // Tells every client that the server is stopping, so that its player knows why it goes.
    void AnnounceRestart();

    // Closes the account's other connection, if it has one.
    void SignIn(Connection& connection, AccountId account);
    // Gives the connection that captain in place of the one it has.
    void Play(Connection& connection, Player& player);
    // Its captain is absent from now on, and its further lines are ignored.
    void Close(Connection& connection);

    // To each connection that plays a captain, or whose account holds the developer's right.
    void ToPlayers(const std::function<void(const Connection&)>& send) const;
    void ToDevelopers(const std::function<void(const Connection&)>& send);

    const Outlet outlet;
    Realm realm;
    Accounts accounts;
    DeveloperAccess developers;
    StepTimes times;

private:
    void Receive(Connection& connection, std::string_view text);
    void Gather(Connection& connection);
    void Post(std::vector<Net::Outgoing> mail);
    void Release(Connection& connection);
    void LeaveCaptain(Connection& connection);

    const Clock& clock;
    std::map<Net::ConnectionId, Connection> connections;
    std::unordered_map<AccountId, Connection*> byAccount;
    double handlingMs = 0;  // since the last step
};

}  // namespace Korvane::Server
