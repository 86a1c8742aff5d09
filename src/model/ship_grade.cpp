/*
 * Keeps all that is particular to a ship built to order in the text of its class id. A new ship is
 * rolled from the yard's rank and the profile, and Make writes the result as an id. Parse reads it
 * back, and the fighting figures come from a copy of the plain hull scaled by the percentages
 * found there. Parsing forgives gaps and odd values, so validation also writes the id again and
 * compares the two texts.
 */
#include "model/ship_grade.h"

#include "core/maths.h"
#include "core/parse.h"
#include "core/random.h"
#include "core/text.h"
#include "model/id_lookup.h"
#include "model/tables.h"

#include <algorithm>

namespace Korvane::ShipGrade {
namespace {

// Parse holds each percentage it reads to these bounds, so 999 counts as 250.
constexpr int LeastPercent = 30;
constexpr int MostPercent = 250;
constexpr int CrewSpan = 20;
constexpr float QualityJitter = 0.3f;

// In the order of the id. The first four are the `Qualities`.
constexpr std::array<int Info::*, 5> Percentages{&Info::hold, &Info::speed, &Info::guns,
                                                 &Info::armor, &Info::crew};

bool IsPortId(std::string_view id) {
    constexpr std::size_t LongestPortId = 32;
    return id.size() <= LongestPortId &&
           id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
}

// Takes each chance off the draw until it falls below zero. With the odds 40, 40, 18, 2 a draw of
// 85 goes to 45, 5 and -13, which is index 2, an A.
std::size_t RollGrade(Random& random, int rank) {
    const auto& odds = Odds[std::clamp(rank, 0, static_cast<int>(Odds.size()) - 1)];
    int draw = random.Next(100);
    for (std::size_t grade = 0; grade < odds.size(); ++grade) {
        draw -= odds[grade];
        if (draw < 0) return grade;
    }
    return 0;
}

// The clamp keeps the result from `floor` to `floor + span`. Floor 60, span 40, quality 0.5 and a
// draw of 0.75 reach 0.575 of the span and give 83.
int RollAbove(Random& random, int floor, int span, float quality) {
    const float reached = quality + (random.NextFloat() - 0.5f) * QualityJitter;
    return floor + RoundToInt(std::clamp(reached, 0.0f, 1.0f) * span);
}

std::optional<ShipSpec> BuildSpec(std::string_view id) {
    const std::optional<Info> info = Parse(id);
    const ShipSpec* base = info ? Tables::Ship(info->baseId) : nullptr;
    if (!base) return std::nullopt;

    ShipSpec spec = *base;
    spec.id = id;
    // Structure and resistance follow the armour only in part: 140 percent gives factors of 1.2
    // and 1.08.
    const float armour = info->armor / 100.0f;
    spec.ScalePlanking(armour);
    spec.structure *= 1 + 0.5f * (armour - 1);
    spec.resist *= 1 + 0.2f * (armour - 1);
    spec.baseSpeed = spec.baseSpeed * info->speed / 100;
    spec.crew = RoundToInt(spec.crew * info->crew / 100);
    for (int* ports : {&spec.side, &spec.bow, &spec.stern}) {
        // A hull keeps at least one port wherever it has some: 1 port at 30 percent would
        // otherwise round to none.
        if (*ports > 0) *ports = std::max(1, RoundToInt(info->guns / 100.0f * *ports));
    }
    return spec;
}

}  // namespace

bool Is(std::string_view id) {
    const std::size_t mark = id.find('#');
    return mark != std::string_view::npos && mark > 0;
}

std::string Plain(std::string_view id) {
    return std::string(id.substr(0, id.find('#')));
}

std::optional<Info> Parse(std::string_view id) {
    if (!Is(id)) return std::nullopt;
    Info info;
    info.baseId = Plain(id);
    std::string_view rest = id.substr(info.baseId.size() + 1);
    // The yard comes off first, so that a hyphen in it cannot be taken for the start of another
    // percentage.
    if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
        info.yard = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    const auto parts = Split(rest, '-');
    if (parts[0].size() >= 2) {
        info.grade = parts[0][0];
        info.prof = parts[0][1];
    }
    for (std::size_t i = 0; i < Percentages.size() && i + 1 < parts.size(); ++i) {
        if (const auto percent = TryParseInt(parts[i + 1])) {
            info.*Percentages[i] = std::clamp(*percent, LeastPercent, MostPercent);
        }
    }
    return info;
}

std::string Make(const Info& info) {
    std::string id = info.baseId + '#' + info.grade + info.prof;
    for (const auto percentage : Percentages) {
        id += '-';
        id += std::to_string(info.*percentage);
    }
    return info.yard.empty() ? id : id + '@' + info.yard;
}

// Comparing with `Make` leaves a graded ship a single spelling: a percentage written 075, one out
// of bounds or a trailing @ fails here, although Parse accepts it.
bool IsValid(std::string_view id) {
    const std::optional<Info> info = Parse(id);
    if (!info) return Tables::Ship(id) != nullptr;
    const bool knownGrade =
        info->grade == DoubleS || Grades.find(info->grade) != std::string_view::npos;
    return knownGrade && Profiles.find(info->prof) != std::string_view::npos &&
           Tables::Ship(info->baseId) && IsPortId(info->yard) && Make(*info) == id;
}

char ProfOf(std::string_view id) {
    const std::optional<Info> info = Parse(id);
    return info ? info->prof : Trade;
}

std::string ProfileName(char prof) {
    if (prof == War) return "War";
    return prof == Exploration ? "Exploration" : "Trade";
}

const Qualities& FloorOf(char prof) {
    const std::size_t profile = Profiles.find(prof);
    return Floor[profile == std::string_view::npos ? 0 : profile];
}

// The mean of four percentages as a factor, without the crew: 75, 103, 140 and 135 give 1.1325.
float Quality(const Info& info) {
    return (info.hold + info.speed + info.guns + info.armor) / 400.0f;
}

std::string Roll(Random& random, std::string_view baseId, char prof, int rank,
                 std::string_view yard) {
    const std::size_t grade = RollGrade(random, rank);
    const auto [lowest, highest] = Band[grade];
    const float quality = lowest + (highest - lowest) * random.NextFloat();

    Info info{std::string(baseId), std::string(yard), Grades[grade], prof};
    // The crew starts from its default of 100, so it ends between 100 and 120. It has no entry in
    // `Span`, hence its own step.
    info.crew = RollAbove(random, info.crew, CrewSpan, quality);
    for (std::size_t i = 0; i < Span.size(); ++i) {
        info.*Percentages[i] = RollAbove(random, FloorOf(prof)[i], Span[i], quality);
    }
    return Make(info);
}

const ShipSpec* Spec(std::string_view id) {
    static IdCache<ShipSpec> specs;
    return specs.FindOrBuild(id, BuildSpec);
}

int BuildDays(std::string_view baseId) {
    constexpr int UsualDays = 30;
    constexpr std::pair<std::string_view, int> Days[] = {
        {"sloop", 10},   {"fusta", 10},   {"caravel", 20},  {"fluyt", 35},
        {"carrack", 45}, {"galleon", 55}, {"galleass", 60}, {"galley", 30}};
    return ValueOf(Days, baseId, UsualDays);
}

}  // namespace Korvane::ShipGrade
