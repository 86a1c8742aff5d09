// The arena's screens in the plain look, for `GlassStyle` off: flat boxes, framed, with bracketed
// buttons. Lengths are in u, the shorter side of the screen over 720.
#include "battle/live/arena_mode.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"

#include <cmath>

namespace Korvane::ArenaMode {
namespace {

constexpr Color CardFill{0.06f, 0.11f, 0.17f, 0.96f};
constexpr Color Body{0.86f, 0.9f, 0.95f, 1};
constexpr Color Small{0.62f, 0.72f, 0.82f, 1};
// The glass screens keep a constant of the same name and value for the same table; the two have to
// change together.
constexpr int CardCount = 6;

float W() {
    return static_cast<float>(Screen::Width());
}
float H() {
    return static_cast<float>(Screen::Height());
}
// The clamp stops the scale from shrinking below 1 on small displays: a shorter side of 1080 gives
// 1.5, while 480 gives 1 and not 0.67.
float U() {
    return Clamp(Min(W(), H()) / 720, 1.0f, 4.0f);
}
bool Portrait() {
    return W() < H();
}

TextStyle Title() {
    return {.size = RoundToInt(30 * U()), .bold = true, .anchor = Anchor::MiddleCenter};
}
TextStyle Heading(Anchor anchor = Anchor::UpperLeft) {
    return {.size = RoundToInt(18 * U()), .bold = true, .anchor = anchor, .wrap = true};
}
// `size` is in u and becomes whole pixels here, so callers pass the unscaled figure.
TextStyle Text(float size) {
    return {.size = RoundToInt(size * U()), .wrap = true};
}
TextStyle Button() {
    return {
        .size = RoundToInt(17 * U()), .bold = true, .anchor = Anchor::MiddleCenter, .wrap = true};
}

// The four strips lie inside the rectangle, so a frame adds nothing to the space its box takes up
// in the layout.
void Frame(const Rect& r) {
    if (!Gui::Repainting()) return;
    const float t = Max(1.0f, U());
    const Color edge{1, 1, 1, 0.35f};
    Gui::Fill({r.x, r.y, r.width, t}, edge);
    Gui::Fill({r.x, r.y + r.height - t, r.width, t}, edge);
    Gui::Fill({r.x, r.y, t, r.height}, edge);
    Gui::Fill({r.x + r.width - t, r.y, t, r.height}, edge);
}

// Draws the button and reports a tap in one call, so it has to run on input events as well as on
// repaints. When off, the fill drops to 45% of its brightness and becomes opaque, and the tap test
// is told so through `on`.
bool Btn(const Rect& r, std::string_view text, Color fill, bool on) {
    if (Gui::Repainting())
        Gui::Fill(r, on ? fill : Color(fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1));
    Gui::Label(r, text, Button(), Colors::White);
    return Gui::Tapped(r, on);
}

// Nothing once below `yMax`; gives the y under the paragraph.
float Para(float x, float y, float w, float yMax, std::string_view head, std::string_view text,
           const TextStyle& style, Color color) {
    // Returning y unchanged lets callers chain paragraphs without checking whether there was room;
    // the 4 pixels avoid a sliver of text at the edge.
    if (y >= yMax - 4) return y;
    const std::string all = std::string(head) + std::string(text);
    // The last paragraph that fits in part is cut at the limit. With u at 1, y at 300, yMax at 330
    // and text 50 high, it gets 30 and returns 334, so the next call draws nothing.
    const float h = Min(Gui::WrappedHeight(all, style, w), yMax - y);
    Gui::Label({x, y, w, h}, all, style, color);
    return y + h + 4 * U();
}

// Each paragraph starts where the one before it ended, so a long text pushes the later ones down
// and, on a low card, out; the objective is the first to go. The button has its own place at the
// bottom and is not affected.
void DrawCard(const Rect& r, int i) {
    const float u = U();
    const float a = 10 * u;
    const Card& c = Cards[i];
    if (Gui::Repainting()) Gui::Fill(r, CardFill);
    Frame(r);
    Gui::Label({r.x + a, r.y + 6 * u, r.width - 2 * a, 26 * u},
               Format("{0}. {1}   ·   {2}", i + 1, c.name, c.size), Heading(), Colors::White);
    // The 14 u are the button's 8 u margin from the lower edge and 6 u of air between it and the
    // text.
    const float yMax = r.y + r.height - Dp48() - 14 * u;
    float y = r.y + 34 * u;
    y = Para(r.x + a, y, r.width - 2 * a, yMax, "Your forces: ", c.ours, Text(14), Body);
    y = Para(r.x + a, y, r.width - 2 * a, yMax, "Enemy: ", c.theirs, Text(14), Body);
    y = Para(r.x + a, y, r.width - 2 * a, yMax, "", c.situation, Text(13), Small);
    Para(r.x + a, y, r.width - 2 * a, yMax, "Objective: ", c.objective, Text(14),
         {1, 0.86f, 0.45f, 1});
    // A pending launch turns off the buttons of all cards, not just the chosen one, whose label
    // changes.
    const bool launching = I.st == St::Launch;
    const std::string label = launching && I.sel == i + 1 ? "Connecting..." : "[ Launch Battle ]";
    if (Btn({r.x + a, r.y + r.height - Dp48() - 8 * u, r.width - 2 * a, Dp48()}, label,
            {0.2f, 0.52f, 0.3f, 1}, !launching)) {
        Launch(i + 1);
    }
}

// Unlike the glass look, this one pages in portrait only; in landscape all the cards stand in one
// grid. In both cases `y` and `l` bound the space that the header and the message leave for them.
void DrawSelect() {
    const float u = U();
    const float m = 12 * u;
    const bool portrait = Portrait();
    const float back = Min(260 * u, 0.4f * W());
    // The title keeps clear of the button on the left and is inset as much on the right, which
    // centres it on the display.
    const float e = 2 * m + back;
    TextStyle title = Title();
    // Steps the font down until the title fits. The test on the size ends the loop at 11 or 12
    // even if the text is still too wide, so it can't run on towards zero.
    while (title.size >= 13 &&
           Gui::TextSize("Tactical Battle Arena", title).x > Max(40.0f, W() - 2 * e))
        title.size -= 2;
    Gui::Label({e, m, Max(40.0f, W() - 2 * e), Max(Dp48(), 40 * u)}, "Tactical Battle Arena", title,
               Colors::White);
    const float subTop = m + Max(Dp48(), 40 * u) + 2 * u;
    Gui::Label({m, subTop, W() - 2 * m, 22 * u},
               "Six battle scenarios. You are the admiral: Maneuver, Fire, Ammo, tap an enemy to "
               "focus fire.",
               {.size = RoundToInt(13 * U()), .anchor = Anchor::UpperCenter, .wrap = true}, Small);
    if (Btn({m, m, back, Dp48()}, portrait ? "Open World" : "Enter Open-World MMO",
            {0.25f, 0.35f, 0.55f, 1}, true)) {
        // Returns before the cards are drawn, so no launch can be started in the same call as
        // leaving.
        return Leave();
    }
    const float y = subTop + 26 * u;
    std::string message = I.msg;
    Color tone{1, 0.75f, 0.45f, 1};
    if (message.empty() && I.st == St::Launch) {
        message = Format("Connecting to the battle server... ({0})", Cards[I.sel - 1].name);
        tone = Small;
    }
    // The lower limit for everything that follows; a message takes its 30 u from here, and the
    // cards become lower by as much.
    float l = H() - m;
    if (!message.empty()) {
        l -= 30 * u;
        Gui::Label({m, l, W() - 2 * m, 28 * u}, message,
                   {.size = RoundToInt(13 * U()), .anchor = Anchor::UpperCenter, .wrap = true},
                   tone);
    }
    if (!portrait) {
        const float cw = (W() - 2 * m - 20 * u) / 3;
        const float ch = (l - y - 10 * u) / 2;
        for (int i = 0; i < CardCount; ++i) {
            const int row = i / 3;
            const int inRow = Min(3, CardCount - row * 3);
            // Centres a last row that isn't full. Six cards fill both rows and give 0; with five,
            // the second row would hold two and move right by half a card and half a gap.
            const float shift = (3 - inRow) * (cw + 10 * u) / 2;
            DrawCard({m + shift + (i % 3) * (cw + 10 * u), y + row * (ch + 10 * u), cw, ch}, i);
        }
        return;
    }
    // Here I.page is the index of the single card shown. The glass look writes the same field, so
    // it is brought into range before use.
    I.page = Clamp(I.page, 0, CardCount - 1);
    // Takes off the pager's height and the gap above it, so that the lower edge of the pager falls
    // exactly on `l`.
    const float ch = l - y - Dp48() - m;
    DrawCard({m, y, W() - 2 * m, ch}, I.page);
    const float below = y + ch;
    const float bw = (W() - 3 * m) / 2;
    const Color pager{0.22f, 0.28f, 0.38f, 1};
    // The buttons are off at the two ends, which keeps the index within the table without another
    // clamp; the new card shows at the next draw.
    if (Btn({m, below + m, bw, Dp48()}, "‹ Previous", pager, I.page > 0)) --I.page;
    if (Btn({2 * m + bw, below + m, bw, Dp48()}, "Next ›", pager, I.page < CardCount - 1)) ++I.page;
}

// Places the heading from the top and the buttons from the bottom, then fits the box between them.
// Its paragraphs are chained through Para, so a long outcome pushes the figures down until they
// are cut off at yMax.
void DrawDebrief() {
    const float u = U();
    const float m = 14 * u;
    const bool portrait = Portrait();
    const auto& res = I.res;
    const bool done = res && res->accomplished;
    const std::string title = !res   ? "BATTLE NOT FINISHED"
                              : done ? "MISSION ACCOMPLISHED"
                                     : "MISSION FAILED";
    const Color tone = !res   ? Color{1, 0.85f, 0.4f, 1}
                       : done ? Color{0.45f, 1, 0.5f, 1}
                              : Color{1, 0.45f, 0.4f, 1};
    Gui::Label({m, m, W() - 2 * m, 44 * u}, title, Title(), tone);
    const std::string name =
        res ? res->name : std::string(Cards[Clamp(I.sel, 1, CardCount) - 1].name);
    Gui::Label({m, m + 46 * u, W() - 2 * m, 26 * u}, Format("Scenario {0}: {1}", I.sel, name),
               Heading(Anchor::UpperCenter), Colors::White);
    // Three stacked buttons have two gaps of 8 u between them, hence the 16 u; in landscape they
    // share one row.
    const float b = H() - m - (portrait ? 3 * Dp48() + 16 * u : Dp48());
    const Rect box{m, m + 78 * u, W() - 2 * m, b - m - (m + 78 * u)};
    if (Gui::Repainting()) Gui::Fill(box, CardFill);
    Frame(box);
    const float x = box.x + 12 * u;
    const float w = box.width - 24 * u;
    const float yMax = box.y + box.height - 12 * u;
    float y = box.y + 12 * u;
    if (res) {
        y = Para(x, y, w, yMax, "Objective: ", res->objective, Text(14), Body);
        y = Para(x, y, w, yMax, "Result: ", res->outcome, Heading(),
                 done ? Color{0.6f, 1, 0.65f, 1} : Color{1, 0.6f, 0.55f, 1});
        // Whole minutes and the cut remainder: 125.9 seconds become 2 and 5, and the format pads
        // the 5 to "05".
        const int minutes = static_cast<int>(res->durationS / 60);
        const int seconds = static_cast<int>(std::fmod(res->durationS, 60));
        y = Para(x, y, w, yMax, "",
                 Format("Battle time: {0}:{1:00}   ·   turns {2}{3}", minutes, seconds,
                        I0(res->turns), res->enemyFled ? "   ·   the enemy fled" : ""),
                 Text(13), Small);
        y += 4 * u;
        const auto damage = [](std::string_view head, const Wire::DebriefDamage& d) {
            return Format("{0}\nhull {1} · rigging {2} · crew {3}", head, I0(d.hull), I0(d.rig),
                          I0(d.crew));
        };
        // The order matters for the landscape branch, which picks the blocks by index: fleets in
        // the upper row, damage in the lower.
        const std::string blocks[]{
            "Your fleet\n" + Fleet(res->sides[0]), "Enemy fleet\n" + Fleet(res->sides[1]),
            damage("Damage dealt", res->dealt), damage("Damage taken", res->taken)};
        if (portrait) {
            for (const std::string& block : blocks)
                y = Para(x, y, w, yMax, "", block, Text(14), Body);
        } else {
            const float half = (w - 12 * u) / 2;
            const float left = Para(x, y, half, yMax, "", blocks[0], Text(14), Body);
            const float right =
                Para(x + half + 12 * u, y, half, yMax, "", blocks[1], Text(14), Body);
            // The lower row starts under the taller of the two fleets, so its blocks line up and
            // neither overlaps the text above.
            y = Max(left, right) + 4 * u;
            Para(x, y, half, yMax, "", blocks[2], Text(14), Body);
            Para(x + half + 12 * u, y, half, yMax, "", blocks[3], Text(14), Body);
        }
    } else {
        // The reason goes in as the head, and Para joins both parts into a single string, so they
        // wrap and are cut as one paragraph.
        Para(x, y, w, yMax, I.failText.empty() ? "The battle ended without a result." : I.failText,
             "\n\nYou can replay the scenario or choose another one.", Text(14), Body);
    }
    const std::string labels[]{"[ Replay Scenario ]", "[ Choose Another Scenario ]",
                               portrait ? "[ Enter Open World ]" : "[ Enter Open-World MMO ]"};
    const Color fills[]{{0.2f, 0.52f, 0.3f, 1}, {0.25f, 0.35f, 0.55f, 1}, {0.45f, 0.32f, 0.18f, 1}};
    const float bw = (W() - 2 * m - 20 * u) / 3;
    for (int k = 0; k < 3; ++k) {
        const Rect r = portrait ? Rect{m, b + k * (Dp48() + 8 * u), W() - 2 * m, Dp48()}
                                : Rect{m + k * (bw + 10 * u), b, bw, Dp48()};
        // At most one action runs per call, and nothing is drawn after it; the index tells
        // DebriefButton which of the three it was.
        if (!Btn(r, labels[k], fills[k], true)) continue;
        return DebriefButton(k);
    }
}

}  // namespace

// The size in pixels of 48 units at 160 to the inch, so 96 at 320 dpi. A display that reports no
// density counts as 48 pixels, and 44 u is the least in either case: at u = 1.5 that makes 66. The
// glass screens take their button height from here too.
float Dp48() {
    const float dpi = Screen::Dpi();
    return Max(dpi > 0 ? dpi * 48 / 160 : 48.0f, 44 * U());
}

// States other than the debrief, a pending launch among them, get the choice of scenarios, which
// shows the connecting notice itself.
void DrawPlain() {
    if (I.st == St::Debrief) {
        DrawDebrief();
    } else {
        DrawSelect();
    }
}

}  // namespace Korvane::ArenaMode
