/*
 * Packs the snapshot into nested lists and unpacks it: '|' between fields, ',' within the status,
 * ';' between contacts, ':' within a contact, then ',' and '/' for its ships. A bad number in the
 * status throws, while a contact without a usable number, position or angle only yields nothing
 * from its row reader. Contacts can be written from the struct or joined from rows that
 * WriteSnapshotContact made beforehand.
 */
#include "protocol/snapshot_line.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

constexpr int HighestTitle = 5;
constexpr int HighestRank = 8;

FleetStatus ReadStatus(const Fields& items) {
    FleetStatus status;
    status.pos.x = items.Require<float>(0);
    status.pos.y = items.Require<float>(1);
    status.heading = items.Require<float>(2);
    status.speed = items.Require<float>(3);
    status.gold = items.Require<int64_t>(4);
    status.dock = items.TextOrDash(5);
    status.supplyDays = items.Require<float>(6);
    status.name = items.Text(7);
    // Each optional group is read only when all its items are there: 8 to 10 for the helm, 11 to
    // 14 for the voyage, 15 for the days at sea. Twelve items therefore give a helm but no voyage.
    if (items.size() >= 11) {
        status.helm = FleetHelm{items.Require<float>(8), items.Require<float>(9), items.Text(10)};
    }
    if (items.size() >= 15) {
        status.voyage = FleetVoyage{items.Flag(11), items.Text(12), items.Require<float>(13),
                                    items.Require<float>(14)};
    }
    if (items.size() >= 16) status.seaDays = items.Require<float>(15);
    return status;
}

std::string WriteStatus(const FleetStatus& status) {
    // Unset groups are written as defaults so that later items keep their places; ReadStatus then
    // finds them set.
    const FleetHelm helm = status.helm.value_or(FleetHelm{});
    const FleetVoyage voyage = status.voyage.value_or(FleetVoyage{});
    return Row(',', Decimal{status.pos.x, 2}, Decimal{status.pos.y, 2}, Decimal{status.heading, 1},
               Decimal{status.speed, 3}, status.gold, OrDash(status.dock),
               Decimal{status.supplyDays, 2}, status.name, Decimal{helm.topSpeed, 3},
               Decimal{helm.throttle, 2}, helm.nation, voyage.autopilot, voyage.destination,
               Decimal{voyage.kmLeft, 0}, Decimal{voyage.daysLeft, 3},
               Decimal{status.seaDays.value_or(0), 2});
}

std::optional<ContactShip> ReadContactShip(const Fields& item) {
    if (item[0].empty()) return std::nullopt;
    return ContactShip{item.Text(0), AsHeads(item.Int(1))};
}

ContactFlag ReadFlag(int flag) {
    // Checked before the cast, so that a number such as 7 becomes Ordinary and not an enum value
    // without a name.
    const bool known = flag == int(ContactFlag::Pirate) || flag == int(ContactFlag::Navy);
    return known ? ContactFlag(flag) : ContactFlag::Ordinary;
}

std::optional<ContactRow> ReadContact(const Fields& row) {
    const auto number = row.Get<int>(0);
    const auto x = row.Get<float>(1);
    const auto y = row.Get<float>(2);
    const auto angle = row.Get<float>(3);
    if (!number || !x || !y || !angle) return std::nullopt;

    ContactRow contact;
    contact.number = *number;
    contact.pos = {*x, *y};
    contact.angle = *angle;
    contact.flag = ReadFlag(row.Int(4));
    // The cast turns a negative number into a huge one, so -1 and 12 both end at the last index,
    // 9, "other".
    contact.culture = Cult[std::min(static_cast<size_t>(row.Int(5)), Cult.size() - 1)];
    if (row.size() > 6) contact.leadClass = row[6];
    // A count that is out of range comes back negative and is raised to 0, "not told".
    contact.shipCount = std::max(row.IntWithin(7, 1, MostContactShips), 0);
    if (row.size() > 8) contact.name = row[8];
    contact.npc = row.Int(9);
    contact.ships =
        ReadRows<ContactShip>(row[10], {',', '/', 2, MostContactShips}, ReadContactShip);
    contact.rowing = row.Int(11, -1);
    // Title and rank are set together or not at all: a title outside 0 to 5, or a rank that is no
    // number, leaves both at their defaults.
    if (const int title = row.IntWithin(12, 0, HighestTitle); title >= 0 && row.Get<int>(13)) {
        contact.title = title;
        contact.rank = row.IntWithin(13, 0, HighestRank);
    }
    return contact;
}

}  // namespace

std::string WriteContact(const ContactRow& contact) {
    // The search stops before the last entry, so an unknown culture gets that entry's index, 9,
    // the same number as "other".
    const int culture =
        int(std::find(Cult.begin(), Cult.end() - 1, contact.culture) - Cult.begin());
    const std::string ships = Rows(
        contact.ships, ',', [](const ContactShip& ship) { return Row('/', ship.cls, ship.crew); });
    return Row(':', contact.number, Decimal{contact.pos.x, 2}, Decimal{contact.pos.y, 2},
               Decimal{contact.angle, 1}, int(contact.flag), culture, contact.leadClass,
               contact.shipCount, contact.name, contact.npc, ships, contact.rowing, contact.title,
               contact.rank);
}

std::string WriteSnapshotContact(const ContactRow& contact) {
    return Row('|', Row(';', WriteContact(contact)));
}

std::optional<Snapshot> Snapshot::Read(const Fields& line) {
    Snapshot snapshot;
    snapshot.seq = line.Long(1);
    snapshot.day = line.Require<double>(2);
    snapshot.date = line.Text(3);
    snapshot.status = ReadStatus(Fields(line[4], ','));
    snapshot.notice = line.Text(5);
    // Six fields leave contacts unset, so the last list stands. A seventh field sets a list, even
    // an empty one, which clears the old contacts.
    if (line.size() > 6)
        snapshot.contacts = ReadRows<ContactRow>(line[6], {';', ':', 6}, ReadContact);
    return snapshot;
}

std::string Snapshot::Write() const {
    const std::string head = Line(Key, seq, Decimal{day, 6}, date, WriteStatus(status), notice);
    return contacts ? head + '|' + Row('|', Rows(*contacts, ';', WriteContact)) : head;
}

// The contacts member is ignored, and the contacts field is written even for an empty list. The
// pointers must not be null, and the rows are joined unchanged, so a stray ';' or '|' in one would
// split it for the reader.
std::string Snapshot::Write(const std::vector<const std::string*>& writtenContacts) const {
    std::string text = Line(Key, seq, Decimal{day, 6}, date, WriteStatus(status), notice);
    // Room for the '|' and one ';' per row, one more than the joins need, so that the appends
    // below do not reallocate.
    std::size_t length = text.size() + 1 + writtenContacts.size();
    for (const std::string* row : writtenContacts) {
        length += row->size();
    }
    text.reserve(length);
    text += '|';
    for (std::size_t index = 0; index < writtenContacts.size(); ++index) {
        if (index > 0) text += ';';
        text += *writtenContacts[index];
    }
    return text;
}

}  // namespace Korvane::Wire
