// A world battle's record: what it was fought from, and each order with its turn, so that it can
// be fought again to the same bytes.
#include "battle/host/setup_record.h"
#include "core/json.h"
#include "core/log.h"
#include "server/captain_record.h"
#include "server/live_battle.h"
#include "server/player.h"
#include "server/roster.h"
#include "server/saver.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/encounter_results.h"

namespace Korvane::Server {
namespace {

// The index names the battles to take up again, and Restore starts from it. Each battle has a
// record of its own under its id, such as "battle/7".
constexpr std::string_view IndexKey = "battles";
constexpr std::string_view RecordPrefix = "battle/";
constexpr int RecordVersion = 1;

}  // namespace

std::string BattleRecordKey(std::int64_t id) {
    return std::string(RecordPrefix) + std::to_string(id);
}

bool LiveBattles::Kept(const Battle& battle) {
    // The drill is fought whole as it starts, so it is never under way.
    return battle.phase == Battle::Phase::Running &&
           battle.scenarioNumber != Korvane::Battle::ScenarioCount;
}

// Writes the whole record anew each time, under the same key. Battles that Kept refuses are passed
// over, and one with a scenario is written by SaveArena in a form without captains.
void LiveBattles::Save(Battle& battle) {
    if (!Kept(battle)) return;
    if (battle.scenario) return SaveArena(battle);
    const Encounter& meeting = battle.meeting;
    // A player's captain is only named, since his own record holds the rest. A bot is written out
    // whole, so that it can be made again if the world no longer has it.
    const auto who = [this](const CaptainPtr& captain) -> Json {
        if (const Player* player = PlayerOf(*captain)) {
            return {{"account", player->account}, {"captain", player->id}};
        }
        return {{"bot", captain->id}, {"fleet", FleetText(*captain)}};
    };
    Json allies[2] = {Json::array(), Json::array()};
    for (const CaptainPtr& ally : meeting.attAllies)
        allies[0].push_back(who(ally));
    for (const CaptainPtr& ally : meeting.defAllies)
        allies[1].push_back(who(ally));
    // The team comes last here, though it is second in `battle.orders`, so the readers take the
    // elements in the order 0, 2, 1. Restore also accepts an order without a team.
    Json orders = Json::array();
    for (const auto& [turn, team, line] : battle.orders)
        orders.push_back({turn, line, team});
    const Json record = {{"version", RecordVersion},
                         {"id", battle.id},
                         {"attacks", battle.attacks},
                         {"prep", battle.prep},
                         {"seed", meeting.seed},
                         {"caughtClose", meeting.caughtClose},
                         {"attacker", who(meeting.attacker)},
                         {"defender", who(meeting.defender)},
                         {"attAllies", std::move(allies[0])},
                         {"defAllies", std::move(allies[1])},
                         {"setup", battle.setupText},
                         {"turns", battle.started},
                         {"heard", battle.seats[PlayerTeam].heard},
                         {"orders", std::move(orders)}};
    saver.Put(BattleRecordKey(battle.id), JsonText(record));
}

// An arena battle is its scenario's, from its own set-up and seed, so that the scenario's rules
// judge it however it was manned.
void LiveBattles::SaveArena(Battle& battle) {
    Json orders = Json::array();
    for (const auto& [turn, team, line] : battle.orders)
        orders.push_back({turn, line, team});
    // The presence of "scenario" is what tells Restore to hand the record to RestoreArena, so an
    // ordinary battle's record must not have that key.
    const Json record = {{"version", RecordVersion},          {"id", battle.id},
                         {"scenario", battle.scenarioNumber}, {"keyHash", battle.arenaKeyHash},
                         {"address", battle.address},         {"setup", battle.setupText},
                         {"turns", battle.started},           {"orders", std::move(orders)}};
    saver.Put(BattleRecordKey(battle.id), JsonText(record));
}

// Called from within Restore's try block, after the version is checked. The battle joins the list
// only at the end, so whatever throws on the way leaves nothing half restored in it.
void LiveBattles::RestoreArena(const std::string& text) {
    const Json record = ParseJson(text);
    auto battle = std::make_unique<Battle>();
    battle->id = record.at("id").get<std::int64_t>();
    battle->phase = Battle::Phase::Running;
    battle->scenarioNumber = record.at("scenario").get<int>();
    battle->setupText = record.at("setup").get<std::string>();
    battle->setup = Korvane::Battle::SetupFromText(battle->setupText);
    // The scenario itself is not saved: it is made again from its number and the seed in the saved
    // set-up. An unknown number gives null.
    battle->scenario = Korvane::Battle::MakeScenario(battle->scenarioNumber, battle->setup.seed);
    if (!battle->scenario) throw ParseError("no such scenario");
    battle->arenaKeyHash = record.at("keyHash").get<std::string>();
    battle->address = record.at("address").get<std::string>();
    battle->host = std::make_unique<BattleHost>(battle->setup);
    for (const Json& order : record.at("orders")) {
        battle->orders.emplace_back(order.at(0).get<int>(), order.at(2).get<int>(),
                                    order.at(1).get<std::string>());
    }
    FightAgain(*battle, record.at("turns").get<int>());
    // If five turns have been started, four have run their full time. Setting `origin` back by
    // those four makes the clock stand at the start of the fifth.
    const double played = BattlePace::TurnS * (battle->started - 1);
    battle->origin = Now() - played;
    // The time already played is taken off the limit, but the time the server was down is not. The
    // client's allowance for being away begins afresh.
    battle->arenaUntil = Now() + BattlePace::ArenaLimitS - played;
    battle->arenaAwayUntil = Now() + BattlePace::ArenaAwayS;
    Log::Info("[Server] the arena battle {0} waits for its client from turn {1}", battle->id,
              battle->started);
    battles.push_back(std::move(battle));
}

// Must be written again when a battle starts or ends, for Restore looks only at the ids listed
// here. The last id is saved too, so that numbering can go on from it.
void LiveBattles::SaveIndex() {
    Json ids = Json::array();
    for (const auto& battle : battles) {
        if (Kept(*battle)) ids.push_back(battle->id);
    }
    saver.Put(std::string(IndexKey), JsonText({{"last", lastId}, {"live", std::move(ids)}}));
}

// Needs a fresh host and the full list of orders. It fills the seats' segments and sets `started`,
// from which both callers then work out the clock.
void LiveBattles::FightAgain(Battle& battle, int turns) {
    // Fought again turn by turn with the same orders, which gives the same segments.
    for (int turn = 1; turn <= turns && !battle.host->Over(); ++turn) {
        // Orders of one turn are given in the order they were recorded, and before the turn's
        // segment is made. Their results are ignored, as a refused order would be refused again.
        for (const auto& [from, team, line] : battle.orders) {
            if (from == turn) (void)battle.host->Order(line, team);
        }
        battle.seats[0].segments.push_back(battle.host->NextSegment());
        // With a human on the other side, the second seat needs its own segment of the same turn,
        // taken after the host has moved on.
        if (battle.setup.humanFoe) {
            battle.seats[EnemyTeam].segments.push_back(battle.host->FoeSegment());
        }
    }
    // These were given for a turn that had not begun at the save. With 4 turns fought, an order
    // marked 5 goes back to waiting.
    for (const auto& [from, team, line] : battle.orders) {
        if (from > turns) battle.waiting.emplace_back(team, line);
    }
    // Counted from the segments and not taken from `turns`, since the loop stops early when the
    // battle is over.
    battle.started = Korvane::Count(battle.seats[0].segments);
}

// Takes up the listed battles one by one. Each has its own try block, so one that cannot be read
// is logged and the rest still go on. The index is read outside it, so an index that cannot be
// parsed throws to the caller.
void LiveBattles::Restore() {
    const std::optional<std::string> index = store.WorldRecord(IndexKey);
    if (!index) return;
    const Json list = ParseJson(*index);
    lastId = list.value("last", std::int64_t{0});
    for (const Json& id : list.at("live")) {
        const std::optional<std::string> text =
            store.WorldRecord(BattleRecordKey(id.get<std::int64_t>()));
        if (!text || text->empty()) continue;
        try {
            const Json record = ParseJson(*text);
            if (record.at("version").get<int>() != RecordVersion)
                throw ParseError("a later version");
            if (record.contains("scenario")) {
                RestoreArena(*text);
                continue;
            }
            Player* human = nullptr;
            // Turns a saved reference back into a captain of the running world. For a player it
            // also loads him into the roster, and the first one loaded becomes `human`, so the
            // order of the calls below matters.
            const auto find = [&](const Json& who) -> CaptainPtr {
                if (who.contains("bot")) {
                    // The world's fleets are made afresh at a start, so it comes back as it was.
                    const auto bot = std::ranges::find(sim.Captains, who["bot"].get<std::string>(),
                                                       [](const CaptainPtr& c) { return c->id; });
                    if (bot != sim.Captains.end()) return *bot;
                    CaptainPtr fleet = FleetFromText(who.at("fleet").get<std::string>());
                    sim.Captains.push_back(fleet);
                    return fleet;
                }
                const auto account = who.at("account").get<AccountId>();
                const auto captain = who.at("captain").get<CaptainId>();
                // The record names the captain by id, but the roster loads by slot, so the
                // account's rows are searched for the slot he has now.
                for (const CaptainRow& row : store.CaptainsOf(account)) {
                    if (row.id != captain) continue;
                    Player* player = roster.Load(account, row.slot);
                    if (!player) break;
                    human = human ? human : player;
                    return player->captain;
                }
                // Reached when no row has that id and also when the roster cannot load him. The
                // throw gives up this battle only.
                throw ParseError("a captain is gone");
            };
            auto battle = std::make_unique<Battle>();
            battle->id = record.at("id").get<std::int64_t>();
            battle->attacks = record.at("attacks").get<bool>();
            battle->prep = record.at("prep").get<int>();
            Encounter& meeting = battle->meeting;
            meeting.seed = record.at("seed").get<std::uint64_t>();
            meeting.caughtClose = record.at("caughtClose").get<bool>();
            // The human whose battle it is comes first: the attacker when he attacked.
            if (battle->attacks) {
                meeting.attacker = find(record.at("attacker"));
                meeting.defender = find(record.at("defender"));
            } else {
                meeting.defender = find(record.at("defender"));
                meeting.attacker = find(record.at("attacker"));
            }
            for (const Json& ally : record.at("attAllies"))
                meeting.attAllies.push_back(find(ally));
            for (const Json& ally : record.at("defAllies"))
                meeting.defAllies.push_back(find(ally));
            if (!human) throw ParseError("no player");
            battle->seats[0].player = human;
            battle->done = ApplyWhenDone(sim, meeting);
            Prepare(*battle);
            battle->phase = Battle::Phase::Running;
            // Comes after Prepare so that the saved set-up is the one that stands. The captains
            // may have changed since, and a set-up made from them could lead to other segments.
            battle->setupText = record.at("setup").get<std::string>();
            battle->setup = Korvane::Battle::SetupFromText(battle->setupText);
            battle->host = std::make_unique<BattleHost>(battle->setup);
            for (const Json& order : record.at("orders")) {
                // An order of two elements has no team and counts as the player's own.
                battle->orders.emplace_back(order.at(0).get<int>(),
                                            order.size() > 2 ? order[2].get<int>() : PlayerTeam,
                                            order.at(1).get<std::string>());
            }
            if (battle->setup.humanFoe)
                battle->seats[EnemyTeam].player = PlayerOf(*meeting.defender);
            FightAgain(*battle, record.at("turns").get<int>());
            // He is given time to come back before the next turn is fought without him, and one
            // who had not yet spoken of the battle is given his silence afresh.
            battle->origin = Now() - BattlePace::TurnS * (battle->started - 1);
            battle->goAt = Now();
            battle->seats[PlayerTeam].heard = record.value("heard", false);
            // Left until the replay has succeeded, so a battle that fails before this does not
            // leave its captains marked as fighting.
            SetInBattle(meeting, true);
            Log::Info("[Server] the battle {0} goes on from turn {1}", battle->id, battle->started);
            battles.push_back(std::move(battle));
        } catch (const std::exception& error) {
            Log::Error("[Server] the battle {0} cannot go on: {1}", id.dump(), error.what());
        }
    }
}

}  // namespace Korvane::Server
