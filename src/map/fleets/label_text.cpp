#include "map/fleets/label_text.h"

#include "core/format.h"
#include "map/fleets/fleet_labels.h"
#include "map/fleets/fleet_names.h"
#include "model/captain.h"
#include "online/contacts.h"
#include "online/court.h"
#include "online/remote.h"

namespace Korvane::FleetLabels {
namespace {

bool KnownByName(int npcKind) {
    return npcKind == 1 || npcKind == 2;
}

LabelText Identity(const Captain& captain, Detail detail) {
    const Contact* contact = Remote::ContactOf(captain);
    const int npcKind = contact ? contact->npc : 0;
    if (KnownByName(npcKind)) return {captain.name.empty() ? "Fleet" : captain.name, "", nullptr};

    const TexturePtr& flag =
        FlagTex(npcKind == Wire::NpcPirate || captain.isPirate ? "pirate" : captain.culture);
    const bool brief = detail == Detail::Middle;
    if (const CaptainPtr owner = captain.owner.lock()) {
        return {TitleName(*owner), brief ? "" : FleetType(captain), flag};
    }
    if (!captain.isBot) return {TitleName(captain), "", flag};
    if (captain.isPirate) return {NationName("pirate"), "", flag};
    return {NationName(captain.culture) + (brief ? "" : " · " + FleetType(captain)), "", flag};
}

}  // namespace

LabelText TextOf(const Captain& captain, Detail detail) {
    LabelText text = Identity(captain, detail);
    const int ships = Count(captain.ships);
    if (ships > 1 || (ships == 1 && CountAlways)) text.main += Format("  ×{0}", ships);
    if (Remote::On) text.main += Remote::MrqLabel(captain);
    return text;
}

}  // namespace Korvane::FleetLabels
