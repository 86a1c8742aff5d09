// What LiveBattles keeps of each battle. Only its own sources include this.
#pragma once

#include "server/live_battles.h"

#include <array>
#include <optional>
#include <set>
#include <tuple>

namespace Korvane::Server {

using Battle::BattleHost;
using Battle::BattleSetup;
using Battle::EnemyTeam;
using Battle::PlayerTeam;

// One turn, or for the drill all of them, fought on a worker.
struct LiveBattles::Turn {
    std::array<std::vector<std::string>, 2> segments;  // as each side sees them
    double ms = 0;
};

// One who sails a side: the player whose battle it is, or the human of the other side.
struct LiveBattles::Seat {
    Player* player = nullptr;  // stays while he is away
    bool left = false;         // his client has closed the battle
    std::vector<std::string> segments;
    std::set<int> closed;                      // the turns that he has closed since he last came
    std::optional<Wire::BattleTurnClose> act;  // that waits for its answer
    bool heard = false;                        // his client has spoken of the battle
};

struct LiveBattles::Battle {
    enum class Phase { Preparing, Running };

    std::int64_t id = 0;
    Phase phase = Phase::Preparing;

    // A battle of the world.
    Encounter meeting;
    BattleDone done;
    std::unique_ptr<Korvane::Battle::EncounterBattle> encounter;
    // By team; the second only in a battle between two humans. An arena battle has the first
    // without a player.
    std::array<Seat, 2> seats;
    bool attacks = false;

    // A battle of the arena.
    std::optional<Korvane::Battle::Scenario> scenario;
    int scenarioNumber = 0;
    Net::ConnectionId connection = 0;
    std::string address;
    std::function<void(std::string)> arenaSend;  // none while its client is away
    double arenaUntil = 0;
    std::string arenaKeyHash;    // of the key that brings a client back to it
    double arenaAwayUntil = -1;  // when it is given up, while its client is away

    // The preparation.
    int prep = 0;
    double windowEnd = 0;
    double prepEnd = 0;
    bool answered = false;
    bool offer = false;
    float share = 0;
    int chance = 0;
    std::int64_t price = 0;

    // The fight.
    BattleSetup setup;
    std::unique_ptr<BattleHost> host;  // a worker's while `turn` runs
    std::string setupText;
    Task<Turn> turn;
    int started = 0;  // segments whose turn has begun
    // From which turn each order acts, and whose.
    std::vector<std::tuple<int, int, std::string>> orders;
    std::vector<std::pair<int, std::string>> waiting;  // for the next turn, with its team
    // Real time of play time 0, none until it is known. It lies before the program's start when
    // a battle goes on after a restart, so no negative time can stand for "none".
    std::optional<double> origin;
    double goAt = 0;
    bool fightOut = false;  // no one plays it, so what is left is fought at once
    bool readySeen = false;
    double lastTurnMs = 0;
    int metricLines = 0;
};

// The key of a world battle's record in the world table.
std::string BattleRecordKey(std::int64_t id);

}  // namespace Korvane::Server
