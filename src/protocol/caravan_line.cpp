/*
 * Reads and writes the list of the player's caravans, packed into one field of a line. The marks
 * nest: semicolons part caravans, tildes the fields of one, commas the items within a field and
 * colons the parts of an item. ReadCaravan builds a row from fields 0 to 13 and hands the same row
 * to ReadManagement when more follow. The writers mirror these positions, so a new field must go
 * in at the same place on both sides.
 */
#include "protocol/caravan_line.h"

#include "core/maths.h"
#include "core/text.h"
#include "model/ship_classes.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

// These two go to ReadRows with the marks, as limits on the caravans and on the pending orders of
// one.
constexpr size_t MostCaravans = 40;
constexpr size_t MostPendingOrders = 16;
constexpr float Percent = 100;

// Any other spelling, such as "TRUE" or "yes", counts as false.
bool CarB(std::string_view flag) {
    return flag == "1" || flag == "true" || flag == "True";
}

// The name may itself hold commas. Servers differ in the scale of the two numbers, so a skill too
// large for a fraction is a percentage, and a leadership too large for points is in hundredths.
std::optional<CaravanSkipper> ReadSkipper(const Fields& parts) {
    // For "7,Smith, John,85,250" the last two parts are the numbers and the name is all between,
    // "Smith, John". 85 is above 1.5 and becomes 0.85; 250 is at least 200 and becomes 2.5. A
    // skill of exactly 1.5 stays as it is.
    constexpr float LargestFraction = 1.5f;
    constexpr float LeastHundredths = 200;
    if (parts.size() < 4) return std::nullopt;
    const size_t last = parts.size() - 1;
    const float skill = parts.Float(last - 1);
    const float leadership = parts.Float(last);
    return CaravanSkipper{parts.Text(0), std::string(parts.Span(1, last - 2)),
                          skill > LargestFraction ? skill / Percent : skill,
                          leadership >= LeastHundredths ? leadership / Percent : leadership};
}

std::string WriteSkipper(const std::optional<CaravanSkipper>& skipper) {
    // Empty text has fewer than the four parts that ReadSkipper needs, so it reads back as no
    // skipper.
    if (!skipper) return {};
    return Row(',', skipper->id, skipper->name, Decimal{skipper->skill, 3},
               Decimal{skipper->leadership, 2});
}

// The name may itself hold colons.
Ship ReadShip(const Fields& parts) {
    // Places are counted back from the end, so at least five parts are needed. "caravel:Sea:
    // Star:80:40:1" has six: last is 5, the name spans parts 1 and 2, the hull is 0.8 and the crew
    // 40.
    const size_t last = parts.size() - 1;
    Ship ship;
    // A class that the ship tables do not know becomes a caravel, so later lookups find a class.
    ship.cls = Eco::Ship(parts[0]) ? parts[0] : "caravel";
    ship.name = parts.Span(1, last - 3);
    ship.hull = std::clamp(parts.Float(last - 2) / Percent, 0.0f, 1.0f);
    ship.crew = AsHeads(parts.Int(last - 1));
    ship.royal = CarB(parts[last]);
    return ship;
}

std::string WriteShip(const Ship& ship) {
    // The hull goes out as a whole percentage: 0.806 is written as 81 and reads back as 0.81.
    return Row(':', ship.cls, ship.name, RoundToInt(ship.hull * Percent), ship.crew, ship.royal);
}

std::vector<CaravanCaptain> ReadCaptains(std::string_view text) {
    std::vector<CaravanCaptain> captains;
    // Empty text means no captains, and must not be split into an item that would be added as a
    // nameless one.
    if (text.empty()) return captains;
    for (const std::string_view item : Fields(text, ',')) {
        const Fields parts(item, ':');
        captains.push_back({parts.Text(0), parts.Text(1), parts.Int(2)});
    }
    return captains;
}

// Takes the whole caravan row, not a part of it, so its fields count on from 14. Role and funds
// are clamped before the cast, which keeps a number from outside the enum's range out of it.
CaravanManagement ReadManagement(const Fields& row) {
    using Parts = std::vector<std::string>;
    const auto readOrder = [](const Fields& parts) { return Parts(parts.begin(), parts.end()); };
    return {.role = CaravanRole(std::clamp(row.Int(14), 0, int(CaravanRole::Explorer))),
            .atHome = CarB(row[15]),
            .pend = ReadRows<Parts>(row[16], {',', ':', 1, MostPendingOrders}, readOrder),
            .funds = CaravanFunds(std::clamp(row.Int(17), 0, int(CaravanFunds::Out))),
            .log = row.Text(18),
            .caps = ReadCaptains(row[19]),
            .profit = std::max(row.Int(20), 0),
            .shipCap = std::clamp(row.Int(21), 0, Captain::FleetLimit),
            .label = std::string(Trim(row[22]))};
}

std::string WriteManagement(const CaravanManagement& management) {
    const std::string orders =
        Rows(management.pend, ',', [](const auto& parts) { return List(parts, ':'); });
    const std::string captains = Rows(management.caps, ',', [](const CaravanCaptain& captain) {
        return Row(':', captain.id, captain.name, captain.skillPercent);
    });
    return Row('~', int(management.role), management.atHome, orders, int(management.funds),
               Prose(management.log), captains, management.profit, management.shipCap,
               management.label);
}

std::optional<CaravanRow> ReadCaravan(const Fields& row) {
    // A row without an id gives no caravan.
    if (row[0].empty()) return std::nullopt;
    CaravanRow caravan;
    caravan.id = row.Text(0);
    caravan.name = row.Text(1);
    caravan.homePort = row.TextOrDash(2);
    caravan.dockedPort = row.TextOrDash(3);
    caravan.destPort = row.TextOrDash(4);
    // Must follow the docked port, which decides when the state is unknown: with a port the
    // caravan is docked, without one it is sailing.
    caravan.state = ParseCaptainState(row[5]).value_or(
        caravan.dockedPort.empty() ? CaptainState::Sailing : CaptainState::Docked);
    caravan.gold = row.Int(6);
    caravan.stake = row.Int(7);
    caravan.voyagesDone = row.Int(8);

    const Fields flags(row[9], ',');
    caravan.recall = CarB(flags[0]);
    caravan.disband = CarB(flags[1]);
    caravan.escortsOwner = CarB(flags[2]);
    caravan.shipsArriving = std::clamp(flags.Int(3), 0, Captain::FleetLimit);
    caravan.shipsLeaving = flags.Int(4);

    caravan.skipper = ReadSkipper(Fields(row[10], ','));
    caravan.ships = ReadRows<Ship>(row[11], {',', ':', 5}, ReadShip);
    caravan.cargo = std::max(row.Int(12), 0);
    // Stays unset when the field does not read, so an unknown hold differs from a hold of 0.
    caravan.hold = row.Get<int>(13);
    // The basic row ends at field 13, so a fifteenth field means that management follows.
    if (row.size() > 14) caravan.management = ReadManagement(row);
    return caravan;
}

std::string WriteCaravan(const CaravanRow& caravan) {
    const std::string flags = Row(',', caravan.recall, caravan.disband, caravan.escortsOwner,
                                  caravan.shipsArriving, caravan.shipsLeaving);
    const std::string row =
        Row('~', caravan.id, caravan.name, OrDash(caravan.homePort), OrDash(caravan.dockedPort),
            OrDash(caravan.destPort), StateName(caravan.state), caravan.gold, caravan.stake,
            caravan.voyagesDone, flags, WriteSkipper(caravan.skipper),
            Rows(caravan.ships, ',', WriteShip), caravan.cargo, caravan.hold);
    // Management is joined with the same tilde, which makes its role field 14 of the row.
    return caravan.management ? row + '~' + WriteManagement(*caravan.management) : row;
}

}  // namespace

std::optional<Caravans> Caravans::Read(const Fields& line) {
    // Always gives a value: a line without usable rows yields an empty list, not a failed read.
    return Caravans{ReadRows<CaravanRow>(line[1], {';', '~', 12, MostCaravans}, ReadCaravan)};
}

std::string Caravans::Write() const {
    return Line(Key, Rows(rows, ';', WriteCaravan));
}

}  // namespace Korvane::Wire
