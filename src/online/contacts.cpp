/*
 * Turns the listed fleets into Captains of the world and moves them smoothly between lists.
 * TakeList finds or makes a contact for each row, estimates its velocity from the previous report,
 * stores the new one and removes the contacts that this list did not stamp. Glide then draws each
 * Captain towards a place predicted from the last report. `contacts` owns the entries, byCaptain
 * points into them and sim.Captains shares the Captains, so the three must change together.
 */
#include "online/contacts.h"

#include "core/maths.h"
#include "core/ordered_map.h"
#include "model/geo_math.h"
#include "model/ship_classes.h"
#include "online/announcer.h"
#include "online/fleet_report.h"
#include "online/switches.h"
#include "simulation/core/world_sim.h"

namespace Korvane {
namespace {

constexpr float VCapK = 3;    // no fleet is thought faster than this many times our own
constexpr float VCapMin = 6;  // map units a second
// A step may be this many times longer than the speed cap allows before it counts as a jump.
constexpr float JumpK = 2;
constexpr int GapSnaps = 4;
constexpr std::string_view UnnamedShip = "Ship";

float ContactVCapNow(const FleetReport& own) {
    constexpr float LeastRate = 0.25f;
    const float km = Max(own.pace.Rate(), LeastRate) * Max(own.helm.topSpeed, 0) * VCapK;
    return Max(glm::length(GeoMath::KmToUnits(km, km, GeoMath::LatOfY(own.pos.y))), VCapMin);
}

ShipPtr NewShip(std::string_view cls, std::string_view name, int crew) {
    return std::make_shared<Ship>(
        Ship{.cls = std::string(cls), .name = std::string(name), .crew = crew});
}

// Name, culture and flags are taken here, at first sight; later lists renew the ships, title and
// rank.
CaptainPtr MakeContact(int key, const Wire::ContactRow& row) {
    constexpr int GuessedCrew = 10;
    auto captain = std::make_shared<Captain>();
    captain->id = "bot" + std::to_string(key);
    captain->name = Remote::StripFleetNum(row.name);
    captain->culture = row.culture;
    captain->isBot = key < Wire::FirstHumanContact;
    captain->isPirate = row.flag == Wire::ContactFlag::Pirate;
    captain->isNavy = row.flag == Wire::ContactFlag::Navy;
    // There is a ship from the start because SetShips, SetShipCount and Rows read the front one
    // without asking.
    captain->ships = {NewShip(row.leadClass, captain->name, GuessedCrew)};
    captain->pos = row.pos;
    captain->heading = row.angle;
    // Only fleets at sea are listed; one in port would have no card.
    captain->state = CaptainState::Sailing;
    return captain;
}

// The time between a contact's last report and this one.
struct Interval {
    float seconds;
    bool byClock;  // for want of sequence numbers
    bool gap;      // it has been missing for a while
};

// Needs contact.t to be set. Where either side lacks a sequence number, the clock is used, and
// more than 4 * 0.3 = 1.2 seconds is a gap. Otherwise snapshots are counted: from 55 to 57 is 2
// steps, and a gap begins at 5.
Interval IntervalSince(const Contact& contact, const FleetReport& own, double now) {
    constexpr float SlowSnapshot = 0.3f;
    if (own.snapSeq < 1 || contact.sq < 1) {
        const auto seconds = static_cast<float>(now - *contact.t);
        return {seconds, true, seconds > GapSnaps * SlowSnapshot};
    }
    const int64_t steps = own.snapSeq - contact.sq;
    const float step = Remote::SnapDtMeasure ? own.pace.snapDt : SnapshotPace::NominalDt;
    return {step * static_cast<float>(steps), false, steps > GapSnaps};
}

// Halfway to what was measured, but never speeding up abruptly.
Vec2 Blended(Vec2 old, Vec2 measured, float vcap) {
    const float oldSpeed = glm::length(old);
    const float measuredSpeed = glm::length(measured);
    // From old speed 10 and measured 60 in the same direction the blend is 35, but the limit is
    // 0.25 * 60 + 1.6 * 10 = 31, so it is cut to 31. From rest, the measured speed is the limit
    // and the blend is half of it.
    float limit = oldSpeed > 0 ? 0.25f * measuredSpeed + 1.6f * oldSpeed : measuredSpeed;
    if (Remote::ContactVCap) limit = Min(limit, vcap);
    const Vec2 blend = (old + measured) / 2.0f;
    const float speed = glm::length(blend);
    return speed > limit ? blend * (limit / speed) : blend;
}

// Reads the contact's previous report, so it must run before TakeList overwrites that.
void EstimateVelocity(Contact& contact, Vec2 reported, const Interval& interval, float vcap) {
    constexpr float JumpSlack = 2;
    constexpr float ShortestInterval = 0.1f;
    constexpr float LongestInterval = 1.5f;
    constexpr float LongestStep = 200;

    const float dt = interval.seconds;
    const Vec2 plain = reported - contact.tgt;
    const Vec2 step = Remote::ContactJumpCut ? GeoMath::Delta(contact.tgt, reported) : plain;
    const float distance = glm::length(step);
    // The two steps differ in x only when the short way leads over the seam. Glide must then place
    // the fleet at once, not sweep it across the whole map.
    if (step.x != plain.x) contact.snap = true;  // it has crossed the seam of the map

    // With dt 0.5 and a cap of 6, up to 0.5 * 6 * 2 + 2 = 8 units pass as sailing; a step of 9 is
    // a jump.
    const bool jump = dt > 0 && distance > dt * vcap * JumpK + JumpSlack;
    if (Remote::ContactJumpCut && (interval.gap || jump)) {
        contact.vel = Vec2(0);
        contact.snap = true;
        ++contact.wakeCuts;
    } else if (dt > ShortestInterval && dt < LongestInterval && distance < LongestStep) {
        // Reached only for intervals between 0.1 and 1.5 seconds. A very short one counted by
        // sequence number matches no branch and keeps the old velocity, since dividing by so
        // little would magnify small errors.
        contact.vel = Blended(contact.vel, step / dt, vcap);
    } else if (interval.byClock || dt < 0 || dt > ShortestInterval) {
        contact.vel = Vec2(0);
    }
}

void SetShipCount(Captain& captain, size_t count) {
    // Added ships copy the lead ship's class and have no crew. After the loop resize can only
    // shrink the list, and the count must be at least 1 to keep a lead ship.
    while (captain.ships.size() < count) {
        captain.ships.push_back(NewShip(captain.ships.front()->cls, UnnamedShip, 0));
    }
    captain.ships.resize(count);
}

// A ship whose class has not changed is kept, since this runs for every fleet of every snapshot.
void SetShips(Captain& captain, const std::vector<Wire::ContactShip>& listed) {
    // Held by its own pointer, as the loop may replace the front ship. Its class stands in for any
    // that Eco::Ship does not know.
    const ShipPtr first = captain.ships.front();
    captain.ships.resize(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        ShipPtr& ship = captain.ships[i];
        const std::string& cls = listed[i].cls;
        if (!ship || ship->cls != cls) ship = NewShip(Eco::Ship(cls) ? cls : first->cls, "", 0);
        ship->name = UnnamedShip;
        ship->crew = listed[i].crew;
    }
}

// A full ship list goes before a bare count; with neither, the ships stay as they were. `full` is
// set here and not taken back.
void TakeDetails(Contact& contact, const Wire::ContactRow& row) {
    Captain& captain = *contact.c;
    if (Remote::O45Fleet && !row.ships.empty()) {
        SetShips(captain, row.ships);
        contact.full = true;
    } else if (Remote::FleetCountFix && row.shipCount > 0) {
        SetShipCount(captain, static_cast<size_t>(row.shipCount));
    }
    contact.npc = row.npc;
    contact.prop = row.rowing;
    captain.title = Remote::TitleNet ? Title(row.title) : Title::None;
    contact.rank = Remote::TitleNet ? row.rank : -1;
}

}  // namespace

bool Contact::Pirate() const {
    return c->isPirate || npc == Wire::NpcPirate;
}

std::string_view Contact::FlagNation() const {
    if (Pirate()) return "pirate";
    return npc == 1 || npc == 2 ? std::string_view() : c->culture;
}

// No value means that rowing is not known. A fleet told to be rowing still counts as such only if
// its lead ship has oars.
std::optional<bool> Contact::Rows() const {
    if (!Remote::O45Prop || prop < 0) return std::nullopt;
    return prop >= 1 && Eco::IsOared(c->ships.front()->cls);
}

void Contacts::TakeList(WorldSim& sim, const std::vector<Wire::ContactRow>& rows,
                        const FleetReport& own, double now) {
    ++lists;
    const float vcap = ContactVCapNow(own);
    for (const Wire::ContactRow& row : rows) {
        Tracked& contact = ContactFor(sim, row);
        // A new contact has no earlier report to measure from, so no velocity is estimated for it.
        if (contact.t) EstimateVelocity(contact, row.pos, IntervalSince(contact, own, now), vcap);
        contact.tgt = row.pos;
        contact.hd = row.angle;
        contact.t = now;
        contact.sq = own.snapSeq;
        // This stamp saves the contact from RemoveUnlisted and tells ContactFor that its key is
        // already used in this list.
        contact.listedIn = lists;
        TakeDetails(contact, row);
    }
    RemoveUnlisted(sim);
}

void Contacts::Glide(double now, float frameSeconds) {
    constexpr float GlideRate = 10;
    constexpr float LongestPrediction = 0.6f;
    constexpr float FarBehind = 300;

    // The share depends on time and not on the number of frames: one frame of 0.1 seconds covers
    // 63% of the way, and so do two of 0.05.
    const float share = Clamp01(1 - std::exp(-GlideRate * frameSeconds));
    for (auto& [key, contact] : contacts) {
        Captain& captain = *contact.c;
        // Prediction stops 0.6 seconds after the last report, so a fleet that falls silent does
        // not sail on.
        const float age = Clamp(static_cast<float>(now - *contact.t), 0, LongestPrediction);
        const Vec2 predicted = contact.tgt + contact.vel * age;
        // The snap is used up here, so gliding resumes with the next frame.
        if (std::exchange(contact.snap, false)) {
            captain.pos = predicted;
            captain.heading = contact.hd;
            continue;
        }
        const bool far = glm::distance(captain.pos, predicted) > FarBehind;
        captain.pos = far ? predicted : glm::mix(captain.pos, predicted, share);
        captain.heading = LerpAngle(captain.heading, contact.hd, share);
    }
}

// Raising the count without taking any rows leaves every contact unstamped, so all are removed.
void Contacts::Clear(WorldSim& sim) {
    ++lists;
    RemoveUnlisted(sim);
}

const Contact* Contacts::Of(const Captain& captain) const {
    return ValueOr(byCaptain, &captain);
}

Contacts::Tracked& Contacts::ContactFor(WorldSim& sim, const Wire::ContactRow& row) {
    int key = row.number;
    Tracked* contact = &contacts[key];
    // A number repeated within one list moves on by RepeatStep until it finds a key not yet used
    // in it, so two rows numbered 7 become two contacts. The second test keeps the key from
    // overflowing.
    while (Remote::ContactDupKey && contact->listedIn == lists &&
           key <= std::numeric_limits<int>::max() - Contact::RepeatStep) {
        key += Contact::RepeatStep;
        contact = &contacts[key];
    }
    if (!contact->c) {
        contact->key = key;
        contact->c = MakeContact(key, row);
        // A pointer into `contacts` is stored, so the map must not move its entries as it grows.
        byCaptain[contact->c.get()] = contact;
        sim.Captains.push_back(contact->c);
    }
    return *contact;
}

void Contacts::RemoveUnlisted(WorldSim& sim) {
    std::erase_if(contacts, [&](const auto& entry) {
        const Tracked& contact = entry.second;
        if (contact.listedIn == lists) return false;
        // Goes first, while the entry that byCaptain points to still exists.
        byCaptain.erase(contact.c.get());
        std::erase(sim.Captains, contact.c);
        return true;
    });
}

}  // namespace Korvane
