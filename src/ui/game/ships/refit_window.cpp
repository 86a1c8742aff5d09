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

constexpr Color StepGold{1, 0.88f, 0.5f};
constexpr Color StatusRed{1, 0.6f, 0.5f};
constexpr float ButtonsK = 8;
constexpr float TurnDegPerS = 15;

// The values that the steppers hold, taken from the ship.
struct RefitSteps {
    std::string key;
    int crew = 0;
    int guns = 0;
    int calI = 0;
    int prevGuns = 0;
    int prevCal = 0;
    int side = 0;
    int bow = 0;
    int stern = 0;
    float prov = 0;
    float az = 30;
    bool touched = false;

    int LayoutCode() const { return side * 10000 + bow * 100 + stern; }
    int Total() const { return bow + 2 * side + stern; }
};
RefitSteps rf;

int GunIndex(std::string_view id) {
    const auto& guns = Tables::Guns();
    for (int i = 0; i < Count(guns); ++i) {
        if (guns[i].id == id) return i;
    }
    return 0;
}

std::string KeyOf(int index, const Ship& ship) {
    const Loadout& arm = ship.Arm();
    return Format("{0}|{1}|{2}|{3}|{4:0}|{5}.{6}.{7}.{8}|{9}", index, ship.cls, ship.name,
                  ship.crewCap, ship.provDaysCap, arm.count[Sector::Bow], arm.count[Sector::Port],
                  arm.count[Sector::Starboard], arm.count[Sector::Stern], MainCaliber(ship));
}

void RfInit(const Ship& ship, const std::string& key) {
    const Loadout& arm = ship.Arm();
    rf.key = key;
    rf.crew = CrewCapOf(ship);
    rf.prov = ProvDaysOf(ship);
    rf.guns = arm.GunCount();
    rf.side = arm.count[Sector::Port];
    rf.bow = arm.count[Sector::Bow];
    rf.stern = arm.count[Sector::Stern];
    rf.touched = false;
    const std::string main = MainCaliber(ship);
    rf.calI = GunIndex(main.empty() ? DefaultCaliber(ship.cls) : main);
    rf.prevCal = rf.calI;
    rf.prevGuns = rf.LayoutCode();
}

// Returns 1 for the right button, -1 for the left.
int Stepper(const Rect& r, std::string_view label, std::string_view value, bool canMinus,
            bool canPlus, std::string_view minusText, std::string_view plusText) {
    const float k = FixK();
    CardBox(r, WarmBody(), WarmEdge());
    const float d = Min(11 * k, 0.2f * r.width);
    const Rect minus{r.Right() - 2 * d - 2 * k, r.y + k, d, r.height - 2 * k};
    const Rect plus{r.Right() - d - k, r.y + k, d, r.height - 2 * k};
    const float inner = r.height - 2 * k;
    const float width = r.width - 2 * d - 4 * k;
    BoldLine({r.x + k, r.y + k, width, 0.4f * inner}, label, 3, StepGold);
    BoldLine({r.x + k, r.y + k + 0.4f * inner, width, 0.6f * inner}, value, 3.4f, Colors::White);
    if (Button(minus, minusText, 5, mBlue, canMinus)) return -1;
    if (Button(plus, plusText, 5, mBlue, canPlus)) return 1;
    return 0;
}

int StepperCol(const Rect& r, std::string_view label, std::string_view value, bool canMinus,
               bool canPlus) {
    const float k = FixK();
    CardBox(r, WarmBody(), WarmEdge());
    const float p = 0.8f * k;
    const float quarter = (r.height - 3 * p) / 4;
    BoldLine({r.x + p, r.y + p, r.width - 2 * p, quarter}, label, 2.8f, StepGold);
    BoldLine({r.x + p, r.y + p + quarter, r.width - 2 * p, quarter}, value, 3.4f, Colors::White);
    const float width = (r.width - 3 * p) / 2;
    const float height = (r.height - 3 * p) / 2;
    const float top = r.Bottom() - p - height;
    if (Button({r.x + p, top, width, height}, "-", 5, mBlue, canMinus)) return -1;
    if (Button({r.x + 2 * p + width, top, width, height}, "+", 5, mBlue, canPlus)) return 1;
    return 0;
}

struct Capacities {
    int side = 0;
    int bow = 0;
    int stern = 0;
    bool Any() const { return side > 0 || bow > 0 || stern > 0; }
};

std::string LayTxt(const Capacities& caps, int side, int bow, int stern) {
    const int total = bow + 2 * side + stern;
    if (total < 1) return "no guns · ports closed";
    if (caps.side == 0 && caps.bow > 0 && caps.stern == 0) return Format("{0} bow guns", total);
    std::vector<std::string> parts;
    if (caps.side > 0) parts.push_back(Format("Sides {0}+{0}", side));
    if (caps.bow > 0) parts.push_back(Format("Bow {0}", bow));
    if (caps.stern > 0) parts.push_back(Format("Stern {0}", stern));
    return Format("{0} guns (", total) + Join(parts, " · ") + ")";
}

void PresetRow(const Rect& row, const Ship& ship, const Capacities& caps) {
    const std::vector presets = GunPresetsOf(ship.cls);
    const GunLayout now{rf.side, rf.bow, rf.stern};
    int current = -1, left = -1, right = -1;
    for (int i = 0; i < Count(presets); ++i) {
        if (static_cast<const GunLayout&>(presets[i]) == now) current = i;
    }
    if (current >= 0) {
        left = current - 1;
        right = current + 1 < Count(presets) ? current + 1 : -1;
    } else {
        for (int i = 0; i < Count(presets); ++i) {
            if (presets[i].Total() < rf.Total()) left = i;
            if (presets[i].Total() > rf.Total() && right < 0) right = i;
        }
    }
    const int present = ship.Arm().GunCount();
    std::string label = "Armament Preset";
    if (rf.touched && rf.Total() != present) label += Format(" · was {0}", present);
    const std::string value = (current >= 0 ? presets[current].name : std::string("Custom")) +
                              " · " + LayTxt(caps, rf.side, rf.bow, rf.stern);
    const int step = Stepper(row, label, value, left >= 0, right >= 0, "-", "+");
    if (step == 0) return;
    const GunPreset& next = presets[step < 0 ? left : right];
    rf.side = next.side;
    rf.bow = next.bow;
    rf.stern = next.stern;
    rf.touched = true;
}

void SectorRow(const Rect& row, const Capacities& caps) {
    struct Column {
        std::string_view label;
        int* value;
        int cap;
        bool twice;
    };
    std::vector<Column> columns;
    if (caps.side > 0) columns.push_back({"Broadside", &rf.side, caps.side, true});
    if (caps.bow > 0) columns.push_back({"Bow", &rf.bow, caps.bow, false});
    if (caps.stern > 0) columns.push_back({"Stern", &rf.stern, caps.stern, false});
    const float width = (row.width - Gap() * (Count(columns) - 1)) / Count(columns);
    for (int i = 0; i < Count(columns); ++i) {
        const Column& column = columns[i];
        const Rect cell{row.x + i * (width + Gap()), row.y, width, row.height};
        const std::string value =
            column.twice ? Format("{0} + {0}", *column.value) : Format("{0}", *column.value);
        const int step =
            StepperCol(cell, column.label, value, *column.value > 0, *column.value < column.cap);
        if (step != 0) {
            *column.value = Clamp(*column.value + step, 0, column.cap);
            rf.touched = true;
        }
    }
}

// What the refit under consideration would do.
struct Outcome {
    int newCrewCap = 0;
    float newProvDays = 0;
    int gunsPct = 0;
    std::string calId;
    Ship copy;
    int minCrew = 0;
    int maxCrew = 0;
    int cost = 0;
    bool sound = false;
};

void CalibreRow(const Rect& row, const Ship& ship) {
    const auto& guns = Tables::Guns();
    rf.calI = Clamp(rf.calI, 0, Count(guns) - 1);
    const ShipSpec* hull = Tables::Ship(ship.cls);
    const int top = hull ? Tables::GunTier(hull->maxGun) : 0;
    const bool armed = rf.guns >= 1;
    const GunSpec& gun = guns[rf.calI];
    std::string value = "None";
    if (armed) {
        value = Format("{0} · {1:0.#} lb", gun.name, gun.shotLb);
        if (ship.Arm().GunCount() > 0 && gun.id != MainCaliber(ship)) value += " (new)";
    }
    rf.calI +=
        Stepper(row, "Caliber", value, armed && rf.calI > 0, armed && rf.calI < top, "<", ">");
}

void CrewRow(const Rect& row, const Ship& ship, Outcome& out) {
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    if (rf.LayoutCode() != rf.prevGuns || rf.calI != rf.prevCal) {
        rf.prevGuns = rf.LayoutCode();
        rf.prevCal = rf.calI;
        rf.crew = Max(rf.crew, out.minCrew);
    }
    const int present = CrewCapOf(ship);
    std::string value = Format("{0} berths", rf.crew);
    if (rf.crew != present) value += Format(" (was {0})", present);
    value += Format(" · min {0}, max {1}", out.minCrew, out.maxCrew);
    const int step = Stepper(row, "Crew Quarters", value, out.minCrew < rf.crew,
                             rf.crew < out.maxCrew, "-", "+");
    if (step == 0) return;
    rf.crew += step * (shipClass && shipClass->crew >= 100 ? 10 : 5);
    rf.crew = rf.crew < out.minCrew ? out.minCrew : Min(rf.crew, out.maxCrew);
}

void ProvisionsRow(const Rect& row, const Ship& ship) {
    const float present = ProvDaysOf(ship);
    std::string value = Format("{0:0} days", rf.prov);
    if (std::abs(rf.prov - present) >= 0.5f) value += Format(" (was {0:0})", present);
    const int step =
        Stepper(row, "Provisions Hold", value, rf.prov > 15.01f, rf.prov < 199.99f, "-", "+");
    if (step != 0) rf.prov = Clamp(rf.prov + step * 15.0f, ProvDaysMin, ProvDaysMax);
}

// The armament code and calibre that the steppers ask for.
void Armament(const Ship& ship, Outcome& out) {
    const Loadout& arm = ship.Arm();
    const bool asNow = rf.bow == arm.count[Sector::Bow] && rf.side == arm.count[Sector::Port] &&
                       rf.side == arm.count[Sector::Starboard] &&
                       rf.stern == arm.count[Sector::Stern];
    out.gunsPct =
        !rf.touched || asNow ? GunsPctOf(ship) : EncodeSectorGuns(rf.side, rf.bow, rf.stern);
    const std::string& id = Tables::Guns()[Clamp(rf.calI, 0, Count(Tables::Guns()) - 1)].id;
    out.calId = rf.guns < 1 || id == MainCaliber(ship) ? "" : id;
    out.minCrew = MinCrewForRefit(ship, Me(), out.gunsPct, out.calId);
    out.maxCrew = MaxCrewForRefit(ship, Me(), out.gunsPct, out.calId);
}

struct InfoRow {
    std::string text;
    Color color;
};

std::vector<InfoRow> Consider(const Ship& ship, Outcome& out) {
    const Captain& me = Me();
    out.newCrewCap = rf.crew == CrewCapOf(ship) ? 0 : rf.crew;
    out.newProvDays = std::abs(rf.prov - ProvDaysOf(ship)) <= 0.01f ? 0 : rf.prov;
    out.copy = ship;
    ApplyRefit(out.copy, {out.newCrewCap, out.newProvDays, out.gunsPct, out.calId}, me);
    const Ship& copy = out.copy;

    const float rations = ProvCap(me) - ShipProvCap(me, ship) + ShipProvCap(me, copy);
    const float provT = ProvModel ? (ProvMeasure ? 0 : RationT * rations) : ProvReserveT(me);
    const float gross = static_cast<float>(HoldGross(me));
    const float weights = ArmWeight(me) - ship.Arm().TotalT() + copy.Arm().TotalT() +
                          CrewSpaceDelta(me) - CrewSpaceDeltaT(ship) + CrewSpaceDeltaT(copy);
    const int after = RoundToInt(gross - weights - provT);
    const int floor = RoundToInt(gross * (ProvModel ? 0.15f : 0.2f));
    const bool overload = after < floor;
    const int shown = Max(after, floor);
    const int cargo = me.CargoUsed();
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

    const float f = 1 - 0.3f * Min(me.Sk(Skill::Provisioning), 1);
    const float others = DailyRations(me) / Max(f, 0.01f) - ShipRations(me, ship, ship.crew, true);
    const float full = f * (others + ShipRations(me, copy, CrewCapOf(copy), false));
    const float manned = f * (others + ShipRations(me, copy, copy.crew, true));
    const auto days = [&](float daily) { return daily > 0.0001f ? rations / daily : 0.0f; };
    rows.push_back({Format("Max provisions: {0:0.0} t ({1:0} d for {2} berths · {3:0} d for "
                           "current {4} men)",
                           RationT * rations, days(full), CrewCapOf(copy), days(manned), copy.crew),
                    Colors::White});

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
    ShipViewer::Request(ship.cls, rf.az, 25, 1, &out.copy.Arm(), 1);
    rf.az += TurnDegPerS * Time::UnscaledDelta();
    const TexturePtr picture = ShipViewer::Tex();
    if (picture && ShipViewer::Status.starts_with("ok")) {
        Gui::PictureFitted(area, picture);
    } else {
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
    if (Button(reset, "Reset", 4.2f, gSteel)) RfInit(ship, rf.key);
    if (out.cost < 1) {
        Button(row, "No changes", 4.2f, gGreen, false);
        return;
    }
    if (!Button(row, Format("Apply Refit · {0} gold", out.cost), 4.2f, gGreen,
                Me().gold >= out.cost && out.sound)) {
        return;
    }
    if (const Refusal refusal =
            Actions::RefitShip(index, out.newCrewCap, out.newProvDays, out.gunsPct, out.calId)) {
        return Say(*refusal);
    }
    rf.key.clear();
    Say("Refit ordered.");
}

}  // namespace

void ForgetRefit() {
    rf.key.clear();
}

void DrawRefitWindow() {
    const int index = yard.index;
    if (!HasIndex(Me().ships, index) || !Eco::Ship(Me().ships[index]->cls)) {
        yard.page = YardPage::Tabs;
        return;
    }
    const ShipPtr held = Me().ships[index];
    const Ship& ship = *held;
    Rect body = FullScreen("Refit · " + ship.name, [] {
        yard.page = YardPage::OwnShip;
        ShipViewer::Close();
    });
    if (yard.page != YardPage::Refit) return;
    if (const std::string key = KeyOf(index, ship); key != rf.key) RfInit(ship, key);

    const float k = FixK();
    const Capacities caps{SideCapOf(ship.cls), BowCapOf(ship.cls), SternCapOf(ship.cls)};
    const Rect buttons = CutBottom(body, ButtonsK);
    const int rows = caps.Any() ? 5 : 4;
    const int gaps = rows - 1;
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
    rf.guns = rf.touched ? rf.Total() : ship.Arm().GunCount();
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
