// The developer's page of switches: each card shows how one feature of the sky, the sea, the ships
// or the HUD stands now and flips it while the game runs. The switches are their owners' statics;
// nothing here is stored, so the next start has the owners' defaults again.
#include "battle/live/battle_weather_snapshot.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/platform/window.h"
#include "engine/render/shader_values.h"
#include "map/camera/earth_curve.h"
#include "map/geo/globe_shading.h"
#include "map/map_renderer.h"
#include "map/sea/sea_quality.h"
#include "map/sea/sea_waves.h"
#include "map/ship_scale.h"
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
#include "stage/frame_diag.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/weather_ui.h"
#include "ui/hub/pages.h"
#include "ui/kit/metrics.h"
#include "ui/kit/status_coins.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace Korvane::Hub {
namespace {

// The layout of every card, in K().
constexpr float InsetK = 1.2f;
// With the next two constants this puts the first row of buttons at 5.4 to 10.2 K below the card's
// top, under its title.
constexpr float RowTopK = 5.4f;
constexpr float RowHK = 4.8f;
constexpr float RowPxK = 3.2f;
constexpr float GapK = 0.8f;
// From the top of one row to the top of the next, 4.8 + 0.8 = 5.6, so a second row runs from 11 to
// 15.8 K.
constexpr float NextRowK = RowHK + GapK;

// One row of `labels.size()` equal buttons across the card at `top` K below its top; gives the
// index tapped, or -1.
int ButtonRow(const Rect& card, float top, const std::vector<std::string_view>& labels,
              const std::function<bool(int)>& lit) {
    const float k = K();
    const int n = int(labels.size());
    const float inner = card.width - 2 * InsetK * k;
    // Takes the n - 1 gaps between the buttons off first and shares the rest, so the last button
    // ends at the same inset as the first begins.
    const float w = (inner - GapK * k * float(n - 1)) / float(n);
    int tapped = -1;
    for (int i = 0; i < n; ++i) {
        const Rect button{card.x + InsetK * k + float(i) * (w + GapK * k), card.y + top * k, w,
                          RowHK * k};
        // Btn stands before the test of `tapped`, so the buttons after a tapped one are still
        // drawn. The first tap wins, and nothing is switched here: callers act on the index once
        // the row is done.
        if (Btn(button, labels[size_t(i)], lit(i) ? iGold : iBlue, RowPxK * k) && tapped < 0) {
            tapped = i;
        }
    }
    return tapped;
}

// Equal to about one part in a million: 18.5 matches within 0.0000185. The tiny floor is there for
// zero, where the relative margin is 0 and "less than" would fail even for 0 against 0.
bool Near(float a, float b) {
    return std::abs(a - b) < std::max(8 * FLT_MIN, 1e-6f * std::max(std::abs(a), std::abs(b)));
}

// The word after a card's title for a fixed value: "auto" when it runs on its own, the option's
// name when it is one of them, else the number as `pattern` writes it.
std::string StateWord(float value, const std::vector<std::pair<float, std::string_view>>& named,
                      std::string_view pattern) {
    // A negative value means automatic and is caught before the named ones, so their lists need no
    // entry for -1.
    if (value < 0) return "auto";
    for (const auto& [at, word] : named)
        if (Near(value, at)) return std::string(word);
    // An hour of 9 is none of the named ones and reads "9.0" with the pattern "{0:0.0}".
    return Format(pattern, value);
}

// The option of `values` that `value` stands at, or -1.
int LitOf(float value, const std::vector<float>& values) {
    // The index is also the button's, so `values` must keep the order of the labels. A value
    // between the options gives -1, which lights none.
    for (size_t i = 0; i < values.size(); ++i)
        if (Near(value, values[i])) return int(i);
    return -1;
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// The six sky layers, each its own switch.
struct SkyLayer {
    std::string_view name;
    // Points at the owner's static itself, so a flip through it takes effect there and no copy can
    // fall out of step.
    bool* on;
};
const std::array<SkyLayer, 6>& SkyLayers() {
    // The order counts: SkyButtons picks layers by index, and the two layer cards take 0 to 3 and
    // 4 to 5. A layer put in the middle moves the later ones to other buttons.
    static const std::array<SkyLayer, 6> layers{{{"Atmosphere", &DayNight::Atmo},
                                                 {"Haze", &DayNight::HazeByLight},
                                                 {"Fog", &DayNight::FogByLight},
                                                 {"Reflection", &DayNight::SeaReflect},
                                                 {"Lamps", &NightLights::On},
                                                 {"Day/night", &DayNight::Key}}};
    return layers;
}

// The size at which a line of text fits `width`, if the kit lets text be that small. Fonts come in
// whole pixels, so the share that should fit may round up past the width.
float FittingPx(std::string_view text, float px, float width, bool bold) {
    // Measures again after each cut. The `px - 1` makes every pass lose at least a pixel, so the
    // loop ends: at 20.5 px a text 101 wide for 100 would only go to 20 by its share, but goes to
    // 19.5. It stops at 1 px or below even if the text is still too wide.
    for (float w = WK(text, px, bold); w > width && px > 1; w = WK(text, px, bold)) {
        px = Min(px - 1, std::floor(px * width / w));
    }
    return px;
}

// Lines of text under the title, as the sky number cards show them; a long one shrinks to fit.
void NumberLines(const Rect& r, const std::array<std::string, 3>& lines) {
    const float k = K();
    const float width = r.width - 2 * InsetK * k;
    // The lines start 5.2, 9.1 and 13 K below the card's top. Each is fitted alone, so one long
    // line does not shrink the others.
    for (size_t i = 0; i < lines.size(); ++i) {
        TK(lines[i], Anchor::MiddleLeft, true, false,
           {r.x + InsetK * k, r.y + (5.2f + 3.9f * float(i)) * k, width, 3.9f * k},
           FittingPx(lines[i], RowPxK * k, width, true), iDim);
    }
}

// A line of figures, set at `px` unless it is too long for `line`, as the battle's timing is on a
// narrow card.
void FittedLine(const Rect& line, std::string_view text, float px, const Color& color) {
    TK(text, Anchor::MiddleLeft, false, false, line, FittingPx(text, px, line.width, false), color);
}

// The line that reads a card's figures below its buttons, whose bottom is at `buttonsBottom`; a
// long one, such as the dome's state with day and night off, shrinks to the card's width.
void ReadoutLine(const Rect& r, float buttonsBottom, std::string_view text) {
    const float k = K();
    // Takes the buttons' bottom in pixels, not in K, which is why SkyButtons returns pixels. Under
    // a single row the line runs from 10.8 to 14.8 K below the card's top.
    const Rect line{r.x + InsetK * k, buttonsBottom + 0.6f * k, r.width - 2 * InsetK * k, 4 * k};
    FittedLine(line, text, RowPxK * k, iDim);
}

// Weighs the channels by the Rec. 709 shares, which add up to 1, so white gives 1. Nothing is
// clamped: a light brighter than 1 reads above 1.
float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

std::string Rgb(const Color& c) {
    // Clamps before scaling, so a channel of 1.4 reads 255 and a negative one 0, while 0.5 becomes
    // 127.5 and reads 128.
    const auto part = [](float v) { return int(std::nearbyint(Clamp(v, 0.0f, 1.0f) * 255)); };
    return Format("{0},{1},{2}", part(c.r), part(c.g), part(c.b));
}

// Lays out `n` layers from index `first`, two to a row, and gives the bottom of the last row in
// pixels for whatever goes below. `first + n` must not pass the number of layers, as the index is
// not checked.
float SkyButtons(const Rect& r, std::string_view title, int first, int n) {
    const float k = K();
    CardTitleLine(r, title);
    float bottom = r.y + RowTopK * k;
    const auto& layers = SkyLayers();
    for (int row = 0; row * 2 < n; ++row) {
        std::vector<std::string_view> labels;
        std::vector<bool*> switches;
        // For first 0 and n 4 the rows take layers 0 to 1 and 2 to 3. With an odd n the last row
        // has one button, which ButtonRow stretches across the card.
        for (int i = first + 2 * row; i < first + std::min(n, 2 * row + 2); ++i) {
            labels.push_back(layers[size_t(i)].name);
            switches.push_back(layers[size_t(i)].on);
        }
        const float top = RowTopK + NextRowK * float(row);
        const int tapped = ButtonRow(r, top, labels, [&](int i) { return *switches[size_t(i)]; });
        // Flipped after the whole row is drawn, so the new colour shows at the next draw.
        if (tapped >= 0) *switches[size_t(tapped)] = !*switches[size_t(tapped)];
        bottom = r.y + (top + RowHK) * k;
    }
    return bottom;
}

void DrawCurveScaleTest(const Rect& r) {
    CardTitleLine(r, "Sea view & HUD (test)");
    // Held as strings for the length of the call, because ButtonRow takes only views of its
    // labels.
    const std::string scale = ShipScale::Label(), curve = FleetCamera::CurveLabel();
    // These two step through their settings instead of being on or off, so neither is ever lit;
    // the label alone tells the setting.
    const int first = ButtonRow(r, RowTopK, {scale, curve}, [](int) { return false; });
    if (first == 0) ShipScale::Next();
    if (first == 1) FleetCamera::CurveNext();
    // Read once, so that label, colour and the value written back on a tap all start from the same
    // state.
    const bool styled = GameUI::StyledHud, debug = GameUI::ShowSeaDebugBtns;
    const int second = ButtonRow(
        r, RowTopK + NextRowK,
        {styled ? "HUD: Sea Style" : "HUD: Flat", debug ? "Sea Btns: ON" : "Sea Btns: OFF"},
        [&](int i) { return i == 0 ? styled : debug; });
    if (second == 0) GameUI::StyledHud = !styled;
    if (second == 1) GameUI::ShowSeaDebugBtns = !debug;
}

void DrawTimeOfDay(const Rect& r) {
    // In the order of the buttons read across both rows. Midnight is hour 0, which is why "auto"
    // has to be negative.
    static const std::vector<float> values{-1, 6, 12, 18.5f, 0};
    const float hour = DayNight::FixedHour;
    CardTitleLine(
        r, "Time of day (test): " +
               StateWord(hour, {{6, "dawn"}, {12, "noon"}, {18.5f, "sunset"}, {0, "midnight"}},
                         "{0:0.0}"));
    const int lit = LitOf(hour, values);
    // `lit` counts across all five options but each row counts its buttons from 0, so the offset
    // brings them together: Sunset is button 0 of the second row and option 3.
    const auto isLit = [lit](int offset) {
        return [lit, offset](int i) { return i + offset == lit; };
    };
    int tapped = ButtonRow(r, RowTopK, {"Auto", "Dawn", "Noon"}, isLit(0));
    // The same shift the other way: a tap on Midnight is 1 in its row, 4 in all, and sets hour 0.
    // Without a tap in the second row the first row's result stands.
    if (const int low = ButtonRow(r, RowTopK + NextRowK, {"Sunset", "Midnight"}, isLit(3));
        low >= 0)
        tapped = low + 3;
    if (tapped >= 0) DayNight::FixedHour = values[size_t(tapped)];
}

void DrawMoonTest(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) {
        // The values go by button: Auto, New, Half, Full. The list given to LitOf below repeats
        // them and must change with them, or the wrong button lights.
        DayNight::FixedMoonPhase = std::array{-1.0f, 0.0f, 0.25f, 0.5f}[size_t(i)];
    };
    const float phase = DayNight::FixedMoonPhase;
    Card2x2(r,
            "Moon (test): " +
                StateWord(phase, {{0, "new"}, {0.25f, "half"}, {0.5f, "full"}}, "{0:0.00}"),
            {"Auto", "New", "Half", "Full"}, LitOf(phase, {-1, 0, 0.25f, 0.5f}), pick);
}

void DrawCloudTest(const Rect& r) {
    // One value to each button, for lighting and for setting alike.
    static const std::vector<float> values{-1, 0, 1};
    const float cloud = DayNight::FixedCloud;
    CardTitleLine(
        r, "Clouds (test): " + StateWord(cloud, {{0, "clear"}, {1, "overcast"}}, "{0:0.00}"));
    const int lit = LitOf(cloud, values);
    const int tapped =
        ButtonRow(r, RowTopK, {"Auto", "Clear", "Overcast"}, [lit](int i) { return i == lit; });
    if (tapped >= 0) DayNight::FixedCloud = values[size_t(tapped)];
}

namespace {

// The clamp keeps the index within 0 to 6 whatever Test holds. Both weather cards put this in
// their titles, so each names the chosen preset even when its button is on the other card.
std::string PresetName() {
    return ToLower(WeatherView::TestNames[size_t(Clamp(WeatherView::Test, 0, 6))]);
}

}  // namespace

// The presets are split over two cards that share one value: this one has 0 to 3 and lights
// nothing while a later one is chosen.
void DrawWxTest1(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) { WeatherView::Test = i; };
    const int test = WeatherView::Test;
    Card2x2(r, "Weather (test) 1/2: " + PresetName(),
            {WeatherView::TestNames.begin(), WeatherView::TestNames.begin() + 4},
            test < 4 ? test : -1, pick);
}

void DrawWxTest2(const Rect& r) {
    // Button 0 here is preset 4, so the third button sets 6; the lit index below takes the 4 off
    // again.
    static const std::function<void(int)> pick = [](int i) { WeatherView::Test = 4 + i; };
    const int test = WeatherView::Test;
    Card2x2(r, "Weather (test) 2/2: " + PresetName(),
            {WeatherView::TestNames.begin() + 4, WeatherView::TestNames.end()},
            test >= 4 ? test - 4 : -1, pick);
}

void DrawThunderTest(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) {
        // The first two buttons set a lasting switch. The other two set something off once and
        // leave the switch as it is, so only Off or On is ever lit.
        if (i < 2) Thunder::Test = i == 1;
        if (i == 2) Thunder::ForceBolt();
        if (i == 3) Thunder::ForceShipHit();
    };
    Card2x2(r, "Thunder (test): " + Thunder::Diag, {"Off", "On", "Bolt", "Ship hit"},
            Thunder::Test ? 1 : 0, pick);
}

void DrawStatusCoinsTest(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) {
        // Every tap sets both flags: Off clears the two, On leaves the demo out, and Demo turns
        // the coins on as well.
        StatusCoins::On = i > 0;
        StatusCoins::Demo = i == 2;
    };
    // Demo counts only while the coins are on, so with On false the card shows Off whatever Demo
    // says.
    const int lit = !StatusCoins::On ? 0 : StatusCoins::Demo ? 2 : 1;
    Card2x2(r, "Status coins: " + StatusCoins::Diag(), {"Off", "On", "Demo"}, lit, pick);
}

void DrawBattleWeather(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) { WeatherView::BattleSnap = i == 1; };
    const bool on = WeatherView::BattleSnap;
    Card2x2(r, "Battle weather: " + OnOff(on), {"Off", "On"}, on ? 1 : 0, pick);
    const float k = K();
    const float px = 2.72f * k;
    // Two lines of 3.4 K, from 11 to 17.8 K below the card's top. Each is shrunk on its own to the
    // card's width, and the lower one is fainter.
    const Rect line{r.x + InsetK * k, r.y + 11 * k, r.width - 2 * InsetK * k, 3.4f * k};
    FittedLine(line, BattleWeather::TimingLine(), px, iDim);
    FittedLine(line.Moved(0, 3.4f * k), BattleWeather::FrameLine(), px, iDim.WithAlpha(0.75f));
}

void DrawSeatTest(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) {
        // Two independent switches share the four buttons: 0 and 1 set the seat, 2 and 3 the tint,
        // and neither pair touches the other. Only one index can be lit, and that shows the seat;
        // the tint is read from the title.
        if (i < 2) ShipModel::SeatDesign = i == 1;
        if (i >= 2) ShipVisual::HullWaterTint = i == 3;
    };
    Card2x2(r,
            "Ship seat: " + ShipVisual::SeatDiag +
                (ShipVisual::HullWaterTint ? " · tint on" : " · tint off"),
            {"Old", "New", "Tint off", "Tint on"}, ShipModel::SeatDesign ? 1 : 0, pick);
}

void DrawRealSeaTest(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) {
        // Split like the seat card: the first pair sets the surface and is the one that lights,
        // the second pair sets the foam, whose state stands in the title.
        if (i < 2) SeaWaves::RealSurface = i == 1;
        if (i >= 2) ShipWake::FoamLevel = i == 3;
    };
    Card2x2(r,
            "Sea surface: " + SeaWaves::RealDiag() +
                (ShipWake::FoamLevel ? " · foam level" : " · foam tilts"),
            {"Flat", "Real", "Foam tilts", "Foam level"}, SeaWaves::RealSurface ? 1 : 0, pick);
}

// How smoothly frames come, and the wake switches that cost the most; each tap starts the count
// afresh, so that it measures what was just chosen.
void DrawFrameTest(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) {
        if (i == 0) ShipWake::SpeedByShare = !ShipWake::SpeedByShare;
        if (i == 1) ShipWake::OneFoam = !ShipWake::OneFoam;
        if (i == 2) ShipWake::WakeOnWaves = !ShipWake::WakeOnWaves;
        // Runs for every button. The fourth has no branch of its own, so it clears the count and
        // changes nothing else.
        FrameDiag::Reset();
    };
    // The three switches may be on together, which one lit index cannot show, so it gets -1 and
    // the title spells them out.
    Card2x2(r,
            "Frames: " + FrameDiag::Line() + " · share " + OnOff(ShipWake::SpeedByShare) +
                " · one foam " + OnOff(ShipWake::OneFoam) + " · on waves " +
                OnOff(ShipWake::WakeOnWaves),
            {"Speed share", "One foam", "On waves", "Reset count"}, -1, pick);
}

void DrawSkyLayers(const Rect& r) {
    SkyButtons(r, "Sky layers (test) 1/2", 0, 4);
}

void DrawSkyLayers2(const Rect& r) {
    const float bottom = SkyButtons(r, "Sky layers (test) 2/2", 4, 2);
    // Caps the two counts so that a large one does not lengthen the line and shrink its text.
    constexpr int mostCalls = 9999;
    ReadoutLine(r, bottom,
                Format("dome {0} · world {1:0} · {2}/{3}", SkyBodies::DomeState,
                       ShaderGlobals().GetFloat("_GeoWorld"), Min(Geo::PreCullN, mostCalls),
                       Min(Geo::PipelineN, mostCalls)));
}

void DrawSkyNum1(const Rect& r) {
    CardTitleLine(r, "Sky numbers (test) 1/2");
    const float hour = DayNight::Hour;
    const int whole = FloorToInt(hour);
    // Cut down, not rounded, so that the minutes stay below 60: 18.75 reads 18:45 and 18.999 reads
    // 18:59.
    const int minutes = FloorToInt((hour - float(whole)) * 60);
    NumberLines(
        r, {Format("{0:00}:{1:00} · sun {2:0}° · light {3:0.00}", whole, minutes, DayNight::SunEl,
                   Luminance(DayNight::Light)),
            Format("haze {0:0.00} · overlay {1:0.00}", DayNight::HazeNow, GameUI::OverlayNow),
            Format("sea q{0} · {1}", SeaWaves::Quality(), Window::GraphicsInterface())});
}

void DrawSkyNum2(const Rect& r) {
    CardTitleLine(r, "Sky numbers (test) 2/2");
    // Rgb clamps each channel, so a light above 1 reads 255 here, while the brightness on the
    // first card still shows the excess.
    NumberLines(r, {"light " + Rgb(DayNight::Light), "top " + Rgb(DayNight::SkyTopNow),
                    "low " + Rgb(DayNight::SkyLowNow)});
}

// The sea shader's debug modes, and the switches of the map's sea that bear on them.
void DrawSkyNum3(const Rect& r) {
    const float k = K();
    CardTitleLine(r, "Sky numbers (test) 3/3");
    const std::vector<std::string_view> names(DayNight::SeaDebugNames.begin(),
                                              DayNight::SeaDebugNames.end());
    // One button for each mode, all in one row, so more names make narrower buttons. The index of
    // a name is the mode it sets.
    const int tapped =
        ButtonRow(r, RowTopK, names, [](int i) { return i == DayNight::SeaDebug(); });
    if (tapped >= 0) DayNight::SeaDebug(tapped);
    // Asks for the mode again after the tap, so the line below already names the new one, though
    // the buttons were drawn with the old.
    const std::string mode = ToLower(DayNight::SeaDebugNames[size_t(DayNight::SeaDebug())]);
    ReadoutLine(r, r.y + (RowTopK + RowHK) * k,
                Format("Sea debug: {0} · rel {1} · far {2} · pw {3}", mode,
                       MapRenderer::SeaRelCoords ? 1 : 0, MapRenderer::SeaFarClip ? 1 : 0,
                       DayNight::SeaPwFix ? 1 : 0));
}

// The cards appear in the order of this list. A new one has to be added here and, if it belongs
// there too, in AddTestCards.
void ITabTests(const Rect& body) {
    std::vector<ICardE> cards;
    for (auto* draw :
         {DrawCurveScaleTest, DrawTimeOfDay, DrawMoonTest, DrawCloudTest, DrawWxTest1, DrawWxTest2,
          DrawThunderTest, DrawStatusCoinsTest, DrawBattleWeather, DrawSeatTest, DrawRealSeaTest,
          DrawFrameTest, DrawSkyLayers, DrawSkyLayers2, DrawSkyNum1, DrawSkyNum2, DrawSkyNum3}) {
        cards.push_back(Drawn(draw));
    }
    IPage(body, "Test switches", cards);
}

// Appends to the caller's cards and leaves those already there. It has the same tests as ITabTests
// but for the sea view and HUD card and the battle weather card.
void AddTestCards(std::vector<ICardE>& cards) {
    for (auto* draw :
         {DrawTimeOfDay, DrawMoonTest, DrawCloudTest, DrawWxTest1, DrawWxTest2, DrawThunderTest,
          DrawStatusCoinsTest, DrawSeatTest, DrawRealSeaTest, DrawFrameTest, DrawSkyLayers,
          DrawSkyLayers2, DrawSkyNum1, DrawSkyNum2, DrawSkyNum3}) {
        cards.push_back(Drawn(draw));
    }
}

}  // namespace Korvane::Hub
