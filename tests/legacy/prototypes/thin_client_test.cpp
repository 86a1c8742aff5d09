// The thin client's reading of the server's messages and its taps, without a server.
#include "legacy/prototypes/thin_client.h"
#include "core/format.h"
#include "engine/scene/scene_object.h"
#include "protocol/action_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/port_lines.h"
#include "protocol/session_lines.h"
#include "support/offscreen_engine.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::StartsWith;

// One ship entry is left empty on purpose, between two semicolons. In the player's own part, the
// dock "-" means that no port is entered.
constexpr std::string_view Snap =
    "snap|22|0.2588|15 March 1580|18962,13733,215,1.8,5000,-,29.9,Ana Reis|Land ho|"
    "17:18990:13690:-135:2:1;;18:100:200:0:0:14;19:300:400:90:7:-3";

class ThinMessages : public testing::Test {
protected:
    // Gives the last queued line and empties the queue, so the next check cannot see an older
    // line. An empty string means that nothing was sent.
    std::string Sent() {
        if (client.outbox.empty()) return "";
        std::string line = client.outbox.back();
        client.outbox.clear();
        return line;
    }

    OffscreenEngine engine;
    NetClient& client = SceneObject::Create("NetClient").Add<NetClient>();
};

TEST_F(ThinMessages, ABlockFillsTheHoldTheMarketAndTheNotice) {
    Wire::State state{.cargo = {{"fish", 12}, {"salt", 3}},
                      .hold = 80,
                      .holdUsed = 15,
                      .crew = 20,
                      .crewMax = 30,
                      .repairCost = 40,
                      .supplyDayCost = 7};
    Wire::Market market{.port = "lisboa", .portName = "Lisboa"};
    market.quotes = {{.good = "fish", .name = "Fish", .buy = 12, .sell = 10, .stock = 90},
                     {.good = "wine", .name = "Wine", .buy = 30, .sell = 26, .stock = -1}};
    // Three messages travel in one text, and a single Handle applies them all. An empty reason in
    // the result means success.
    client.Handle(Wire::Block().Add(state).Add(market).Add(Wire::Result{5, ""}).Text());
    EXPECT_THAT(client.cargo, ElementsAre(Pair("fish", 12), Pair("salt", 3)));
    EXPECT_EQ(std::tie(client.hold, client.used, client.crew, client.crewMax, client.repairCost,
                       client.supplyCost),
              std::tuple(80, 15, 20, 30, 40, 7));
    EXPECT_EQ(client.mktPort, "Lisboa");
    ASSERT_EQ(client.goods.size(), 2u);
    EXPECT_EQ(std::tie(client.goods[1].id, client.goods[1].buy, client.goods[1].stock),
              std::tuple("wine", 30, -1));  // shown as the server tells it
    EXPECT_EQ(client.notice, "Done");

    // A refusal replaces the notice but leaves the hold as it was.
    client.Handle(Wire::Write(Wire::Result{6, "no_money"}));
    EXPECT_EQ(client.notice, "Refused: no_money");
    EXPECT_THAT(client.cargo, ElementsAre(Pair("fish", 12), Pair("salt", 3)));
    // A result without a reason, or even without a readable number, still counts as done. The
    // notice is cleared on each pass, or the "Done" of the pass before would satisfy the check.
    for (const std::string_view done : {"res|7", "res|7|", "res|x"}) {
        client.notice.clear();
        client.Handle(done);
        EXPECT_EQ(client.notice, "Done") << done;
    }
    // A summary that does not read changes nothing of the hold.
    client.Handle("state|1|Ana|fish:1|Flor:caravel:100:20|lots|0|0|0|0|0");
    // The unreadable "lots" comes after the cargo "fish:1", yet the old 12 fish remain: the
    // message has to be read to its end before anything is stored.
    EXPECT_THAT(client.status, StartsWith("Parse error: "));
    EXPECT_THAT(client.cargo, ElementsAre(Pair("fish", 12), Pair("salt", 3)));
    EXPECT_EQ(client.hold, 80);

    // A market that names no port is not shown, though its goods are kept.
    market.portName.clear();
    // The shown name comes from portName; the port's id, still "lisboa" here, does not stand in
    // for it.
    client.Handle(Wire::Block().Add(Wire::Result{8, ""}).Add(market).Text());
    EXPECT_EQ(client.mktPort, "");
    EXPECT_EQ(client.goods.size(), 2u);
}

TEST_F(ThinMessages, TheFirstSnapshotCentresTheViewAndALaterOneDoesNot) {
    client.Handle(Snap);
    EXPECT_EQ(std::tie(client.youX, client.youY, client.gold, client.dock, client.youName),
              std::tuple(18962, 13733, 5000, "-", "Ana Reis"));
    EXPECT_EQ(client.notice, "Land ho");
    ASSERT_EQ(client.ships.size(), 3u);  // the empty entry is skipped
    // Kinds and cultures as sent: the drawing clamps the culture into the colour table.
    EXPECT_EQ(std::tie(client.ships[0].fl, client.ships[0].cu, client.ships[1].cu,
                       client.ships[2].fl, client.ships[2].cu),
              std::tuple(2, 1, 14, 7, -3));
    EXPECT_EQ(client.center, Vec2(18962, 13733));

    // The player is now far from the old centre, at (500, 600), but the view must stay where it
    // was. The empty last fields clear the ships and the notice.
    client.Handle("snap|23|0.3|16 March 1580|500,600,0,0,5000,lisboa,29,Ana Reis||");
    EXPECT_EQ(client.center, Vec2(18962, 13733));
    EXPECT_EQ(client.dock, "lisboa");
    EXPECT_TRUE(client.ships.empty());
    EXPECT_EQ(client.notice, "");
}

TEST_F(ThinMessages, ABrokenMessageSaysSoAndChangesNothing) {
    // A good snapshot first, so that there are values which a half-applied message would visibly
    // overwrite.
    client.Handle(Snap);
    // Each text is spoilt in one place: a word where a number belongs, in the header, the player,
    // a ship or a port, or a picture that is too short or absent.
    for (const std::string_view broken :
         {"snap|twenty|0.3|16 March 1580|1,2,0,0,9,-,29,Bo||",
          "snap|23|0.3|16 March 1580|1,2,0,0,lots,-,29,Bo||",
          "snap|23|0.3|16 March 1580|1,2,0,0,9,-,29,Bo||5:1:2:0:navy:1",
          "welcome|4|2|100|AAAA|",  // three bytes for eight pixels
          "welcome|4|2|100",        // no picture at all
          "welcome|4|2|100|AAECAgAAAQI=|lisboa,Lisboa,east,1,capital,portuguese"}) {
        SCOPED_TRACE(broken);
        // Reset on each pass, so that an error from the text before cannot pass for this one.
        client.status = "Connected";
        client.Handle(broken);
        EXPECT_THAT(client.status, StartsWith("Parse error: "));
        EXPECT_EQ(std::tie(client.youX, client.gold, client.youName),
                  std::tuple(18962, 5000, "Ana Reis"));
        // The last text fails only at its port, after the picture, and even then no map may be
        // left behind.
        EXPECT_FALSE(client.mapTex);
    }
}

TEST_F(ThinMessages, TheWelcomeDrawsTheMapAndListsThePorts) {
    Wire::WorldPicture world{.width = 4, .height = 2, .scale = 100};
    // The length is given because the bytes begin with a zero, at which a plain literal would end.
    // Eight bytes fill the 4 by 2 picture.
    world.mask = std::string("\0\1\2\2\0\0\1\2", 8);
    world.ports = {{"lisboa", "Lisboa", {150, 50}, "capital", "portuguese"},
                   {"ceuta", "Ceuta", {350, 150}, "city", "spanish"}};
    client.Handle(Wire::Write(Wire::Welcome{world}));
    ASSERT_TRUE(client.mapTex);
    // The size is kept in world units, pixels times scale: 4 * 100 by 2 * 100.
    EXPECT_EQ(std::tie(client.mapW, client.mapH), std::tuple(400, 200));
    ASSERT_EQ(client.ports.size(), 2u);
    EXPECT_EQ(std::tie(client.ports[1].id, client.ports[1].x, client.ports[1].owner),
              std::tuple("ceuta", 350, "spanish"));
    EXPECT_EQ(client.status, "In the world: 2 ports");
}

TEST_F(ThinMessages, ActionsAreNumberedOnFromTheClock) {
    client.connected = true;
    // The starting number depends on the clock, so it is read here and the expected lines are
    // built from it.
    const std::int64_t t = client.actSeq;
    EXPECT_GT(t, 630'000'000'000'000'000);  // ticks since the year 1, in this century
    // Two equal purchases still get different numbers, t + 1 and t + 2, so they remain two
    // actions.
    client.Act("Buy", "fish", 10);
    client.Act("Buy", "fish", 10);
    EXPECT_THAT(client.outbox, ElementsAre("act|" + std::to_string(t + 1) + "|Buy|fish|10",
                                           "act|" + std::to_string(t + 2) + "|Buy|fish|10"));
    client.connected = false;
    client.Act("Repair");
    EXPECT_EQ(client.outbox.size(), 2u);  // dropped without a word
}

TEST_F(ThinMessages, ATapNearAPortSailsThereAndElsewhereSteersToThePoint) {
    client.connected = true;
    // Offsets are pixels divided by the scale: Lisboa lies 35 pixels to the right of the tap and
    // Porto 36 to the left, so the nearer Lisboa must win.
    client.ports = {{.id = "lisboa", .name = "Lisboa", .x = 19000 + 35 / 0.3f, .y = 9000},
                    {.id = "porto", .name = "Porto", .x = 19000 - 36 / 0.3f, .y = 9000}};
    const Vec2 middle(640, 360);  // the view's centre is (19000, 9000), at 0.3 pixels a unit
    client.Tap(middle.x, middle.y, 1);
    EXPECT_EQ(Sent(), "sail|lisboa");
    EXPECT_EQ(client.notice, "Sailing to Lisboa");

    client.ports.resize(1);
    // A port is reached within 36 pixels, which is 120 units at this scale. At 120.01 it is just
    // out of reach, so the tap steers to the point instead.
    client.ports[0].x = 19000 + 36 / 0.3f + 0.01f;
    client.Tap(middle.x, middle.y, 1);
    EXPECT_EQ(Sent(), "goto|19000|9000");
    // Across the date line, the point wraps into the world.
    client.center = {10, 9000};
    // 30 units west of x 10 is -20, which wraps to 39980. Screen y runs downwards, so 15 pixels up
    // is 50 units north, 9050.
    client.Tap(middle.x - 30 * 0.3f, middle.y - 15, 1);
    EXPECT_EQ(Sent(), "goto|39980|9050");
}

TEST_F(ThinMessages, TheViewWrapsAtTheDateLine) {
    client.center = {10, 9000};
    // 39990 is taken as 20 units west of the centre, 6 pixels to the left, and not as 39980 units
    // to the east.
    EXPECT_FLOAT_EQ(client.ToScreen(39990, 9000).x, 640 - 20 * 0.3f);
    for (const auto& [k, ppu] : {std::pair(100.0f, 3.0f), std::pair(0.0001f, 0.02f)}) {
        // Both cases start from 0.3, because the zoom multiplies the present scale. 30 is held at
        // the upper limit of 3, and 0.00003 at the lower one of 0.02.
        client.ppu = 0.3f;
        client.Zoom(k);
        EXPECT_FLOAT_EQ(client.ppu, ppu);
    }
}

// Docked with a market, every button that the player needs lies on the screen, held either way.
TEST(ThinScreens, EveryButtonOfThePortIsOnTheScreen) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(720, 1280)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        OffscreenEngine engine(width, height);
        NetClient& client = SceneObject::Create("NetClient").Add<NetClient>();
        client.connected = true;
        client.dock = "lisboa";
        client.mktPort = "Lisboa";
        client.goods = {{.id = "fish", .name = "Fish", .buy = 12, .sell = 10, .stock = 90}};
        client.cargo["fish"] = 5;
        // The buttons are found by their drawn labels, so a frame has to be drawn before they can
        // be tapped.
        engine.Frame();
        engine.SavePicture(Format("thin_port_{0}x{1}", width, height));
        // Leaving only queues a line; the dock stays set, so the port's other buttons can still be
        // tapped afterwards. The last button sends nothing and only lowers the quantity.
        for (const std::string_view button : {"Leave port", "Crew +10", "Sell", "-"}) {
            EXPECT_TRUE(engine.Tap(button)) << button;
        }
        // Stops the test here if a line is absent, before the indexing below.
        ASSERT_EQ(client.outbox.size(), 3u);
        EXPECT_EQ(client.outbox[0], "leave");
        // Only the ends are compared, since the action's number comes from the clock.
        EXPECT_THAT(client.outbox[1], testing::EndsWith("|HireSailors|10"));
        // Only 5 fish are aboard, so 5 are sold although the chosen quantity is larger.
        EXPECT_THAT(client.outbox[2], testing::EndsWith("|Sell|fish|5"));
        EXPECT_EQ(client.qty, 9);
    }
}

}  // namespace
}  // namespace Korvane
