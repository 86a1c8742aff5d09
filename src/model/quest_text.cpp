#include "model/quest_text.h"

#include <algorithm>
#include <array>

namespace Korvane::QText {
namespace {

struct Phrase {
    const char* russian;
    const char* english;
};

struct CardRank {
    const char* letter;
    Color color;
};

constexpr std::array<Phrase, 4> Categories{{
    {"География", "Geography"},
    {"Животные", "Animals"},
    {"Архитектура", "Architecture"},
    {"Искусство и ценности", "Art & Treasures"},
}};

constexpr std::array<CardRank, 6> Ranks{{
    {"C", {0.85f, 0.85f, 0.85f}},
    {"B", {0.6f, 1, 0.65f}},
    {"A", {0.6f, 0.85f, 1}},
    {"S", {1, 0.8f, 0.3f}},
    {"SS", {1, 0.45f, 0.4f}},
    {"SSS", {1, 0.55f, 0.95f}},
}};

template <class Row, std::size_t Size>
const Row& Nearest(const std::array<Row, Size>& table, int index) {
    return table[std::clamp(index, 0, static_cast<int>(Size) - 1)];
}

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
    return Say(Nearest(Categories, category));
}

std::string Rank(int rank) {
    return Nearest(Ranks, rank).letter;
}

Color RankColor(int rank) {
    return Nearest(Ranks, rank).color;
}

}  // namespace Korvane::QText
