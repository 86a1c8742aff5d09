/*
 * Reads and writes the lines of the developer's tools: the unlock code, the harbours and the lane
 * network. An edit of the lanes is wrapped twice: SendLaneEdits and StagedOnServer carry it as raw
 * text, bars and all, and LaneEdit reads that text in a second step. Points share one list format,
 * and a harbour's missing numbers travel as empty fields and live as NaN.
 */
#include "protocol/developer_lines.h"

#include "core/format.h"
#include "core/text.h"

namespace Korvane::Wire {
namespace {

// ReadValue refuses numbers that are not finite, so NaN here can only mean a field that is missing
// or does not read.
float NumberOrNone(const Fields& line, size_t i) {
    return line.Get<float>(i).value_or(NAN);
}

// The way back from NumberOrNone: NaN leaves its field empty, so the fields after it keep their
// places.
std::string NumberOrEmpty(float value) {
    return std::isnan(value) ? std::string() : TwoDecimals(value);
}

// Only the first character counts, in upper case: "port" gives 'P'. An empty field is a waypoint.
char KindLetter(std::string_view field) {
    return field.empty() ? 'W' : static_cast<char>(ToUpper(static_cast<char32_t>(field[0])));
}

// Shared by enums that have Begin and End. The words match exactly, so "Begin" or "begin|3" is
// neither.
template <class Part>
std::optional<Part> BeginOrEnd(std::string_view word) {
    if (word == "begin") return Part::Begin;
    if (word == "end") return Part::End;
    return std::nullopt;
}

}  // namespace

std::optional<Promo> Promo::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return Promo{std::string(Trim(line.Span(1)))};
}

std::string Promo::Write() const {
    // The code must stay one field on one line, so "A|B" goes out as "A B".
    return Line(Key, Replace(Replace(code, "|", " "), "\n", " "));
}

std::optional<PromoAccepted> PromoAccepted::Read(const Fields& line) {
    // Span is empty when only the key came, so such a line still reads, with an empty text.
    return PromoAccepted{Unescape(line.Span(1))};
}

std::string PromoAccepted::Write() const {
    return Line(Key, Escape(text));
}

std::optional<PromoRefused> PromoRefused::Read(const Fields& line) {
    return PromoRefused{Unescape(line.Span(1))};
}

std::string PromoRefused::Write() const {
    return Line(Key, Escape(text));
}

std::optional<DeveloperState> DeveloperState::Read(const Fields& line) {
    // A missing field is empty here and so reads as not granted.
    return DeveloperState{line[1].starts_with('1')};
}

std::string DeveloperState::Write() const {
    return Line(Key, granted);
}

std::optional<DeveloperDone> DeveloperDone::Read(const Fields& line) {
    return DeveloperDone{std::string(line.Span(1))};
}

std::string DeveloperDone::Write() const {
    // Joined by hand to leave bars in the text as they are. A line break becomes a blank and,
    // unlike the escaped one of PromoAccepted, does not come back on reading.
    return std::string(Key) + '|' + Replace(text, "\n", " ");
}

std::optional<DeveloperRefused> DeveloperRefused::Read(const Fields& line) {
    return DeveloperRefused{std::string(line.Span(1))};
}

std::string DeveloperRefused::Write() const {
    return std::string(Key) + '|' + Replace(text, "\n", " ");
}

std::string TwoDecimals(float value) {
    return ToText(value, "0.##");
}

std::string OneDecimal(float value) {
    return ToText(value, "0.#");
}

// One decimal when `places` is 1, two for any other value. The points (3, 4.5) and (6, 7) give
// "3,4.5,6,7"; no points give an empty text.
std::string PointList(const std::vector<Vec2>& points, int places) {
    std::string text;
    for (const Vec2& point : points) {
        if (!text.empty()) text += ',';
        text += places == 1 ? OneDecimal(point.x) : TwoDecimals(point.x);
        text += ',';
        text += places == 1 ? OneDecimal(point.y) : TwoDecimals(point.y);
    }
    return text;
}

std::vector<Vec2> ReadPointList(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is closed too. Empty pieces
    // are dropped before pairing: "1,,2,3" gives the pieces 1, 2 and 3, thus the point (1, 2) with
    // 3 left over.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == ';' || text[i] == ':') {
            if (i > start) pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<Vec2> points;
    // Steps by whole pairs even when one does not read, so the later points stay aligned:
    // "1,x,3,4" gives only (3, 4).
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const auto x = ReadValue<float>(pieces[i]);
        const auto y = ReadValue<float>(pieces[i + 1]);
        if (x && y) points.emplace_back(*x, *y);
    }
    return points;
}

std::optional<HarbourFields> HarbourFields::Read(const Fields& line) {
    if (line.size() < 8) return std::nullopt;
    HarbourFields fields;
    fields.port = line.Text(1);
    fields.x = NumberOrNone(line, 2);
    fields.y = NumberOrNone(line, 3);
    fields.dockX = NumberOrNone(line, 4);
    fields.dockY = NumberOrNone(line, 5);
    fields.pierX = NumberOrNone(line, 6);
    fields.pierY = NumberOrNone(line, 7);
    // From here on the fields may be missing: an absent channel reads as no points and an absent
    // number as NaN.
    fields.channel = ReadPointList(line[8]);
    fields.pierDir = NumberOrNone(line, 9);
    fields.stopX = NumberOrNone(line, 10);
    fields.stopY = NumberOrNone(line, 11);
    fields.stopDir = NumberOrNone(line, 12);
    return fields;
}

std::string HarbourFields::Write(std::string_view key) const {
    // The stop point goes whole or not at all: with only one coordinate known, both fields are
    // left empty. Its heading is written on its own account.
    const bool stop = HasStop();
    return Line(key, port, NumberOrEmpty(x), NumberOrEmpty(y), NumberOrEmpty(dockX),
                NumberOrEmpty(dockY), NumberOrEmpty(pierX), NumberOrEmpty(pierY),
                PointList(channel, 2), NumberOrEmpty(pierDir),
                stop ? TwoDecimals(stopX) : std::string(),
                stop ? TwoDecimals(stopY) : std::string(), NumberOrEmpty(stopDir));
}

std::optional<HarbourOverride> HarbourOverride::Read(const Fields& line) {
    // The fields are the same as SaveHarbour's; only the key differs, and the key is not checked
    // here.
    auto fields = HarbourFields::Read(line);
    if (!fields) return std::nullopt;
    return HarbourOverride{std::move(*fields)};
}

std::optional<SaveHarbour> SaveHarbour::Read(const Fields& line) {
    auto fields = HarbourFields::Read(line);
    if (!fields) return std::nullopt;
    return SaveHarbour{std::move(*fields)};
}

std::optional<DeveloperTeleport> DeveloperTeleport::Read(const Fields& line) {
    const auto x = line.Get<float>(1);
    const auto y = line.Get<float>(2);
    // Both coordinates must read, so that a broken line does not send the fleet to 0 on either
    // axis.
    if (!x || !y) return std::nullopt;
    return DeveloperTeleport{*x, *y};
}

std::string DeveloperTeleport::Write() const {
    return Line(Key, TwoDecimals(x), TwoDecimals(y));
}

std::optional<LaneEdit> LaneEdit::Read(std::string_view text) {
    // The text comes without the line's key, so field 0 is the edit's own word and the counts
    // below include it: "node|n1|W|3|4" has five.
    const Fields line(text);
    if (line.size() < 2) return std::nullopt;
    const std::string_view what = line[0];
    LaneEdit edit;
    if (what == "node") {
        if (line.size() < 5 || line[2].empty()) return std::nullopt;
        edit.kind = Kind::Node;
        edit.id = line.Text(1);
        edit.nodeKind = line[2][0];
        edit.at = {line.Float(3), line.Float(4)};
    } else if (what == "tunnel") {
        if (line.size() < 5) return std::nullopt;
        edit.kind = Kind::Tunnel;
        edit.id = line.Text(1);
        edit.a = line.Text(2);
        edit.b = line.Text(3);
        edit.points = ReadPointList(line[4]);
        // Counted after reading, since pairs that do not read are skipped: "1,2,3,x" has one point
        // left and is refused.
        if (edit.points.size() < 2) return std::nullopt;
    } else if (what == "mod") {
        if (line.size() < 4) return std::nullopt;
        edit.kind = Kind::Change;
        edit.a = line.Text(1);
        edit.b = line.Text(2);
        edit.points = ReadPointList(line[3]);
        if (edit.points.size() < 2) return std::nullopt;
    } else if (what == "del_node") {
        edit.kind = Kind::DropNode;
        edit.id = line.Text(1);
    } else if (what == "del_tunnel") {
        if (line.size() < 3) return std::nullopt;
        edit.kind = Kind::DropTunnel;
        edit.a = line.Text(1);
        edit.b = line.Text(2);
    } else if (what == "lane") {
        if (line.size() < 4 || line[2] != "OUT") return std::nullopt;
        edit.kind = Kind::OutLane;
        edit.id = line.Text(1);
        edit.points = ReadPointList(line[3]);
        // One point is enough for an out lane, where a tunnel needs two.
        if (edit.points.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return edit;
}

// Gives the forms that Read takes. A node keeps two decimals but a point list only one, so finer
// points do not survive the trip. The return after the switch serves a kind outside the enum.
std::string LaneEdit::Write() const {
    switch (kind) {
        case Kind::Node: return Line("node", id, nodeKind, TwoDecimals(at.x), TwoDecimals(at.y));
        case Kind::Tunnel: return Line("tunnel", id, a, b, PointList(points, 1));
        case Kind::Change: return Line("mod", a, b, PointList(points, 1));
        case Kind::DropNode: return Line("del_node", id);
        case Kind::DropTunnel: return Line("del_tunnel", a, b);
        case Kind::OutLane: return Line("lane", id, "OUT", PointList(points, 1));
    }
    return {};
}

std::optional<SendLaneEdits> SendLaneEdits::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    // "begin" and "end" count as markers only with a third field; "god_nav|begin|12" opens a batch
    // of 12. A marker whose count is negative or does not read is refused, not taken for an edit.
    if (const auto part = BeginOrEnd<Part>(line[1]); part && line.size() >= 3) {
        const auto count = line.Get<int>(2);
        if (!count || *count < 0) return std::nullopt;
        return SendLaneEdits{.part = *part, .count = *count};
    }
    // "god_nav|del_node|n1" keeps "del_node|n1", the very text that LaneEdit::Read takes. It is
    // not checked here.
    return SendLaneEdits{.part = Part::Edit, .edit = std::string(line.Span(1))};
}

std::string SendLaneEdits::Write() const {
    if (part == Part::Edit) return std::string(Key) + '|' + edit;
    return Line(Key, part == Part::Begin ? "begin" : "end", count);
}

std::optional<LiveNetwork> LiveNetwork::Read(const Fields& line) {
    const auto part = BeginOrEnd<SendLaneEdits::Part>(line[1]);
    if (!part) return std::nullopt;
    return LiveNetwork{*part == SendLaneEdits::Part::Begin};
}

std::optional<LiveNode> LiveNode::Read(const Fields& line) {
    if (line.size() < 5) return std::nullopt;
    return LiveNode{line.Text(1), KindLetter(line[2]), {line.Float(3), line.Float(4)}};
}

std::string LiveNode::Write() const {
    return Line(Key, id, kind, TwoDecimals(at.x), TwoDecimals(at.y));
}

std::optional<LiveTunnel> LiveTunnel::Read(const Fields& line) {
    if (line.size() < 4) return std::nullopt;
    return LiveTunnel{line.Text(1), line.Text(2), ReadPointList(line[3])};
}

std::string LiveTunnel::Write() const {
    return Line(Key, a, b, PointList(points, 1));
}

std::optional<StagedOnServer> StagedOnServer::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    const std::string_view rest = line.Span(1);
    // There is no count in this line, so the whole rest must be the word; anything longer is kept
    // as an edit.
    if (const auto part = BeginOrEnd<Part>(rest)) return StagedOnServer{.part = *part};
    return StagedOnServer{.part = Part::Edit, .edit = std::string(rest)};
}

std::string StagedOnServer::Write() const {
    if (part == Part::Begin) return Line(Key, "begin");
    if (part == Part::End) return Line(Key, "end");
    return std::string(Key) + '|' + edit;
}

}  // namespace Korvane::Wire
