/*
 * Reads and writes the lines for signing in, listing captains and timing the connection. The
 * readers differ in how they fail: Hello returns nothing for a bad line, Welcome throws ParseError
 * for a bad picture, and the others fill in what they can from defaults. A Pong passes its
 * optional load fields on to ReadLoad, while Welcome checks the picture's size against its mask
 * before it reads the ports.
 */
#include "protocol/session_lines.h"

#include "core/base64.h"
#include "core/format.h"
#include "core/text.h"

namespace Korvane::Wire {
namespace {

float ReadTickMs(const Fields& line, size_t i) {
    // Both a field that does not read and a negative number, such as -7, end up as the single "not
    // known" value -1.
    const float ms = line.Float(i, -1);
    return ms < 0 ? -1 : ms;
}

ServerLoad ReadLoad(const Fields& line) {
    ServerLoad load;
    load.tickAverageMs = ReadTickMs(line, 3);
    load.tickWorstMs = ReadTickMs(line, 4);
    load.tickLagMs = ReadTickMs(line, 5);
    load.online = line.IntWithin(6, 0);
    load.level = line.Int(7, BasePack);
    // A negative result leaves previewShips unset, which keeps "not told" apart from a told 0.
    if (const int preview = line.IntWithin(8, 0, 1); preview >= 0) load.previewShips = preview == 1;
    return load;
}

}  // namespace

std::optional<UsedNames> UsedNames::Read(const Fields& line) {
    return UsedNames{ReadList(line.Span(1))};
}

std::string UsedNames::Write() const {
    return Line(Key, List(names));
}

std::optional<CaptainSlots> CaptainSlots::Read(const Fields& line) {
    const Fields rows(line.Span(1), ';');
    CaptainSlots result;
    // The place in the list picks the slot; the number in field 0 is not used for that. A "-" or a
    // short row leaves its slot empty.
    for (size_t i = 0; i < result.slots.size(); ++i) {
        const Fields row(rows[i], ':');
        if (row.size() < 4 || row[0] == "-") continue;
        result.slots[i] = CaptainSlot{row.Text(1), row.Text(2), row.Long(3)};
    }
    return result;
}

std::string CaptainSlots::Write() const {
    int number = 0;
    return Line(Key, Rows(slots, ';', [&](const std::optional<CaptainSlot>& slot) {
                    // Empty slots are counted too: with only the second slot filled, its row still
                    // starts with 2.
                    ++number;
                    return slot ? Row(':', number, slot->name, slot->nation, slot->gold) : "-";
                }));
}

std::optional<Pong> Pong::Read(const Fields& line) {
    Pong pong;
    pong.echoedMs = line.Get<double>(1);
    pong.serverMs = line.Float(2);
    // Seven fields reach as far as the online count. The level may still be absent, and ReadLoad
    // then takes BasePack.
    if (line.size() >= 7) pong.load = ReadLoad(line);
    return pong;
}

std::string Pong::Write() const {
    // An absent echo goes out as 0, so the reader gets a number and not an unset value.
    const double echo = echoedMs.value_or(0);
    if (!load) return Line(Key, echo, Decimal{serverMs, 1});
    return Line(Key, echo, Decimal{serverMs, 1}, Decimal{load->tickAverageMs, 1},
                Decimal{load->tickWorstMs, 1}, Decimal{load->tickLagMs, 1}, load->online,
                load->level, load->previewShips.value_or(false));
}

std::optional<Reboot> Reboot::Read(const Fields& line) {
    return Reboot{line.Int(1)};
}

std::string Reboot::Write() const {
    return Line(Key, seconds);
}

}  // namespace Korvane::Wire

namespace Korvane::Wire {

std::optional<Hello> Hello::Read(const Fields& line) {
    if (line.size() < 3) return std::nullopt;
    Hello hello{line.Text(1), line.Text(2), std::nullopt};
    // No version field is valid and marks a thin client, but a version that does not read refuses
    // the line, so that it is not mistaken for one.
    if (line.size() > 3) {
        hello.version = line.Get<int>(3);
        if (!hello.version) return std::nullopt;
    }
    return hello;
}

std::string Hello::Write() const {
    return version ? Line(Key, name, nation, *version) : Line(Key, name, nation);
}

std::optional<Welcome> Welcome::Read(const Fields& line) {
    // A short line is a welcome without a picture, which is also what Write sends when world is
    // unset.
    if (line.size() < 6) return Welcome{};
    WorldPicture world{.width = line.Require<int>(1),
                       .height = line.Require<int>(2),
                       .scale = line.Require<float>(3),
                       .mask = FromBase64(line[4])};
    // Widened before the multiplication: 100000 by 100000 is 10000000000, which would overflow an
    // int.
    const auto pixels = static_cast<int64_t>(world.width) * world.height;
    if (world.width <= 0 || world.height <= 0 || world.scale <= 0) {
        throw ParseError("a world picture of no size");
    }
    if (static_cast<int64_t>(world.mask.size()) < pixels) {
        throw ParseError(Format("a mask of {0} bytes for {1} pixels", world.mask.size(), pixels));
    }
    for (const std::string_view entry : SplitNonEmpty(line[5], ';')) {
        const Fields port(entry, ',');
        // One short port throws and so loses the whole picture, unlike the rows in
        // CaptainSlots::Read.
        if (port.size() < 6) throw ParseError("a port of fewer than six fields");
        world.ports.push_back({port.Text(0), port.Text(1),
                               Vec2(port.Require<float>(2), port.Require<float>(3)), port.Text(4),
                               port.Text(5)});
    }
    return Welcome{std::move(world)};
}

std::string Welcome::Write() const {
    if (!world) return Line(Key, "");
    const std::string ports = Rows(world->ports, ';', [](const WorldPicture::Port& port) {
        return Row(',', port.id, port.name, Decimal{port.pos.x, 1}, Decimal{port.pos.y, 1},
                   port.type, port.owner);
    });
    return Line(Key, world->width, world->height, world->scale, ToBase64(world->mask), ports);
}

}  // namespace Korvane::Wire
