/*
 * Checks how film settings are read from text, and two static helpers of BattleFilm that turn a
 * recorded sail into a setting and a ship's local point into a world one; no film is booted for
 * either.
 */
#include "battle/film/film_config.h"
#include "battle/film/battle_film.h"

#include <gtest/gtest.h>

namespace Korvane::Battle::Director {
namespace {

TEST(FilmConfig, TakesOnlyWhatItUnderstands) {
    struct Case {
        std::string_view text;
        float fov;
        float dist;
    };
    // 55 and 48 are what a fresh config holds, so a row expecting both says that its text changed
    // nothing. In the last row the later line wins.
    const Case cases[]{
        {"fov=40", 40, 48},
        {"  fov  =  40  \r", 40, 48},
        {"FOV=40", 55, 48},              // keys keep their case
        {"dist=60 # closer", 55, 48},    // a comment after a value spoils it
        {"# fov=40\n=40\nfov", 55, 48},  // a comment, no key, no value
        {"dist=1e1", 55, 10},
        {"dist=6,5", 55, 48},  // no decimal comma
        {"dist=60\ndist=70", 55, 70},
    };
    for (const Case& c : cases) {
        // Made anew for each row, or a value taken from one text would pass for the default in the
        // next.
        FilmConfig config;
        ReadFilmConfig(c.text, config);
        EXPECT_EQ(config.pFov, c.fov) << c.text;
        EXPECT_EQ(config.pDist, c.dist) << c.text;
    }
}

TEST(FilmShips, SailSettingFollowsTheRecordedSail) {
    // The first step up falls between 0.2 and 0.255.
    EXPECT_EQ(BattleFilm::ModeOfSail(0.2), 0);
    EXPECT_EQ(BattleFilm::ModeOfSail(0.255), 1);
    EXPECT_EQ(BattleFilm::ModeOfSail(0.6), 2);
    EXPECT_EQ(BattleFilm::ModeOfSail(0.875), 3);
}

TEST(FilmShips, LocalPointsTurnWithTheHeading) {
    // Headings run clockwise from north, with x east and y north: at 90, 10 ahead adds 10 to x,
    // and 4 to starboard takes 4 from y.
    const RecPose east{.x = 100, .y = 50, .hdg = 90};
    const Vec3 bow = BattleFilm::Local(east, 0, 10, 9);
    EXPECT_NEAR(bow.x, 110, 1e-4);
    EXPECT_NEAR(bow.y, 50, 1e-4);
    const Vec3 starboard = BattleFilm::Local(east, 4, 0, 9);
    EXPECT_NEAR(starboard.x, 100, 1e-4);
    EXPECT_NEAR(starboard.y, 46, 1e-4) << "to starboard of a ship heading east is south";
}

}  // namespace
}  // namespace Korvane::Battle::Director
