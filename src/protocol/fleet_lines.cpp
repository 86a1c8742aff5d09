/*
 * Turns the player's fleet, reserve ships, yard orders and ship decorations into wire lines and
 * back. A Write nests items in rows and rows in a line, each level with its own separator, and the
 * matching Read takes them apart by position, so a field added or moved on one side must be on the
 * other too. Wire::Read has compared the key before it calls a Read here, so none of them looks at
 * field 0. Texts lose the separators they hold: a ship named "A:B" comes back from a state line as
 * "A B".
 */
#include "protocol/fleet_lines.h"

#include "core/text.h"
#include "model/crew.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

using GoodCount = std::pair<std::string, int>;

constexpr size_t MostReserveRows = 200;
constexpr int MostReserveCapacity = 99;

// The order is that of the texts on the wire and of the indexes in DecoRecord: index 6 is the
// skin. DecoOf and DecoSet index this array up to the record's size, so it must hold as many
// members as the record.
constexpr std::array DecoMembers = {&Ship::hullPaint, &Ship::trimPaint, &Ship::sailPaint,
                                    &Ship::pennantId, &Ship::flagId,    &Ship::figureheadId,
                                    &Ship::skinId};

// Keeps the two lowest bits, so whatever number arrives, the cast gets 0..3: 5 becomes 1.
Insurance ReadInsurance(const Fields& row, size_t i) {
    return static_cast<Insurance>(row.Int(i) & 3);
}

Ship ReadShip(const Fields& row) {
    Ship ship;
    ship.cls = row.Text(0);
    ship.name = row.Text(1);
    ship.hull = row.Require<float>(2);
    ship.crew = AsHeads(row.Require<int>(3));
    ship.ins = ReadInsurance(row, 4);
    ship.crewCap = AsHeads(row.Int(5));
    ship.provDaysCap = std::max(row.Float(6), 0.0f);
    ship.crewPrio = ParsePrio(row[7]);
    // A loadout that does not parse leaves ship.arm unset and the ship is kept, while an
    // unreadable hull or crew throws.
    if (std::optional<Loadout> arm = Loadout::Parse(row[8])) {
        arm->extraCrew = AsHeads(arm->extraCrew);
        ship.arm = std::make_shared<Loadout>(std::move(*arm));
    }
    return ship;
}

std::string WriteShip(const Ship& ship) {
    return Row(':', ship.cls, ship.name, ship.hull, ship.crew, int(ship.ins), ship.crewCap,
               ship.provDaysCap, PrioText(ship.crewPrio), ship.Arm().Serialize());
}

// Only three items travel for a wreck, so the wrecked flag is set here and the other members keep
// their defaults.
Ship ReadWreck(const Fields& row) {
    Ship wreck;
    wreck.cls = row.Text(0);
    wreck.name = row.Text(1);
    wreck.ins = ReadInsurance(row, 2);
    wreck.wrecked = true;
    return wreck;
}

std::string WriteWreck(const Ship& wreck) {
    return Row(':', wreck.cls, wreck.name, int(wreck.ins));
}

GoodCount ReadCargo(const Fields& pair) {
    return {pair.Text(0), pair.Require<int>(1)};
}

std::optional<GoodCount> ReadCost(const Fields& pair) {
    const std::optional<int> cost = pair.Get<int>(1);
    if (!cost) return std::nullopt;
    return GoodCount{pair.Text(0), *cost};
}

std::optional<Provisions> ReadProvisions(const Fields& parts) {
    const auto held = parts.Get<float>(0);
    const auto daily = parts.Get<float>(1);
    const auto capacity = parts.Get<float>(2);
    // All three must read, and a negative stock voids them together; daily and capacity may have
    // either sign.
    if (!held || !daily || !capacity || *held < 0) return std::nullopt;
    return Provisions{*held, *daily, *capacity};
}

std::string WriteProvisions(const std::optional<Provisions>& provisions) {
    if (!provisions) return {};
    return Row(';', Decimal{provisions->held, 2}, Decimal{provisions->daily, 2},
               Decimal{provisions->capacity, 2});
}

std::optional<ReserveRow> ReadReserveRow(const Fields& row) {
    if (row[0].empty()) return std::nullopt;
    return ReserveRow{row.Text(0), row.Text(1), row.Text(2), row.Int(3), row.Flag(4)};
}

OrderRow ReadOrderRow(const Fields& row) {
    // The size tells a missing name from an empty one: a row of three items gets "t", a longer one
    // keeps what its fourth item holds.
    return {row.Text(0), row.Int(1), row.Text(2), row.size() > 3 ? row.Text(3) : "t"};
}

template <class Record>
std::optional<Record> ReadDecoLine(const Fields& line) {
    constexpr size_t FirstText = 2;
    const std::optional<int> ship = line.Get<int>(1);
    // A full line has nine fields: key, ship and seven texts at 2 to 8. Eight are enough, and the
    // last text is then read from past the end.
    if (line.size() < 8 || !ship) return std::nullopt;
    Record result;
    result.ship = *ship;
    for (size_t i = 0; i < result.record.size(); ++i) {
        result.record[i] = line[FirstText + i];
    }
    return result;
}

std::string WriteDecoLine(std::string_view key, int ship, const DecoRecord& record) {
    // The record is joined outside Line, which would blank the bars between the texts if it got
    // them as one field.
    return Line(key, ship) + '|' + Rows(record, '|', CleanDeco);
}

}  // namespace

std::optional<CrewPriorities> ParsePrio(std::string_view text) {
    CrewPriorities priorities{};
    if (text.size() != priorities.size()) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '2') return std::nullopt;
        priorities[i] = static_cast<uint8_t>(text[i] - '0');
    }
    // PrioText writes none as the digits of the first preset, so this turns them back into none.
    if (priorities == CrewPresets.front()) return std::nullopt;
    return priorities;
}

std::string PrioText(const std::optional<CrewPriorities>& priorities) {
    std::string text;
    for (const uint8_t priority : priorities.value_or(CrewPresets.front())) {
        text += static_cast<char>('0' + priority);
    }
    return text;
}

std::optional<State> State::Read(const Fields& line) {
    // Fields 11 to 14 may be missing; they are read all the same, so Fields has to bear an index
    // past its end.
    if (line.size() < 11) return std::nullopt;
    return State{.id = line.Long(1),
                 .name = line.Text(2),
                 .cargo = ReadRows<GoodCount>(line[3], {',', ':'}, ReadCargo),
                 .ships = ReadRows<Ship>(line[4], {';', ':', 4}, ReadShip),
                 .hold = line.Int(5),
                 .holdUsed = line.Int(6),
                 .crew = line.Int(7),
                 .crewMax = line.Int(8),
                 .repairCost = line.Int(9),
                 .supplyDayCost = line.Int(10),
                 .avgCost = ReadRows<GoodCount>(line[11], {',', ':'}, ReadCost),
                 .wrecks = ReadRows<Ship>(line[12], {';', ':', 3}, ReadWreck),
                 .provisions = ReadProvisions(Fields(line[13], ';')),
                 .paid = ReadRows<GoodCount>(line[14], {',', ':'}, ReadCost)};
}

std::string State::Write() const {
    return Line(Key, id, name, Pairs(cargo), Rows(ships, ';', WriteShip), hold, holdUsed, crew,
                crewMax, repairCost, supplyDayCost, Pairs(avgCost), Rows(wrecks, ';', WriteWreck),
                WriteProvisions(provisions), Pairs(paid));
}

std::optional<ReserveShips> ReserveShips::Read(const Fields& line) {
    return ReserveShips{
        line.IntWithin(1, 1, MostReserveCapacity),
        ReadRows<ReserveRow>(line[2], {';', '~', 5, MostReserveRows}, ReadReserveRow)};
}

std::string ReserveShips::Write() const {
    return Line(Key, capacity, Rows(rows, ';', [](const ReserveRow& row) {
                    return Row('~', row.port, row.cls, row.name, row.daysAway, row.royal);
                }));
}

std::optional<YardOrders> YardOrders::Read(const Fields& line) {
    return YardOrders{ReadRows<OrderRow>(line[1], {';', '~', 3}, ReadOrderRow)};
}

std::string YardOrders::Write() const {
    return Line(Key, Rows(rows, ';', [](const OrderRow& row) {
                    return Row('~', row.port, row.calendarDaysLeft, row.cls, row.name);
                }));
}

DecoRecord DecoOf(const Ship& ship) {
    DecoRecord record;
    for (size_t i = 0; i < record.size(); ++i) {
        record[i] = ship.*DecoMembers[i];
    }
    return record;
}

void DecoSet(Ship& ship, const DecoRecord& record) {
    // Sets all seven members, so an empty text clears what the ship had there.
    for (size_t i = 0; i < record.size(); ++i) {
        ship.*DecoMembers[i] = CleanDeco(record[i]);
    }
}

bool DecoEmpty(const Ship& ship) {
    return std::ranges::all_of(DecoMembers, [&](auto member) { return (ship.*member).empty(); });
}

std::string CleanDeco(std::string_view text) {
    std::string clean(text);
    // Blanking comes before trimming, so a bar at an end goes too: "|red" becomes "red".
    std::ranges::replace_if(
        clean, [](char c) { return c == '|' || c == '\t' || c == '\n'; }, ' ');
    return std::string(Trim(clean));
}

std::optional<Decoration> Decoration::Read(const Fields& line) {
    return ReadDecoLine<Decoration>(line);
}

std::string Decoration::Write() const {
    return WriteDecoLine(Key, ship, record);
}

std::optional<Decorate> Decorate::Read(const Fields& line) {
    return ReadDecoLine<Decorate>(line);
}

std::string Decorate::Write() const {
    return WriteDecoLine(Key, ship, record);
}

}  // namespace Korvane::Wire
