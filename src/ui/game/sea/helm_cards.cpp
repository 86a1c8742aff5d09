/*
 * Draws the interface over the helm view: the medals, a hint at the helm, and one card for the
 * captain, the hold or a ship. DrawGUI runs it for each GUI pass from the rectangles that Layout
 * keeps for the frame, and InUi and BlocksTap test taps against the same rectangles. The card
 * comes in two forms, chosen by settings: a scrolling column of glance rows in group coordinates,
 * and classic cards in screen coordinates. Both forms share the chosen ship in `cards` and the
 * sorted cargo in `ui`. Buttons act inside the drawing call, so input and drawing take the same
 * path and the order of calls matters.
 */
#include "ui/game/sea/helm_cards.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/crew.h"
#include "model/goods.h"
#include "model/loadout.h"
#include "model/person.h"
#include "model/provisions.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "render/characters/helm_fleet.h"
#include "render/characters/helm_view.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "stage/start_views.h"
#include "ui/game/hud_text.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/switches.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/kit/canvas.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/good_icons.h"
#include "ui/kit/settings.h"

#include <algorithm>
#include <functional>

namespace Korvane::HelmView3D {
namespace {

using namespace GlassUi;

constexpr Color Dim{1, 1, 1, 0.75f};
constexpr Color ClassicGold{1, 0.93f, 0.75f, 1};
constexpr Color Sub{1, 0.8f, 0.5f, 1};
constexpr Color Thumb{0.9f, 0.8f, 0.55f, 0.6f};
constexpr float LowProvisions = 3;  // days
// A fraction of a whole hull, not a percentage; below it the hull row turns red.
constexpr float HullLow = 0.35f;
constexpr float DragFloor = 8;  // Dp of drag after which a press is a scroll and not a tap

float dp() {
    return Dp();
}

// Null without a world, and DrawGUI then draws no medals, hint or card.
Captain* Me() {
    return GameUI::HasWorld() ? &GameUI::Me() : nullptr;
}

// State kept between passes. `laid` holds for one frame at one screen size, and `goods` keeps its
// memory so that sorting the cargo does not allocate each time.
struct {
    Laid laid;
    int layFrame = -1;  // of the last layout, and the screen's size then
    float layW = 0, layH = 0;
    std::vector<std::pair<std::string, int>> goods;  // reused by both hold cards
} ui;

// ---- Icons ---------------------------------------------------------------------------------

float Seg(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // The clamp keeps the nearest point on the segment: for a (0,0), b (10,0) and p (13,4), t is
    // 1.3 and becomes 1, so the distance is 5, measured to b. A segment of no length counts as the
    // point a, which avoids dividing by zero.
    const float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0;
    return Length(p - (a + ab * t));
}

float Ln(Vec2 p, Vec2 a, Vec2 b, float w) {
    return Clamp01(w / 2 - Seg(p, a, b) + 0.5f);
}

// Coverage of a rectangle's outline. `d` is the signed distance to the edge, negative inside, and
// its absolute value leaves both the inside and the outside empty: the crate's centre has d = -18
// and gets no coverage.
float BoxEdge(Vec2 p, Vec2 a, Vec2 b, float w) {
    const Vec2 centre = (a + b) / 2.0f, half = glm::abs(b - a) / 2.0f;
    const Vec2 q = glm::abs(p - centre) - half;
    const float d = Min(Max(q.x, q.y), 0.0f) + Length(glm::max(q, Vec2(0)));
    return Clamp01(w / 2 - std::abs(d) + 0.5f);
}

// White, with the coverage of the pixel's centre as its alpha.
TexturePtr Make(float (*cov)(Vec2)) {
    return IconTexture(Canvas::TopDown(64).Alpha(cov));
}

// The parts are joined by the largest coverage, so crossings do not add up. The slats start at the
// inner edge of the frame's stroke: 4 wide around 14 and 12, it reaches 16 from the top and 14
// from the left.
float Crate(Vec2 p) {
    float c = BoxEdge(p, {12, 14}, {52, 50}, 4);
    for (const float x : {22.0f, 32.0f, 42.0f})
        c = Max(c, Ln(p, {x, 16}, {x, 48}, 2.4f));
    for (const float y : {26.0f, 38.0f})
        c = Max(c, Ln(p, {14, y}, {50, y}, 2.4f));
    return c;
}

const TexturePtr& IcoHold() {
    // Made on the first call and kept, since drawing the icon again for each pass would be wasted
    // work.
    static const TexturePtr icon = Make(Crate);
    return icon;
}

// ---- Texts ---------------------------------------------------------------------------------

std::string NatName(std::string_view culture) {
    return Replace(Access::NationName(culture), "the ", "");
}

// An unknown good shows its id, so its row still has a name.
std::string GoodName(std::string_view id) {
    const GoodDef* good = Eco::Good(id);
    return good ? good->name : std::string(id);
}

std::string RankLine(const Captain& c) {
    std::string line = Remote::CareerName(c);
    // The cap keeps the index inside the table: a `noble` of 12 reads entry 9. The table needs at
    // least ten names.
    if (c.noble > 0) line += " · " + std::string(Career::NobleNames[size_t(Min(c.noble, 9))]);
    if (c.title != Title::None) line += " · " + Career::TitleName(c.title);
    return line;
}

// The row is already labelled "Fame", so a leading "fame" and the spaces and colons after it are
// cut: "fame: 120" gives "120". Text that starts otherwise is returned whole, and a bare "fame"
// gives an empty value.
std::string FameLine(const Captain& c) {
    std::string fame = Remote::FameText(c, false);
    if (!fame.starts_with("fame")) return fame;
    const size_t start = fame.find_first_not_of(" :", 4);
    return start == std::string::npos ? "" : fame.substr(start);
}

// Falls back to the class id when the class is unknown.
std::string ClassName(const Ship& ship) {
    const ShipClass* cls = Eco::Ship(ship.cls);
    return cls ? cls->name : ship.cls;
}

// The loadout that the cards show: her own, also while the broadside has lent her guns.
const Loadout* ShownGuns(const ShipPtr& ship, int index) {
    // Index 0 is the flagship, the one ship checked for lent guns. While she has them, her own set
    // comes from OwnGuns and not from `arm`. The result may be null, which both ship cards handle.
    if (index == 0 && LentGunsShip() == ship.get()) return OwnGuns();
    return ship->arm.get();
}

// The total comes first, then the sectors that have guns: two sectors of 6 give "12", then each
// sector's name with its 6.
std::string GunRow(const Loadout& arm) {
    std::string text = std::to_string(arm.GunCount());
    for (int sector = 0; sector < SectorCount; ++sector) {
        const int count = arm.count[Sector(sector)];
        if (count > 0)
            text += " · " + std::string(SecNames[size_t(sector)]) + " " + std::to_string(count);
    }
    return text;
}

// The cargo of at least a unit, the largest first.
const std::vector<std::pair<std::string, int>>& Goods(const Captain& c) {
    // The list is shared, so the returned reference holds only until the next call, which refills
    // it.
    ui.goods.clear();
    for (const auto& [good, units] : c.cargo)
        if (units >= 1) ui.goods.emplace_back(good, units);
    // Stable, so goods of equal amount keep the order of the cargo and do not change places
    // between frames.
    std::ranges::stable_sort(ui.goods, std::greater{}, &std::pair<std::string, int>::second);
    return ui.goods;
}

// A `ship` of -1 is passed on for sections that are not about one ship.
void OpenSec(int section, int ship = -1) {
    Hub::OpenSec(section, ship, true);
}

// ---- Glance rows: each takes the running y and gives the next ------------------------------

float KV(const Rect& w, float y, std::string_view k, std::string_view v,
         std::optional<Color> vc = {}) {
    // The label column is 38 % of the width up to 120 dp: 106.4 dp on a 280 dp card, 120 dp on a
    // 400 dp one. The value takes the rest.
    const float kw = Min(120 * dp(), 0.38f * w.width);
    Txt({w.x, w.y + y, kw - 4 * dp(), 22 * dp()}, k, 13 * dp(), Ice);
    Txt({w.x + kw, w.y + y, w.width - kw, 22 * dp()}, v, 14 * dp(), vc.value_or(Colors::White));
    return y + 24 * dp();
}

// `y` is relative to the top of `w`. The heading takes 52 dp with a subtitle and 33 dp without.
float Hd(const Rect& w, float y, std::string_view t, std::string_view sub) {
    Txt({w.x, w.y + y, w.width, 24 * dp()}, t, 18 * dp(), TitleGold);
    y += 24 * dp();
    if (!sub.empty()) {
        Txt({w.x, w.y + y, w.width, 18 * dp()}, sub, 12 * dp(), Amber);
        y += 19 * dp();
    }
    Hair(w, w.y + y + 3 * dp());
    return y + 9 * dp();
}

float Para(const Rect& w, float y, std::string_view t, float px, bool bold, const Color& colour) {
    if (t.empty()) return y;
    // Measured at the same size, width and weight as it is drawn, so that wrapped lines push the
    // next row down by their true height.
    const float h = TextH(t, px, w.width, bold);
    Txt({w.x, w.y + y, w.width, h + 2}, t, px, colour, Anchor::UpperLeft, bold, true);
    return y + h + 4 * dp();
}

using Action = std::function<void()>;

// The actions run at once, in the middle of drawing the card. Without `b` the first button takes
// the full width.
float BtnRow(const Rect& w, float y, std::string_view a, const Action& ta, std::string_view b = {},
             const Action& tb = {}) {
    const float h = 36 * dp();
    if (b.empty()) {
        if (PillBtn({w.x, w.y + y, w.width, h}, a, 14 * dp())) ta();
    } else {
        const float half = (w.width - 8 * dp()) / 2;
        if (PillBtn({w.x, w.y + y, half, h}, a, 14 * dp())) ta();
        if (PillBtn({w.x + half + 8 * dp(), w.y + y, half, h}, b, 14 * dp())) tb();
    }
    return y + 42 * dp();
}

float ShipPicker(const Captain& c, const Rect& w, float y) {
    const int n = int(c.ships.size());
    if (n < 2) return y;
    const float side = 34 * dp(), wide = 34 * 1.4f * dp();
    // Adding `n` before the remainder lets the step back wrap: from ship 0 of 3, (0 - 1 + 3) % 3
    // is 2. The index must already be in range, so ShipGlance clamps it first.
    if (PillBtn({w.x, w.y + y, wide, side}, "<", 16 * dp()))
        cards.shipIdx = (cards.shipIdx - 1 + n) % n;
    if (PillBtn({w.Right() - wide, w.y + y, wide, side}, ">", 16 * dp()))
        cards.shipIdx = (cards.shipIdx + 1) % n;
    std::string label = Format("Ship {0} of {1}", cards.shipIdx + 1, n);
    if (cards.shipIdx == 0) label += " · flagship";
    // Each button is 34 × 1.4 = 47.6 dp wide, so an inset of 51 dp on both sides keeps the label
    // clear of them.
    Txt({w.x + 51 * dp(), w.y + y, w.width - 102 * dp(), side}, label, 13 * dp(), Amber,
        Anchor::MiddleCenter);
    return y + 40 * dp();
}

// ---- Glance cards --------------------------------------------------------------------------

float CapSummary(const Captain& c, const Rect& w) {
    float y = Hd(w, 0, c.name.empty() ? "Captain" : c.name, "Captain's cabin");
    // Standing with the captain's own nation; the row below adds a plus sign, as a negative number
    // brings its own.
    const float rep = c.Rep(c.culture);
    y = KV(w, y, "Nation", NatName(c.culture));
    y = KV(w, y, "Rank", RankLine(c));
    y = KV(w, y, "Fame", FameLine(c));
    y = KV(w, y, "Gold", Format("{0:N0}", c.gold), TitleGold);
    y = KV(w, y, "Standing",
           Access::TierName(rep) + " (" + (rep >= 0 ? "+" : "") + std::to_string(RoundToInt(rep)) +
               ")",
           rep < 0 ? std::optional(NoRed) : std::nullopt);
    y = KV(w, y, "Wearing", Access::DressName(c.dress));
    return KV(w, y, "Top skills", c.skills.LineTop(3));
}

float CapGlance(const Captain& c, const Rect& w) {
    float y = CapSummary(c, w) + 6 * dp();
    y = BtnRow(
        w, y, "Captain & skills", [] { OpenSec(Hub::SecCaptain); }, "Nations",
        [] { OpenSec(Hub::SecNation); });
    y = BtnRow(
        w, y, "Fleet", [] { OpenSec(Hub::SecFleet); }, "Journal", [] { OpenSec(Hub::SecJournal); });
    return Para(w, y, "Skills, wardrobe, standing and ranks are in the Captain menu.", 12 * dp(),
                false, Ice);
}

float HoldGlance(const Captain& c, const Rect& w) {
    // Kept unclamped for the comparisons with LowProvisions; only the number shown is held at
    // zero.
    const float supplies = Supplies(c);
    float y = Hd(w, 0, "Cargo hold", Format("{0} / {1} t", Remote::HoldUsed(c), Hold(c)));
    y = KV(w, y, "Provisions", Format("{0:0.0} days", Max(0.0f, supplies)),
           supplies < LowProvisions ? std::optional(NoRed) : std::nullopt);
    y = KV(w, y, "Crew", Format("{0} / {1}", Crew(c), CrewMax(c)));
    const auto& goods = Goods(c);
    // The three largest goods get rows and the rest are counted: five goods give three rows and "+
    // 2 more".
    for (size_t i = 0; i < goods.size() && i < 3; ++i)
        y = KV(w, y, GoodName(goods[i].first), Format("{0} t", goods[i].second));
    if (goods.size() > 3) {
        y = Para(w, y, Format("+ {0} more goods in the hold", goods.size() - 3), 12 * dp(), false,
                 Ice);
    } else if (goods.empty()) {
        y = Para(w, y, "The hold is empty. Buy goods at a market or take a quest in the tavern.",
                 13 * dp(), false, Ice);
    }
    // The same limit that turns the provisions row red, so the colour and the advice appear
    // together.
    if (supplies < LowProvisions) {
        y = Para(w, y, "Provisions are running out: make for the nearest port.", 13 * dp(), false,
                 Amber);
    }
    y = BtnRow(
        w, y + 6 * dp(), "Cargo & intel", [] { OpenSec(Hub::SecCargo); }, "Fleet",
        [] { OpenSec(Hub::SecFleet); });
    return Para(w, y,
                "Buyers, sellers and prices of every good are in the Cargo menu; provisions are "
                "bought at the pier.",
                12 * dp(), false, Ice);
}

float ShipGlance(const Captain& c, const Rect& w) {
    if (c.ships.empty()) {
        return Para(w, 0, "You have no ship. Buy one at a shipyard.", 13 * dp(), false, Ice);
    }
    // The fleet may have shrunk since the ship was chosen. The empty fleet has to be dealt with
    // first, since the upper bound would otherwise be -1.
    cards.shipIdx = Clamp(cards.shipIdx, 0, int(c.ships.size()) - 1);
    // Read before the picker, so a press on it leaves this pass on the old ship, with rows and
    // buttons that agree; the new one shows from the next pass.
    const int index = cards.shipIdx;
    const ShipPtr& s = c.ships[size_t(index)];
    float y = ShipPicker(c, w, 0);
    // An empty slot still shows the picker, so the player can step on to another ship.
    if (!s) return y;
    const std::string cls = ClassName(*s);
    y = Hd(w, y, s->name.empty() ? cls : s->name, cls);
    if (Eco::Ship(s->cls) && GameUI::ShipSpecsUi) {
        GameUI::ShipBriefGlass({w.x, w.y + y, w.width, 64 * dp()}, s->cls, s, dp());
        y += 70 * dp();
    }
    // The colour follows the exact fraction, not the rounded figure: 0.347 shows as 35 % and is
    // red, while 0.35 is not.
    y = KV(w, y, "Hull", Format("{0} %", RoundToInt(Clamp01(s->hull) * 100)),
           s->hull < HullLow ? std::optional(NoRed) : std::nullopt);
    y = KV(w, y, "Crew", Format("{0} / {1}", s->crew, CrewCapOf(*s)));
    y = KV(w, y, "Load", ShipLoadText(c, *s, Remote::HoldUsed(c)));
    std::string skipper = "none";
    // The flagship is the player's own, and `captains` starts with the second ship: ship index 2
    // is led by `captains[1]`. A short list or a null entry leaves "none".
    if (index == 0) {
        skipper = c.name + " (you)";
    } else if (index - 1 < int(c.captains.size()) && c.captains[size_t(index - 1)]) {
        skipper = c.captains[size_t(index - 1)]->name;
    }
    y = KV(w, y, "Captain", skipper);
    const Loadout* own = ShownGuns(s, index);
    // Stands in when the ship has no loadout of her own; the note under the row then says that
    // this is the standard set. With a loadout it stays empty and unread.
    const Loadout fallback = own ? Loadout{} : Loadout::Default(s->cls, Role::Merchant);
    y = KV(w, y, "Guns", GunRow(own ? *own : fallback));
    if (!own) {
        y = Para(w, y,
                 Remote::On ? "The standard set of the class (the server does not send the guns "
                              "yet)."
                            : "The standard set of the class.",
                 12 * dp(), false, Amber);
    }
    // Only the flagship gets this button. Running the guns in also calls RestoreGuns, while
    // running them out just sets `gunsShow` here.
    if (index == 0) {
        const Rect run{w.x, w.y + y + 6 * dp(), w.width, 36 * dp()};
        if (PillBtn(run, gunsShow ? "Run guns in" : "Run guns out", 14 * dp())) {
            gunsShow = !gunsShow;
            if (!gunsShow) RestoreGuns();
        }
        y += 42 * dp();
    }
    // The lambdas copy `index`, so the menu opens on the ship this pass has drawn.
    y = BtnRow(
        w, y + 6 * dp(), "Ship & flagship", [index] { OpenSec(Hub::SecShip, index); }, "Guns",
        [index] { OpenSec(Hub::SecGuns, index); });
    y = BtnRow(
        w, y, "Formation", [] { OpenSec(Hub::SecFormation); }, "Fleet",
        [] { OpenSec(Hub::SecFleet); });
    return Para(w, y,
                "Make flagship, Manage crew, Change captain and the 3D view are on the Ship menu; "
                "new guns are fitted at a shipyard.",
                12 * dp(), false, Ice);
}

int TabOfState() {
    return State == CaptainView ? cards.capTab : State == HoldView ? cards.holdTab : cards.shipTab;
}

// A scrolling column: a drag scrolls it, and a press that became a drag presses no button.
void SummaryCard(const Captain& c, const Rect& r) {
    // Besides the 10 dp margins, 22 dp stay free at the bottom, where DrawCard puts the message
    // line.
    const Rect inner{r.x + 10 * dp(), r.y + 10 * dp(), r.width - 20 * dp(),
                     r.height - 20 * dp() - 22 * dp()};
    if (inner.height < 40 * dp()) return;
    // Card and tab in one number: state 2 with tab 1 gives 21. A change of either starts the
    // column at the top again. Tabs must stay below 10 to keep the numbers apart.
    const int key = 10 * State + TabOfState();
    if (key != cards.scrollKey) {
        cards.scrollKey = key;
        cards.scrollY = 0;
    }
    // The height of the content is known only after drawing, so the limit comes from the last
    // repaint.
    const float maxScroll = Max(0.0f, cards.contentH - inner.height);
    const GuiEvent event = Gui::Event();
    // This has to run before the rows are drawn: a release that ends a drag must be consumed
    // before the buttons below can take it as a tap. The press itself is left for them.
    if (Gui::PointerIn(inner)) {
        switch (event.type) {
            case GuiEvent::Type::Press: cards.dragAcc = 0; break;
            case GuiEvent::Type::Drag:
                // Adds up the path and not the distance from the start: 5 dp up and 5 dp down make
                // 10, over the floor of 8. It counts even when there is nothing to scroll.
                cards.dragAcc += std::abs(event.delta.y);
                if (maxScroll > 0) {
                    // Subtracted so that the content follows the finger.
                    cards.scrollY -= event.delta.y;
                    Gui::Consume();
                }
                break;
            case GuiEvent::Type::Release:
                if (cards.dragAcc > DragFloor * dp()) {
                    cards.dragAcc = 0;
                    Gui::Consume();
                }
                break;
            case GuiEvent::Type::Wheel:
                cards.scrollY += 20 * dp() * event.notches;
                Gui::Consume();
                break;
            default: break;
        }
    }
    // Needed without input too, as the content may have become shorter since the last scroll.
    cards.scrollY = Clamp(cards.scrollY, 0.0f, maxScroll);
    float height = 0;
    {
        // Inside the group the column starts at (0, 0) and is shifted by the scroll. The braces
        // end the clipping before the scroll bar, which lies outside `inner` and uses the card's
        // coordinates.
        const Gui::Group clip(inner, {0, cards.scrollY});
        const Rect w{0, 0, inner.width, inner.height};
        height = State == HoldView      ? HoldGlance(c, w)
                 : State == CaptainView ? CapGlance(c, w)
                                        : ShipGlance(c, w);
    }
    // Only a repaint updates the content height and draws the bar; other events have done their
    // work by now.
    if (!Gui::Repainting()) return;
    cards.contentH = height;
    if (maxScroll > 0) {
        // The thumb is to the view as the view is to the content: 300 of 600 gives 150, and at
        // full scroll it ends at the view's bottom.
        const float t = inner.height * inner.height / Max(1.0f, cards.contentH);
        Gui::Fill({inner.Right() + 3 * dp(),
                   inner.y + (cards.scrollY / maxScroll) * (inner.height - t), 3 * dp(), t},
                  Thumb);
    }
}

// ---- Classic cards -------------------------------------------------------------------------

void CTxt(std::string_view t, const Rect& r, float size, const Color& colour) {
    // Drawn twice, first as a dark shadow 1.5 pixels off. The size follows dp but stays at 8 or
    // more, and never goes under MinDp.
    if (!Gui::Repainting()) return;
    const TextStyle style{.size = Max(8, RoundToInt(dp() * Max(GameUI::MinDp, size))),
                          .anchor = Anchor::MiddleLeft,
                          .clip = true};
    Gui::Label(r.Moved(1.5f, 1.5f), t, style, Colors::Black.WithAlpha(0.75f * colour.a));
    Gui::Label(r, t, style, colour);
}

// The classic rows move `y` themselves, and it is a screen position, unlike in the glance rows.
// The heading takes 58 dp with a subtitle and 36 dp without.
void Head(float& y, const Rect& r, std::string_view t, std::string_view sub) {
    const Rect row{r.x + 12 * dp(), y, r.width - 24 * dp(), 28 * dp()};
    CTxt(t, row, 19, ClassicGold);
    y += 28 * dp();
    if (!sub.empty()) {
        CTxt(sub, {row.x, y, row.width, 20 * dp()}, 13, Sub);
        y += 22 * dp();
    }
    if (Gui::Repainting())
        Gui::Fill({row.x, y + 2 * dp(), row.width, Max(1.0f, dp())}, {0.9f, 0.8f, 0.55f, 0.4f});
    y += 8 * dp();
}

void Line(float& y, const Rect& r, std::string_view k, std::string_view v) {
    const float kw = Min(120 * dp(), 0.36f * r.width);
    CTxt(k, {r.x + 12 * dp(), y, kw, 22 * dp()}, 14, Dim);
    CTxt(v, {r.x + 12 * dp() + kw, y, r.width - 24 * dp() - kw, 22 * dp()}, 14, Colors::White);
    y += 24 * dp();
}

// The card's bottom buttons, where they fit.
bool Bottom(float y, const Rect& r, Rect& row) {
    // The row sits 56 dp above the card's bottom unless the rows above push it lower. At 1 pixel
    // per dp, on a card from 0 to 400, rows ending at 300 put it at 344 to 390, which fits; rows
    // ending at 350 put it at 356 to 402, past the 1 pixel of slack, and the caller leaves the
    // buttons out.
    row = {r.x + 12 * dp(), Max(y + 6 * dp(), r.Bottom() - 56 * dp()), r.width - 24 * dp(),
           46 * dp()};
    return row.Bottom() <= r.Bottom() + 1;
}

void CaptainCard(const Captain& c, const Rect& r) {
    float y = r.y + 8 * dp();
    const float rep = c.Rep(c.culture);
    Head(y, r, c.name.empty() ? "Captain" : c.name, "Captain's cabin");
    Line(y, r, "Nation", NatName(c.culture));
    Line(y, r, "Rank", RankLine(c));
    Line(y, r, "Fame", FameLine(c));
    Line(y, r, "Gold", Format("{0:N0}", c.gold));
    Line(y, r, "Standing",
         (rep >= 0 ? "+" : "") + std::to_string(RoundToInt(rep)) + " (" + NatName(c.culture) + ")");
    Line(y, r, "Top skills", c.skills.LineTop(3));
    Rect row;
    // Bottom must come first, because it fills `row` for the button.
    if (Bottom(y, r, row) && PillBtn(row, "Captain card", 15 * dp()))
        Hub::OpenInfo(Hub::TabCaptain, -1, true);
}

void HoldCard(const Captain& c, const Rect& r) {
    float y = r.y + 8 * dp();
    Head(y, r, "Cargo hold", "");
    Line(y, r, "Hold", Format("{0} / {1} t", Remote::HoldUsed(c), Hold(c)));
    Line(y, r, "Provisions", Format("{0:0} days", Max(0.0f, Supplies(c))));
    const Rect area{r.x + 8 * dp(), y + 4 * dp(), r.width - 16 * dp(), r.Bottom() - y - 12 * dp()};
    if (area.height < 30 * dp()) return;
    const auto& goods = Goods(c);
    if (goods.empty()) return CTxt("The hold is empty", area.Moved(0, 0), 14, Dim);
    // Rows of equal height give the full length before drawing, so the scroll limit is exact in
    // the same pass, without the wait for a repaint that SummaryCard has.
    const float rowH = 34 * dp(), total = rowH * float(goods.size());
    const float most = Max(0.0f, total - area.height);
    const GuiEvent event = Gui::Event();
    if (Gui::PointerIn(area) && event.type == GuiEvent::Type::Drag) {
        cards.cargoScroll -= event.delta.y;
        Gui::Consume();
    } else if (Gui::PointerIn(area) && event.type == GuiEvent::Type::Wheel) {
        cards.cargoScroll += 20 * dp() * event.notches;
        Gui::Consume();
    }
    cards.cargoScroll = Clamp(cards.cargoScroll, 0.0f, most);
    // Scrolling is done by here, so other events need not walk the rows.
    if (!Gui::Repainting()) return;
    const Gui::Clipped clip(area);
    for (size_t i = 0; i < goods.size(); ++i) {
        const Rect row{area.x, area.y + rowH * float(i) - cards.cargoScroll, area.width, rowH};
        // Rows wholly out of view are skipped, which also spares the icon lookup for them.
        if (row.Bottom() < area.y || row.y > area.Bottom()) continue;
        if (i % 2 == 0) Gui::Fill(row, Colors::White.WithAlpha(0.05f));
        // An icon that throws costs its row the picture; the name, the amount and the rows after
        // it are still drawn.
        try {
            if (const TexturePtr icon = GoodIcons::Get(goods[i].first))
                Gui::PictureFitted({row.x + 4 * dp(), row.y + 3 * dp(), 28 * dp(), 28 * dp()},
                                   icon);
        } catch (const std::exception&) {
        }
        // The name starts at 38 dp and ends 80 dp before the right edge, where the amount begins.
        CTxt(GoodName(goods[i].first), {row.x + 38 * dp(), row.y, row.width - 118 * dp(), rowH}, 14,
             Colors::White);
        CTxt(Format("{0} t", goods[i].second), {row.Right() - 80 * dp(), row.y, 74 * dp(), rowH},
             14, Cream);
    }
    if (most > 0) {
        const float t = area.height * area.height / total;
        Gui::Fill({area.Right() - 3 * dp(), area.y + (cards.cargoScroll / most) * (area.height - t),
                   3 * dp(), t},
                  Thumb);
    }
}

void ShipCard(const Captain& c, const Rect& r) {
    float y = r.y + 8 * dp();
    const int n = int(c.ships.size());
    if (n == 0) return;
    // Comes after the test for an empty fleet, which would make the upper bound -1.
    cards.shipIdx = Clamp(cards.shipIdx, 0, n - 1);
    if (n >= 2) {
        const float side = 40 * dp();
        if (PillBtn({r.x + 8 * dp(), y, side, side}, "<", 15 * dp()))
            cards.shipIdx = (cards.shipIdx - 1 + n) % n;
        if (PillBtn({r.Right() - 8 * dp() - side, y, side, side}, ">", 15 * dp()))
            cards.shipIdx = (cards.shipIdx + 1) % n;
        std::string label = Format("Ship {0} of {1}", cards.shipIdx + 1, n);
        if (cards.shipIdx == 0) label += " · flagship";
        CTxt(label, {r.x + 56 * dp(), y, r.width - 112 * dp(), side}, 13, Sub);
        y += 44 * dp();
    }
    // Read after the arrows, so here a press changes the ship within the same pass, unlike in
    // ShipGlance.
    const int index = cards.shipIdx;
    const ShipPtr& s = c.ships[size_t(index)];
    if (!s) return;
    const std::string cls = ClassName(*s);
    Head(y, r, s->name.empty() ? cls : s->name, cls);
    Line(y, r, "Hull", Format("{0} %", RoundToInt(Clamp01(s->hull) * 100)));
    Line(y, r, "Crew", std::to_string(s->crew));
    Line(y, r, "Draught", Format("{0:0.0} m (fleet)", Draught(c)));
    const Loadout* arm = ShownGuns(s, index);
    // One gun in any sector is enough to list the sectors, with a dash for those that have none.
    // Otherwise a single row replaces them.
    const bool armed = arm && std::ranges::any_of(arm->count, [](int k) { return k >= 1; });
    if (armed) {
        for (int sector = 0; sector < SectorCount; ++sector) {
            const int count = arm->count[Sector(sector)];
            const std::string& gun = arm->gunId[Sector(sector)];
            Line(y, r, SecNames[size_t(sector)],
                 count < 1 ? "—" : Format("{0} × {1}", count, gun.empty() ? "?" : gun));
        }
    } else {
        // An unarmed flagship may still be showing lent guns, so the row explains why guns can be
        // seen.
        Line(y, r, "Guns",
             index == 0 && LentGunsShip() == s.get() ? "none fitted (shown run out)"
                                                     : "none fitted");
    }
    Rect row;
    if (!Bottom(y, r, row)) return;
    // Three gaps of 12 dp make the 36: a 336 dp card gets two buttons of 150 dp, at 12 and at 174.
    const float half = (r.width - 36 * dp()) / 2;
    if (PillBtn({r.x + 12 * dp(), row.y, half, row.height}, "Guns", 15 * dp()))
        Hub::OpenInfo(Hub::TabGuns, index, true);
    if (PillBtn({r.x + 24 * dp() + half, row.y, half, row.height}, "Fleet", 15 * dp()))
        Hub::OpenInfo(Hub::TabFleet, -1, true);
}

// ---- The interface -------------------------------------------------------------------------

struct MedalDef {
    const TexturePtr& (*icon)();
    std::string_view caption;
    int state;  // 0 for a medal that chooses no view
};

// Relies on the order of Layout's cells: the four views first, then the menu if it is on, and the
// way back last.
void Medals(const Laid& laid) {
    const MedalDef views[] = {{LoginScene3D::IcoHelm, "Helm", AtHelm},
                              {LoginScene3D::IcoKey, "Captain", CaptainView},
                              {IcoHold, "Hold", HoldView},
                              {GlassUi::IcoCannon, "Ship & Guns", ShipView}};
    for (int i = 0; i < 4; ++i) {
        if (MedalBtn(laid.icoR[size_t(i)], views[i].icon(), views[i].caption,
                     State == views[i].state))
            SetState(views[i].state);
    }
    // The size decides, since with five cells index 4 is the way back and not the menu.
    if (laid.icoR.size() == 6 && MedalBtn(laid.icoR[4], GlassUi::IcoMenu(), "Menu", false))
        Hub::OpenMenu();
    if (MedalBtn(laid.icoR.back(), GlassUi::IcoBack(), "Stern view", false)) Exit();
    if (GameUI::ExitToLogin &&
        MedalBtn(GameUI::ExitG(), GlassUi::IcoExit(), "", false, true, GlassUi::NoRed))
        GameUI::ExitPressed();
}

void Hint(const Laid& laid) {
    if (State != AtHelm || exiting || !Gui::Repainting()) return;
    Txt(laid.hintR,
        arrived ? "Tap the sea or a port ahead to set a course · drag to look around"
                : "Going to the helm…",
        13 * dp(), Dim, Anchor::MiddleCenter);
}

void Message(const Laid& laid) {
    // `msgT` is the moment the message ends, in unscaled time, so slowing or stopping the game's
    // clock does not hold it on screen.
    if (msg.empty() || Time::UnscaledNow() >= msgT || !Gui::Repainting()) return;
    const Rect& r = laid.cardR;
    Txt({r.x + 10 * dp(), r.Bottom() - 24 * dp(), r.width - 20 * dp(), 20 * dp()}, msg, 13 * dp(),
        Amber, Anchor::MiddleCenter);
}

void DrawCard(const Captain& c, const Laid& laid) {
    Card(laid.cardR, 0.8f);
    // The glance column serves all three views and picks its content itself; the classic cards are
    // chosen here, with the captain's as the default.
    if (GlassTabs && GameSettings::MuHelmCards) {
        SummaryCard(c, laid.cardR);
    } else if (State == ShipView) {
        ShipCard(c, laid.cardR);
    } else if (State == HoldView) {
        HoldCard(c, laid.cardR);
    } else {
        CaptainCard(c, laid.cardR);
    }
    Message(laid);
}

}  // namespace

const Laid& Layout() {
    const float width = Screen::Width(), height = Screen::Height();
    // Drawing and tap tests may ask several times a frame. A new frame or a changed screen size
    // lays everything out again.
    if (ui.layFrame == Time::FrameCount() && ui.layW == width && ui.layH == height) return ui.laid;
    ui.layFrame = Time::FrameCount();
    ui.layW = width, ui.layH = height;
    Laid& laid = ui.laid;
    const GameUI::HudReach bands = GameUI::EdgeBands();
    const int cells = GameSettings::MuHelmMenu ? 6 : 5;
    laid.icoR = Columns(cells, bands.topL, bands.botL, bands.topR, bands.botR, 3);
    laid.medalBs = laid.icoR.empty() ? 0 : laid.icoR.front().width;
    // The views with a card must have values above AtHelm. The flag stays for the frame, so a card
    // opened by a medal appears with the next layout.
    laid.cardOn = State > AtHelm && !exiting;
    const bool landscape = width >= height;

    // From a medal's centre to the card: half the medal, or at least 40 dp in landscape and 34 in
    // portrait, plus a margin. A 100 dp medal in landscape gives 58 dp, a 60 dp one 48.
    const float gap =
        (landscape ? 8 : 6) * dp() + Max(laid.medalBs / 2, (landscape ? 40 : 34) * dp());
    // The card lies between cell 0 and cell 3, so Columns has to put the first on the left and the
    // fourth on the right.
    float left = laid.icoR[0].Center().x + gap;
    float right = laid.icoR[3].Center().x - gap;
    const float top = landscape ? bands.topMid : Min(bands.topL, bands.topR);
    const float safeBottom = height - SafeBounds().Bottom();
    float bottom = height - safeBottom - 12 * dp();

    const Rect compass = GameUI::CompassKeepG();
    const float kx = compass.Right() + 10 * dp();
    // The hint is on the bottom line, beside the compass, so it starts to the right of it whatever
    // the card does.
    const float hx = Max(left, kx);
    // The card must not cover the compass. In landscape it moves to the right of it if 300 dp
    // remain: with the compass side at 200 and `right` at 600 there are 400. With `right` at 450
    // only 250 are left, and the card ends above the compass instead.
    if (left < kx) {
        if (landscape && right - kx >= 300 * dp()) {
            left = kx;
        } else {
            bottom = Min(bottom, compass.y - 8 * dp());
        }
    }
    const float cardW = Max(120 * dp(), Min(right - left, 560 * dp()));
    const float cardH = Max(140 * dp(), bottom - top);
    // Centred in the space: from 100 to 900 a card of 560 starts at 220. When the least width is
    // more than the space, the Max keeps it at `left`.
    laid.cardR = {left + Max(0.0f, right - left - cardW) / 2, top, cardW, cardH};
    laid.hintR = {hx, height - safeBottom - 30 * dp(), Max(80 * dp(), right - hx), 22 * dp()};
    return laid;
}

bool Hidden() {
    return !On || Hub::Open || GameUI::Overlay() || LoginScene3D::Hide() || TrailerDirector::HideUi;
}

// Covers the medals and, while it is shown, the card. It does not ask Hidden, which BlocksTap does
// for itself.
bool InUi(float x, float y) {
    if (!On) return false;
    const Laid& laid = Layout();
    const auto inside = [x, y](const Rect& r) {
        return x >= r.x && y >= r.y && x < r.Right() && y < r.Bottom();
    };
    for (const Rect& cell : laid.icoR) {
        // The 17 dp below each medal count as part of it.
        if (inside({cell.x, cell.y, cell.width, cell.height + 17 * dp()})) return true;
    }
    return laid.cardOn && inside(laid.cardR);
}

// At the helm only the interface stops a tap, so the sea stays open for setting a course. In the
// other views, and while leaving, the whole screen does. The exit medal is tested apart because it
// is not among Layout's cells.
bool BlocksTap(float x, float y) {
    if (!On || Hidden()) return false;
    if (GameUI::ExitG().Contains({x, y})) return true;
    if (State == AtHelm && !exiting) return InUi(x, y);
    return true;
}

void DrawGUI() {
    // Comes before the early returns, so it also runs while the view is off or hidden.
    FormTick();
    // The view cannot outlast the camera's `Cine` mode: once that ends, the view is switched off
    // here and nothing is drawn.
    if (On && !FleetCamera::Cine) return Off();
    if (Hidden() || GameUI::specOn) return;
    const Laid& laid = Layout();
    Captain* me = Me();
    if (!me) return;
    Medals(laid);
    Hint(laid);
    if (laid.cardOn) DrawCard(*me, laid);
}

void InstallCards() {
    // Registers the narrower test, so only the medals and the card count as covered here, not the
    // whole screen as in BlocksTap.
    Covers.Connect([](Vec2 point) { return InUi(point.x, point.y); });
}

}  // namespace Korvane::HelmView3D
