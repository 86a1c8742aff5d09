// The fleet's orders as the HUD knows them: following the recorded orders until the player gives
// his own, the targeting cycle of taps on enemy ships, the upkeep when a target sinks or a
// maneuver ends, the order line, and the three-order panel with its option cards.
#include "battle/film/battle_film.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "battle/live/overlay_icons.h"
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

// The fallback maneuver: OrderUpkeep returns to it when a one-off ends, and the card's cancel row
// orders it.
constexpr int LineOfBattle = 101;
constexpr std::array RangeIds{1, 2, 3, 4};
constexpr std::array<std::string_view, 4> RangeNames{"Safe / Far", "Median", "Close", "Boarding"};
// PrimNames and PrimSubs run in step with this table: OptName turns the position of an id into a
// name, and DrawCard reads names and subtitles by row. An id added or moved here must be added or
// moved in both.
constexpr std::array PrimIds{101, 102, 103, 104, 201, 202, 203, 204};
constexpr std::array<std::string_view, 8> PrimNames{
    "Line of Battle", "Press & Attack", "Screen & Escort", "Fighting Retreat",
    "Weather Gage",   "Reverse 180",    "Break / Rake",    "Heave-To"};
constexpr std::array<std::string_view, 8> PrimSubs{"Default, held until changed",
                                                   "Standing order",
                                                   "Standing order",
                                                   "Standing order",
                                                   "One-off, ends by itself",
                                                   "One-off, ends by itself",
                                                   "One-off, ends by itself",
                                                   "Holds until cancelled"};
// Only the standing half of PrimIds. Recorded tactics are cleaned against this table, so a value
// such as 201 arriving there becomes -1 and not a maneuver.
constexpr std::array TacIds{101, 102, 103, 104};
constexpr std::array ExeIds{1, 2, 3};
constexpr std::array<std::string_view, 3> ExeNames{"Broadside Drift", "Line Abreast Charge",
                                                   "Strict Column"};
constexpr std::array<std::string_view, 3> ExeSubs{"Oblique, fire on the move",
                                                  "Abreast, then re-form", "Follow the leader"};
// Indexed by kind. DrawThreeOrders uses one counter as the kind, as the index here and as the
// index of its own value and button arrays, so all of them must keep the same order.
constexpr std::array<std::string_view, 3> CapNames{"RANGE", "MANEUVER", "EXECUTION"};

constexpr Color Warning{1, 0.58f, 0.48f, 1};

bool Portrait() {
    return BattleOverlay::W() < BattleOverlay::H();
}

int CtlInt(const JsonValue* ctl, std::string_view key) {
    return static_cast<int>(CtlNum(ctl, key, -1));
}

// The server's word on a maneuver: none when it may be ordered, else why not.
std::optional<std::string> LockOf(const JsonValue* ctl, int maneuver) {
    // The answer comes from the first entry that matches. Without a control record, without its
    // list, or with no entry for this maneuver, the maneuver counts as allowed.
    const JsonValue* opts = ctl ? ctl->Find("opts") : nullptr;
    if (!opts) return std::nullopt;
    for (const JsonValue& entry : opts->Items()) {
        // An entry needs three elements with numbers in the first two; a shorter or differently
        // typed one is skipped before its fields are read.
        if (entry.Size() < 3 || !entry[0].IsNumber() || !entry[1].IsNumber()) continue;
        // The record numbers maneuvers 100 lower than the panel does: an entry starting with 103
        // speaks of panel id 203, Break / Rake.
        if (entry[0].Int() + 100 != maneuver) continue;
        if (entry[1].Num() > 0.5) return std::nullopt;
        // A refusal whose reason isn't text still locks the maneuver, under a plain stand-by word.
        return entry[2].IsText() ? std::string(entry[2].Str()) : std::string("locked");
    }
    return std::nullopt;
}

// What the captains' AI has picked for a kind left on Auto, or -1.
int AiPick(int kind, const JsonValue* ctl) {
    // Values outside the id table come back as -1, so callers can test pick >= 0 and then look up
    // a name and icon. Execution has no pick and gives -1 too.
    if (kind == KindRange) return BattleOverlay::Clean(CtlInt(ctl, "aiRange"), RangeIds);
    if (kind == KindPrimary) return BattleOverlay::Clean(CtlInt(ctl, "aiTactic"), TacIds);
    return -1;
}

std::string_view AutoSub(int kind, bool card) {
    if (kind == KindRange) return "AI decides";
    if (kind == KindPrimary) return "Default: Line of Battle";
    return card ? "Default formation (all together)" : "Default formation";
}

// The index is the position in the kind's id table, not the id. Ranges have no subtitle; the empty
// result makes TextColumn leave that line out and centre the rest.
std::string_view OptSub(int kind, int index) {
    if (kind == KindPrimary) return PrimSubs[index];
    if (kind == KindExecution) return ExeSubs[index];
    return {};
}

}  // namespace

// ---- Options ----

std::span<const int> BattleOverlay::Ids(int kind) {
    // A kind that is neither range nor primary is taken as execution, here and in Names. The spans
    // view namespace constants, so they stay valid after the call.
    if (kind == KindRange) return RangeIds;
    if (kind == KindPrimary) return PrimIds;
    return ExeIds;
}

std::span<const std::string_view> BattleOverlay::Names(int kind) {
    if (kind == KindRange) return RangeNames;
    if (kind == KindPrimary) return PrimNames;
    return ExeNames;
}

// Keeps a value only if the table lists it. -1 is the panel's mark for Auto, so an unknown
// recorded order shows as Auto.
int BattleOverlay::Clean(int value, std::span<const int> ids) {
    return std::ranges::find(ids, value) != ids.end() ? value : -1;
}

// Id 203 sits at position 6 of PrimIds and gives "Break / Rake"; -1 or an unlisted id gives
// "Auto".
std::string_view BattleOverlay::OptName(int kind, int value) {
    const auto ids = Ids(kind);
    const auto found = std::ranges::find(ids, value);
    return found == ids.end() ? "Auto" : Names(kind)[found - ids.begin()];
}

// Returns a reference, so the empty texture has to be static to outlive the call. An id without an
// icon, -1 included, yields it, and CmdBtn then draws the letter A on a disc.
const TexturePtr& BattleOverlay::IconFor(int kind, int id) {
    static const TexturePtr None;
    if (kind == KindPrimary) {
        if (id >= 101 && id <= 104) return HudIcons::Tactic(id - 101);
        if (id >= 201 && id <= 204) return HudIcons::Maneuver(id - 201);
        return None;
    }
    if (kind == KindRange) return id >= 1 && id <= 4 ? HudIcons::Range(id - 1) : None;
    return id >= 1 && id <= 3 ? HudIcons::Execution(id - 1) : None;
}

// Folds a fleet's two recorded fields into one panel id: with a maneuver active, man 102 becomes
// 202; otherwise the standing tactic is returned as it is.
int BattleOverlay::PrimOf(const RecFleetInfo& info) {
    return info.ma == 1 && info.man >= 101 && info.man <= 104 ? info.man + 100 : info.tac;
}

// Orders go out in a third numbering: standing order 101 is sent as 111, while maneuver 201 is
// sent as 101. Sending panel ids unchanged would turn a standing order into a maneuver. Anything
// else, Auto included, goes out as -1.
int BattleOverlay::WirePrim() const {
    if (pPrim >= 101 && pPrim <= 104) return pPrim + 10;
    if (pPrim >= 201 && pPrim <= 204) return pPrim - 100;
    return -1;
}

const RecFleetInfo* BattleOverlay::ActiveManeuver() const {
    // Null means that no maneuver is known to be running, which covers a missing recording as well
    // as an idle fleet. The result points into the recorded list, so use it at once and don't
    // store it.
    if (!ManeuverLive || !rec || (!film && !cam)) return nullptr;
    const RecFleetSet* set = rec->FinfoAt(NowT());
    if (!set) return nullptr;
    for (const RecFleetInfo& info : set->list) {
        if (info.team == PlayerTeam && info.ma == 1) return &info;
    }
    return nullptr;
}

// ---- The order state ----

void BattleOverlay::Send() {
    // Any call, also one from OrderUpkeep, ends the adopting of recorded orders there; otherwise
    // the next control record could overwrite what was just ordered.
    sentAny = true;
    // The orders are sent together, so changing one repeats the others as the panel holds them.
    // Execution 2 goes out as 202, and Auto as -1.
    BattleLive::SendOrders(WirePrim(), pExe >= 1 && pExe <= 3 ? 200 + pExe : -1, -1, pFocus,
                           pRange);
}

// Taps narrow the target and then clear it. With nothing targeted, tapping ship 7 of fleet 2
// targets the fleet (focus -12), a second tap the ship (focus 7), and a third clears both fields
// to -1. A tap on another fleet starts again with that whole fleet.
void BattleOverlay::TapEnemy(int shipId) {
    const RecShip* ship = FindShip(shipId);
    if (!ship) return;
    if (pFocus == shipId) {
        pTargetFleet = -1;
        pFocus = -1;
    } else if (ship->fleet != pTargetFleet) {
        pTargetFleet = ship->fleet;
        // A fleet is stored as -fleet - 10, so fleet 0 becomes -10 and can't be confused with a
        // ship id or with -1 for no target.
        pFocus = -ship->fleet - 10;
    } else {
        pFocus = shipId;
    }
    Send();
}

void BattleOverlay::OrderUpkeep() {
    if (!rec) return;
    // Until the player's first order, the HUD shows what the server has in force.
    if (!sentAny && static_cast<int>(rec->ctl.size()) > adoptN) {
        // The count of records seen so far makes each new one be adopted once, not again on every
        // call.
        adoptN = static_cast<int>(rec->ctl.size());
        // Takes the newest record, not the one at the film's current time, which DrawThreeOrders
        // reads for its hints.
        const JsonValue* ctl = &rec->ctl.back();
        const int man4 = CtlInt(ctl, "man4");
        // A recorded maneuver wins over the standing tactic: man4 of 103 is adopted as 203, and
        // only without one is the tactic looked at.
        pPrim = man4 >= 101 && man4 <= 104 ? man4 + 100 : Clean(CtlInt(ctl, "tactic"), TacIds);
        pExe = Clean(CtlInt(ctl, "exec"), ExeIds);
        pRange = Clean(CtlInt(ctl, "range"), RangeIds);
        pFocus = CtlInt(ctl, "focus");
        pTargetFleet = -1;
        const RecShip* focused = pFocus >= 0 ? FindShip(pFocus) : nullptr;
        // Values below -9 name a fleet, so -12 gives fleet 2. Values from -9 to -1, or a ship that
        // can't be found, end up as no target.
        if (pFocus < -9) {
            pTargetFleet = -pFocus - 10;
        } else if (focused) {
            pTargetFleet = focused->fleet;
        } else {
            pFocus = -1;
        }
    }

    // The whole fleet is checked before the single ship. With the fleet gone there is nothing to
    // fall back on, so both fields are cleared together.
    if (pTargetFleet >= 0 && FleetAlive(pTargetFleet) == 0) {
        pFocus = -1;
        pTargetFleet = -1;
        // The panel's own state is corrected even when orders can't be given; only the sending
        // depends on CanOrder.
        if (BattleLive::CanOrder()) Send();
    } else if (pFocus >= 0) {
        const RecShip* ship = FindShip(pFocus);
        if (!ship || !Afloat(rec->PoseAt(pFocus, NowT()))) {
            // The loss of one ship widens the order to her fleet: focus 7 in fleet 2 becomes -12.
            pFocus = pTargetFleet >= 0 ? -pTargetFleet - 10 : -1;
            if (BattleLive::CanOrder()) Send();
        }
    }

    // A one-off maneuver that has run and finished hands the fleet back to the line.
    if (!ManeuverLive || pPrim < 201 || pPrim > 203) {
        manSeen = false;
        return;
    }
    // A maneuver counts as finished only after it has been seen running. Without manSeen, a fresh
    // order that the recording doesn't show yet would be reset to Line of Battle at once.
    if (ActiveManeuver()) {
        manSeen = true;
    } else if (manSeen) {
        manSeen = false;
        pPrim = LineOfBattle;
        if (BattleLive::CanOrder()) Send();
    }
}

// ---- The panel ----

void BattleOverlay::DrawOrders(float u, float left, float right) {
    // Closing the help and the card here keeps them from reappearing by themselves when orders
    // become possible again.
    if (!OrdersOn || !BattleLive::CanOrder()) {
        helpOpen = false;
        openDd = -1;
        return;
    }
    if (DirectOrderV3) {
        helpOpen = false;
        DrawOrdersV3(u, left, right);
        return;
    }
    HudIcons::Icons64();
    DrawThreeOrders(u, left, right);
}

bool BattleOverlay::StopPursuit(const Rect& r, float u, const JsonValue* ctl) {
    // The button is offered only while the record's canStop is above 0.5 and no stop has been
    // sent.
    if (stopSent || CtlNum(ctl, "canStop", 0) <= 0.5) return false;
    Hit(r);
    // Keeps the highest top edge of the controls drawn so far, as y grows downwards. Zero or less
    // counts as not yet set.
    controlsTop = controlsTop > 0 ? std::min(controlsTop, r.y) : r.y;
    if (Btn(r, "Stop Pursuit — Victory (Enemy Fled)", 1, u, 20, true)) {
        stopSent = true;
        BattleLive::SendStop();
        return true;
    }
    return false;
}

void BattleOverlay::DrawThreeOrders(float u, float left, float right) {
    const JsonValue* ctl = rec->CtlAt(NowT());
    const bool portrait = Portrait();
    // Sizes come from the button height bh. In landscape three buttons, three gaps of 6u and the
    // square help button fill the panel: 3 * bw + 18u + bh = pw. In portrait the buttons are
    // stacked beside the help button, so one gap is enough.
    const float bh = portrait ? 60 * u : 62 * u;
    const float pw = (portrait ? 0.94f : 0.92f) * (right - left);
    const float px = left + ((right - left) - pw) / 2;
    const float bottom = BattleOverlay::H() - std::max(0.0f, Screen::SafeArea().y) - 6;
    const float bw = portrait ? pw - bh - 6 * u : (pw - bh - 18 * u) / 3;

    // Where each kind's button stands; in portrait an open card's button takes the lowest place.
    std::array<Rect, 3> at;
    for (int k = 0; k < 3; ++k) {
        if (portrait) {
            const int slot = openDd >= 0 ? 2 : k;
            at[k] = {px, bottom - bh - static_cast<float>(2 - slot) * (bh + 6 * u), bw, bh};
        } else {
            at[k] = {px + static_cast<float>(k) * (bw + 6 * u), bottom - bh, bw, bh};
        }
    }
    // Same order as the kinds, because k picks the value here and the caption, icon and card
    // elsewhere.
    const int* values[]{&pRange, &pPrim, &pExe};
    const RecFleetInfo* running = ActiveManeuver();
    for (int k = 0; k < 3; ++k) {
        // In portrait the closed buttons make room for the card, which grows upwards from the one
        // open button.
        if (portrait && openDd >= 0 && openDd != k) continue;
        const int value = *values[k];
        const int pick = AiPick(k, ctl);
        std::string subtitle;
        if (value < 0) {
            subtitle = pick >= 0 ? "AI: " + std::string(OptName(k, pick)) : AutoSub(k, false);
        }
        // Progress replaces the Auto hint while a maneuver runs. A negative mp means there is no
        // percentage to show; a value above 100 is shown as 100.
        if (k == KindPrimary && running) {
            subtitle = running->mp < 0 ? "Executing"
                                       : Format("Executing {0} %", std::min(running->mp, 100));
        }
        const Rect r = at[k];
        Hit(r);
        const bool tapped = CmdBtn(r, CapNames[k], OptName(k, value), subtitle,
                                   IconFor(k, value >= 0 ? value : pick), value < 0, true,
                                   openDd == k, false, u, 19 * u);
        // Drawn after the button, or the button's background would cover the pulsing frame and the
        // progress bar.
        if (k == KindPrimary && running && Gui::Repainting()) DrawManeuverActive(r, *running, u);
        if (tapped) openDd = openDd == k ? -1 : k;
    }

    const Rect help{px + pw - bh, bottom - bh, bh, bh};
    Hit(help);
    // Opening the help closes the card, so the two don't compete for the same space.
    if (Btn(help, "?", 0.95f, u, 30, helpOpen)) {
        helpOpen = true;
        helpScroll = 0;
        openDd = -1;
    }

    // The stop button stands directly above the panel, where a card would open, so it is drawn
    // only while no card is open.
    if (openDd < 0) {
        const float panelTop = portrait ? at[0].y : bottom - bh;
        StopPursuit({px, panelTop - 6 * u - bh, pw, bh}, u, ctl);
    } else {
        DrawCard(openDd, at[openDd], u, portrait, ctl);
    }
}

void BattleOverlay::DrawCard(int kind, const Rect& button, float u, bool portrait,
                             const JsonValue* ctl) {
    const auto ids = Ids(kind);
    const auto names = Names(kind);
    const int options = static_cast<int>(ids.size());
    // Row 0 is Auto or Cancel, so there is one row more than options. The eight maneuvers make
    // nine rows: in landscape (8 + 2) / 2 = 5 per column, five on the left and four on the right.
    const bool twoColumns = !portrait && options >= 6;
    const int perColumn = twoColumns ? (options + 2) / 2 : options + 1;
    const float rh = portrait ? 60 * u : 58 * u;
    const float gap = 4 * u;
    const float width = (twoColumns ? 2 * button.width + 6 * u : button.width) + 8 * u;
    const float height = static_cast<float>(perColumn) * (rh + gap) + gap;
    // The card ends 6u above its button and grows upwards. It starts 4u further left, which puts
    // its first column exactly over the button.
    const Rect card{button.x - 4 * u, button.y - 6 * u - height, width, height};
    if (GlassHud) {
        GlassUi::Panel(card, GlassUi::Navy.WithAlpha(0.86f), GlassUi::Gold, 10 * u);
    } else if (Gui::Repainting()) {
        Gui::Fill(card, {0.04f, 0.04f, 0.05f, 0.88f});
    }
    Hit(card);

    int* value = kind == KindRange ? &pRange : kind == KindPrimary ? &pPrim : &pExe;
    const int pick = AiPick(kind, ctl);
    const bool running = kind == KindPrimary && ActiveManeuver();
    for (int row = 0; row <= options; ++row) {
        const int column = row / perColumn;
        const int line = row % perColumn;
        const Rect r{card.x + gap + static_cast<float>(column) * (button.width + 6 * u),
                     card.y + gap + static_cast<float>(line) * (rh + gap), button.width, rh};
        int choice;
        std::string title;
        std::string subtitle;
        TexturePtr icon;
        bool badge = false;
        bool enabled = true;
        bool warning = false;
        bool selected;
        // During a maneuver the first row becomes the way out. It orders 101 explicitly instead of
        // -1, and Auto isn't offered until the maneuver is over.
        if (row == 0 && running) {
            choice = LineOfBattle;
            title = "Cancel Maneuver";
            subtitle = "Back to Line of Battle";
            icon = IconFor(KindPrimary, LineOfBattle);
            selected = false;
        } else if (row == 0) {
            choice = -1;
            title = "Auto";
            subtitle = pick >= 0 ? "AI: " + std::string(OptName(kind, pick)) : AutoSub(kind, true);
            icon = IconFor(kind, pick);
            badge = true;
            selected = *value == -1;
        } else {
            choice = ids[row - 1];
            title = names[row - 1];
            subtitle = OptSub(kind, row - 1);
            icon = IconFor(kind, choice);
            selected = *value == choice;
            // Only maneuvers can be locked; standing orders end at 104 and skip the lookup. The
            // reason for the lock takes the place of the usual subtitle.
            if (kind == KindPrimary && choice > 200) {
                if (const auto lock = LockOf(ctl, choice)) {
                    subtitle = *lock;
                    enabled = false;
                    warning = true;
                }
            }
        }
        // A choice is stored before Send, which reads the stored orders. The card then closes, and
        // the remaining rows are skipped for this pass.
        if (CmdBtn(r, "", title, subtitle, icon, badge, enabled, selected, warning, u, 20 * u)) {
            *value = choice;
            openDd = -1;
            Send();
            return;
        }
    }
}

// Adds up the lines that have text and centres the block. With u = 1 and a title size of 19,
// caption, title and subtitle take 15 + 24.7 + 17 = 56.7, which fits the 62 of a landscape button.
void BattleOverlay::TextColumn(const Rect& r, std::string_view caption, std::string_view title,
                               std::string_view subtitle, bool active, const Color& subtitleInk,
                               float u, float titleSize, float alpha) {
    const float block =
        (caption.empty() ? 0 : 15 * u) + 1.3f * titleSize + (subtitle.empty() ? 0 : 17 * u);
    float y = r.y + (r.height - block) / 2;
    if (!caption.empty()) {
        Lab({r.x, y, r.width, 15 * u}, caption, 12 * u, A(GlassUi::Amber, alpha),
            Anchor::MiddleLeft);
        y += 15 * u;
    }
    Lab({r.x, y, r.width, 1.3f * titleSize}, title, titleSize,
        A(active ? GlassUi::Cream : GlassUi::TitleGold, alpha), Anchor::MiddleLeft);
    y += 1.3f * titleSize;
    if (!subtitle.empty()) {
        // Clipped because a lock reason comes from the record and can be longer than the button is
        // wide.
        Gui::Label({r.x, y, r.width, 17 * u}, subtitle,
                   {.size = RoundToInt(13 * u), .anchor = Anchor::MiddleLeft, .clip = true},
                   A(subtitleInk, alpha));
    }
}

bool BattleOverlay::CmdBtn(const Rect& r, std::string_view caption, std::string_view title,
                           std::string_view subtitle, const TexturePtr& icon, bool aiBadge,
                           bool enabled, bool active, bool warning, float u, float titleSize) {
    const float alpha = enabled ? 0.95f : 0.45f;
    BtnBg(r, active, alpha, u);
    const float side = r.height - 10 * u;
    const Rect sq{r.x + 6 * u, r.y + 5 * u, side, side};
    // Icon and text are drawn in the repaint pass only, but the tap test at the end runs in every
    // pass, since taps arrive in others.
    if (Gui::Repainting()) {
        const Color tint =
            GlassHud ? (active ? GlassUi::SelGold : GlassUi::TitleGold) : (active ? Ivory : Gold);
        if (!icon) {
            DrawIcon(HudIcons::DiscTex(), sq.Center(), 0.8f * side, {1, 1, 1, 0.28f * alpha});
            Gui::Label(
                sq, "A",
                {.size = RoundToInt(0.55f * side), .bold = true, .anchor = Anchor::MiddleCenter},
                A(tint, alpha));
        } else {
            DrawIcon(icon, sq.Center(), side, A(tint, alpha));
            if (aiBadge) {
                const float b = 0.46f * side;
                // The badge hangs slightly over the icon's lower right corner: its centre lies
                // 0.35 of its size inside, its edge 0.15 outside.
                const Vec2 c{sq.Right() - 0.35f * b, sq.Bottom() - 0.35f * b};
                // The gold disc goes first and a smaller dark one over it, which leaves a gold
                // ring around the letter.
                DrawIcon(HudIcons::DiscTex(), c, b, A(GlassUi::SelGold, alpha));
                DrawIcon(HudIcons::DiscTex(), c, 0.76f * b,
                         GlassHud ? Color{0.04f, 0.08f, 0.15f, 0.97f}
                                  : Color{0.10f, 0.07f, 0.02f, 0.97f});
                Gui::Label(
                    {c.x - b / 2, c.y - b / 2, b, b}, "A",
                    {.size = RoundToInt(0.62f * b), .bold = true, .anchor = Anchor::MiddleCenter},
                    A(GlassUi::SelGold, alpha));
            }
        }
        const float x = sq.Right() + 10 * u;
        TextColumn({x, r.y, r.Right() - 6 * u - x, r.height}, caption, title, subtitle, active,
                   warning ? Warning : GlassUi::Ice, u, titleSize, alpha);
    }
    return Gui::Tapped(r, enabled);
}

void BattleOverlay::DrawManeuverActive(const Rect& r, const RecFleetInfo& info, float u) {
    const float t = static_cast<float>(BattleOverlay::Unscaled());
    // Shifts the sine into 0 to 1, so the frame swells from 1.6u to 3u and its opacity rises from
    // 0.55 to 1 in step.
    const float p = 0.5f + 0.5f * std::sin(4.2f * t);
    const float thick = std::max(1.5f, (1.6f + 1.4f * p) * u);
    const Color frame{1, 0.8f, 0.34f, 0.55f + 0.45f * p};
    Gui::Fill({r.x, r.y, r.width, thick}, frame);
    Gui::Fill({r.x, r.Bottom() - thick, r.width, thick}, frame);
    Gui::Fill({r.x, r.y, thick, r.height}, frame);
    Gui::Fill({r.Right() - thick, r.y, thick, r.height}, frame);
    const float th = std::max(3.0f, 3.5f * u);
    const Rect track{r.x + 6 * u, r.Bottom() - thick - u - th, r.width - 12 * u, th};
    Gui::Fill(track, {0.02f, 0.04f, 0.08f, 0.65f});
    if (info.mp >= 0) {
        const float f = std::clamp(static_cast<float>(info.mp) / 100, 0.0f, 1.0f);
        Gui::Fill({track.x, track.y, track.width * f, th}, {1, 0.85f, 0.45f, 0.95f});
    } else {
        // Without a percentage a segment 28 % of the track wide slides from just outside the left
        // end to just outside the right. At phase 0.5 it covers 36 % to 64 %. It is cut to the
        // track, and at phase 0 nothing of it is left to draw.
        const float phase = 0.45f * t - std::floor(0.45f * t);
        const float x0 = track.x + 1.28f * track.width * phase - 0.28f * track.width;
        const float a = std::max(x0, track.x);
        const float b = std::min(x0 + 0.28f * track.width, track.Right());
        if (b > a) Gui::Fill({a, track.y, b - a, th}, {1, 0.85f, 0.45f, 0.45f + 0.4f * p});
    }
}

}  // namespace Korvane::Battle::Director
