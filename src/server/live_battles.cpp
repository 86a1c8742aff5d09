/*
 * Takes battles from their preparation to their result, for players of the world and, with the
 * same turns, for the arena. Begin and Attack put a battle in the list; Update then paces each
 * one, through Go into the fight, and through StartTurn and Arrived for each turn until End.
 * Clients' lines come in through Take and can start a turn early. A turn is fought on a worker,
 * which has the host to itself until the turn is taken, so the host is asked nothing about its
 * state before Active has said no. Remove destroys a battle, and references to it end there.
 */
#include "server/live_battle.h"

#include "battle/host/setup_record.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/log.h"
#include "core/random.h"
#include "core/text.h"
#include "protocol/notice_lines.h"
#include "server/player.h"
#include "server/preferences.h"
#include "server/roster.h"
#include "server/saver.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/encounter_results.h"
#include "simulation/shipping/player_attack.h"
#include "simulation/shipping/settling_gateway.h"

#include <thread>

namespace Korvane::Server {

namespace {

bool IsBattleLine(const Wire::Fields& line) {
    for (const std::string_view key :
         {Wire::BattleOrder::Key, Wire::BattleChoice::Key, Wire::BattleReady::Key,
          Wire::BattleTurnClose::Key, Wire::BattleEnd::Key, Wire::BattleMetrics::Key}) {
        if (line[0] == key) return true;
    }
    return false;
}

// Of the client's reports: enough to see how a battle went, too little to fill the log.
constexpr size_t MostMetricChars = 400;
// Counted for the battle, not for each side; with the limit on length that makes at most 24,000
// characters.
constexpr int MostMetricLines = 60;  // in a battle

// The fleets of one side as the preparation lists them.
std::string KindOf(const Captain& captain) {
    // Tested first, so a human who is a pirate is still listed as a player.
    if (!captain.isBot) return std::string(Wire::SideFleet::Player);
    if (captain.isPirate) return std::string(Wire::SideFleet::Pirate);
    if (captain.isNavy) return std::string(Wire::SideFleet::Navy);
    return "merchant";
}

std::vector<Wire::SideFleet> SideOf(const CaptainPtr& main, const std::vector<CaptainPtr>& allies) {
    std::vector<Wire::SideFleet> side;
    const auto add = [&](const Captain& fleet) {
        side.push_back({fleet.name, KindOf(fleet), fleet.culture, Count(fleet.ships)});
    };
    add(*main);
    for (const CaptainPtr& ally : allies)
        add(*ally);
    return side;
}

// What a refusal of the rules means to the client.
Wire::BattleRefused RefusalOf(std::string_view sentence) {
    // These must match the sentences of the rules word for word. One that is reworded falls
    // through to the last line, which passes it to the client as it stands.
    if (sentence == "A battle is already going on.")
        return {std::string(Wire::BattleRefused::Busy)};
    if (sentence == "No target.") return {std::string(Wire::BattleRefused::NoFoe)};
    if (sentence == "The target is too far away.") return {std::string(Wire::BattleRefused::Far)};
    return {std::string(sentence), true};
}

}  // namespace

LiveBattles::LiveBattles(WorldSim& world, Roster& players, Store& storage, Saver& saving,
                         TaskPool& turns)
    : sim(world), roster(players), store(storage), saver(saving), pool(turns), settling(world) {}

// Workers hold bare pointers to the hosts, so none may still be fighting when the battles are
// destroyed.
LiveBattles::~LiveBattles() {
    WaitForTurns();
}

void LiveBattles::WaitForTurns() {
    for (const auto& battle : battles) {
        while (battle->turn.Active() && !battle->turn.Done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

double LiveBattles::Now() const {
    return sim.clock.RealSeconds();
}

std::int64_t LiveBattles::NewId() {
    return ++lastId;
}

Player* LiveBattles::PlayerOf(const Captain& captain) const {
    for (const auto& [id, player] : roster.All()) {
        if (player->captain.get() == &captain) return player.get();
    }
    return nullptr;
}

// Finds him also while he is away or has left, since the seat keeps its player until the battle is
// removed. That keeps him out of a second battle.
LiveBattles::Battle* LiveBattles::Of(const Player& player) const {
    for (const auto& battle : battles) {
        for (const Seat& seat : battle->seats) {
            if (seat.player == &player) return battle.get();
        }
    }
    return nullptr;
}

LiveBattles::Battle* LiveBattles::OfConnection(Net::ConnectionId connection) const {
    for (const auto& battle : battles) {
        // World battles have connection 0, so the scenario is asked for first.
        if (battle->scenario && battle->connection == connection) return battle.get();
    }
    return nullptr;
}

// ---- Beginning ----

Refusal LiveBattles::Begin(const Encounter& encounter, BattleDone done) {
    if (encounter.attacker->inBattle || encounter.defender->inBattle) {
        return "A battle is already going on.";
    }
    Player* human = PlayerOf(*encounter.defender);
    // No one would sail it, so it is settled as the world settles any other.
    if (!human || !human->client || Of(*human)) return settling.Begin(encounter, std::move(done));
    auto battle = std::make_unique<Battle>();
    battle->id = NewId();
    battle->meeting = encounter;
    battle->done = std::move(done);
    battle->seats[0].player = human;
    battle->attacks = false;
    const Captain& pirate = *encounter.attacker;
    const Captain& victim = *encounter.defender;
    if (pirate.isPirate && !victim.ships.empty()) {
        battle->share = Korvane::Battle::Aftermath::RansomOffer(victim.Sk(Skill::Diplomacy),
                                                                victim.Sk(Skill::Haggling));
        // Kept as a whole percentage, because PrepLine shows this number and Choose draws with the
        // same one: 0.374 becomes 37, and the draw is made at 0.37.
        battle->chance =
            RoundToInt(100 * Korvane::Battle::Aftermath::RansomChance(
                                 victim.Sk(Skill::Diplomacy), victim.Sk(Skill::Cunning),
                                 pirate.Sk(Skill::Cunning), battle->share));
        // He cannot pay more than he has: a share of the cargo worth 900 and a purse of 600 make a
        // price of 600.
        battle->price = std::min(BattleBridge::CargoValue(victim, battle->share), victim.gold);
        battle->offer = true;
    }
    SetInBattle(encounter, true);
    Battle& started = *battles.emplace_back(std::move(battle));
    // He did not ask for it, so his client learns of it as of a battle that it must join.
    human->Send(Wire::BattleRejoin{started.id, 0, Wire::BattleRejoin::Fresh});
    Prepare(started);
    return std::nullopt;
}

// The refusals all come before the fleets are marked as in battle, so a refused attack leaves no
// mark to clear.
void LiveBattles::Attack(Player& player, const Wire::BattleAttack& line, const Captain* foe) {
    if (!player.seat || Of(player)) return player.Send(RefusalOf("A battle is already going on."));
    if (!line.playerAttacks) return player.Send(Wire::BattleRefused{"not your attack", false});
    // A fleet already in a battle is in no other.
    if (foe && foe->inBattle) return player.Send(RefusalOf("A battle is already going on."));
    auto planned = PlanAttack(sim, *player.captain, const_cast<Captain*>(foe));
    if (const auto* refusal = std::get_if<std::string>(&planned)) {
        return player.Send(RefusalOf(*refusal));
    }
    auto battle = std::make_unique<Battle>();
    battle->id = NewId();
    battle->meeting = std::get<Encounter>(planned);
    battle->done = ApplyWhenDone(sim, battle->meeting);
    battle->seats[0].player = &player;
    battle->attacks = true;
    // Another human sails his own side when he is here to.
    Player* other = PlayerOf(*battle->meeting.defender);
    // Otherwise the second seat stays empty, and Go sets up no human foe.
    if (other && other->client && !Of(*other)) battle->seats[1].player = other;
    SetInBattle(battle->meeting, true);
    Prepare(*battles.emplace_back(std::move(battle)));
}

Wire::BattlePrep LiveBattles::PrepLine(const Battle& battle, int team) const {
    const Encounter& meeting = battle.meeting;
    auto ours = SideOf(meeting.defender, meeting.defAllies);
    auto theirs = SideOf(meeting.attacker, meeting.attAllies);
    // The player's own side is the attacker's when he attacked; the other human is attacked.
    const bool attacks = battle.attacks && team == PlayerTeam;
    // In a battle from Begin the first seat is the defender, and nothing is swapped. In one from
    // Attack the first seat is the attacker and gets the lists swapped, while a human in the
    // second seat gets them as they stand.
    if (attacks) std::swap(ours, theirs);
    const double now = Now();
    return {.id = battle.prep,
            .role = attacks ? Wire::BattlePrep::Attacks : Wire::BattlePrep::Attacked,
            .window = Max(battle.windowEnd - now, 0.0),
            .offer = battle.offer && team == PlayerTeam,
            .chance = battle.chance,
            .price = battle.price,
            .total = BattlePace::PrepareS,
            .left = Max(battle.prepEnd - now, 0.0),
            .ours = std::move(ours),
            .theirs = std::move(theirs)};
}

// The number of segments is the limit, not what has been fought, and the bytes are those of the
// held segments alone. The host must exist, so this is for a battle that is already running.
Wire::BattleHello LiveBattles::HelloOf(const Battle& battle, const std::vector<std::string>& held) {
    std::size_t bytes = 0;
    for (const std::string& segment : held)
        bytes += segment.size();
    return {.segments = battle.setup.turnLimit,
            .segmentS = BattlePace::TurnS,
            .leadS = BattlePace::LeadS,
            .ships = std::to_string(battle.host->Run().ships.size()),
            .bytes = std::to_string(bytes)};
}

void LiveBattles::Prepare(Battle& battle) {
    const Player& human = *battle.seats[0].player;
    // The client's choice and ready lines carry this number, so a late one about an earlier battle
    // is ignored.
    battle.prep = static_cast<int>(battle.id);
    battle.windowEnd = Now() + BattlePace::WindowS;
    battle.prepEnd = Now() + BattlePace::PrepareS;
    battle.encounter = std::make_unique<Korvane::Battle::EncounterBattle>(
        sim.clock, battle.meeting, *human.captain, StartingDoctrine(human.profile));
    human.Send(PrepLine(battle, PlayerTeam));
    if (const Player* foe = battle.seats[EnemyTeam].player) {
        // He did not ask for it either.
        foe->Send(Wire::BattleRejoin{battle.id, 0, Wire::BattleRejoin::Fresh});
        foe->Send(PrepLine(battle, EnemyTeam));
    }
}

void LiveBattles::Choose(Battle& battle, const Wire::BattleChoice& choice) {
    // He answers once and in time. Unless the pirate takes the money, the preparation runs on to
    // its end and the fight begins.
    if (battle.phase != Battle::Phase::Preparing || choice.prep != battle.prep || battle.answered ||
        Now() > battle.windowEnd) {
        return;
    }
    battle.answered = true;
    if (choice.choice != Wire::BattleChoice::PayOff || !battle.offer) return;
    // Drawn from the meeting's own seed, so the same meeting with the same chance gives the same
    // answer.
    Random luck(static_cast<std::int64_t>(battle.meeting.seed));
    if (!luck.Chance(battle.chance / 100.0)) {
        // PrepLine reads this, so a player who rejoins is not shown the offer again.
        battle.offer = false;
        return battle.seats[0].player->Send(Wire::BattleBuy{false});
    }
    battle.seats[0].player->Send(Wire::BattleBuy{true});
    // The fleets are freed before the result is applied. Remove comes last, since it destroys the
    // encounter and the callback used here.
    SetInBattle(battle.meeting, false);
    TakeInResult(sim, battle.encounter->PaidOff(battle.share), battle.done);
    battle.seats[0].player->MarkChanged();
    Remove(battle);
}

void LiveBattles::Cancel(Battle& battle, std::string_view reason) {
    SetInBattle(battle.meeting, false);
    for (const Seat& seat : battle.seats) {
        if (seat.player) seat.player->Send(Wire::BattleCancel{std::string(reason)});
    }
    Remove(battle);
}

void LiveBattles::Go(Battle& battle) {
    battle.phase = Battle::Phase::Running;
    if (battle.attacks) {
        // Paid here and not in Attack, so an attack that is called off during the preparation
        // costs nothing.
        PayForAttack(sim, *battle.meeting.attacker, *battle.meeting.defender);
        battle.seats[0].player->MarkChanged();
    }
    BattleSetup setup = battle.encounter->Setup();
    if (const Player* foe = battle.seats[EnemyTeam].player) {
        setup.humanFoe = true;
        setup.foeDoctrine = StartingDoctrine(foe->profile);
    }
    battle.setupText = Korvane::Battle::SetupText(setup);
    // Fought from its record, so that a battle fought again after a restart is this one.
    battle.setup = Korvane::Battle::SetupFromText(battle.setupText);
    battle.host = std::make_unique<BattleHost>(battle.setup);
    // A first estimate that leaves time for loading; the first ready line of the first seat moves
    // it to LeadS after that line.
    battle.origin = Now() + BattlePace::LoadS + BattlePace::LeadS;
    battle.goAt = Now();
    Save(battle);
    SaveIndex();
    for (int team : {PlayerTeam, EnemyTeam}) {
        if (const Player* human = battle.seats[team].player) {
            human->Send(Wire::BattleGo{battle.prep});
            Send(battle, Wire::Write(HelloOf(battle, battle.seats[team].segments)), team);
        }
    }
    StartTurn(battle);
}

// ---- The player's lines ----

bool LiveBattles::Take(Player& player, const Wire::Fields& line) {
    // True means that the line was about battles, even if it came too late, did not read, or he
    // has no battle. Without a battle the team is only a default.
    Battle* battle = Of(player);
    const int team = battle && battle->seats[EnemyTeam].player == &player ? EnemyTeam : PlayerTeam;
    // From the first seat, one such line is enough to keep Pace from fighting the battle out for
    // want of a client.
    if (battle && IsBattleLine(line)) battle->seats[team].heard = true;
    if (line[0] == Wire::BattleOrder::Key) {
        if (!Wire::Read<Wire::BattleOrder>(line)) {
            player.Send(Wire::Toast{"That order could not be read, and nothing of it was taken."});
        } else if (battle && battle->phase == Battle::Phase::Running) {
            Order(*battle, std::string(line.Span(0)), team);
        }
        return true;
    }
    if (const auto choice = Wire::Read<Wire::BattleChoice>(line)) {
        if (battle && team == PlayerTeam) Choose(*battle, *choice);
        return true;
    }
    if (const auto ready = Wire::Read<Wire::BattleReady>(line)) {
        // The exchange stands last, so a ready line for another battle does not use up the one
        // chance to move the start.
        if (battle && team == PlayerTeam && ready->prep == battle->prep &&
            !std::exchange(battle->readySeen, true)) {
            battle->origin = Now() + BattlePace::LeadS;
        }
        return true;
    }
    if (const auto close = Wire::Read<Wire::BattleTurnClose>(line)) {
        if (battle) CloseTurn(*battle, *close, team);
        return true;
    }
    if (Wire::Read<Wire::BattleEnd>(line)) {
        if (!battle) return true;
        // Only the attacker may call it off; the attacked has it fought without him.
        if (battle->phase == Battle::Phase::Preparing && battle->attacks && team == PlayerTeam) {
            Cancel(*battle, Wire::BattleCancel::Cancel);
        } else {
            // His seat still gathers segments, but Send passes him over and the other side no
            // longer waits for him. GiveBack undoes this.
            battle->seats[team].left = true;
        }
        return true;
    }
    if (line[0] == Wire::BattleMetrics::Key) {
        if (battle) Metrics(*battle, line.Span(1));
        return true;
    }
    return false;
}

// The order is kept twice: in orders with its turn, and in waiting until the next StartTurn
// empties it. With started at 3 it acts from turn 4. The rules judge it only on the worker.
void LiveBattles::Order(Battle& battle, const std::string& line, int team) {
    // It acts from the turn after the one being fought, or about to be.
    battle.orders.emplace_back(battle.started + 1, team, line);
    battle.waiting.emplace_back(team, line);
    Log::Info("[Battle] team {0} orders for turn {1}: {2}", team, battle.started + 1, line);
    Save(battle);
}

void LiveBattles::CloseTurn(Battle& battle, const Wire::BattleTurnClose& close, int team) {
    Seat& seat = battle.seats[team];
    if (battle.phase != Battle::Phase::Running || seat.closed.contains(close.segment)) return;
    // After a rejoin the client closes the turns that it has seen again, and each is answered.
    const int received = Korvane::Count(seat.segments);
    if (close.segment > received) return;
    seat.closed.insert(close.segment);
    // While a turn is fought, started is one past what has been received. With 3 received and turn
    // 4 running, a close of 2 is answered at once, and a close of 3 waits in act until Arrived has
    // sent the fourth. With no turn running, started is 3, so a close of 3 goes on below.
    if (close.segment < battle.started) {
        // The server did not wait for him, and the next segment is on its way or there.
        if (close.segment < received) {
            Send(battle,
                 Wire::Write(Wire::BattleTurnAnswer{close.segment, close.tick, battle.lastTurnMs}),
                 team);
        } else {
            seat.act = close;
        }
        return;
    }
    seat.act = close;
    // In a battle between two, the turn waits for both, or for its time.
    const Seat& other = battle.seats[1 - team];
    // If the other is waited for and stays silent, Pace starts the turn when its time is up.
    const bool waits = other.player && other.player->client && !other.left &&
                       !other.closed.contains(close.segment);
    // Active is asked before Over, because a worker may be changing the host.
    if (!waits && !battle.turn.Active() && !battle.host->Over()) StartTurn(battle);
}

void LiveBattles::Metrics(Battle& battle, std::string_view text) {
    if (++battle.metricLines > MostMetricLines) return;
    Log::Info("[Battle {0}] {1}", battle.id, Left(RepairedUtf8(text), MostMetricChars));
}

void LiveBattles::Rejoin(Player& player) {
    if (Of(player)) returning.push_back(&player);
}

void LiveBattles::GiveBack(Player& player) {
    Battle* battle = Of(player);
    if (!battle) return;
    const int team = battle->seats[EnemyTeam].player == &player ? EnemyTeam : PlayerTeam;
    Seat& seat = battle->seats[team];
    seat.left = false;
    // His client closes the turns again as it goes through them, and CloseTurn would ignore those
    // still marked as closed.
    seat.closed.clear();
    if (battle->phase == Battle::Phase::Preparing) {
        player.Send(Wire::BattleRejoin{battle->id, 0, Wire::BattleRejoin::Fresh});
        return player.Send(PrepLine(*battle, team));
    }
    // This is 0 during the lead before the start, and Fresh while the start is not known.
    const double played =
        battle->origin ? Max(Now() - *battle->origin, 0.0) : Wire::BattleRejoin::Fresh;
    player.Send(Wire::BattleRejoin{battle->id, Korvane::Count(seat.segments), played});
    player.Send(HelloOf(*battle, seat.segments));
    for (int k = 0; const std::string& segment : seat.segments) {
        player.Send(Wire::BattleSegment{++k, segment});
    }
}

void LiveBattles::Send(const Battle& battle, const std::string& line, int team) const {
    // An arena battle has one client, so the team does not matter. A segment that cannot be sent
    // is not lost, as it stays in its seat until the client is back.
    if (battle.scenario) {
        if (battle.arenaSend) battle.arenaSend(line);
        return;
    }
    const Seat& seat = battle.seats[team];
    if (seat.player && !seat.left && seat.player->client) seat.player->client->send(line);
}

// ---- The fight ----

void LiveBattles::Update() {
    settling.Update();
    // Those who have come back are given their battle once their first block has gone.
    for (Player* player : std::exchange(returning, {})) {
        // The player may have gone since he was noted, so the pointer is looked up in the roster
        // before it is followed.
        const bool stillHere = std::ranges::any_of(
            roster.All(), [&](const auto& entry) { return entry.second.get() == player; });
        if (!stillHere || !player->client) continue;
        if (player->client->snapshots == 0) {
            // The exchange emptied the list, so he is looked at again in the next step and not in
            // this loop.
            returning.push_back(player);
        } else {
            GiveBack(*player);
        }
    }
    const double now = Now();
    // Pace may remove its battle, and the next one then moves into its place. If the second of
    // three goes, the third is now at index 1, so the index stays.
    for (size_t i = 0; i < battles.size();) {
        Battle& battle = *battles[i];
        const size_t before = battles.size();
        Pace(battle, now);
        if (battles.size() == before) ++i;
    }
}

void LiveBattles::Pace(Battle& battle, double now) {
    if (battle.phase == Battle::Phase::Preparing) {
        if (now >= battle.prepEnd) Go(battle);
        return;
    }
    if (battle.scenario && now > battle.arenaUntil) {
        Send(battle, Wire::Write(Wire::ArenaError{"time"}));
        return Forget(battle);
    }
    // A finished turn is taken in first, which frees the host for the questions below. End
    // destroys the battle, hence the return.
    if (battle.turn.Done()) {
        Arrived(battle, battle.turn.Take());
        if (battle.host->Over() && !battle.turn.Active()) return End(battle);
    }
    if (battle.turn.Active() || battle.host->Over()) return;
    // Nobody watches an arena battle whose client is away, so it waits for him.
    if (battle.scenario && !battle.arenaSend) {
        if (now > battle.arenaAwayUntil) Forget(battle);
        return;
    }
    // Only the first seat counts here. The fight then runs to its end in a single task.
    if (!battle.scenario && !battle.seats[PlayerTeam].heard &&
        now > battle.goAt + BattlePace::SilentS) {
        battle.fightOut = true;
        return StartTurn(battle);
    }
    // The client closes the turn a little before the segment ends; a silent one is not waited for.
    const int received = static_cast<int>(battle.seats[0].segments.size());
    if (!battle.origin) return;
    // Segment 1 plays for TurnS from the origin, so three segments run out three turns after it.
    // The next turn is due CloseS before that, when the client should have closed, with GraceS
    // added for a late line.
    const double due =
        *battle.origin + BattlePace::TurnS * received - BattlePace::CloseS + BattlePace::GraceS;
    if (now >= due) StartTurn(battle);
}

void LiveBattles::StartTurn(Battle& battle) {
    // No turn may be running here. The count goes up before the save, so that what is saved
    // already counts this turn as begun.
    ++battle.started;
    Save(battle);
    const bool whole = battle.fightOut ||
                       (battle.scenario && battle.scenarioNumber == Korvane::Battle::ScenarioCount);
    // The worker gets the orders for itself, and those that come while it fights gather for the
    // next turn. It has only a bare pointer to the host, so the battle must outlive the task.
    battle.turn =
        pool.Run([host = battle.host.get(), orders = std::exchange(battle.waiting, {}), whole]() {
            const Stopwatch fighting;
            Turn turn;
            for (const auto& [team, order] : orders) {
                if (const Refusal refusal = host->Order(order, team)) {
                    Log::Info("[Battle] an order was refused: {0}", *refusal);
                }
            }
            do {
                turn.segments[PlayerTeam].push_back(host->NextSegment());
                if (host->Setup().humanFoe) turn.segments[EnemyTeam].push_back(host->FoeSegment());
            } while (whole && !host->Over());
            turn.ms = fighting.Milliseconds();
            return turn;
        });
}

void LiveBattles::Arrived(Battle& battle, Turn turn) {
    battle.lastTurnMs = turn.ms;
    const bool first = battle.seats[0].segments.empty();
    for (int team : {PlayerTeam, EnemyTeam}) {
        Seat& seat = battle.seats[team];
        for (std::string& segment : turn.segments[team]) {
            // Kept whether or not it can be sent; its number is the count after adding it, so
            // numbers begin at 1.
            seat.segments.push_back(std::move(segment));
            Send(battle,
                 Wire::Write(
                     Wire::BattleSegment{Korvane::Count(seat.segments), seat.segments.back()}),
                 team);
        }
        // Answered once the segments have gone: a close of 3 gets its answer when a fourth is
        // there.
        if (seat.act && seat.act->segment < Korvane::Count(seat.segments)) {
            Send(battle,
                 Wire::Write(Wire::BattleTurnAnswer{seat.act->segment, seat.act->tick, turn.ms}),
                 team);
            seat.act.reset();
        }
    }
    // A fight to the end begins as one turn but brings many segments, so the count is set by what
    // came.
    battle.started = Korvane::Count(battle.seats[0].segments);
    // The ready line does nothing in the arena, so play time is counted from the arrival of the
    // first segment.
    if (first && battle.scenario) battle.origin = Now() + BattlePace::LeadS;
}

void LiveBattles::End(Battle& battle) {
    for (int team : {PlayerTeam, EnemyTeam})
        Send(battle, Wire::Write(Wire::BattleDone()), team);
    if (battle.scenario) {
        Send(battle, Wire::Write(Wire::ArenaResult{DebriefOf(battle)}));
        return Forget(battle);
    }
    // Applied in the step that drops the battle's record, so that a restart applies it again
    // only if this step was never saved.
    SetInBattle(battle.meeting, false);
    TakeInResult(sim, battle.encounter->Finish(*battle.host), battle.done);
    for (const Seat& seat : battle.seats) {
        if (seat.player) seat.player->MarkChanged();
    }
    // The key needs the battle's id, so this comes before Remove; the index is saved after it,
    // when the battle is out of the list.
    saver.Put(BattleRecordKey(battle.id), "");
    Remove(battle);
    SaveIndex();
}

void LiveBattles::Remove(Battle& battle) {
    // Waits for the worker and drops what it fought, since the host that it uses is destroyed with
    // the battle below.
    if (battle.turn.Active()) battle.turn.Take();
    std::erase_if(battles, [&](const auto& held) { return held.get() == &battle; });
}

}  // namespace Korvane::Server
