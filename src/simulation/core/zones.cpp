/*
 * Keeps a health figure for each region named by a port and derives its state from that and a
 * lawless flag. A position belongs to the region of its nearest port. Hit moves health at once,
 * while Tick adds the daily recovery, lets the law change when a new day begins, and announces
 * changed states through OnChange. Queries work the state out afresh; the stored last state serves
 * to detect changes. Protected regions take no part in hits or ticks.
 */
#include "simulation/core/zones.h"

#include "core/format.h"
#include "core/log.h"
#include "core/random.h"
#include "simulation/core/distance.h"
#include "simulation/core/port_size.h"

#include <algorithm>
#include <utility>

namespace Korvane {

namespace {

constexpr float NoPortDist = 1e9f;

// The flag outranks health: a lawless region stays red however far it has recovered, until
// DecideLaw clears the flag.
ZoneState StateOfRegion(const Zones::Region& region) {
    if (region.pvp) {
        return ZoneState::Red;
    }
    if (region.hp < Zones::YellowBelow) {
        return ZoneState::Yellow;
    }
    return region.hp < Zones::GreenFrom ? ZoneState::Neutral : ZoneState::Green;
}

void AddHealth(Zones::Region& region, float delta) {
    region.hp = std::clamp(region.hp + delta, 0.0f, Zones::FullHealth);
}

// Between the two limits the flag keeps its value, so a region hovering around one limit does not
// flip every day. Health of exactly GreenFrom does not yet end lawlessness.
void DecideLaw(Zones::Region& region) {
    if (region.hp < Zones::PvpBelow) {
        region.pvp = true;
    } else if (region.hp > Zones::GreenFrom) {
        region.pvp = false;
    }
}

}  // namespace

Zones::Zones(const std::vector<PortData>& allPorts) : ports(allPorts) {
    for (const PortData& port : ports) {
        // Several ports may share a region, which gets one entry at the place of its first port.
        if (!port.region.empty() && !Find(port.region)) {
            regions.push_back({port.region});
        }
    }
}

const Zones::Region* Zones::Find(std::string_view name) const {
    const auto found = std::ranges::find(regions, name, &Region::name);
    return found == regions.end() ? nullptr : &*found;
}

Zones::Region* Zones::Find(std::string_view name) {
    // The cast is sound because this overload runs on a non-const object; as_const picks the other
    // overload and so avoids endless recursion.
    return const_cast<Region*>(std::as_const(*this).Find(name));
}

// A protected region is never ticked, so one that was lawless must be made lawful here.
void Zones::SetNewbie(std::string_view name) {
    // The entry is replaced whole: the name survives, and everything else but the newbie flag
    // returns to its default.
    if (Region* region = Find(name)) {
        *region = {.name = region->name, .newbie = true};
    }
}

void Zones::Restore(const Region& saved) {
    if (Region* region = Find(saved.name)) {
        *region = saved;
        // Worked out anew so that the next Tick does not announce the restored state as a change.
        region->last = StateOfRegion(saved);
    }
}

// Only health moves here. A change of state that follows from it is announced by the next Tick,
// and lawlessness waits for a new day.
void Zones::Hit(Vec2 pos, float delta) {
    Region* region = Find(RegionOf(pos));
    if (region && !region->newbie) {
        AddHealth(*region, delta);
    }
}

void Zones::Tick(double now, float dayDt) {
    const double today = std::floor(now);
    // A negative lastDay means no day has been noted, so the first tick decides nothing. Going
    // from day 3.9 to 7.2 counts as one new day, not four.
    const bool newDay = lastDay >= 0 && lastDay < today;
    // Never moves back, so a clock set back does not make the same day begin twice.
    lastDay = std::max(lastDay, today);

    for (Region& region : regions) {
        if (region.newbie) {
            continue;
        }
        // Recovery comes before the decision, which therefore sees the health as of this tick.
        AddHealth(region, dayDt * RegenPerDay);
        if (newDay) {
            DecideLaw(region);
        }
        // The new state is stored before the callback runs, and each change is announced once.
        const ZoneState before = std::exchange(region.last, StateOfRegion(region));
        if (region.last != before && OnChange) {
            OnChange(region.name, before, region.last);
        }
    }
}

void Zones::DebugHurtRandom(Random& random, float delta) {
    std::vector<Region*> exposed;
    for (Region& region : regions) {
        if (!region.newbie) {
            exposed.push_back(&region);
        }
    }
    // There must be something to pick from before Pick is called.
    if (exposed.empty()) {
        return;
    }
    Region& victim = *random.Pick(exposed);
    AddHealth(victim, delta);
    Log::Info("[Zones] debug hit {0}", victim.name);
}

float Zones::SafeRadius(const PortData& port) {
    return BySize(port, 60.0f, 45.0f, 30.0f);
}

// Of two ports equally far away the earlier in the list wins. With no ports the result is null and
// the distance is NoPortDist.
const PortData* Zones::NearestPort(Vec2 pos, float* distance) const {
    const PortData* nearest = nullptr;
    float least = NoPortDist;
    for (const PortData& port : ports) {
        const float away = Dist(pos, port.Dock());
        if (away < least) {
            least = away;
            nearest = &port;
        }
    }
    if (distance) {
        *distance = least;
    }
    return nearest;
}

// The result is a view, not a copy, so it must not outlive the ports.
std::string_view Zones::RegionOf(Vec2 pos) const {
    const PortData* nearest = NearestPort(pos);
    return nearest ? std::string_view(nearest->region) : std::string_view();
}

bool Zones::InPortSafe(Vec2 pos) const {
    // Asking the nearest port alone would not do, since radii differ: one with radius 30 may lie
    // 35 away while another with radius 60 lies 50 away and covers the spot.
    return std::ranges::any_of(
        ports, [&](const PortData& port) { return Dist(pos, port.Dock()) <= SafeRadius(port); });
}

bool Zones::IsNewbie(Vec2 pos) const {
    const Region* region = Find(RegionOf(pos));
    return region && region->newbie;
}

float Zones::Health(std::string_view name) const {
    const Region* region = Find(name);
    // An unknown region counts as fully healthy, and StateOf likewise calls it green.
    return region ? region->hp : FullHealth;
}

ZoneState Zones::StateOf(std::string_view name) const {
    const Region* region = Find(name);
    return region ? StateOfRegion(*region) : ZoneState::Green;
}

int Zones::UnrestLevel() const {
    int level = 0;
    for (const Region& region : regions) {
        const ZoneState state = StateOfRegion(region);
        if (Troubled(state)) {
            // One red and two yellow regions give a level of 4.
            level += state == ZoneState::Red ? 2 : 1;
        }
    }
    return level;
}

std::vector<std::string> Zones::Unhealthy() const {
    std::vector<std::string> names;
    for (const Region& region : regions) {
        if (Troubled(StateOfRegion(region))) {
            names.push_back(region.name);
        }
    }
    return names;
}

std::string Zones::Describe(std::string_view name) const {
    if (name.empty()) {
        return {};
    }
    // Tested before the state, which knows nothing of protection and would describe these waters
    // by their security.
    if (const Region* region = Find(name); region && region->newbie) {
        return "protected waters";
    }
    switch (StateOf(name)) {
        case ZoneState::Red: return "lawless waters (PVP)";
        case ZoneState::Yellow: return Format("unrest (security {0:0}%)", Health(name));
        default: return Format("calm (security {0:0}%)", Health(name));
    }
}

// Neutral regions count as green: both are calm.
std::string Zones::Report() const {
    int green = 0;
    int yellow = 0;
    int red = 0;
    std::string details;
    // Protected regions are included in the counts and the details.
    for (const Region& region : regions) {
        const char* letter = "";
        if (region.pvp) {
            ++red;
            letter = "R";
        } else if (Troubled(StateOfRegion(region))) {
            ++yellow;
            letter = "Y";
        } else {
            ++green;
        }
        details += Format("{0} {1:0}{2}; ", region.name, region.hp, letter);
    }
    return Format("zones green {0}, yellow {1}, red {2}  [{3}]", green, yellow, red, details);
}

}  // namespace Korvane
