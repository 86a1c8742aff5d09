// Actions through the server, and what becomes of their effects.
#include "core/format.h"
#include "core/scope.h"
#include "core/text.h"
#include "model/avatar_catalog.h"
#include "model/crew.h"
#include "model/provisions.h"
#include "navigation/ports.h"
#include "protocol/captain_lines.h"
#include "protocol/caravan_line.h"
#include "protocol/command_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/people_lines.h"
#include "protocol/port_lines.h"
#include "server/preferences.h"
#include "server/server_fixture.h"
#include "simulation/core/startup.h"
#include "simulation/player/bullion.h"
#include "simulation/player/caravan.h"
#include "simulation/player/shipyard.h"

namespace Korvane::Server {
namespace {

using testing::HasSubstr;
using testing::Not;

// The purse of 5000000 is also the figure from which the clothes test subtracts its prices, so a
// change here must be made there as well.
constexpr const char* Grandee = R"({"captain": {
    "gold": 5000000, "fameTrade": 30000, "fameCombat": 9000, "noble": 5, "titleCrown": "portuguese",
    "donatSlots": 4, "donatManor": 8, "prov": 100, "rep": {"portuguese": 70, "english": 60},
    "skills": {"v": [95, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50]}}})";

// An action, and the line in which it must show.
struct Deed {
    std::string action;
    const char* key;
};

class Affairs : public ServerFixture {
protected:
    // In an action, $caravan, $recruit and $manor stand for the id of the first of each.
    static std::string WithIds(const LineClient& client, std::string action) {
        // Read only when asked for: at sea there is no tavern.
        const auto fill = [&](const char* word, const auto& firstId) {
            // The id is fetched only if the word occurs, so an action without it never touches the
            // list.
            if (Contains(action, word)) action = Replace(action, word, firstId());
        };
        // The method at throws on an empty list, so a test without a caravan stops here and sends
        // no malformed action.
        fill("$caravan", [&] { return client.Last<Wire::Caravans>().rows.at(0).id; });
        fill("$recruit", [&] { return client.Last<Wire::Tavern>().recruits.at(0).id; });
        fill("$manor", [&] { return client.Last<Wire::HiredCaptains>().manor.at(0).id; });
        return action;
    }

    static void Do(LineClient& client, std::initializer_list<Deed> deeds) {
        for (const auto& [action, key] : deeds) {
            // The line is copied before the action, since the client's own copy is replaced by the
            // answer. An empty answer means success, and the line must then differ in some way. A
            // deed that succeeds without altering its line fails, so the values in the lists have
            // to be ones that make a difference.
            const std::string before = client.Line(key);
            EXPECT_EQ(client.Act(WithIds(client, action)), "") << action;
            EXPECT_NE(client.Line(key), before) << action;
        }
    }

    // Each action must be refused, and leave its line and the purse as they were.
    void Refuse(LineClient& client, std::initializer_list<Deed> deeds) {
        for (const auto& [action, key] : deeds) {
            const std::string before = client.Line(key);
            // The purse is read from the server's captain, not from a line, so a payment is
            // noticed even if the named line does not show gold.
            const int gold = PlayerOf(client).captain->gold;
            EXPECT_NE(client.Act(WithIds(client, action)), "") << action;
            EXPECT_EQ(client.Line(key), before) << action;
            EXPECT_EQ(PlayerOf(client).captain->gold, gold) << action;
        }
    }

    static void FormCaravan(LineClient& client) {
        // The captains are hired and the ships laid up before the caravan is formed from them. It
        // takes one of the two ships and the other stays in reserve, which later tests rely on
        // when they add a ship or count the reserve.
        Do(client, {{"HireCandidate|0", "caps"},
                    {"HireCandidate|1", "caps"},
                    {"FleetToReserve", "rsv"},
                    {"FleetToReserve", "rsv"},
                    {"CarCreate|0|20000|0:caravel|-", "cars"}});
    }

    // Has the next block tell of what the test has done to him.
    void Change(LineClient& client, const std::function<void(Captain&)>& change) {
        // Edits the server's captain directly. Without the harmless palace request after it, the
        // client would still hold the old lines, and the next deed would seem to change a line
        // that only the test had changed.
        change(*PlayerOf(client).captain);
        client.Act("palace_act|info");
    }
};

TEST_F(Affairs, ThePortsServicesShowInTheNextState) {
    LineClient& ana = Play(Grandee);
    // Gives each service something to do: a half broken hull to repair, ten places in the crew,
    // empty ammunition and five casks of wine to sell. Without them the deeds would be refused or
    // leave their line alone.
    Change(ana, [](Captain& captain) {
        Ship& flagship = *captain.ships.front();
        flagship.hull = 0.5f;
        flagship.crew -= 10;
        flagship.Arm().ammo = {};
        captain.cargo["wine"] = 5;
    });
    // The deeds share one captain and run in order, so each is compared with the state left by the
    // one before.
    Do(ana, {{"Buy|fish|10", "state"},
             {"Sell|wine|5", "state"},
             {"Repair", "state"},
             {"RefillAmmo", "state"},
             {"Resupply|5", "state"},
             {"HireSailors|5", "tav"},
             {"RefreshCandidate|2", "cap"},
             {"HireCandidate|2", "caps"},
             {"HirePerson|$recruit", "tav"},
             {"Treat", "rum"},
             {"BuyItem|spyglass", "me"},
             {"Equip|1", "me"}});
}

TEST_F(Affairs, TheShipyardAndTheReserveShowInTheNextState) {
    LineClient& ana = Play(Grandee);
    // The indexes hold only in this order. The ship sold at 2 makes way for a caravel, which a
    // carrack replaces; the carrack is then stored when a caravel takes its place, and so can be
    // swapped back from the reserve. The caravel left there is sold. An extra deed in the middle
    // shifts the ones after it.
    Do(ana, {{"RenameShip|0|Luz", "state"},
             {"CycleInsurance|0", "state"},
             {"RefitShip|0|70|30|100|saker", "state"},
             {"SetCrewPrio|0|21012", "state"},
             {"SetCrewPreset|1|2", "state"},
             {"SellShip|2", "state"},
             {"BuyShip|caravel", "state"},
             {"ReplaceShipAt|2|carrack|1", "state"},
             {"ReplaceShipStoreAt|2|caravel|1", "rsv"},
             {"ReserveSwapAt|0|2|carrack", "state"},
             {"SellReserveShip|0", "rsv"},
             {"FleetToReserve", "rsv"},
             {"ReserveToFleetAt|0|carrack", "state"},
             {"HireCandidate|0", "caps"},
             {"AssignCaptain|1|$manor", "caps"},
             {"CaptainToFleet", "caps"},
             {"CaptainToManor", "caps"},
             {"BuyShipToReserve|caravel", "rsv"},
             {"OrderShip|caravel|t", "ord"}});
    // Moves the world's clock on by 30 days, so that the ship ordered last is finished and can be
    // claimed. The next order gets its own 30 days below.
    server->realm.sim.clock.totalDays += 30;
    Do(ana,
       {{"ClaimOrderMode|2|0", "ord"}, {"OrderShip|caravel|w", "ord"}, {"SellShip|2", "state"}});
    server->realm.sim.clock.totalDays += 30;
    Do(ana, {{"ClaimOrder", "ord"}, {"SellShip|2", "state"}});
    // A wreck is put in by hand, as none of these deeds sinks a ship.
    Change(ana, [](Captain& captain) {
        captain.wrecks.push_back(std::make_shared<Ship>(
            Ship{.cls = "caravel", .name = "Sunk", .wrecked = true, .ins = Insurance::Premium}));
    });
    // Ships are sold from the back, 2 before 1, so the first sale does not shift the index used by
    // the second.
    Do(ana, {{"RaiseWreck|0", "state"},
             {"SellShip|2", "state"},
             {"SellShip|1", "state"},
             {"ReplaceShip|caravel", "state"}});
}

TEST_F(Affairs, TheCrownsBusinessShowsInTheNextState) {
    LineClient& ana = Play(Grandee);
    // Taking and giving up the quest are checked only by their answers, with no line compared.
    EXPECT_EQ(ana.Act("TakeCrownQuest|0"), "");
    EXPECT_EQ(ana.Act("palace_act|quest_abandon"), "");
    // The bullion deed below asks for 3, within the permit of 6.
    Change(ana, [](Captain& captain) { captain.permit = 6; });
    Do(ana, {{"palace_act|bullion|3", "state"},
             {"InvestBullion|1", "gov"},
             {"RequestNoble", "ttl"},
             {"BuyPatent|spanish", "law"},
             {"CancelPatent", "law"}});
    // A fine has to be running before it can be paid. Each such state is set just before its deed,
    // so that the earlier deeds run without it.
    Change(ana, [](Captain& captain) { captain.fineUntil["portuguese"] = 50; });
    Do(ana, {{"PayFine", "rep"}});
    // Drops the standing from Grandee's 70 or so to -80, which gives the surrender something to
    // mend.
    Change(ana, [](Captain& captain) { captain.rep["portuguese"] = -80; });
    Do(ana, {{"Surrender|portuguese", "rep"}});

    Do(ana, {{"TakeLetters|english", "law"}});
    // Seats the player in the English capital at once, without a voyage, since the change of
    // nation is asked for at that court.
    Ports::Enter(*PlayerOf(ana).seat, *CapitalOf(server->realm.sim, "english"));
    Do(ana, {{"SwitchNation|english|1", "palace"}});
    EXPECT_EQ(ana.Await<Wire::Snapshot>().status.helm->nation, "english");
}

TEST_F(Affairs, TheCourtsFavoursAndTheTavernsCommissionsShowInTheNextState) {
    LineClient& ana = Play(Grandee);
    // The same three actions succeed further down. Refusing them first shows that the changes in
    // between, and not the starting captain, make them possible.
    Refuse(ana, {{"RequestTitle", "ttl"}, {"Gift|500", "rep"}, {"Accept|0", "rum"}});
    Change(ana, [](Captain& captain) {
        captain.noble = 9;
        captain.fameExplore = 1000;
        // Goes in at the front, so the commission is rumour 0 whatever the tavern already tells.
        captain.rumors.insert(captain.rumors.begin(),
                              Rumor{.text = "A merchant seeks a carrier.",
                                    .quest = Quest{.id = "q1", .to = "ceuta", .good = "fish"}});
    });
    PalaceBullionOnly = false;
    // PalaceBullionOnly is global, and a fatal assertion leaves the test early. The guard restores
    // it on either path.
    const AtScopeExit restore([] { PalaceBullionOnly = true; });
    // The gift is tried at both ends: nothing at all, and far more than the 5000000 in the purse.
    Refuse(ana, {{"Gift|0", "rep"}, {"Gift|99999999", "rep"}, {"Accept|1", "rum"}});
    Do(ana, {{"RequestTitle", "ttl"}, {"Gift|500", "rep"}, {"Accept|0", "rum"}});

    EXPECT_EQ(ana.Last<Wire::Titles>().title, Title::Baron);
    const auto reserve = ana.Last<Wire::ReserveShips>().rows;
    // The title brings a royal ship, which is found in the reserve and not in the fleet.
    EXPECT_TRUE(std::ranges::any_of(reserve, [](const auto& row) { return row.royal; }));
    EXPECT_TRUE(ana.Last<Wire::Rumors>().rows.at(0).taken);
    EXPECT_EQ(PlayerOf(ana).captain->quests.at(0).id, "q1");
    // The commission is marked as taken, so accepting it once more must neither pass nor add a
    // second quest.
    Refuse(ana, {{"Accept|0", "rum"}});
}

TEST_F(Affairs, ARowingBurstShowsInTheNextState) {
    LineClient& ana = Play(R"({"atSea": [38, -11]})");
    // The starting fleet cannot row a burst, so the refusal belongs to the ships and not to the
    // place.
    Refuse(ana, {{"OarBoost", "law"}});
    Change(ana, [this](Captain& captain) {
        // The galley goes in first, because CrewMax and ProvCap are worked out from the captain
        // and would otherwise reckon with the old fleet.
        captain.ships = {LaunchShip(server->realm.sim, "galley")};
        captain.ships[0]->crew = CrewMax(captain);
        captain.prov = ProvCap(captain);
    });
    Do(ana, {{"OarBoost", "law"}});
    const float left = ana.Last<Wire::Law>().oarLeft;
    EXPECT_GT(left, 0);
    // The refused request must not start the burst afresh, so the time left may only stay or
    // shrink.
    EXPECT_EQ(ana.Act("OarBoost"), "The rowers are not ready.");
    EXPECT_LE(ana.Last<Wire::Law>().oarLeft, left) << "a second burst while the first lasts";
}

TEST_F(Affairs, PalaceOrdersToCaravansShowInTheNextState) {
    LineClient& ana = Play(Grandee);
    // Reads the latest line at each call and returns a copy, so the count follows every deed
    // below.
    const auto ships = [&] { return ana.Last<Wire::Caravans>().rows.at(0).ships; };
    Do(ana, {{"HireCandidate|0", "caps"},
             {"HireCandidate|1", "caps"},
             {"FleetToReserve", "rsv"},
             {"FleetToReserve", "rsv"}});
    Change(ana, [](Captain& owner) {
        // Reaches only those who are in the manor at this moment, so it has to come after the
        // hires.
        for (const PersonPtr& person : owner.manor)
            person->SetSkill(0.8f);
    });
    // Takes both ships laid up above, hence the count of two and an empty reserve.
    Do(ana, {{"LaunchCaravan", "cars"}});
    ASSERT_EQ(ships().size(), 2u);
    // Nothing is left in reserve to launch or to add, and "nobody" is no caravan. The last one
    // pairs index 1 with the name of ship 0; the two must agree before a ship is taken out.
    Refuse(ana, {{"LaunchCaravan", "cars"},
                 {"CaravanAdd|$caravan", "cars"},
                 {"CaravanAdd|nobody", "cars"},
                 {"CarRemoveShip|$caravan|1|" + ships().at(0).name, "cars"}});

    // The same index with its right name passes, and the ship returns to the reserve.
    Do(ana, {{"CarRemoveShip|$caravan|1|" + ships().at(1).name, "rsv"}});
    ASSERT_EQ(ships().size(), 1u);
    // A caravan keeps its last ship. Both ways of taking one out must refuse at a count of one.
    Refuse(ana, {{"CarRemoveShip|$caravan|0|" + ships().at(0).name, "cars"},
                 {"CaravanRemove|$caravan", "cars"}});

    // Picks up the ship that was just put back, so the count goes from 1 to 2 and, with the
    // removal below, to 1 again.
    Do(ana, {{"CaravanAdd|$caravan", "rsv"}});
    ASSERT_EQ(ships().size(), 2u);
    EXPECT_THAT(ana.read, testing::Contains(HasSubstr("|Ships are assigned to "))) << "the answer";
    Do(ana, {{"CaravanRemove|$caravan", "rsv"}});
    EXPECT_EQ(ships().size(), 1u);

    // The same order is refused once the player has left port, even with a ship waiting in the
    // reserve.
    ana.Send("leave");
    Refuse(ana, {{"CaravanAdd|$caravan", "cars"}});
}

TEST_F(Affairs, CaravansShowInTheNextState) {
    LineClient& ana = Play(Grandee);
    FormCaravan(ana);
    Change(ana, [](Captain& owner) {
        for (const PersonPtr& person : owner.manor)
            person->SetSkill(0.8f);
    });
    // The second ship must join before CarSetFlagship can name ship 1, and the caravan must be
    // attached before it can be detached.
    Do(ana, {{"CarRename|$caravan|Pepper run", "cars"},
             {"CarGold|$caravan|500", "cars"},
             {"CarSetRole|$caravan|3", "cars"},
             {"CarSetCaptain|$caravan|0|$manor", "cars"},
             {"CarAddShip|$caravan|0|caravel|-", "cars"},
             {"CarSetFlagship|$caravan|1", "cars"},
             {"ArmadaAttach|$caravan", "cars"},
             {"ArmadaDetach|$caravan", "cars"}});
    Change(ana, [this](Captain& owner) {
        // Places the caravan in Ceuta with a profit of 700 to collect and a long stay, so that it
        // is still in port when the next deeds reach it.
        Captain& caravan = *Caravans(server->realm.sim, owner).at(0);
        caravan.carProfit = 700;
        caravan.dockedPort = "ceuta";
        caravan.dwell = 1000;
    });
    // The negative amount must survive the round trip with its sign, as the check of the line
    // shows.
    Do(ana, {{"CarCollect|$caravan", "cars"}, {"CarGold|$caravan|-100", "cars"}});
    EXPECT_THAT(ana.Line("cars"), HasSubstr("~G:-100~"));
    Do(ana, {{"CarCancel|$caravan|all", "cars"}, {"RecallCaravan|$caravan", "cars"}});
}

TEST_F(Affairs, WhatIsNotServedOrMakesNoSenseIsRefused) {
    LineClient& ana = Play("{}");
    // An unknown action has a fixed answer. The ones in the loop are known but have missing,
    // negative, non-numeric or out of range arguments, and there any reason will do.
    EXPECT_EQ(ana.Act("Conjure"), "denied");
    for (const char* action : {"Buy|fish", "Buy|fish|-5", "Resupply|NaN", "SellShip|9", "Equip|7",
                               "StormRule|3", "CarCollect|nobody"}) {
        EXPECT_NE(ana.Act(action), "") << action;
    }
    // Buying needs a port. The absence of fish in the state also shows that none of the malformed
    // purchases above took effect.
    ana.Send("leave");
    EXPECT_NE(ana.Act("Buy|fish|1"), "");
    EXPECT_THAT(ana.Line("state"), Not(HasSubstr("fish")));
}

TEST_F(Affairs, ClothesMustBeOwnedToBeWorn) {
    LineClient& ana = Play(Grandee);
    // The server answers with the avatar's look even when it refuses, so the wait ends in both
    // cases and the look tells whether the item is worn.
    const auto wears = [&](const std::string& line, const AvatarCatalog::ItemDef& item) {
        ana.Send(line);
        return Contains(ana.Await<Wire::Avatar>().look, item.id);
    };
    const AvatarCatalog::ItemDef& sold = *AvatarCatalog::Find("hat", "turban");
    const AvatarCatalog::ItemDef& premium = *AvatarCatalog::Find("palette", "ivory_gold");
    // Wearing comes before buying, to show that it does not work unowned. A purchase puts the item
    // on at once, and buying it again leaves it on but costs nothing: the purse is short by one
    // price, not two.
    EXPECT_FALSE(wears(Format("avtr_wear|{0}|{1}", sold.slot, sold.id), sold));
    EXPECT_FALSE(wears("avtr_buy|" + premium.id, premium));
    EXPECT_TRUE(wears("avtr_buy|" + sold.id, sold));
    EXPECT_TRUE(wears("avtr_buy|" + sold.id, sold));
    EXPECT_EQ(PlayerOf(ana).captain->gold, 5'000'000 - AvatarCatalog::BuyPrice(sold));

    // Clothes of rank are bought once the rank is reached, and worn only then.
    const AvatarCatalog::ItemDef& ofRank = *AvatarCatalog::Find("hat", "admiral_gold");
    // Reaching the rank is not enough to wear the hat. It has to be bought first, and its price
    // then comes off as well.
    EXPECT_FALSE(wears(Format("avtr_wear|{0}|{1}", ofRank.slot, ofRank.id), ofRank));
    EXPECT_TRUE(wears("avtr_buy|" + ofRank.id, ofRank));
    EXPECT_EQ(PlayerOf(ana).captain->gold,
              5'000'000 - AvatarCatalog::BuyPrice(sold) - AvatarCatalog::BuyPrice(ofRank));
}

TEST_F(Affairs, TheDoctrineChosenIsWhatBattlesStartWith) {
    LineClient& ana = Play("{}");
    // Taken before anything is sent, so these are the defaults of a new profile.
    const Battle::Doctrine before = StartingDoctrine(PlayerOf(ana).profile);
    EXPECT_EQ(before.stance, Battle::DoctrineStance::Defensive);
    EXPECT_EQ(before.form, Battle::DoctrineForm::LineAhead);
    EXPECT_EQ(before.fire, Battle::FireStyle::Free);

    // The numbers are stance, formation and fire, in that order. The middle one differs from the
    // others, so a mix-up with it would show in the echo or in the profile.
    ana.Send("bdoc|2|1|2");
    const Wire::Doctrine echoed = ana.Await<Wire::Doctrine>();
    EXPECT_EQ(echoed.stance, 2);
    EXPECT_EQ(echoed.form, 1);
    EXPECT_EQ(echoed.fire, 2);
    const Battle::Doctrine after = StartingDoctrine(PlayerOf(ana).profile);
    EXPECT_EQ(after.stance, Battle::DoctrineStance::Aggressive);
    EXPECT_EQ(after.form, Battle::DoctrineForm::Breakthrough);
    EXPECT_EQ(after.fire, Battle::FireStyle::Focus);
}

TEST_F(Affairs, ClothesOfRankAreNotSoldBelowTheRank) {
    LineClient& ana = Play(R"({"captain": {"gold": 5000000}})");
    const AvatarCatalog::ItemDef& ofRank = *AvatarCatalog::Find("coat", "admiral_coat");
    ana.Send("avtr_buy|" + ofRank.id);
    ana.Send(Format("avtr_wear|{0}|{1}", ofRank.slot, ofRank.id));
    EXPECT_FALSE(Contains(ana.Await<Wire::Avatar>().look, ofRank.id));
    // The refused purchase must not have cost anything.
    EXPECT_EQ(PlayerOf(ana).captain->gold, 5'000'000);
}

TEST_F(Affairs, TradeRaisesAPortsLevel) {
    // The fund stands a hundredth short of 20000, so the small purchase below is enough to tip the
    // level.
    LineClient& ana = Play(R"({"port": "ceuta", "ports": {"ceuta": {"devFund": 19999.99}}})");
    // A set drops repeats and sorts, so the check below asks that levels 1, 2 and 3 all occur in
    // the world and no others.
    std::set<int> levels;
    for (const auto& [port, level] : ana.Last<Wire::PortLevels>().levels) {
        levels.insert(level);
    }
    EXPECT_THAT(levels, testing::ElementsAre(1, 2, 3));
    const int before = ana.Last<Wire::Governor>().DevLevel;
    const auto quotes = ana.Last<Wire::Market>().quotes;
    // Takes the first good of which any can be bought, as the stock is not fixed by the test.
    const auto onSale =
        std::ranges::find_if(quotes, [](const auto& quote) { return quote.limit->most > 0; });
    ASSERT_EQ(ana.Act("Buy|" + onSale->good + "|5"), "");
    // Waits for the line of port levels first, then for the governor's, whose level must be one
    // higher than before the purchase.
    ana.Await("plv");
    EXPECT_EQ(ana.Await<Wire::Governor>().DevLevel, before + 1);
}

using Storage = Affairs;

TEST_F(Storage, APlayedCaptainComesBackTheSame) {
    // Slows the world almost to a standstill, so that passing time does not alter the lines that
    // are compared at the end.
    timeScale = 0.01f;
    LineClient& ana = Play(Grandee);
    FormCaravan(ana);
    for (const char* line : {"bdoc|2|1|0", "form|2", "ship_deco|0|red|||long|||"}) {
        ana.Send(line);
    }
    // Gives many of the stored parts something other than their default, since a part that is lost
    // would otherwise come back looking right.
    Do(ana, {{"Buy|fish|10", "state"},
             {"Treat", "rum"},
             {"OrderShip|caravel|t", "ord"},
             {"BuyPatent|spanish", "law"},
             {"SetCrewPrio|0|21012", "state"},
             {"StormRule|1", "wl"}});
    Stop();

    // A second client, while the first keeps the last lines it received before the stop. Comparing
    // the two needs no list of expected values.
    LineClient& back = Connect();
    back.Resume(authLine);
    for (const char* key :
         {"state", "me",  "ttl",  "fame", "debt", "law", "bdoc", "form", "avtr", "deco",
          "kn",    "vis", "rsv",  "ord",  "rum",  "qj",  "crd",  "tav",  "cap",  "gov",
          "mkt",   "wl",  "caps", "cars", "rep",  "fog", "plv",  "pfl"}) {
        // Two empty lines would be equal too, so each must first be shown to have arrived.
        EXPECT_NE(back.Line(key), "") << key;
        EXPECT_EQ(back.Line(key), ana.Line(key));
    }
}

TEST_F(Storage, CaravansSailOnWithoutTheirOwnerAndGoWhenHeIsDeleted) {
    timeScale = 100;
    LineClient& ana = Play(Grandee);
    FormCaravan(ana);
    // The owner goes before the world runs on, so the caravan sails without him. The crash then
    // skips an orderly stop, and only what was already written can come back.
    Drop(ana);
    Run(2);
    Crash();

    LineClient& back = Connect();
    // Signs in without picking the captain, so the owner stays unplayed while the voyages are
    // counted.
    back.SignIn(authLine);
    const auto caravans = [&] {
        return std::ranges::count_if(server->realm.sim.Captains, [](const CaptainPtr& captain) {
            // Tells a caravan from other captains by its home port and its stake, without going
            // through an owner. It can therefore still be counted after the owner has been
            // deleted.
            return !captain->homePort.empty() && captain->stake > 0;
        });
    };
    ASSERT_EQ(caravans(), 1);
    const Captain& owner = *server->realm.roster.All().begin()->second->captain;
    const CaptainPtr caravan = Caravans(server->realm.sim, owner).at(0);
    // The count is taken after the restart, so further voyages show that the restored caravan
    // really sails and is not merely listed.
    const int voyages = caravan->voyagesDone;
    Run(20);
    EXPECT_GT(caravan->voyagesDone, voyages);

    back.Send("del|1");
    Run(0.1);
    EXPECT_EQ(caravans(), 0);
}

TEST_F(Storage, ACaravanThatDisbandsInHisAbsenceStaysDisbanded) {
    timeScale = 100;
    LineClient& ana = Play(Grandee);
    FormCaravan(ana);
    Caravans(server->realm.sim, *PlayerOf(ana).captain).at(0)->dwell = 400;
    Do(ana, {{"RecallCaravan|$caravan", "cars"}});
    // The recall was given in his presence, but the disbanding falls into the time after he has
    // gone.
    Drop(ana);
    Run(30);
    // The owner must have left memory, or the test would not show that the disbanding reaches his
    // stored record.
    ASSERT_TRUE(server->realm.roster.All().empty());

    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(back.Line("cars"), "cars|");
    // The ship that stayed behind and the one the caravan brought home.
    EXPECT_EQ(back.Last<Wire::ReserveShips>().rows.size(), 2u);
}

TEST_F(Storage, AnActionIsNotAcknowledgedUntilItCanBeWritten) {
    LineClient& ana = Play("{}");
    Database intruder(DatabaseFile());
    // Takes SQLite's write lock on a second connection, so the server can read but not commit.
    intruder.Run("BEGIN IMMEDIATE");
    ana.Send("act|1|Buy|fish|3");
    Run(1);
    // The first action is still waiting for its commit. The second is turned down at once, so its
    // answer overtakes the first one's.
    ana.Send("act|2|Buy|fish|4");
    EXPECT_EQ(ana.Await("res"), "res|2|The server cannot save just now. Try again later.");

    // With the lock gone the first action is written, and only then answered.
    intruder.Run("ROLLBACK");
    EXPECT_EQ(ana.Await("res"), "res|1|");
    // Crashing straight after the answer leaves no later save to help. The hold must show 3 fish:
    // 0 would mean an answer without a write, 7 that the refused purchase was kept.
    Crash();
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_THAT(back.Line("state"), HasSubstr("|fish:3|"));
}

TEST_F(Storage, ADamagedCaptainIsNeitherPlayedNorOverwritten) {
    Play("{}");
    Stop();
    Database database(DatabaseFile());
    // Cuts the record down to JSON that breaks off after 13 characters.
    database.Run("UPDATE captains SET record = '{\"captain\": [' ");
    LineClient& client = Connect();
    client.SignIn(authLine);
    client.Send("pick|1");
    // Picking the captain must end in a closed connection, not in a new captain under the old
    // name.
    client.AwaitClose();
    Stop();
    // Still 13 characters after the stop, so neither the failed pick nor the shutdown wrote over
    // the record.
    EXPECT_EQ(database.Number("SELECT length(record) FROM captains"), 13);
}

TEST(WorldFile, ItsLogIsFoldedInBetweenCommitsAndNotByThem) {
    constexpr std::uintmax_t PageBytes = 4096;  // SQLite's
    const TempFolder folder;
    Store store(folder / Store::FileName);
    // Takes the folding in of the log away from the commits; from here on only Checkpoint does it.
    store.DeferCheckpoints();
    // Sixteen pages a record, so a hundred commits put at least 1600 pages into the log.
    const std::string record(16 * PageBytes, 'x');
    const auto commit = [&](int count) {
        for (int index = 0; index < count; ++index) {
            store.Transaction([&] { store.PutWorldRecord(Format("k{0}", index), record); });
        }
    };
    commit(100);
    const Path log = folder / (std::string(Store::FileName) + "-wal");
    const std::uintmax_t grown = file_size(log);
    EXPECT_GT(grown, 3 * Store::CheckpointPages * PageBytes / 2) << "a commit folded it in";

    // The 20 commits after it are far fewer than the 100 before, so they fit into the space the
    // log already has and its size stays put.
    store.Checkpoint();
    commit(20);
    EXPECT_EQ(file_size(log), grown) << "once folded in, it is written again from its start";
    // Only the first round wrote k99, as the second stops at k19. Reading it back shows that the
    // folded pages were kept.
    EXPECT_EQ(store.WorldRecord("k99"), record);
}

}  // namespace
}  // namespace Korvane::Server
