/*
 * Draws the compass in a compact or a classic look, both from one Rose that DrawCompass fills on
 * each call. A bearing is placed on the card by subtracting the rose's turn: on deck the letters
 * and ticks swing round a pointer that stands still, over the map the card stands still and the
 * pointer swings. The compact look can add badges for wind and waves. Knots turns the speed of
 * play into the speed by the calendar, for the readout here and for other parts of the HUD.
 */
#include "ui/game/sea/compass.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "map/camera/fleet_camera.h"
#include "model/weather_net.h"
#include "navigation/seat.h"
#include "render/sky/weather_view.h"
#include "simulation/core/world_sim.h"
#include "ui/game/hud_text.h"
#include "ui/game/names.h"
#include "ui/game/palette.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/wind_arrows.h"
#include "ui/game/storm_ui.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"

#include <array>

namespace Korvane::GameUI {
namespace {

// From harmless to worst; WindTone and SeaTone share this scale.
constexpr Color Calm{0.78f, 0.95f, 1};
constexpr Color Watch{1, 0.95f, 0.5f};
constexpr Color Warning{1, 0.65f, 0.3f};
constexpr Color Danger{1, 0.4f, 0.32f};

// What one drawing of the compass needs, taken once so that its parts agree with each other.
struct Rose {
    Vec2 centre;
    float radius;
    float heading;
    // How far the card is turned: by the heading in the deck view, where the ship points up, and
    // not at all over the north-up map, where the pointer turns instead.
    float turn;
    WindSample wind;

    // So many radii above the centre.
    Vec2 Above(float share) const { return {centre.x, centre.y - share * radius}; }
    // Rounds before it wraps, so that 359.6 becomes 360 and then 0, and "360°" cannot appear. A
    // heading of -10 gives 350.
    int Course() const { return FloorMod(RoundToInt(heading), 360); }
};

struct Lettering {
    float share;  // of the radius
    float northDp;
    float othersDp;
    Color north;
    Color others;
};

void DrawLetters(const Rose& rose, const Lettering& look) {
    constexpr std::array Letters{"N", "E", "S", "W"};
    for (int i = 0; i < Count(Letters); ++i) {
        // Screen y grows downwards, so the vector's y is flipped. On deck with a heading of 90, E
        // is at 90 - 90 = 0 and stands at the top, with N at -90 on the left.
        const Vec2 towards = HeadingVector(90.0f * i - rose.turn) * Vec2(1, -1);
        Text(Rect::Centered(rose.centre + look.share * rose.radius * towards, 24 * U(), 20 * U()),
             Letters[i], i == 0 ? look.northDp : look.othersDp, i == 0 ? look.north : look.others,
             Anchor::MiddleCenter, true);
    }
}

// A triangle at `at` that points along the ship's course on the card: up on deck.
void DrawShipPointer(const Rose& rose, Vec2 at, const Color& color) {
    // The arrow's picture points down, so half a turn sets it upright. On deck the heading and the
    // turn cancel out and just that half turn remains.
    const Gui::Rotated onCourse(180 + rose.heading - rose.turn, at);
    Gui::Picture(Rect::Centered(at, 12 * U(), 16 * U()), ArrowTex(), color);
}

// Painted from back to front: first a shadow, 2 pixels lower and 4 wider than the card, then the
// face. In the flat look the brass disc shows as a rim 3 pixels wide, because the dark disc over
// it is 6 smaller across.
void DrawFace(const Rose& rose) {
    const float size = 2 * rose.radius;
    DrawDot(rose.centre + Vec2(0, 2), size + 4, Colors::Black.WithAlpha(0.35f));
    if (HudStyle::Glass) {
        DrawDot(rose.centre, size, {0.02f, 0.05f, 0.10f, 0.55f});
        Icon(GlassUi::Medal(), rose.centre, size, Colors::White);
    } else {
        DrawDot(rose.centre, size, BrassC);
        DrawDot(rose.centre, size - 6, {0.07f, 0.09f, 0.13f, 0.97f});
    }
}

void DrawTicks(const Rose& rose) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
        if (degrees % 90 == 0) continue;  // a letter stands there
        const bool major = degrees % 45 == 0;
        const Vec2 size = (major ? Vec2(2, 9) : Vec2(1.3f, 5)) * U();
        // Each tick is drawn at the top of the card and swung into place about the centre. The
        // rotation ends with this pass of the loop, so the turns do not add up.
        const Gui::Rotated turned(degrees - rose.turn, rose.centre);
        Gui::Fill({rose.centre.x - size.x / 2, rose.Above(1).y + 4, size.x, size.y},
                  BrassC.WithAlpha(major ? 1 : 0.6f));
    }
}

// On the rim, on the side that the wind comes from.
void DrawWindPointer(const Rose& rose) {
    const float u = U();
    const Vec2 at = rose.Above(1) + Vec2(0, 3 * u);
    // Swung about the centre, the downward arrow on the rim points inwards, the way the wind
    // blows. Its darker, larger copy goes first and serves as an outline.
    const Gui::Rotated turned(rose.wind.from - rose.turn, rose.centre);
    Icon(ArrowTex(), at, 17 * u, Colors::Black.WithAlpha(0.7f));
    Icon(ArrowTex(), at, 14 * u,
         rose.wind.strength > 0.75f ? Color(1, 0.6f, 0.3f) : Color(0.3f, 0.92f, 0.95f));
}

// A limit belongs to the worse tone: 0.55 is Watch, 0.75 Warning and 0.9 Danger.
Color WindTone(float strength) {
    if (strength < 0.55f) return Calm;
    if (strength < 0.75f) return Watch;
    return strength < 0.9f ? Warning : Danger;
}

// The worse of two measures decides: the height of the waves, and R, their load on the ships.
// Waves of 1.5 m are Danger at a ratio of 1.1, and waves of 4.5 m are Warning at 0.2. With the
// weather display off the ratio counts as 0 and the height decides alone.
Color SeaTone(float metres) {
    const float ratio = WxUiOn() ? WeatherNet::R : 0;
    if (ratio >= 1 || metres >= 6) return Danger;
    if (ratio >= WeatherNet::SafeShareOfCapacity || metres >= 4) return Warning;
    return metres >= 2 ? Watch : Calm;
}

void SeaBadge(HudStyle::IconKind icon, std::string_view text, const Rect& area,
              const Color& color) {
    const float u = U();
    constexpr Color Edge{0.9f, 0.74f, 0.36f, 0.95f};
    ChipPlate(area, 0.88f, Edge, {{0.07f, 0.10f, 0.16f, 0.9f}, Edge});
    const float left = ChipIcon(area, icon, 5 * u, 0.66f * area.height, color) + 3 * u;
    ChipText(Rect::FromEdges(left, area.y, area.Right() - 4 * u, area.Bottom()), text, 12, color);
}

void DrawCompassBadges(const Rose& rose) {
    const float u = U();
    // The pair stands above the card with a gap of 4 units in the middle and 11 between the badges
    // and the rim. The wind's badge is held at least 4 units from the left edge.
    Rect wind{Max(rose.centre.x - 68 * u, 4 * u), rose.Above(1).y - 37 * u, 66 * u, 26 * u};
    Rect sea{rose.centre.x + 2 * u, wind.y, wind.width, wind.height};
    // Beside the compass the two are stacked instead: 28 high and 34 apart, which leaves 6 between
    // them.
    if (BadgesBesideNow()) {
        wind = BadgesG();
        wind.height = 28 * u;
        sea = wind.Moved(0, 34 * u);
    }
    const std::string force = Wind::Force(rose.wind.strength);
    // The badge has room for one word, so it shows just the first of the force's name.
    SeaBadge(HudStyle::IconWind, Capitalized(Split(force, ' ').front()), wind,
             WindTone(rose.wind.strength));
    const float waves = WeatherView::SeaAt(MySeat().fleet.Position()).height;
    SeaBadge(HudStyle::IconWave, HsTxt(waves), sea, SeaTone(waves));
}

void DrawCompassSmart(const Rose& rose) {
    const float u = U();
    DrawFace(rose);
    DrawTicks(rose);
    DrawLetters(rose, {0.7f, 15, 12, {1, 0.27f, 0.24f}, {1, 0.92f, 0.66f}});
    DrawShipPointer(rose, rose.Above(0.26f), {1, 0.9f, 0.5f});
    // Below CalmBelow the wind has no pointer; the classic look uses the same limit.
    if (rose.wind.strength >= CalmBelow) DrawWindPointer(rose);
    Text(Rect::Centered(rose.centre + Vec2(0, 6 * u), 76 * u, 20 * u), SpeedText(), 14,
         Colors::White, Anchor::MiddleCenter, true);
    Text(Rect::Centered(rose.centre + Vec2(0, 23 * u), 60 * u, 14 * u),
         Format("{0:0}°", rose.Course()), 10, {0.80f, 0.86f, 0.96f}, Anchor::MiddleCenter, true);
    if (SeaBadges) DrawCompassBadges(rose);
}

void DrawCompassClassic(const Rose& rose) {
    const float u = U();
    DrawDot(rose.centre, 2 * rose.radius, {0.05f, 0.06f, 0.10f, 0.78f});
    Icon(RingTex(), rose.centre, 2 * rose.radius, GlobeRim);
    DrawLetters(rose, {0.8f, 13, 11, {1, 0.45f, 0.40f}, {0.85f, 0.88f, 0.95f}});
    DrawShipPointer(rose, rose.centre, Colors::White.WithAlpha(0.95f));
    HudText(Format("Course {0:0}°\nWind {1}", rose.Course(),
                   Wind::Describe(rose.wind.from, rose.wind.strength)),
            Anchor::LowerLeft, true, {16 * u, rose.Above(1).y - 42 * u, 220 * u, 40 * u}, 11,
            Colors::White);
    // The course and wind text above is drawn even in a calm; just the arrow is left out.
    if (rose.wind.strength < CalmBelow) return;

    const Color color = WindColor(rose.wind.strength);
    const Gui::Rotated turned(rose.wind.from - rose.turn, rose.centre);
    // The shaft runs from 0.34 to 0.62 of the radius. The head sits near its inner end, so the
    // arrow points from where the wind comes towards the centre.
    Gui::Fill(Rect::Centered(rose.Above(0.48f), 3.2f * u, 0.28f * rose.radius), color);
    Icon(ArrowTex(), rose.Above(0.36f) + Vec2(0, 6 * u), 12 * u, color);
}

}  // namespace

float Knots(float kmPerSecond) {
    constexpr float KmToAMile = 1.852f;
    // The bracket is the length of a calendar day in seconds of play. If that is 240, 1 km a
    // second makes 240 km a day, 10 km an hour and about 5.4 knots.
    return kmPerSecond * (Sim().clock.dayLengthSec / GameClock::CalendarMul) / 24 / KmToAMile;
}

std::string SpeedText() {
    return Format("{0:0.0} kn", Knots(MySeat().fleet.SpeedKm()));
}

void DrawCompass() {
    const Fleet& fleet = MySeat().fleet;
    const float heading = fleet.Heading();
    // The same heading goes in as heading and as turn on deck, so that their difference is exactly
    // zero there.
    const Rose rose{CompassCtr(), CompassRadius(), heading, FleetCamera::Cine ? heading : 0,
                    WeatherView::WindAt(fleet.Position())};
    if (CompactSeaHud) {
        DrawCompassSmart(rose);
    } else {
        DrawCompassClassic(rose);
    }
}

}  // namespace Korvane::GameUI
