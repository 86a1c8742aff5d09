// A client that skips the screens meets their refusals at the server, and his record is untouched.
#include "core/format.h"
#include "model/quest_text.h"
#include "server/captain_record.h"
#include "server/server_fixture.h"

namespace Korvane::Server {
namespace {

constexpr std::string_view NoPalace = "The palace admits only in the capital.";

// A crown delivery in hand, as the palace gives it.
constexpr std::string_view CrownDelivery = R"([{"id": "crown0_1_1", "parent": "crown0_1",
    "board": 5, "kind": 10, "from": "lisboa", "to": "lisboa", "good": "fish", "qty": 20,
    "branch": 0, "crownType": 1, "deadline": 999, "taken": true}])";
constexpr std::string_view OneCard = R"([{"id": "moai", "name": "Moai", "rank": 3}])";

// One row of the table. The test runs prepare, then the actions in before, then meanwhile, records
// the captain, and last sends the action that has to be refused.
struct Gate {
    std::string_view name;
    std::string scene;
    std::vector<std::string_view> before;  // each must be taken
    std::string_view action;               // or a line that is not an action, with no answer
    std::string refusal;
    std::function<void(Captain&)> prepare = nullptr;
    std::function<void(Captain&)> meanwhile = nullptr;  // after the actions before
};

// Lines that this rejects are sent raw, so their row's refusal is never compared and the unchanged
// record is the whole check. A new kind of line without an answer has to be added here.
bool IsAction(std::string_view line) {
    return !line.starts_with("flagship|");
}

// Doubled braces come out single, so "ceuta" with no fields gives {"port": "ceuta", "captain":
// {}}. Arguments are inserted as they are, which is why CrownDelivery and OneCard need no doubled
// braces of their own.
std::string InPort(std::string_view port, std::string_view fields) {
    return Format(R"({{"port": "{0}", "captain": {{{1}}}}})", port, fields);
}

const std::vector<Gate>& Gates() {
    // Each scene should leave one reason to refuse. With no fame the first row reads 0/700 and
    // 0/15; the second gives the captain 700 and 15, so that the branch alone stands in his way.
    // The delivery row carries 20 fish for a quantity of 20, which leaves the debt. A debtor is
    // told that the offer is gone if it was never listed to him, and is told of his debt if he
    // fell into it after the listing.
    static const std::vector<Gate> gates{
        {"title quest without the step's fame and standing",
         InPort("lisboa", R"("noble": 3, "fameExplore": 0)"),
         {"QuestList|5|lisboa"},
         "QuestTake|5|crown0_4",
         "Not yet: total fame 0/700 · standing 0/15 · no kind of fame reaches 280."},
        {"title quest in a branch whose fame he lacks",
         InPort("lisboa",
                R"("noble": 3, "fameTrade": 700, "fameExplore": 0, "rep": {"portuguese": 15})"),
         {"QuestList|5|lisboa"},
         "QuestTake|5|crown1_4",
         "Only one path is open to you: Trade."},
        {"title quest taken by a debtor, whom the court showed no offer",
         InPort("lisboa", R"("debt": 100)"),
         {},
         "QuestTake|5|crown0_1",
         "The offer is gone."},
        {"title quest taken by a captain who fell into debt after the court showed it",
         InPort("lisboa", ""),
         {"QuestList|5|lisboa"},
         "QuestTake|5|crown0_1",
         QText::Debtor(),
         nullptr,
         [](Captain& captain) { captain.debt = 100; }},
        {"title quest part handed in by a debtor",
         InPort("lisboa",
                Format(R"("debt": 100, "cargo": {{"fish": 20}}, "jobs": {0})", CrownDelivery)),
         {},
         "QuestTurnIn|crown0_1|crown0_1_1",
         QText::Debtor()},
        {"title quest listed by a debtor",
         InPort("lisboa", R"("debt": 100)"),
         {},
         "QuestList|5|lisboa",
         QText::Debtor()},
        {"crown board outside a capital",
         InPort("ceuta", ""),
         {},
         "QuestList|5|ceuta",
         std::string(NoPalace)},
        {"title quest reported outside a capital",
         InPort("ceuta", ""),
         {},
         "QuestTurnIn|crown0_1|",
         std::string(NoPalace)},
        {"title quest given up outside a capital",
         InPort("ceuta", Format(R"("jobs": {0})", CrownDelivery)),
         {},
         "QuestDrop|crown0_1",
         std::string(NoPalace)},
        {"card shown for a title outside a capital",
         InPort("ceuta", Format(R"("cards": {0})", OneCard)),
         {},
         "QuestTurnIn|crown2_1|crown2_1_1|moai",
         std::string(NoPalace)},
        {"card presented outside a capital",
         InPort("ceuta", Format(R"("cards": {0})", OneCard)),
         {},
         "CardPresent|moai",
         std::string(NoPalace)},
        {"card presented by a debtor",
         InPort("lisboa", Format(R"("debt": 100, "cards": {0})", OneCard)),
         {},
         "CardPresent|moai",
         QText::Debtor()},
        {"fine paid by a debtor",
         InPort("lisboa", R"("debt": 100, "gold": 5000, "fineUntil": {"portuguese": 999})"),
         {},
         "PayFine",
         QText::Debtor()},
        {"bullion bought by a debtor",
         InPort("lisboa", R"("debt": 100, "gold": 5000)"),
         {},
         "palace_act|bullion|1",
         QText::Debtor()},
        {"the same letters sealed twice",
         InPort("lisboa", ""),
         {"TakeLetters|spanish"},
         "TakeLetters|spanish",
         "You carry sealed letters to Spain: deliver them at its capital."},
        {"a wreck made flagship",
         InPort("lisboa", ""),
         {},
         "flagship|1",
         "",
         [](Captain& captain) { captain.ships.at(1)->wrecked = true; }},
    };
    return gates;
}

class CourtGates : public ServerFixture, public testing::WithParamInterface<Gate> {
protected:
    // The captain as he is stored, but for the wind in his sails, which changes as time passes.
    Json RecordOf(const LineClient& client) {
        // Read on the server's side and not from what the client was told, so a change that was
        // never announced is seen too.
        Json captain = ParseJson(RowOf(server->realm.sim, PlayerOf(client)).record)["captain"];
        captain.erase("windMul");
        return captain;
    }
};

TEST_P(CourtGates, AreHeldByTheServer) {
    const Gate& gate = GetParam();
    LineClient& client = Play(gate.scene);
    // Works on the live captain, for state that the scene does not set, such as the wreck. That
    // row needs a second ship, since at(1) throws without one.
    if (gate.prepare) gate.prepare(*PlayerOf(client).captain);
    for (const std::string_view action : gate.before) {
        // An empty answer means that the action was taken. The test stops here otherwise, because
        // a refusal after a failed setup would prove nothing.
        ASSERT_EQ(client.Act(action), "") << action;
    }
    if (gate.meanwhile) gate.meanwhile(*PlayerOf(client).captain);
    // Taken after the whole setup, so that a difference later can come from the refused line
    // alone.
    const Json record = RecordOf(client);
    if (IsAction(gate.action)) {
        EXPECT_EQ(client.Act(gate.action), gate.refusal);
    } else {
        client.Send(std::string(gate.action));
        // The raw line brings no answer to wait for. An action sent after it on the same
        // connection does, and without that wait the records could be compared before the server
        // had read the line.
        ASSERT_EQ(client.Act("ChatHistory"), "") << "the line has been dealt with by then";
    }
    EXPECT_TRUE(RecordOf(client) == record) << "the record changed";
}

INSTANTIATE_TEST_SUITE_P(Gates, CourtGates, testing::ValuesIn(Gates()),
                         [](const testing::TestParamInfo<Gate>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores:
                             // "fine paid by a debtor" becomes fine_paid_by_a_debtor. Two rows
                             // must therefore differ in more than punctuation.
                             std::string name(info.param.name);
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace Korvane::Server
