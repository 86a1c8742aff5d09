/*
 * Turns the lines of a live battle into structs and back. A Read gets its line split into fields,
 * with the key at 0 and the values from 1, and the matching Write puts the values down in the same
 * order, so the two must change together. The readers of choices, turn closes and orders return
 * nothing for a malformed line; several readers of server lines demand some numbers with Require
 * and let the rest fall back. Free text and JSON stand last on their lines, since Span then takes
 * them whole, bars included.
 */
#include "protocol/battle_lines.h"

#include "core/format.h"

#include <array>

namespace Korvane::Wire {
namespace {

constexpr std::string_view Ok = "ok";
constexpr std::string_view No = "no";
// Marks an arena order in field 6 of a fleet order. Any other integer there reads as no arena.
constexpr int ArenaField = -1;

// The bars of free text stay; only line breaks would split the message.
std::string RawTail(std::string_view head, std::string_view tail) {
    std::string text(head);
    text += '|';
    text += tail;
    // Starts after the head and its bar, so only the tail changes. Each break becomes one space,
    // which keeps the length: the byte count that BattleSegment::Write puts in the head still fits
    // the JSON.
    for (size_t i = head.size() + 1; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') text[i] = ' ';
    }
    return text;
}

// Semicolons part the fleets and commas their values, as in "Rook,navy,x,3;Gull,pirate,y,2".
// ReadSide relies on the same marks and order.
std::string SideText(const std::vector<SideFleet>& fleets) {
    return Rows(fleets, ';', [](const SideFleet& fleet) {
        return Row(',', fleet.name, fleet.kind, fleet.culture, fleet.ships);
    });
}

std::vector<SideFleet> ReadSide(std::string_view text) {
    return ReadRows<SideFleet>(text, {';', ',', 4}, [](const Fields& fleet) {
        return SideFleet{fleet.Text(0), fleet.Text(1), fleet.Text(2), fleet.Int(3)};
    });
}

// Every field from `first` to `last` as an integer, or nothing.
template <size_t Count>
std::optional<std::array<int, Count>> Ints(const Fields& line, size_t first) {
    std::array<int, Count> values{};
    for (size_t i = 0; i < Count; ++i) {
        const std::optional<int> value = line.Get<int>(first + i);
        // One bad or missing number rejects the whole run, so a caller never takes a leftover 0
        // for a code.
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return values;
}

std::optional<BattleOrder> ReadFleetOrder(const Fields& line) {
    if (line.size() != 8) return std::nullopt;
    const auto codes = Ints<7>(line, 1);
    if (!codes) return std::nullopt;
    // The fifth code must read as an integer, but its value is not used. Write puts 0 there, which
    // keeps arena and range in fields 6 and 7.
    const auto [man, tactic, ammo, focus, zero, arena, range] = *codes;
    return BattleOrder{.man = man,
                       .tactic = tactic,
                       .ammo = ammo,
                       .focus = focus,
                       .range = range,
                       .arena = arena == ArenaField};
}

std::optional<BattleOrder> ReadMove(const Fields& line) {
    // This form has three fields, so it must be tested before the check for the five of a full
    // move.
    if (line.size() == 3 && line[2] == "clear") return BattleOrder::ClearGoto();
    if (line.size() != 5) return std::nullopt;
    const auto x = line.Get<double>(2);
    const auto y = line.Get<double>(3);
    const auto heading = line.Get<double>(4);
    if (!x || !y || !heading) return std::nullopt;
    return BattleOrder::Goto(*x, *y, *heading);
}

}  // namespace

std::optional<BattleChoice> BattleChoice::Read(const Fields& line) {
    const auto prep = line.Get<int>(1);
    const auto choice = line.Get<int>(2);
    // Both numbers must read and the choice must be 1 or 2, so "bchoice|7|3" gives nothing.
    if (!prep || !choice || (*choice != Fight && *choice != PayOff)) return std::nullopt;
    return BattleChoice{*prep, *choice};
}

std::string BattleChoice::Write() const {
    return Line(Key, prep, choice);
}

std::optional<BattleTurnClose> BattleTurnClose::Read(const Fields& line) {
    const auto segment = line.Get<int>(1);
    const auto tick = line.Get<int64_t>(2);
    if (!segment || *segment < 1 || !tick) return std::nullopt;
    return BattleTurnClose{*segment, *tick, std::string(line.Span(3))};
}

std::string BattleTurnClose::Write() const {
    return Line(Key, segment, tick, text);
}

// Picks the form by the word after the key. A fleet order has no such word, so whatever is not
// stop, goto or doc goes to ReadFleetOrder, where an unknown word fails as a number.
std::optional<BattleOrder> BattleOrder::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    const std::string_view verb = line[1];
    if (verb == "stop") return line.size() == 2 ? std::optional(Stop()) : std::nullopt;
    if (verb == "goto") return ReadMove(line);
    if (verb == "doc") {
        const auto codes = line.size() == 5 ? Ints<3>(line, 2) : std::nullopt;
        if (!codes) return std::nullopt;
        // The line gives stance, form, fire, while Doctrine takes form, fire, stance. All three
        // are ints, so the compiler would not notice a swap.
        const auto [stance, form, fire] = *codes;
        return Doctrine(form, fire, stance);
    }
    return ReadFleetOrder(line);
}

std::string BattleOrder::Write() const {
    switch (kind) {
        case Kind::Stop: return Line(Key, "stop");
        case Kind::ClearGoto: return Line(Key, "goto", "clear");
        case Kind::Goto:
            // Any negative heading goes out as -1. Rounded to a whole degree, -0.3 would become 0,
            // which reads back as a real heading instead of a free one.
            return Line(Key, "goto", ToText(x, "0.0"), ToText(y, "0.0"),
                        heading < 0 ? std::string("-1") : ToText(heading, "0"));
        case Kind::Doctrine: return Line(Key, "doc", stance, form, fire);
        case Kind::Fleet: break;
    }
    // Fleet orders leave the switch and are written here, in the order that ReadFleetOrder
    // unpacks.
    return Line(Key, man, tactic, ammo, focus, 0, arena ? ArenaField : 0, range);
}

std::optional<BattleMetrics> BattleMetrics::Read(const Fields& line) {
    return BattleMetrics{std::string(line.Span(1))};
}

std::string BattleMetrics::Write() const {
    return RawTail(Key, text);
}

std::optional<BattlePrep> BattlePrep::Read(const Fields& line) {
    BattlePrep prep{.id = line.Require<int>(1),
                    .role = line.Require<int>(2),
                    .window = line.Require<double>(3),
                    .offer = line[4] == "1",
                    .chance = line.Require<int>(5),
                    .price = line.Require<int64_t>(6)};
    const auto total = line.Get<double>(7);
    const auto left = line.Get<double>(8);
    // With a total of 0 or an unreadable length, both values keep their default of 0.
    if (line.size() >= 9 && total && left && *total > 0) {
        prep.total = *total;
        prep.left = *left;
    }
    // Needs fields 9 and 10 together: a line of ten fields leaves both sides unset.
    if (line.size() > 10) {
        prep.ours = ReadSide(line[9]);
        prep.theirs = ReadSide(line[10]);
    }
    return prep;
}

std::string BattlePrep::Write() const {
    // The length is written even when it is 0, because the sides must stay in fields 9 and 10.
    const std::string head = Line(Key, id, role, Decimal{window, 2}, offer, chance, price,
                                  Decimal{total, 2}, Decimal{left, 2});
    if (!ours && !theirs) return head;
    const std::vector<SideFleet> none;
    // One known side is enough to write both; the unknown one goes out as a side without fleets.
    return head + '|' + Row('|', SideText(ours.value_or(none)), SideText(theirs.value_or(none)));
}

std::optional<BattleBuy> BattleBuy::Read(const Fields& line) {
    // Only the exact word "ok" accepts; any other answer counts as a refusal.
    return BattleBuy{line[1] == Ok};
}

std::string BattleBuy::Write() const {
    return Line(Key, accepted ? Ok : No);
}

std::optional<BattleGo> BattleGo::Read(const Fields& line) {
    return BattleGo{line.Get<int>(1)};
}

std::string BattleGo::Write() const {
    return Line(Key, prep);
}

std::optional<BattleCancel> BattleCancel::Read(const Fields& line) {
    return BattleCancel{std::string(line.Span(1))};
}

std::string BattleCancel::Write() const {
    return Line(Key, reason);
}

std::optional<BattleRefused> BattleRefused::Read(const Fields& line) {
    // Blocked needs a sentence after it. A bare "bnack|blocked" falls through and becomes an
    // ordinary refusal with the reason "blocked".
    if (line.size() >= 3 && line[1] == BlockedKey) {
        return BattleRefused{std::string(line.Span(2)), true};
    }
    const std::string_view reason = line.Span(1);
    // A refusal without a reason takes the key "bnack" as its reason, so the field is not left
    // empty.
    return BattleRefused{std::string(reason.empty() ? Key : reason), false};
}

std::string BattleRefused::Write() const {
    return blocked ? Line(Key, BlockedKey, reason) : Line(Key, reason);
}

std::optional<BattleHello> BattleHello::Read(const Fields& line) {
    return BattleHello{line.Require<int>(1), line.Require<double>(2), line.Require<double>(3),
                       line.Text(4), line.Text(5)};
}

std::string BattleHello::Write() const {
    return Line(Key, segments, segmentS, leadS, ships, bytes);
}

std::optional<BattleSegment> BattleSegment::Read(const Fields& line) {
    const int number = line.Require<int>(1);
    const int64_t bytes = line.Require<int64_t>(2);
    // The value is thrown away; the call is here to fail when the JSON is missing. Span below then
    // takes everything from this field on, so bars within the JSON survive.
    line.Require<std::string>(3);  // the JSON follows the third bar
    return BattleSegment{number, std::string(line.Span(3)), bytes};
}

std::string BattleSegment::Write() const {
    // The count comes from the JSON itself, not from the bytes field, which may hold what an
    // earlier line claimed.
    return RawTail(Line(Key, number, static_cast<int64_t>(json.size())), json);
}

std::optional<BattleTurnAnswer> BattleTurnAnswer::Read(const Fields& line) {
    return BattleTurnAnswer{line.Require<int>(1), line.Require<int64_t>(2),
                            line.Require<double>(3)};
}

std::string BattleTurnAnswer::Write() const {
    return Line(Key, segment, tick, Decimal{serverMs, 1});
}

std::optional<BattleRejoin> BattleRejoin::Read(const Fields& line) {
    // A missing or unreadable time means that the battle has not begun, which is not the same as 0
    // seconds played.
    return BattleRejoin{line.Long(1), line.Int(2), line.Get<double>(3).value_or(Fresh)};
}

std::string BattleRejoin::Write() const {
    return Line(Key, battle, segments, Decimal{playedS, 2});
}

}  // namespace Korvane::Wire
