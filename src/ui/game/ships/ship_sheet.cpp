/*
 * Shows the characteristics page of a ship or a ship class, and the short boxes that lead to it.
 * OpenShipSpecs stores the subject in the static variables below, and DrawShipSpecs reads them,
 * looks the ship up in the fleet again and draws a summary card next to a scrolling one. Text and
 * drawing are kept apart: CommandRows and ShipSheet build the wording, while DrawCommandBlock and
 * DrawSheet fit it, draw it and return the height used. Those heights give the scroll range for
 * the next draw. CloseShipSpecs leaves the page and runs the stored back action; DropShipSpecs
 * leaves it without running that action.
 */
#include "ui/game/ships/ship_sheet.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/scope.h"
#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/gui/widgets.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/loadout.h"
#include "model/provisions.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"
#include "model/tables.h"
#include "render/ships/ship_icons.h"
#include "simulation/player/shipyard.h"
#include "ui/game/layout.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <algorithm>
#include <map>

namespace Korvane::GameUI {
namespace {

constexpr Color HeadingGold{1, 0.88f, 0.5f};
constexpr Color SheetText{0.85f, 0.9f, 1};
constexpr Color Amber{1, 0.85f, 0.4f};
constexpr float HintK = 3;        // the strip of the scroll hint
constexpr float SheetLeastK = 3;  // the smallest text of the sheet card, in units

// The page's subject, set by OpenShipSpecs. A string and not a view, because the page outlives the
// call that opened it. DropShipSpecs lets go of the ship and the back action but leaves this text,
// which the next opening replaces.
std::string specCls;
ShipPtr specShip;  // null for the class alone
int specIdx = -1;  // where specShip was in the fleet, or -1
std::function<void()> specBack;
float specScroll = 0;  // pixels
// Measured at the end of one draw and used by the next, to limit the drag and to decide whether
// the hint strip is kept free. Zero means that everything fits.
float specScrollMax = 0;
bool specDrag = false;

struct CommandRow {
    std::string text;
    Color color;
    bool bold = false;
};

// Missing Leadership as a fraction, where 100 points make 1, capped at a half. A need of 80
// against 60 gives 0.2; a need of 200 against 60 would give 1.4 and is cut to 0.5. Having more
// than is needed counts as 0.
float Penalty(float need, float lead) {
    return Min(Max(need - lead, 0) / 100, 0.5f);
}

// Any other variant, an empty one included, counts as a merchant.
Korvane::Role RoleOfVariant(std::string_view variant) {
    if (variant == "w" || variant == "u") return Korvane::Role::Warship;
    if (variant == "p") return Korvane::Role::Pirate;
    return Korvane::Role::Merchant;
}

// A graded class takes its role from its profile letter, and the variant is not consulted; other
// classes go by the variant.
Korvane::Role SheetRole(std::string_view cls, const ShipClass& shipClass) {
    if (!ShipGrade::Is(cls)) return RoleOfVariant(shipClass.variant);
    const char prof = ShipGrade::ProfOf(cls);
    return prof == 'w'   ? Korvane::Role::Warship
           : prof == 'p' ? Korvane::Role::Pirate
                         : Korvane::Role::Merchant;
}

// A class's default loadout, or none when it cannot be had.
std::optional<Loadout> DefaultArm(std::string_view cls, Korvane::Role role) {
    // A failure here must not stop the page from being drawn, so it turns into an empty result,
    // which the callers show as a missing fit or an unknown gun count.
    try {
        return Loadout::Default(cls, role);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int RoundHalfEven(float value) {
    return RoundToInt(value);
}

// The ship that a candidate would be: of the class, with nobody aboard.
Ship Candidate(std::string_view cls) {
    Ship ship;
    ship.cls = std::string(cls);
    ship.crew = 0;
    return ship;
}

// An own ship already counts in the fleet's penalty, so one row is enough. A candidate gets two:
// her penalty alone, and the fleet's penalty if she joined.
void AddFleetRows(std::vector<CommandRow>& rows, float need, float lead, CommandKind kind) {
    const Captain& me = Me();
    const float alone = Penalty(need, lead);
    if (kind == CommandKind::OwnFleet) {
        const float fleet = CommandPenalty(me);
        rows.push_back(
            {PenTxt(fleet) + (Count(me.ships) >= 2 ? " (whole fleet)" : ""), PenCol(fleet)});
        return;
    }
    rows.push_back({"This ship alone: " + PenTxt(alone), PenCol(alone)});
    const int n = Count(me.ships);
    // Takes the 4 points for each ship after the first back out of the fleet's need, so that the
    // remainder can be compared with the candidate's own. With 3 ships and a fleet need of 58, the
    // base is 58 - 8 = 50. A candidate needing 60 then makes 60 + 12 = 72, and Leadership 60
    // leaves a penalty of 0.12.
    const float base = n == 0 ? 0 : CommandNeed(me) - 4.0f * Max(n - 1, 0);
    const float withIt = Max(base, need) + 4.0f * n;
    const float pen = Penalty(withIt, lead);
    rows.push_back(
        {Format("With your fleet: needs {0:0} → ", withIt) +
             (pen <= 0.001f ? std::string("no penalty")
                            : Format("-{0:0}% speed · +{1:0}% wages", pen * 60, pen * 100)),
         PenCol(pen)});
}

std::vector<CommandRow> CommandRows(std::string_view cls, const ShipClass& shipClass,
                                    const Ship* own, CommandKind kind) {
    const Captain& me = Me();
    const Ship candidate = Candidate(cls);
    // Lets the crew, gun and berth figures below run on one reference, whether the ship is owned
    // or only considered. The candidate is a local, so the reference must not leave this function.
    const Ship& ship = own ? *own : candidate;
    // A class without requirements shows a need and a draught of 0, and so no penalty of its own.
    const auto req = TryShipReq(cls);
    const float need = req ? req->need : 0;
    const float draught = req ? req->draught : 0;
    const float lead = LeadershipPoints(me);

    std::vector<CommandRow> rows{{"Command & Crew", HeadingGold, true}};
    rows.push_back({Format("Command: needs Leadership {0:0} · you have {1:0}", need, lead),
                    PenCol(Penalty(need, lead))});
    AddFleetRows(rows, need, lead, kind);

    const int least = AllocCrew(ship, me).minCrew;
    if (own) {
        const int cap = CrewCapOf(*own);
        // Red below the minimum, yellow below the full crew. With a minimum of 40 and a cap of
        // 100, a crew of 30 is red, 70 yellow and 100 good.
        rows.push_back(
            {Format("Crew: {0} / {1} · min {2} (with your skills)", own->crew, cap, least),
             own->crew < least ? cBadR
             : own->crew < cap ? cWarnY
                               : cOk});
    } else {
        rows.push_back(
            {Format("Crew: full {0} · min {1} (with your skills)", shipClass.crew, least),
             Colors::White});
    }
    rows.push_back({Format("Draught {0:0.0} m · Endurance {1:0} d", draught,
                           own ? ProvDaysOf(*own) : Endurance(cls)),
                    Colors::White});

    const float gross = static_cast<float>(shipClass.hold);
    const float guns = ship.Arm().TotalT();
    const float berths = CrewSpaceDeltaT(ship);
    // Provisions take hold space only when the model is on and ProvMeasure is off; otherwise the
    // row shows 0.0 for them.
    const float prov = ProvModel && !ProvMeasure ? RationT * ShipProvCap(me, ship) : 0;
    // Cargo never falls below a share of the gross hold, 15% with the provisions model and 20%
    // without. With 200 t gross, 60 guns, 20 berths and 100 provisions, 20 t would remain, but the
    // floor of 30 t is shown. The printed subtraction therefore need not add up.
    const int cargo = Max(RoundHalfEven(gross - guns - berths - prov),
                          RoundHalfEven(gross * (ProvModel ? 0.15f : 0.2f)));
    rows.push_back({Format("Payload: gross {0:0} t - guns {1:0.0} - crew berths {2:0.0} - "
                           "provisions {3:0.0} → cargo hold {4} t",
                           gross, guns, berths, prov, cargo),
                    Colors::White});

    // Only a candidate gets this row, which compares the days of supply now with those after she
    // joins fully crewed.
    if (kind == CommandKind::Candidate && ProvModel) {
        const float now = Supplies(me);
        Ship fresh = Candidate(cls);
        fresh.crew = shipClass.crew;
        // Provisioning skill saves up to 30% of the new ship's rations: a skill of 0.5 gives a
        // share of 0.85, and skill above 1 saves nothing further.
        const float share = 1 - 0.3f * Min(me.Sk(Skill::Provisioning), 1);
        const float rations =
            DailyRations(me) + share * ShipRations(me, fresh, shipClass.crew, true);
        // Spreads the present stock over the larger daily need: 300 in stock at 10 + 5 a day lasts
        // 20 days. When nobody eats, the current figure stands and the division is avoided.
        const float after = rations > 0.0001f ? ProvAmt(me) / rations : now;
        rows.push_back({Format("Provisions: {0:0} d → {1:0} d (with its full crew)", now, after),
                        after < now - 0.5f ? cWarnY : Colors::White});
    }
    return rows;
}

// Oars are tested first, so a class that is both oared and lateen is described as oared. The full
// form is a line with more text below it; the other is a sentence that stands alone and carries
// its full stop.
std::string Rig(const ShipClass& shipClass, bool full) {
    if (shipClass.oared) {
        return full ? "Oared (rowed): moves in a calm, tires the crew"
                    : "Oared: rowed, moves in a calm, tires the crew.";
    }
    if (shipClass.lateen) {
        return full ? "Lateen rig: points closer to the wind"
                    : "Lateen rig: points closer to the wind.";
    }
    return full ? "Square rig" : "Square rig.";
}

std::string Armour(const ShipSpec& hull) {
    const auto& thick = hull.thick;
    const float port = thick[Sector::Port];
    const float starboard = thick[Sector::Starboard];
    // Cm prints one decimal, so sides closer than half of that last digit share one figure instead
    // of appearing as two.
    std::string text = std::abs(port - starboard) < 0.05f
                           ? "Armour: sides " + Cm(port)
                           : "Armour: port " + Cm(port) + ", starboard " + Cm(starboard);
    return text + ", bow " + Cm(thick[Sector::Bow]) + ", stern " + Cm(thick[Sector::Stern]) +
           Format(
               "\nHull strength {0:0} · rigging {1:0}\nHardness x{2:0.00} · target size "
               "x{3:0.00}",
               hull.structure, hull.rigging, hull.resist, hull.hitSize);
}

// Ports and the largest calibre come from the hull; the guns come from the own ship's loadout or
// else from the class's default. With no loadout, or one without guns, the text ends after the
// hull's part.
std::string Armament(std::string_view cls, const ShipClass& shipClass, const ShipSpec& hull,
                     const Ship* own) {
    std::string text =
        "Gun ports: " +
        (hull.side < 1 ? std::string("no side guns") : Format("sides {0} + {0}", hull.side)) +
        Format(" · bow {0} · stern {1}", hull.bow, hull.stern);
    if (const GunSpec* heaviest = Tables::Gun(hull.maxGun)) {
        text += "\nLargest calibre: " + Lb(heaviest->shotLb) + " (" + heaviest->name + ")";
    }
    const std::optional<Loadout> arm =
        own ? std::optional(own->Arm()) : DefaultArm(cls, SheetRole(cls, shipClass));
    if (!arm || arm->GunCount() < 1) return text;
    // CalibreList casts these indices to Sector, so this list and the two below must follow the
    // order of that enum.
    static constexpr int All[] = {0, 1, 2, 3};
    text += Format("\n{0}{1} guns, ", own ? "Fitted: " : "Standard fit: ", arm->GunCount()) +
            CalibreList(*arm, All);
    // The broadside is taken from the port battery, and the volley is its count times the shot
    // weight: 10 guns of 12 lb make 120 lb.
    if (const GunSpec* side = arm->GunIn(Sector::Port); side && arm->count[Sector::Port] > 0) {
        const int count = arm->count[Sector::Port];
        text += Format("\nBroadside: {0}x ", count) + Lb(side->shotLb) + " per side, " +
                Lb(side->shotLb * count) + " per volley";
    }
    static constexpr int Bow[] = {0};
    static constexpr int Stern[] = {3};
    if (arm->count[Sector::Bow] > 0) text += "\nBow: " + CalibreList(*arm, Bow);
    if (arm->count[Sector::Stern] > 0) text += "\nStern: " + CalibreList(*arm, Stern);
    return text;
}

// The limits belong to the better word: 0.95 is agile, 0.6 is average and 0.59 is ponderous.
std::string Handling(float maneuver) {
    return maneuver >= 0.95f ? "agile" : maneuver >= 0.6f ? "average" : "ponderous";
}

void DrawHint(const Rect& body, float scroll, float most) {
    if (most <= 0) return;
    const float k = FixK();
    const Rect strip{body.x, body.Bottom() - HintK * k, body.width, HintK * k};
    // The arrow turns upward within a pixel of the end, so a leftover fraction such as 99.5 of 100
    // doesn't go on promising more text below.
    Text(strip, scroll < most - 1 ? "▼ drag to scroll" : "▲ drag to scroll", Units(2.4f * k),
         Amber.WithAlpha(0.9f), Anchor::MiddleRight);
}

// Reads the class from specCls, so it only fits the page that is open. An own ship shows her
// present condition and sale price, a class its full crew and purchase price.
std::string SpecSummary(const ShipClass& shipClass, const Ship* own) {
    const std::string label = Eco::Label(specCls);
    const std::string tier = Eco::TierLabel(shipClass.shipTier);
    // SpecGuns answers -1 when the default loadout cannot be had, which this summary shows as 0.
    const int guns = Max(SpecGuns(specCls, own), 0);
    if (own) {
        return Format(
            "{0}\n{1}\nHull {2:0}%\nCrew {3}/{4}\nGuns {5}\nHold {6}\nSpeed "
            "x{7:0.00}\nSells for {8}",
            label, tier, Clamp(own->hull, 0, 1) * 100, own->crew, CrewCapOf(*own), guns,
            shipClass.hold, shipClass.speed, ShipSellPrice(*own));
    }
    return Format("{0}\n{1}\nCrew {2}\nGuns {3}\nHold {4}\nSpeed x{5:0.00}\nPrice {6}", label, tier,
                  shipClass.crew, guns, shipClass.hold, shipClass.speed, shipClass.price);
}

// Neither pointer may be null unless both are, because the names are read as soon as the pointers
// differ. Two ships of one class and one name count as the same, which is why FleetRecord tries
// the remembered place first.
bool SameShip(const ShipPtr& one, const ShipPtr& other) {
    return one == other || (one->name == other->name && one->cls == other->cls);
}

// The mirror makes the fleet's records anew with every state line, so an own ship is found again
// by her place in the fleet, or else by her name and class. Null once she has left the fleet.
ShipPtr FleetRecord(const ShipPtr& kept) {
    const auto& ships = Me().ships;
    if (!kept) return nullptr;
    // The place alone proves nothing, since it may now hold another ship; she is accepted here
    // only if name and class agree too.
    if (HasIndex(ships, specIdx) && SameShip(ships[specIdx], kept)) return ships[specIdx];
    const auto found =
        std::ranges::find_if(ships, [&](const ShipPtr& s) { return SameShip(s, kept); });
    if (found == ships.end()) return nullptr;
    // Remembers the new place, so the next call finds her directly. If the ship before her is
    // sold, she moves from place 2 to place 1 and this is corrected once.
    specIdx = static_cast<int>(found - ships.begin());
    return *found;
}

}  // namespace

// DrawShipSpecs holds one of these as its first local, so it covers that whole function, early
// returns included.
ShipWindowScope::ShipWindowScope()
    : unit(kCap, WindowK()),
      glass(HudStyle::GlassAlpha, 1),
      accent(HudStyle::Accent, Colors::Clear) {}

// Shares its 0.001 limit with PenTxt, so the good colour and the words about no penalty go
// together. From 0.1 on, that is from 10 missing points of Leadership, the colour is the bad one.
Color PenCol(float penalty) {
    return penalty <= 0.001f ? cOk : penalty < 0.1f ? cWarnY : cBadR;
}

// Speed loses 60% of the penalty and wages rise by all of it: 0.2 reads as -12% speed and +20%
// wages, and the cap of 0.5 as -30% and +50%.
std::string PenTxt(float penalty) {
    if (penalty <= 0.001f) return "No command penalty";
    return Format("Penalty: -{0:0}% speed · +{1:0}% wages", penalty * 60, penalty * 100);
}

std::string Lb(float pounds) {
    return Format("{0:0.##} lb", pounds);
}

std::string Cm(float centimetres) {
    return Format("{0:0.#} cm", centimetres);
}

// Adds up equal guns over the given sectors and lists the heaviest first. Ten 12-pounders on each
// side and two 6-pounders at the bow give 20 of the first and then 2 of the second. Sectors
// without a gun or with a count of zero are left out.
std::string CalibreList(const Loadout& loadout, std::span<const int> sectors) {
    std::map<const GunSpec*, int> totals;
    for (const int index : sectors) {
        const auto sector = static_cast<Sector>(index);
        if (const GunSpec* gun = loadout.GunIn(sector); gun && loadout.count[sector] > 0) {
            totals[gun] += loadout.count[sector];
        }
    }
    // The map is ordered by address, which says nothing about calibre, so its entries are copied
    // out to be sorted by shot weight.
    std::vector<std::pair<const GunSpec*, int>> guns(totals.begin(), totals.end());
    std::ranges::stable_sort(
        guns, [](const auto& a, const auto& b) { return a.first->shotLb > b.first->shotLb; });
    return Join(guns, ", ", [](const auto& entry) {
        return Format("{0}x ", entry.second) + Lb(entry.first->shotLb);
    });
}

// Returns -1 when there is no own ship and the default loadout cannot be had. Callers must tell
// that apart from 0, a ship known to carry no guns; ShipBrief prints it as a question mark.
int SpecGuns(std::string_view cls, const Ship* own) {
    if (own) return own->Arm().GunCount();
    const ShipClass* shipClass = Eco::Ship(cls);
    const auto arm =
        DefaultArm(cls, shipClass ? RoleOfVariant(shipClass->variant) : Korvane::Role::Merchant);
    return arm ? arm->GunCount() : -1;
}

// Returns the height it used, which may exceed the area. The caller places the sheet below it and
// lets the surplus scroll.
float DrawCommandBlock(const Rect& area, std::string_view cls, const ShipClass& shipClass,
                       const Ship* own, CommandKind kind) {
    const std::vector rows = CommandRows(cls, shipClass, own, kind);
    const std::string joined = Join(rows, "\n", [](const CommandRow& row) { return row.text; });
    const std::string_view all = TrimEnd(joined);
    const float k = FixK();
    // No smaller than the sheet below it: what does not fit scrolls.
    const float px =
        Max(FitWrap(all, area.width, 0.58f * area.height, 3.6f * k, false), SheetLeastK * k);
    float y = area.y;
    for (const CommandRow& row : rows) {
        // Each row is measured with its own weight, since the bold heading can wrap differently
        // from plain text.
        const float height = WrapH(row.text, area.width, px, row.bold);
        TextWrap({area.x, y, area.width, height}, row.text, px, row.color, Anchor::UpperLeft,
                 row.bold);
        y += height + 0.15f * px;
    }
    return y - area.y + 0.3f * px;
}

// The sections come in display order, and the class's own text goes first without a heading. A
// class with no ShipSpec gets only that text and its rig.
std::vector<SheetSection> ShipSheet(std::string_view cls, const ShipClass& shipClass,
                                    const Ship* own) {
    std::vector<SheetSection> sections;
    // Drops a section with an empty body, so no heading stands over nothing.
    const auto add = [&](std::string heading, std::string body) {
        if (!body.empty()) sections.push_back({std::move(heading), std::move(body)});
    };
    add("", shipClass.proto);
    const ShipSpec* hull = Tables::Ship(cls);
    if (!hull) {
        add("Rig", Rig(shipClass, false));
        return sections;
    }
    add("Hull and armour", Armour(*hull));
    add("Armament", Armament(cls, shipClass, *hull, own));
    add("Sailing", Rig(shipClass, true) + Format("\nSpeed x{0:0.00} · handling ", shipClass.speed) +
                       Handling(hull->maneuver) +
                       Format(" ({0:0.00})\nHold {1} · crew {2}", hull->maneuver, shipClass.hold,
                              shipClass.crew));
    return sections;
}

// One text size is chosen for all sections together, then each is measured and drawn below the
// last. The size has a lower limit, so a long sheet can run past the area; the returned height
// tells the caller by how much.
float DrawSheet(const Rect& area, std::span<const SheetSection> sections) {
    const float k = FixK();
    std::string all;
    for (const SheetSection& section : sections) {
        if (!section.heading.empty()) all += section.heading + "\n";
        all += section.body + "\n\n";
    }
    const float px = Max(FitWrap(TrimEnd(all), area.width, 0.92f * area.height, 3.4f * k, false),
                         SheetLeastK * k);
    float y = area.y;
    for (const SheetSection& section : sections) {
        if (!section.heading.empty()) {
            const float height = WrapH(section.heading, area.width, px, true);
            TextWrap({area.x, y, area.width, height}, section.heading, px, HeadingGold,
                     Anchor::UpperLeft, true);
            y += height;
        }
        const float height = WrapH(section.body, area.width, px, false);
        TextWrap({area.x, y, area.width, height}, section.body, px, SheetText);
        y += height + 0.45f * px;
    }
    return y - area.y;
}

// Gives an empty text for an unknown class and question marks where the hull data or gun count is
// missing. An own ship shows her hull as a percentage of its full state, 0.83 as 83%, while a
// class shows its plain hull strength.
std::string ShipBrief(std::string_view cls, const Ship* own) {
    const ShipClass* shipClass = Eco::Ship(cls);
    if (!shipClass) return "";
    const ShipSpec* hull = Tables::Ship(cls);
    const int guns = SpecGuns(cls, own);
    return Format("{0} · {1}\n{2} · {3}\n{4} · Guns {5} · Hold {6} · Speed x{7:0.00}",
                  Eco::Label(cls), Eco::TierLabel(shipClass->shipTier),
                  own    ? Format("Hull {0:0}%", Clamp(own->hull, 0, 1) * 100)
                  : hull ? Format("Hull {0:0}", hull->structure)
                         : std::string("Hull ?"),
                  hull ? Format("Rigging {0:0}", hull->rigging) : std::string("Rigging ?"),
                  own ? Format("Crew {0}/{1}", own->crew, CrewCapOf(*own))
                      : Format("Crew {0}", shipClass->crew),
                  guns < 0 ? std::string("?") : std::to_string(guns), shipClass->hold,
                  shipClass->speed);
}

// Draws nothing for an unknown class or for an area under 8 by 4 pixels. The own ship may be null,
// and then the class alone is described. A tap opens the page with no back action, so closing it
// just ends the page.
void ShipBriefBox(const Rect& area, std::string_view cls, const ShipPtr& own) {
    if (!ShipSpecsUi || !Eco::Ship(cls) || area.width < 8 || area.height < 4) return;
    const float k = FixK();
    CardBox(area, mTile, Amber.WithAlpha(0.8f));
    // Width kept free on the right for the label, so the wrapped text can't run under it.
    const float label = Min(14 * k, 0.2f * area.width);
    const std::string brief = ShipBrief(cls, own.get());
    const Rect text{area.x + 1.2f * k, area.y + 0.5f * k, area.width - label - 2.4f * k,
                    area.height - k};
    TextWrap(text, brief, FitWrap(brief, text.width, text.height, 3.4f * k, false), Colors::White,
             Anchor::MiddleLeft);
    Text({area.Right() - label - 0.8f * k, area.y, label, area.height}, "Details ›",
         Units(2.8f * k), Amber, Anchor::MiddleRight, true);
    if (HitRect(area)) OpenShipSpecs(cls, own, nullptr);
}

void ShipBriefGlass(const Rect& area, std::string_view cls, const ShipPtr& own, float dp,
                    const std::function<void()>& open) {
    if (!ShipSpecsUi || !Eco::Ship(cls)) return;
    // Only the painting is tied to the repaint; the tap is tested below on every call, or taps
    // arriving between repaints would be missed.
    if (Gui::Repainting()) {
        GlassUi::Card(area);
        GlassUi::Txt({area.x + 8 * dp, area.y + 4 * dp, area.width - 82 * dp, area.height - 8 * dp},
                     ShipBrief(cls, own.get()), 12 * dp, GlassUi::Cream, Anchor::MiddleLeft, false,
                     true);
        GlassUi::Txt({area.Right() - 76 * dp, area.y, 70 * dp, area.height}, "Details ›", 12 * dp,
                     GlassUi::Amber, Anchor::MiddleRight);
    }
    if (!Gui::Tapped(area)) return;
    // The caller's own action replaces the page, it doesn't come in addition to it.
    if (open) return open();
    OpenShipSpecs(cls, own, nullptr);
}

// Does nothing unless the page is enabled, a world exists and the class is known. If the page is
// already open, its subject and back action are replaced and the old action isn't run.
void OpenShipSpecs(std::string_view cls, ShipPtr own, std::function<void()> back) {
    if (!ShipSpecsUi || !HasWorld() || cls.empty() || !Eco::Ship(cls)) return;
    specCls = std::string(cls);
    specShip = std::move(own);
    specIdx = -1;
    // Notes her place by the record itself; a ship that isn't in the fleet keeps -1.
    if (specShip && NationChosen()) {
        const auto& ships = Me().ships;
        const auto found = std::ranges::find(ships, specShip);
        if (found != ships.end()) specIdx = static_cast<int>(found - ships.begin());
    }
    specBack = std::move(back);
    specScroll = 0;
    specOn = true;
}

void DropShipSpecs() {
    specOn = false;
    specBack = nullptr;
    specShip = nullptr;
}

void CloseShipSpecs() {
    if (!HasWorld() || !specOn) return;
    // Taken out before the drop, which clears specBack, and run last: an action that opens this
    // page again would otherwise have its new state wiped.
    const std::function back = std::move(specBack);
    DropShipSpecs();
    if (back) back();
}

// The order matters: the ship is looked up first, then the frame with its close button is handled,
// then the cards are drawn, and the scroll range is measured at the end.
void DrawShipSpecs() {
    const ShipWindowScope scope;
    const ShipClass* shipClass = Eco::Ship(specCls);
    // Without a chosen nation or a known class the page ends at once, and the back action isn't
    // run.
    if (!NationChosen() || !shipClass) return DropShipSpecs();
    const ShipPtr inFleet = FleetRecord(specShip);
    // When she is no longer in the fleet, the last known record stays on show; it is just no
    // longer replaced by a newer one.
    if (inFleet) specShip = inFleet;
    const ShipPtr own = specShip;
    const std::string title = "Ship Characteristics · " +
                              (own && !own->name.empty() ? own->name + " · " : std::string()) +
                              shipClass->name;
    const Rect body = FullScreen(title, CloseShipSpecs);
    // The close action may have run inside FullScreen, and then the subject is already gone.
    if (!specOn) return;
    const float k = FixK();
    const float d = GapK * k;
    Rect summary, content;
    // Upright screens put the summary above the content, at up to 32% of the height; wide ones put
    // it to the left, at 34% of the width left after the gap.
    if (!Landscape()) {
        const float e = Min(0.32f * body.height, 36 * k);
        summary = {body.x, body.y, body.width, e};
        content = {body.x, body.y + e + d, body.width, body.height - e - d};
    } else {
        const float width = (body.width - d) * 0.34f;
        summary = {body.x, body.y, width, body.height};
        content = {body.x + width + d, body.y, body.width - width - d, body.height};
    }
    CardBox(summary, WarmBody(), WarmEdge());
    CardBox(content, WarmBody(), WarmEdge());

    Rect icon, text;
    if (!Landscape()) {
        const float m = std::min({summary.height - 2 * d, 0.38f * summary.width, 34 * k});
        icon = {summary.x + d, summary.y + d, m, m};
        text = Rect::FromEdges(icon.Right() + d, summary.y + d, summary.Right() - d,
                               summary.Bottom() - d);
    } else {
        const float m = std::min({0.7f * summary.width, 0.36f * summary.height, 40 * k});
        icon = {summary.Center().x - m / 2, summary.y + d, m, m};
        text = Rect::FromEdges(summary.x + d, icon.Bottom() + d, summary.Right() - d,
                               summary.Bottom() - d);
    }
    Gui::PictureFitted(icon, ShipIcons::Get(Eco::IconId(specCls)));
    Frame(icon, Amber.WithAlpha(0.8f), Max(U(), 1));
    const std::string figures = SpecSummary(*shipClass, own.get());
    TextWrap(text, figures, FitWrap(figures, text.width, text.height, 3.8f * k, true),
             Colors::White, Anchor::UpperLeft, true);

    const Rect inner = content.Inset(d);
    DragScroll(inner, specScroll, specScrollMax, specDrag);
    // Content that overflows leaves the strip of the hint free.
    const Rect clip =
        specScrollMax > 0 ? Rect{inner.x, inner.y, inner.width, inner.height - HintK * k} : inner;
    float used = 0;
    {
        // Positions inside the group start at zero, so the blocks below don't use the coordinates
        // of inner.
        const Gui::Group group(clip, Vec2(0, specScroll));
        // Decided by presence in the fleet, not by having a ship: one that has left is weighed as
        // a candidate again.
        const CommandKind kind = inFleet ? CommandKind::OwnFleet : CommandKind::Candidate;
        const float block = DrawCommandBlock({0, 0, inner.width, inner.height}, specCls, *shipClass,
                                             own.get(), kind);
        // The sheet starts where the command block ended. That block can be taller than the view,
        // so the height left for fitting is kept at 1 or more.
        const float sheet = DrawSheet({0, block, inner.width, Max(inner.height - block, 1)},
                                      ShipSheet(specCls, *shipClass, own.get()));
        used = block + sheet;
    }
    // Overflow is judged against the full height, but the range is counted from the height without
    // the hint strip, as the strip then covers part of the view. With 400 pixels, a strip of 20
    // and 520 used, the range is 520 - 380 = 140; with 390 used it is 0.
    specScrollMax = used > inner.height ? used - (inner.height - HintK * k) : 0;
    // Drawn after the group has closed, so the hint stays in place while the content scrolls.
    DrawHint(inner, specScroll, specScrollMax);
}

}  // namespace Korvane::GameUI
