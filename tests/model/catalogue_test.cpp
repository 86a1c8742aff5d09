/*
 * Checks the fixed catalogues of goods and ship classes and the graded ship ids derived from them.
 * A graded id adds a grade, a profile and five percentages to a plain class id; ShipGrade reads,
 * writes and rolls such ids, and Eco::Ship and Tables::Ship turn them into scaled records. Lookups
 * hand out pointers, so several tests compare addresses to prove that one record is shared.
 * Unknown ids give null or neutral figures instead of failing.
 */
#include "core/random.h"
#include "model/capacities.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/eco.h"
#include "model/ship_grade.h"
#include "support/fleets.h"

#include <gmock/gmock.h>

#include <map>
#include <thread>
#include <tuple>

namespace Korvane {
namespace {

using testing::ElementsAre;

TEST(Goods, SixtyFourAreFoundByIdAndTheBullionStandsApart) {
    ASSERT_EQ(Eco::Goods().size(), 64u);
    std::array<int, 3> ofKind{};
    std::vector<std::string> bannedByOttomans;
    for (const GoodDef& good : Eco::Goods()) {
        // index is the good's place in the list, so it can be used to go straight back to the same
        // record.
        EXPECT_EQ(Eco::Good(good.id), &Eco::Goods().at(good.index));
        ++ofKind.at(good.kind);
        if (good.BannedIn("ottoman")) bannedByOttomans.push_back(good.id);
    }
    EXPECT_THAT(ofKind, ElementsAre(34, 8, 22));
    EXPECT_THAT(bannedByOttomans, ElementsAre("pork", "wine", "arak"));
    EXPECT_EQ(Eco::Groups[Eco::Good("pepper")->group], "Spices and sweets");

    EXPECT_EQ(Eco::Good("crown_bullion"), &Eco::CrownBullion());
    // It is outside the list of 64 and must not be used to index by good, hence -1.
    EXPECT_EQ(Eco::CrownBullion().index, -1);
    EXPECT_EQ(Eco::Good(""), nullptr);
}

TEST(Goods, AreMadeInTheirPortsRegionsOrCultures) {
    // The arguments are port, region and culture; a good counts as made here if it matches one of
    // them.
    const auto madeInLisbon = [](const char* id) {
        return Eco::Good(id)->MadeIn("lisboa", "Iberia & Atlantic", "portuguese");
    };
    for (const char* id : {"cork", "wine", "salt"}) {
        EXPECT_TRUE(madeInLisbon(id)) << id;
    }
    for (const char* id : {"merino", "tea", "grain", "crown_bullion"}) {
        EXPECT_FALSE(madeInLisbon(id)) << id;
    }
}

TEST(ShipClasses, DerivedFiguresRoundHalvesToEven) {
    // The graded galleon shows the rounding: its hold of 218 fits a plain 190 at 115 percent,
    // which is 218.5. Rounding halves up would give 219.
    const struct {
        const char* id;
        const char* label;
        int hold, crew, price, tier;
        const char* model;
    } cases[] = {
        {"sloop_p", "Pirate Sloop", 16, 22, 900, 1, "sloop"},
        {"galleon_p", "Pirate Galleon", 104, 180, 8400, 4, "galleon"},
        {"caravel_w", "War Caravel", 42, 38, 6750, 3, "caravel"},
        {"galleass_t", "Flanders Galleass", 140, 154, 10400, 3, "galleass"},
        {"galeao_pt", "Galeao", 200, 300, 40000, 5, "galeao_pt"},
        {"galleon#At-115-95-50-70-110", "Galleon [A]", 218, 110, 11550, 4, "galleon"},
        {"xebec#Xw-100-100-100-100-100", "Xebec [SS]", 55, 45, 5500, 2, "xebec"},
    };
    for (const auto& row : cases) {
        const ShipClass* ship = Eco::Ship(row.id);
        ASSERT_NE(ship, nullptr) << row.id;
        EXPECT_EQ(std::tuple(Eco::Label(row.id), ship->hold, ship->crew, ship->price,
                             ship->shipTier, Eco::Model(row.id)),
                  std::tuple(row.label, row.hold, row.crew, row.price, row.tier, row.model));
    }
}

TEST(ShipClasses, EveryOneCanBeArmedLoadedAndFoughtPlainOrGraded) {
    ASSERT_EQ(Eco::Ships().size(), 27u);
    // A fixed seed gives the same graded ids on every run.
    Random random(1);
    for (const ShipClass& plain : Eco::Ships()) {
        EXPECT_EQ(Eco::Ship(plain.id), &plain);
        for (const std::string& id : {plain.id, ShipGrade::Roll(random, plain.id, 'w', 2, "goa")}) {
            SCOPED_TRACE(id);
            const Captain captain = NoviceWith({id});
            EXPECT_TRUE(ShipGrade::IsValid(id));
            EXPECT_GT(captain.ships[0]->Arm().GunCount(), 0);
            EXPECT_GT(Hold(captain), 0);
            EXPECT_GT(CombatPower(captain), 0);
            EXPECT_GT(Draught(captain), 0);
            EXPECT_EQ(Tables::Ship(id)->oared, plain.oared);
            EXPECT_EQ(Eco::IconId(id), plain.id);
            // Kept for the plain classes, worked out for the graded ones.
            EXPECT_EQ(FamilyRowerShare(*Eco::Ship(id)), RowerShare(plain.baseId));
        }
    }
}

TEST(ShipClasses, AnUnknownOneIsAnEmptyHullAndNoCrash) {
    // No id, an unknown class, a grade with no class before it, and a grade on an unknown class.
    // Sums come out as 0, but the speed factor is 1 so that it changes nothing where it is
    // multiplied in.
    for (const char* id : {"", "ark", "#Aw-1", "ark#Aw-100"}) {
        const Captain captain = NoviceWith({id});
        EXPECT_EQ(Eco::Ship(id), nullptr);
        EXPECT_EQ(Eco::Label(id), id);
        EXPECT_EQ(Hold(captain), 0);
        EXPECT_EQ(CombatPower(captain), 0);
        EXPECT_EQ(SpeedMul(captain), 1);
    }
}

TEST(ShipClasses, ThreadsShareOneRecordOfAGradedId) {
    std::array<const ShipClass*, 4> found{};
    {
        // The jthreads join when this inner block ends, so found is complete before it is read
        // below.
        std::vector<std::jthread> threads;
        for (const ShipClass*& slot : found) {
            threads.emplace_back([&slot] { slot = Eco::Ship("fluyt#Bt-120-99-60-80-105"); });
        }
    }
    ASSERT_NE(found[0], nullptr);
    // Equal addresses show that the threads racing to build the record ended up with a single one.
    EXPECT_THAT(found, testing::Each(found[0]));
}

TEST(Tables, VariantsAndGradesScaleTheirBaseHull) {
    // The graded galleon has armour 130. Its planking takes all of that, 26 * 1.3 = 33.8, but its
    // structure only half the gain, 900 * 1.15 = 1035. Guns at 50 percent leave 7 ports a side,
    // and the sambuk at 30 percent still has one.
    const struct {
        const char* id;
        float structure, crew, sidePlanking;
        BySector<int> ports;
    } cases[] = {
        {"galleon_p", 765, 180, 22.1f, {2, 10, 10, 2}},
        {"caravel_w", 286, 38, 13.2f, {2, 7, 7, 1}},
        {"carrack_w", 660, 105, 22, {3, 13, 13, 2}},
        {"galleass_t", 420, 280, 12, {5, 8, 8, 2}},
        {"galleon#Aw-100-100-50-130-110", 1035, 110, 33.8f, {1, 7, 7, 1}},
        {"sambuk#Cw-100-100-30-100-100", 150, 18, 7, {0, 1, 1, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        const ShipSpec& hull = *Tables::Ship(row.id);
        EXPECT_FLOAT_EQ(hull.structure, row.structure);
        EXPECT_EQ(hull.crew, row.crew);
        EXPECT_FLOAT_EQ(hull.thick[Sector::Port], row.sidePlanking);
        EXPECT_EQ(hull.GunPorts(), row.ports);
    }
}

TEST(ShipGrade, ReadsDamagedIdsLenientlyButDoesNotCallThemValid) {
    // After the # come the grade, the profile and then hold, speed, guns, armour and crew in
    // percent, with an optional port after an @. Figures are held between 30 and 250, so 300
    // becomes 250 and 20 becomes 30. An unreadable or missing figure becomes 100, and missing
    // letters become C and t.
    const std::pair<const char*, const char*> readAs[] = {
        {"galleon#Sw-300-20-x", "galleon#Sw-250-30-100-100-100"},
        {"galleon#-90", "galleon#Ct-90-100-100-100-100"},
        {"galleon#", "galleon#Ct-100-100-100-100-100"},
        {"galleon#Aw-75@goa", "galleon#Aw-75-100-100-100-100@goa"},
    };
    for (const auto& [damaged, whole] : readAs) {
        EXPECT_EQ(ShipGrade::Make(ShipGrade::Parse(damaged).value()), whole);
        EXPECT_FALSE(ShipGrade::IsValid(damaged)) << damaged;
        EXPECT_TRUE(ShipGrade::IsValid(whole)) << whole;
    }
    // Refused for a missing class, an unknown class, plain or graded, the unknown grade Z, and a
    // space in the port.
    for (const char* id : {"#Aw", "ark", "ark#Aw-90-90-90-90-90", "sloop#Zw-90-90-90-90-90",
                           "sloop#Aw-90-90-90-90-90@no port"}) {
        EXPECT_FALSE(ShipGrade::IsValid(id)) << id;
    }
}

TEST(ShipGrade, RollsKeepToTheYardsOddsAndTheProfilesRange) {
    Random random(7);
    const auto between = [](int least, int most) {
        return testing::AllOf(testing::Ge(least), testing::Le(most));
    };
    std::map<char, int> fromVillage;
    std::map<char, int> fromCapital;
    for (int order = 0; order < 1000; ++order) {
        // The fourth argument is the yard's level, from 0 for a village to 5 for a capital here;
        // it shifts the odds of the grades.
        ++fromVillage[ShipGrade::Parse(ShipGrade::Roll(random, "fluyt", 't', 0, ""))->grade];
        const auto ship = ShipGrade::Parse(ShipGrade::Roll(random, "fluyt", 't', 5, "")).value();
        ++fromCapital[ship.grade];
        // In order hold, speed, guns, armour and crew: the 't' profile gains hold and gives up
        // guns.
        ASSERT_THAT((std::array{ship.hold, ship.speed, ship.guns, ship.armor, ship.crew}),
                    ElementsAre(between(115, 155), between(95, 105), between(50, 90),
                                between(70, 105), between(100, 120)));
    }
    EXPECT_EQ(fromVillage['S'], 0);
    // In 1000 rolls at 70 percent the usual spread is about 14.5, and at 10 percent about 9.5. The
    // margins of 60 and 40 are some four times that, so a change in how numbers are drawn should
    // not upset them, but changed odds would.
    EXPECT_NEAR(fromVillage['C'], 700, 60);
    EXPECT_NEAR(fromCapital['S'], 100, 40);
}

}  // namespace
}  // namespace Korvane
