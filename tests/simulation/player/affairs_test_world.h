// A wealthy Portuguese captain in Lisboa, with the means to stock his reserve and manor.
#pragma once

#include "simulation/player/reserve.h"
#include "support/fleets.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace Korvane {

inline constexpr std::nullopt_t Done = std::nullopt;

class AffairsTest : public testing::Test, protected TestWorld {
protected:
    static constexpr int Fortune = 200'000;

    AffairsTest() { me.gold = Fortune; }

    // A ship without a crew, in the reserve of Lisboa.
    ShipPtr LayUpShip(const std::string& cls, const std::string& name, double arrive = 0) {
        const ShipPtr ship = ShipOfClass(cls);
        ship->name = name;
        ship->crew = 0;
        LayUp(me, "lisboa", ship, arrive);
        return ship;
    }

    // A captain at the manor, with that many points in every skill.
    PersonPtr Lodge(const std::string& id, float points) {
        const auto person =
            std::make_shared<Person>(Person{.id = id, .name = id, .kind = "captain"});
        person->sk.v.fill(points);
        return me.manor.emplace_back(person);
    }

    void PassHours(double hours) { realTime.Advance(hours * 3600); }

    // Passes if one of the notices since the last call holds the text.
    testing::AssertionResult Heard(std::string_view text) {
        const std::vector<std::string> heard = TakeNotices(seat);
        for (const std::string& notice : heard) {
            if (notice.find(text) != notice.npos) return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "heard only " << testing::PrintToString(heard);
    }

    Seat& seat = AddHuman();
    Captain& me = *seat.captain;
};

}  // namespace Korvane
