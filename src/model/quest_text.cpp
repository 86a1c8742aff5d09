/*
 * Picks the Russian or English wording of a few quest texts and looks up names and colours by
 * number. The language flag is read on each call, so a string fetched earlier keeps its old
 * language.
 */
#include "model/quest_text.h"

#include <algorithm>
#include <array>

namespace Korvane::QText {
namespace {

struct Phrase {
    const char* russian;
    const char* english;
};

// By card rank.
constexpr std::array<Color, 6> RankColors{{
    {0.85f, 0.85f, 0.85f},
    {0.6f, 1, 0.65f},
    {0.6f, 0.85f, 1},
    {1, 0.8f, 0.3f},
    {1, 0.45f, 0.4f},
    {1, 0.55f, 0.95f},
}};

// Clamping keeps every index inside the table: in one of six entries, -1 gives the first and 9 the
// last. The result refers into the table, so the table must outlive it.
template <class Row, std::size_t Size>
const Row& Nearest(const std::array<Row, Size>& table, int index) {
    return table[std::clamp(index, 0, static_cast<int>(Size) - 1)];
}

// Returns a copy, so the temporary Phrase that callers pass may go.
std::string Say(const Phrase& phrase) {
    return Russian ? phrase.russian : phrase.english;
}

}  // namespace

std::string NoWorthy() {
    return Say({"Заданий, достойных вашего внимания, пока нет — приходите потом",
                "There are no tasks worthy of your attention yet. Come back later."});
}

std::string Debtor() {
    return Say({"У вас плохая репутация в отношении своих финансовых обязательств",
                "You have a bad reputation for your financial obligations."});
}

std::string Look() {
    return Say({"Осмотреть", "Inspect"});
}

std::string NewRegion() {
    return Say({"Открытие нового региона", "Discovery of a new region"});
}

std::string Cat(int category) {
    return std::string(Russian ? Nearest(catRu, category) : Nearest(catEn, category));
}

std::string Rank(int rank) {
    return std::string(Nearest(Ranks, rank));
}

Color RankColor(int rank) {
    return Nearest(RankColors, rank);
}

}  // namespace Korvane::QText
