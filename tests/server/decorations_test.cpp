#include "model/captain.h"
#include "model/ship.h"
#include "protocol/fleet_lines.h"
#include "server/player.h"
#include "server_fixture.h"

namespace Korvane::Server {
namespace {

using Decorations = ServerFixture;

constexpr const char* InLisbon = R"({"port": "lisboa", "captain": {"gold": 100000}})";

Wire::DecoRecord Painted() {
    return {"#6E1A1A", "#E5B83B", "#222328", "", "pirate", "gilded", ""};
}

// The paint and the skin of the flagship, as a client who signs in again is told.
TEST_F(Decorations, PaintAndSkinOutliveARestart) {
    LineClient& ana = Play(InLisbon);
    ana.Send(Wire::Write(Wire::Decorate{0, Painted()}));
    ana.Send(Wire::Write(Wire::ShipSkin{0, "black_corsair"}));
    ana.Act("palace_act|info");
    Stop();

    LineClient& back = Connect();
    back.Resume(authLine);
    const auto deco =
        back.AwaitWhere<Wire::Decoration>([](const auto& line) { return line.ship == 0; });
    Wire::DecoRecord wanted = Painted();
    wanted.back() = "black_corsair";
    EXPECT_EQ(deco.record, wanted);
    EXPECT_EQ(Wire::DecoOf(*PlayerOf(back).captain->ships.front()), wanted);
}

// Each wish is answered with the ship's look, the model's own too, which no state block names.
TEST_F(Decorations, EachWishIsEchoedEvenBackToTheModelsOwnLook) {
    LineClient& ana = Play(InLisbon);
    const auto echoOf = [&ana](const Wire::DecoRecord& wanted) {
        return ana
            .AwaitWhere<Wire::Decoration>(
                [&](const auto& line) { return line.ship == 0 && line.record == wanted; })
            .record;
    };
    ana.Send(Wire::Write(Wire::Decorate{0, Painted()}));
    EXPECT_EQ(echoOf(Painted()), Painted());
    ana.Send(Wire::Write(Wire::ShipSkin{0, ""}));
    ana.Send(Wire::Write(Wire::Decorate{0, {}}));
    EXPECT_EQ(echoOf({}), Wire::DecoRecord{});
    EXPECT_TRUE(Wire::DecoEmpty(*PlayerOf(ana).captain->ships.front()));
}

// A wish for a ship that he does not have, or with a value too long to be one, changes nothing.
TEST_F(Decorations, AWishThatFitsNoShipChangesNothing) {
    LineClient& ana = Play(InLisbon);
    ana.Send(Wire::Write(Wire::Decorate{5, Painted()}));
    ana.Send(Wire::Write(Wire::ShipSkin{-1, "black_corsair"}));
    Wire::DecoRecord tooLong = Painted();
    tooLong[0] = std::string(41, 'a');
    ana.Send(Wire::Write(Wire::Decorate{0, tooLong}));
    ana.Act("palace_act|info");
    EXPECT_TRUE(Wire::DecoEmpty(*PlayerOf(ana).captain->ships.front()));
}

}  // namespace
}  // namespace Korvane::Server
