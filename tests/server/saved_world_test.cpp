#include "core/files.h"
#include "core/json.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "server/accounts.h"
#include "server/server_fixture.h"

namespace Korvane::Server {
namespace {

// Two captains as an earlier build saved them, when Lisbon's dock lay 39 units off the town in the
// open sea: Pedro Teixeira docked at Lisbon, and Rui Teixeira just out of it for Ceuta with
// ten cork in the hold, on a course that begins at that old dock.
constexpr const char* SavedCaptains = SAVED_CAPTAINS;

class SavedWorld : public ServerFixture {
protected:
    SavedWorld() {
        timeScale = 60;
        Store store(DatabaseFile());
        for (const Json& saved : ParseJson(ReadFile(SavedCaptains))) {
            const Credentials account = *Accounts(store, Clock::System()).Register("127.0.0.1");
            store.AddCaptain({.account = account.id,
                              .slot = 1,
                              .name = saved["name"],
                              .nation = saved["nation"],
                              .gold = saved["gold"],
                              .afloat = saved["afloat"],
                              .record = saved["record"].dump()});
            auth[saved["name"]] =
                Wire::Write(Wire::Auth{.id = std::to_string(account.id), .secret = account.secret});
        }
    }

    Seat& SeatOf(std::string_view name) {
        for (const auto& seat : server->realm.sim.seats) {
            if (seat->captain->name == name) return *seat;
        }
        throw std::invalid_argument(std::string(name) + " is not in the world");
    }

    const PortData& PortOf(std::string_view id) const {
        return *server->realm.sim.chart->ports.Find(id);
    }

    std::map<std::string, std::string> auth;
};

TEST_F(SavedWorld, ACaptainDockedWhereTheDockMovedLiesAtTheNewDock) {
    LineClient& pedro = Connect();
    pedro.Resume(auth["Pedro Teixeira"]);
    const Captain& captain = *PlayerOf(pedro).captain;
    const Seat& seat = SeatOf("Pedro Teixeira");
    const PortData& lisboa = PortOf("lisboa");
    EXPECT_EQ(captain.dockedPort, "lisboa");
    EXPECT_EQ(seat.Current, &lisboa);
    EXPECT_EQ(seat.fleet.Position(), lisboa.Dock());
    EXPECT_EQ(captain.pos, lisboa.Dock());
    EXPECT_EQ(captain.gold, 6000);
    EXPECT_EQ(captain.ships.size(), 3u);

    Stop();
    Connect().Resume(auth["Pedro Teixeira"]);
    EXPECT_EQ(SeatOf("Pedro Teixeira").captain->pos, lisboa.Dock());
}

TEST_F(SavedWorld, ACaptainUnderWayKeepsHisCargoAndSailsOnToHisPort) {
    Connect();
    const Seat& seat = SeatOf("Rui Teixeira");
    const CaptainPtr rui = seat.captain;
    const PortData& ceuta = PortOf("ceuta");
    EXPECT_EQ(rui->Cargo("cork"), 10);
    EXPECT_EQ(rui->gold, 3792);
    EXPECT_EQ(seat.Dest, &ceuta);
    ASSERT_FALSE(seat.fleet.Route().empty());

    // His course ends at Ceuta's old dock, 30 units off the town; he anchors at the new one. In
    // port, an absent captain gives up his seat.
    for (int minute = 0; minute < 30 && rui->dockedPort.empty(); ++minute) {
        Run(60);
    }
    EXPECT_EQ(rui->dockedPort, "ceuta");
    EXPECT_EQ(rui->pos, ceuta.Dock());
    EXPECT_EQ(rui->Cargo("cork"), 10);
}

}  // namespace
}  // namespace Korvane::Server
