// The arena's battles: prepared scenarios for connections without an account.
#include "battle/host/ending.h"
#include "battle/host/setup_record.h"
#include "core/base64.h"
#include "core/bytes.h"
#include "core/crypto.h"
#include "core/log.h"
#include "core/maths.h"
#include "core/text.h"
#include "protocol/arena_lines.h"
#include "server/live_battle.h"
#include "server/saver.h"

namespace Korvane::Server {
namespace {

constexpr int KeyBytes = 16;

Wire::DebriefSide SideTally(const Battle::BattleRun& run, int team) {
    const Battle::ShipTally tally = Battle::Tally(run, team);
    return {static_cast<double>(tally.start), static_cast<double>(tally.alive),
            static_cast<double>(tally.sunk), static_cast<double>(tally.disabled),
            static_cast<double>(tally.escaped)};
}

// What the ships of a team have lost: points of hull and of rigging, and men.
Wire::DebriefDamage Losses(const Battle::BattleRun& run, const BattleSetup& setup, int team) {
    Wire::DebriefDamage lost;
    size_t index = 0;
    for (const Battle::FleetSetup& fleet : setup.fleets) {
        for (const Battle::ShipSetup& ship : fleet.ships) {
            // The run is read in the order of the set-up, fleet by fleet, so the index must move
            // on for ships of the other team as well.
            const Battle::BMShip& fought = run.ships[index++];
            if (fought.team != team) continue;
            // The set-up gives the hull as a share of its full strength. At 0.8 of 500 a ship
            // began with 400; beaten down to -20 she has lost 400, not 420, and one that ends
            // above 400 adds nothing. Rigging is counted from its maximum.
            const double hull = ship.hull * fought.structMax;
            lost.hull += Max(hull - Max(fought.structure, 0.f), 0.0);
            lost.rig += Max(fought.rigMax - Max(fought.rigging, 0.f), 0.f);
            lost.crew += Max(ship.crew - fought.crew, 0.f);
        }
    }
    // Rounded after the sums, so that small losses on many ships still add up.
    const auto whole = [](double value) { return static_cast<double>(RoundToInt(value)); };
    return {whole(lost.hull), whole(lost.rig), whole(lost.crew)};
}

}  // namespace

// Reads the host's run, so no turn may be on a worker; End calls this once the last one has been
// taken in.
Wire::ArenaDebrief LiveBattles::DebriefOf(const Battle& battle) {
    const auto& run = battle.host->Run();
    const bool accomplished = battle.scenario->accomplished(run);
    return {.accomplished = accomplished,
            .name = std::string(battle.scenario->name),
            .durationS = run.time,
            .objective = std::string(battle.scenario->objective),
            .outcome = accomplished ? "Objective accomplished." : "Objective not accomplished.",
            .turns = run.turn,
            .enemyFled = battle.host->EnemyFled(),
            .sides = {SideTally(run, PlayerTeam), SideTally(run, EnemyTeam)},
            .dealt = Losses(run, battle.setup, EnemyTeam),
            .taken = Losses(run, battle.setup, PlayerTeam)};
}

// Returns nothing on success, or else the reason for the refusal. A refused client leaves no new
// battle behind, though one that was waiting for a client from his address may already have been
// given up.
std::optional<std::string_view> LiveBattles::StartArena(Net::ConnectionId connection,
                                                        std::string address, int scenario,
                                                        std::function<void(std::string)> send) {
    if (!arena.open) return Wire::ArenaError::Off;
    if (OfConnection(connection)) return Wire::ArenaError::Busy;
    const auto fromThere = [&](const auto& battle) {
        return battle->scenario && battle->address == address;
    };
    // One that waits for a client from there is given up: he has started another.
    for (auto found = std::ranges::find_if(battles, fromThere);
         found != battles.end() && !(*found)->arenaSend;
         found = std::ranges::find_if(battles, fromThere)) {
        Forget(**found);
    }
    if (std::ranges::any_of(battles, fromThere)) return Wire::ArenaError::IpBusy;
    // Battles of the world stand in the same list but do not count towards this limit.
    const auto inArena =
        std::ranges::count_if(battles, [](const auto& b) { return b->scenario.has_value(); });
    if (inArena >= arena.mostBattles) return Wire::ArenaError::Full;
    // Each battle its own chance. The numbers of battles may begin again after a restart, and a
    // seed made of them gave the first drill of every run the same fight. The seed is kept with
    // the set-up, so that the battle can still be fought again.
    const auto seed =
        arena.seed.value_or(NumberAt<std::uint64_t>(SecureRandomBytes(sizeof(std::uint64_t)), 0));
    auto made = Korvane::Battle::MakeScenario(scenario, seed);
    if (!made) return Wire::ArenaError::BadScenario;
    // The number ScenarioCount itself stands for the drill, which is fought whole and takes no
    // orders.
    if (scenario == Korvane::Battle::ScenarioCount) {
        Korvane::Battle::ManDrill(made->setup, Wire::ReadList(arena.drillSquadron, '\n'));
    }
    auto battle = std::make_unique<Battle>();
    battle->id = NewId();
    battle->phase = Battle::Phase::Running;
    battle->scenario = std::move(made);
    battle->scenarioNumber = scenario;
    battle->connection = connection;
    battle->address = std::move(address);
    battle->arenaSend = std::move(send);
    battle->arenaUntil = Now() + BattlePace::ArenaLimitS;
    battle->setupText = Korvane::Battle::SetupText(battle->scenario->setup);
    // Fought from its record, so that a battle fought again after a restart is this one.
    battle->setup = Korvane::Battle::SetupFromText(battle->setupText);
    battle->host = std::make_unique<BattleHost>(battle->setup);
    // The battle keeps only the hash of the key; BackToArena compares it with the hash of the key
    // that a client brings.
    const std::string key = ToHex(SecureRandomBytes(KeyBytes));
    battle->arenaKeyHash = Sha256Hex(key);
    Battle& started = *battles.emplace_back(std::move(battle));
    const bool whole = scenario == Korvane::Battle::ScenarioCount;
    // The drill is over before this function returns, so its client gets no key for coming back to
    // it.
    if (!whole) {
        SaveIndex();
        started.arenaSend(Wire::Write(Wire::ArenaKept{started.id, key}));
        started.arenaSend(Wire::Write(HelloOf(started, {})));
    }
    StartTurn(started);
    if (whole) {
        // The drill takes no orders, so it is fought at once and sent whole.
        Turn turn = started.turn.Take();
        // HelloOf gives the turn limit, but the drill may end sooner, so the real count replaces
        // it. Both are read before Arrived is given the segments.
        Wire::BattleHello hello = HelloOf(started, turn.segments[PlayerTeam]);
        hello.segments = Korvane::Count(turn.segments[PlayerTeam]);
        started.arenaSend(Wire::Write(hello));
        Arrived(started, std::move(turn));
        // End forgets the battle, so the reference must not be used after this.
        End(started);
    }
    return std::nullopt;
}

// False means that the line is not about battles. A battle line is used up even if there is no
// battle or it does not read, and ready and choice lines do nothing here, as an arena battle has
// no preparation.
bool LiveBattles::TakeArena(Net::ConnectionId connection, const Wire::Fields& line) {
    Battle* battle = OfConnection(connection);
    const bool ours = line[0] == Wire::BattleOrder::Key || line[0] == Wire::BattleTurnClose::Key ||
                      line[0] == Wire::BattleEnd::Key || line[0] == Wire::BattleMetrics::Key ||
                      line[0] == Wire::BattleReady::Key || line[0] == Wire::BattleChoice::Key;
    if (!ours) return false;
    if (!battle) return true;
    if (line[0] == Wire::BattleOrder::Key) {
        if (Wire::Read<Wire::BattleOrder>(line) &&
            battle->scenarioNumber != Korvane::Battle::ScenarioCount) {
            Order(*battle, std::string(line.Span(0)));
        }
    } else if (const auto close = Wire::Read<Wire::BattleTurnClose>(line)) {
        // Only the newest segment can be closed, and only once. With three segments there, a close
        // of 3 is kept in act and Arrived answers it when the fourth comes; a close of 2 is
        // dropped.
        if (battle->seats[0].segments.size() == static_cast<size_t>(close->segment) &&
            !battle->seats[0].closed.contains(close->segment)) {
            battle->seats[0].closed.insert(close->segment);
            battle->seats[0].act = *close;
            // The host is a worker's while a turn runs, so Active must be asked before Over.
            if (!battle->turn.Active() && !battle->host->Over()) StartTurn(*battle);
        }
    } else if (Wire::Read<Wire::BattleEnd>(line)) {
        Forget(*battle);
    } else if (line[0] == Wire::BattleMetrics::Key) {
        Metrics(*battle, line.Span(1));
    }
    return true;
}

void LiveBattles::ArenaClosed(Net::ConnectionId connection) {
    Battle* battle = OfConnection(connection);
    if (!battle) return;
    battle->connection = 0;
    // An empty arenaSend is what marks a battle as waiting for its client, for StartArena,
    // BackToArena and Pace alike.
    battle->arenaSend = nullptr;
    battle->arenaAwayUntil = Now() + BattlePace::ArenaAwayS;
}

bool LiveBattles::BackToArena(Net::ConnectionId connection, std::string address,
                              const Wire::ArenaBack& back, std::function<void(std::string)> send) {
    if (OfConnection(connection)) return false;
    const auto waiting = std::ranges::find_if(battles, [&](const auto& battle) {
        return battle->scenario && !battle->arenaSend && battle->id == back.battle &&
               SecretsEqual(battle->arenaKeyHash, Sha256Hex(back.key));
    });
    if (waiting == battles.end()) return false;
    Battle& battle = **waiting;
    battle.connection = connection;
    battle.address = std::move(address);
    battle.arenaSend = std::move(send);
    battle.arenaAwayUntil = -1;
    const std::vector<std::string>& segments = battle.seats[0].segments;
    // The client says how many segments he holds. With 3 of 5 he is sent numbers 4 and 5; a
    // negative count is taken as none, and one past the end brings him nothing.
    for (int k = Max(back.segments, 0); k < Korvane::Count(segments); ++k) {
        battle.arenaSend(Wire::Write(Wire::BattleSegment{k + 1, segments[k]}));
    }
    // He is given a turn's time from where the battle stands.
    battle.origin = Now() - BattlePace::TurnS * (Korvane::Count(segments) - 1);
    Log::Info("[Server] the arena battle {0} has its client back at turn {1}", battle.id,
              Korvane::Count(segments));
    return true;
}

void LiveBattles::Forget(Battle& battle) {
    // Both are read first, since Remove destroys the battle. The index is saved last, when the
    // battle is out of the list.
    const bool kept = Kept(battle);
    const std::int64_t id = battle.id;
    Remove(battle);
    if (!kept) return;
    saver.Put(BattleRecordKey(id), "");
    SaveIndex();
}

}  // namespace Korvane::Server
