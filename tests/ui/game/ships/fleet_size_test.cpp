/*
 * Checks whether a captain's fleet has room for another ship and which words tell him so. Each
 * table row builds a bare captain with ships, hired captains and people in his manor, then
 * compares the room, the header and the full message. A last test tells preview ship classes from
 * others.
 */
#include "ui/game/ships/fleet_size.h"
#include "model/captain.h"
#include "model/person.h"
#include "model/ship.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

struct FleetCase {
    std::string_view name;
    float leadership;  // points
    int ships;
    int hired;  // captains besides himself
    int ashore;
    // True when one more ship may join: the leadership limit isn't reached and a captain is free
    // for her.
    bool room;
    std::string_view header;
    std::string_view full;
};

// Leadership 45, 60, 70 and 80 open the second to fifth ship. At 70 with 3 ships the limit is 4,
// but 2 hired captains and himself are all taken, so the fourth needs one more, hired or in the
// manor.
constexpr FleetCase Cases[] = {
    {"just short of two ships", 44.9f, 1, 3, 0, false, "Fleet 1/1 · needs Leadership 45",
     "Your fleet is full (1/1) · needs Leadership 45"},
    {"two ships at 45", 45, 1, 3, 0, true, "Fleet 1/2", "Your fleet is full (1/2)"},
    {"three at 60", 60, 2, 3, 0, true, "Fleet 2/3", "Your fleet is full (2/3)"},
    {"four at 70", 70, 3, 3, 0, true, "Fleet 3/4", "Your fleet is full (3/4)"},
    {"five at 80", 80, 4, 4, 0, true, "Fleet 4/5", "Your fleet is full (4/5)"},
    {"five ships never need more", 10, 5, 4, 0, false, "Fleet 5/1", "Your fleet is full (5/1)"},
    {"no captain for the next ship", 70, 3, 2, 0, false, "Fleet 3/4",
     "Hire a captain at the tavern"},
    {"a captain waits in the manor", 70, 3, 2, 1, true, "Fleet 3/4", "Your fleet is full (3/4)"},
};

class FleetSize : public testing::TestWithParam<FleetCase> {};

TEST_P(FleetSize, LeadershipAndCaptainsDecideTheRoom) {
    const FleetCase& c = GetParam();
    Captain captain;
    captain.skills.v[Skill::Leadership] = c.leadership;
    for (int i = 0; i < c.ships; ++i)
        captain.ships.push_back(std::make_shared<Ship>(Ship{.cls = "sloop"}));
    for (int i = 0; i < c.hired; ++i)
        captain.captains.push_back(std::make_shared<Person>());
    for (int i = 0; i < c.ashore; ++i)
        captain.manor.push_back(std::make_shared<Person>());

    EXPECT_EQ(FleetRoom(captain), c.room);
    EXPECT_EQ(FleetHdr(captain), c.header);
    EXPECT_EQ(FleetFullMsg(captain), c.full);
}

// GoogleTest allows just letters, digits and underscores in these names, so the spaces must go.
INSTANTIATE_TEST_SUITE_P(Cases, FleetSize, testing::ValuesIn(Cases), [](const auto& info) {
    std::string name(info.param.name);
    std::ranges::replace(name, ' ', '_');
    return name;
});

TEST(FleetSize, OnlyThePreviewClassesAreForALook) {
    EXPECT_TRUE(IsPreviewShip("frigate_early"));
    EXPECT_TRUE(IsPreviewShip("line_rate2"));
    EXPECT_FALSE(IsPreviewShip("galleon"));
    EXPECT_FALSE(IsPreviewShip(""));
}

}  // namespace
}  // namespace Korvane::GameUI
