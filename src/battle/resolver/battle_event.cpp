/*
 * Renders a battle event as one line of log text. ToString puts the turn in front, as in "T3 range
 * F1-F2 = 2", and Describe chooses the wording by the kind of event, which also decides which
 * fields are read.
 */
#include "battle/resolver/battle_event.h"

#include "core/format.h"

#include <array>

namespace Korvane::Battle {

namespace {

// These tables are indexed by enum value, so their order must follow the enumerators.
constexpr std::array SectorNames = {"Bow", "Port", "Starboard", "Stern"};
constexpr std::array AmmoNames = {"Round", "Chain", "Grape"};
constexpr std::array ManeuverNames = {"Hold", "Close", "Open", "Broadside", "GoAstern"};

std::string_view NameIn(const auto& names, auto value) {
    // A value beyond the table throws std::out_of_range instead of reading past its end.
    return names.at(static_cast<std::size_t>(value));
}

std::string DescribeVolley(const BattleEvent& e) {
    return Format("F{0}/{1} -> F{2}/{3} {4} {5} shots {6} hits {7} ric {8}", e.a, e.ai, e.b, e.bi,
                  NameIn(SectorNames, e.sec), NameIn(AmmoNames, e.ammo), e.shots, e.hits, e.ric) +
           Format(" | struct {0:0.0} armor {1:0.0} rig {2:0.0} crew {3:0.0}", e.structD, e.armorD,
                  e.rigD, e.crewD);
}

std::string DescribeBoarding(const BattleEvent& e) {
    // The losses are printed only when the boarding succeeded.
    const std::string result =
        e.ok ? Format("lost {0:0.0} killed {1:0.0}", e.lossA, e.lossD) : "FAILED";
    return Format("F{0} boards F{1} {2} {3}", e.a, e.b, result, e.note);
}

std::string Describe(const BattleEvent& e) {
    switch (e.kind) {
        case EvKind::Start: return "Start " + e.note;
        case EvKind::Maneuver:
            return Format("F{0} {1} {2} vs F{3}", e.a, NameIn(ManeuverNames, e.man),
                          e.ok ? "ok" : "FAILED", e.b);
        case EvKind::Range: return Format("range F{0}-F{1} = {2}", e.a, e.b, e.range);
        case EvKind::Volley: return DescribeVolley(e);
        case EvKind::Repair: return Format("F{0} repairs", e.a);
        case EvKind::Sunk: return Format("SUNK F{0}/{1}", e.a, e.ai);
        case EvKind::Left: return Format("F{0} left the battle", e.a);
        case EvKind::Board: return DescribeBoarding(e);
        case EvKind::Captured: return Format("F{0} CAPTURED ({1})", e.a, e.note);
        // Here lossD carries the ransom figure, not men killed as in a boarding.
        case EvKind::Ransom: return Format("F{0} ransom {1} {2:0.00}", e.a, e.note, e.lossD);
        // End leaves the switch for the return below, which also catches a kind with no case.
        case EvKind::End: break;
    }
    return "End " + e.note;
}

}  // namespace

std::string BattleEvent::ToString() const {
    return Format("T{0} {1}", turn, Describe(*this));
}

}  // namespace Korvane::Battle
