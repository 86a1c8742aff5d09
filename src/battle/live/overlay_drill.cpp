// The two screens of the HUD that stand in for the order panel: the drill's bar, with which the
// player pauses the arena's drill, runs it faster and looks down on it, and the legend of the
// three-order panel.
#include "battle/film/battle_film.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "battle/live/overlay_icons.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "ui/kit/glass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

// Clockwise from north in steps of 45 degrees, which lets CompassPoint use the rounded step as the
// index.
constexpr std::array<std::string_view, 8> Pts8{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
// The rates and their labels are paired by index, so a new speed needs an entry in both arrays,
// and the division of the bar's width in DrawDrill must be changed with it.
constexpr std::array Speeds{1.0, 3.0, 10.0};
constexpr std::array<std::string_view, 3> SpeedNames{"x1", "x3", "x10"};
constexpr float OneRowDp = 700;  // a card this wide holds the bar in one row
// The width that the five tabs and their gaps take together in the one-row layout; the figures of
// wind and time get the rest of the card.
constexpr float ControlsSpanDp = 322.4f;
constexpr double ClosingStepS = 1;  // the battle's step, by which its closing frame trails it

// One entry of the legend: -1 a heading, 0..2 an order of that kind with its icon, 9 plain.
struct HE {
    int kind;
    // With the kind it picks the icon through IconFor. Entries of kind -1 and 9 draw no icon, and
    // their 0 is not read.
    int id;
    std::string_view title;
    std::string_view body;
};

// Drawn from top to bottom in this order. DrawHelp measures the text of each entry anew, so
// entries can be added or reworded without touching any height, but a heading must stand before
// the entries it covers.
constexpr HE Help[]{
    {9, 0, "Fleet Command",
     "Three orders for your whole fleet: Range, Maneuver and Execution. Each button opens a card; "
     "pick an order and the card closes at once, so you can tap UI to hide the interface and watch "
     "the battle. The order is applied from the next turn."},
    {9, 0, "Auto  (A)",
     "The captain's AI decides. The icon on an Auto button shows what the AI has picked right now; "
     "it can change from turn to turn. Pick any order yourself and it stays until you set Auto "
     "again."},
    {-1, 0, "RANGE",
     "How far your ships keep from the enemy while fighting. Work distance is a share of the "
     "effective range of the guns in your line."},
    {0, 1, "Safe / Far",
     "Keeps the longest effective gun range of the line. Ranging fire from a distance: fewer hits "
     "taken, fewer given."},
    {0, 2, "Median",
     "Works at the median effective range of the guns in the line: a balance of accuracy and "
     "risk."},
    {0, 3, "Close",
     "Closes to the shortest effective gun range of the line. Heavy broadsides, heavy losses on "
     "both sides."},
    {0, 4, "Boarding",
     "Closes to grapple and board. Ships come alongside; the crews fight on the decks."},
    {-1, 0, "MANEUVER",
     "The fleet's primary order. Line of Battle is the default (Auto holds it too) and can also be "
     "picked explicitly. Four standing orders and four one-off maneuvers share this button; a "
     "maneuver may be locked when the wind or the captain's skill does not allow it, and the card "
     "says why."},
    {1, 101, "Line of Battle",
     "The default. One line, broadsides to the enemy. Every ship keeps its place; the whole "
     "squadron moves together at the pace of the slowest ship. How it closes or changes the range "
     "is set by EXECUTION."},
    {1, 102, "Press & Attack",
     "The ships converge on the target fleet and press the attack, leaving the line if needed."},
    {1, 103, "Screen & Escort",
     "Warships keep between the enemy and the weak or damaged ships behind them and cover them."},
    {1, 104, "Fighting Retreat",
     "The fleet turns away and withdraws, answering with the stern guns."},
    {1, 201, "Weather Gage",
     "One-off. The fleet works up to windward of the enemy and takes the weather gage: the wind is "
     "at your back and the choice of range is yours. Ends by itself, then back to Line of "
     "Battle."},
    {1, 202, "Reverse 180",
     "One-off. The fleet turns through 180 degrees and sails back on the opposite course; the old "
     "tail leads. Ends by itself."},
    {1, 203, "Break / Rake",
     "One-off. Cuts through the enemy line, raking ships bow and stern, and curls around its end. "
     "Ends by itself."},
    {1, 204, "Heave-To",
     "The fleet backs its sails and lies broadside to the enemy until you cancel it. While it "
     "lasts the button shows a gentle shimmer."},
    {9, 0, "Cancel Maneuver",
     "While a maneuver is running the MANEUVER button glows brass-gold with a progress bar. Open "
     "the card and tap the top line, Cancel Maneuver, to return to Line of Battle at once. A "
     "finished one-off maneuver returns by itself."},
    {-1, 0, "EXECUTION",
     "HOW the whole squadron carries out an approach or a change of range while it stands in the "
     "Line of Battle (not during a maneuver, Press & Attack, Screen & Escort or Retreat). Auto = "
     "all ships keep one course and pace together, turning up to 20 degrees toward or away from "
     "the enemy's course."},
    {2, 1, "Broadside Drift",
     "Oblique approach. All ships turn smoothly 10 to 15 degrees from the broadside, toward the "
     "enemy to close, away from him to open the range, always keeping him inside the broadside "
     "arcs, so the guns fire on the move while the range is adjusted. At the working range the "
     "line runs parallel."},
    {2, 2, "Line Abreast Charge",
     "All ships swing their bows straight at the enemy at the same moment and close side by side "
     "on full sail, a fast rush. When the working range is reached they smoothly re-form into the "
     "battle column, each ship taking the wake of the one ahead."},
    {2, 3, "Strict Column",
     "Follow the leader. The ships keep one wake column: the leader heads for the enemy line and "
     "the others follow exactly in her track, then the column turns together to run parallel to "
     "the enemy line at the working range. Slower and orderly, nothing is left to chance."},
    {-1, 0, "AUTOMATIC", "Fire and ammunition are not on the panel."},
    {9, 0, "Salvo and Ammo",
     "The captains' skills decide when to fire a salvo and which shot to load: round shot against "
     "the hull, chain shot against the rigging."},
    {-1, 0, "TARGETS", "Tap an enemy ship."},
    {9, 0, "1st tap: Target Fleet",
     "The whole enemy fleet of that ship is marked with gold brackets and a TARGET FLEET badge; "
     "your ships fight this fleet first."},
    {9, 0, "2nd tap: Focus Ship",
     "A tap on a ship of the marked fleet makes it the priority target (red reticle and FOCUS); "
     "the other ships of the fleet keep their brackets."},
    {9, 0, "3rd tap: Auto",
     "A tap on the focused ship cancels both and the targets are chosen automatically again. When "
     "the targeted fleet is sunk, targeting returns to Auto by itself."},
};

}  // namespace

// ---- Figures of the bar ----

std::string_view BattleOverlay::CompassPoint(double windFrom) {
    // Brings any bearing into one turn, negative ones too: -10 becomes 350 and 370 becomes 10.
    const double w = windFrom - std::floor(windFrom / 360) * 360;
    // The nearest point wins. The last half step before north rounds up to 8, which the remainder
    // brings back to "N": 350 / 45 is 7.8, so 8, so 0. Without it the index would run past the
    // table.
    return Pts8[static_cast<size_t>(RoundToInt(w / 45) % 8)];
}

// With turns of 30 s, an ended battle of 121 s counts (121 - 1) / 30 = 4 turns; with the closing
// step left in, it would count 5. While the battle still runs, the caller's number of turns is
// shown as it is.
std::string BattleOverlay::TurnText(double playT, double duration, double turnSec, int turns,
                                    bool ended) {
    // The recording closes one step of the battle past its last turn, on the frame where the ships
    // stand at the end; that frame begins no turn of its own.
    const int total =
        ended ? std::max(1, static_cast<int>(std::ceil((duration - ClosingStepS) / turnSec)))
              : turns;
    // Counted from 1, and held between 1 and the total. At 121 s of the battle above the division
    // gives turn 5, which the cap brings back to 4; a time before the start counts as 0 and gives
    // turn 1.
    const int current = std::min(static_cast<int>(std::floor(std::max(0.0, playT) / turnSec)) + 1,
                                 std::max(1, total));
    return Format("Turn {0} / {1}", current, total);
}

// The angle by which the wind's arrow is turned clockwise from the top of the screen. It depends
// on the camera, so the arrow keeps pointing along the wind on the water as the view swings round.
float BattleOverlay::WindArrowDeg() const {
    const Camera* camera = Cam();
    Vec2 f{0, 1};
    if (camera) {
        const Vec3 forward = camera->Object().Forward();
        const Vec3 up = camera->Object().Up();
        // The ground direction that runs up the screen is the camera's forward one, until the
        // camera looks almost straight down and little of it is left on the ground. Then the
        // camera's up vector shows that direction. If neither will do, or there is no camera,
        // north stays on top.
        if (Length(Vec2(forward.x, forward.y)) >= 0.2f) {
            f = Vec2(forward.x, forward.y);
        } else if (Length(Vec2(up.x, up.y)) >= 0.001f) {
            f = Vec2(up.x, up.y);
        }
    }
    // The length cannot be zero here: f is either the north vector or one that has passed its
    // threshold above.
    f = f / Length(f);
    // The wind is given by where it comes from, and the arrow shows where it goes, hence the half
    // turn.
    const double w = ((rec ? rec->windFrom : BattleLive::PlayWindFrom()) + 180) * DegToRadDouble;
    // The first argument is the wind's share to the right of f, the second its share along f. With
    // north on top, a wind from 270 blows toward 90, so the arguments are 1 and 0 and the arrow
    // points right; with the camera facing east they are 0 and 1 and it points up.
    return static_cast<float>(
        std::atan2(f.y * std::sin(w) - f.x * std::cos(w), f.x * std::sin(w) + f.y * std::cos(w)) /
        DegToRadDouble);
}

// ---- The drill's bar ----

void BattleOverlay::DrawDrill(float left, float right) {
    const float dp = GlassUi::Dp();
    const float width = 0.94f * (right - left);
    const bool oneRow = width >= OneRowDp * dp;
    // One row is 44 dp high with 8 dp above and below, 60 together; the second row adds another 44
    // and a gap of 8, which makes 112.
    const float height = (oneRow ? 60 : 112) * dp;
    const Rect card{left + ((right - left) - width) / 2,
                    BattleOverlay::H() - std::max(0.0f, Screen::SafeArea().y) - 6 * dp - height,
                    width, height};
    GlassUi::Card(card, 0.86f);
    Hit(card);
    // The smaller y is the higher edge on the screen, so the bar can raise the mark left by other
    // controls but not lower it. A value of 0 or less counts as not yet set.
    controlsTop = controlsTop > 0 ? std::min(controlsTop, card.y) : card.y;

    const float rowH = 44 * dp;
    const float span = oneRow ? ControlsSpanDp * dp : width - 16 * dp;
    // The tabs need six units, one for the pause, three for the speeds and two for "Top View", and
    // four gaps of 6 dp lie between them, which are the 24 dp taken off first. In one row a unit
    // is (322.4 - 24) / 6, about 49.7 dp.
    const float unit = (span - 24 * dp) / 6;
    const float y = card.y + 8 * dp;
    float x = card.x + 8 * dp;
    const double rate = BattleLive::DrillRate;
    // There is no separate flag for the pause: a rate of zero is the pause. It is read once before
    // the tabs, so a tap changes what the bar shows from the next pass on.
    const bool paused = rate <= 0;
    if (GlassUi::Tab({x, y, unit, rowH}, paused ? ">" : "||", paused, 16 * dp)) {
        // The rate in force is kept in drillLast before it is set to zero, so a drill paused at
        // x10 goes on at x10. With none kept it goes on at x1.
        if (paused) {
            BattleLive::DrillRate = drillLast > 0 ? drillLast : 1;
        } else {
            drillLast = rate;
            BattleLive::DrillRate = 0;
        }
    }
    x += unit + 6 * dp;
    for (size_t i = 0; i < Speeds.size(); ++i) {
        // Compared with a margin, as the rates are floating-point numbers. While the drill is
        // paused no speed is lit.
        const bool on = !paused && std::abs(rate - Speeds[i]) < 0.01;
        if (GlassUi::Tab({x, y, unit, rowH}, SpeedNames[i], on, 14 * dp)) {
            // Picking a speed also ends a pause, since it overwrites the zero rate.
            BattleLive::DrillRate = Speeds[i];
            drillLast = Speeds[i];
        }
        x += unit + 6 * dp;
    }
    if (GlassUi::Tab({x, y, 2 * unit, rowH}, "Top View", BattleFilm::TopView, 14 * dp))
        BattleFilm::TopView = !BattleFilm::TopView;
    x += 2 * unit;

    // The place for the wind and the time: what is left of the card to the right of the tabs, or
    // the whole second row on a narrow card.
    const Rect part = oneRow ? Rect::FromEdges(x + 18 * dp, y, card.Right() - 8 * dp, y + rowH)
                             : Rect{card.x + 8 * dp, y + rowH + 8 * dp, width - 16 * dp, rowH};
    // The column of time and turn takes 150 dp, but no more than 46 % of the place, so that the
    // wind's text keeps some room on a narrow card.
    const float tb = std::min(150 * dp, 0.46f * part.width);
    const float medal = 44 * dp;
    const Rect dial{part.x, part.y + (part.height - medal) / 2, medal, medal};
    if (Gui::Repainting()) {
        Gui::Picture(dial, GlassUi::Medal(), {1, 1, 1, 0.95f});
        // The turn is set after the medal is drawn, so the arrow alone rotates, about the dial's
        // centre.
        const Gui::Rotated turned(WindArrowDeg(), dial.Center());
        Gui::Picture(dial.Inset(0.22f * medal), HudIcons::Arrow(), GlassUi::TitleGold);
    }
    const float cx = dial.Right() + 6 * dp;
    // What remains between the dial and the time column, less a gap on both sides; the floor of 20
    // keeps the width of the labels positive.
    const float cw = std::max(20.0f, part.width - medal - 6 * dp - tb - 6 * dp);
    const float top = part.y;
    // The recording's wind goes before the session's, as in WindArrowDeg, so the words and the
    // arrow tell of the same wind. The strength is a fraction: 0.65 reads "force 65 %".
    const double windFrom = rec ? rec->windFrom : BattleLive::PlayWindFrom();
    const double wind = rec ? rec->wind : BattleLive::PlayWind();
    const TextStyle upper{.size = RoundToInt(13 * dp), .bold = true, .anchor = Anchor::LowerLeft};
    Gui::Label({cx, top, cw, 22 * dp}, "Wind from " + std::string(CompassPoint(windFrom)), upper,
               GlassUi::Ice);
    Gui::Label({cx, top + 22 * dp, cw, 22 * dp}, Format("force {0} %", RoundToInt(wind * 100)),
               {.size = RoundToInt(13 * dp), .bold = true, .anchor = Anchor::UpperLeft},
               GlassUi::Amber);

    const Rect time{part.Right() - tb, top, tb, 22 * dp};
    const double played = BattleLive::PlayT();
    Gui::Label(time, "t " + MS(played) + " / " + MS(BattleLive::PlayDur()),
               {.size = RoundToInt(14 * dp), .bold = true, .anchor = Anchor::LowerRight},
               GlassUi::TitleGold);
    const std::string turn = TurnText(played, BattleLive::PlayDur(), BattleLive::PlaySegSec(),
                                      BattleLive::PlaySegsTotal(), BattleLive::PlayEnded());
    // The turn stands 22 dp below the time, so that the two lines fill the row of 44 dp just as
    // the two lines of the wind do.
    Gui::Label(time.Moved(0, 22 * dp), paused ? turn + "  paused" : turn,
               {.size = RoundToInt(13 * dp), .bold = true, .anchor = Anchor::UpperRight},
               paused ? GlassUi::Amber : GlassUi::Ice);
}

// ---- The legend ----

void BattleOverlay::DrawHelp(float u) {
    const Rect screen{0, 0, BattleOverlay::W(), BattleOverlay::H()};
    // The legend claims the whole screen, not just its text, as it covers everything beneath it.
    Hit(screen);
    if (Gui::Repainting()) Gui::Fill(screen, {0.02f, 0.035f, 0.06f, 0.98f});
    const Rect safe = Screen::SafeArea();  // y runs up
    // The safe area is measured from the bottom and the panel from the top, so its upper edge
    // becomes the smaller y here. On a screen 1000 high, a safe area from 40 to 940 gives 60 to
    // 960 before the margin of 10 u.
    const Rect area = Rect::FromEdges(safe.x + 10 * u, BattleOverlay::H() - safe.Bottom() + 10 * u,
                                      safe.Right() - 10 * u, BattleOverlay::H() - safe.y - 10 * u);
    Lab({area.x, area.y, area.width - 130 * u, 46 * u}, "Fleet Command — Legend", 26 * u, Gold,
        Anchor::MiddleLeft);
    if (Btn({area.Right() - 120 * u, area.y, 120 * u, 46 * u}, "Close", 0.95f, u, 20, false)) {
        helpOpen = false;
        // Leaves before the text is laid out, so the same event does not scroll a legend that has
        // just been closed.
        return;
    }
    const Rect content =
        Rect::FromEdges(area.x, area.y + 46 * u + 10 * u, area.Right(), area.Bottom());
    const GuiEvent event = Gui::Event();
    // The wheel and the drag count only over the text. A drag moves the text with the pointer, so
    // its distance is subtracted; the event is then consumed, as it has done its work.
    if (Gui::PointerIn(content)) {
        if (event.type == GuiEvent::Type::Wheel) {
            helpScroll += 30 * event.notches;
            Gui::Consume();
        } else if (event.type == GuiEvent::Type::Drag) {
            helpScroll -= event.delta.y;
            Gui::Consume();
        }
    }
    // helpH is the height that the previous pass measured, as this pass has yet to lay out its
    // text. The inner maximum pins a text shorter than its window to the top.
    helpScroll = std::clamp(helpScroll, 0.0f, std::max(0.0f, helpH - content.height));

    HudIcons::Icons64();
    const TextStyle body = sTxt(static_cast<float>(RoundToInt(16 * u)));
    float y = 0;
    {
        // Within the group the rows are placed from y = 0 as on one long page, and helpScroll
        // chooses the part of it that shows.
        const Gui::Group group(content, {0, helpScroll});
        for (const HE& entry : Help) {
            const bool icon = entry.kind >= 0 && entry.kind <= 2;
            const float indent = icon ? 90 * u : 0;
            // The 18 u left free on the right hold the scroll bar, which ends 10 u from the edge,
            // and 8 u of air. Rows with an icon lose 90 u more on the left: 76 for the icon and 14
            // for the gap.
            const float wrap = content.width - 18 * u - indent;
            // Measured for rows out of sight too, since the places of the later rows and the total
            // height depend on it.
            const float bodyH = Gui::WrappedHeight(entry.body, body, wrap);
            if (entry.kind == -1) {
                y += 10 * u;
                const float h = 25 * u + bodyH;
                // Rows that do not touch the window are not painted, but y moves on past them all
                // the same, which keeps the layout independent of the scroll.
                if (y + h >= helpScroll && y <= helpScroll + content.height && Gui::Repainting()) {
                    Gui::Fill({0, y, content.width, std::max(1.0f, u)}, Gold.WithAlpha(0.6f));
                    Lab({0, y + 3 * u, wrap, 25 * u}, entry.title, 22 * u, Ivory,
                        Anchor::MiddleLeft);
                    Gui::Label({0, y + 29 * u, wrap, bodyH}, entry.body, body,
                               {0.8f, 0.84f, 0.9f, 1});
                }
                y += h + 12 * u;
                continue;
            }
            // An icon row is at least as high as its icon, or the next row would run into it. At u
            // = 1 a body of 38 gives 63, raised to 76; a body of 95 gives 120 and stays so.
            const float h = std::max(icon ? 76 * u : 0, 25 * u + bodyH);
            if (y + h >= helpScroll && y <= helpScroll + content.height && Gui::Repainting()) {
                if (icon) {
                    const Rect square{0, y, 76 * u, 76 * u};
                    Gui::Fill(square, {0.05f, 0.07f, 0.1f, 0.9f});
                    DrawIcon(IconFor(entry.kind, entry.id), square.Center(), 0.92f * 76 * u, Gold);
                }
                Lab({indent, y, wrap, 23 * u}, entry.title, 20 * u, {1, 0.9f, 0.55f, 1},
                    Anchor::MiddleLeft);
                Gui::Label({indent, y + 25 * u, wrap, bodyH}, entry.body, body,
                           {0.9f, 0.92f, 0.96f, 1});
            }
            y += h + 14 * u;
        }
    }
    // Kept for the next pass, whose clamp of helpScroll relies on it, and for the scroll bar
    // below.
    helpH = y + 8 * u;
    if (helpH > content.height && Gui::Repainting()) {
        const Rect track{content.Right() - 6 * u - 4 * u, content.y, 4 * u, content.height};
        Gui::Fill(track, {1, 1, 1, 0.1f});
        // The thumb takes the share of the track that the window has of the text, but at least 24
        // u so that it stays visible. A window of 600 over a text of 2400 gives 150.
        const float thumb = std::max(24 * u, content.height * content.height / helpH);
        // The thumb travels over the track less its own length, so that it touches the bottom when
        // the text is at its end: in the same example a scroll of 900 out of 1800 puts it at 225
        // of 450. The lower bound of 1 keeps the divisor from becoming tiny when the text hardly
        // exceeds the window.
        const float at =
            (content.height - thumb) * helpScroll / std::max(1.0f, helpH - content.height);
        Gui::Fill({track.x, track.y + at, track.width, thumb}, Gold.WithAlpha(0.75f));
    }
}

}  // namespace Korvane::Battle::Director
