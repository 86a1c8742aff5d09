// The flat look of a live battle's screens: the preparation and loading screens for a preset
// without glass, and the overlay over the film in either look.
#include "battle/live/session_screens.h"

#include "battle/film/battle_film.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "ui/kit/metrics.h"

#include <cctype>

namespace Korvane::Battle::Director {
namespace {

// Draws the screens from plain fills, frames and labels, sized in u. DrawPrep, DrawDialog and
// DrawLoadingClassic are called one at a time by DrawSessionScreens and take their answers, row
// counts and kind names from the functions shared with the glass look. Fills are made on repaints,
// while buttons run for other events as well, and a press reaches the session through s.Choose or
// s.Close and ends the drawing for that event. DrawOverlay paints in layers, with the fade last so
// that it covers the rest.
constexpr Color Ground{0.03f, 0.06f, 0.10f, 1};
constexpr Color BoxFill{0.04f, 0.08f, 0.13f, 0.92f};
constexpr Color Soft{0.72f, 0.80f, 0.88f, 1};
constexpr Color Track{0.10f, 0.15f, 0.21f, 1};
constexpr Color Mark{0.30f, 0.26f, 0.10f, 1};
constexpr Color BarAmber{0.95f, 0.72f, 0.22f, 0.95f};
constexpr Color BarBlue{0.35f, 0.72f, 0.95f, 0.95f};

float W() {
    return static_cast<float>(Screen::Width());
}
float H() {
    return static_cast<float>(Screen::Height());
}
// A height of 1080 gives 1.5; below 720 it stays at 1 and above 2160 at 3, so on a low screen
// lengths stop shrinking and the layouts have to cope with less room.
float U() {
    return Clamp(H() / 720, 1.0f, 3.0f);
}
bool Portrait() {
    return H() > W();
}
float Edge() {
    return Max(U(), 1.0f);
}

constexpr int SmallestStrip = 7;  // pixels of the status line's letters

// `size` is in u and is rounded to whole pixels: 12 on a screen 1080 high gives 18.
TextStyle Style(float size, bool bold = false, Anchor anchor = Anchor::UpperLeft,
                bool wrap = false) {
    return {.size = RoundToInt(U() * size), .bold = bold, .anchor = anchor, .wrap = wrap};
}

// Every box of the flat look is framed so, `t` thick.
void Frame(const Rect& r, float t) {
    if (!Gui::Repainting()) return;
    // A light wash over the whole box, which is why callers fill the box before they frame it. The
    // four edges lie inside r, so a frame doesn't grow the box.
    Gui::Fill(r, {1, 1, 1, 0.07f});
    const Color edge{1, 1, 1, 0.6f};
    Gui::Fill({r.x, r.y, r.width, t}, edge);
    Gui::Fill({r.x, r.y + r.height - t, r.width, t}, edge);
    Gui::Fill({r.x, r.y, t, r.height}, edge);
    Gui::Fill({r.x + r.width - t, r.y, t, r.height}, edge);
}

std::string Ships(int count) {
    return Format("{0} {1}", count, count == 1 ? "ship" : "ships");
}

void DrawSide(const Rect& r, std::string_view title, const std::vector<PFleet>& side) {
    const float u = U();
    if (Gui::Repainting()) Gui::Fill(r, BoxFill);
    Frame(r, Edge());
    Gui::Label({r.x + 8 * u, r.y + 8 * u, r.width - 16 * u, 22 * u}, title, Style(15, true),
               Colors::White);
    const float top = r.y + 36 * u;
    const float row = 42 * u;
    if (side.empty()) {
        Gui::Label({r.x + 8 * u, top, r.width - 16 * u, row}, "-", Style(15), Colors::White);
        return;
    }
    // The rows get the height from `top` to 8u above the foot: a box 200u high leaves 156u, which
    // is three rows of 42u.
    const auto [shown, more] =
        FitFleets(static_cast<int>(side.size()), r.y + r.height - top - 8 * u, row);
    for (int i = 0; i < shown; ++i) {
        const PFleet& fleet = side[i];
        const float y = top + i * row;
        Gui::Label({r.x + 8 * u, y, r.width - 16 * u, 20 * u}, fleet.name, Style(14, true),
                   Colors::White);
        std::string culture = fleet.cult;
        if (!culture.empty()) {
            culture[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(culture[0])));
            culture += "  |  ";
        }
        // KindText gives a string_view, which has to become a string before the parts can be
        // joined with +.
        Gui::Label({r.x + 8 * u, y + 20 * u, r.width - 16 * u, 18 * u},
                   std::string(KindText(fleet.kind)) + "  |  " + culture + Ships(fleet.ships),
                   Style(12), Soft);
    }
    if (more > 0) {
        Gui::Label({r.x + 8 * u, top + shown * row, r.width - 16 * u, row},
                   Format("+{0} more fleets", more), Style(12), Soft);
    }
}

// True means that the answer was sent; callers then stop, so that one event can't press a second
// button.
bool AnswerButton(BattleLive& s, const Rect& r, const Answer& answer, bool enabled) {
    if (!Gui::Button(r, answer.text, Style(15, true, Anchor::MiddleCenter), enabled)) return false;
    s.Choose(answer.code);
    return true;
}

}  // namespace

void DrawPrep(BattleLive& s) {
    const float u = U();
    const double t = BattleLive::Seconds();
    const bool portrait = Portrait();
    if (Gui::Repainting()) Gui::Fill({0, 0, W(), H()}, Ground);
    const Rect r{12 * u, 12 * u, W() - 24 * u, H() - 24 * u};
    Gui::Label({r.x, r.y, r.width, 28 * u}, "Battle preparation",
               Style(20, true, Anchor::MiddleCenter), Colors::White);
    float y = r.y + 30 * u;
    const float headH = (portrait ? 44 : 24) * u;
    Gui::Label({r.x, y, r.width, headH}, s.HeadLine(), Style(15, false, Anchor::MiddleCenter, true),
               Colors::White);
    y += headH + 4 * u;

    // Answering takes the first preWin seconds of the preparation. With preEnd = 200, preTotal =
    // 90 and preWin = 30 the start is 110 and this is 140.
    const double dialogueEnd = s.preEnd - s.preTotal + s.preWin;
    // The caller makes sure that preTotal is above 0. Clamping keeps the mark within the bar even
    // if preWin is longer than the whole.
    const float mark = Clamp01(static_cast<float>(s.preWin / s.preTotal));
    Gui::Label({r.x, y, r.width, 16 * u}, "Final preparation", Style(12), Soft);
    if (mark > 0) {
        Gui::Label({r.x + r.width * (1 - mark), y, r.width * mark, 16 * u}, "Dialogue",
                   Style(12, false, Anchor::UpperRight), Soft);
    }
    y += 18 * u;
    const Rect bar{r.x, y, r.width, 22 * u};
    // The order matters: the track, the mark at its right end, then the time left over both. The
    // fill shrinks leftwards and so uncovers the mark while answers are open.
    if (Gui::Repainting()) {
        Gui::Fill(bar, Track);
        Gui::Fill({bar.x + bar.width * (1 - mark), bar.y, bar.width * mark, bar.height}, Mark);
        const float left = Clamp01(static_cast<float>((s.preEnd - t) / s.preTotal));
        Gui::Fill({bar.x, bar.y, bar.width * left, bar.height},
                  t < dialogueEnd ? BarAmber : BarBlue);
    }
    Frame(bar, Edge());
    Gui::Label(bar, Format("{0} s", CeilToInt(Max(0.0, s.preEnd - t))),
               Style(14, true, Anchor::MiddleCenter), Colors::White);
    y += bar.height + 8 * u;

    const std::vector<Answer> answers = Answers(s);
    const int count = static_cast<int>(answers.size());
    // Must agree with the buttons below, which are 46u high and step by 54u when stacked, that is
    // 46 + 8. Two in portrait take 100u.
    const float answersH = portrait ? count * 46 * u + (count - 1) * 8 * u : 46 * u;
    const float bottom = r.y + r.height - answersH - 26 * u - 8 * u;
    // The height left for the sides between the bar and the message. The floor keeps it positive
    // on a low screen, where portrait still halves it.
    const float free = Max(40 * u, bottom - y - 8 * u);
    const bool attacks = s.preRole == Wire::BattlePrep::Attacks;
    // sidesA is the player's own side whatever the role, so the lists swap places with the role
    // while the attackers' box stays first.
    const auto& attackerSide = attacks ? s.sidesA : s.sidesB;
    const auto& defenderSide = attacks ? s.sidesB : s.sidesA;
    const std::string attackers = attacks ? "Attackers  (you)" : "Attackers";
    const std::string defenders = attacks ? "Defenders" : "Defenders  (you)";
    if (portrait) {
        const float h = (free - 8 * u) / 2;
        DrawSide({r.x, y, r.width, h}, attackers, attackerSide);
        DrawSide({r.x, y + h + 8 * u, r.width, h}, defenders, defenderSide);
    } else {
        const float w = (r.width - 8 * u) / 2;
        DrawSide({r.x, y, w, free}, attackers, attackerSide);
        DrawSide({r.x + w + 8 * u, y, w, free}, defenders, defenderSide);
    }

    std::string message;
    // With closeAt set the line is blank and the buttons are left out further down, though
    // answersH still holds their space and the sides don't jump.
    if (s.closeAt < 0) {
        message = s.choiceMade ? "Your answer: " + s.ChosenText() +
                                     ". The battle starts when the timer ends."
                  : t < dialogueEnd ? Format("Decide: {0} s", CeilToInt(dialogueEnd - t))
                                    : "The battle starts when the timer ends.";
    }
    const float top = r.y + r.height - answersH;
    Gui::Label({r.x, top - 30 * u, r.width, 26 * u}, message,
               Style(15, false, Anchor::MiddleCenter), Colors::White);
    if (s.closeAt >= 0) return;
    // Answers close with the dialogue time or with the first choice. The buttons stay visible but
    // disabled, beside the message that says why.
    const bool enabled = t < dialogueEnd && !s.choiceMade;
    // On 1280 x 720 with two answers r.width is 1256, so each could be 624 wide but gets 360. The
    // row is then 728 wide and starts 264 in from r.x.
    const float width = portrait ? r.width : Min(360 * u, (r.width - 8 * u * (count - 1)) / count);
    const float row = width * count + 8 * u * (count - 1);
    for (int i = 0; i < count; ++i) {
        const Rect button =
            portrait ? Rect{r.x, top + i * 54 * u, r.width, 46 * u}
                     : Rect{r.x + (r.width - row) / 2 + i * (width + 8 * u), top, width, 46 * u};
        if (AnswerButton(s, button, answers[i], enabled)) return;
    }
}

// A box over a veil that lets the picture behind show through. Its countdown runs from preAt, not
// back from preEnd as in DrawPrep.
void DrawDialog(BattleLive& s) {
    const float u = U();
    const double t = BattleLive::Seconds();
    if (Gui::Repainting()) Gui::Fill({0, 0, W(), H()}, Ground.WithAlpha(0.62f));
    const float width = Min(560 * u, W() - 32);
    // Has room for two buttons even when there is one, so the box keeps its size. It comes to
    // 218u: the countdown ends 102u from the top, and the upper button starts at 110u.
    const float height = 8 * u + 118 * u + 2 * 46 * u;
    // Centred, but its top stays at least 8 pixels down on a screen too low for it.
    const Rect box{(W() - width) / 2, Max(8.0f, (H() - height) / 2), width, height};
    if (Gui::Repainting()) Gui::Fill(box, BoxFill);
    Frame(box, Edge());
    const Rect inner{box.x + 12 * u, box.y + 8 * u, box.width - 24 * u, 0};
    Gui::Label({inner.x, inner.y, inner.width, 70 * u}, s.HeadLine(),
               Style(15, false, Anchor::MiddleCenter, true), Colors::White);
    if (s.closeAt < 0) {
        const std::string line =
            s.choiceMade ? "Waiting..."
                         : Format("Decide: {0} s", Max(0, CeilToInt(s.preAt + s.preWin - t)));
        Gui::Label({inner.x, inner.y + 74 * u, inner.width, 20 * u}, line,
                   Style(14, true, Anchor::MiddleCenter), Colors::White);
    }
    // When the session is closing, the headline is all that the box still shows.
    if (s.closeAt >= 0) return;
    const std::vector<Answer> answers = Answers(s);
    // Two rows under the head and the countdown, the lower one 8u above the box's foot.
    const Rect lower{inner.x, box.y + box.height - 8 * u - 46 * u, inner.width, 46 * u};
    const Rect upper{inner.x, lower.y - 8 * u - 46 * u, inner.width, 46 * u};
    // The attacker's "Attack" stands over "Cancel"; a defender's "Fight" is always below.
    const bool enabled = !s.choiceMade;
    if (answers.size() == 2) {
        if (AnswerButton(s, upper, answers[0], enabled)) return;
        AnswerButton(s, lower, answers[1], enabled);
    } else {
        AnswerButton(s, lower, answers[0], enabled);
    }
}

// Has no bar and keeps no state, unlike the glass screen. Without a preparation it shows the
// status; after one, any notice stands above the fixed line.
void DrawLoadingClassic(BattleLive& s) {
    if (Gui::Repainting()) Gui::Fill({0, 0, W(), H()}, Ground);
    const std::string text = s.preId < 0 ? s.status
                                         : (s.notice.empty() ? "" : s.notice + "\n\n") +
                                               "The ships are moving into battle positions...";
    Gui::Label({0, 0, W(), H()}, text, Style(16, false, Anchor::MiddleCenter, true), Colors::White);
}

// W and H are the parameters here and hide the functions of those names. On 1280 x 720 with u = 1
// the box is 680 wide at y = 86.4; an overlapping control that ends at 100 moves it down to 108.
// The controls are tested in the order given, against the box as moved so far, and one without
// width counts as absent.
Rect ResultBanner(float W, float H, float u, std::span<const Rect> clear) {
    const float w = Min(680 * u, W - 32);
    Rect box{(W - w) / 2, 0.12f * H, w, 96 * u};
    for (const Rect& control : clear) {
        if (control.width > 0 && box.Overlaps(control))
            box.y = Max(box.y, control.Bottom() + 8 * u);
    }
    return box;
}

void DrawOverlay(BattleLive& s) {
    const double t = BattleLive::Seconds();
    const float u = U();
    // Worked out before the strip because the strip's width depends on it.
    const Rect exit{W() - 4 - 54 * u, 2, 54 * u, 22 * u};
    if (Gui::Repainting()) {
        // The strip ends short of Exit, and its line shrinks to fit it on a narrow screen.
        const float room = (s.ExitShown() ? exit.x - 4 : W()) - 4;
        const Rect strip{2, 2, Min(420 * u, room), 16 * u};
        Gui::Fill(strip, {0, 0, 0, 0.35f});
        const std::string rtt = s.rttLast < 0 ? "-" : Format("{0:0}", s.rttLast);
        const std::string line = Format(
            "{0}  t {1:0}/{2:0}  fps {3:0} p95 {4:0}ms  seg {5}/{6}  margin {7:0.0}s  rtt "
            "{8}ms  stalls {9}",
            s.status, s.tPlay, s.rec.Duration(), s.avgFps, s.p95ms, s.arrive.size(), s.segCount,
            s.marginLast, rtt, s.stalls);
        TextStyle style = Style(10, false, Anchor::MiddleLeft);
        // Takes off a pixel at a time until the line fits or the letters reach the smallest size,
        // at which a long line may still be wider than the strip.
        while (style.size > SmallestStrip && Gui::TextSize(line, style).x > strip.width)
            --style.size;
        Gui::Label(strip, line, style, Colors::White);
    }
    // Where no HUD gives orders (a battle watched as a stream, or the HUD switched off), three
    // empty boxes hold its place along the bottom.
    if (!BattleFilm::BattleHudV2 || !s.contact) {
        // The limit leaves 12 pixels between the boxes on a narrow screen: on 320 each is a little
        // over 93 wide, with 8 pixels at either side.
        const float w = Min(120 * u, (W() - 40) / 3);
        const float h = 38 * u;
        const float y = H() - 6 - h;
        for (const float x : {8.0f, (W() - w) / 2, W() - 8 - w})
            Frame({x, y, w, h}, Edge());
    }
    // The banner needs the end of the film, a finished result and its hold together, and a
    // headline to show; a battle watched without contact gets none.
    if (BattleLive::EndNoIdle && s.contact && s.ended && s.resDone && s.endHoldOn &&
        !s.resHead.empty()) {
        const Rect box = ResultBanner(W(), H(), u, BattleOverlay::modeColumns);
        if (Gui::Repainting()) Gui::Fill(box, {0.04f, 0.08f, 0.13f, 0.88f});
        Frame(box, Edge());
        Gui::Label({box.x, box.y + 4 * u, box.width, 44 * u}, s.resHead,
                   Style(30, true, Anchor::MiddleCenter), s.resCol);
        Gui::Label({box.x + 10 * u, box.y + 50 * u, box.width - 20 * u, 42 * u}, s.resWhy,
                   Style(16, false, Anchor::MiddleCenter, true), Colors::White);
    }
    if (s.ExitShown()) {
        // Stands outside the repaint checks, since a button has to see pointer events too. After
        // Close the function returns at once and doesn't touch the session again.
        if (Gui::Button(exit, "Exit", Style(12, true))) {
            s.Close();
            return;
        }
    }
    // A negative fadeAt means no fade. The cover goes evenly from opaque to clear, so halfway
    // through FadeS it is at 0.5. It has the colour of the flat loading screen, from which the
    // film then emerges without a jump.
    if (s.fadeAt >= 0 && t - s.fadeAt < BattleLive::FadeS && Gui::Repainting()) {
        const float a = 1 - static_cast<float>((t - s.fadeAt) / BattleLive::FadeS);
        Gui::Fill({0, 0, W(), H()}, Ground.WithAlpha(a));
    }
}

}  // namespace Korvane::Battle::Director
