// Live battles, played line by line as a client plays them.
#include "battle/host/battle_host.h"
#include "battle/host/setup_record.h"
#include "core/format.h"
#include "core/json.h"
#include "model/geo_math.h"
#include "protocol/arena_lines.h"
#include "protocol/battle_lines.h"
#include "protocol/notice_lines.h"
#include "protocol/snapshot_line.h"
#include "server/server_fixture.h"
#include "simulation/core/distance.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/player_attack.h"
#include "support/scene.h"

namespace Korvane::Server {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr const char* OffPortugal = R"({"atSea": [38, -11]})";

class Battles : public ServerFixture {
protected:
    LiveBattles& Live() { return *server->realm.battles; }
    WorldSim& Sim() { return server->realm.sim; }

    // A pirate of a single weak ship beside him, and the number that his client sees it by.
    int PirateBeside(LineClient& client) {
        Captain& human = *PlayerOf(client).captain;
        const CaptainPtr pirate = *std::ranges::find_if(Sim().Captains, &Captain::isPirate);
        pirate->pos = human.pos + DebugOffset;
        pirate->dockedPort.clear();
        Sim().debugFrozen = pirate;
        pirate->ships.resize(1);
        pirate->ships[0]->crew = 8;
        Run(1.5);
        client.Await<Wire::Snapshot>();
        const auto contacts =
            client.Last<Wire::Snapshot>().contacts.value_or(std::vector<Wire::ContactRow>());
        for (const Wire::ContactRow& row : contacts) {
            if (row.name == pirate->name) return row.number;
        }
        ADD_FAILURE() << "the pirate is not in sight";
        return 0;
    }

    Wire::BattlePrep Attack(LineClient& client, int contact) {
        client.Send(Format("battack|{0}|1|2", contact));
        return client.Await<Wire::BattlePrep>();
    }

    // Closes each turn as the client does, and gives every segment up to the end. The answer to
    // a turn close follows the next segment.
    std::vector<std::string> PlayOut(LineClient& client, int turns = 1000) {
        std::vector<std::string> segments{client.Await<Wire::BattleSegment>().json};
        EXPECT_EQ(client.Last<Wire::BattleSegment>().number, 1);
        while (Count(segments) < turns && Live().Count() > 0) {
            const int k = Count(segments);
            client.Send(Format("bact|{0}|{1}|hold course", k, 1000 + k));
            if (Live().Count() == 0) break;
            const auto answer = client.Await<Wire::BattleTurnAnswer>();
            EXPECT_EQ(std::tie(answer.segment, answer.tick), std::tuple(k, 1000 + k));
            const auto segment = client.Last<Wire::BattleSegment>();
            EXPECT_EQ(segment.number, k + 1);
            segments.push_back(segment.json);
        }
        return segments;
    }
};

TEST_F(Battles, AFleetPlacedByASceneJoinsTheWorldAtTheNextStartOnly) {
    LineClient& ana = Play(
        R"({"atSea": [38, -11], "fleets": [{"kind": "pirate", "bearing": 0, "distance": 3,
             "ships": ["sloop_p"], "hull": 0.3}]})");
    ana.Await<Wire::Snapshot>();
    const Vec2 where = PlayerOf(ana).captain->pos;
    const auto pirates = [&] {
        return std::ranges::count_if(Sim().Captains, [&](const CaptainPtr& fleet) {
            return fleet->isPirate && Dist(fleet->pos, where) < 6;
        });
    };
    EXPECT_EQ(pirates(), 1);
    const CaptainPtr placed = *std::ranges::find_if(Sim().Captains, [&](const CaptainPtr& fleet) {
        return fleet->isPirate && fleet->ships.size() == 1 && fleet->ships[0]->cls == "sloop_p";
    });
    EXPECT_EQ(placed->state, CaptainState::Sailing);
    EXPECT_FLOAT_EQ(placed->ships[0]->hull, 0.3f);
    Stop();
    Connect();
    EXPECT_EQ(pirates(), 0) << "the world's fleets are made afresh, and the placed ones came once";
}

// As the soak does between two starts of its server: the world that has run is left as it was.
TEST_F(Battles, FleetsPlacedInAWorldThatHasRunJoinItBesideItsCaptain) {
    LineClient& ana = Play(R"({"atSea": [38, -11]})");
    ana.Await<Wire::Snapshot>();
    Run(60);
    const Vec2 where = PlayerOf(ana).captain->pos;
    const double day = Sim().clock.totalDays;
    Stop();

    const std::string at = Format(R"("newcomer": true, "atSea": [{0}, {1}])",
                                  GeoMath::LatOfY(where.y), GeoMath::LonOfX(where.x));
    EXPECT_THROW(PrepareScene(folder.Root(), "{" + at + R"(, "world": {"day": 1}})"), ParseError);
    const Wire::Auth none = PrepareScene(
        folder.Root(),
        "{" + at + R"(, "fleets": [{"kind": "pirate", "bearing": 90, "distance": 4}]})");
    EXPECT_EQ(none.id, "");
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_LT(Dist(PlayerOf(back).captain->pos, where), 1);
    EXPECT_NEAR(Sim().clock.totalDays, day, 0.001) << "the world goes on from where it stopped";
    EXPECT_EQ(std::ranges::count_if(Sim().Captains,
                                    [&](const CaptainPtr& fleet) {
                                        return fleet->isPirate && Dist(fleet->pos, where) < 6;
                                    }),
              1);
}

TEST_F(Battles, ThePlayerAttacksAndIsChargedOnlyWhenItBegins) {
    LineClient& ana = Play(OffPortugal);
    Captain& me = *PlayerOf(ana).captain;
    const int pirate = PirateBeside(ana);
    const std::string pirateName = Sim().debugFrozen.lock()->name;

    const auto prep = Attack(ana, pirate);
    EXPECT_EQ(prep.role, Wire::BattlePrep::Attacks);
    EXPECT_EQ(std::tie(prep.window, prep.total, prep.offer), std::tuple(10.0, 15.0, false));
    EXPECT_THAT(prep.ours.value(),
                ElementsAre(Wire::SideFleet{me.name, "player", me.culture, Count(me.ships)}));
    EXPECT_EQ(prep.theirs.value().at(0).name, pirateName);
    EXPECT_EQ(prep.theirs.value().at(0).kind, Wire::SideFleet::Pirate);
    EXPECT_EQ(me.attackLockUntil, 0) << "nothing is charged before the battle begins";

    ana.Send(Format("bchoice|{0}|1", prep.id));
    EXPECT_EQ(ana.Await<Wire::BattleGo>().prep, prep.id);
    EXPECT_GT(me.attackLockUntil, 0);
    const auto hello = ana.Await<Wire::BattleHello>();
    EXPECT_EQ(std::tie(hello.segmentS, hello.leadS, hello.ships),
              std::tuple(30.0, 2.0, std::to_string(Count(me.ships) + 1)));
    ana.Send(Format("bready|{0}", prep.id));
    ana.Send("bmet|device test | 4 cores");

    const std::vector<std::string> segments = PlayOut(ana);
    ana.Await("bdone");
    const auto reward = ana.Await<Wire::BattleReward>();
    EXPECT_EQ(reward.enemy, pirateName);
    EXPECT_FALSE(me.inBattle);
    EXPECT_THAT(segments.front(), StartsWith("{\"meta\":"));
}

// The pirate's own rules send a battered ship running, and the player's stop ends the battle at
// the next turn rather than after a chase.
TEST_F(Battles, ABatteredPirateRunsAndTheStopEndsTheBattle) {
    LineClient& ana = Play(OffPortugal);
    const int contact = PirateBeside(ana);
    const CaptainPtr pirate = Sim().debugFrozen.lock();
    for (const ShipPtr& ship : pirate->ships)
        ship->hull = 0.3f;

    const auto prep = Attack(ana, contact);
    ana.Send(Format("bchoice|{0}|1", prep.id));
    ana.Send(Format("bready|{0}", prep.id));
    const Json first = ParseJson(ana.Await<Wire::BattleSegment>().json);
    EXPECT_EQ(first["ctl"]["canStop"], 1) << "he runs from the first turn";
    ana.Send("bc_cmd|stop");
    ana.Send("bact|1|11|hold course");
    const auto second = ana.Await<Wire::BattleSegment>();
    EXPECT_EQ(second.number, 2);
    ana.Await("bdone");
    const auto reward = ana.Await<Wire::BattleReward>();
    EXPECT_EQ(reward.enemy, pirate->name);
    EXPECT_EQ(reward.outcome, "enemy_fled") << "the card heads it as the banner does";
    EXPECT_EQ(std::tie(reward.sunk, reward.lost), std::tuple(0, 0));
    EXPECT_FALSE(PlayerOf(ana).captain->inBattle);
}

TEST_F(Battles, ACancelBeforeTheStartCostsNothing) {
    LineClient& ana = Play(OffPortugal);
    Captain& me = *PlayerOf(ana).captain;
    const auto prep = Attack(ana, PirateBeside(ana));
    EXPECT_TRUE(me.inBattle);
    ana.Send("bend");
    EXPECT_EQ(ana.Await<Wire::BattleCancel>().reason, Wire::BattleCancel::Cancel);
    EXPECT_FALSE(me.inBattle);
    EXPECT_EQ(me.attackLockUntil, 0);
    Run(20);
    EXPECT_EQ(ana.Line(Wire::BattleGo::Key), "");
    EXPECT_EQ(Live().Count(), 0);
    (void)prep;
}

TEST_F(Battles, RefusalsSayWhy) {
    LineClient& ana = Play(OffPortugal);
    const int pirate = PirateBeside(ana);
    const auto refusal = [&](const std::string& line) {
        ana.Send(line);
        return ana.Await(Wire::BattleRefused::Key);
    };
    EXPECT_EQ(refusal("battack|12345|1|2"), "bnack|nofoe");
    Sim().debugFrozen.lock()->pos += Vec2(60, 0);
    Run(1);
    EXPECT_EQ(refusal(Format("battack|{0}|1|2", pirate)), "bnack|far");
    Sim().debugFrozen.lock()->pos -= Vec2(60, 0);
    Run(1);
    Attack(ana, pirate);
    EXPECT_EQ(refusal(Format("battack|{0}|1|2", pirate)), "bnack|busy");

    // Nor may another attack a fleet that is already fighting.
    LineClient& rui = Connect();
    rui.StartCaptain("Rui Sousa");
    PlayerOf(rui).captain->pos = PlayerOf(ana).captain->pos;
    PlayerOf(rui).captain->dockedPort.clear();
    rui.Send(Format("battack|{0}|1|2", pirate));
    EXPECT_EQ(rui.Await(Wire::BattleRefused::Key), "bnack|busy");
}

TEST_F(Battles, TheWorldAttacksAndThePayOffIsTakenOrRefused) {
    for (const bool shrewd : {true, false}) {
        LineClient& ana =
            Play(Format(R"({{"name": "{0}", "atSea": [38, -11]}})", shrewd ? "Ana" : "Rui"));
        Captain& me = *PlayerOf(ana).captain;
        Captain& pirate = **std::ranges::find_if(Sim().Captains, &Captain::isPirate);
        for (const Skill skill : {Skill::Diplomacy, Skill::Cunning}) {
            me.skills.v[skill] = shrewd ? Skills::MasterLevel : 0;
        }
        pirate.skills.v[Skill::Cunning] = shrewd ? 0 : Skills::MasterLevel;
        me.cargo["fish"] = 200;
        const int gold = me.gold;
        Run(1);
        DebugBattle(Sim(), me);
        const auto rejoin = ana.Await<Wire::BattleRejoin>();
        EXPECT_EQ(rejoin.playedS, Wire::BattleRejoin::Fresh);
        const auto prep = ana.Await<Wire::BattlePrep>();
        EXPECT_EQ(prep.role, Wire::BattlePrep::Attacked);
        ASSERT_TRUE(prep.offer);
        EXPECT_TRUE(shrewd ? prep.chance >= 90 : prep.chance <= 25) << prep.chance;
        EXPECT_GT(prep.price, 0);
        // He reads the offer for a while, as the window lets him, and the world goes on.
        Run(BattlePace::WindowS / 2);
        ana.Send(Format("bchoice|{0}|2", prep.id));
        const auto buy = ana.Await<Wire::BattleBuy>();
        EXPECT_EQ(buy.accepted, shrewd);
        if (shrewd) {
            EXPECT_EQ(me.gold, gold - prep.price);
            EXPECT_FALSE(me.inBattle);
            EXPECT_EQ(Live().Count(), 0);
        } else {
            EXPECT_EQ(me.gold, gold);
            EXPECT_EQ(ana.Await<Wire::BattleGo>().prep, prep.id);
            ana.Await<Wire::BattleSegment>();
        }
    }
}

TEST_F(Battles, AClientThatComesBackIsGivenTheBattleWhereItStands) {
    LineClient& ana = Play(OffPortugal);
    const auto prep = Attack(ana, PirateBeside(ana));
    ana.Send(Format("bchoice|{0}|1", prep.id));
    ana.Send("bc_cmd|doc|2|-1|-1");
    const std::vector<std::string> before = PlayOut(ana, 2);
    Drop(ana);
    Run(5);

    // Meanwhile he cannot delete the captain whose battle runs.
    LineClient& slots = Connect();
    slots.SignIn(authLine);
    const std::string slotsBefore = slots.Line("chars");
    slots.Send("del|1");
    EXPECT_EQ(slots.Await("chars"), slotsBefore);
    EXPECT_NE(slotsBefore, "chars|-;-;-");
    Drop(slots);

    LineClient& back = Connect();
    back.Resume(authLine);
    const auto rejoin = back.Await<Wire::BattleRejoin>();
    EXPECT_EQ(rejoin.segments, 2);
    EXPECT_GT(rejoin.playedS, 0);
    // The stream begins with the bytes that are sent again.
    EXPECT_EQ(back.Await<Wire::BattleHello>().bytes,
              std::to_string(before[0].size() + before[1].size()));
    const std::vector<std::string> again = PlayOut(back, 3);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0], before[0]);
    EXPECT_EQ(again[1], before[1]);
}

TEST_F(Battles, ASilentClientDoesNotHoldTheBattle) {
    LineClient& ana = Play(OffPortugal);
    const auto prep = Attack(ana, PirateBeside(ana));
    ana.Send(Format("bchoice|{0}|1", prep.id));
    ana.Await<Wire::BattleSegment>();
    // Segment 2 is due 30 s after the first began to play, and the client would have closed the
    // turn 5 s before.
    Run(20);
    ana.Send("ping|1");
    ana.Await("pong");
    EXPECT_EQ(ana.Last<Wire::BattleSegment>().number, 1) << "not yet due";
    Run(10);
    EXPECT_EQ(Wire::Read<Wire::BattleSegment>(ana.Await(Wire::BattleSegment::Key))->number, 2);
}

// A client that cannot show battles, or has gone, is not made to wait out forty turns.
TEST_F(Battles, OneThatNobodyPlaysIsFoughtOutAtOnce) {
    LineClient& ana = Play(OffPortugal);
    Run(1);
    DebugBattle(Sim(), *PlayerOf(ana).captain);
    ana.Await<Wire::BattleGo>();
    const double began = clock.Seconds();
    ana.Await<Wire::BattleReward>();
    EXPECT_LT(clock.Seconds() - began, 30) << "25 s of silence, and the turns at once";
    EXPECT_FALSE(PlayerOf(ana).captain->inBattle);
}

TEST_F(Battles, BadLinesEndNeitherTheBattleNorTheServer) {
    LineClient& ana = Play(OffPortugal);
    const auto prep = Attack(ana, PirateBeside(ana));
    ana.Send(Format("bchoice|{0}|1", prep.id));
    ana.Await<Wire::BattleSegment>();
    for (const char* line :
         {"bc_cmd|112|201", "bc_cmd|goto|nan|1|1", "bact|7|1|hold course", "bact|x",
          "bchoice|999|2", "bready|-5", "bmet|" /* nothing */, "bogus|1|2"}) {
        ana.Send(line);
    }
    Run(1);
    ana.Send("ping|1");
    ana.Await("pong");
    const auto told = [&](std::string_view words) {
        return std::ranges::count_if(ana.read, [&](const std::string& text) {
            return text.starts_with("srv|") && text.find(words) != std::string::npos;
        });
    };
    EXPECT_EQ(told("did not understand \"bogus\""), 1);
    EXPECT_EQ(told("did not understand \"bact\""), 1);
    EXPECT_EQ(told("order could not be read"), 2);
    EXPECT_EQ(Live().Count(), 1);
    // A repeated turn close is answered once.
    ana.Send("bact|1|5|hold course");
    ana.Send("bact|1|6|hold course");
    EXPECT_EQ(ana.Await<Wire::BattleTurnAnswer>().tick, 5);
    EXPECT_EQ(ana.Last<Wire::BattleSegment>().number, 2);
    ana.Send("ping|1");
    ana.Await("pong");
    EXPECT_EQ(ana.Last<Wire::BattleTurnAnswer>().tick, 5);
}

// What was fought before the crash is fought again to the same bytes, and the battle goes on as
// the same set-up and orders give it without a restart.
TEST_F(Battles, ABattleOutlivesACrash) {
    LineClient& ana = Play(OffPortugal);
    Captain& me = *PlayerOf(ana).captain;
    const auto prep = Attack(ana, PirateBeside(ana));
    ana.Send(Format("bchoice|{0}|1", prep.id));
    ana.Send("bc_cmd|doc|2|1|0");
    const std::vector<std::string> before = PlayOut(ana, 2);
    ana.Send("bc_cmd|goto|100.0|-50.0|-1");
    Run(1);
    const auto lock = me.attackLockUntil;
    const std::string key = "battle/" + std::to_string(prep.id);
    const std::string saved = *Store(DatabaseFile()).WorldRecord(key);
    Crash();

    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(PlayerOf(back).captain->attackLockUntil, lock) << "the price was saved with it";
    EXPECT_TRUE(PlayerOf(back).captain->inBattle);
    Run(25);  // Less than the turn that he is given to come back in.
    EXPECT_EQ(Live().Count(), 1) << "he was heard before, so it is not fought out without him";
    EXPECT_EQ(back.Await<Wire::BattleRejoin>().segments, 2);
    const std::vector<std::string> after = PlayOut(back);
    ASSERT_GT(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);

    // The same battle without a restart.
    const Json record = ParseJson(saved);
    Battle::BattleHost alone(Battle::SetupFromText(record["setup"].get<std::string>()));
    std::vector<std::string> fought;
    for (int turn = 1; !alone.Over(); ++turn) {
        for (const Json& order : record["orders"]) {
            if (order[0] == turn) (void)alone.Order(order[1].get<std::string>());
        }
        fought.push_back(alone.NextSegment());
    }
    EXPECT_EQ(after, fought);

    // Its result is applied once, and its record is gone.
    back.Await<Wire::BattleReward>();
    Run(1);
    Crash();
    EXPECT_EQ(Store(DatabaseFile()).WorldRecord(key).value_or(""), "");
    LineClient& last = Connect();
    last.Resume(authLine);
    Run(3);
    EXPECT_EQ(last.Line(Wire::BattleRejoin::Key), "");
    EXPECT_FALSE(PlayerOf(last).captain->inBattle);
}

// Each sees his own side as team 0, and commands it.
TEST_F(Battles, TwoHumansFightEachOther) {
    Play(R"({"name": "Rui Sousa", "nation": "spanish", "atSea": [38, -11.02]})");
    const std::string ruisAuth = authLine;
    LineClient& ana = Play(R"({"name": "Ana Reis", "atSea": [38, -11]})");
    LineClient& rui = Connect();
    rui.Resume(ruisAuth);
    Captain& anasCaptain = *PlayerOf(ana).captain;
    Captain& ruisCaptain = *PlayerOf(rui).captain;
    anasCaptain.warNation = "portuguese";
    ruisCaptain.warNation = "spanish";
    DeclareWar(Sim(), "portuguese", "spanish");
    Run(1.5);

    ana.Send(Format("battack|{0}|1|2", PlayerOf(rui).Number()));
    ana.Send("ping|1");
    ana.Await("pong");
    Run(0.2);
    ana.Send("ping|2");
    ana.Await("pong");
    ASSERT_EQ(ana.Line(Wire::BattleRefused::Key), "");
    const auto prep = ana.Line(Wire::BattlePrep::Key).empty() ? ana.Await<Wire::BattlePrep>()
                                                              : ana.Last<Wire::BattlePrep>();
    EXPECT_EQ(rui.Await<Wire::BattleRejoin>().playedS, Wire::BattleRejoin::Fresh);
    const auto his = rui.Await<Wire::BattlePrep>();
    EXPECT_EQ(his.role, Wire::BattlePrep::Attacked);
    EXPECT_FALSE(his.offer);
    EXPECT_EQ(his.ours.value().at(0).name, ruisCaptain.name);
    EXPECT_EQ(his.theirs.value().at(0).name, anasCaptain.name);
    ana.Send(Format("bchoice|{0}|1", prep.id));
    EXPECT_EQ(rui.Await<Wire::BattleGo>().prep, prep.id);
    rui.Send("bc_cmd|doc|2|1|2");

    const auto teamsOf = [](const std::string& segment) {
        std::vector<int> teams;
        const Json json = ParseJson(segment);
        for (const Json& ship : json["ships"])
            teams.push_back(ship["team"]);
        return teams;
    };
    const std::string anasFirst = ana.Await<Wire::BattleSegment>().json;
    const std::string ruisFirst = rui.Await<Wire::BattleSegment>().json;
    const std::vector<int> anaSees = teamsOf(anasFirst);
    ASSERT_FALSE(anaSees.empty());
    std::vector<int> ruiSees = teamsOf(ruisFirst);
    for (int& team : ruiSees)
        team = 1 - team;
    EXPECT_EQ(ruiSees, anaSees);
    EXPECT_EQ(anaSees.front(), 0);

    // The turn waits for both to close it.
    ana.Send("bact|1|1|hold course");
    rui.Send("ping|1");
    rui.Await("pong");
    EXPECT_EQ(Live().Count(), 1);
    rui.Send("bact|1|2|hold course");
    EXPECT_EQ(rui.Await<Wire::BattleTurnAnswer>().tick, 2);
    EXPECT_EQ(ana.Await<Wire::BattleTurnAnswer>().tick, 1);
    const Json ruisSecond = ParseJson(rui.Last<Wire::BattleSegment>().json);
    EXPECT_EQ(rui.Last<Wire::BattleSegment>().number, 2);
    // His doctrine, as he ordered it: form 1, fire 2, stance 2.
    EXPECT_EQ(ruisSecond["finfo"][0]["t"], 0);
    EXPECT_EQ(ruisSecond["finfo"][0]["dv"], Json::array({1, 2, 2}));
    const Json anasSecond = ParseJson(ana.Last<Wire::BattleSegment>().json);
    EXPECT_EQ(anasSecond["ctl"]["eflag"], Json::array({2, 1, 2}));
}

class Arena : public Battles {
protected:
    LineClient& Open(const std::string& address = "10.0.0.1") {
        LineClient& client = Connect(address);
        client.Send("arena_hello|253");
        EXPECT_EQ(client.Await(Wire::ArenaOk::Key), "arena_ok|");
        return client;
    }
};

TEST_F(Arena, EachScenarioRunsToItsDebrief) {
    for (int scenario = 1; scenario <= 6; ++scenario) {
        LineClient& client = Open();
        client.Send(Format("arena_start|{0}", scenario));
        const auto hello = client.Await<Wire::BattleHello>();
        std::vector<std::string> segments;
        if (scenario == 6) {
            // The drill is sent whole, and takes no turn closes.
            while (Count(segments) < hello.segments) {
                segments.push_back(client.Await<Wire::BattleSegment>().json);
            }
        } else {
            segments = PlayOut(client);
        }
        // A battle fought turn by turn has no bytes at its start; the drill is known whole.
        std::size_t bytes = 0;
        for (const std::string& segment : segments)
            bytes += segment.size();
        EXPECT_EQ(hello.bytes, std::to_string(scenario == 6 ? bytes : 0)) << scenario;
        client.Await("bdone");
        const auto debrief = client.Await<Wire::ArenaResult>().debrief.value();
        EXPECT_EQ(debrief.turns, Count(segments)) << scenario;
        EXPECT_FALSE(debrief.name.empty());
        EXPECT_GT(debrief.sides[0]->start, 0);
        EXPECT_GT(debrief.sides[1]->start, 0);
        EXPECT_GT(debrief.dealt.hull + debrief.taken.hull, 0) << scenario;
        Drop(client);
    }
}

// The damage on each side is what its ships lost between the first frame and the last: points of
// hull and of rigging, and men.
TEST_F(Arena, TheDebriefCountsTheDamageThatTheFilmShows) {
    LineClient& client = Open();
    client.Send("arena_start|3");
    const std::vector<std::string> segments = PlayOut(client);
    const auto debrief = client.Await<Wire::ArenaResult>().debrief.value();
    const Json first = ParseJson(segments.front());
    const Json last = ParseJson(segments.back())["frames"].back()[1];
    constexpr int Hull = 5, Crew = 6, Rigging = 7;  // in a frame's pose
    std::array<Wire::DebriefDamage, 2> lost{};
    for (size_t ship = 0; ship < first["ships"].size(); ++ship) {
        const Json& start = first["frames"][0][1][ship];
        const auto lostOf = [&](int field) {
            return start[field].get<double>() - std::max(last[ship][field].get<double>(), 0.0);
        };
        Wire::DebriefDamage& side = lost[first["ships"][ship]["team"].get<int>()];
        side.hull += lostOf(Hull);
        side.rig += lostOf(Rigging);
        side.crew += lostOf(Crew);
    }
    EXPECT_GT(lost[1].hull, 100) << "the galleon does real damage";
    for (const auto& [told, seen] :
         {std::pair(debrief.dealt, lost[1]), std::pair(debrief.taken, lost[0])}) {
        EXPECT_NEAR(told.hull, seen.hull, 3);
        EXPECT_NEAR(told.rig, seen.rig, 3);
        EXPECT_NEAR(told.crew, seen.crew, 3);
    }
}

TEST_F(Arena, RefusesWhatItCannotRun) {
    Connect();
    LineClient& first = Open();
    first.Send("arena_start|9");
    EXPECT_EQ(first.Await(Wire::ArenaError::Key), "arena_err|bad_scenario");
    first.Send("arena_start|3");
    first.Await<Wire::BattleSegment>();
    first.Send("arena_start|3");
    EXPECT_EQ(first.Await(Wire::ArenaError::Key), "arena_err|busy");
    first.Send("act|7|Buy|fish|1");
    EXPECT_EQ(first.Await(Wire::Result::Key), "res|7|denied");

    LineClient& sameAddress = Open();
    sameAddress.Send("arena_start|1");
    EXPECT_EQ(sameAddress.Await(Wire::ArenaError::Key), "arena_err|ip_busy");

    Live().arena.mostBattles = 1;
    LineClient& elsewhere = Open("10.0.0.2");
    elsewhere.Send("arena_start|1");
    EXPECT_EQ(elsewhere.Await(Wire::ArenaError::Key), "arena_err|full");

    Live().arena.open = false;
    Drop(first);
    LineClient& closed = Open("10.0.0.3");
    closed.Send("arena_start|1");
    EXPECT_EQ(closed.Await(Wire::ArenaError::Key), "arena_err|off");
}

TEST_F(Arena, TheDrillSailsTheSquadronOfTheServersFile) {
    Connect();
    Live().arena.drillSquadron = "# two of the largest\ngalleon\n galleon \nno such ship\n";
    LineClient& client = Open();
    client.Send("arena_start|6");
    const auto first = client.Await<Wire::BattleSegment>();
    const Json ships = ParseJson(first.json)["ships"];
    EXPECT_EQ(std::ranges::count_if(ships, [](const Json& ship) { return ship["team"] == 0; }), 2);
}

// A client whose connection drops may come back with its key while the battle waits, turns held;
// one that does not is given up in a minute, or as soon as he starts another.
TEST_F(Arena, ABattleWaitsAWhileForItsClient) {
    LineClient& client = Open();
    client.Send("arena_start|1");
    const auto kept = client.Await<Wire::ArenaKept>();
    client.Await<Wire::BattleSegment>();
    Drop(client);
    Run(40);
    ASSERT_EQ(Live().Count(), 1);
    LineClient& back = Open();
    back.Send(Format("arena_back|{0}|{1}|1", kept.battle, kept.key));
    back.Send("bact|1|7|hold course");
    EXPECT_EQ(back.Await<Wire::BattleSegment>().number, 2) << "the second turn waited for him";

    Drop(back);
    Run(BattlePace::ArenaAwayS + 1);
    EXPECT_EQ(Live().Count(), 0);
    EXPECT_EQ(Store(DatabaseFile()).WorldRecord(Format("battle/{0}", kept.battle)).value_or(""),
              "");

    LineClient& again = Open();
    again.Send("arena_start|1");
    again.Await<Wire::ArenaKept>();
    Drop(again);
    LineClient& anew = Open();
    anew.Send("arena_start|3");
    EXPECT_EQ(anew.Await<Wire::ArenaKept>().battle, kept.battle + 2);
    EXPECT_EQ(Live().Count(), 1);
}

// The first drill after each start was once the same fight, lost every time. A seed that the
// server is given holds for every battle, so that one can be measured again.
TEST_F(Arena, EachBattleHasItsOwnSeedUnlessOneIsGiven) {
    for (const std::optional<std::uint64_t> given : {std::optional<std::uint64_t>(), {7919}}) {
        std::set<std::uint64_t> seeds;
        for (int run = 0; run < 2; ++run) {
            Connect();
            Live().arena.seed = given;
            LineClient& client = Open();
            client.Send("arena_start|6");
            const Json first = ParseJson(client.Await<Wire::BattleSegment>().json);
            seeds.insert(first["meta"]["seed"].get<std::uint64_t>());
            Crash();
        }
        if (given) {
            EXPECT_EQ(seeds, std::set{*given});
        } else {
            EXPECT_EQ(seeds.size(), 2u);
        }
    }
}

// The arena's client closes each turn five seconds before its segment has played, and has no
// account to keep its connection open.
TEST_F(Arena, ABattleIsPlayedAtTheClientsPace) {
    LineClient& client = Open();
    client.Send("arena_start|1");
    client.Await<Wire::BattleHello>();
    EXPECT_EQ(client.Await<Wire::BattleSegment>().number, 1);
    for (int k = 1; k <= 3; ++k) {
        Run(k == 1 ? 25 : 30);
        client.Send(Format("bact|{0}|{1}|hold course", k, 1000 + k));
        EXPECT_EQ(client.Await<Wire::BattleSegment>().number, k + 1);
    }
}

}  // namespace
}  // namespace Korvane::Server
