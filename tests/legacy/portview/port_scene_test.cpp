#include "legacy/portview/port_scene.h"

#include "core/files.h"
#include "core/scope.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_layout.h"
#include "render/towns/towns.h"
#include "support/fleets.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvane::PortScene3D {
namespace {

constexpr int W = 640, H = 360;

PortData PortOf(PortType type, std::string culture, std::string region, float lat) {
    PortData port;
    port.id = culture + "_" + std::string(PortTypeName(type));
    port.name = port.id;
    port.type = type;
    port.culture = std::move(culture);
    port.region = std::move(region);
    port.lat = lat;
    port.x = port.dockX = 100;
    port.y = port.dockY = 200;
    return port;
}

CaptainPtr PlayerWith(std::initializer_list<const char*> classes) {
    auto player = std::make_shared<Captain>();
    player->culture = "portuguese";
    for (const char* cls : classes)
        player->ships.push_back(ShipOfClass(cls));
    return player;
}

// The port screen, as far as the view needs one: it asks for the view every frame. The world's
// views stand by, for their light and sky.
struct PortScreen {
    MapScene engine{W, H};
    PortData port;
    CaptainPtr player = PlayerWith({"sloop", "caravel"});
    PortSceneModel model;
    ScopedValue<bool> on{Legacy, true};

    explicit PortScreen(PortData shown = PortOf(PortType::City, "english", "Northern Europe", 51))
        : port(std::move(shown)),
          model(PortSceneModel::Build(&port, PortFacts::For(port, true, true, false, false), 2, W,
                                      H, 0, 0)) {}
    ~PortScreen() { Close(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Request(model, port, player, W, H);
            engine.Frame();
        }
    }

    Path Save(const std::string& name) {
        const Path file = ProgramFolder().parent_path() / "pictures" / (name + ".png");
        WriteFileAtomic(file, Tex()->ReadBack().EncodePng());
        return file;
    }
};

// How many of a picture's pixels differ clearly from its middle one: a blank frame has none.
int Varied(const Image& picture) {
    const std::uint8_t* mid = picture.Pixel(picture.width / 2, picture.height / 2);
    int varied = 0;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            const std::uint8_t* p = picture.Pixel(x, y);
            varied +=
                std::abs(p[0] - mid[0]) + std::abs(p[1] - mid[1]) + std::abs(p[2] - mid[2]) > 40;
        }
    }
    return varied;
}

TEST(PortScene3D, SwitchedOffItBuildsNothingAndClosesWhatIsOpen) {
    PortScreen screen;
    Legacy = false;
    screen.Frames(4);
    EXPECT_EQ(Tex(), nullptr);
    EXPECT_EQ(Status, "-");
    EXPECT_EQ(Scene::Find("PortScene3DRoot"), nullptr);
    EXPECT_EQ(Scene::Find("PortScene3DDriver"), nullptr);

    Legacy = true;
    screen.Frames(2);
    ASSERT_TRUE(Ready()) << Status;
    Legacy = false;
    screen.Frames(1);
    EXPECT_EQ(Tex(), nullptr);
    EXPECT_EQ(Status, "-");
    EXPECT_FALSE(Ready());
}

TEST(PortScene3D, ARequestDrawsForAFewFramesAndSilenceClosesIt) {
    PortScreen screen;
    screen.Frames(1);
    ASSERT_TRUE(Ready()) << Status;
    EXPECT_TRUE(Status.starts_with("ok persp Hc=")) << Status;
    screen.engine.Frame(100);
    EXPECT_TRUE(Ready());  // still held, though no longer drawn
    screen.engine.Frame(25);
    EXPECT_EQ(Tex(), nullptr);
    EXPECT_EQ(Status, "-");
    // The driver stays for the next request.
    EXPECT_NE(Scene::Find("PortScene3DDriver"), nullptr);
    screen.Frames(1);
    EXPECT_TRUE(Ready());
}

TEST(PortScene3D, ItIsBuiltAgainOnlyWhenWhatItShowsChanges) {
    PortScreen screen;
    screen.Frames(2);
    const Handle<SceneObject> first = Scene::Find("PortScene3DRoot");
    ASSERT_TRUE(first.Get());
    for (int i = 0; i < 2; ++i)  // two requests in a frame, of the same port
        Request(screen.model, screen.port, screen.player, W, H);
    screen.Frames(2);
    EXPECT_TRUE(first.Get());

    screen.player->ships[1]->cls = "brig";  // one of the first five ships changes class
    screen.Frames(2);
    EXPECT_FALSE(first.Get());
    const Handle<SceneObject> second = Scene::Find("PortScene3DRoot");
    ASSERT_TRUE(second.Get());
    Request(screen.model, screen.port, screen.player, W / 2, H);  // another size of screen
    screen.engine.Frame();
    screen.engine.Frame();
    EXPECT_FALSE(second.Get());

    // The port screen lays the same port out again in the same place when the yard's ships come
    // or go: that is another model, though nothing else of the key changes.
    screen.Frames(2);
    const Handle<SceneObject> third = Scene::Find("PortScene3DRoot");
    ASSERT_TRUE(third.Get());
    screen.model = PortSceneModel::Build(
        &screen.port, PortFacts::For(screen.port, false, true, false, false), 2, W, H, 0, 0);
    screen.Frames(2);
    EXPECT_FALSE(third.Get());
}

TEST(PortScene3D, ALayoutThatCannotPlaceTheCityFallsBackToTheFlatScene) {
    PortScreen screen;
    screen.model.baseSlots.resize(2);  // no third base slot to measure the town by
    screen.Frames(2);
    ASSERT_TRUE(Ready()) << Status;
    EXPECT_FALSE(Persp());
    EXPECT_TRUE(Status.starts_with("ok k=")) << Status;
    EXPECT_NE(Status.find(" | persp off: "), std::string::npos) << Status;
}

TEST(PortScene3D, TapsFindTheBuildingsAndShipsWhereTheyAreDrawn) {
    PortScreen screen;
    PortElem elem;
    int ship;
    EXPECT_EQ(HitTest({W / 2.0f, H / 2.0f}, elem, ship), Hit::Nothing);  // nothing drawn yet
    screen.Frames(2);
    ASSERT_TRUE(Persp()) << Status;
    ASSERT_GT(AnchorCount(), 0);
    int onScreen = 0;
    for (int i = 0; i < AnchorCount(); ++i) {
        PortElem badge;
        std::string look;
        Vec2 at;
        float px;
        if (!AnchorScreen(i, badge, look, at, px)) continue;
        ++onScreen;
        EXPECT_GT(px, 0);
        // Just above the badge's point, on the building's front.
        if (HitTest(at - Vec2(0, 2), elem, ship) == Hit::Building) {
            EXPECT_EQ(elem, badge) << look;
        }
    }
    EXPECT_GT(onScreen, 0);
    // The berth's middle, where the layout put the first ship.
    const Vec2 berth = screen.model.ships[0].obb.c - Vec2(Scroll, 0);
    EXPECT_EQ(HitTest(berth, elem, ship), Hit::Ship);
    EXPECT_EQ(ship, 0);
    EXPECT_EQ(elem, PortElem::None);
    EXPECT_EQ(HitTest({W / 2.0f, 3}, elem, ship), Hit::Nothing);  // the sky
}

TEST(PortScene3D, TheCameraFliesOnceToEachNewFocus) {
    PortScreen screen;
    screen.Frames(2);
    ASSERT_TRUE(Persp());
    ASSERT_FALSE(Inland());
    FocusCity();  // a town on the shore has no inland city to look at
    EXPECT_EQ(Focus(), FocusKind::Harbor);
    EXPECT_FALSE(Flying());
    ASSERT_TRUE(HasElem(PortElem::Market));
    FocusElem(PortElem::Market);
    EXPECT_TRUE(Flying());
    EXPECT_EQ(FocusedElem(), PortElem::Market);
    screen.Frames(40);
    FocusElem(PortElem::Market);  // the same again starts no second flight
    screen.Frames(35);
    EXPECT_FALSE(Flying());
    FocusElem(PortElem::None);
    EXPECT_EQ(Focus(), FocusKind::Harbor);
    FocusShip(7);  // no such ship: nothing changes
    EXPECT_EQ(Focus(), FocusKind::Harbor);
    FocusShip(1);
    EXPECT_EQ(FocusedShip(), 1);
}

TEST(PortScene3D, TheCityAndTheFlatSceneArePictures) {
    PortScreen screen;
    screen.Frames(4);
    ASSERT_TRUE(Ready()) << Status;
    EXPECT_TRUE(Persp());
    EXPECT_EQ(Status.find("persp off"), std::string::npos) << Status;
    // Sea, ground, town, far land and each surface of the streets are all in sight.
    const std::size_t vis = Status.find(" vis=");
    ASSERT_NE(vis, std::string::npos) << Status;
    const std::string seen = Status.substr(vis + 5, Status.find(' ', vis + 1) - vis - 5);
    EXPECT_EQ(seen.substr(0, seen.find('/')), seen.substr(seen.find('/') + 1)) << Status;
    const Image city = Tex()->ReadBack();
    EXPECT_GT(Varied(city), 500) << Status;
    screen.Save("portview_city_english");

    const ScopedValue<bool> flat(PerspOn, false);
    Close();
    screen.Frames(4);  // the ships' models are built a frame after their places
    ASSERT_TRUE(Ready()) << Status;
    EXPECT_FALSE(Persp());
    EXPECT_TRUE(Status.starts_with("ok k=")) << Status;
    EXPECT_NE(Status.find(" ships=2"), std::string::npos) << Status;
    EXPECT_GT(Varied(Tex()->ReadBack()), 500);
    screen.Save("portview_flat_english");
}

// Where the market's badge stands on the screen, at the harbour once the camera has come to rest.
Vec2 MarketBadge() {
    for (int i = 0; i < AnchorCount(); ++i) {
        PortElem e;
        std::string look;
        Vec2 at;
        float px;
        if (AnchorScreen(i, e, look, at, px) && e == PortElem::Market) return at;
    }
    return {-1, -1};
}

TEST(PortScene3D, ATownFarFromItsDockStandsInlandOnlyWithTheSplitOn) {
    PortData shore = PortOf(PortType::City, "english", "Northern Europe", 51);
    PortData away = shore;
    away.x = away.dockX + 3 * Towns::RoadMin;  // the town well up the road from its dock
    Vec2 onShore;
    {
        PortScreen screen(shore);
        screen.Frames(4);
        ASSERT_TRUE(Persp()) << Status;
        onShore = MarketBadge();
        ASSERT_GT(onShore.y, 0);
    }
    struct Case {
        bool split;
        bool inland;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.split);
        const ScopedValue<bool> split(InlandSplit, c.split);
        PortScreen screen(away);
        screen.Frames(4);
        ASSERT_TRUE(Persp()) << Status;
        EXPECT_EQ(Inland(), c.inland);
        EXPECT_EQ(Status.find(" inland") != std::string::npos, c.inland) << Status;
        const Vec2 market = MarketBadge();
        if (c.inland) {
            // Moved up the land behind the quay, so higher in the picture.
            EXPECT_LT(market.y, onShore.y - 5);
        } else {
            EXPECT_NEAR(market.y, onShore.y, 1);
        }
        FocusCity();
        EXPECT_EQ(AtCity(), c.inland);
        EXPECT_EQ(Flying(), c.inland);
        EXPECT_TRUE(Status.ends_with(" cam=Harbor")) << Status;
        screen.Frames(2);
        EXPECT_TRUE(Status.ends_with(c.inland ? " cam=City" : " cam=Harbor")) << Status;
    }
}

TEST(PortScene3D, WithFlightsOffTheFocusChangesButTheCameraStaysHome) {
    for (const bool flights : {false, true}) {
        SCOPED_TRACE(flights);
        const ScopedValue<bool> on(Flights, flights);
        PortScreen screen;
        screen.Frames(4);
        ASSERT_TRUE(Persp()) << Status;
        const Vec2 home = MarketBadge();
        FocusElem(PortElem::Market);
        screen.Frames(80);
        EXPECT_EQ(FocusedElem(), PortElem::Market);
        EXPECT_TRUE(Status.ends_with(" cam=Elem")) << Status;
        const Vec2 seen = MarketBadge();
        if (flights) {
            EXPECT_GT(Distance(seen, home), 20);  // the camera has come up to the market
        } else {
            EXPECT_NEAR(Distance(seen, home), 0, 0.01f);
        }
    }
}

// Writes portview_<culture>_<kind>.png: a village, a city and a capital of two cultures.
TEST(PortScene3D, DISABLED_PicturesOfEachKindInTwoCultures) {
    struct Shown {
        PortType type;
        const char* culture;
        const char* region;
        float lat;
    };
    for (const Shown& s : {Shown{PortType::Village, "english", "Northern Europe", 52},
                           Shown{PortType::City, "english", "Northern Europe", 51},
                           Shown{PortType::Capital, "english", "Northern Europe", 51.5f},
                           Shown{PortType::Village, "ottoman", "Eastern Mediterranean", 37},
                           Shown{PortType::City, "ottoman", "Eastern Mediterranean", 38},
                           Shown{PortType::Capital, "ottoman", "Eastern Mediterranean", 41}}) {
        PortScreen screen(PortOf(s.type, s.culture, s.region, s.lat));
        screen.Frames(4);
        ASSERT_TRUE(Ready()) << Status;
        screen.Save("portview_" + std::string(s.culture) + "_" + std::string(PortTypeName(s.type)));
        Close();
    }
}

}  // namespace
}  // namespace Korvane::PortScene3D
