/*
 * Checks what the labels of fleets and ports say, where they stand, what hides them and how they
 * are picked. The first tests need no map: they cover the fleet filter, the label text and the
 * flag pictures. The others place fleets around the player's own, draw a few frames, and read the
 * boxes those frames left in Hits() and Ports::Boxes(). Filter, name setting, hub and helm
 * switches and cover hooks are global, so a test that changes one puts it back.
 */
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/fleets/fleet_filter.h"
#include "map/fleets/fleet_labels.h"
#include "map/fleets/fleet_names.h"
#include "map/fleets/fleet_picking.h"
#include "map/fleets/label_text.h"
#include "map/map_plane.h"
#include "map/ports/map_names.h"
#include "map/ports/port_labels.h"
#include "navigation/ports.h"
#include "simulation/core/startup.h"
#include "stage/game_ui.h"
#include "stage/helm_view.h"
#include "stage/hub.h"
#include "support/map_scene.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using FleetLabels::Detail;
using FleetLabels::Hits;
using testing::ElementsAre;

TEST(FleetFilter, HidesByNationAndKindButNeverThePlayersOwn) {
    const auto me = std::make_shared<Captain>();
    Captain trader, navy, pirate, caravan;
    for (Captain* captain : {me.get(), &trader, &navy, &pirate, &caravan})
        captain->culture = "english";
    navy.isNavy = true;
    pirate.isPirate = true;
    caravan.owner = me;
    // One mark per captain in the order of the list, x for hidden: ".xx.." hides the trader and
    // the navy.
    const auto hidden = [&] {
        std::string marks;
        for (const Captain* captain : {me.get(), &trader, &navy, &pirate, &caravan}) {
            marks += FleetFilter::Hides(*captain, *me) ? 'x' : '.';
        }
        return marks;
    };
    // A bare word hides a nation, one after "k:" a kind. The pirate is English too, yet "english"
    // leaves him shown, and the caravan is spared because the player owns it. Empty parts between
    // commas are skipped.
    for (const auto& [state, expected] : {std::pair{"", "....."},
                                          {"english", ".xx.."},
                                          {"k:navy,,pirate,", "..xx."},
                                          {"k:trader", ".x..."},
                                          {"k:explorer,dutch", "....."}}) {
        FleetFilter::SetState(state);
        EXPECT_EQ(hidden(), expected) << state;
    }
    FleetFilter::OnlyPirates();
    // Reading the state back in must change nothing.
    FleetFilter::SetState(FleetFilter::State());
    EXPECT_EQ(hidden(), ".xx..");
    // The filter is shared, so later tests need everything shown again.
    FleetFilter::SetAll(true);
}

TEST(FleetLabelText, TellsLessFromFurtherOff) {
    const auto duke = std::make_shared<Captain>();
    duke->name = "Ana";
    duke->title = Title::ExDuke;
    Captain bot;
    bot.isBot = true;
    bot.culture = "dutch";
    bot.ships.resize(2);
    EXPECT_EQ(TextOf(bot, Detail::Near).main, "Netherlands · Merchants  ×2");
    EXPECT_EQ(TextOf(bot, Detail::Middle).main, "Netherlands  ×2");
    // An owner turns the merchant into a caravan: the main line now names the owner with his
    // title, and the nation goes.
    bot.owner = duke;
    EXPECT_EQ(TextOf(bot, Detail::Near).main, "Duke (ret.) Ana  ×2");
    EXPECT_EQ(TextOf(bot, Detail::Near).second, "Caravan");
    // The second line is the first thing to go with distance.
    EXPECT_EQ(TextOf(bot, Detail::Middle).second, "");
}

TEST(FleetFlags, FollowTheirDesigns) {
    using FleetLabels::FlagPixel;
    const Color red{0.78f, 0.10f, 0.12f}, white{0.95f, 0.95f, 0.95f}, black{0.08f, 0.08f, 0.08f};
    struct Case {
        std::string_view culture;
        Vec2 uv;
        Color expected;
    };
    // v runs upwards, as the Dutch red band at 0.9 shows. A culture without a design of its own,
    // the last case, gets plain grey.
    for (const auto& [culture, uv, expected] : {
             Case{"pirate", {0.5f, 0.95f}, black},  // the black hems
             Case{"pirate", {0.5f, 0.55f}, white},  // the skull
             Case{"japanese", {0.7f, 0.5f}, red},   // the disc is squeezed along v
             Case{"japanese", {0.5f, 0.78f}, red},
             Case{"japanese", {0.5f, 0.85f}, white},
             Case{"ottoman", {0.68f, 0.5f}, white},  // the star
             Case{"ottoman", {0.22f, 0.5f}, white},  // the crescent
             Case{"ottoman", {0.5f, 0.5f}, red},
             Case{"arab", {0.5f, 0.2f}, black},
             Case{"dutch", {0.5f, 0.9f}, red},
             Case{"atlantean", {0.1f, 0.1f}, {0.5f, 0.5f, 0.5f}},
         }) {
        EXPECT_EQ(FlagPixel(culture, uv.x, uv.y), expected) << culture << " " << uv.x << uv.y;
    }
}

TEST(FleetFlags, AreSmallCrispPicturesWithASeeThroughEdge) {
    const TexturePtr& flag = FleetLabels::FlagTex("english");
    // The same texture comes back, so a flag is made once and shared by its labels.
    EXPECT_EQ(flag, FleetLabels::FlagTex("english"));
    const Image pixels = flag->ReadBack();
    ASSERT_EQ(pixels.width, 24);
    ASSERT_EQ(pixels.height, 16);
    // The see-through edge is one pixel wide: the corners have alpha 0.45, and the pixel one step
    // in from a corner is already solid.
    EXPECT_NEAR(pixels.At(0, 0).a, 0.45f, 0.01f);
    EXPECT_NEAR(pixels.At(23, 15).a, 0.45f, 0.01f);
    // The middle lies on the red cross.
    EXPECT_NEAR(pixels.At(12, 8).r, 0.78f, 0.01f);
    EXPECT_NEAR(pixels.At(1, 1).a, 1, 0.01f);
}

class MapLabels : public testing::Test {
protected:
    // ShowMap(150) shows 150 units above and below the fleet, so on this 450 pixel high screen a
    // unit is 1.5 pixels, and the fleet sits at 400, 225.
    void SetUp() override {
        scene.PutToSea(30, -40, 0);
        scene.ShowMap(150);
    }

    MapScene scene{800, 450};
};

TEST_F(MapLabels, MakeWayForNearerOnes) {
    scene.AddFleet({0, 50.1f});
    // Added after a fleet slightly further off, so coming first in Hits() must be due to distance,
    // not to the order of adding.
    const CaptainPtr nearest = scene.AddFleet({0, 50});
    for (int i = 0; i < 50; ++i)
        scene.AddFleet({0, 50.2f});
    scene.Frame(2);
    // There are 52 fleets, but only 40 get a label.
    ASSERT_EQ(Hits().size(), 40);
    const Rect first = Hits()[0].area;
    EXPECT_EQ(Hits()[0].captain.lock(), nearest);
    // y runs downwards, so the second label stands 1.2 label heights above the first.
    EXPECT_NEAR(Hits()[1].area.y, first.y - 1.2f * first.height, 0.3);
    EXPECT_EQ(Hits()[1].area.width, first.width);
    // Labels far down the list shrink to a brief form, under a third as wide.
    EXPECT_LT(Hits().back().area.width, first.width / 3);
    // A click in the crowd gives eight fleets, not all that lie there.
    EXPECT_EQ(FleetLabels::PickAll(Hits().back().area.Center(), 1).size(), 8);
}

// In the helm view a label gives way to the view's own medals, in full and in brief alike.
TEST_F(MapLabels, GiveWayToTheHelmsMedals) {
    scene.AddFleet({-60, 40});
    scene.Frame(2);
    ASSERT_EQ(Hits().size(), 1u);
    const Rect label = Hits()[0].area;
    // Covers only the label's left end, which is enough to hide the whole label.
    const Rect medal = Rect::Centered({label.x + 4, label.Center().y}, 16, 16);
    // The hook holds a reference to the local medal, so it must be disconnected before the test
    // ends.
    HelmView3D::Covers.Connect([&](Vec2 point) { return medal.Contains(point); });
    {
        const ScopedValue helm(HelmView3D::On, true);
        // Labels are laid out as frames are drawn, so a changed switch shows in Hits() only after
        // new frames.
        scene.Frame(2);
        EXPECT_TRUE(Hits().empty());
    }
    HelmView3D::Covers.Disconnect();
    scene.Frame(2);
    EXPECT_EQ(Hits().size(), 1u);
}

// The Hub's veil is glass, and the labels of ports and fleets would show through it.
TEST_F(MapLabels, HideUnderTheHub) {
    const PortData& lisbon = *CapitalOf(scene.world.sim, "portuguese");
    scene.PutToSea(lisbon.Dock() - Vec2(100, 0), 0);
    scene.AddFleet({-60, 40});
    scene.Frame(2);
    // Both kinds must be there first, or finding none under the hub would prove nothing.
    ASSERT_FALSE(Ports::Boxes().empty());
    ASSERT_EQ(Hits().size(), 1u);
    {
        const ScopedValue open(Hub::Open, true);
        scene.Frame(2);
        EXPECT_TRUE(Ports::Boxes().empty());
        EXPECT_TRUE(Hits().empty());
    }
    scene.Frame(2);
    EXPECT_FALSE(Ports::Boxes().empty());
}

// A port's label gives way to them as well, and to the HUD's buttons, which would hide half of it.
TEST_F(MapLabels, OfPortsGiveWayToTheHelmsMedalsAndTheHudsButtons) {
    const PortData& lisbon = *CapitalOf(scene.world.sim, "portuguese");
    // Draws before it looks, so each call tells of the present hooks and switches.
    const auto lisbonShown = [&] {
        scene.Frame(2);
        return std::ranges::find(Ports::Boxes(), &lisbon, &Ports::LabelBox::port) !=
               Ports::Boxes().end();
    };
    // 100 units west of the dock puts Lisbon 150 pixels right of the middle, well inside the
    // screen.
    scene.PutToSea(lisbon.Dock() - Vec2(100, 0), 0);
    ASSERT_TRUE(lisbonShown());
    const Rect label = std::ranges::find(Ports::Boxes(), &lisbon, &Ports::LabelBox::port)->area;
    // This time the medal covers the label's right end.
    const Rect medal = Rect::Centered({label.Right() - 4, label.Center().y}, 16, 16);
    HelmView3D::Covers.Connect([&](Vec2 point) { return medal.Contains(point); });
    {
        const ScopedValue helm(HelmView3D::On, true);
        EXPECT_FALSE(lisbonShown());
    }
    HelmView3D::Covers.Disconnect();
    EXPECT_TRUE(lisbonShown());

    // Centred on the label's top right corner, so it overlaps only part of it. HudCovers is asked
    // about a whole area, where the helm's hook is asked about a point.
    const Rect button = Rect::Centered({label.Right(), label.y}, 30, 30);
    GameUI::HudCovers.Connect([&](const Rect& area) { return area.Overlaps(button); });
    EXPECT_FALSE(lisbonShown());
    GameUI::HudCovers.Disconnect();
    EXPECT_TRUE(lisbonShown());
}

TEST_F(MapLabels, ArePickedByLabelOrShipUnlessFilteredOut) {
    const CaptainPtr english = scene.AddFleet({-60, 40});
    const CaptainPtr french = scene.AddFleet({-60, -40}, "french");
    scene.Frame(2);
    const Vec2 ship = FleetCamera::ToGui({english->pos, SeaLevelZ}).value();
    const Rect label = Hits()[0].area;
    EXPECT_THAT(FleetLabels::PickAll({label.Right() - 1, label.y}, 1), ElementsAre(english));
    // A ship is picked some 14 pixels from its point, but no longer at 25.
    EXPECT_THAT(FleetLabels::PickAll(ship + Vec2(10, -10), 1), ElementsAre(english));
    EXPECT_THAT(FleetLabels::PickAll(ship - Vec2(25, 0), 1), ElementsAre());
    // Seven pixels up and left of the label's corner still counts as a hit.
    EXPECT_EQ(FleetLabels::HitTest(label.Position() - 7.0f), english);
    // HitShip measures y from the bottom of the screen, so the GUI's y is taken from the height of
    // 450.
    EXPECT_EQ(FleetLabels::HitShip({ship.x, 450 - ship.y}, 5), english);

    FleetFilter::Toggle("english");
    scene.Frame();
    ASSERT_EQ(Hits().size(), 1);
    EXPECT_EQ(Hits()[0].captain.lock(), french);
    EXPECT_THAT(FleetLabels::PickAll(ship, 1), ElementsAre());
    // The filter hides the ship itself, not just its label.
    EXPECT_FALSE(ShipMarker::Of(*english)->Shown());
}

// Upright, at the screen's right edge, a fleet's label near Lisbon cannot help lying over the
// port's: the port's name is the one that stays readable.
TEST(MapLabelsUpright, APortsNameLiesOverAFleetsLabel) {
    MapScene scene(720, 1280);
    const PortData& lisbon = *CapitalOf(scene.world.sim, "portuguese");
    scene.PutToSea(lisbon.Dock() - Vec2(60, 0), 0);
    scene.ShowMap(60);
    // The offset is counted from the player's fleet, so this puts the new one exactly on the dock.
    scene.AddFleet(lisbon.Dock() - scene.seat.fleet.Position(), "portuguese");
    scene.Frame(2);
    const auto port = std::ranges::find(Ports::Boxes(), &lisbon, &Ports::LabelBox::port);
    ASSERT_NE(port, Ports::Boxes().end());
    ASSERT_EQ(Hits().size(), 1);
    const Rect fleet = Hits()[0].area;
    // Without an overlap the drawing order would not matter.
    ASSERT_TRUE(fleet.Overlaps(port->area));

    // Back to front.
    const std::vector<DrawnText>& texts = Gui::DrawnTexts();
    // Gives the index of the first text centred in the area, or the number of texts if there is
    // none, in which case the last check fails rather than passing by chance.
    const auto inside = [&](const Rect& area) {
        return std::ranges::find_if(
                   texts,
                   [&](const DrawnText& text) { return area.Contains(text.area.Center()); }) -
               texts.begin();
    };
    const auto name = std::ranges::find(texts, lisbon.name, &DrawnText::text) - texts.begin();
    ASSERT_LT(name, std::ssize(texts));
    // A later index is drawn on top.
    EXPECT_GT(name, inside(fleet));
}

TEST_F(MapLabels, ReachAcrossTheSeam) {
    // The map is 40000 units round, so 40 units east of 39990 is x = 30. The label must still
    // stand 60 pixels right of the middle, not at the far side of the world.
    scene.PutToSea({39990, 9000}, 0);
    scene.AddFleet({40, 0});
    scene.Frame(2);
    ASSERT_EQ(Hits().size(), 1);
    EXPECT_NEAR(Hits()[0].area.x, 400 + 40 * 1.5, 12);
}

TEST_F(MapLabels, OfPortsShowNamesOrAnchorsAndBuoysMarkTheWayIn) {
    const PortData& lisbon = *CapitalOf(scene.world.sim, "portuguese");
    // An empty rectangle stands for a port without a label.
    const auto boxOfLisbon = [&] {
        scene.Frame(2);
        const auto box = std::ranges::find(Ports::Boxes(), &lisbon, &Ports::LabelBox::port);
        return box == Ports::Boxes().end() ? Rect() : box->area;
    };
    scene.PutToSea(lisbon.Dock() - Vec2(100, 0), 0);
    // A name makes a wide box; the anchor that replaces it below has a square one.
    EXPECT_GT(boxOfLisbon().width, 2 * boxOfLisbon().height);
    const SceneObject* buoy = Scene::Find("EntryBuoy");
    ASSERT_TRUE(buoy);
    const Color outside = buoy->Get<SpriteRenderer>()->GetColor();

    scene.PutToSea(lisbon.Dock(), 0);
    MapLabelPrefs::SetPortNames(false);
    // The fleet now lies at the dock, so the port's mark sits in the middle of the screen.
    EXPECT_EQ(boxOfLisbon().Center(), Vec2(400, 225));
    EXPECT_EQ(boxOfLisbon().width, boxOfLisbon().height);
    // The buoy darkens once the fleet is in.
    EXPECT_LT(buoy->Get<SpriteRenderer>()->GetColor().r, outside.r);

    MapLabelPrefs::SetPortNames(true);
    Ports::Enter(scene.seat, lisbon);
    EXPECT_TRUE(boxOfLisbon().Empty());
}

TEST_F(MapLabels, RouteDotsRunOnAcrossTheSeam) {
    scene.PutToSea({39950, 9000}, 90);
    // The second leg crosses the seam, from 39990 to 60.
    scene.seat.fleet.StartRoute({{39990, 9000}, {60, 9000}, {3000, 9000}});
    scene.Frame(2);
    const auto dots = Scene::Find("Autopilot")->Children();
    // The route is some 3050 units long, but 70 dots at 15 units reach only 1035.
    ASSERT_EQ(dots.size(), 70);
    for (size_t i = 1; i < dots.size(); ++i) {
        // Dots past the seam keep counting beyond 40000; wrapped back to 0, one step would be
        // hugely negative.
        EXPECT_NEAR(dots[i]->Position().x - dots[i - 1]->Position().x, 15, 0.05);
    }
}

}  // namespace
}  // namespace Korvane
