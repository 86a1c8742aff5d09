// Orders that the game gives only in port, sent from the open sea by a client of its own.
#include "core/json.h"
#include "core/text.h"
#include "protocol/caravan_line.h"
#include "protocol/snapshot_line.h"
#include "server/captain_record.h"
#include "server/server_fixture.h"
#include "simulation/player/caravan.h"

namespace Korvane::Server {
namespace {

constexpr const char* Admiral = R"({"captain": {
    "gold": 500000, "noble": 5, "titleCrown": "portuguese", "donatSlots": 4, "donatManor": 8,
    "prov": 100, "rep": {"portuguese": 70},
    "skills": {"v": [95, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50]}}})";

struct AtSea {
    std::string action;  // $caravan stands for the caravan's id
    std::string refusal;
    std::string kept;       // what of his record must stay as it was: a JSON pointer
    bool caravan = false;   // formed in port before he sails
    bool attached = false;  // and put in his armada there
};

void PrintTo(const AtSea& order, std::ostream* out) {
    *out << order.action;
}

class OrdersAtSea : public ServerFixture, public testing::WithParamInterface<AtSea> {
protected:
    // Forms a caravan of two ships from the reserve, with captains from the tavern.
    static void FormCaravan(LineClient& client) {
        for (const char* action : {"HireCandidate|0", "HireCandidate|1", "FleetToReserve",
                                   "FleetToReserve", "CarCreate|0|20000|0:caravel|-"}) {
            ASSERT_EQ(client.Act(action), "") << action;
        }
    }

    Json Record(LineClient& client) {
        return ParseJson(RowOf(server->realm.sim, PlayerOf(client)).record);
    }
};

TEST_P(OrdersAtSea, AreRefusedAndChangeNothing) {
    const AtSea& order = GetParam();
    LineClient& ana = Play(Admiral);
    std::string action = order.action;
    if (order.caravan) {
        FormCaravan(ana);
        action = Replace(action, "$caravan", ana.Last<Wire::Caravans>().rows.at(0).id);
    }
    if (order.attached) {
        ASSERT_EQ(ana.Act(Replace(action, "Detach", "Attach")), "");
    }
    ana.Send("leave");
    ana.AwaitWhere<Wire::Snapshot>([](const auto& snap) { return snap.status.dock.empty(); });

    const Json::json_pointer kept(order.kept);
    const Json before = Record(ana).at(kept);
    EXPECT_EQ(ana.Act(action), order.refusal);
    EXPECT_EQ(Record(ana).at(kept), before);
}

INSTANTIATE_TEST_SUITE_P(
    InPortOnly, OrdersAtSea,
    testing::Values(AtSea{"CycleInsurance|0", "You are not in port.", "/captain/ships/0"},
                    AtSea{"ArmadaAttach|$caravan", std::string(OrdersAtSeaMsg),
                          "/caravans/0/inArmada", true},
                    AtSea{"ArmadaDetach|$caravan", std::string(OrdersAtSeaMsg),
                          "/caravans/0/inArmada", true, true}),
    [](const auto& info) { return std::string(Split(info.param.action, '|').front()); });

}  // namespace
}  // namespace Korvane::Server
