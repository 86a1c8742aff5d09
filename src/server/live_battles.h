// The battles that players sail themselves. A meeting at sea with a connected human in it becomes
// a live battle: a preparation in which he may answer, then one turn at a time, each fought on a
// worker thread and streamed to him as a segment. docs/battles.md tells the whole course.
//
// Everything here runs on the world's thread but the turns. A battle's set-up, seed and orders
// are saved with the step that takes them, and its result is applied in the step that removes
// its record, so a restart fights it again to the same bytes and applies it once.
#pragma once

#include "battle/host/battle_host.h"
#include "battle/host/encounter_battle.h"
#include "battle/host/scenarios.h"
#include "core/tasks.h"
#include "net/web_server.h"
#include "protocol/arena_lines.h"
#include "protocol/battle_lines.h"
#include "server/store.h"
#include "simulation/shipping/settling_gateway.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace Korvane::Server {

class Roster;
class Saver;
struct Player;

// Seconds of the course of a battle.
struct BattlePace {
    static constexpr double TurnS = 30;     // of play in each segment
    static constexpr double LeadS = 2;      // between a segment's arrival and its play
    static constexpr double CloseS = 5;     // before a segment's end the client closes its turn
    static constexpr double GraceS = 2;     // that the server waits beyond that for a silent one
    static constexpr double WindowS = 10;   // to answer the preparation
    static constexpr double PrepareS = 15;  // of the whole preparation
    static constexpr double LoadS = 1;      // the client loads at least this long
    static constexpr double ArenaLimitS = 1800;  // of an arena battle, from its start
    // That an arena battle waits for its client to come back, turns held; by then the client has
    // played out what it had and given up.
    static constexpr double ArenaAwayS = 60;
    // After the start, with no word from the player's client: one that cannot show battles, or
    // has gone. The client itself gives up on a silent server as soon.
    static constexpr double SilentS = 25;
};

// The arena's limits. One battle for each address, and a few at once.
struct ArenaRules {
    bool open = true;
    int mostBattles = 16;
    // The drill's squadron: lines of "class" or "class name", or empty for the scenario's own.
    std::string drillSquadron;
    // Every battle's seed in place of one of its own, so that a measured battle is the same
    // fight each time.
    std::optional<std::uint64_t> seed;
};

class LiveBattles final : public BattleGateway {
public:
    LiveBattles(WorldSim& world, Roster& players, Store& storage, Saver& saver, TaskPool& turns);
    ~LiveBattles() override;

    // The world attacks a human: live when he is connected, settled at once when he is not.
    [[nodiscard]] Refusal Begin(const Encounter& encounter, BattleDone done) override;
    // Starts, paces and ends the battles. Called in every tick of the world.
    void Update() override;

    // His "battack". Answers with the preparation, or with a "bnack".
    void Attack(Player& player, const Wire::BattleAttack& line, const Captain* foe);
    // Any other battle line of his; false when it is none.
    bool Take(Player& player, const Wire::Fields& line);
    // He has come back: he is given his battle where it stands.
    void Rejoin(Player& player);
    // Sends him where his battle stands.
    void GiveBack(Player& player);

    // An arena connection's "arena_start", and its other battle lines. The code of an ArenaError,
    // or none when the battle starts.
    std::optional<std::string_view> StartArena(Net::ConnectionId connection, std::string address,
                                               int scenario, std::function<void(std::string)> send);
    bool TakeArena(Net::ConnectionId connection, const Wire::Fields& line);
    // His client has come back, on a new connection, to a battle that waits for it. False when
    // there is none, or the key is wrong.
    bool BackToArena(Net::ConnectionId connection, std::string address, const Wire::ArenaBack& back,
                     std::function<void(std::string)> send);
    // The battle waits a while for its client, whose connection has gone.
    void ArenaClosed(Net::ConnectionId connection);
    bool InArena(Net::ConnectionId connection) const { return OfConnection(connection); }
    ArenaRules arena;

    // Fights the saved battles again to where they stood. Call once the world is loaded.
    void Restore();

    int Count() const { return static_cast<int>(battles.size()); }

private:
    struct Battle;
    struct Seat;
    struct Turn;

    // Waits for every turn in flight, for the end of the run.
    void WaitForTurns();
    Battle* Of(const Player& player) const;
    Battle* OfConnection(Net::ConnectionId connection) const;
    std::int64_t NewId();

    void Prepare(Battle& battle);
    void Go(Battle& battle);
    void Cancel(Battle& battle, std::string_view reason);
    void Choose(Battle& battle, const Wire::BattleChoice& choice);
    void CloseTurn(Battle& battle, const Wire::BattleTurnClose& close, int team);
    void Order(Battle& battle, const std::string& line, int team = Korvane::Battle::PlayerTeam);
    void Pace(Battle& battle, double now);
    void StartTurn(Battle& battle);
    void Arrived(Battle& battle, Turn turn);
    void End(Battle& battle);
    void Remove(Battle& battle);
    void Metrics(Battle& battle, std::string_view text);

    // To the human of that team, or to the arena's client.
    void Send(const Battle& battle, const std::string& line,
              int team = Korvane::Battle::PlayerTeam) const;
    Wire::BattlePrep PrepLine(const Battle& battle, int team) const;
    // The stream's beginning, before the segments that are `held` for its side. Its bytes are
    // theirs: a battle fought turn by turn has none at its start, since no turn of it is fought.
    static Wire::BattleHello HelloOf(const Battle& battle, const std::vector<std::string>& held);
    static Wire::ArenaDebrief DebriefOf(const Battle& battle);
    void Save(Battle& battle);
    void SaveArena(Battle& battle);
    void SaveIndex();
    // Fights the saved turns again, with the orders that acted in them.
    void FightAgain(Battle& battle, int turns);
    void RestoreArena(const std::string& record);
    // Ends an arena battle, and drops its record.
    void Forget(Battle& battle);
    static bool Kept(const Battle& battle);
    Player* PlayerOf(const Captain& captain) const;
    double Now() const;

    WorldSim& sim;
    Roster& roster;
    Store& store;
    Saver& saver;
    TaskPool& pool;
    SettlingGateway settling;
    std::vector<Player*> returning;
    std::vector<std::unique_ptr<Battle>> battles;
    std::int64_t lastId = 0;
};

}  // namespace Korvane::Server
