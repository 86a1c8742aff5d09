// The snapshot: where the player's fleet is and which other fleets are in sight, a few times a
// second.
#pragma once

#include "core/vector.h"
#include "protocol/line.h"

#include <array>
#include <cstdint>

namespace Korvane::Wire {

// Contact numbers from here up are humans'.
inline constexpr int FirstHumanContact = 900000;
inline constexpr int MostContactShips = 60;

// Cultures by their number on the wire. Any other is sent and read as the last.
inline constexpr std::array<std::string_view, 10> Cult = {
    "portuguese", "spanish", "english", "french", "italian",
    "ottoman",    "swedish", "arab",    "dutch",  "other"};

enum class ContactFlag { Ordinary = 0, Pirate = 1, Navy = 2 };

// Values of ContactRow::npc. Kinds 1 and 2 are shown by name, without a nation's flag.
inline constexpr int NpcPirate = 3;

struct ContactShip {
    std::string cls;
    int crew = 0;
};

struct ContactRow {
    int number = 0;
    Vec2 pos{0};
    float angle = 0;  // of the sprite, in degrees counter-clockwise: not a compass heading
    ContactFlag flag = ContactFlag::Ordinary;
    std::string culture = "other";
    std::string leadClass = "caravel";
    int shipCount = 0;  // 0: not told
    std::string name = "Ship";
    int npc = 0;
    std::vector<ContactShip> ships;  // empty: only the count is told
    int rowing = -1;                 // -1 not told, 0 under sail
    int title = 0;
    int rank = -1;
};

struct FleetHelm {
    float topSpeed = 0;  // km per real second
    float throttle = 0;
    std::string nation;
};

struct FleetVoyage {
    bool autopilot = false;
    std::string destination;
    float kmLeft = 0;
    float daysLeft = 0;
};

// Older servers end the status early; the client then keeps what it had of the optional groups.
struct FleetStatus {
    Vec2 pos{0};
    float heading = 0;  // compass degrees
    float speed = 0;    // km per real second
    int64_t gold = 0;
    std::string dock;  // empty at sea
    float supplyDays = 0;
    std::string name;
    std::optional<FleetHelm> helm;
    std::optional<FleetVoyage> voyage;
    std::optional<float> seaDays;
};

// One row of Snapshot::contacts.
std::string WriteContact(const ContactRow& contact);
// The same row as a snapshot carries it, with the separators of the snapshot's own levels blanked,
// so that a row seen by many is written once and joined as it stands.
std::string WriteSnapshotContact(const ContactRow& contact);

struct Snapshot {
    static constexpr std::string_view Key = "snap";
    int64_t seq = 0;  // one more each time
    double day = 0;
    std::string date;
    FleetStatus status;
    std::string notice;
    std::optional<std::vector<ContactRow>> contacts;  // none: the last list stands

    // Throws ParseError when the day or a number of the status does not read.
    static std::optional<Snapshot> Read(const Fields& line);
    std::string Write() const;
    // The same line, with the contacts as WriteSnapshotContact wrote them.
    std::string Write(const std::vector<const std::string*>& writtenContacts) const;
};

}  // namespace Korvane::Wire
