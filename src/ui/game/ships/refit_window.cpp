// Rebuilding one ship of the fleet at the yard: its guns, calibre, berths and provisions hold. The
// window shows what the refit does to the whole fleet before it lets him pay for it.
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/scene/time.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/guns.h"
#include "model/loadout.h"
#include "model/provisions.h"
#include "model/refit.h"
#include "model/ship_classes.h"
#include "model/tables.h"
#include "online/actions.h"
#include "online/remote.h"
#include "render/ships/ship_viewer.h"
#include "simulation/player/ship_refit.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/ships/yard_pages.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

// Lets the player rearm and refit one ship, drawn anew in every frame. DrawRefitWindow loads the
// rf values from the ship when its key changes; the rows of steppers then change them, gun layout
// first, because the crew limits follow from the guns. Armament turns the values into a gun code,
// a calibre and crew limits, and Consider applies the refit to a copy of the ship to work out the
// fleet's hold, crew, rations and the price. The card, the preview and the buttons read that one
// Outcome, and the window changes the real ship only through Actions::RefitShip.
constexpr Color StepGold{1, 0.88f, 0.5f};
constexpr Color StatusRed{1, 0.6f, 0.5f};
constexpr float ButtonsK = 8;
// At this speed a full turn takes 24 seconds.
constexpr float TurnDegPerS = 15;

// The values that the steppers hold, taken from the ship.
std::string rfKey;  // of the ship's state that they were taken from
int rfCrew = 0;     // berths
// Guns in all, set afresh in every frame once the layout rows have run. Below 1 the calibre row is
// shut and no calibre is ordered.
int rfGuns = 0;
int rfCalI = 0;  // into Tables::Guns, lightest first
// Holds a LayoutCode, not a number of guns. CrewRow compares it and rfPrevCal with the present
// values to notice a change of armament.
int rfPrevGuns = 0;
int rfPrevCal = 0;
int rfSide = 0;  // to a broadside
int rfBow = 0;
int rfStern = 0;
float rfProv = 0;  // days
float rfAz = 30;   // of the turning preview, in degrees
// Set by a change of the gun layout, not by calibre, crew or provisions. While it is false the
// ship's own guns count, even where port and starboard differ and rfSide alone could not express
// them.
bool rfTouched = false;

// Packs the layout into one number for comparing: 12 to a side, 4 at the bow and 2 at the stern
// give 120402. Two layouts stay distinct while bow and stern are below 100. The code that the
// refit is ordered with comes from EncodeSectorGuns instead.
int LayoutCode() {
    return rfSide * 10000 + rfBow * 100 + rfStern;
}

// rfSide counts twice, for port and starboard: 12 to a side, 4 at the bow and 2 at the stern make
// 30.
int LayoutTotal() {
    return rfBow + 2 * rfSide + rfStern;
}

// An id that is not in the table gives 0, the lightest gun, so the steppers start from a real
// entry.
int GunIndex(std::string_view id) {
    const auto& guns = Tables::Guns();
    for (int i = 0; i < Count(guns); ++i) {
        if (guns[i].id == id) return i;
    }
    return 0;
}

// A fingerprint of what the steppers are loaded from. When any part of it changes, DrawRefitWindow
// loads them again and the player's choices are dropped. The men aboard are not in it, so hiring
// sailors leaves the choices alone.
std::string KeyOf(int index, const Ship& ship) {
    const Loadout& arm = ship.Arm();
    return Format("{0}|{1}|{2}|{3}|{4:0}|{5}.{6}.{7}.{8}|{9}", index, ship.cls, ship.name,
                  ship.crewCap, ship.provDaysCap, arm.count[Sector::Bow], arm.count[Sector::Port],
                  arm.count[Sector::Starboard], arm.count[Sector::Stern], MainCaliber(ship));
}

// Loads the steppers from the ship and forgets any choice. The broadside is read from the port
// side only; that does no harm to an uneven ship, because Armament keeps her own gun code while
// rfTouched is false.
void RfInit(const Ship& ship, const std::string& key) {
    const Loadout& arm = ship.Arm();
    rfKey = key;
    rfCrew = CrewCapOf(ship);
    rfProv = ProvDaysOf(ship);
    rfGuns = arm.GunCount();
    rfSide = arm.count[Sector::Port];
    rfBow = arm.count[Sector::Bow];
    rfStern = arm.count[Sector::Stern];
    rfTouched = false;
    const std::string main = MainCaliber(ship);
    // Where the ship has no main calibre, the default of her class is the starting point, so that
    // guns added later have a calibre.
    rfCalI = GunIndex(main.empty() ? DefaultCaliber(ship.cls) : main);
    // The remembered armament starts equal to the present one; otherwise CrewRow would take the
    // loading for a change and raise the berths by itself.
    rfPrevCal = rfCalI;
    rfPrevGuns = LayoutCode();
}

// Returns 1 for the right button, -1 for the left.
int Stepper(const Rect& r, std::string_view label, std::string_view value, bool canM, bool canP,
            std::string_view mt, std::string_view pt) {
    const float k = FixK();
    CardBox(r, WarmBody(), WarmEdge());
    // Each button takes at most a fifth of the row, so the label and value keep about three fifths
    // of it even when the row is narrow.
    const float d = Min(11 * k, 0.2f * r.width);
    const Rect minus{r.Right() - 2 * d - 2 * k, r.y + k, d, r.height - 2 * k};
    const Rect plus{r.Right() - d - k, r.y + k, d, r.height - 2 * k};
    const float inner = r.height - 2 * k;
    const float width = r.width - 2 * d - 4 * k;
    BoldLine({r.x + k, r.y + k, width, 0.4f * inner}, label, 3, StepGold);
    BoldLine({r.x + k, r.y + k + 0.4f * inner, width, 0.6f * inner}, value, 3.4f, Colors::White);
    if (Button(minus, mt, 5, mBlue, canM)) return -1;
    if (Button(plus, pt, 5, mBlue, canP)) return 1;
    return 0;
}

// The upright form of Stepper, with the same return values, for the narrow columns of SectorRow.
// Label and value get a quarter of the usable height each, and the two buttons share the lower
// half.
int StepperCol(const Rect& r, std::string_view label, std::string_view value, bool canM,
               bool canP) {
    const float k = FixK();
    CardBox(r, WarmBody(), WarmEdge());
    const float p = 0.8f * k;
    const float quarter = (r.height - 3 * p) / 4;
    BoldLine({r.x + p, r.y + p, r.width - 2 * p, quarter}, label, 2.8f, StepGold);
    BoldLine({r.x + p, r.y + p + quarter, r.width - 2 * p, quarter}, value, 3.4f, Colors::White);
    const float width = (r.width - 3 * p) / 2;
    const float height = (r.height - 3 * p) / 2;
    const float top = r.Bottom() - p - height;
    if (Button({r.x + p, top, width, height}, "-", 5, mBlue, canM)) return -1;
    if (Button({r.x + 2 * p + width, top, width, height}, "+", 5, mBlue, canP)) return 1;
    return 0;
}

// The most guns that the hull takes in each sector; side is for one broadside. A sector with 0
// gets no stepper and is left out of the text.
struct Capacities {
    int side = 0;
    int bow = 0;
    int stern = 0;
    bool Any() const { return side > 0 || bow > 0 || stern > 0; }
};

// Words a layout, counting the broadside twice: 12, 4 and 2 read "30 guns (Sides 12+12 · Bow 4 ·
// Stern 2)". A sector that could hold guns but has none is still listed with 0.
std::string LayTxt(const Capacities& caps, int side, int bow, int stern) {
    const int total = bow + 2 * side + stern;
    if (total < 1) return "no guns · ports closed";
    // A hull with room at the bow alone needs no list of sectors.
    if (caps.side == 0 && caps.bow > 0 && caps.stern == 0) return Format("{0} bow guns", total);
    std::vector<std::string> parts;
    if (caps.side > 0) parts.push_back(Format("Sides {0}+{0}", side));
    if (caps.bow > 0) parts.push_back(Format("Bow {0}", bow));
    if (caps.stern > 0) parts.push_back(Format("Stern {0}", stern));
    return Format("{0} guns (", total) + Join(parts, " · ") + ")";
}

// Steps through the ready-made layouts of the class. From a preset the buttons lead to its
// neighbours; from a custom layout they lead to presets with fewer or more guns. An index of -1
// means that there is none that way and disables the button.
void PresetRow(const Rect& row, const Ship& ship, const Capacities& caps) {
    const std::vector presets = GunPresetsOf(ship.cls);
    const GunLayout now{rfSide, rfBow, rfStern};
    int current = -1, left = -1, right = -1;
    for (int i = 0; i < Count(presets); ++i) {
        // Compares the layout part only, so a preset's name plays no role in the match.
        if (static_cast<const GunLayout&>(presets[i]) == now) current = i;
    }
    if (current >= 0) {
        left = current - 1;
        right = current + 1 < Count(presets) ? current + 1 : -1;
    } else {
        // The last preset with fewer guns and the first with more are the nearest ones as long as
        // the list runs from few to many. With presets of 0, 20 and 30 guns, a custom 24 lies
        // between indices 1 and 2.
        for (int i = 0; i < Count(presets); ++i) {
            if (presets[i].Total() < LayoutTotal()) left = i;
            if (presets[i].Total() > LayoutTotal() && right < 0) right = i;
        }
    }
    const int present = ship.Arm().GunCount();
    std::string label = "Armament Preset";
    if (rfTouched && LayoutTotal() != present) label += Format(" · was {0}", present);
    const std::string value = (current >= 0 ? presets[current].name : std::string("Custom")) +
                              " · " + LayTxt(caps, rfSide, rfBow, rfStern);
    const int step = Stepper(row, label, value, left >= 0, right >= 0, "-", "+");
    if (step == 0) return;
    // The index is valid because a step comes back only from an enabled button, and each button is
    // enabled only when its index is not -1.
    const GunPreset& next = presets[step < 0 ? left : right];
    rfSide = next.side;
    rfBow = next.bow;
    rfStern = next.stern;
    rfTouched = true;
}

// One column for each sector that can hold guns, pointing at the stepper value that it changes.
// Call it only when caps.Any() holds: with no columns the width would be divided by zero.
void SectorRow(const Rect& row, const Capacities& caps) {
    struct Column {
        std::string_view label;
        int* value;
        int cap;
        bool twice;
    };
    std::vector<Column> columns;
    if (caps.side > 0) columns.push_back({"Broadside", &rfSide, caps.side, true});
    if (caps.bow > 0) columns.push_back({"Bow", &rfBow, caps.bow, false});
    if (caps.stern > 0) columns.push_back({"Stern", &rfStern, caps.stern, false});
    const float width = (row.width - Gap() * (Count(columns) - 1)) / Count(columns);
    for (int i = 0; i < Count(columns); ++i) {
        const Column& column = columns[i];
        const Rect cell{row.x + i * (width + Gap()), row.y, width, row.height};
        const std::string value =
            column.twice ? Format("{0} + {0}", *column.value) : Format("{0}", *column.value);
        // The buttons stop at 0 and at the cap, while Clamp catches a ship that starts above it:
        // from 14 guns with a cap of 12, a tap on minus gives 12 and not 13.
        const int step =
            StepperCol(cell, column.label, value, *column.value > 0, *column.value < column.cap);
        if (step != 0) {
            *column.value = Clamp(*column.value + step, 0, column.cap);
            rfTouched = true;
        }
    }
}

// What the refit under consideration would do.
struct Outcome {
    // 0 means that the berths stay as they are, and likewise for newProvDays below.
    int newCrewCap = 0;
    float newProvDays = 0;
    // Either the ship's own code from GunsPctOf or a whole sector layout from EncodeSectorGuns, so
    // do not calculate with it as a percentage.
    int gunsPct = 0;
    std::string calId;
    // The ship as she would be after the refit. All trial changes are made here, never on the
    // fleet's own ship.
    Ship copy;
    int minCrew = 0;
    int maxCrew = 0;
    int cost = 0;
    // Stays false until Consider has found that the hold keeps its minimum and the cargo aboard
    // still fits. The Apply button depends on it.
    bool sound = false;
};

void CalibreRow(const Rect& row, const Ship& ship) {
    const auto& guns = Tables::Guns();
    rfCalI = Clamp(rfCalI, 0, Count(guns) - 1);
    const ShipSpec* hull = Tables::Ship(ship.cls);
    // The heaviest calibre that the hull bears, as an index into the same table. An unknown hull
    // gives 0, which closes the way to heavier guns.
    const int top = hull ? Tables::GunTier(hull->maxGun) : 0;
    const bool armed = rfGuns >= 1;
    const GunSpec& gun = guns[rfCalI];
    std::string value = "None";
    if (armed) {
        value = Format("{0} · {1:0.#} lb", gun.name, gun.shotLb);
        if (ship.Arm().GunCount() > 0 && gun.id != MainCaliber(ship)) value += " (new)";
    }
    rfCalI += Stepper(row, "Caliber", value, armed && rfCalI > 0, armed && rfCalI < top, "<", ">");
}

// Needs the crew limits in out, so Armament must have run after the rows that change guns and
// calibre.
void CrewRow(const Rect& row, const Ship& ship, Outcome& out) {
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    // A new armament may need more men, so the berths rise to its minimum: 80 berths become 95
    // when 95 are needed. Lighter guns do not lower them, and the minimum is not forced on a ship
    // whose armament the player leaves alone.
    if (LayoutCode() != rfPrevGuns || rfCalI != rfPrevCal) {
        rfPrevGuns = LayoutCode();
        rfPrevCal = rfCalI;
        rfCrew = Max(rfCrew, out.minCrew);
    }
    const int present = CrewCapOf(ship);
    std::string value = Format("{0} berths", rfCrew);
    if (rfCrew != present) value += Format(" (was {0})", present);
    value += Format(" · min {0}, max {1}", out.minCrew, out.maxCrew);
    const int step =
        Stepper(row, "Crew Quarters", value, out.minCrew < rfCrew, rfCrew < out.maxCrew, "-", "+");
    if (step == 0) return;
    // Classes with a crew of 100 or more move by 10 berths, others by 5. The result is then held
    // to the limits: from 45 berths with a minimum of 42, one step down gives 42 and not 40.
    rfCrew += step * (shipClass && shipClass->crew >= 100 ? 10 : 5);
    rfCrew = rfCrew < out.minCrew ? out.minCrew : Min(rfCrew, out.maxCrew);
}

void ProvisionsRow(const Rect& row, const Ship& ship) {
    const float present = ProvDaysOf(ship);
    std::string value = Format("{0:0} days", rfProv);
    // Differences below half a day are not shown, as both figures are rounded to whole days.
    if (std::abs(rfProv - present) >= 0.5f) value += Format(" (was {0:0})", present);
    // The limits stand a little inside 15 and 200 days, so that a rounding error in the float does
    // not keep a button enabled at the end of the range.
    const int step =
        Stepper(row, "Provisions Hold", value, rfProv > 15.01f, rfProv < 199.99f, "-", "+");
    if (step != 0) rfProv = Clamp(rfProv + step * 15.0f, ProvDaysMin, ProvDaysMax);
}

// The armament code and calibre that the steppers ask for.
void Armament(const Ship& ship, Outcome& out) {
    const Loadout& arm = ship.Arm();
    // The ship has a count for each side and the steppers one for both, so both sides must match
    // before the layout counts as unchanged.
    const bool asNow = rfBow == arm.count[Sector::Bow] && rfSide == arm.count[Sector::Port] &&
                       rfSide == arm.count[Sector::Starboard] &&
                       rfStern == arm.count[Sector::Stern];
    // An unchanged layout goes on under the ship's own code, also when the player has stepped away
    // and back again. A newly made code is used only for a real change.
    out.gunsPct = !rfTouched || asNow ? GunsPctOf(ship) : EncodeSectorGuns(rfSide, rfBow, rfStern);
    const std::string& id = Tables::Guns()[Clamp(rfCalI, 0, Count(Tables::Guns()) - 1)].id;
    // Left empty when the calibre stays or no guns remain, so that the refit asks for a new
    // calibre only where there is one.
    out.calId = rfGuns < 1 || id == MainCaliber(ship) ? "" : id;
    out.minCrew = MinCrewForRefit(ship, Me(), out.gunsPct, out.calId);
    out.maxCrew = MaxCrewForRefit(ship, Me(), out.gunsPct, out.calId);
}

struct InfoRow {
    std::string text;
    Color color;
};

// Fills in the rest of the Outcome and returns the lines of the card. Run it after all the
// steppers, or the card and the price would lag behind the player's last tap.
std::vector<InfoRow> Consider(const Ship& ship, Outcome& out) {
    const Captain& me = Me();
    out.newCrewCap = rfCrew == CrewCapOf(ship) ? 0 : rfCrew;
    out.newProvDays = std::abs(rfProv - ProvDaysOf(ship)) <= 0.01f ? 0 : rfProv;
    out.copy = ship;
    ApplyRefit(out.copy, {out.newCrewCap, out.newProvDays, out.gunsPct, out.calId}, me);
    const Ship& copy = out.copy;

    // The captain's fleet still holds the old ship, so her share is taken out of each total and
    // the copy's put in: 900 rations in all, less her 200, plus 260 for the copy, make 960. The
    // weights below are treated the same way.
    const float rations = ProvCap(me) - ShipProvCap(me, ship) + ShipProvCap(me, copy);
    const float provT = ProvModel ? (ProvMeasure ? 0 : RationT * rations) : ProvReserveT(me);
    const float gross = static_cast<float>(HoldGross(me));
    const float weights = ArmWeight(me) - ship.Arm().TotalT() + copy.Arm().TotalT() +
                          CrewSpaceDelta(me) - CrewSpaceDeltaT(ship) + CrewSpaceDeltaT(copy);
    const int after = RoundToInt(gross - weights - provT);
    // A fixed part of the gross hold must stay free for cargo. With 1000 t gross under ProvModel
    // it is 150 t; weights of 700 t and provisions of 180 t leave 120 t, an overload by 30 t.
    const int floor = RoundToInt(gross * (ProvModel ? 0.15f : 0.2f));
    const bool overload = after < floor;
    const int shown = Max(after, floor);
    const int cargo = Remote::HoldUsed(me);
    out.sound = !overload && cargo <= shown;
    const int holdNow = Hold(me);

    std::vector<InfoRow> rows;
    if (overload) {
        rows.push_back({Format("Cargo Hold: {0} → {1} t · OVERLOAD by {2} t (reduce guns, berths "
                               "or provisions!)",
                               holdNow, floor, floor - after),
                        cBadR});
    } else if (cargo > shown) {
        rows.push_back(
            {Format("Cargo Hold: {0} → {1} t · cargo {2} t does not fit", holdNow, shown, cargo),
             cBadR});
    } else {
        rows.push_back({Format("Cargo Hold: {0} → {1} t", holdNow, shown), shown > holdNow ? cOk
                                                                           : shown < holdNow
                                                                               ? cWarnY
                                                                               : Colors::White});
    }

    // The crew demand is worked out for the ship before and after, so that the colour of the line
    // can tell whether she will need more men or fewer.
    const ShipCrewAlloc need = AllocCrew(copy, me);
    const int before = AllocCrew(ship, me).totalReq;
    std::string crew = Format("Crew needed: Sailing {0} · Guns {1} · Lookout {2} · Damage Ctrl {3}",
                              need.req[CrewStation::Sailing], need.req[CrewStation::Gunnery],
                              need.req[CrewStation::Lookout], need.req[CrewStation::DamageControl]);
    if (need.req[CrewStation::Rowing] >= 1) {
        crew += Format(" · Rowing {0}", need.req[CrewStation::Rowing]);
    }
    crew += Format("\nMin berths {0} · Full 5 stations {1}", out.minCrew, need.totalReq);
    rows.push_back({crew, need.totalReq > before   ? cWarnY
                          : need.totalReq < before ? cOk
                                                   : Colors::White});

    // The skill saves up to 30% of the rations: 0.5 gives a factor of 0.85, and anything above 1
    // counts as 1.
    const float f = 1 - 0.3f * Min(me.Sk(Skill::Provisioning), 1);
    // The fleet's daily use already has the saving in it, so it is divided out before the ship's
    // share is subtracted, and put back on the new sum. With a factor of 0.85, 170 a day become
    // 200; less her 50 and plus 70 for the copy that is 220, or 187 after the saving.
    const float others = DailyRations(me) / Max(f, 0.01f) - ShipRations(me, ship, ship.crew, true);
    const float full = f * (others + ShipRations(me, copy, CrewCapOf(copy), false));
    const float manned = f * (others + ShipRations(me, copy, copy.crew, true));
    // With nobody to feed it gives 0 days instead of dividing by zero.
    const auto days = [&](float daily) { return daily > 0.0001f ? rations / daily : 0.0f; };
    rows.push_back({Format("Max provisions: {0:0.0} t ({1:0} d for {2} berths · {3:0} d for "
                           "current {4} men)",
                           RationT * rations, days(full), CrewCapOf(copy), days(manned), copy.crew),
                    Colors::White});

    // Unchanged parts go in as 0 or empty. A cost below 1 is taken as no change at all, here and
    // in DrawButtons.
    out.cost = RefitCost(ship, out.newCrewCap, out.newProvDays, out.gunsPct, out.calId, me);
    if (out.cost < 1) {
        rows.push_back({"No changes", cDimG});
    } else {
        rows.push_back({Format("Refit cost: {0} gold (you have {1})", out.cost, me.gold),
                        me.gold < out.cost ? cBadR : cOk});
    }
    return rows;
}

void DrawPreview(const Rect& area, const Ship& ship, const Outcome& out) {
    // Shows the copy's guns, so the picture follows the steppers. The loadout is passed by address
    // and belongs to an Outcome that lives only until DrawRefitWindow returns.
    ShipViewer::Request(ship.cls, rfAz, 25, 1, &out.copy.Arm(), 1);
    rfAz += TurnDegPerS * Time::UnscaledDelta();
    const TexturePtr picture = ShipViewer::Tex();
    if (picture) Gui::PictureFitted(area, picture);
    // A picture may exist while the viewer reports something other than ok; the status is then
    // written over it.
    if (!picture || !ShipViewer::Status.starts_with("ok")) {
        Line(area, "3D: " + ShipViewer::Status, 3, StatusRed, Anchor::MiddleCenter);
    }
}

void DrawInfo(const Rect& card, const Ship& ship, const Outcome& out,
              const std::vector<InfoRow>& rows) {
    const float k = FixK();
    CardBox(card, WarmBody(), WarmEdge());
    Rect inner = card.Inset(1.4f * k, 1.2f * k);
    if (Landscape()) DrawPreview(CutTop(inner, 0.42f * inner.height / k), ship, out);
    const std::string all = Join(rows, "\n", [](const InfoRow& row) { return row.text; });
    // One letter size serves all the rows. It is fitted to 85% of the height, which leaves room
    // for the half line added after each row below.
    const float px = FitWrap(all, inner.width, 0.85f * inner.height, 3.8f * k, true);
    float y = inner.y;
    for (const InfoRow& row : rows) {
        const float height = WrapH(row.text, inner.width, px, true);
        TextWrap({inner.x, y, inner.width, height}, row.text, px, row.color, Anchor::UpperLeft,
                 true);
        y += height + 0.5f * px;
    }
}

void DrawButtons(Rect row, int index, const Ship& ship, const Outcome& out) {
    const float k = FixK();
    const Rect reset = CutLeft(row, (row.width - Gap()) * 0.32f / k);
    // Loads the steppers again under the same key. The rest of this frame still shows the old
    // outcome; the next one shows the reset values.
    if (Button(reset, "Reset", 4.2f, gSteel)) RfInit(ship, rfKey);
    if (out.cost < 1) {
        Button(row, "No changes", 4.2f, gGreen, false);
        return;
    }
    if (!Button(row, Format("Apply Refit · {0} gold", out.cost), 4.2f, gGreen,
                Me().gold >= out.cost && out.sound)) {
        return;
    }
    // A refusal is told to the player and the steppers keep their values, so that he can correct
    // the order.
    if (const Refusal refusal =
            Actions::RefitShip(index, out.newCrewCap, out.newProvDays, out.gunsPct, out.calId)) {
        return Say(*refusal);
    }
    // KeyOf never gives an empty key, so clearing it makes the next frame load the steppers from
    // the ship again.
    rfKey.clear();
    Say("Refit ordered.");
}

}  // namespace

// Drops the choices made so far; the next DrawRefitWindow starts from the ship as she then is.
void ForgetRefit() {
    rfKey.clear();
}

void DrawRefitWindow() {
    const int index = yard.ySelIdx;
    // The ship may have left the fleet since she was selected, so the place is checked in every
    // frame before it is used.
    if (!HasIndex(Me().ships, index) || !Eco::Ship(Me().ships[index]->cls)) {
        yard.ySelKind = YardPage::Tabs;
        return;
    }
    // Keeps its own copy of the pointer, because ordering the refit may change the fleet's list
    // while this frame still uses the ship.
    const ShipPtr held = Me().ships[index];
    const Ship& ship = *held;
    Rect body = FullScreen("Refit · " + ship.name, [] {
        yard.ySelKind = YardPage::OwnShip;
        ShipViewer::Close();
    });
    // The close action moves to another page and closes the viewer; drawing on would request the
    // preview again.
    if (yard.ySelKind != YardPage::Refit) return;
    if (const std::string key = KeyOf(index, ship); key != rfKey) RfInit(ship, key);

    const float k = FixK();
    const Capacities caps{SideCapOf(ship.cls), BowCapOf(ship.cls), SternCapOf(ship.cls)};
    const Rect buttons = CutBottom(body, ButtonsK);
    const int rows = caps.Any() ? 5 : 4;
    const int gaps = rows - 1;
    // SectorRow is 1.3 rows high, and the added 0.3 enters both the height of the controls and
    // that of a row. Rows below it are shifted by the same amount in yOf.
    const float extra = caps.Any() ? 0.3f : 0;
    Rect controls, card;
    if (!Landscape()) {
        const float height = Min(0.62f * body.height, 9.5f * k * (rows + extra) + Gap() * gaps);
        controls = CutTop(body, height / k);
        card = body;
    } else {
        controls = CutLeft(body, 0.52f * body.width / k);
        card = body;
    }
    const float rh = Min(9.5f * k, (controls.height - Gap() * gaps) / (rows + extra));
    const auto yOf = [&](int i) {
        return controls.y + (rh + Gap()) * i + (caps.Any() && i > 1 ? 0.3f * rh : 0);
    };
    const auto rowAt = [&](int i, float height) {
        return Rect{controls.x, yOf(i), controls.width, height};
    };

    PresetRow(rowAt(0, rh), ship, caps);
    int next = 1;
    if (caps.Any()) SectorRow(rowAt(next++, 1.3f * rh), caps);
    // Must follow the two layout rows and precede the calibre row, which asks whether there are
    // guns. An untouched ship with 10 guns to port and 9 to starboard counts 19, where LayoutTotal
    // would say 20.
    rfGuns = rfTouched ? LayoutTotal() : ship.Arm().GunCount();
    CalibreRow(rowAt(next++, rh), ship);
    Outcome out;
    Armament(ship, out);
    CrewRow(rowAt(next++, rh), ship, out);
    ProvisionsRow(rowAt(next, rh), ship);

    Armament(ship, out);
    const std::vector info = Consider(ship, out);
    DrawInfo(card, ship, out, info);
    DrawButtons(buttons, index, ship, out);
}

}  // namespace Korvane::GameUI
