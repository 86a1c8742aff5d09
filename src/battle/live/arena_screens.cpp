// The arena's two screens: the choice of a scenario, in pages of cards, and the debrief after the
// battle. Both cover the whole display while the mode is on and no battle is shown.
#include "battle/live/arena_mode.h"

#include "battle/live/battle_live.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "ui/kit/glass.h"

#include <cmath>

namespace Korvane::ArenaMode {
namespace {

using namespace GlassUi;

constexpr Color FillGreen{0.12f, 0.4f, 0.24f, 0.92f};
constexpr Color FillBlue{0.1f, 0.2f, 0.34f, 0.92f};
constexpr Color FillBrown{0.36f, 0.26f, 0.12f, 0.92f};
constexpr Color EnemyTint{1, 0.8f, 0.76f, 1};
constexpr Color Ground{0.03f, 0.06f, 0.11f, 1};
// Cards must hold at least this many entries: the card loop, the page clamp and the debrief's
// fallback name all index that table up to this bound.
constexpr int CardCount = 6;

float W() {
    return static_cast<float>(Screen::Width());
}
float H() {
    return static_cast<float>(Screen::Height());
}
bool Portrait() {
    return W() < H();
}
// Dp48 follows the display's density, so a button keeps a size that a finger can hit even where 44
// dp would come out smaller.
float Bh() {
    return Max(Dp48(), 44 * Dp());
}

// The header with the way back to the world; -1 when the player took it.
float DrawHeaderG(std::string_view title, std::string_view sub) {
    const float dp = Dp();
    const float m = 12 * dp;
    const float cw = W() - 24 * dp;
    const bool portrait = Portrait();
    // The landscape cap of 28% leaves the middle free for the title. On a display 800 wide with dp
    // at 1 the button is 224 wide instead of 250, and the title keeps 316 between two insets of
    // 242.
    const float bw = Min(portrait ? 210 * dp : 250 * dp, portrait ? cw : 0.28f * W());
    if (PillBtn({m, m, bw, Bh()}, portrait ? "Open World" : "Enter Open-World MMO", 14 * dp, true,
                FillBlue)) {
        // The caller must test for the negative value and stop, or it would go on laying out a
        // screen that the player has just left.
        Leave();
        return -1;
    }
    float y = m + Bh() + 6 * dp;
    if (portrait) {
        Txt({m, y, cw, 34 * dp}, title, 24 * dp, TitleGold, Anchor::MiddleCenter, true);
        y += 36 * dp;
    } else {
        // The same inset on both sides centres the title on the display, not on the space beside
        // the button.
        const float x = m + bw + 6 * dp;
        Txt({x, m, W() - 2 * x, Bh()}, title, 24 * dp, TitleGold, Anchor::MiddleCenter, true);
    }
    // The subtitle may wrap, so its measured height decides where the rule and the content below
    // it begin.
    const float h = TextH(sub, 13 * dp, cw);
    Txt({m, y, cw, h + 2 * dp}, sub, 13 * dp, Ice, Anchor::UpperCenter, false, true);
    y += h + 6 * dp;
    Hair({m, y, cw, 1}, y);
    return y + 4 * dp;
}

// Draws the card with index `i`, counted from 0, whereas the printed number, I.sel and Launch
// count from 1. The text runs down from the rule and the button is placed up from the lower edge;
// the four paragraphs share what lies between.
void DrawCardG(const Rect& r, int i) {
    const float dp = Dp();
    const Card& c = Cards[i];
    GlassUi::Card(r, 0.92f);
    Txt({r.x + 12 * dp, r.y + 9.6f * dp, r.width - 24 * dp, 24 * dp},
        Format("{0}. {1}", i + 1, c.name), 18 * dp, TitleGold, Anchor::MiddleLeft, true);
    const Rect size{r.x + 12 * dp, r.y + 35.6f * dp, Min(r.width - 24 * dp, 120 * dp), 20 * dp};
    Pill(size, {0.1f, 0.16f, 0.26f, 0.9f}, Gold.WithAlpha(0.6f));
    Txt(size, c.size, 12 * dp, Amber, Anchor::MiddleCenter, true);
    Hair(r, r.y + 61.6f * dp);

    const float by = r.y + r.height - 9.6f * dp - Bh();
    const float ty = r.y + 66.6f * dp;
    // The floor of 20 dp keeps the scale below positive on a card too short for both the text and
    // the button.
    const float room = Max(20 * dp, by - 6 * dp - ty);
    const float width = r.width - 24 * dp;
    struct Line {
        std::string text;
        Color color;
        bool bold;
    };
    const Line lines[]{{Format("Forces: {0}", c.ours), Colors::White, false},
                       {Format("Enemy: {0}", c.theirs), EnemyTint, false},
                       {Format("Wind: {0}", c.situation), Ice, false},
                       {Format("Objective: {0}", c.objective), Amber, true}};
    float heights[4];
    float sum = 0;
    // All four heights are needed before the first paragraph can be drawn, because the scale
    // depends on their sum.
    for (int k = 0; k < 4; ++k)
        sum += heights[k] = TextH(lines[k].text, 13 * dp, width) + 3 * dp;
    // Too much text squeezes the boxes and leaves the font as it is: with 200 needed and 150 of
    // room, each box gets 0.75 of its height, and the last one still ends above the button.
    const float scale = sum > room ? room / sum : 1;
    float y = ty;
    for (int k = 0; k < 4; ++k) {
        Txt({r.x + 12 * dp, y, width, heights[k] * scale}, lines[k].text, 13 * dp, lines[k].color,
            Anchor::UpperLeft, lines[k].bold, true);
        y += heights[k] * scale;
    }
    // While a launch is pending the buttons of all cards are off, so no second one can be started
    // from here; the chosen card alone says that it is connecting.
    const bool launching = I.st == St::Launch;
    const std::string label = launching && I.sel == i + 1 ? "Connecting..." : "Launch Battle";
    if (PillBtn({r.x + 12 * dp, by, width, Bh()}, label, 16 * dp, !launching, FillGreen)) {
        Launch(i + 1);
    }
}

// The header fixes the top of the cards, the pager and a possible message fix their bottom, and
// the cards get the rest. I.page holds the index of the first card shown, not the number of a
// page.
void DrawSelectG() {
    const float dp = Dp();
    const float y0 = DrawHeaderG("Tactical Battle Arena",
                                 "Six battle scenarios. You are the admiral: Maneuver, Fire, Ammo, "
                                 "tap an enemy to focus fire.");
    if (y0 < 0) return;
    const float fy = H() - 12 * dp - Bh();
    float cb = fy - 10 * dp;
    std::string message = I.msg;
    Color tone = Amber;
    // A message that is already set takes precedence over the notice about connecting.
    if (message.empty() && I.st == St::Launch) {
        message = Format("Connecting to the battle server... ({0})", Cards[I.sel - 1].name);
        tone = Ice;
    }
    if (!message.empty()) {
        cb -= 26 * dp;
        Txt({12 * dp, cb + 2 * dp, W() - 24 * dp, 26 * dp}, message, 14 * dp, tone,
            Anchor::MiddleCenter, false);
    }
    // Three columns need 240 dp each beside 24 dp of margins and 20 dp of gaps, which takes a
    // width of 764 dp; a narrower landscape display gets two.
    const int n = Portrait() ? 1 : (W() - 24 * dp - 20 * dp) / 3 >= 240 * dp ? 3 : 2;
    // Rounding down to a multiple of n realigns the page when the number of columns changes: index
    // 4 from a single column becomes 3 with three columns, so that card stays in view.
    I.page = Clamp(I.page, 0, CardCount - 1) / n * n;
    const float cw = (W() - 24 * dp - 10 * dp * (n - 1)) / n;
    for (int k = 0; k < n && I.page + k < CardCount; ++k) {
        DrawCardG({12 * dp + (cw + 10 * dp) * k, y0, cw, Max(60 * dp, cb - y0)}, I.page + k);
    }
    const float pw = Min(W() - 24 * dp, 640 * dp);
    const float x0 = (W() - pw) / 2;
    // The 110 dp are the counter's 90 and a gap of 10 on either side of it.
    const float bw = (pw - 110 * dp) / 2;
    // The cards are already drawn by now, so a turned page shows at the next draw.
    if (PillBtn({x0, fy, bw, Bh()}, "‹ Previous", 15 * dp, I.page > 0)) {
        I.page = Max(0, I.page - n);
    }
    // With three columns and I.page at 3 this reads "2 / 2": 3 / 3 + 1 for the page, and (6 + 2) /
    // 3, rounded down, for the total.
    Txt({x0 + bw + 10 * dp, fy, 90 * dp, Bh()},
        Format("{0} / {1}", I.page / n + 1, (CardCount + n - 1) / n), 15 * dp, Ice,
        Anchor::MiddleCenter, true);
    if (PillBtn({x0 + bw + 110 * dp, fy, bw, Bh()}, "Next ›", 15 * dp, I.page + n < CardCount)) {
        I.page = Min(CardCount - 1, I.page + n);
    }
}

void DrawDebriefG() {
    const float dp = Dp();
    const float m = 14 * dp;
    const float cw = W() - 28 * dp;
    const float gap = 8 * dp;
    const bool portrait = Portrait();
    const auto& res = I.res;
    const bool drill = I.sel == Drill;
    const bool done = res && res->accomplished;
    const std::string title = !res    ? "BATTLE NOT FINISHED"
                              : drill ? (done ? "DRILL COMPLETE" : "SQUADRON LOST")
                                      : (done ? "MISSION ACCOMPLISHED" : "MISSION FAILED");
    const Color tone = !res ? Amber : done ? OkGreen : NoRed;
    Txt({m, m, cw, 38 * dp}, title, 30 * dp, tone, Anchor::MiddleCenter, true);
    // Without a result the name comes from the table, and the clamp keeps the index inside it
    // whatever I.sel holds.
    const std::string name =
        res ? res->name : std::string(Cards[Clamp(I.sel, 1, CardCount) - 1].name);
    Txt({m, m + 40 * dp, cw, 24 * dp}, Format("Scenario {0}: {1}", I.sel, name), 15 * dp, Ice,
        Anchor::MiddleCenter, false);
    const float hy = m + 66 * dp;
    Hair({m, hy, cw, 1}, hy);
    const float y1 = hy + gap;
    const float bt = H() - m - (portrait ? 2 * gap + 3 * Bh() : Bh());
    // The card reaches down to the buttons, whatever it holds.
    const float ch = Max(60 * dp, bt - y1 - gap);
    GlassUi::Card({m, y1, cw, ch}, 0.88f);
    const float ix = m + 12 * dp;
    const float iw = cw - 24 * dp;
    float e = y1 + 12 * dp;

    if (res) {
        // Both parts are cut, not rounded, so 125.9 seconds read 2:05 and the seconds can't reach
        // 60.
        const int minutes = static_cast<int>(res->durationS / 60);
        const int seconds = static_cast<int>(std::fmod(res->durationS, 60));
        struct Line {
            std::string text;
            Color color;
            bool bold;
        };
        const Line lines[]{{"Objective: " + res->objective, Amber, false},
                           {"Result: " + res->outcome, tone, true},
                           {Format("Battle time {0}:{1:00}   ·   turns {2}{3}", minutes, seconds,
                                   I0(res->turns), res->enemyFled ? "   ·   the enemy fled" : ""),
                            Ice, false}};
        for (const Line& line : lines) {
            // Measured in the weight it is drawn in, since bold text is wider and may wrap sooner.
            const float h = TextH(line.text, 14 * dp, iw, line.bold) + 3 * dp;
            Txt({ix, e, iw, h}, line.text, 14 * dp, line.color, Anchor::UpperLeft, line.bold, true);
            e += h;
        }
        const float top = e + 6 * dp;
        const auto damage = [](const Wire::DebriefDamage& d) {
            return Format("Hull {0}\nRigging {1}\nCrew {2}", I0(d.hull), I0(d.rig), I0(d.crew));
        };
        const std::string labels[]{"Your fleet", "Enemy fleet", "Damage dealt", "Damage taken"};
        const std::string contents[]{Fleet(res->sides[0]), Fleet(res->sides[1]), damage(res->dealt),
                                     damage(res->taken)};
        // Upright the panels stand two by two, else in one row; they share what the card has left.
        const int columns = portrait ? 2 : 4;
        const int rows = 4 / columns;
        const float pw = portrait ? (iw - gap) / 2 : (iw - 3 * gap) / 4;
        const float ph = Max(50 * dp, (y1 + ch - 12 * dp - top - (rows - 1) * gap) / rows);
        for (int k = 0; k < 4; ++k) {
            // The panels fill row by row: upright, k = 2 lands in column 0 of row 1, which puts
            // the damage dealt under the player's own fleet.
            const Rect p{ix + (k % columns) * (pw + gap), top + (k / columns) * (ph + gap), pw, ph};
            Panel(p, {0.04f, 0.08f, 0.14f, 0.7f}, Gold.WithAlpha(0.45f), gap, false);
            Txt({p.x + gap, p.y + 6 * dp, pw - 16 * dp, 20 * dp}, labels[k], 14 * dp, TitleGold,
                Anchor::MiddleLeft, true);
            Txt({p.x + gap, p.y + 28 * dp, pw - 16 * dp, Max(10.0f, ph - 34 * dp)}, contents[k],
                13 * dp, k == 1 ? EnemyTint : Colors::White, Anchor::UpperLeft, false, true);
        }
    } else {
        const std::string why =
            (I.failText.empty() ? "The battle ended without a result." : I.failText) +
            "\n\nYou can replay the scenario or choose another one.";
        Txt({ix, e, iw, y1 + ch - 12 * dp - e}, why, 15 * dp, Ice, Anchor::UpperLeft, false, true);
    }

    const std::string labels[]{"Replay Scenario", "Choose Another Scenario",
                               portrait ? "Enter Open World" : "Enter Open-World MMO"};
    const Color fills[]{FillGreen, FillBlue, FillBrown};
    for (int k = 0; k < 3; ++k) {
        const float bw = (cw - 20 * dp) / 3;
        const Rect r = portrait ? Rect{m, bt + k * (Bh() + gap), cw, Bh()}
                                : Rect{m + k * (bw + 10 * dp), bt, bw, Bh()};
        // The index itself is the action handed on, so labels and fills must keep this order. The
        // first tap ends the drawing, as the action may change the state that this layout was
        // built from.
        if (!PillBtn(r, labels[k], 15 * dp, true, fills[k])) continue;
        return DebriefButton(k);
    }
}

}  // namespace

void Draw() {
    if (!Active || Battle::Director::BattleLive::Active()) return;
    // Painting waits for a repaint, but the screens below run on other events too, because their
    // buttons need those to notice a tap.
    if (Gui::Repainting()) Gui::Fill({0, 0, W(), H()}, Ground);
    if (!GlassStyle) {
        DrawPlain();
    } else if (I.st == St::Debrief) {
        DrawDebriefG();
    } else {
        DrawSelectG();
    }
    // Stands after the screens so that their buttons get the pointer first; what they leave is
    // then used up here.
    Gui::ConsumePointer();
}

}  // namespace Korvane::ArenaMode
