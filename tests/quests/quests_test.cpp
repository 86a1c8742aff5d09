/*
 * Plays the quest rules through on a test world with one human captain. Asking a board in the port
 * where he is docked fills the seat's quest state with offers, taking one puts a job on the
 * captain, and the job is then turned in, inspected or reported. The tests set the captain's
 * fields and the clock directly to reach the state they need, and run the world where a rule acts
 * with time. Most of these calls answer with an empty optional when they succeed and with the
 * refusal otherwise.
 */
#include "battle/resolver/battle_bridge.h"
#include "battle/resolver/battle_fleet.h"
#include "core/format.h"
#include "model/access.h"
#include "model/career.h"
#include "quests/board_maker.h"
#include "quests/boards.h"
#include "quests/crown_quests.h"
#include "quests/discoveries.h"
#include "quests/discoveries_catalog.h"
#include "quests/jobs.h"
#include "quests/pirate_hunts.h"
#include "quests/quest_state.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane::Quests {
namespace {

// Gives each test a fresh world with one seat. The references below point into that world, so it
// has to be declared before them.
class QuestRules : public testing::Test {
protected:
    // Asks the board in the port where the captain is docked, so he must be in port. The offers
    // are returned as a copy, which a test can go on using after the board has changed.
    std::vector<QJob> Offers(QBoard board) {
        EXPECT_EQ(Ask(sim, seat, board, captain.dockedPort), std::nullopt);
        return QuestsOf(seat).Of(board).offers;
    }

    // Takes the offer by its key but finds the job by the offer's own id, because the parts of a
    // title quest are separate jobs that share a parent.
    QJobPtr TakeOffer(QBoard board, const QJob& offer) {
        EXPECT_EQ(Take(sim, seat, board, KeyOf(offer)), std::nullopt);
        return JobOf(captain, offer.id);
    }

    // Takes the three parts of a branch of the quest for the barony.
    std::vector<QJobPtr> SeekBarony(int branch) {
        // Rank, fame and standing have to be in place before the board is asked, as its offers
        // depend on them.
        captain.noble = Career::NobleMax;
        captain.fameTrade = captain.fameCombat = captain.fameExplore = 6000;
        captain.rep["portuguese"] = 50;
        const std::vector<QJob> offers = Offers(QBoard::Crown);
        // Nine offers are three branches of three parts, so branch 2 begins at offer 6. Taking
        // that one offer brings all three parts, which are gathered by their common parent.
        EXPECT_EQ(offers.size(), 9);
        return Parts(captain, TakeOffer(QBoard::Crown, offers.at(branch * 3))->parent);
    }

    // Puts the fleet at the place and runs the world once, since a sighting appears only when the
    // world has run.
    void LieOff(Vec2 place) {
        world.PutToSea(seat, place);
        world.Run(1);
    }

    TestWorld world;
    WorldSim& sim = world.sim;
    Seat& seat = world.AddHuman();
    Captain& captain = *seat.captain;
};

TEST_F(QuestRules, OnlyWhatHangsOnThisPortsBoardCanBeTakenAndOnlyOnce) {
    const QJob offer = Offers(QBoard::Tavern).at(0);
    // He is docked in Lisboa, so a board in another port gives him no answer.
    EXPECT_TRUE(Ask(sim, seat, QBoard::Tavern, "ceuta"));
    // The id is real but hangs on the tavern's board, and an offer can be taken only from its own.
    EXPECT_EQ(Take(sim, seat, QBoard::GuildTrade, offer.id), "The offer is gone.");
    // The tavern's offers still belong to Lisboa while he is in Ceuta, so they cannot be taken
    // here. Back in Lisboa the same offer is there to take.
    world.Dock(captain, "ceuta");
    EXPECT_EQ(Take(sim, seat, QBoard::Tavern, offer.id), "The offer is gone.");
    EXPECT_EQ(QuestsOf(seat).Of(QBoard::Tavern).port, "lisboa") << "a refusal changes nothing";
    world.Dock(captain, "lisboa");
    TakeOffer(QBoard::Tavern, offer);
    EXPECT_EQ(Take(sim, seat, QBoard::Tavern, offer.id), "The offer is gone.");

    for (const char* port : {"ceuta", "funchal"}) {
        world.Dock(captain, port);
        for (const QJob& more : Offers(QBoard::Tavern)) {
            // Whether he is full is read before each take: offers are accepted until his jobs
            // reach the limit, counting the one from Lisboa, and refused from then on.
            const bool full = captain.jobs.size() == JobsPerBoard;
            EXPECT_EQ(Take(sim, seat, QBoard::Tavern, more.id).has_value(), full);
        }
    }
    EXPECT_EQ(captain.jobs.size(), JobsPerBoard);
    // He is full by now, yet an unknown id is still answered as gone, so that answer comes before
    // the one about the limit.
    EXPECT_EQ(Take(sim, seat, QBoard::Tavern, "taken long ago"), "The offer is gone.");
}

TEST_F(QuestRules, TheBankPaysInterestThenDebtThenThePurse) {
    EXPECT_TRUE(Offers(QBoard::Bank).empty());
    EXPECT_EQ(QuestsOf(seat).Of(QBoard::Bank).code, Board::NoDebt);
    captain.debt = 30;
    captain.debtInterest = 5;
    const QJobPtr job = TakeOffer(QBoard::Bank, Offers(QBoard::Bank).at(0));
    // The job asks for goods, which are put straight into the hold so that it can be turned in at
    // once.
    captain.cargo[job->good] = job->qty;
    const int gold = captain.gold;
    EXPECT_EQ(TurnIn(sim, captain, job->id), std::nullopt);
    EXPECT_FALSE(captain.Debtor());
    // Interest of 5 and debt of 30 take 35 of the reward, and the purse gets what is left: a
    // reward of 100 would add 65.
    EXPECT_EQ(captain.gold, gold + job->gold - 35);
}

TEST_F(QuestRules, ABoardIsMadeAgainAlikeAllDayAndAnewTheNextDay) {
    captain.debt = 100;
    const PortData& lisboa = world.PortOf("lisboa");
    // Calls the generators directly on a new board each time. Asking through the seat would not
    // do, because a board asked again in the same port keeps its old offers.
    const auto make = [&](QBoard which) {
        BoardMaker maker(sim, seat, lisboa, which);
        Board board;
        if (which == QBoard::Tavern) GenTavern(maker, board);
        if (which == QBoard::Bank) GenBank(maker, board);
        if (which == QBoard::GuildCombat) GenGuild(maker, board);
        std::vector<std::string> offers;
        for (const QJob& job : board.offers) {
            // Each offer becomes one line of text, so that two boards can be compared whole and a
            // mismatch can be read.
            offers.push_back(Format("{0} {1} {2} {3}", job.id, job.qty, job.gold, job.fame));
        }
        return offers;
    };
    for (const QBoard which : {QBoard::Tavern, QBoard::Bank, QBoard::GuildCombat}) {
        SCOPED_TRACE(int(which));
        // 40.2 and 40.9 fall on the same day and must give the same board; 41 begins the next day
        // and must not.
        sim.clock.totalDays = 40.2;
        const std::vector<std::string> first = make(which);
        EXPECT_GE(first.size(), 3);
        sim.clock.totalDays = 40.9;
        EXPECT_EQ(make(which), first);
        sim.clock.totalDays = 41;
        EXPECT_NE(make(which), first);
    }

    // The bank's hunt stays in these waters and pays half as much again, all into the debt.
    BoardMaker maker(sim, seat, lisboa, QBoard::Bank);
    Board bank;
    GenBank(maker, bank);
    const QJob& hunt = bank.offers.back();
    EXPECT_EQ(hunt.kind, Kind::PirateHunt);
    EXPECT_EQ(hunt.to, "lisboa");
    EXPECT_THAT(hunt.qty, testing::AnyOf(2, 3));
    // Two pirates pay 750 and three pay 1125.
    EXPECT_EQ(hunt.gold, hunt.qty * 375);
    EXPECT_EQ(hunt.fame, 0);
}

// The other ports, nearest first, fall into eighths; a band draws evenly within its own, at least
// two ports wide and never past the farthest.
TEST_F(QuestRules, AFarHuntIsSetInItsEighthOfThePortsByDistance) {
    struct Case {
        int others;
        int band;
        int first;
        int last;
    };
    // An eighth of 100 ports is 12.5, so band 1 starts at 12 and covers twelve ports, to 23, and
    // band 5 starts at 62. Band 9 would start at 112, past the end, and is held to the last port,
    // 99. An eighth of 5 ports is less than one, so the band is widened to two.
    const Case cases[] = {{100, 1, 12, 23}, {100, 5, 62, 73}, {100, 9, 99, 99}, {5, 1, 0, 1}};
    for (const auto& [others, band, first, last] : cases) {
        SCOPED_TRACE(Format("{0} ports, band {1}", others, band));
        BoardMaker maker(sim, seat, world.PortOf("lisboa"), QBoard::GuildCombat);
        const std::vector<PortData> ports(others);
        // Keeps the first entry of the maker's list and puts the made-up ports after it. Their
        // order in the list stands for their distance.
        maker.openPorts.resize(1);
        for (const PortData& port : ports)
            maker.openPorts.push_back(&port);

        std::set<int> drawn;
        // Enough draws to meet each port of a band: with twelve ports, the chance of missing a
        // given one is about 1 in 10^15.
        for (int draw = 0; draw < 400; ++draw) {
            const PortData& target = maker.FarPort(band);
            // The made-up ports are all alike, so the one drawn is told by its address. This needs
            // the maker to hand back a reference into the list, not a copy.
            drawn.insert(int(&target - ports.data()));
        }
        EXPECT_EQ(*drawn.begin(), first);
        EXPECT_EQ(*drawn.rbegin(), last);
        // With the first and last already checked, the right count shows that no port between them
        // was left out.
        EXPECT_EQ(Count(drawn), last - first + 1);
    }
}

TEST_F(QuestRules, ABoardKeepsItsOffersUntilItIsAskedForElsewhere) {
    // Each call asks the tavern's board again, so it can replace the offers as well as read them.
    const auto ids = [&] {
        std::vector<std::string> found;
        for (const QJob& job : Offers(QBoard::Tavern))
            found.push_back(job.id);
        return found;
    };
    sim.clock.totalDays = 40.2;
    const std::vector<std::string> first = ids();
    ASSERT_FALSE(first.empty());
    sim.clock.totalDays = 41.5;
    EXPECT_EQ(ids(), first) << "the next day, in the same port";

    world.Dock(captain, "ceuta");
    // The answer is not used, but the asking matters: it makes the seat's tavern board one of
    // Ceuta's, so that Lisboa's has to be made anew.
    ids();
    world.Dock(captain, "lisboa");
    EXPECT_NE(ids(), first);
}

TEST_F(QuestRules, NoOneIsPromotedWithoutAFinishedQuest) {
    // Reporting a quest he does not have gives no refusal, so the answer alone proves nothing; the
    // rank checked at the end does.
    EXPECT_EQ(Report(sim, captain, "crown0_1"), std::nullopt);
    TakeOffer(QBoard::Crown, Offers(QBoard::Crown).at(0));
    EXPECT_EQ(Report(sim, captain, "crown0_1"), std::nullopt);
    // The refusal names the quest in hand, since a captain serves on one title quest at a time.
    EXPECT_EQ(Take(sim, seat, QBoard::Crown, "crown1_1"),
              "You already serve the Crown on a title quest.");
    EXPECT_EQ(captain.noble, 0);
}

TEST_F(QuestRules, TheCourtNamesTheRankItGivesAndTellsOfEveryFailure) {
    // A quest put together by hand with its card already shown, so that the report can be tested
    // without finding a discovery first.
    captain.jobs.push_back(std::make_shared<QJob>(QJob{.id = "shown",
                                                       .from = "lisboa",
                                                       .parent = "crown0_2",
                                                       .board = QBoard::Crown,
                                                       .kind = Kind::ShowCard,
                                                       .got = 1,
                                                       .gold = 300,
                                                       .branch = 2}));
    // Clears away earlier notices, so that the next ones come from the report.
    world.TakeNotices(seat);
    EXPECT_EQ(Report(sim, captain, "crown0_2"), std::nullopt);
    EXPECT_EQ(captain.noble, 1);
    EXPECT_THAT(world.TakeNotices(seat),
                testing::Contains("The Crown is pleased: Page (Court, tier 1) · +300 gold"));

    // The reason passed in comes first in the notice, and the loss of standing is added behind it.
    FailCrown(sim, captain, "crown0_3", "You gave up the Crown's task.");
    EXPECT_THAT(
        world.TakeNotices(seat),
        testing::Contains("You gave up the Crown's task. Standing -5 with the local authorities."));
}

TEST_F(QuestRules, EachDeliveryOfATitleQuestIsTakenOnce) {
    const std::vector<QJobPtr> parts = SeekBarony(0);
    // The goods of the third part are loaded when the quest is taken; he does not have to buy
    // them.
    EXPECT_EQ(captain.Cargo(TreasuryGood), parts.at(2)->qty);
    for (const QJobPtr& part : parts) {
        // Checked before each delivery: the title comes with the last part and not sooner.
        EXPECT_EQ(captain.title, Title::None);
        world.Dock(captain, part->to);
        const bool muslim = Access::IsMuslim(world.PortOf(part->to).culture);
        captain.dress = muslim ? Dress::Eastern : Dress::EuropeanFormal;
        // He carries twice what is asked, so the second delivery is refused because the part is
        // done and not for want of goods. One lot must remain aboard.
        captain.cargo[part->good] = 2 * part->qty;
        EXPECT_EQ(TurnIn(sim, captain, part->id), std::nullopt);
        EXPECT_TRUE(TurnIn(sim, captain, part->id));
        EXPECT_EQ(captain.Cargo(part->good), part->qty);
    }
    EXPECT_EQ(captain.title, Title::Baron);
}

TEST_F(QuestRules, AnExpiredTitleQuestCostsStandingAndTheTreasurysGold) {
    // Just past the deadline. The clock alone changes nothing; the quest fails when the world next
    // runs.
    sim.clock.totalDays = SeekBarony(0).at(0)->deadline + 0.01;
    world.Run(1);
    EXPECT_TRUE(captain.jobs.empty());
    EXPECT_EQ(captain.Cargo(TreasuryGood), 0);
    // He began with a standing of 50 and loses 5.
    EXPECT_NEAR(captain.Rep("portuguese"), 45, 0.1);
}

TEST_F(QuestRules, SurveysAreSightedAndACardCompletesTheExplorersPath) {
    const std::vector<QJobPtr> parts = SeekBarony(2);
    for (const QJobPtr& part : parts) {
        // The current step is null once all of the part's steps are done, which ends the loop.
        while (const QStep* step = part->Cur()) {
            EXPECT_TRUE(Discovery::Step(sim, seat, part->id)) << "from afar";
            LieOff(step->at);
            ASSERT_TRUE(QuestsOf(seat).sight);
            ASSERT_EQ(Discovery::Inspect(sim, seat, std::string(QuestsOf(seat).sight->id)),
                      std::nullopt);
            // Stops the test here if the step was not completed, as the loop would otherwise come
            // back to it for ever.
            ASSERT_TRUE(step->done);
        }
    }
    // Surveyed places give no cards, so the one the court wants has to come from elsewhere.
    EXPECT_TRUE(captain.cards.empty());

    world.Dock(captain, "lisboa");
    captain.cards = {{.id = "low", .rank = 3}, {.id = "high", .rank = 4}};
    EXPECT_EQ(ShowCardForTitle(sim, captain, parts[0]->id, "low"),
              "The court wants a card of rank SS or higher.");
    EXPECT_EQ(ShowCardForTitle(sim, captain, parts[0]->id, "high"), std::nullopt);
    EXPECT_EQ(captain.title, Title::Baron);
    // The card shown for the title is spent and cannot be presented again. The one the court
    // turned down is still good, once.
    EXPECT_TRUE(PresentCard(sim, seat, "high"));
    EXPECT_EQ(PresentCard(sim, seat, "low"), std::nullopt);
    EXPECT_TRUE(PresentCard(sim, seat, "low"));
}

TEST_F(QuestRules, TheExplorersGuildLeadsANoviceToItsHighestRank) {
    // The limit of 100 jobs keeps the loop from running on if the rank stops rising.
    for (int jobs = 0; jobs < 100 && captain.guildRank[2] < 4; ++jobs) {
        // A board keeps what is left of its offers until it is asked for in another port.
        world.Dock(captain, "ceuta");
        EXPECT_EQ(Ask(sim, seat, QBoard::GuildExplore, "ceuta"), std::nullopt);
        world.Dock(captain, "lisboa");
        sim.ServerLevel["lisboa"] = 3;
        const QJobPtr job = TakeOffer(QBoard::GuildExplore, Offers(QBoard::GuildExplore).at(0));
        while (const QStep* step = job->Cur()) {
            // A port step is done in dock and the others at sea, so he is put where the step can
            // be completed.
            if (step->kind == StepKind::Port) {
                world.Dock(captain, step->port);
            } else {
                world.PutToSea(seat, step->at);
            }
            ASSERT_EQ(Discovery::Step(sim, seat, job->id), std::nullopt) << job->id;
        }
        // The card is his as soon as the last step is done, before the job is turned in.
        ASSERT_TRUE(Discovery::CardOf(captain, job->discId));
        world.Dock(captain, "lisboa");
        ASSERT_EQ(TurnIn(sim, captain, job->id), std::nullopt);
    }
    EXPECT_EQ(captain.guildRank[2], 4);
}

TEST_F(QuestRules, ASightingLeftBehindIsLoggedOnlyUnderTheAutopilot) {
    captain.skills.v[Skill::Lookout] = 100;
    const Vec2 wonder = Discovery::Find("sargasso")->At();
    // Both rounds share one captain. The round without the autopilot comes first and leaves no
    // card, so the second can sight the same wonder anew.
    for (const bool autopilot : {false, true}) {
        LieOff(wonder);
        ASSERT_TRUE(QuestsOf(seat).sight);
        world.PutToSea(seat, wonder + Vec2{300, 0});
        if (autopilot) seat.fleet.StartRoute({wonder + Vec2{900, 0}});
        world.Run(1);
        EXPECT_FALSE(QuestsOf(seat).sight);
        // The flag serves as the number expected: no card without the autopilot, one with it.
        EXPECT_EQ(captain.cards.size(), autopilot);
        EXPECT_EQ(QuestsOf(seat).logNew.size(), autopilot);
    }
}

// The belugas are seen from the sea, where the survey sends him.
TEST_F(QuestRules, NoChanceSightingHidesThePlaceOfASurvey) {
    captain.skills.v[Skill::Lookout] = 100;
    const Vec2 whales = Discovery::Find("belugas")->At();
    QJob survey{.id = "survey", .kind = Kind::Survey};
    // The step lies exactly on the belugas, so two points compete for the sighting and the
    // survey's must win.
    survey.steps.push_back({.kind = std::string(StepKind::Look), .at = whales, .radius = 60});
    const QJobPtr job = captain.jobs.emplace_back(std::make_shared<QJob>(survey));
    const std::string place = Discovery::PointOfLookStep(*job).id;

    LieOff(whales);
    ASSERT_TRUE(QuestsOf(seat).sight);
    EXPECT_EQ(QuestsOf(seat).sight->id, place);
    EXPECT_EQ(Discovery::Inspect(sim, seat, place), std::nullopt);
    EXPECT_TRUE(job->steps.at(0).done);
}

// The catalogue gives whales and tuna their months, but the lookout sees them in any.
TEST_F(QuestRules, TheLookoutSightsAWonderOutsideItsSeason) {
    captain.skills.v[Skill::Lookout] = 100;
    const DiscoveryDef& whales = *DiscoveriesCatalog::Get("ligurian_fin_whales");
    sim.clock.totalDays = 0;
    // Makes sure that day 0 is out of season; in season the sighting would prove nothing.
    ASSERT_FALSE(whales.InMonth(sim.clock.SeasonMonth()));
    LieOff(Discovery::Find(whales.id)->At());
    ASSERT_TRUE(QuestsOf(seat).sight);
    EXPECT_EQ(QuestsOf(seat).sight->id, whales.id);
}

TEST_F(QuestRules, PiratesCountOnlyInTheRegionOfTheHunt) {
    const QJobPtr hunt = TakeOffer(QBoard::GuildCombat, Offers(QBoard::GuildCombat).at(0));
    const CaptainPtr pirate = world.AddTrader("lisboa");
    pirate->isPirate = true;
    BattleBridge::Result result;
    // A battle result made by hand, with the captain's fleet and the pirate's, so that kills can
    // be counted without a fight.
    result.members = {{seat.captain, BattleBridge::Make(captain, 1, 0)},
                      {pirate, BattleBridge::Make(*pirate, 2, 1)}};
    CountKills(sim, result);
    EXPECT_EQ(hunt->got, 0) << "she still floats";

    // With no structure left the pirate counts as sunk.
    result.members[1].fleet->ships[0].structure = 0;
    // The same result is counted twice, and only the captain's position differs. Off London the
    // kill lies outside the hunt's region; off Ceuta it counts, which makes one in all.
    for (const char* waters : {"londres", "ceuta"}) {
        world.PutToSea(seat, world.PortOf(waters).Dock());
        CountKills(sim, result);
    }
    EXPECT_EQ(hunt->got, 1);
}

}  // namespace
}  // namespace Korvane::Quests
