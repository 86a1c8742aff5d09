// The order panel as the game plays it: the fleet's doctrine in three parts (formation, fire
// style, stance), a "Retreat" button, the enemy's colours when the server tells them, and the
// fuse that burns down to the moment the turn's orders lock.
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "ui/kit/glass.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Indexed first by the part of the doctrine (Formation, Fire, Stance) and then by the choice 0..2,
// so the rows must stand in the order of those constants. DocSubs is read with the same two
// indices, and the second index goes to the server as the choice.
constexpr std::array<std::array<std::string_view, 3>, 3> DocNames{{
    {"Line Ahead", "Breakthrough", "Line / Turn Together"},
    {"Free", "Concentrate", "Focus"},
    {"Passive", "Defensive", "Aggressive"},
}};
constexpr std::array<std::array<std::string_view, 3>, 3> DocSubs{{
    {"Wake column, the head leads", "Two columns, in step", "Column and line abreast"},
    {"Every ship its best target", "2-3 ships per target", "One target for the most guns"},
    {"Keeps far away", "Holds the piercing range", "Closes, boarders hit bow / stern"},
}};
// One default for each part, in the same order: "Line / Turn Together", "Free" and "Defensive".
// DocValue falls back on them when neither the player nor the recording gives a value.
constexpr std::array DocDefaults{2, 0, 1};
constexpr int Formation = 0;
constexpr int Fire = 1;
constexpr int Stance = 2;
constexpr int Defensive = 1;
// Which of the server's [stance, formation, fire] belongs to each part.
constexpr std::array KnbSlot{1, 2, 0};

// The stance list has a fourth entry, the retreat, which the panel's own stance card lacks because
// a button of its own gives that order.
constexpr std::array<std::string_view, 4> EFlagSt{"Pas", "Def", "Agg", "Ret"};
constexpr std::array<std::string_view, 3> EFlagFm{"Lin", "Brk", "Trn"};
constexpr std::array<std::string_view, 3> EFlagFi{"Fre", "Con", "Foc"};

constexpr Color Rim{0.72f, 0.56f, 0.25f, 0.65f};

template <size_t N>
std::string_view Clamped(const std::array<std::string_view, N>& list, int i) {
    // The index comes from the server's message, so a number outside the list is drawn to the
    // nearest end: in a list of three, 7 reads the last entry and -1 the first.
    return list[std::clamp(i, 0, static_cast<int>(N) - 1)];
}

// A negative result means that the recording tells nothing of this part, which is so without fleet
// info and for values of 4 and up. DocValue then looks elsewhere.
int Recorded(int part, const RecFleetInfo* own) {
    if (!own) return -1;
    const int v = part == Formation ? own->dvForm : part == Fire ? own->dvFire : own->dvStance;
    return v >= 4 ? -1 : v;
}

// The four strips lie inside the rectangle and overlap at its corners, so the border takes no room
// beyond r.
void Frame(const Rect& r, float t, const Color& c) {
    Gui::Fill({r.x, r.y, r.width, t}, c);
    Gui::Fill({r.x, r.Bottom() - t, r.width, t}, c);
    Gui::Fill({r.x, r.y, t, r.height}, c);
    Gui::Fill({r.Right() - t, r.y, t, r.height}, c);
}

}  // namespace

// ---- The doctrine shown ----

const RecFleetInfo* BattleOverlay::OwnInfo(const RecFleetSet** set) const {
    // The set is handed out before the player's team is looked for, so a caller may get a set
    // together with a null fleet. DocValue needs the set's start time as well as the fleet's
    // values.
    const RecFleetSet* found = rec ? rec->FinfoAt(NowT()) : nullptr;
    if (set) *set = found;
    if (!found) return nullptr;
    for (const RecFleetInfo& info : found->list) {
        if (info.team == PlayerTeam) return &info;
    }
    return nullptr;
}

namespace {

// The player's choice stands until the server reports a turn begun after it.
int DocValue(int part, int local, double chosenT, const RecFleetInfo* own, const RecFleetSet* set) {
    // The start of the reported turn is weighed against the moment of the choice. A choice made at
    // 42 s outlives a set that began at 30 s, and gives way to one that began at 60 s if that one
    // records a value. Without this the button would jump back to the old order after a tap.
    const int recorded = Recorded(part, own);
    if (local >= 0 && (!set || recorded < 0 || set->t0 <= chosenT)) return local;
    return recorded >= 0 ? recorded : DocDefaults[part];
}

}  // namespace

int BattleOverlay::DocCur(int part, const RecFleetInfo* own, const RecFleetSet* set) const {
    const int local = part == Formation ? pForm : part == Fire ? pFire : pStance;
    // A retreating fleet has a stance above 2, for which the tables of names have no entry. It is
    // shown as Defensive here, and RetreatNow lights the "Retreat" button instead.
    const int v = DocValue(part, local, docT[part], own, set);
    return part == Stance && v > 2 ? Defensive : v;
}

bool BattleOverlay::RetreatNow(const RecFleetInfo* own, const RecFleetSet* set) const {
    // Asks DocValue and not DocCur, which would already have turned the retreat into Defensive.
    return DocValue(Stance, pStance, docT[Stance], own, set) == Retreat;
}

void BattleOverlay::SendDoc(int part, int choice) {
    (part == Formation ? pForm : part == Fire ? pFire : pStance) = choice;
    // Each part keeps its own time of choice, so a new fire style does not prolong an older choice
    // of formation against the server's report. NowT is the same clock by which OwnInfo finds the
    // set.
    docT[part] = NowT();
    sentAny = true;
    // The two parts that were not touched go out as -1, so one tap carries one choice.
    BattleLive::SendDoctrine(part == Formation ? choice : -1, part == Fire ? choice : -1,
                             part == Stance ? choice : -1);
}

std::string BattleOverlay::EnemyFlags(const std::array<int, 3>& flag) {
    // The flags come as stance, formation, fire, which is not the panel's order. {2, 0, 1} reads
    // "Enemy flags: Agg • Lin • Con".
    return "Enemy flags: " + std::string(Clamped(EFlagSt, flag[0])) + " • " +
           std::string(Clamped(EFlagFm, flag[1])) + " • " + std::string(Clamped(EFlagFi, flag[2]));
}

// ---- The panel ----

void BattleOverlay::DrawOrdersV3(float u, float left, float right) {
    const RecFleetSet* set = nullptr;
    const RecFleetInfo* own = OwnInfo(&set);
    const JsonValue* ctl = rec->CtlAt(NowT());
    const auto timer = BattleLive::TurnTimer();
    const bool locked = timer && timer->remSec <= LockS;
    // The rows of the open card do not ask whether the orders are locked, so closing the card here
    // is what stops a late choice from being sent.
    if (locked) openDd = -1;
    const float s = timer ? Smooth01(lockAnim) : 0;
    // The lock's animation dims the buttons from 1 to 0.42 and sinks them by 10 u. Halfway, at s =
    // 0.5, alpha is 0.71 and the slide 5 u.
    const float alpha = 1 - 0.58f * s;
    const float slide = 10 * u * s;

    const bool portrait = BattleOverlay::W() < BattleOverlay::H();
    const float bottom = BattleOverlay::H() - std::max(0.0f, Screen::SafeArea().y) - 6;
    // With a timer the buttons rise by 12 u: 8 u for the fuse bar and 4 u of gap above it.
    const float end = timer ? bottom - 12 * u : bottom;
    const float bh = portrait ? 60 * u : 62 * u;
    const float pw = (portrait ? 0.94f : 0.92f) * (right - left);
    const float px = left + ((right - left) - pw) / 2;
    // Side by side, three buttons share the width less two gaps of 6 u: at u = 1 a panel of 600
    // gives 196 each.
    const float bw = portrait ? pw : (pw - 12 * u) / 3;

    std::array<Rect, 3> at;
    for (int k = 0; k < 3; ++k) {
        if (portrait) {
            // Upright, the buttons are stacked with the last one lowest: at u = 1 their tops lie
            // 192, 126 and 60 above the end. While a card is open its button takes the lowest
            // place and the loop below skips the other two, which leaves room for the card.
            const int slot = openDd >= 0 ? 2 : k;
            at[k] = {px, end - bh - static_cast<float>(2 - slot) * (bh + 6 * u), bw, bh};
        } else {
            at[k] = {px + static_cast<float>(k) * (bw + 6 * u), end - bh, bw, bh};
        }
    }
    const float buttonsTop = portrait && openDd < 0 ? at[0].y : end - bh;

    // An empty result, as when the setting is off, hides the badges. The values are in the
    // server's order, so KnbSlot picks them: the formation button reads the second.
    const auto knb = KnbFuseUi() ? CtlInt3(ctl, "knb") : std::nullopt;
    for (int k = 0; k < 3; ++k) {
        if (portrait && openDd >= 0 && openDd != k) continue;
        const Rect r = at[k].Moved(0, slide);
        const int shown = DocCur(k, own, set);
        Hit(r);
        // The button stands before the test of the lock because the call also draws it; the other
        // way round, a locked panel would lose its buttons.
        if (DocBtn(r, DocCaps[k], DocNames[k][shown], DocSubs[k][shown], openDd == k, u, 19 * u,
                   alpha) &&
            !locked) {
            openDd = openDd == k ? -1 : k;
        }
        if (knb && Gui::Repainting()) DrawKnbBadge(r, (*knb)[KnbSlot[k]], alpha, u);
    }

    if (timer && Gui::Repainting()) {
        DrawFuseBar({px, bottom - 8 * u, pw, 8 * u},
                    FuseShare(timer->remSec, timer->decisionDurSec), locked, u);
    }

    const Rect retreat{px, buttonsTop - 6 * u - 38 * u, 128 * u, 38 * u};
    // The flags get what the row leaves beside "Retreat", up to 240 u. At 120 u or less they are
    // left out, both here and in the placing of the lock strip.
    const float flagsW = std::min(pw - 128 * u - 6 * u, 240 * u);
    if (openDd < 0) {
        Hit(retreat);
        controlsTop = retreat.y;
        const bool retreating = RetreatNow(own, set);
        // The button is a switch: a second tap, while the fleet retreats, orders Defensive. As
        // with the doctrine buttons, the lock is tested after the drawing.
        if (Btn(retreat, "Retreat", alpha, u, 17, retreating) && !locked)
            SendDoc(Stance, retreating ? Defensive : Retreat);
        const auto flag = KnbFuseUi() ? CtlInt3(ctl, "eflag") : std::nullopt;
        // A negative first flag hides the whole box, so Clamped does not turn it into "Pas".
        if (flag && (*flag)[0] >= 0 && flagsW > 120 * u && Gui::Repainting()) {
            const Rect box{retreat.Right() + 6 * u, retreat.Center().y - 14 * u, flagsW, 28 * u};
            const float line = std::max(1.0f, u);
            Gui::Fill(box, {0.11f, 0.09f, 0.06f, 0.78f});
            Gui::Fill({box.x, box.y, box.width, line}, {0.66f, 0.52f, 0.24f, 0.55f});
            Gui::Fill({box.x, box.Bottom() - line, box.width, line}, {0.66f, 0.52f, 0.24f, 0.55f});
            Gui::Label(box, EnemyFlags(*flag),
                       {.size = RoundToInt(12.5f * u), .anchor = Anchor::MiddleCenter},
                       {0.86f, 0.76f, 0.48f, 0.92f});
        }
        StopPursuit({px, retreat.y - 6 * u - bh, pw, bh}, u, ctl);
    } else {
        // Copied because a tap on a row resets openDd before the choice is sent for this part.
        const int k = openDd;
        const float rh = portrait ? 60 * u : 58 * u;
        // Three rows and four gaps of 4 u, above, between and below them: 196 upright at u = 1.
        // The card is 4 u wider than its button on both sides, so the rows line up with the
        // button.
        const float height = 3 * rh + 4 * 4 * u;
        const Rect card{at[k].x - 4 * u, at[k].y - 6 * u - height, bw + 8 * u, height};
        GlassUi::Panel(card, GlassUi::Navy.WithAlpha(0.86f), GlassUi::Gold, 10 * u);
        Hit(card);
        const int current = DocCur(k, own, set);
        for (int j = 0; j < 3; ++j) {
            const Rect row{card.x + 4 * u, card.y + 4 * u + static_cast<float>(j) * (rh + 4 * u),
                           bw, rh};
            if (DocBtn(row, "", DocNames[k][j], DocSubs[k][j], j == current, u, 20 * u, 1)) {
                openDd = -1;
                SendDoc(k, j);
                break;
            }
        }
    }

    // The strip stands on the row of "Retreat", beside it and the enemy's flags, so that the
    // doctrine it locks stays legible beneath.
    if (timer && s > 0.02f && Gui::Repainting()) {
        // The strip is centred on the panel unless that would cover the row's other items. At u =
        // 1 and a panel of 900, the centre would start it at 300, but the button and 240 of flags
        // reach to 380 with their gaps, so it starts there and keeps its 300 of width.
        const float beside = retreat.Right() + 6 * u + (flagsW > 120 * u ? flagsW + 6 * u : 0);
        const float sx = std::max(px + (pw - std::min(pw, 300 * u)) / 2, beside);
        const float sw = std::min(300 * u, px + pw - sx);
        DrawLockStrip({sx, retreat.Center().y - 13 * u, sw, 26 * u}, s, u);
    }
}

float BattleOverlay::FuseShare(double remSec, double decisionSec) {
    // The fuse burns out at the lock and not at the end of the turn: with 10 s left before the
    // lock out of 40 s for deciding, the share is 0.25. The clamp holds it at 0 once the lock has
    // passed.
    return static_cast<float>(std::clamp((remSec - LockS) / decisionSec, 0.0, 1.0));
}

bool BattleOverlay::KnbFuseUi() {
    return BattleLive::KnbFuseUi;
}

bool BattleOverlay::DocBtn(const Rect& r, std::string_view caption, std::string_view title,
                           std::string_view subtitle, bool active, float u, float titleSize,
                           float alpha) {
    BtnBg(r, active, 0.95f * alpha, u);
    // The painting belongs to the repaint event alone, while the tap is asked for on whichever
    // event comes.
    if (Gui::Repainting()) {
        TextColumn({r.x + 10 * u, r.y, r.width - 16 * u, r.height}, caption, title, subtitle,
                   active, GlassUi::Ice, u, titleSize, alpha);
    }
    return Gui::Tapped(r);
}

void BattleOverlay::DrawKnbBadge(const Rect& button, int value, float alpha, float u) {
    // Only the sign counts: above zero a green arrow up, below zero a red one down, and zero draws
    // nothing.
    if (value == 0) return;
    const Rect box{button.Right() - 5 * u - 20 * u, button.y + 4 * u, 20 * u, 18 * u};
    Gui::Fill(box, {0.04f, 0.06f, 0.09f, 0.72f * alpha});
    Gui::Label(box, value > 0 ? "▲" : "▼",
               {.size = RoundToInt(12 * u), .anchor = Anchor::MiddleCenter},
               value > 0 ? Color{0.22f, 0.92f, 0.36f, alpha} : Color{0.96f, 0.24f, 0.20f, alpha});
}

void BattleOverlay::DrawFuseBar(const Rect& r, float fraction, bool locked, float u) {
    const float line = std::max(1.0f, u);
    const float t = static_cast<float>(BattleOverlay::Unscaled());
    Gui::Fill(r, {0.11f, 0.08f, 0.06f, 0.88f});
    Gui::Fill({r.x, r.y, r.width, line}, Rim);
    Gui::Fill({r.x, r.Bottom() - line, r.width, line}, Rim);
    if (locked) {
        // A locked bar has no fuse left to show, so its whole inside pulses, with alpha between
        // 0.06 and 0.50.
        Gui::Fill(r.Inset(u), {0.76f, 0.58f, 0.22f, 0.28f + 0.22f * std::sin(6 * t)});
        return;
    }
    const float inner = (r.width - 2 * line) * fraction;
    // Less than half a pixel of fuse draws neither the body nor the spark.
    if (inner <= 0.5f) return;
    const Rect body{r.x + line, r.y + line, inner, r.height - 2 * line};
    Gui::Fill(body, {0.58f, 0.41f, 0.17f, 0.94f});
    // The glowing end is 28 u long, or the whole of the fuse once less than that remains, so it
    // does not stick out at the left.
    const float ember = std::min(28 * u, inner);
    Gui::Fill({body.Right() - ember, body.y, ember, body.height}, {0.98f, 0.52f, 0.10f, 0.96f});
    // The spark where the fuse is burning.
    const float k = 0.78f + 0.22f * std::sin(37 * t) * std::cos(23 * t);
    const Vec2 c{body.Right(), r.Center().y};
    const auto square = [&](float side, const Color& colour) {
        Gui::Fill({c.x - side / 2, c.y - side / 2, side, side}, colour);
    };
    // Painted from the largest to the smallest, so that the bright core stays on top. The flicker
    // k lies between 0.56 and 1 and sizes the two outer squares; the core keeps its size.
    square(13 * u * k, {0.98f, 0.24f, 0.06f, 0.42f});
    square(7.5f * u * k, {1, 0.8f, 0.18f, 0.92f});
    square(3.5f * u, {1, 0.98f, 0.86f, 1});
}

void BattleOverlay::DrawLockStrip(const Rect& r, float s, float u) {
    Gui::Fill(r, {0.06f, 0.08f, 0.11f, 0.9f * s});
    // The border's strength follows s like the ground and the text, so the strip fades in and out
    // as one piece.
    Frame(r, std::max(1.5f, 1.5f * u), {0.84f, 0.67f, 0.30f, 0.92f * s});
    Gui::Label(r, "ORDERS LOCKED • CALCULATING",
               {.size = RoundToInt(13.5f * u), .bold = true, .anchor = Anchor::MiddleCenter},
               {0.96f, 0.84f, 0.48f, s});
}

}  // namespace Korvane::Battle::Director
