// The page of switches, tapped as a tester taps it: each button sets its owner's switch, the other
// option puts the default back, and the titles read what is set, however it was set.
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "map/geo/globe_shading.h"
#include "map/map_renderer.h"
#include "map/sea/sea_waves.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"
#include "render/sky/atmosphere.h"
#include "render/sky/day_night.h"
#include "render/sky/night_lights.h"
#include "render/sky/sea_light.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/thunder.h"
#include "render/sky/weather_view.h"
#include "stage/battle_weather.h"
#include "support/hub_screen.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/hub/pages.h"
#include "ui/kit/metrics.h"
#include "ui/kit/status_coins.h"

#include <gmock/gmock.h>

#include <functional>

namespace Korvane::Hub {
namespace {

// The switches are globals shared by the whole test process, so the fixture holds each one in a
// member. Members are set up before the constructor's body runs, so the menu opens and draws its
// first frame with the defaults already in force. On the way out CloseAll runs first, while the
// switches are still held and the screen still exists, and then the members go.
class SwitchesPage : public testing::Test, protected HubScreen {
protected:
    explicit SwitchesPage(Vec2i size = {1280, 720}) : HubScreen(size.x, size.y) {
        OpenMenuNow();
        Push(W::Tests);
        // The page is drawn once here, because the tests find cards and buttons only through the
        // texts of the last frame.
        engine.Frame();
    }
    ~SwitchesPage() override { CloseAll(); }

    // Turns the pages of cards until a card's title starts so.
    std::optional<DrawnText> ShowCard(std::string_view title) {
        // Starts from the first page each time and stops on the page that shows the card, which
        // stays drawn for the caller to tap. The match is by prefix because titles end with the
        // current setting, as in "Time of day (test): sunset". The found text is returned as a
        // copy, so it outlives the next frame. If pages 0 to 9 lack the card, the result is empty.
        for (hub.iPage = 0; hub.iPage < 10; ++hub.iPage) {
            engine.Frame();
            for (const DrawnText& text : Gui::DrawnTexts())
                if (text.text.starts_with(title)) return text;
        }
        return std::nullopt;
    }

    // Taps the button of that card, which may share its label with a card beside it.
    bool TapOn(std::string_view title, std::string_view label) {
        const auto head = ShowCard(title);
        if (!head) return false;
        const float k = K();
        const DrawnText* best = nullptr;
        for (const DrawnText& text : Gui::DrawnTexts()) {
            const Rect& a = text.area;
            // Keeps the labels whose top left corner lies in a box around the title's own: from
            // its top down 16 K, and from 2 K left of it to 44 K right. With K at 10 and a title
            // at 100, 200 that accepts x from 80 to 540 and y from 200 to 360, which leaves out
            // equal labels on cards farther off.
            if (text.text != label || a.y < head->area.y || a.y > head->area.y + 16 * k ||
                a.x < head->area.x - 2 * k || a.x > head->area.x + 44 * k) {
                continue;
            }
            // Among equal labels in the box the topmost wins, and on one row the first drawn,
            // since the comparison is strict.
            if (!best || a.y < best->area.y) best = &text;
        }
        if (!best) return false;
        // The pointer refers into the list of the last frame, so it is used for this tap and not
        // kept past it.
        engine.Tap(best->area.Center());
        return true;
    }

    // Draws the page anew before reading, so a switch that a test wrote directly is already in the
    // title. A missing card gives an empty string, which then fails the caller's comparison.
    std::string TitleOf(std::string_view title) {
        const auto head = ShowCard(title);
        return head ? head->text : std::string();
    }

    // Each switch is put back as its owner starts it, whatever a test tapped.
    const ScopedValue<float> hour{DayNight::FixedHour, -1.0f};
    // Automatic is any negative value for the hour, the moon and the clouds alike. Zero can't
    // stand for it, since Midnight sets the hour to exactly 0.
    const ScopedValue<float> moon{DayNight::FixedMoonPhase, -1.0f};
    const ScopedValue<float> cloud{DayNight::FixedCloud, -1.0f};
    // Here 0 is automatic. The buttons tested below set 3 for rain, 4 for downpour, 5 for storm
    // and 6 for snow.
    const ScopedValue<int> weather{WeatherView::Test, 0};
    const ScopedValue<bool> thunder{Thunder::Test, false};
    const ScopedValue<bool> coins{StatusCoins::On, true};
    const ScopedValue<bool> demo{StatusCoins::Demo, false};
    const ScopedValue<bool> battle{WeatherView::BattleSnap, true};
    const ScopedValue<bool> seat{ShipModel::SeatDesign, true};
    // Unlike its neighbours this switch starts off, so its button "Tint on" is the change and
    // "Tint off" the way back.
    const ScopedValue<bool> tint{ShipVisual::HullWaterTint, false};
    const ScopedValue<bool> real{SeaWaves::RealSurface, true};
    const ScopedValue<bool> foam{ShipWake::FoamLevel, true};
    const ScopedValue<bool> share{ShipWake::SpeedByShare, true};
    const ScopedValue<bool> waves{ShipWake::WakeOnWaves, true};
    const ScopedValue<bool> oneFoam{ShipWake::OneFoam, true};
    const ScopedValue<bool> seaRel{MapRenderer::SeaRelCoords, true};
    const ScopedValue<bool> seaFar{MapRenderer::SeaFarClip, true};
    const ScopedValue<bool> atmo{DayNight::Atmo, true};
    const ScopedValue<bool> haze{DayNight::HazeByLight, true};
    const ScopedValue<bool> fog{DayNight::FogByLight, true};
    const ScopedValue<bool> reflect{DayNight::SeaReflect, true};
    const ScopedValue<bool> lamps{NightLights::On, true};
    const ScopedValue<bool> key{DayNight::Key, true};
};

// One row of the table below: the card, the label that changes the switch and the label that
// undoes it. The two checks read the owner's variable directly, not the page, so a button that
// only changed its own look would fail. Where set and back are the same label, the button is a
// toggle and is tapped twice.
struct Flip {
    std::string_view card;
    std::string_view set;
    std::string_view back;
    std::function<bool()> isSet;
    std::function<bool()> isDefault;
};

TEST_F(SwitchesPage, EachButtonSetsItsSwitchAndTheOtherPutsTheDefaultBack) {
    // The rows run in order on one page without a reset between them, so each should leave its
    // switch where later rows can start from it. Snow goes back to Downpour, not to Auto, so that
    // row ends with the weather at 4, which no later row reads. Status coins count as default only
    // with the demo off as well.
    const std::vector<Flip> flips{
        {"Time of day", "Sunset", "Auto", [] { return DayNight::FixedHour == 18.5f; },
         [] { return DayNight::FixedHour < 0; }},
        {"Time of day", "Midnight", "Auto", [] { return DayNight::FixedHour == 0; },
         [] { return DayNight::FixedHour < 0; }},
        {"Moon", "Half", "Auto", [] { return DayNight::FixedMoonPhase == 0.25f; },
         [] { return DayNight::FixedMoonPhase < 0; }},
        {"Clouds", "Overcast", "Auto", [] { return DayNight::FixedCloud == 1; },
         [] { return DayNight::FixedCloud < 0; }},
        {"Weather (test) 1/2", "Rain", "Auto", [] { return WeatherView::Test == 3; },
         [] { return WeatherView::Test == 0; }},
        {"Weather (test) 2/2", "Snow", "Downpour", [] { return WeatherView::Test == 6; },
         [] { return WeatherView::Test == 4; }},
        {"Thunder", "On", "Off", [] { return Thunder::Test; }, [] { return !Thunder::Test; }},
        {"Status coins", "Off", "On", [] { return !StatusCoins::On; },
         [] { return StatusCoins::On && !StatusCoins::Demo; }},
        {"Battle weather", "Off", "On", [] { return !WeatherView::BattleSnap; },
         [] { return WeatherView::BattleSnap; }},
        {"Ship seat", "Old", "New", [] { return !ShipModel::SeatDesign; },
         [] { return ShipModel::SeatDesign; }},
        {"Ship seat", "Tint on", "Tint off", [] { return ShipVisual::HullWaterTint; },
         [] { return !ShipVisual::HullWaterTint; }},
        {"Sea surface", "Flat", "Real", [] { return !SeaWaves::RealSurface; },
         [] { return SeaWaves::RealSurface; }},
        {"Sea surface", "Foam tilts", "Foam level", [] { return !ShipWake::FoamLevel; },
         [] { return ShipWake::FoamLevel; }},
        {"Frames", "Speed share", "Speed share", [] { return !ShipWake::SpeedByShare; },
         [] { return ShipWake::SpeedByShare; }},
        {"Frames", "One foam", "One foam", [] { return !ShipWake::OneFoam; },
         [] { return ShipWake::OneFoam; }},
        {"Frames", "On waves", "On waves", [] { return !ShipWake::WakeOnWaves; },
         [] { return ShipWake::WakeOnWaves; }},
        {"Sky layers (test) 1/2", "Atmosphere", "Atmosphere", [] { return !DayNight::Atmo; },
         [] { return DayNight::Atmo; }},
        {"Sky layers (test) 1/2", "Reflection", "Reflection", [] { return !DayNight::SeaReflect; },
         [] { return DayNight::SeaReflect; }},
        {"Sky layers (test) 2/2", "Lamps", "Lamps", [] { return !NightLights::On; },
         [] { return NightLights::On; }},
        {"Sky layers (test) 2/2", "Day/night", "Day/night", [] { return !DayNight::Key; },
         [] { return DayNight::Key; }},
        {"Sky numbers (test) 3/3", "Precision", "Off", [] { return DayNight::SeaDebug() == 2; },
         [] { return DayNight::SeaDebug() == 0; }},
        {"Sky numbers (test) 3/3", "Tiles", "Off", [] { return DayNight::SeaDebug() == 1; },
         [] { return DayNight::SeaDebug() == 0; }},
    };
    for (const Flip& flip : flips) {
        // All rows fail on the same lines, so the trace names the card and button of the row at
        // fault.
        SCOPED_TRACE(std::string(flip.card) + ": " + std::string(flip.set));
        ASSERT_TRUE(TapOn(flip.card, flip.set));
        EXPECT_TRUE(flip.isSet());
        // TapOn turns the pages again from the first, so this tap uses the card as it was drawn
        // after the change.
        ASSERT_TRUE(TapOn(flip.card, flip.back));
        EXPECT_TRUE(flip.isDefault());
    }
}

TEST_F(SwitchesPage, TitlesTellWhatIsSetElsewhereToo) {
    // Written without a tap. An hour that no button offers, such as 7.2, reads as a number, while
    // 18.5, the value of the Sunset button, reads as its word.
    DayNight::FixedHour = 7.2f;
    EXPECT_EQ(TitleOf("Time of day"), "Time of day (test): 7.2");
    DayNight::FixedHour = 18.5f;
    EXPECT_EQ(TitleOf("Time of day"), "Time of day (test): sunset");
    DayNight::FixedMoonPhase = 0.4f;
    EXPECT_EQ(TitleOf("Moon"), "Moon (test): 0.40");
    EXPECT_EQ(TitleOf("Clouds"), "Clouds (test): auto");

    // Both weather cards read the one variable, so a tap on the second must change the first
    // card's title too.
    ASSERT_TRUE(TapOn("Weather (test) 2/2", "Storm"));
    EXPECT_EQ(WeatherView::Test, 5);
    EXPECT_EQ(TitleOf("Weather (test) 1/2"), "Weather (test) 1/2: storm");
    EXPECT_EQ(TitleOf("Weather (test) 2/2"), "Weather (test) 2/2: storm");

    DayNight::SeaDebug(7);
    MapRenderer::SeaFarClip = false;
    // Called only to bring the card's page up: the debug line is a text of its own under the
    // buttons, so it is searched for among the drawn texts. Turning SeaFarClip off gives its "far
    // 0".
    ShowCard("Sky numbers (test) 3/3");
    EXPECT_TRUE(std::ranges::any_of(Gui::DrawnTexts(), [](const DrawnText& text) {
        return text.text == "Sea debug: precision · rel 1 · far 0 · pw 1";
    }));
    // The debug mode is not among the fixture's held switches, so it is put back by hand, or the
    // next test would start in it.
    DayNight::SeaDebug(0);

    ShipVisual::HullWaterTint = true;
    SeaWaves::RealSurface = false;
    EXPECT_THAT(TitleOf("Ship seat"), testing::EndsWith(" · tint on"));
    EXPECT_THAT(TitleOf("Sea surface"), testing::EndsWith(" · foam level"));
}

// The same page on an upright screen, where the cards are laid out anew. The size goes through the
// base constructor because the page is already drawn there.
class UprightSwitchesPage : public SwitchesPage {
protected:
    UprightSwitchesPage() : SwitchesPage({720, 1280}) {}
};

// The lines under a card's buttons read to their ends inside the card, at their longest: the sky's
// dome without day and night, the most terrain calls it counts, the sea's longest debug mode, and
// a slow battle built with its weather off, under the fullest weather.
void ExpectReadoutsInsideTheirCards(const std::function<void(std::string_view)>& showCard) {
    const ScopedValue<std::string> dome{SkyBodies::DomeState, "day/night off"};
    const ScopedValue<int> culled{Geo::PreCullN, 12345};
    const ScopedValue<int> drawn{Geo::PipelineN, 12345};
    const ScopedValue<double> built{BattleWeather::BuildMs, 12345};
    const ScopedValue<double> weather{BattleWeather::WeatherMs, 1234.5};
    const ScopedValue<bool> key{BattleWeather::LastKey, false};
    const ScopedValue<std::string> shortly{BattleWeather::Short,
                                           "Clouds 15/15/15, snow 1.0, thunder"};
    const ScopedValue<double> frame{BattleWeather::FrameMs, 12.34};
    DayNight::SeaDebug(2);
    // Returns a copy of the area, or nothing if no drawn text starts so.
    const auto areaOf = [](std::string_view start) {
        for (const DrawnText& text : Gui::DrawnTexts())
            if (text.text.starts_with(start)) return std::optional(text.area);
        return std::optional<Rect>();
    };
    // Cards beside each other may share their buttons' labels: a readout's own are the nearest
    // above it.
    const auto buttonOver = [](const Rect& readout, std::string_view label) {
        std::optional<Rect> nearest;
        const auto away = [&](const Rect& area) {
            return Length(area.Center() - readout.Center());
        };
        for (const DrawnText& text : Gui::DrawnTexts()) {
            // Only labels that start higher than the readout count, since a button below it
            // belongs to another card.
            if (text.text != label || text.area.y >= readout.y) continue;
            if (!nearest || away(text.area) < away(*nearest)) nearest = text.area;
        }
        return nearest;
    };
    // The buttons of a row fill the card's inside, and their labels are centred in them.
    const struct {
        std::string_view card, readout, secondLast, last;
    } cards[] = {{"Sky layers (test) 2/2", "dome day/night off · world", "Lamps", "Day/night"},
                 {"Sky numbers (test) 3/3", "Sea debug: precision", "Tiles", "Precision"},
                 {"Battle weather", "Build 12345 ms, weather 1234.5 ms (off)", "Off", "On"},
                 {"Battle weather", "Clouds 15/15/15, snow 1.0, thunder, 12.34", "Off", "On"}};
    for (const auto& card : cards) {
        showCard(card.card);
        const auto readout = areaOf(card.readout);
        ASSERT_TRUE(readout) << card.readout;
        const auto before = buttonOver(*readout, card.secondLast);
        const auto last = buttonOver(*readout, card.last);
        ASSERT_TRUE(before && last) << card.readout;
        // The centres of two neighbouring buttons are one button width plus the 0.8 K gap apart.
        // Taking the gap off and halving gives half a button, which leads from the last centre to
        // the card's inner right edge. With K at 10 and centres at 100 and 208, the pitch is 108,
        // a button 100 wide and the edge at 258.
        const float pitch = last->Center().x - before->Center().x;
        const float insideRight = last->Center().x + (pitch - 0.8f * K()) / 2;
        // One pixel of slack covers rounding.
        EXPECT_LE(readout->Right(), insideRight + 1) << card.readout;
        // The line must not fit by shrinking below the smallest readable text height.
        EXPECT_GE(readout->height, GameUI::MinDp * U()) << card.readout;
    }
    DayNight::SeaDebug(0);
}

TEST_F(SwitchesPage, ReadoutsKeepInsideTheirCards) {
    // The check is a free function that both fixtures use, so it gets the page turning as a
    // callback. The callback drops ShowCard's result: a card that isn't found shows up as a
    // missing readout instead.
    ExpectReadoutsInsideTheirCards([&](std::string_view title) { ShowCard(title); });
}

TEST_F(UprightSwitchesPage, ReadoutsKeepInsideTheirCards) {
    ExpectReadoutsInsideTheirCards([&](std::string_view title) { ShowCard(title); });
}

TEST_F(SwitchesPage, OnTurnsTheCoinsDemoOffAndDemoTurnsThemOn) {
    StatusCoins::On = false;
    ASSERT_TRUE(TapOn("Status coins", "Demo"));
    EXPECT_TRUE(StatusCoins::On && StatusCoins::Demo);
    EXPECT_THAT(TitleOf("Status coins"), testing::EndsWith(", demo"));
    // The coins are already on at this point, so what this tap has to prove is that On also ends
    // the demo.
    ASSERT_TRUE(TapOn("Status coins", "On"));
    EXPECT_TRUE(StatusCoins::On);
    EXPECT_FALSE(StatusCoins::Demo);
}

// Off, the coins lines that the server goes on sending change nothing, so that On shows again
// what there was.
TEST_F(SwitchesPage, OffLeavesTheCoinsAsTheyWere) {
    const Wire::Coins line{{{.fleet = 7, .mask = 1}}};
    // The table is the test's own and has no link to the page, so only the global switch can make
    // the same line count for nothing the first time and add its one fleet the second.
    CoinTable table;
    ASSERT_TRUE(TapOn("Status coins", "Off"));
    table.Apply(line);
    EXPECT_EQ(table.size(), 0u);
    ASSERT_TRUE(TapOn("Status coins", "On"));
    table.Apply(line);
    EXPECT_EQ(table.size(), 1u);
}

// Channels are first held within 0 and 1, so 1.2 gives 255 and -0.1 gives 0. Then 0.5 makes 127.5,
// which goes to the even 128, and 0.1 makes 25.5, which goes to 26. Alpha is left out of the text.
TEST(SwitchWords, ColoursAreWholeTwoHundredFiftyFifthsRoundedToEven) {
    EXPECT_EQ(Rgb({1.2f, 0.5f, -0.1f, 1}), "255,128,0");
    EXPECT_EQ(Rgb({0, 1, 0.1f, 0}), "0,255,26");
}

}  // namespace
}  // namespace Korvane::Hub
