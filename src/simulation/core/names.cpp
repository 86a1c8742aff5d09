/*
 * Puts together random names from fixed tables, drawing from the world's own `rnd`. RandName is
 * SuggestName with the male list, and RowOf chooses the culture's row or the fallback for both
 * tables.
 */
#include "simulation/core/names.h"

#include "simulation/core/world_sim.h"

#include <map>

namespace Korvane {

namespace {

using NameList = std::vector<std::string_view>;

struct CultureNames {
    NameList first;
    NameList family;
};

// Must have a row in both Names and FemaleFirst, since RowOf looks it up with `at`, which throws
// on a missing key.
constexpr std::string_view FallbackCulture = "portuguese";

const std::map<std::string_view, CultureNames> Names = {
    {"portuguese",
     {{"João", "Pedro", "Vededo", "Dazizo", "Tomé"}, {"Silva", "Pereira", "Carvalho", "Teixeira"}}},
    {"spanish",
     {{"Diego", "Alonso", "Juan", "Hernando", "Rodiri"}, {"Ruiz", "Mendoza", "Vargas", "Ortega"}}},
    {"italian",
     {{"Marco", "Giovanni", "Luca", "Matteo"}, {"Rossi", "Conti", "Moretti", "Ferraro"}}},
    {"dutch",
     {{"Jan", "Willem", "Pieter", "Cornelis"}, {"de Vries", "Bakker", "Visser", "Jansen"}}},
    {"english", {{"John", "William", "Thomas", "Robert"}, {"Fletcher", "Ward", "Carter", "Ashby"}}},
    {"swedish",
     {{"Erik", "Gustav", "Nils", "Anders", "Lars"}, {"Larsson", "Eriksson", "Berg", "Lindqvist"}}},
    {"french",
     {{"Jean", "Pierre", "Étienne", "Louis"}, {"Moreau", "Lefèvre", "Girard", "Marchand"}}},
    {"ottoman", {{"Mehmed", "Ahmed", "Murat", "Hasan"}, {"Reis", "Bey", "Ağa", "Çelebi"}}},
    {"arab",
     {{"Yusuf", "Khalid", "Salim", "Omar"}, {"al-Basri", "ibn Rashid", "al-Yamani", "ibn Said"}}},
    {"indian", {{"Raghav", "Arjun", "Mahesh", "Vikram"}, {"Nair", "Chetty", "Mehta", "Rao"}}},
    {"southeast_asian",
     {{"Awang", "Hang", "Raden", "Sutan"}, {"Perkasa", "Wijaya", "Kesuma", "Setia"}}},
    {"chinese", {{"Wei", "Chen", "Lin", "Zhao"}, {"Wang", "Huang", "Xu", "Guo"}}},
    {"japanese", {{"Kenji", "Hideo", "Tadashi", "Ryo"}, {"Tanaka", "Mori", "Kimura", "Hayashi"}}},
};

// Holds fewer cultures than Names. The first name falls back on its own while the family name does
// not, so a Dutch woman may be called "Maria Bakker".
const std::map<std::string_view, NameList> FemaleFirst = {
    {"portuguese", {"Inês", "Maria", "Rirurod", "Diriduda", "Leonor"}},
    {"spanish", {"Isabel", "Catalina", "Juana", "Ana", "Leonor"}},
    {"italian", {"Caterina", "Vavad", "Isabella", "Giulia"}},
    {"english", {"Anne", "Elizabeth", "Mary", "Grace", "Alice"}},
    {"swedish", {"Karin", "Anna", "Brita", "Margareta", "Ingrid"}},
    {"french", {"Marie", "Jeanne", "Catherine", "Anne", "Louise"}},
    {"ottoman", {"Ayşe", "Fatma", "Zeynep", "Hatice", "Emine"}},
};

// Shared by all cultures.
constexpr std::array<std::string_view, 12> ShipNames = {
    "Fortuna", "Esperança", "Santa Clara", "Delfín",   "Aurora",  "Leão",
    "Estrela", "Albatros",  "Victoria",    "Gabriela", "Neptuno", "Corona"};

// Returns a reference into the table, which is constant and lasts as long as the program, so
// callers may hold on to the row.
template <class Row>
const Row& RowOf(const std::map<std::string_view, Row>& table, std::string_view culture) {
    return table.at(table.contains(culture) ? culture : FallbackCulture);
}

}  // namespace

std::string RandName(WorldSim& sim, std::string_view culture) {
    return SuggestName(sim, culture, false);
}

std::string SuggestName(WorldSim& sim, std::string_view culture, bool female) {
    const CultureNames& names = RowOf(Names, culture);
    // The entries are views, so the pick is copied into a string that can be added to. The first
    // name is drawn before the family name; swapping the draws would give other names from the
    // same random sequence.
    std::string name(sim.rnd.Pick(female ? RowOf(FemaleFirst, culture) : names.first));
    name += ' ';
    name += sim.rnd.Pick(names.family);
    return name;
}

std::string RandShipName(WorldSim& sim) {
    return std::string(sim.rnd.Pick(ShipNames));
}

}  // namespace Korvane
