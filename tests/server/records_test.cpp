/*
 * Checks that a captain's record survives being written and read, using captains whose fields sit
 * at the edges of their types. RowOf writes the record as text, which must equal the dump of
 * RecordTree for the same player and caravans. ReadCaptain then turns the row back into objects,
 * and writing those again must give the same text. Comparing texts rather than fields lets an
 * unset NaN match itself and shows a lost minus sign on zero. It also suits mended bytes, which no
 * longer equal the string they came from.
 */
#include "model/captain.h"
#include "model/loadout.h"
#include "model/quest_records.h"
#include "model/ship.h"
#include "model/ship_design.h"
#include "server/captain_record.h"
#include "server/journal.h"

#include <gmock/gmock.h>

#include <limits>

namespace Korvane::Server {
namespace {

// Texts that the quick path may not copy as they stand: quotes, controls, letters beyond ASCII
// and bytes that are no UTF-8 at all, which the library mends.
constexpr const char* OddTexts[] = {"say \"aye\" \\ back", "tab\tline\n\x01\x1f\x7f",
                                    "Étienne Ødegård 船長", "bad \xff\xc3 end"};

ShipPtr RichShip(const char* name) {
    auto ship = std::make_shared<Ship>();
    ship->cls = "frigate";
    ship->name = name;
    // Has no exact binary form, so the digits written must be enough to read back the very same
    // float.
    ship->hull = 0.1f;
    ship->crew = std::numeric_limits<int>::max();
    ship->royal = true;
    ship->ins = Insurance::Premium;
    ship->arm = std::make_shared<Loadout>();
    ship->arm->gunId[Sector::Bow] = "long_9";
    ship->arm->count[Sector::Port] = -3;
    // The priorities are optional, so they have to exist before they can be filled.
    ship->crewPrio.emplace();
    ship->crewPrio->fill(2);
    ship->design = std::make_shared<ShipDesign>();
    ship->design->hullScale = 1e-7f;
    return ship;
}

PersonPtr RichPerson(const char* name) {
    auto person = std::make_shared<Person>();
    // Shared by every person made here, so the officer and the captain in reserve carry the same
    // id within one record.
    person->id = "p-1";
    person->name = name;
    person->kind = "officer";
    person->sk.v.fill(99.75f);
    return person;
}

// Something in every field that can hold it, and at the edges of what each can hold. His rations
// stay unset, a NaN, which is written as null and read back as unset.
void MakeRich(Captain& captain) {
    captain.id = "c-42";
    captain.name = OddTexts[2];
    captain.culture = OddTexts[0];
    captain.isBot = true;
    // The lowest int has no positive counterpart, so a writer that negated it before printing the
    // digits would overflow.
    captain.gold = std::numeric_limits<int>::min();
    captain.insAcc = -0.0f;
    captain.wageAcc = 3e38f;
    captain.wardrobe = {Dress::Eastern};
    captain.gear = IdSet{"spyglass", OddTexts[1]};
    captain.ships = {RichShip(OddTexts[3]), RichShip("Second")};
    // An empty pointer must keep its place in the list; tavCand and jobs below hold one as well.
    captain.wrecks = {nullptr};
    captain.officers = {RichPerson(OddTexts[1])};
    // 1e300 is far beyond the range of a float, so this number has to stay a double all the way.
    captain.reserve["lisboa"] = {{RichShip("Kept"), RichPerson("Cap"), 1e300}};
    captain.tavCand["lisboa"] = nullptr;
    captain.tavHired[OddTexts[0]] = 0.1;
    captain.cargo = {{"sugar", 12}, {OddTexts[2], -1}};
    captain.cargoFrom["sugar"] = OddTexts[3];
    captain.buyLog["lisboa|sugar"] = {.units = 0.5f, .day = 12345678.9};
    // Near 9.2e18, far above 2^53 (about 9.0e15), so a trip through a double would round it.
    captain.cargoCost = std::numeric_limits<std::int64_t>::max();
    captain.revenue = std::numeric_limits<std::int64_t>::min();
    captain.state = CaptainState::WaitBack;
    captain.pos = {1e30f, -3.5f};
    captain.route = {{0, 0}, {-1e-30f, 7}};
    captain.rep = {{"england", -100.0f}, {"spain", 1.0f / 3}};
    captain.wantedUntil["spain"] = std::numeric_limits<std::int64_t>::min();
    captain.xpDayBySkill.fill(1e-5f);
    captain.title = Title::ExDuke;
    captain.guildRank = {1, -2, 3};
    captain.quest = CrownQuest{.giver = OddTexts[0], .kind = 2, .need = 10};
    captain.quests = {{.id = "q", .title = OddTexts[1], .deadline = -0.5, .done = true}};
    captain.rumors = {{.text = "r"}, {.text = OddTexts[3], .quest = Quest{.qty = 3}, .day = 2}};
    auto job = std::make_shared<QJob>();
    job->board = QBoard::CrownRegion;
    // One step with its fields set and one left at its defaults, so both forms pass through the
    // same list.
    job->steps = {{.text = OddTexts[2], .at = {5, -5}, .done = true}, {}};
    captain.jobs = {job, nullptr};
    captain.cards = {{.id = "d", .text = OddTexts[0], .presented = true, .day = 1e16}};
    captain.carRole = CaravanRole::Explorer;
    captain.carFunds = CaravanFunds::Out;
    captain.carOps = {{.a = OddTexts[1], .n = -7}};
}

// Each caravan takes its label from OddTexts by its number, so a case may have at most four.
struct Case {
    const char* name;
    bool rich = false;
    int caravans = 0;  // the first in his armada
};

TEST(CaptainRecords, TextIsTheTreesDumpAndReadsBackTheSame) {
    const Case cases[] = {
        {.name = "a new captain, with nothing set and no caravans"},
        {.name = "a rich captain alone", .rich = true},
        {.name = "a rich captain with two caravans", .rich = true, .caravans = 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Player player{.id = 7, .account = 3, .captain = std::make_shared<Captain>()};
        std::vector<CaptainPtr> caravans;
        for (int number = 0; number < test.caravans; ++number) {
            caravans.push_back(std::make_shared<Captain>());
            caravans.back()->carLabel = OddTexts[number];
            if (test.rich) MakeRich(*caravans.back());
            // Only the first points back at the player's captain; the second has no such link, so
            // the record must tell the two apart.
            if (number == 0) caravans.back()->escortOf = player.captain;
        }
        if (test.rich) {
            MakeRich(*player.captain);
            player.profile.stormRule = StormOrder::PushThrough;
            player.profile.avgCost["sugar"] = 1.0 / 3;
            player.profile.muted = {std::numeric_limits<std::int64_t>::max(), -1};
            player.profile.journal = {{.id = 1, .title = OddTexts[3], .at = -1}, {}};
            player.seatRecord = {.knownPorts = {"lisboa", OddTexts[2]},
                                 .heading = -270.25f,
                                 .route = {{1, 2}},
                                 .offersTaken = {"a", "b"},
                                 .logbook = {{.name = OddTexts[1]}}};
        }

        const CaptainRow row = RowOf(player, caravans);
        EXPECT_EQ(row.record, JsonText(RecordTree(player, caravans)));
        // The rich captain alone has a route and a state set, yet he is not expected afloat; among
        // these cases only the one with caravans is.
        EXPECT_EQ(row.afloat, test.caravans > 0);

        LoadedCaptain loaded = ReadCaptain(row);
        EXPECT_EQ(loaded.caravans.size(), caravans.size());
        // The second writing starts from what was read, so a field lost or altered on the way
        // shows up as a difference in the text.
        EXPECT_EQ(RowOf(*loaded.player, loaded.caravans).record, row.record);
    }
}

}  // namespace
}  // namespace Korvane::Server
