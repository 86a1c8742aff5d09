// Ships built to order. Grade, profile and qualities travel inside the class id, as in
// "galleon#Aw-75-103-140-135-112@lisboa", so a graded ship needs no other storage.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

class Random;
struct ShipSpec;

namespace ShipGrade {

constexpr char Trade = 't';
constexpr char War = 'w';
constexpr char Exploration = 'e';
constexpr std::string_view Profiles = "twe";
constexpr std::string_view Grades = "CBAS";
constexpr char DoubleS = 'X';  // above S, and never rolled; shown as "SS"

// Percentages of the plain hull's hold, speed, guns and armour.
using Qualities = std::array<int, 4>;

// The least that each profile is built to, and how far above it a good yard can reach.
constexpr std::array<Qualities, 3> Floor{
    {{115, 95, 50, 70}, {60, 95, 110, 115}, {85, 110, 60, 90}}};
constexpr Qualities Span{40, 10, 40, 35};
// The part of the span that each grade covers.
constexpr std::array<std::array<float, 2>, 4> Band{
    {{0, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.8f}, {0.8f, 1}}};
// By yard rank (village, city, capital): percent chance of each grade, and the price factor.
constexpr std::array<std::array<int, 4>, 3> Odds{
    {{70, 28, 2, 0}, {40, 40, 18, 2}, {15, 40, 35, 10}}};
constexpr std::array<int, 3> YardMul{2, 3, 10};

struct Info {
    std::string baseId;
    std::string yard;  // the port that built it; empty when unknown
    char grade = 'C';
    char prof = Trade;
    int hold = 100;
    int speed = 100;
    int guns = 100;
    int armor = 100;
    int crew = 100;
};

bool Is(std::string_view id);
// The id without its grade.
std::string Plain(std::string_view id);
// Lenient: what is missing or unreadable keeps its default. None for an id that is not graded.
std::optional<Info> Parse(std::string_view id);
std::string Make(const Info& info);

// Whether `id` is a plain id of a known hull, or a graded one exactly as `Make` writes it.
// Graded ids are cached for good once looked up, so ask this first of any id from the wire.
bool IsValid(std::string_view id);

char ProfOf(std::string_view id);
std::string ProfileName(char prof);
const Qualities& FloorOf(char prof);
// The factor by which the qualities raise or lower the ship's price.
float Quality(const Info& info);

std::string Roll(Random& random, std::string_view baseId, char prof, int rank,
                 std::string_view yard);
// The fighting figures of a graded id; null when its hull is unknown.
const ShipSpec* Spec(std::string_view id);
int BuildDays(std::string_view baseId);

}  // namespace ShipGrade
}  // namespace Korvane
