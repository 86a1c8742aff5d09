// From the server's lines to the client's world.
#include "support/scripted_server.h"

#include "core/format.h"
#include "core/scope.h"
#include "navigation/ports.h"
#include "online/court.h"
#include "online/quests.h"
#include "online/remote.h"
#include "online/switches.h"
#include "simulation/core/human_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/tick.h"
#include "support/test_world.h"

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string StateWith(std::string_view ships) {
    // The ships fill the one open field and the rest is fixed, so tests that name their own ships
    // still share the same hold. In it fish:10 is the cargo, fish:16 what a unit cost on average,
    // and the 3120 that heads the last field is what player.prov shows.
    return Format("state|900001|Ana|fish:10|{0}|300|10|104|120|0|32|fish:16||3120;104;9000", ships);
}

// A link attached to a test world and already signed in. A message reaches the world in two steps:
// link.Handle reads it, and a frame of the simulation then carries the result over. Apply does
// both. Tests that call link.Handle alone either let a later Snap bring the frame, or look at what
// changes at once, as a sign-in does.
class Mirrored : public LinkFixture {
protected:
    Mirrored() {
        link.Attach(sim);
        sim.inited = true;  // without the traders that Init would put in the harbours
        seat.notices.toast = [this](std::string_view text) { toasts.emplace_back(text); };
        SignIn();
    }

    // The step is zero, so the frame takes over what the link holds without moving the simulation
    // on. What depends on elapsed time follows the fixture's clock instead.
    void Frame() { Update(sim, 0); }
    void Apply(std::string_view message) {
        link.Handle(message);
        Frame();
    }
    // The next snapshot, a quarter of a second on.
    void Snap(std::string_view dock = "-", std::string_view contacts = "", int steps = 1) {
        clock.Advance(0.25);
        // The number grows by steps: 1 makes the snapshot that follows the last one, while 5
        // leaves a gap as if four had been lost. The clock moves by the same quarter second either
        // way. Gold is fixed at 5844 and the position at 100, 9444.
        Apply(Format("snap|{0}|2|May|100,9444,90,0,5844,{1},30,Ana,0,0,spanish||{2}", seq += steps,
                     dock, contacts));
    }

    // Null for an id that is not in the world, which is how a test sees that a captain has gone.
    CaptainPtr Named(std::string_view id) {
        const auto found = std::ranges::find(sim.Captains, id, &Captain::id);
        return found == sim.Captains.end() ? nullptr : *found;
    }
    // Both results are dereferenced unchecked, so the id must belong to a contact that is in the
    // world now.
    const Contact& ContactNamed(std::string_view id) { return *Remote::ContactOf(*Named(id)); }
    bool Knows(std::string_view port) { return seat.View(world.PortOf(port)).known; }

    // The order of these members matters, since they are built from the top down: sim refers into
    // world, and player can be bound to sim.Player after SeatPlayer has run.
    TestWorld world;
    WorldSim& sim = world.sim;
    Seat& seat = SeatPlayer(sim);
    Captain& player = *sim.Player;
    ScopedValue<WorldSim*> current{WorldSim::I, &sim};
    int seq = 0;
};

TEST_F(Mirrored, TheWorldWaitsForTheFirstSnapshotAndThenShowsEverything) {
    // A value that no line below contains, so that a skill left alone can be told from one that
    // was reset to zero.
    player.skills.v.fill(33);
    // One message may hold many lines, parted by line breaks. All of these come before any
    // snapshot, so the link has to keep them.
    Apply(StateWith("carrack:Aurora:0.5:60") +
          "\nme|2|1|Ana Reis|40|0|spyglass\nttl|1|4|10|20|70|9|8|spanish\ndebt|500|25\n"
          "law|spanish|french|9|-|0|0||0|0|0\nqc|j~t~goa~salt~7\nqj|j~0~0~t~x~f~t~r\ncrd|d~1~2~n\n"
          "tav|200|400|0|2|6|0|p8~Joao~surgeon~300~officer\nplv|lisboa:3\npfl|ceuta:\n"
          "cap|lisboa|50|2~p7~Ines~900~50~100\nmkt|lisboa|Lisboa|fish:Fish:15:6:410:336:0:0");
    Apply("caps|c201~Rui~captain~captain~0~50~100|");
    // Although Apply ran a frame after each message, nothing has crossed over yet: neither the
    // captain's own things nor prices and port levels.
    EXPECT_FALSE(HumanOf(seat).nationChosen);
    EXPECT_EQ(player.Cargo("fish"), 0);
    EXPECT_EQ(sim.quote.Find("lisboa", "fish"), nullptr);
    EXPECT_EQ(sim.ServerLevel.count("lisboa"), 0u);

    Snap("lisboa");
    EXPECT_TRUE(HumanOf(seat).nationChosen);
    // The values come from different lines: the gold from the snapshot, the full name from the me
    // line, where the state line and the snapshot say just Ana, and 3120 from the state line.
    EXPECT_EQ(std::tie(player.gold, player.name, player.culture, player.dockedPort, player.prov),
              std::tuple(5844, "Ana Reis", "spanish", "lisboa", 3120));
    EXPECT_EQ(std::tie(player.title, player.noble, player.debt, player.patentEnemy, player.dress),
              std::tuple(Title::Baron, 9, 500, "french", Dress::Eastern));
    EXPECT_THAT(player.wardrobe, ElementsAre(Dress::EuropeanFormal, Dress::Eastern));
    // The line told one skill; the others keep what they were.
    EXPECT_EQ(std::tie(player.skills.v[0], player.skills.v[1]), std::tuple(40.0f, 33.0f));
    EXPECT_EQ(Remote::HoldUsed(player), 17);
    EXPECT_EQ(Remote::AvgCost("fish"), 16);
    EXPECT_EQ(player.ships.at(0)->hull, 0.5f);
    EXPECT_EQ(player.captains.at(0)->name, "Rui");
    // The key joins the port and the candidate's number from the cap line, here lisboa and 2.
    EXPECT_EQ(player.tavCand.at("lisboa|2")->price, 900);
    EXPECT_EQ(player.jobs.size() + player.cards.size(), 2u);
    EXPECT_EQ(State(sim, *seat.Current).recruits.at(0)->name, "Joao");
    // The sixth value of the good in the mkt line: fish, Fish, 15, 6, 410, 336.
    EXPECT_EQ(sim.quote.Find("lisboa", "fish")->limit, 336);
    EXPECT_EQ(sim.ServerLevel.at("lisboa"), 3);
    // The pfl line names ceuta with nothing after the colon, and that reads as a port without an
    // owner, not as a missing entry.
    EXPECT_EQ(Ports::OwnerOf(seat, world.PortOf("ceuta")), "");
    EXPECT_EQ(Now(sim), 2);

    // A short title line after a whole one takes back none of the fame that it told.
    Apply("ttl|2|4|15|20|70|9|8|spanish\nttl|2|4");
    EXPECT_EQ(std::tie(player.title, player.fameTrade), std::tuple(Title(2), 15));
}

TEST_F(Mirrored, BoardsAreAskedForNowAndThenAndForgottenAtASignIn) {
    Snap("lisboa");
    // Empties the record of what the server heard, so that the count below covers just the three
    // calls of Ask.
    AllHeard();
    for (const bool force : {false, false, true}) {
        // The clock stands still in the loop. The first call sends a question, the second is held
        // back because the board was asked a moment ago, and the forced third sends again, hence
        // two in all. A question held back is no error, so it returns nothing either.
        EXPECT_EQ(Quests::Ask(QBoard::Bank, world.PortOf("lisboa"), force), std::nullopt);
    }
    EXPECT_THAT(AllHeard(), testing::Contains(testing::EndsWith("|QuestList|4|lisboa")).Times(2));

    Apply("qb|4|lisboa||j~4~10~t~x~f~t~r\npal2|2|100|40|5|3\ndsc|moai~2~5~The Moai~1~2~70~1");
    EXPECT_EQ(Quests::Of(QBoard::Bank).offers.at(0).id, "j");
    EXPECT_EQ(Quests::Mine().PalMask, 3);
    // The line carries the name of the place but not these words, so the description is the
    // client's own text.
    EXPECT_THAT(Quests::Mine().sight.value().text, testing::HasSubstr("stone giants"));
    // The dialogue about the place ends the sight of it and leaves one new entry in the log.
    Apply("dlg|moai~The Moai");
    EXPECT_FALSE(Quests::Mine().sight);
    EXPECT_EQ(Quests::Mine().logNew.size(), 1u);

    // Asking for another port empties the board at once, before an answer comes, so that the
    // offers of lisboa do not show in ceuta.
    EXPECT_EQ(Quests::Ask(QBoard::Bank, world.PortOf("ceuta")), std::nullopt);
    EXPECT_THAT(Quests::Of(QBoard::Bank).offers, IsEmpty());
    // A new sign-in drops the quest progress taken from the earlier session; a PalStep of -1
    // stands for none.
    Apply("authok|");
    Snap("lisboa");
    EXPECT_EQ(Quests::Mine().PalStep, -1);
    EXPECT_THAT(Quests::Mine().logNew, IsEmpty());
}

// Without a connection nothing is asked: the board keeps what it showed, and the time it was
// last asked, so that the next call asks at once.
TEST_F(Mirrored, ABoardThatCannotBeAskedStaysAsItWas) {
    Snap("lisboa");
    EXPECT_EQ(Quests::Ask(QBoard::Bank, world.PortOf("lisboa")), std::nullopt);
    Apply("qb|4|lisboa||j~4~10~t~x~f~t~r");
    const double asked = Quests::Of(QBoard::Bank).asked;
    server.Drop();
    Until([&] { return !link.Connected(); });
    // Moves the time on, so that a failed call that wrote the present into asked would differ from
    // the value kept above.
    clock.Advance(1);

    // The other port comes first, because a failed question about it must not take the board away
    // from lisboa. The calls are forced, so the refusal comes from the lost connection and not
    // from the limit on asking.
    for (const std::string_view port : {"ceuta", "lisboa"}) {
        EXPECT_EQ(Quests::Ask(QBoard::Bank, world.PortOf(port), true), "Not connected.") << port;
        const Quests::Board& board = Quests::Of(QBoard::Bank);
        EXPECT_EQ(std::tie(board.port, board.asked, board.got), std::tuple("lisboa", asked, true));
        ASSERT_EQ(board.offers.size(), 1u);
        EXPECT_EQ(board.offers[0].id, "j");
    }
}

TEST_F(Mirrored, GoldBeyondThePurseSaturates) {
    // Five thousand million does not fit the captain's int, which ends at 2,147,483,647 where it
    // has 32 bits. The value stops at that limit instead of wrapping round to a wrong or negative
    // sum. The list of values is also shorter than in Snap and is still read.
    Apply("snap|1|0|d|0,0,0,0,5000000000,-,0");
    EXPECT_EQ(player.gold, std::numeric_limits<int>::max());
}

TEST_F(Mirrored, DockingEchoesNothingButThePlayersOwnOrdersAreSent) {
    Snap("lisboa");
    Snap("ceuta");
    EXPECT_EQ(seat.Current->id, "ceuta");
    // Leaving sends the order and nothing more. The seat stays in ceuta until a snapshot says
    // otherwise, so the server has the last word on where the fleet is.
    Ports::Leave(seat);
    EXPECT_NE(seat.Current, nullptr);
    // A port that the world does not have counts as no port, and the fleet then lies at the
    // snapshot's own position.
    Snap("atlantis");
    EXPECT_EQ(seat.Current, nullptr);
    EXPECT_EQ(player.pos, Vec2(100, 9444));
    seat.fleet.SetMode(2);
    // The two dockings above came from the server and are not sent back to it; otherwise they
    // would stand in this list.
    EXPECT_THAT(AllHeard(), ElementsAre("leave", "mode|2"));
}

TEST_F(Mirrored, TheServersStandingClosesPorts) {
    Snap();
    Apply("rep|0|0|english~-10~1~100~");
    EXPECT_FALSE(seat.View(world.PortOf("londres")).open);
    EXPECT_EQ(player.Rep("english"), -10);
}

TEST_F(Mirrored, AnotherServerStartsFromNoStandingEvenWhereTheSessionIsKept) {
    for (const bool reset : {false, true}) {
        const ScopedValue<bool> keep{Remote::HostSwitchReset, reset};
        // The first round left the link on another host, so the second has to go back to the
        // scripted server and sign in before it can be told a standing.
        if (reset) {
            link.ApplyHost(server.Host());
            SignIn();
        }
        Snap();
        Apply("rep|0|0|english~-10~1~100~");
        // Makes sure that there is a standing to lose, since the checks below would otherwise pass
        // on an empty table.
        ASSERT_TRUE(seat.reputation.server.Active());
        link.ApplyHost("127.0.0.1:1");
        Frame();
        EXPECT_FALSE(seat.reputation.server.Active()) << reset;
        EXPECT_THAT(seat.reputation.server.Rows, IsEmpty()) << reset;
    }
}

TEST_F(Mirrored, ReserveAndOrdersLeaveEachOtherAlone) {
    Snap();
    Apply("rsv|5|goa~fluyt~Old~0~0\nord|lisboa~45~fluyt~New");
    // A rsv line replaces the earlier list whole, so goa goes. Orders live in the same map under
    // the port's id with an @ before it, which keeps them out of reach of that replacement.
    Apply("rsv|5|lisboa~fluyt~Maria~3~1");
    EXPECT_FALSE(player.reserve.contains("goa"));
    EXPECT_EQ(player.reserve.at("lisboa").at(0).arrive, 5);
    // The snapshot's day is 2 and the order's 45 becomes 1.5 days, so it arrives at 3.5.
    EXPECT_EQ(player.reserve.at("@lisboa").at(0).arrive, 3.5);
    // An empty ord line clears the orders alone; the one entry left is the reserve in lisboa.
    Apply("ord|");
    EXPECT_EQ(player.reserve.size(), 1u);
}

TEST_F(Mirrored, DecorationsFollowTheirShips) {
    Snap();
    // The number in a deco line is the ship's place in the fleet. There is no ship 7, and its line
    // must do no harm.
    Apply(StateWith("carrack:A:1:9;fluyt:B:1:9") +
          "\ndeco|0|red|||||\ndeco|1|blue|||||\ndeco|7|x|||||");
    // The first ship keeps its class under a new name and so keeps its red. The second place now
    // holds a caravel instead of the fluyt, and the blue must not pass to it.
    Apply(StateWith("carrack:Renamed:1:9;caravel:C:1:9"));
    EXPECT_EQ(player.ships[0]->hullPaint, "red");
    EXPECT_EQ(player.ships[1]->hullPaint, "");
    Apply(StateWith("galleon:D:1:9;fluyt:B:1:9"));
    EXPECT_EQ(player.ships[0]->hullPaint, "");
    EXPECT_EQ(player.ships[1]->hullPaint, "blue") << "from the device's memory";
}

TEST_F(Mirrored, AReplaysCaptainStaysOnScreenAndTheServersComesBackAfterIt) {
    Apply(StateWith("carrack:Aurora:1:60") + "\nme|2|1|Ana Reis|40|0|spyglass\nkn|lisboa");
    Snap();
    // From here the world belongs to the replay. The values set by hand stand for what a recording
    // shows, and they differ from the server's so that any overwriting would be seen.
    seat.remote.ReplayHolds = true;
    player.gold = 123;
    player.name = "Recorded";
    player.culture = "dutch";
    player.ships.at(0)->cls = "galleon";
    Apply(StateWith("fluyt:Nova:1:60") + "\nttl|2|4|15|20|70|9|8|spanish\nkn|lisboa,goa");
    Snap();
    EXPECT_EQ(std::tie(player.gold, player.name, player.culture, player.ships.at(0)->cls),
              std::tuple(123, "Recorded", "dutch", "galleon"));
    EXPECT_EQ(player.fameTrade, 0);
    EXPECT_FALSE(Knows("goa"));

    seat.remote.ReplayHolds = false;
    // No new message comes with this frame, so whatever changes now was kept by the link while the
    // replay ran.
    Frame();
    EXPECT_EQ(std::tie(player.gold, player.name, player.culture, player.ships.at(0)->cls),
              std::tuple(5844, "Ana Reis", "spanish", "fluyt"));
    EXPECT_EQ(player.fameTrade, 15) << "a line that came meanwhile";
    EXPECT_TRUE(Knows("goa"));
}

TEST_F(Mirrored, TheFleetsFormationComesWithTheStateAndABadOneIsNotPassedOn) {
    std::vector<int> told;
    link.events.formationSent.Connect([&](int formation) { told.push_back(formation); });
    Snap();
    Apply(StateWith("carrack:A:1:9") + "\nform|2");
    // An x is no formation: listeners are told nothing, rather than a zero or the earlier 2 again.
    Apply(StateWith("carrack:A:1:9") + "\nform|x");
    EXPECT_THAT(told, ElementsAre(2));
}

TEST_F(Mirrored, CaravansAndCaptainsKeepTheirRecordsWhileTheyAreListed) {
    Snap();
    Apply("cars|k1~Rose~lisboa~goa~-~~900~0~0~0,0,1~~fluyt:M:75:30:0~40~200~2~1");
    Apply("caps|c1~Rui~captain~captain~0~50~100;c2~Bo~captain~captain~0~50~100|");
    // These pointers are held across the next lists to show that a caravan or captain still listed
    // is updated in place, so others may keep pointing at it.
    const CaptainPtr caravan = Named("k1");
    const PersonPtr rui = player.captains.at(0);
    // The line gives goa as the port where the caravan lies, so it is placed at that dock and
    // counts as at home.
    EXPECT_EQ(caravan->pos, world.PortOf("goa").Dock());
    EXPECT_EQ(caravan->Cargo("cargo"), 40);
    EXPECT_TRUE(Remote::CarMetaOf(*caravan)->atHome);
    EXPECT_EQ(Remote::ArmadaNow(sim, player), 2);

    // Now it lies in no port and is bound for goa. With no position told it is put at a y of 1e6,
    // away from the ports, and the empty fields at the end take its details and hold away.
    Apply("cars|k1~Rose~lisboa~-~goa~~950~0~0~~~");
    Apply("caps|c1~Rui Lopes~captain~captain~0~50~100|");
    EXPECT_EQ(std::tie(caravan->gold, caravan->pos.y, caravan->carRole),
              std::tuple(950, 1e6f, CaravanRole::Trade));
    EXPECT_FALSE(Remote::CarMetaOf(*caravan) || Remote::CarHold(*caravan));
    EXPECT_THAT(player.captains, ElementsAre(rui));
    EXPECT_EQ(rui->name, "Rui Lopes");
    // An empty list is still a list, so the caravan it no longer names is removed.
    Apply("cars|");
    EXPECT_EQ(Named("k1"), nullptr);
}

TEST_F(Mirrored, EachPortIsAnnouncedOnceAndNeverAtSignIn) {
    // The link asks this handler whether a place lies in the part of the map already seen; here
    // just the dock of londres does.
    link.events.fogSeen.Connect([&](Vec2 at) { return at == world.PortOf("londres").Dock(); });
    link.Handle("fog|0|");
    Snap("lisboa");
    EXPECT_TRUE(Knows("londres") && Knows(StartPortId("spanish", sim.ports)));

    // The first kn list of the session replaces the guess made from the fog, so londres is
    // forgotten again. It is also taken silently, which is why ceuta has no toast below.
    Apply("kn|lisboa,ceuta");
    EXPECT_TRUE(Knows("ceuta") && !Knows("londres"));
    // The second round repeats the same lines and must add no toast. Londres comes back without
    // one as well, having been known before.
    for (int repeat = 0; repeat < 2; ++repeat) {
        Apply("kn|lisboa,ceuta,londres,goa\nrum|0~@@calicut@@Pepper");
    }
    EXPECT_THAT(toasts, ElementsAre("A rumor revealed a port: Calicut", "Port found: Goa"));
    EXPECT_TRUE(Knows("calicut"));
    EXPECT_EQ(player.rumors.at(0).text, "Pepper");
}

TEST(StartPort, IsTheNearestAtAFairDistance) {
    const auto port = [](std::string id, float x, bool free = false) {
        const PortType type = x == 0 ? PortType::Capital : PortType::City;
        return PortData{.id = std::move(id), .type = type, .owner = "a", .free = free, .dockX = x};
    };
    // The free port is passed over and 100 is too near. West wins over far because the map closes
    // on itself at 40,000, which puts 39,800 just 200 from the capital.
    EXPECT_EQ(StartPortId("a", {port("capital", 0), port("near", 100), port("free", 160, true),
                                port("far", 900), port("west", 39800)}),
              "west");
    // With no port at a fair distance the nearest one serves, then the capital itself, and for a
    // nation without ports an empty id.
    EXPECT_EQ(StartPortId("a", {port("capital", 0), port("near", 100), port("nearer", 50)}),
              "nearer");
    EXPECT_EQ(StartPortId("a", {port("capital", 0)}), "capital");
    EXPECT_EQ(StartPortId("b", {port("capital", 0)}), "");
}

TEST_F(Mirrored, ContactsComeAndGoWithTheList) {
    link.Handle("mrq|m~Spain~India~3~5|17:P");
    link.Handle("cst|900002:2:50");
    // Two entries share the id 17, so the second becomes bot10000017, and with the player there
    // are four captains. The number after Hawk is cut from the name, and fusta:3 gives three
    // ships.
    Snap("-",
         "17:1:2:0:1:1:fusta:3:Hawk "
         "#4;17:5:6:0:0:0;900002:1:2:0:0:2:fluyt:2:Bo:0:galley/9,raft/8:1");
    const Captain& hawk = *Named("bot17");
    EXPECT_TRUE(hawk.isBot && hawk.isPirate && hawk.name == "Hawk" && hawk.ships.size() == 3);
    EXPECT_EQ(hawk.state, CaptainState::Sailing) << "else the card that a tap opens closes at once";
    EXPECT_EQ(Remote::MrqLabel(*Named("bot10000017")), "  [Marque Prize 3/5]");
    const Contact& human = ContactNamed("bot900002");
    EXPECT_TRUE(!human.c->isBot && human.full && human.Rows() == true);
    EXPECT_EQ(human.c->ships.at(1)->cls, "fluyt") << "in place of an unknown class";
    // The cst entry 2:50 lands at index 1, as the line counts from one.
    EXPECT_EQ(Remote::CoinsOf(*human.c)->p[1], 50);

    Apply("snap|2|0|d|0,0,0,0,0,-,0|");
    EXPECT_EQ(sim.Captains.size(), 4u) << "a snapshot without the field changes nothing";
    // This list is present but names one contact, so the others leave and the player and bot17
    // remain.
    Snap("-", "17:1:2:0:1:1");
    EXPECT_EQ(sim.Captains.size(), 2u);

    Snap("-", "900003:1:2:0:0:2:fluyt:1:Bo:0:fluyt/9");
    EXPECT_EQ(Named("bot900003")->ships.at(0)->name, "Ship") << "a listed ship is not the fleet";
}

TEST_F(Mirrored, AContactIsPredictedBetweenReportsButNotAcrossJumpsOrGaps) {
    const auto report = [&](float x, int steps = 1) {
        Snap("-", Format("1:{0}:50:0:0:0", x), steps);
        // The return type is a plain auto, so this copies the Contact, and later reports do not
        // change its speed or wake count. The captain behind c is still shared and has to be
        // looked at before the next report.
        return ContactNamed("bot1");
    };
    EXPECT_EQ(report(39'996).vel.x, 0);
    // Two units in a quarter of a second are 8 a second, and half of that is taken over from a
    // standing start.
    EXPECT_FLOAT_EQ(report(39'998).vel.x, 4);
    clock.Advance(5);
    Frame();
    // Five seconds without a report move the contact by just 0.6 seconds' worth, 2.4 units, so a
    // lost contact does not sail on.
    EXPECT_NEAR(Named("bot1")->pos.x, 39'998 + 4 * 0.6, 0.01);

    // From 39,998 to 0 is two units over the seam of the map, so it counts as sailing on and the
    // wake stays whole.
    const Contact wrapped = report(0);
    EXPECT_TRUE(wrapped.vel.x > 4 && wrapped.wakeCuts == 0 && wrapped.c->pos.x == 0);
    // Six units in one step are too many for sailing: the speed falls to zero, the wake is cut and
    // the contact appears at the new place.
    const Contact jumped = report(6);
    EXPECT_TRUE(jumped.vel.x == 0 && jumped.wakeCuts == 1 && jumped.c->pos.x == 6);
    // The distance is small, but the number leaps by five, and the gap alone cuts the wake again.
    EXPECT_EQ(report(7, 5).wakeCuts, 2);
}

TEST(Pace, IsMeasuredOnlyFromSnapshotsThatFollowEachOther) {
    FleetReport report;
    const auto take = [&](int seq, double now, float x) {
        report.Take({.seq = seq, .status = {.pos = {x, 9444}, .heading = 90, .speed = 20}}, now);
    };
    take(1, 10, 39'990);
    // Over the seam at 40,000 this is 20 units, not a leap back of 39,980.
    take(2, 10.75, 10);
    EXPECT_FLOAT_EQ(report.pace.snapDt, 0.5f);
    EXPECT_NEAR(report.pace.rateMul, 2, 0.01);
    // None of these three may count: 7 leaves a gap, 3 goes back, and 4 does follow 3 but comes
    // two seconds and 470 units later. So both counters stay at one.
    take(7, 11.75, 20);
    take(3, 12, 30);
    take(4, 14, 500);
    EXPECT_EQ(std::tie(report.pace.perN, report.pace.rateN), std::tuple(1, 1));
}

// A sign-in with no captain picked is the choice of captains again, not a world that waits.
TEST_F(Mirrored, ASignInWithoutAPickedCaptainAsksForOne) {
    Snap("lisboa");
    link.Handle("authok|");
    EXPECT_FALSE(HumanOf(seat).nationChosen);

    // With a slot picked, the same sign-in leads back to that captain, and the world stays chosen.
    link.Pick(1);
    Snap("lisboa");
    link.Handle("authok|");
    EXPECT_TRUE(HumanOf(seat).nationChosen);
}

TEST_F(Mirrored, SigningOutLeavesNothingOfTheSessionInTheWorld) {
    link.Pick(1);
    Apply("cars|k1~Rose~lisboa~-~goa~~950~0~0~~~\nmkt|lisboa||fish::15:6\npfl|ceuta:\nvis|goa");
    Snap("lisboa", "17:1:2:0:0:0");
    Remote::Logout();
    Frame();
    EXPECT_THAT(sim.Captains, ElementsAre(sim.Player));
    EXPECT_FALSE(HumanOf(seat).nationChosen || seat.Current || sim.quote.Find("lisboa", "fish"));
    EXPECT_THAT(seat.remote.PortFlags, IsEmpty());
    EXPECT_THAT(seat.remote.Visited, IsEmpty());
    EXPECT_EQ(link.session.slots.PickedSlot, -1);
    // Clearing the known ports and the rest must not be announced as news.
    EXPECT_THAT(toasts, IsEmpty());
}

}  // namespace
}  // namespace Korvane
