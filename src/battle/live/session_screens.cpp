// What a live battle shows of its own: the preparation, in which the player answers the server's
// offer; the loading screen while the battle is set up; and over the film a status strip, the
// result banner, the Exit button and a fade-in. This file holds the glass look and picks the
// screen; the flat look, which the overlay over the film always takes, is in
// session_screens_classic.cpp.
#include "battle/live/session_screens.h"

#include "battle/live/battle_live.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "ui/kit/glass.h"
#include "ui/kit/settings.h"

#include <cmath>

namespace Korvane::Battle::Director {
namespace {

using namespace GlassUi;

// Picks one screen for the GUI event at hand and draws it. DrawSessionScreens tests the session's
// stage, calls the glass or the flat drawing, and then consumes the pointer, except over the film.
// The glass screens are laid out anew on each call from the screen size and the session's fields,
// and a pressed answer goes back through s.Choose. What lasts from frame to frame is the loading
// bar's position, speed and frame time, kept in the session. Answers, FitFleets, KindText and
// KindCol serve the flat look too, so both looks offer the same answers and count rows alike.
constexpr Color BarAmber{0.95f, 0.72f, 0.22f, 0.95f};
constexpr Color BarBlue{0.35f, 0.72f, 0.95f, 0.95f};
constexpr Color AttackTint{0.52f, 0.38f, 0.12f, 0.92f};
constexpr Color TrackFill{0.03f, 0.07f, 0.13f, 0.92f};
// Faint, because GlassProgress lays it on the track and then draws the fill over it.
constexpr Color MarkFill{0.62f, 0.46f, 0.12f, 0.30f};
constexpr Color SidePanelFill{0.03f, 0.07f, 0.13f, 0.62f};

// One row of the kind table: `wire` is the key, compared exactly and with case, and `label` and
// `color` make up the pill.
struct Kind {
    std::string_view wire;
    std::string_view label;
    Color color;
};
constexpr Kind Kinds[]{
    {"pirate", "Pirates", {0.62f, 0.14f, 0.12f, 0.92f}},
    {"navy", "Navy", {0.14f, 0.30f, 0.62f, 0.92f}},
    {"player", "Player", {0.16f, 0.52f, 0.28f, 0.92f}},
    {"neutral", "Neutral", {0.32f, 0.36f, 0.42f, 0.92f}},
};
// Kept out of Kinds because it is the fallback: KindOf gives it for any kind that the table
// doesn't hold.
constexpr Kind Merchants{"", "Merchants", {0.55f, 0.42f, 0.10f, 0.92f}};

// The returned reference, and the label view that KindText takes from it, stay valid for the whole
// run, since both the table and Merchants are constants at namespace scope.
const Kind& KindOf(std::string_view wire) {
    for (const Kind& kind : Kinds) {
        if (kind.wire == wire) return kind;
    }
    return Merchants;
}

float Width() {
    return static_cast<float>(Screen::Width());
}
float Height() {
    return static_cast<float>(Screen::Height());
}
// A square screen counts as landscape.
bool Portrait() {
    return Height() > Width();
}

std::string Ships(int count) {
    return Format("{0} {1}", count, count == 1 ? "ship" : "ships");
}

// Adds up ships, not fleets, so two fleets of 3 and 4 give 7; an empty side gives 0.
int TotalShips(const std::vector<PFleet>& side) {
    int total = 0;
    for (const PFleet& fleet : side)
        total += fleet.ships;
    return total;
}

std::string Capitalised(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127. Just the first byte changes.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// ---- Pieces ----

void GlassBackdrop(float a) {
    if (!Gui::Repainting()) return;
    const float w = Width();
    const float h = Height();
    Gui::Fill({0, 0, w, h}, {0.02f, 0.05f, 0.09f, a});
    const float b = 0.24f * Min(w, h);
    // Eight bands run inwards from each edge and darken it. Their strength falls with the square
    // of c: with a = 1 the outermost has c = 0.875 and an opacity of about 0.42, and the innermost
    // has c = 0 and can't be seen.
    for (int i = 0; i < 8; ++i) {
        const float c = 1 - (i + 1) / 8.0f;
        const Color band{0, 0, 0, Max(a, 0.5f) * 0.55f * c * c};
        const float at = b * i / 8;
        // One pixel more than the step between bands, so that fractional positions leave no bright
        // seam between neighbours.
        const float thick = b / 8 + 1;
        Gui::Fill({0, at, w, thick}, band);
        Gui::Fill({0, h - at - thick, w, thick}, band);
        Gui::Fill({at, 0, thick, h}, band);
        Gui::Fill({w - at - thick, 0, thick, h}, band);
    }
}

// Draws a bar in one of two ways. With `sweep` a block runs through the track and `frac` is
// ignored; otherwise the left `frac` of the track is filled and a sheen passes over it. `mark` is
// the share at the right end that is tinted beneath either.
void GlassProgress(const Rect& track, float frac, Color color, bool sweep, float mark) {
    if (!Gui::Repainting()) return;
    const float dp = Dp();
    Pill(track, TrackFill, GoldDim, false);
    const Rect inner{track.x + 3 * dp, track.y + 3 * dp, track.width - 6 * dp,
                     track.height - 6 * dp};
    // Too small a bar keeps its empty track, as the widths below would come out as nothing or
    // negative.
    if (inner.width < 4 || inner.height < 2) return;
    if (mark > 0.001f) {
        const float width = mark * inner.width;
        Pill({inner.x + inner.width - width, inner.y, width, inner.height}, MarkFill, MarkFill,
             false);
    }
    const double t = BattleLive::Seconds();
    if (sweep) {
        const float block = 0.34f * inner.width;
        // One pass takes 1.25 s. The block starts wholly left of the track and ends wholly right
        // of it: for an inner width of 100 the block is 34 wide and x runs from -34 to 100. The
        // two lines below clip it to the track, so it slides in and out at the ends.
        const float x =
            inner.x + static_cast<float>(Fraction(t * 0.8)) * (inner.width + block) - block;
        const float left = Max(x, inner.x);
        const float right = Min(x + block, inner.x + inner.width);
        if (right - left >= 2) Gui::Fill({left, inner.y, right - left, inner.height}, color);
        return;
    }
    if (inner.width * frac < 1) return;
    // The fill is at least as wide as it is high, so that the pill keeps its shape. On a bar of
    // 200 by 20, a share of 5 % is 10 wide but is drawn 20 wide; a share under one pixel was
    // already left out above.
    const float filled = Max(inner.width * frac, Min(inner.height, inner.width));
    Pill({inner.x, inner.y, filled, inner.height}, color, color, false);
    const float sheen = Max(1.6f * inner.height, 14 * dp);
    // The sheen starts at -0.3 of the filled width and runs to 1.3 in about 2.9 s. Past 1.0 the
    // clipped right end lies left of the left one and nothing is drawn, which makes a pause
    // between passes.
    const float at = filled * static_cast<float>(std::fmod(t * 0.55, 1.6) - 0.3);
    const float left = Max(inner.x + at, inner.x);
    const float right = Min(inner.x + at + sheen, inner.x + filled);
    if (right > left) Gui::Fill({left, inner.y, right - left, inner.height}, {1, 1, 1, 0.2f});
}

// The fleets of one side, as many rows as the card has room for.
void GlassSide(const Rect& r, std::string_view title, const std::vector<PFleet>& side, bool own) {
    const float dp = Dp();
    Card(r, CardA);
    const Rect head{r.x + 12 * dp, r.y + 8 * dp, r.width - 24 * dp, 28 * dp};
    Txt(head, title, 17 * dp, own ? SelGold : TitleGold, Anchor::MiddleLeft, true);
    Txt(head, Ships(TotalShips(side)), 14 * dp, Amber, Anchor::MiddleRight, false);
    Hair(r, r.y + 40 * dp);
    const float top = r.y + 46 * dp;
    const float rowH = 52 * dp;
    if (side.empty()) {
        Txt({head.x, top, head.width, rowH}, "-", 15 * dp, Colors::White, Anchor::UpperLeft);
        return;
    }
    // The rows get the height from `top` down to 12 dp above the card's foot. With 260 dp of card
    // that is 202 dp, room for three rows of 52 dp.
    const auto [shown, more] =
        FitFleets(static_cast<int>(side.size()), r.y + r.height - top - 12 * dp, rowH);
    for (int i = 0; i < shown; ++i) {
        const PFleet& fleet = side[i];
        const float y = top + i * rowH;
        if (i > 0) Hair(r, y);
        Txt({head.x, y + 2 * dp, head.width, 22 * dp}, fleet.name, 15 * dp, Colors::White,
            Anchor::MiddleLeft, true);
        const Kind& kind = KindOf(fleet.kind);
        const Rect pill{head.x, y + 25 * dp, 96 * dp, 22 * dp};
        Pill(pill, kind.color, GoldDim, false);
        Txt(pill, kind.label, 12 * dp, Colors::White, Anchor::MiddleCenter, true);
        const std::string about =
            (fleet.cult.empty() ? "" : Capitalised(fleet.cult) + "  ·  ") + Ships(fleet.ships);
        Txt({pill.x + pill.width + 8 * dp, pill.y, head.width - pill.width - 8 * dp, pill.height},
            about, 13 * dp, Ice, Anchor::MiddleLeft, false);
    }
    // The count takes the row after the last fleet shown; FitFleets has left it free.
    if (more > 0) {
        const float y = top + shown * rowH;
        Txt({head.x, y, head.width, rowH}, Format("+{0} more fleets", more), 14 * dp, Ice,
            Anchor::MiddleLeft, false);
    }
}

// Stacked, or in one centred row. The answer that fights is tinted.
void DrawAnswers(BattleLive& s, const Rect& area, bool stacked, bool enabled, float maxWidth) {
    // Once closeAt is set the buttons are gone, but AnswersHeight doesn't look at it, so the rest
    // of the screen keeps its place.
    if (s.closeAt >= 0) return;
    const float dp = Dp();
    const std::vector<Answer> answers = Answers(s);
    const float h = 58 * dp;
    const float gap = 10 * dp;
    const int count = static_cast<int>(answers.size());
    // In a row the answers share the width evenly up to maxWidth. With 1000 of width, dp = 1, two
    // answers and a limit of 380, each could have 495 but gets 380; the row is 770 wide and starts
    // 115 in. Answers gives at least one entry, so the division holds.
    const float width =
        stacked ? area.width : Min(maxWidth, (area.width - gap * (count - 1)) / count);
    const float rowWidth = width * count + gap * (count - 1);
    for (int i = 0; i < count; ++i) {
        const Rect r = stacked ? Rect{area.x, area.y + i * (h + gap), width, h}
                               : Rect{area.x + (area.width - rowWidth) / 2 + i * (width + gap),
                                      area.y, width, h};
        // Code 1 is the attacker's "Attack" as well as the defender's "Fight".
        const bool fight = answers[i].code == 1;
        if (PillBtn(r, answers[i].text, 17 * dp, enabled,
                    fight ? std::optional(AttackTint) : std::nullopt)) {
            // A press ends the loop, so one event sends at most one answer.
            s.Choose(answers[i].code);
            return;
        }
    }
}

// Must use the same 58 dp height and 10 dp gap as DrawAnswers, since callers reserve this space
// before the buttons are drawn. Two stacked answers take 126 dp.
float AnswersHeight(const BattleLive& s, bool stacked) {
    const float dp = Dp();
    const int count = static_cast<int>(Answers(s).size());
    return stacked ? count * 58 * dp + (count - 1) * 10 * dp : 58 * dp;
}

// ---- Screens ----

void DrawPrepGlass(BattleLive& s) {
    const float dp = Dp();
    const double t = BattleLive::Seconds();
    GlassBackdrop(1);
    const Rect safe = SafeBounds();
    const Rect r{safe.x + 14 * dp, safe.y + 14 * dp, safe.width - 28 * dp, safe.height - 28 * dp};
    const bool portrait = Portrait();
    Txt({r.x, r.y, r.width, 34 * dp}, "Battle preparation", 25 * dp, TitleGold,
        Anchor::MiddleCenter, true);
    float y = r.y + 36 * dp;
    const float headH = (portrait ? 48 : 28) * dp;
    Txt({r.x, y, r.width, headH}, s.HeadLine(), 16 * dp, Ice, Anchor::MiddleCenter, true, true);
    y += headH + 6 * dp;

    // The preparation starts at preEnd - preTotal, and its first preWin seconds are for answering.
    // With preEnd = 100, preTotal = 60 and preWin = 20 it starts at 40 and answers close at 60.
    const double dialogueEnd = s.preEnd - s.preTotal + s.preWin;
    // The bar drains towards the left, so the time for answering is its right end. In the example
    // above the mark covers the right third, and the fill's edge reaches the mark's left end just
    // as answering closes. The division needs preTotal above 0, which DrawSessionScreens checks
    // before it comes here.
    const float mark = Clamp01(static_cast<float>(s.preWin / s.preTotal));
    Txt({r.x, y, r.width, 20 * dp}, "Final preparation", 13 * dp, Amber, Anchor::MiddleLeft, true);
    if (mark > 0) {
        Txt({r.x + r.width * (1 - mark), y, r.width * mark, 20 * dp}, "Dialogue", 13 * dp, Amber,
            Anchor::MiddleRight, true);
    }
    y += 22 * dp;
    const Rect bar{r.x, y, r.width, 28 * dp};
    const float left = Clamp01(static_cast<float>((s.preEnd - t) / s.preTotal));
    GlassProgress(bar, left, t < dialogueEnd ? BarAmber : BarBlue, false, mark);
    // Rounded up, so that 0.2 s still reads as 1 and 0 appears when the time is over.
    Txt(bar, Format("{0} s", CeilToInt(Max(0.0, s.preEnd - t))), 16 * dp, Colors::White,
        Anchor::MiddleCenter, true);
    y += bar.height + 12 * dp;

    const float answersH = AnswersHeight(s, portrait);
    // The foot of the screen is laid out upwards: the answers, the 30 dp message above them, then
    // this line. The side cards take what is left between it and y, and the floor of 60 dp below
    // keeps their height from going negative on a short screen.
    const float bottom = r.y + r.height - answersH - 30 * dp - 8 * dp;
    const float free = Max(60 * dp, bottom - y - 8 * dp);
    // sidesA is the player's own side in either role, so the role decides which box it goes in.
    // Attackers stay left or on top, and `own` moves with the player.
    const bool attacks = s.preRole == Wire::BattlePrep::Attacks;
    const std::string attackers = attacks ? "Attackers  (you)" : "Attackers";
    const std::string defenders = attacks ? "Defenders" : "Defenders  (you)";
    const std::vector<PFleet>& attackerSide = attacks ? s.sidesA : s.sidesB;
    const std::vector<PFleet>& defenderSide = attacks ? s.sidesB : s.sidesA;
    if (portrait) {
        const float h = (free - 10 * dp) / 2;
        GlassSide({r.x, y, r.width, h}, attackers, attackerSide, attacks);
        GlassSide({r.x, y + h + 10 * dp, r.width, h}, defenders, defenderSide, !attacks);
    } else {
        const float w = (r.width - 10 * dp) / 2;
        GlassSide({r.x, y, w, free}, attackers, attackerSide, attacks);
        GlassSide({r.x + w + 10 * dp, y, w, free}, defenders, defenderSide, !attacks);
    }

    // Stays empty once closeAt is set, in step with DrawAnswers, which then shows no buttons.
    std::string message;
    if (s.closeAt < 0) {
        message = s.choiceMade ? "Your answer: " + s.ChosenText() +
                                     ". The battle starts when the timer ends."
                  : t < dialogueEnd ? Format("Decide: {0} s", CeilToInt(dialogueEnd - t))
                                    : "The battle starts when the timer ends.";
    }
    const float my = r.y + r.height - answersH - 30 * dp - 4 * dp;
    Txt({r.x, my, r.width, 30 * dp}, message, 15 * dp, s.choiceMade ? OkGreen : Cream,
        Anchor::MiddleCenter, true);
    DrawAnswers(s, {r.x, r.y + r.height - answersH, r.width, answersH}, portrait,
                t < dialogueEnd && !s.choiceMade, 380 * dp);
}

// The short form of the offer, for when there is no preparation window or no total time. It counts
// preWin seconds from preAt, and the buttons depend on choiceMade alone, not on the countdown.
void DrawDialogGlass(BattleLive& s) {
    const float dp = Dp();
    const double t = BattleLive::Seconds();
    GlassBackdrop(0.66f);
    const float width = Min(560 * dp, Width() - 32 * dp);
    const float answersH = AnswersHeight(s, true);
    // The terms are, from the top: margin, headline, gap, bar, gap, answers, margin. They must
    // agree with the offsets used below, such as the bar's 72 dp, which is 64 + 8. With two
    // answers the card is 266 dp high.
    const float height = 16 * dp + 64 * dp + 8 * dp + 24 * dp + 12 * dp + answersH + 16 * dp;
    const Rect card{(Width() - width) / 2, (Height() - height) / 2, width, height};
    Card(card, 0.8f);
    const Rect inner{card.x + 16 * dp, card.y + 16 * dp, card.width - 32 * dp, 0};
    Txt({inner.x, inner.y, inner.width, 64 * dp}, s.HeadLine(), 17 * dp, TitleGold,
        Anchor::MiddleCenter, true, true);
    const Rect bar{inner.x, inner.y + 72 * dp, inner.width, 24 * dp};
    const double d = Max(0.0, s.preAt + s.preWin - t);
    // Guards the division when there is no time to answer; the bar is then empty.
    GlassProgress(bar, s.preWin <= 0 ? 0 : static_cast<float>(d / s.preWin), BarAmber, false, 0);
    Txt(bar, s.choiceMade ? "Waiting..." : Format("Decide: {0} s", CeilToInt(d)), 14 * dp,
        Colors::White, Anchor::MiddleCenter, true);
    DrawAnswers(s, {inner.x, bar.y + bar.height + 12 * dp, inner.width, answersH}, true,
                !s.choiceMade, inner.width);
}

std::string Dots(std::string text) {
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text +
           std::string(static_cast<size_t>(static_cast<int64_t>(BattleLive::Seconds() * 2.5) % 4),
                       '.');
}

// A summary of a side: the ship total counts all its fleets, but the name and the kind are those
// of the first. A side of four reads as the first name and "+3 more".
void SidePanel(const Rect& r, std::string_view title, const std::vector<PFleet>& side, bool own) {
    const float dp = Dp();
    Panel(r, SidePanelFill, Gold.WithAlpha(0.55f), 8 * dp, false);
    const Rect line{r.x + 10 * dp, r.y + 6 * dp, r.width - 20 * dp, 22 * dp};
    Txt(line, title, 15 * dp, own ? SelGold : TitleGold, Anchor::MiddleLeft, true);
    Txt(line, Ships(TotalShips(side)), 13 * dp, Amber, Anchor::MiddleRight, false);
    std::string first = "-";
    if (!side.empty()) {
        first = side[0].name;
        if (side.size() > 1) first += Format("  +{0} more", side.size() - 1);
    }
    Txt({line.x, line.y + 22 * dp, line.width, 20 * dp}, first, 14 * dp, Colors::White,
        Anchor::MiddleLeft, false);
    // Below here side[0] is read, which an empty side doesn't have.
    if (side.empty()) return;
    const Kind& kind = KindOf(side[0].kind);
    const Rect pill{line.x, line.y + 46 * dp, 92 * dp, 20 * dp};
    Pill(pill, kind.color, GoldDim, false);
    Txt(pill, kind.label, 12 * dp, Colors::White, Anchor::MiddleCenter, true);
}

void DrawLoadingGlass(BattleLive& s) {
    const float dp = Dp();
    const double t = BattleLive::Seconds();
    GlassBackdrop(1);
    const bool prepared = s.preId >= 0;
    // The side panels need a preparation and at least one fleet on either side; without them the
    // card is lower.
    const bool tall = prepared && (!s.sidesA.empty() || !s.sidesB.empty());
    const float width = Min(600 * dp, Width() - 32 * dp);
    const float height = (tall ? 270 : 176) * dp;
    const Rect card{(Width() - width) / 2, (Height() - height) / 2, width, height};
    Card(card, 0.8f);
    const Rect inner{card.x + 16 * dp, card.y + 16 * dp, card.width - 32 * dp,
                     card.height - 32 * dp};
    Txt({inner.x, inner.y, inner.width, 32 * dp}, "Preparing the battle", 24 * dp, TitleGold,
        Anchor::MiddleCenter, true);
    const std::string line = !prepared ? s.status
                                       : (s.notice.empty() ? "" : s.notice + "  ") +
                                             "The ships are moving into battle positions";
    Txt({inner.x, inner.y + 40 * dp, inner.width, 24 * dp}, Dots(line), 15 * dp, Ice,
        Anchor::MiddleCenter, false);
    if (tall) {
        const float w = (inner.width - 12 * dp) / 2;
        const float y = inner.y + 74 * dp;
        SidePanel({inner.x, y, w, 78 * dp}, "Your side", s.sidesA, true);
        SidePanel({inner.x + w + 12 * dp, y, w, 78 * dp}, "The foe", s.sidesB, false);
    }

    // The stages set where the bar heads: 0.12 while waiting for the go, 0.45 until the battle is
    // built, then from 0.75 to 1 over LoadMin seconds from loadAt. With a LoadMin of 4, one second
    // in gives 0.8125.
    const float target =
        !s.goRecv && !s.built ? 0.12f
        : !s.built            ? 0.45f
                   : 0.75f + 0.25f * Clamp01(static_cast<float>((t - s.loadAt) / s.LoadMin()));
    // The bar moves on repaints alone. This function runs for other GUI events too, and stepping
    // on those would tie the speed to the input.
    if (Gui::Repainting()) {
        const double real = BattleLive::Seconds();
        // The first frame has no predecessor and counts as 16 ms. The limit of 0.1 s keeps a long
        // hitch from throwing the bar forward.
        const float dt =
            s.loadFrameT < 0 ? 0.016f : static_cast<float>(Min(0.1, real - s.loadFrameT));
        s.loadFrameT = real;
        // Critically damped towards the target, and never back.
        const float omega = 2 / 0.35f;
        const float x = omega * dt;
        const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = s.loadShown - target;
        const float temp = (s.loadVel + omega * change) * dt;
        // `temp` has to be taken from the old speed before this line changes it, as the position
        // below uses it too.
        s.loadVel = (s.loadVel - omega * temp) * decay;
        s.loadShown = Max(s.loadShown, target + (change + temp) * decay);
    }
    const Rect bar{inner.x, inner.y + inner.height - 24 * dp, inner.width, 24 * dp};
    // Without a preparation the bar sweeps until the battle is built, and loadShown moves on
    // unseen.
    GlassProgress(bar, s.loadShown, BarAmber, !prepared && !s.built, 0);
}

bool GlassOn() {
    return BattleLive::GlassPrep && GameSettings::MuBattleGlass;
}

}  // namespace

// Gives one or two answers; the flat dialogue has places for no more than two. "Fight" comes last
// for a defender, so it keeps its place at the foot of a stack whether or not there is an offer. A
// cost below 1 reads as "free".
std::vector<Answer> Answers(const BattleLive& s) {
    if (s.preRole == Wire::BattlePrep::Attacks) return {{"Attack", 1}, {"Cancel", 3}};
    std::vector<Answer> answers;
    if (s.preOffer) {
        const std::string price = s.preCost < 1 ? "free" : Format("{0} gold", s.preCost);
        answers.push_back({Format("Pay off  ({0}% chance, {1})", s.prePct, price), 2});
    }
    answers.push_back({"Fight", 1});
    return answers;
}

// Five fleets in a space of three rows give {2, 3}: two fleets and a row for the other three. At
// least one row is assumed however small the space, so three fleets in a single row give {0, 3},
// the count alone. rowHeight must be above 0.
FleetRows FitFleets(int fleets, float space, float rowHeight) {
    const int rows = Max(1, FloorToInt(space / rowHeight));
    if (fleets <= rows) return {fleets, 0};
    return {rows - 1, fleets - rows + 1};
}

std::string_view KindText(std::string_view kind) {
    return KindOf(kind).label;
}

Color KindCol(std::string_view kind) {
    return KindOf(kind).color;
}

void DrawSessionScreens() {
    BattleLive* session = BattleLive::I.get();
    if (!session) return;
    BattleLive& s = *session;
    const double t = BattleLive::Seconds();
    const bool glass = GlassOn();
    const auto loading = [&] { glass ? DrawLoadingGlass(s) : DrawLoadingClassic(s); };
    // The offer stands until the go arrives or the battle is built; after that the next case shows
    // the loading screen until the film plays.
    if (s.contact && s.preId >= 0 && !s.goRecv && !s.built) {
        // The preparation screens divide by preTotal, so without a positive total the dialogue is
        // used.
        if (BattleLive::PrepWindow && s.preTotal > 0) {
            glass ? DrawPrepGlass(s) : DrawPrep(s);
        } else {
            glass ? DrawDialogGlass(s) : DrawDialog(s);
        }
        // Comes after the drawing, so that the answer buttons see the pointer first and whatever
        // handles the event later doesn't.
        Gui::ConsumePointer();
    } else if (s.contact && s.preId >= 0 && (!s.built || !s.playing)) {
        loading();
        Gui::ConsumePointer();
    } else if (s.contact && s.preId < 0 && !s.built) {
        // A battle that is built within 0.6 s shows no loading screen, which would just flash up.
        // The pointer is consumed during the wait all the same.
        if (t - s.startReal >= 0.6) loading();
        Gui::ConsumePointer();
    } else {
        // The pointer isn't consumed here, so controls other than Exit can still get it while the
        // film runs.
        DrawOverlay(s);
    }
}

}  // namespace Korvane::Battle::Director
