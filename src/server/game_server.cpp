#include "server/game_server.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "protocol/arena_lines.h"
#include "protocol/battle_lines.h"
#include "protocol/credential_lines.h"
#include "protocol/notice_lines.h"
#include "protocol/session_lines.h"
#include "server/developer_tools.h"
#include "server/helm.h"
#include "server/page_actions.h"
#include "server/preferences.h"
#include "server/session.h"

namespace Korvane::Server {
namespace {

constexpr double SecondsToSignIn = 30;

// Of a connection's allowance. A line of the session reads or writes the store.
constexpr double SessionLineCost = 20;

constexpr std::string_view FailedLine = "The server could not do that. Nothing else was lost.";
constexpr std::string_view CannotSaveLine =
    "The server cannot save just now. You will see the world again once it can.";
// The yards list the ships that are shown for a look and never sold. The client follows this
// whenever it changes, so a player's own choice holds until the server changes its mind.
constexpr bool PreviewShipsShown = true;

void Act(Connection& connection, const Wire::Action& action) {
    if (!connection.player) {
        const bool isChat = action.name.starts_with("Chat");
        return connection.Send(
            Wire::Result{action.seq, isChat ? "no character" : "Choose a captain first."});
    }
    Realm& realm = connection.server.realm;
    Wire::Result answer{action.seq};
    try {
        answer.error = realm.Act(*connection.player, action).value_or("");
    } catch (const std::exception& error) {
        // Whatever it did before it failed is saved with the step, like any other change.
        Log::Error("[Server] the action {0} failed: {1}", action.name, error.what());
        answer.error = FailedLine;
    }
    if (realm.saver.Failing()) return connection.Send(answer);  // which refuses every action
    connection.answers.push_back(std::move(answer));
}

void AnswerPing(const Connection& connection, const Wire::Ping& ping) {
    Wire::ServerLoad load = connection.server.times.Lately();
    load.online = connection.server.realm.roster.PresentCount();
    load.level = Wire::CarMgrPack;
    load.previewShips = PreviewShipsShown;
    connection.Send(Wire::Pong{.echoedMs = ping.ms, .load = load});
}

bool HandleBattleLine(Connection& connection, const Wire::Fields& line) {
    Player* player = connection.player;
    if (!player) return false;
    Realm& realm = connection.server.realm;
    if (const auto attack = Wire::Read<Wire::BattleAttack>(line)) {
        realm.battles->Attack(*player, *attack, realm.FleetNumbered(attack->contact));
        return true;
    }
    return realm.battles->Take(*player, line);
}

bool HandleGameLine(Connection& connection, const Wire::Fields& line) {
    if (TakeDeveloperLine(connection, line)) return true;
    if (const auto action = Wire::Read<Wire::Action>(line)) {
        Act(connection, *action);
        return true;
    }
    if (const auto ping = Wire::Read<Wire::Ping>(line)) {
        AnswerPing(connection, *ping);
        return true;
    }
    Player* player = connection.player;
    return player && (HandleBattleLine(connection, line) || ObeyHelm(*player, line) ||
                      TakePreference(*player, line));
}

// An arena connection plays its prepared battle and nothing else.
bool HandleArenaLine(Connection& connection, const Wire::Fields& line) {
    LiveBattles& battles = *connection.server.realm.battles;
    // Its battle's lines go out with the step's news, once what they show is saved.
    const auto send = [&connection](std::string text) {
        connection.told.push_back(std::move(text));
    };
    if (const auto start = Wire::Read<Wire::ArenaStart>(line)) {
        const auto refused =
            battles.StartArena(connection.id, connection.address, start->scenario, send);
        if (refused) connection.Send(Wire::ArenaError{std::string(*refused)});
        return true;
    }
    if (const auto back = Wire::Read<Wire::ArenaBack>(line)) {
        battles.BackToArena(connection.id, connection.address, *back, send);
        return true;
    }
    if (const auto ping = Wire::Read<Wire::Ping>(line)) {
        AnswerPing(connection, *ping);
        return true;
    }
    if (const auto action = Wire::Read<Wire::Action>(line)) {
        connection.Send(Wire::Result{action->seq, std::string(Wire::Result::Denied)});
        return true;
    }
    return battles.TakeArena(connection.id, line);
}

bool OpenArena(Connection& connection, const Wire::ArenaHello& hello) {
    if (connection.account || hello.build < Wire::ClientBuild) return false;
    connection.arena = true;
    connection.Send(Wire::ArenaOk());
    return true;
}

// Answered as an unknown action is, so that a client that speaks a line wrong hears of it.
void SayUnread(const Connection& connection, const Wire::Fields& line) {
    connection.Send(
        Wire::Toast{Format("The server did not understand \"{0}\".", Left(line[0], 24))});
}

}  // namespace

void Connection::SendText(std::string text) const {
    server.outlet.send(id, std::move(text));
}

GameServer::GameServer(const RealmOptions& options, Outlet sockets)
    : outlet(std::move(sockets)),
      realm(options),
      accounts(realm.store, *options.clock),
      developers(realm.store),
      clock(*options.clock) {}

void GameServer::Handle(const Net::ServerEvent& event) {
    const Stopwatch handling;
    Connection* connection = Find(connections, event.connection);
    if (event.kind == Net::ServerEvent::Kind::Opened) {
        connections.emplace(event.connection, Connection{.server = *this,
                                                         .id = event.connection,
                                                         .address = event.text,
                                                         .openedAt = clock.Seconds()});
    } else if (connection && event.kind == Net::ServerEvent::Kind::Closed) {
        if (!event.text.empty())
            Log::Info("[Server] dropped {0}: {1}", connection->address, event.text);
        Release(*connection);
        connections.erase(event.connection);
    } else if (connection && !connection->closed) {
        Receive(*connection, event.text);
    }
    handlingMs += handling.Milliseconds();
}

void GameServer::Receive(Connection& connection, std::string_view text) {
    const double now = clock.Seconds();
    if (!connection.lines.Spend(now)) return Close(connection);
    // So that no name or chat line that others are sent can be malformed.
    const std::string valid = RepairedUtf8(text);
    try {
        const Wire::Fields line(valid);
        if (connection.arena) {
            if (!HandleArenaLine(connection, line)) SayUnread(connection, line);
            return;
        }
        if (connection.account && HandleGameLine(connection, line)) return;
        if (const auto hello = Wire::Read<Wire::ArenaHello>(line);
            hello && OpenArena(connection, *hello)) {
            return;
        }
        if (!HandleSessionLine(connection, line)) {
            // Before sign-in nothing is answered, so that a stranger cannot make the server talk.
            if (connection.account) SayUnread(connection, line);
            return;
        }
        if (!connection.lines.Spend(now, SessionLineCost)) Close(connection);
    } catch (const ParseError&) {
        // A garbled line is ignored.
    } catch (const StorageError& error) {
        Log::Error("[Server] {0}", error.what());
        connection.Send(Wire::Toast{"The server cannot reach its saved world. Try again later."});
        Close(connection);
    } catch (const std::exception& error) {
        // A fault of ours, which must cost neither the others their game nor anyone his save.
        Log::Error("[Server] the line \"{0}\" failed: {1}", Left(Wire::Loggable(valid), 80),
                   error.what());
        if (connection.player) connection.player->MarkChanged();
        connection.Send(Wire::Toast{std::string(FailedLine)});
    }
}

void GameServer::Gather(Connection& connection) {
    // What the step told him may show the unsaved, so it waits for a save that works.
    if (realm.saver.Failing()) return;
    std::ranges::move(std::exchange(connection.told, {}),
                      std::back_inserter(connection.committing));
    std::ranges::move(std::exchange(connection.answers, {}),
                      std::back_inserter(connection.answering));
}

void GameServer::Post(std::vector<Net::Outgoing> mail) {
    if (outlet.sendAll) return outlet.sendAll(std::move(mail));
    for (Net::Outgoing& outgoing : mail) {
        for (std::string& text : outgoing.texts) {
            outlet.send(outgoing.connection, std::move(text));
        }
    }
}

void GameServer::Step(double lagMs) {
    StepAhead(lagMs);
    Settle();
}

void GameServer::StepAhead(double lagMs) {
    const Stopwatch stepping;
    // One step's commit at most is under way behind the world, so that what waits stays small.
    Settle();
    realm.StepOn();
    for (auto& [id, connection] : connections) {
        // An arena connection has no account; it may stay while its battle runs, and a while
        // after, as a connection that has just opened may.
        if (connection.arena && realm.battles->InArena(id)) connection.openedAt = clock.Seconds();
        if (!connection.account && clock.Seconds() > connection.openedAt + SecondsToSignIn) {
            Close(connection);
        }
        if (!connection.closed) Gather(connection);
    }
    times.Add(stepping.Milliseconds() + std::exchange(handlingMs, 0), lagMs);
}

void GameServer::SettleIfCommitted() {
    if (realm.Underway() && realm.Committed()) Settle();
}

void GameServer::Settle() {
    if (!realm.Underway()) return;
    const Stopwatch settling;
    const bool couldSave = !realm.saver.Failing();
    // What each was told since the step waits for the next one; what its commit tells him (the
    // chat that it saved) goes after the step's own.
    for (auto& [id, connection] : connections) {
        std::swap(connection.told, connection.committing);
    }
    realm.Settle();
    const bool failing = realm.saver.Failing();
    std::vector<Net::Outgoing> mail;
    for (auto& [id, connection] : connections) {
        std::vector<std::string> texts =
            std::exchange(connection.told, std::exchange(connection.committing, {}));
        std::vector<Wire::Result> answers = std::exchange(connection.answering, {});
        if (failing) {
            // They wait with what came since, in their order.
            connection.told.insert(connection.told.begin(), std::make_move_iterator(texts.begin()),
                                   std::make_move_iterator(texts.end()));
            connection.answers.insert(connection.answers.begin(),
                                      std::make_move_iterator(answers.begin()),
                                      std::make_move_iterator(answers.end()));
            continue;
        }
        for (const Wire::Result& answer : answers) {
            texts.push_back(Wire::Write(answer));
        }
        if (!connection.closed && !texts.empty()) mail.push_back({id, std::move(texts)});
    }
    // Then his world stands still on the screen, and he should know why.
    if (couldSave && failing) {
        ToPlayers([](const Connection& connection) {
            connection.Send(Wire::Toast{std::string(CannotSaveLine)});
        });
    }
    Post(std::move(mail));
    handlingMs += settling.Milliseconds();
}

bool GameServer::SaveAll() {
    // The step answers the last actions, and lets each record catch up with its seat.
    realm.saver.MarkEverything();
    try {
        Step();
        return !realm.saver.Failing();
    } catch (const std::exception& error) {
        Log::Error("[Server] the world failed in its last step: {0}", error.what());
    }
    // Then the world is saved as it was left, which is as the players last saw it.
    try {
        realm.saver.MarkEverything();
        realm.saver.Commit();
        return !realm.saver.Failing();
    } catch (const std::exception& error) {
        Log::Error("[Server] the world could not be saved: {0}", error.what());
        return false;
    }
}

void GameServer::AnnounceRestart() {
    // It stops at once; a client says "restarting now" for any notice this short.
    constexpr Wire::Reboot AtOnce{.seconds = 1};
    for (const auto& [id, connection] : connections) {
        if (!connection.closed) connection.Send(AtOnce);
    }
}

void GameServer::SignIn(Connection& connection, AccountId account) {
    if (Connection* older = ValueOr(byAccount, account)) {
        older->Send(Wire::Kicked());
        Close(*older);
    }
    connection.account = account;
    byAccount[account] = &connection;
}

void GameServer::Play(Connection& connection, Player& player) {
    LeaveCaptain(connection);
    connection.player = &player;
    realm.roster.Welcome(
        player, [&connection](std::string text) { connection.told.push_back(std::move(text)); });
    realm.battles->Rejoin(player);
    TellDeveloperNews(connection);
}

void GameServer::ToPlayers(const std::function<void(const Connection&)>& send) const {
    for (const auto& [id, connection] : connections) {
        if (!connection.closed && connection.player) send(connection);
    }
}

void GameServer::ToDevelopers(const std::function<void(const Connection&)>& send) {
    for (auto& [id, connection] : connections) {
        if (!connection.closed && connection.account && developers.Holds(*connection.account)) {
            send(connection);
        }
    }
}

void GameServer::Close(Connection& connection) {
    if (std::exchange(connection.closed, true)) return;
    Release(connection);
    outlet.close(connection.id);
}

void GameServer::Release(Connection& connection) {
    if (connection.arena) realm.battles->ArenaClosed(connection.id);
    LeaveCaptain(connection);
    if (const auto account = std::exchange(connection.account, std::nullopt)) {
        byAccount.erase(*account);
    }
}

void GameServer::LeaveCaptain(Connection& connection) {
    if (Player* player = std::exchange(connection.player, nullptr)) realm.roster.Part(*player);
}

}  // namespace Korvane::Server
