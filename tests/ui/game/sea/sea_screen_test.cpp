#include "core/fired.h"
#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fleet_coins.h"
#include "map/fleets/fog.h"
#include "map/map_install.h"
#include "model/crew.h"
#include "online/remote.h"
#include "render/sky/day_night.h"
#include "sea_rig.h"
#include "simulation/shipping/battle_gateway.h"
#include "simulation/shipping/shipping_state.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "ui/game/dialogs.h"
#include "ui/game/dispatch.h"
#include "ui/game/hud_text.h"
#include "ui/game/modal.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/captain_summary.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/sea/weather_ui.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/kit/status_coins.h"

#include <gtest/gtest.h>

#include <utility>

namespace Korvane::GameUI {
namespace {

// A door into battles that is shut, and says why.
struct ShutGateway final : BattleGateway {
    Refusal Begin(const Encounter&, BattleDone) override { return "Target is busy"; }
};

class SeaScreen : public testing::Test, protected SeaRig {
protected:
    void SetWeather(int flags, float waveRatio = 0) {
        WeatherNet::ApplyWl({.waveHeight = 7.5f, .flags = flags, .waveRatio = waveRatio});
        engine.Frame(2);
    }
};

// The compact HUD and the classic one, each over the globe and over the flat minimap.
// "Plotting course..." and the rest of the news keep off the minimap, the clock and the buttons
// along the top, centred on the screen; the route advice, long as it is, is set no smaller than
// the game's least text size.
TEST(SeaHud, TheToastIsCentredClearOfTheControlsAtTheTopAndLegible) {
    constexpr std::string_view Advice =
        "Lisbon: ~27 days, 0 port call(s), straight to the lane London-Antwerp (0 km), then along "
        "the lanes DANGEROUS route: waves up to 5.6 m, the ship takes ~5.7 m. Hull damage is "
        "possible. The leg takes ~27 days without a port call, provisions last ~20: stock up or "
        "stop on the way.";
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        const std::string where = Format("{0}x{1}", size.x, size.y);
        const Rect alongTheTop[] = {G(MiniUp()), ViewBtnG(), FilterBtnG(), ChatBtnG(), RecBtnG()};
        for (const std::string_view news : {std::string_view("Plotting course..."), Advice}) {
            Say(news);
            rig.engine.Frame(2);
            const Rect plate = ToastPlate(ChipG().Bottom(), alongTheTop);
            EXPECT_TRUE(Screen::Bounds().Contains(plate.Position() + plate.Size())) << where;
            for (const Rect& control : {G(MiniUp()), ClockG(), ViewBtnG(), FilterBtnG(), ChatBtnG(),
                                        RecBtnG(), ChipG()}) {
                EXPECT_FALSE(plate.Overlaps(control))
                    << where << ": " << control.x << ", " << control.y;
            }
            const auto shown = Gui::FindText(news);
            ASSERT_TRUE(shown) << where;
            EXPECT_NEAR(shown->area.Center().x, size.x / 2.0f, 2) << where;
            EXPECT_TRUE(plate.Contains(shown->area.Center())) << where;
        }
        const float inner = Min(0.7f * size.x, 640 * U()) - 16 * U();
        EXPECT_GE(Gui::FindText(Advice)->area.height, WrapH(Advice, inner, MinDp * U(), false) - 1)
            << where;
    }
}

// The route advice that comes with the question of the waves stays in sight beside it: the question
// dims it, as it dims the whole screen, but does not cover it.
TEST(SeaHud, AQuestionLeavesTheNewsBesideItInSight) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        const std::string where = Format("{0}x{1}", size.x, size.y);
        constexpr std::string_view Advice =
            "Ceuta: ~7 days, 0 port call(s), straight to the lane Lisbon-Seville (0 km), then "
            "along "
            "the lanes\nDANGEROUS route: waves up to 3.4 m, the ship takes ~3.6 m. Hull damage is "
            "possible.";
        Say(Advice);
        AskYesNo(
            "Dangerous waves",
            "Dangerous waves of up to 3.4 m. Possible in season 11 (in 12 days).\nSail anyway?",
            {});
        rig.engine.Frame(2);
        const auto box = AskBox();
        const auto news = Gui::FindText(Advice);
        ASSERT_TRUE(box && news) << where;
        EXPECT_FALSE(news->area.Overlaps(*box)) << where << ": " << news->area.y;
        EXPECT_TRUE(Screen::Bounds().Contains(news->area.Position() + news->area.Size())) << where;
        ClearDialogs();
    }
}

// What the world draws under the HUD's buttons, a port's name say, would be half hidden.
TEST(SeaHud, TheWorldsLabelsGiveWayToItsButtonsAlone) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        const SeaRig rig(size.x, size.y);
        for (const Rect& control : {G(MiniUp()), ClockG(), ViewBtnG(), FilterBtnG(), ChatBtnG()}) {
            EXPECT_TRUE(HudCovers(control.Portion(0.4f, 0.4f, 0.2f, 0.2f)))
                << size.x << ": " << control.x << ", " << control.y;
        }
        const Rect sky = Rect::Centered(Screen::Bounds().Center() - Vec2(0, 0.1f * size.y), 80, 20);
        EXPECT_FALSE(HudCovers(sky)) << size.x;
    }
}

// A square screen lays the button row out as upright, and the rest as wide.
TEST(SeaHud, ItsPartsStayOnTheScreenAndApart) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280), Vec2i(2400, 1080),
                              Vec2i(1024, 768), Vec2i(900, 900)}) {
        const SeaRig rig(size.x, size.y);
        for (const bool compact : {true, false}) {
            for (const bool globe : {true, false}) {
                const ScopedValue arrangement(CompactSeaHud, compact);
                const ScopedValue projected(GlobeUi, globe);
                std::vector<Rect> parts = {G(MiniUp()),  ClockG(),   ExitG(),       ViewBtnG(),
                                           FilterBtnG(), ChatBtnG(), BugG(),        RecBtnG(),
                                           G(WheelUp()), G(ThrUp()), G(SailUpUp()), G(SailDownUp()),
                                           OarBtnG()};
                if (compact) {
                    parts.insert(parts.end(), {ChipColG(), CompassKeepG()});
                } else {
                    parts.insert(parts.end(), {ChipG(), ShipCountG()});
                }
                for (int i = 0; i < Count(parts); ++i) {
                    EXPECT_TRUE(Screen::Bounds().Contains(parts[i].Position()) &&
                                Screen::Bounds().Contains(parts[i].Position() + parts[i].Size()))
                        << i << " at " << size.x << (compact ? "" : " classic")
                        << (globe ? "" : " flat");
                    for (int other = 0; other < i; ++other)
                        EXPECT_FALSE(parts[i].Overlaps(parts[other]))
                            << i << " and " << other << " at " << size.x
                            << (compact ? "" : " classic") << (globe ? "" : " flat");
                }
            }
        }
    }
}

TEST_F(SeaScreen, ACoveredHudTakesNoTaps) {
    const PortData* lisbon = Port(Sim(), "lisboa");
    for (const Rect& control :
         {G(MiniUp()), FilterBtnG(), ExitG(), ClockG().Portion(0, 0.6f, 1, 0.4f)}) {
        info = lisbon;
        engine.Tap(control.Center());
        EXPECT_EQ(panel, Panel::None);
        EXPECT_FALSE(Asking());

        info = nullptr;
        engine.Tap(control.Center());
        EXPECT_TRUE(Modal());
        panel = Panel::None;
        ClearDialogs();
    }
}

TEST_F(SeaScreen, EveryWindowClosesAnywhereOnItsButton) {
    const CaptainPtr fleet = AddFleet(30);
    const std::function<void()> windows[] = {
        [] { panel = Panel::World; }, [] { panel = Panel::ApRegions; },
        [] { panel = Panel::ApPorts; }, [&] { target = fleet; }, [&] { fleetPick = {fleet}; }};
    for (const auto& open : windows) {
        for (const Vec2& point :
             {Vec2(1170, 40), Vec2(1235, 40), Vec2(1170, 105), Vec2(1235, 105)}) {
            open();
            engine.Tap(point);
            EXPECT_FALSE(Modal()) << point.x << ' ' << point.y;
        }
    }
}

// The compact HUD's compass opens the Hub; the classic HUD's ship count opens its fleet page, if
// it has information pages.
TEST_F(SeaScreen, TheHubOpensFromTheCompassOrTheShipCount) {
    int menus = 0;
    std::vector<int> tabs;
    Hub::OpenMenu.Connect([&] { ++menus; });
    Hub::OpenInfo.Connect([&](int tab, int, bool) { tabs.push_back(tab); });
    engine.Tap(CompassCtr());
    {
        const ScopedValue classic(CompactSeaHud, false);
        {
            const ScopedValue noPages(Hub::InfoUi, false);
            engine.Tap(ShipCountG().Center());
        }
        engine.Tap(CompassCtr());
        engine.Tap(ShipCountG().Center());
    }
    Hub::OpenMenu.Disconnect();
    Hub::OpenInfo.Disconnect();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(tabs, std::vector{int(Hub::TabFleet)});
    EXPECT_EQ(panel, Panel::None);
    EXPECT_FALSE(MySeat().autopilot.Busy() || MySeat().fleet.Auto());
}

// On deck the card turns so that the ship points up; over the map, which has north at the top, the
// card keeps north up and the ship's pointer turns instead.
TEST_F(SeaScreen, TheCompassCardKeepsNorthUpOverTheMap) {
    MySeat().fleet.SetHeading(170);
    for (const bool compact : {true, false}) {
        const ScopedValue arrangement(CompactSeaHud, compact);
        for (const bool deck : {true, false}) {
            const ScopedValue view(FleetCamera::Cine, deck);
            engine.Frame();
            const std::optional<DrawnText> north = Gui::FindText("N");
            const std::optional<DrawnText> south = Gui::FindText("S");
            ASSERT_TRUE(north && south);
            const float up = deck ? south->area.Center().y : north->area.Center().y;
            const float down = deck ? north->area.Center().y : south->area.Center().y;
            EXPECT_LT(up, CompassCtr().y) << compact << deck;
            EXPECT_GT(down, CompassCtr().y) << compact << deck;
        }
    }
}

// The Hub's veil lets the sea show through, but not the sea's controls.
TEST_F(SeaScreen, TheHubHidesTheHud) {
    ASSERT_TRUE(Gui::FindText("Days at sea"));
    const ScopedValue open(Hub::Open, true);
    engine.Frame(2);
    EXPECT_FALSE(Gui::FindText("Days at sea"));
}

// Without sign-out, the exit button asks by its own label for a second tap.
TEST_F(SeaScreen, TheQuittingExitButtonArmsForThreeSeconds) {
    const ScopedValue quits(ExitToLogin, false);
    engine.Tap(ExitG().Center());
    EXPECT_TRUE(Shows("Exit?"));
    Wait(3.1);
    EXPECT_FALSE(Shows("Exit?"));
    EXPECT_FALSE(Asking());
}

// The sea's exit button asks the same question as every other exit; only the Hub's own exit at sea
// warns that the fleet sails on.
TEST_F(SeaScreen, TheExitButtonAsksWhetherToSignOut) {
    const ScopedValue online(Remote::On, true);
    engine.Tap(ExitG().Center());
    EXPECT_TRUE(Shows("Leave the game?"));
    EXPECT_TRUE(Shows("You will return to the sign-in screen."));
    engine.Tap("No");
    EXPECT_FALSE(Asking());
}

TEST_F(SeaScreen, AStormAsksOnceEvenIfItMustWaitForRoom) {
    while (TryAskYesNo("Sure?", "", {})) {
    }
    SetWeather(WeatherNet::TooRough);
    while (Shows("Sure?"))
        engine.Tap("No");
    ASSERT_TRUE(Shows("Storm!"));
    engine.Tap("Heave to");
    engine.Frame(3);
    EXPECT_FALSE(Asking());

    SetWeather(0);
    SetWeather(WeatherNet::TooRough);
    EXPECT_TRUE(Shows("Storm!"));
}

// At sea the sky darkens itself; in port the screen is tinted by the game's own hour.
TEST_F(SeaScreen, TheNightTintFallsOnThePortAndNotOnTheSea) {
    const ScopedValue counting(Fired::Counting, true);
    const ScopedValue heldSky(DayNight::FixedHour, -1.0f);
    const ScopedValue skyRuns(DayNight::Active, true);
    Fired::Forget();
    // The game's clock and the sky's each at their own hour.
    const auto tintsAt = [&](double gameHour, float skyHour) {
        Sim().clock.totalDays = 10 + gameHour / 24;
        DayNight::FixedHour = DayNight::Hour = skyHour;
        const int before = Fired::Count(Fired::Kind::Overlay, "NightOverlay");
        engine.Frame(2);
        return Fired::Count(Fired::Kind::Overlay, "NightOverlay") > before;
    };
    EXPECT_FALSE(tintsAt(6, 6)) << "at sea";
    EXPECT_FALSE(tintsAt(23, 23)) << "at sea";
    const ScopedValue offline(MySeat().remote.On, false);
    Ports::Enter(MySeat(), *Port(Sim(), "lisboa"));
    ASSERT_TRUE(Docked());
    EXPECT_TRUE(tintsAt(12, 6)) << "dawn in port";
    EXPECT_FALSE(tintsAt(12, 8)) << "full day in port";
    EXPECT_TRUE(tintsAt(12, 23)) << "night in port";
    EXPECT_FALSE(tintsAt(23, 12)) << "a port under a noon sky, whatever the game's hour";
    EXPECT_EQ(OverlayNow, 0) << "the sky readout is the sea's";
}

// With the sky's day and night switched off its hour stands still, so the tint keeps the game's.
TEST_F(SeaScreen, WithoutTheSkysDayAndNightThePortTintKeepsTheGameClock) {
    const ScopedValue counting(Fired::Counting, true);
    const ScopedValue skyOff(DayNight::Key, false);
    const ScopedValue skyIdle(DayNight::Active, false);
    const ScopedValue skyHour(DayNight::Hour, 12.0f);  // where the sky stood when switched off
    Fired::Forget();
    const ScopedValue offline(MySeat().remote.On, false);
    Ports::Enter(MySeat(), *Port(Sim(), "lisboa"));
    ASSERT_TRUE(Docked());
    for (const auto& [gameHour, tinted] : {std::pair{23.0, true}, {12.0, false}, {6.0, true}}) {
        Sim().clock.totalDays = 10 + gameHour / 24;
        const int before = Fired::Count(Fired::Kind::Overlay, "NightOverlay");
        engine.Frame(2);
        EXPECT_EQ(Fired::Count(Fired::Kind::Overlay, "NightOverlay") > before, tinted) << gameHour;
    }
}

// Offline the fame is the simulation's own; a fleet with too few hands says how many it needs.
TEST_F(SeaScreen, TheCaptainSummaryWarnsOfAShortCrew) {
    const GuiLayer summary(ScreenDepth - 1, [] {
        if (Gui::Repainting()) DrawHudChip();
    });
    const ScopedValue offline(Remote::On, false);
    Me().gold = 1234;
    engine.Frame(2);
    EXPECT_TRUE(Shows("Gold 1234 · hold "));
    EXPECT_TRUE(Shows("Fame: trade "));
    EXPECT_FALSE(Shows("(short, min"));
    for (const ShipPtr& ship : Me().ships)
        ship->crew = 0;
    engine.Frame(2);
    EXPECT_TRUE(Shows(Format(" · crew 0 (short, min {0})\n", FleetMinCrew(Me()))));
}

TEST_F(SeaScreen, TheWeatherChipTellsTheWorstOfIt) {
    using namespace WeatherNet;
    const std::tuple<int, float, std::string_view> cases[] = {
        {Aground | HoveTo, 1.2f, "Aground!"},
        {HoveTo | StormSails, 1.2f, "Heaving to: drifting with the wind · waves 7.5 m"},
        {StormSails, 1.2f, "Storm sails: slower · waves 7.5 m · hull damage"},
        {InStorm, 1.2f, "Heavy sea"},
        {InStorm, 0.9f, "Rough sea"},
        {InStorm, 0.5f, "Storm area"}};
    for (const auto& [flags, ratio, text] : cases) {
        SetWeather(flags, ratio);
        EXPECT_TRUE(Shows(text)) << text;
    }
    SetWeather(0, 0.5f);
    EXPECT_FALSE(Shows("waves"));
}

TEST_F(SeaScreen, FleetsLeaveThePickListAndTheirCardWhenTheyAreGone) {
    const CaptainPtr docking = AddFleet(20);
    const CaptainPtr far = AddFleet(46, 10);
    fleetPick = {docking, far, AddFleet(10)};
    Sim().Captains.pop_back();
    docking->state = CaptainState::Docked;
    engine.Frame();
    EXPECT_EQ(fleetPick.size(), 1u);

    ASSERT_TRUE(engine.Tap("46 km away"));
    EXPECT_TRUE(Shows("Out of range"));
    // The rows that fit, less one for the line that counts the rest.
    int rows = 0;
    while (Shows(Format("{0}. ", rows + 1)))
        ++rows;
    EXPECT_GE(rows, 1);
    EXPECT_LT(rows, 8);
    EXPECT_TRUE(Shows(Format("+ {0} more", 10 - rows)));
    engine.Tap("Attack");
    EXPECT_TRUE(Modal());

    std::erase(Sim().Captains, far);
    engine.Frame();
    EXPECT_FALSE(Modal());
}

TEST_F(SeaScreen, ATapOnFleetsOpensTheirCardOrTheListToPickFrom) {
    InstallMap();
    const ScopedValue mapView(FleetCamera::Cine, false);
    const CaptainPtr trader = AddFleet(40);
    engine.Frame(3);
    const Vec2 onTrader = FleetCamera::ToGui({trader->pos, 0}).value();
    engine.Tap(onTrader);
    EXPECT_EQ(target.lock(), trader);
    Sim().shipping->gateway = std::make_unique<ShutGateway>();
    ASSERT_TRUE(engine.Tap("Attack"));
    engine.Frame();
    EXPECT_TRUE(Shows("Target is busy"));
    Sim().shipping->gateway.reset();

    AddFleet(41);
    engine.Frame(2);
    engine.Tap(onTrader);
    EXPECT_EQ(fleetPick.size(), 2u);
}

// The coins over the player's own fleet are a part of it: a tap on them opens what a tap on the
// fleet opens, and sets no course to the sea behind them.
TEST_F(SeaScreen, ATapOnTheFleetsOwnCoinsIsATapOnTheFleet) {
    InstallMap();
    const ScopedValue mapView(FleetCamera::Cine, false);
    const ScopedValue demo(StatusCoins::Demo, true);
    engine.Frame(3);
    const std::optional<Rect> coins = FleetCoins::OwnRow();
    ASSERT_TRUE(coins);
    // The row's last coin, well away from the fleet's own marker.
    engine.Tap({coins->Right() - coins->height / 2, coins->Center().y});
    EXPECT_EQ(panel, Panel::ApRegions);
    EXPECT_FALSE(MySeat().autopilot.Busy() || MySeat().fleet.Auto());
}

// Each rig stands for a launch of the game, though all run in one program: the fog that the map
// ticked, and the shape of the last screen, go with the rig that had them.
TEST(SeaRigs, EachStartsAsTheGameDoesWhenLaunched) {
    {
        SeaRig wide;
        InstallMap();
        wide.engine.Frame(3);
        ASSERT_TRUE(Fog::Tex()) << "the map ticks the fog";
    }
    SeaRig upright(720, 1280);
    upright.engine.Frame(2);
    EXPECT_FALSE(Fog::Tex());
    EXPECT_FALSE(upright.Shows("Portrait: simplified view"));
}

}  // namespace
}  // namespace Korvane::GameUI
