// The battle and arena lines, read from the text that each end sends.
#include "protocol/battle_lines.h"
#include "protocol/arena_lines.h"

#include <gmock/gmock.h>

namespace Korvane::Wire {
namespace {

using testing::ElementsAre;

// Reads a line in its normal form, which the writer must therefore give back.
template <class Record>
Record Exact(const std::string& text) {
    const auto record = Read<Record>(text);
    EXPECT_TRUE(record) << text;
    if (!record) return {};
    EXPECT_EQ(Write(*record), text);
    return *record;
}

TEST(BattleLines, FromTheClient) {
    const auto attack = Exact<BattleAttack>("battack|17|1|2");
    EXPECT_EQ(std::tie(attack.contact, attack.playerAttacks), std::tuple(17, true));
    EXPECT_EQ(Exact<BattleChoice>("bchoice|3|2").choice, BattleChoice::PayOff);
    EXPECT_EQ(Exact<BattleReady>("bready|3").prep, 3);
    const auto close = Exact<BattleTurnClose>("bact|2|98765432109876|hold course");
    EXPECT_EQ(std::tie(close.segment, close.tick), std::tuple(2, 98765432109876));
    EXPECT_EQ(Exact<ArenaStart>("arena_start|6").scenario, 6);
    Exact<BattleEnd>("bend");
    // A device report is free text with bars of its own.
    EXPECT_EQ(Exact<BattleMetrics>("bmet|device x | 8 cores | gpu y").text,
              "device x | 8 cores | gpu y");
}

TEST(BattleLines, Orders) {
    const auto fleet = Exact<BattleOrder>("bc_cmd|112|201|-1|-11|0|-1|3");
    EXPECT_EQ(std::tie(fleet.kind, fleet.man, fleet.tactic, fleet.focus, fleet.arena, fleet.range),
              std::tuple(BattleOrder::Kind::Fleet, 112, 201, -11, true, 3));
    EXPECT_FALSE(Exact<BattleOrder>("bc_cmd|-1|-1|-1|-1|0|0|-1").arena);
    EXPECT_EQ(Exact<BattleOrder>("bc_cmd|stop").kind, BattleOrder::Kind::Stop);
    EXPECT_EQ(Exact<BattleOrder>("bc_cmd|goto|clear").kind, BattleOrder::Kind::ClearGoto);
    const auto move = Exact<BattleOrder>("bc_cmd|goto|12.3|-5.0|270");
    EXPECT_EQ(std::tie(move.x, move.y, move.heading), std::tuple(12.3, -5.0, 270.0));
    // The stance goes first on the wire, though last in the call.
    const auto doctrine = Exact<BattleOrder>("bc_cmd|doc|0|1|2");
    EXPECT_EQ(std::tie(doctrine.form, doctrine.fire, doctrine.stance), std::tuple(1, 2, 0));
    EXPECT_EQ(Write(BattleOrder::Doctrine(1, 2, 0)), "bc_cmd|doc|0|1|2");
    // A move goes to a tenth of a metre and a whole degree, or -1 for a free heading.
    EXPECT_EQ(Write(BattleOrder::Goto(12.34, -5, -3)), "bc_cmd|goto|12.3|-5.0|-1");
    EXPECT_EQ(Write(BattleOrder::Goto(0.05, 1, 89.6)), "bc_cmd|goto|0.1|1.0|90");
}

TEST(BattleLines, RefusesWhatIsNotWhole) {
    for (const char* line : {"battack|x|1|2",
                             "battack|17|yes|2",
                             "battack|17|1",  //
                             "bchoice|3|3",
                             "bchoice|3",
                             "bchoice|x|1",  //
                             "bready|",
                             "bact|0|5|hold course",
                             "bact|2|x",
                             "bact|-3|1",
                             "arena_start|six",  //
                             "bc_cmd",
                             "bc_cmd|stop|now",
                             "bc_cmd|goto|1|2",
                             "bc_cmd|goto|nan|0|-1",  //
                             "bc_cmd|goto|1|2|3|4",
                             "bc_cmd|goto|inf|0|0",
                             "bc_cmd|doc|1|2",  //
                             "bc_cmd|doc|a|1|2",
                             "bc_cmd|112|201|-1|-1|0|0",
                             "bc_cmd|112|201|-1|-1|0|0|3|4",
                             "bc_cmd|112|201|-1|1.5|0|0|3",
                             "bc_cmd|fire|201|-1|-1|0|0|3"}) {
        const Fields fields(line);
        const bool read = Read<BattleAttack>(fields) || Read<BattleChoice>(fields) ||
                          Read<BattleReady>(fields) || Read<BattleTurnClose>(fields) ||
                          Read<ArenaStart>(fields) || Read<BattleOrder>(fields);
        EXPECT_FALSE(read) << line;
    }
}

TEST(BattleLines, Preparation) {
    const auto prep = Exact<BattlePrep>(
        "bpre|4|1|12.5|1|40|1500|30|27.25|Ana Reis,player,portuguese,3|"
        "Red Hand #12,pirate,pirate,2;Santa Clara,navy,spanish,4");
    EXPECT_EQ(std::tie(prep.id, prep.role, prep.window, prep.offer, prep.chance, prep.price),
              std::tuple(4, BattlePrep::Attacks, 12.5, true, 40, 1500));
    EXPECT_EQ(std::tie(prep.total, prep.left), std::tuple(30.0, 27.25));
    EXPECT_THAT(prep.ours.value(), ElementsAre(SideFleet{"Ana Reis", "player", "portuguese", 3}));
    EXPECT_THAT(prep.theirs.value(), ElementsAre(SideFleet{"Red Hand #12", "pirate", "pirate", 2},
                                                 SideFleet{"Santa Clara", "navy", "spanish", 4}));

    // A name cannot shift a field or an entry.
    BattlePrep written{.ours = std::vector<SideFleet>{{"A;B,C|D", "player", "", 1}}};
    EXPECT_EQ(Read<BattlePrep>(Write(written))->ours.value()[0].name, "A B C D");

    // As the client takes them: the length needs both numbers and more than 0, the sides need
    // both fields, and a fleet needs four fields, its ship count being 0 when it does not read.
    struct Case {
        const char* line;
        double total;
        std::optional<size_t> theirs;  // none when the line lists no sides
    };
    for (const Case& c :
         {Case{"bpre|1|0|10|0|0|0", 0, {}}, Case{"bpre|1|0|10|0|0|0|20|x", 0, {}},
          Case{"bpre|1|0|10|0|0|0|0|5|a,p,c,1|b,n,c,2", 0, 1},
          Case{"bpre|1|0|10|0|0|0|20|5|a,p,c,1", 20, {}}, Case{"bpre|1|0|10|0|0|0|20|5||", 20, 0},
          Case{"bpre|1|0|10|0|0|0|20|5|a,p,c,1|b,n,c;c,n,c,x;;d,n", 20, 1}}) {
        const auto read = Read<BattlePrep>(c.line);
        ASSERT_TRUE(read) << c.line;
        EXPECT_EQ(read->total, c.total) << c.line;
        EXPECT_EQ(read->theirs.has_value(), c.theirs.has_value()) << c.line;
        if (read->theirs && c.theirs) {
            EXPECT_EQ(read->theirs->size(), *c.theirs) << c.line;
        }
    }
    EXPECT_EQ(Read<BattlePrep>("bpre|1|0|10|0|0|0|20|5|a|c,n,c,x")->theirs.value()[0].ships, 0);
    // Only "1" offers a pay-off.
    EXPECT_FALSE(Read<BattlePrep>("bpre|1|0|10|yes|0|0")->offer);
}

// A number that the client needs, missing or not a number, is the dispatcher's parse error; the
// numbers that it only reports, and those it does without, are not.
TEST(BattleLines, FromTheServerWithoutTheirNumbers) {
    for (const char* line :
         {"bpre|1|0|ten|1|0|0", "bpre|1|0|10|1|0", "bpre|x|0|10|1|0|0", "bhello|12|thirty|2|40|0",
          "bhello|12|30", "bseg|x|2|{}", "bseg|1|2", "bseg|1|many|{}", "bres|2|1|", "bres|2|x|4"}) {
        const Fields fields(line);
        EXPECT_THROW((void)(Read<BattlePrep>(fields) || Read<BattleHello>(fields) ||
                            Read<BattleSegment>(fields) || Read<BattleTurnAnswer>(fields)),
                     ParseError)
            << line;
    }
    const auto hello = Read<BattleHello>("bhello|12|30|2");
    ASSERT_TRUE(hello);
    EXPECT_EQ(std::tie(hello->segments, hello->ships, hello->bytes), std::tuple(12, "", ""));
    EXPECT_EQ(Read<BattleHello>("bhello|12|30|2|many|x")->ships, "many");
}

TEST(BattleLines, FromTheServer) {
    EXPECT_TRUE(Exact<BattleBuy>("bbuy|ok").accepted);
    EXPECT_FALSE(Exact<BattleBuy>("bbuy|no").accepted);
    EXPECT_FALSE(Read<BattleBuy>("bbuy")->accepted);
    EXPECT_EQ(Exact<BattleGo>("bgo|7").prep, 7);
    EXPECT_EQ(Read<BattleGo>("bgo|x")->prep, std::nullopt);  // starts loading all the same
    EXPECT_EQ(Exact<BattleCancel>("bcancel|busy").reason, "busy");
    EXPECT_EQ(Exact<BattleCancel>("bcancel|").reason, "");
    EXPECT_EQ(Read<BattleCancel>("bcancel")->reason, "");

    const auto blocked = Exact<BattleRefused>("bnack|blocked|You are in port.");
    EXPECT_EQ(std::tie(blocked.blocked, blocked.reason), std::tuple(true, "You are in port."));
    const auto far = Exact<BattleRefused>("bnack|far");
    EXPECT_EQ(std::tie(far.blocked, far.reason), std::tuple(false, "far"));
    EXPECT_EQ(Read<BattleRefused>("bnack|")->reason, "bnack");
    EXPECT_EQ(Read<BattleRefused>("bnack|blocked")->reason, "blocked");

    const auto hello = Exact<BattleHello>("bhello|12|30|2|40|0");
    EXPECT_EQ(std::tie(hello.segments, hello.segmentS, hello.ships), std::tuple(12, 30.0, "40"));

    // The JSON keeps its bars, and its length is counted in bytes.
    const auto segment = Exact<BattleSegment>("bseg|3|22|{\"ships\":[],\"n\":\"a|b\"}");
    EXPECT_EQ(std::tie(segment.number, segment.json, segment.bytes),
              std::tuple(3, std::string("{\"ships\":[],\"n\":\"a|b\"}"), 22));
    EXPECT_EQ(Write(BattleSegment{1, "{\"n\":\"\xc3\xa9\"}"}), "bseg|1|10|{\"n\":\"\xc3\xa9\"}");

    const auto answer = Exact<BattleTurnAnswer>("bres|2|98765432109876|41.5");
    EXPECT_EQ(std::tie(answer.tick, answer.serverMs), std::tuple(98765432109876, 41.5));
    Exact<BattleDone>("bdone|");

    const auto rejoin = Exact<BattleRejoin>("brejoin|9|4|97.5");
    EXPECT_EQ(std::tie(rejoin.battle, rejoin.segments, rejoin.playedS), std::tuple(9, 4, 97.5));
    EXPECT_EQ(Exact<BattleRejoin>("brejoin|9|0|-1").playedS, BattleRejoin::Fresh);
    EXPECT_EQ(Read<BattleRejoin>("brejoin|9|0|x")->playedS, BattleRejoin::Fresh);
}

TEST(ArenaLines, Answers) {
    Exact<ArenaOk>("arena_ok|");
    EXPECT_EQ(Exact<ArenaError>("arena_err|ip_busy").code, ArenaError::IpBusy);
    EXPECT_EQ(Read<ArenaError>("arena_err|odd|code")->code, "odd|code");

    ArenaDebrief debrief{.accomplished = true,
                         .name = "Flagship Duel",
                         .durationS = 240,
                         .objective = "Defeat all three raiders | keep your galleon afloat.",
                         .outcome = "All three raiders are out of the fight.",
                         .turns = 8,
                         .enemyFled = false,
                         .sides = {DebriefSide{1, 1, 0, 0, 0}, DebriefSide{3, 0, 2, 1, 0}},
                         .dealt = {2.4, 0.9, 0.7},
                         .taken = {0.3, 0.2, 0.1}};
    const std::string line = Write(ArenaResult{debrief});
    EXPECT_THAT(line, testing::StartsWith("arena_result|{\"accomplished\":1,\"name\":"));
    EXPECT_EQ(Read<ArenaResult>(line)->debrief, debrief);

    // Keys of the wrong kind read as nothing; JSON that is not an object clears the debrief, and
    // text that is not JSON is no line at all.
    const auto odd = Read<ArenaResult>(
        R"(arena_result|{"accomplished":"yes","turns":3,"sides":[{"sunk":2},7],"dealt":[1]})");
    EXPECT_FALSE(odd->debrief->accomplished);
    EXPECT_EQ(odd->debrief->turns, 3);
    EXPECT_EQ(odd->debrief->sides[0]->sunk, 2);
    EXPECT_EQ(odd->debrief->sides[1], std::nullopt);
    EXPECT_EQ(odd->debrief->dealt, DebriefDamage{});
    EXPECT_EQ(Read<ArenaResult>("arena_result|null")->debrief, std::nullopt);
    EXPECT_EQ(Read<ArenaResult>("arena_result|[1,2]")->debrief, std::nullopt);
    EXPECT_FALSE(Read<ArenaResult>("arena_result|{oops"));
}

}  // namespace
}  // namespace Korvane::Wire
