// Orders that the game gives only in certain places, sent from elsewhere by a client of its own.
#include "core/json.h"
#include "core/text.h"
#include "model/quest_text.h"
#include "protocol/caravan_line.h"
#include "protocol/snapshot_line.h"
#include "server/captain_record.h"
#include "server/server_fixture.h"
#include "simulation/player/caravan.h"

namespace Korvane::Server {
namespace {

// Shared by all the cases. In Lisbon this record must be rich enough for all the orders of
// `before` to be answered with an empty string, since one refusal there ends the case before the
// order under test is sent.
constexpr const char* Admiral = R"({"captain": {
    "gold": 500000, "noble": 5, "titleCrown": "portuguese", "donatSlots": 4, "donatManor": 8,
    "prov": 100, "rep": {"portuguese": 70},
    "skills": {"v": [95, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50]}}})";

// The order matters: CarCreate comes last because it needs the hired captains and the ships
// already moved to the reserve.
const std::vector<std::string> FormCaravan{"HireCandidate|0", "HireCandidate|1", "FleetToReserve",
                                           "FleetToReserve", "CarCreate|0|20000|0:caravel|-"};

// Takes the list by value, so adding to it leaves the shared FormCaravan as it was for the other
// cases.
std::vector<std::string> With(std::vector<std::string> actions, const std::string& more) {
    actions.push_back(more);
    return actions;
}

// In Lisbon he gives the orders of `before`, and then, at sea or as a debtor, `action`.
struct Order {
    std::string action;  // in any of them, $caravan stands for his first caravan's id
    std::string refusal;
    std::string kept;  // what of his record must stay as it was: a JSON pointer, maybe to nothing
    std::vector<std::string> before;
    bool atSea = true;  // else he owes the bank
};

// GoogleTest finds this by its name and argument types and prints the action when a case fails, in
// place of the raw bytes of the struct.
void PrintTo(const Order& order, std::ostream* out) {
    *out << order.action;
}

class OutOfPlace : public ServerFixture, public testing::WithParamInterface<Order> {
protected:
    // Without the placeholder it returns early and needs no caravan list. With it, at(0) throws if
    // the list has no rows, so $caravan may be used only once CarCreate has succeeded.
    static std::string WithIds(const LineClient& client, const std::string& action) {
        if (!Contains(action, "$caravan")) return action;
        return Replace(action, "$caravan", client.Last<Wire::Caravans>().rows.at(0).id);
    }

    // Builds the row afresh from the running simulation, so two calls give two independent
    // pictures to compare.
    Json Record(LineClient& client) {
        return ParseJson(RowOf(server->realm.sim, PlayerOf(client)).record);
    }
};

TEST_P(OutOfPlace, AreRefusedAndChangeNothing) {
    const Order& order = GetParam();
    LineClient& ana = Play(Admiral);
    // Ids are filled in just before sending: in the ArmadaDetach case the caravan named by the
    // last order is made by the order before it.
    for (const std::string& action : order.before) {
        ASSERT_EQ(ana.Act(WithIds(ana, action)), "") << action;
    }
    if (order.atSea) {
        ana.Send("leave");
        // Send does not wait for the ship to be out, so without this the order could still be
        // judged as given in port.
        ana.AwaitWhere<Wire::Snapshot>([](const auto& snap) { return snap.status.dock.empty(); });
    } else {
        // The debt is set last, straight in the simulation, because a debtor is refused CarCreate,
        // which FormCaravan needs.
        PlayerOf(ana).captain->debt = 5000;
    }

    const Json::json_pointer kept(order.kept);
    // A pointer that leads nowhere gives null here, where at() would throw. The comparison below
    // then also fails if the refused order makes the field appear.
    const Json before = Record(ana).value(kept, Json());
    EXPECT_EQ(ana.Act(WithIds(ana, order.action)), order.refusal);
    EXPECT_EQ(Record(ana).value(kept, Json()), before);
}

// The part of the action before the first bar names the case, so "CarCreate|0|20000|0:caravel|-"
// runs as CarCreate. Names must be unique within the suite, so a second case for the same order
// needs another naming rule.
INSTANTIATE_TEST_SUITE_P(
    Orders, OutOfPlace,
    testing::Values(
        Order{"CycleInsurance|0", "You are not in port.", "/captain/ships/0"},
        Order{"ArmadaAttach|$caravan", std::string(OrdersAtSeaMsg), "/caravans/0/inArmada",
              FormCaravan},
        Order{"ArmadaDetach|$caravan", std::string(OrdersAtSeaMsg), "/caravans/0/inArmada",
              With(FormCaravan, "ArmadaAttach|$caravan")},
        Order{"CaptainToFleet", QText::Debtor(), "/captain/captains", {"HireCandidate|0"}, false},
        Order{"CaptainToManor",
              QText::Debtor(),
              "/captain/captains",
              {"HireCandidate|0", "FleetToReserve", "FleetToReserve", "CaptainToFleet"},
              false},
        Order{"CarCreate|0|20000|0:caravel|-",
              QText::Debtor(),
              "/captain/gold",
              {"HireCandidate|0", "FleetToReserve"},
              false},
        Order{"LaunchCaravan",
              QText::Debtor(),
              "/captain/gold",
              {"HireCandidate|0", "FleetToReserve"},
              false},
        Order{"CaravanAdd|$caravan", QText::Debtor(), "/captain/gold", FormCaravan, false},
        Order{"CaravanRemove|$caravan", QText::Debtor(), "/caravans/0/pendingOut", FormCaravan,
              false},
        Order{"RecallCaravan|$caravan", QText::Debtor(), "/caravans/0/disband", FormCaravan,
              false}),
    [](const auto& info) { return std::string(Split(info.param.action, '|').front()); });

}  // namespace
}  // namespace Korvane::Server
