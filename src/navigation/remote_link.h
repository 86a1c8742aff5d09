// A seat's view of the server, when the server and not this process decides what happens. The
// client's link connects it and its mirror fills it in; a seat on the server leaves it off.
#pragma once

#include "navigation/course.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Korvane {

// An order that an online seat passes to the server instead of obeying.
struct HelmOrder {
    enum class Kind { Sail, Leave, GoTo, Stop, Mode, Throttle, Turn };

    Kind kind = Kind::Stop;
    std::string portId{};  // Sail
    Vec2 point{};          // GoTo
    float value = 0.0f;    // Mode (0 to 3), Throttle (0 to 1) and Turn (-1 to 1)
};

struct RemoteLink {
    bool On = false;
    bool Applying = false;  // the mirror is at work, so orders are obeyed and not sent back
    // A replay shows a recorded captain: his name, purse, standing, skills, dress and fleet. While
    // it holds him the mirror leaves those be, and the server's come back when it lets go.
    bool ReplayHolds = false;

    // A Turn comes every frame, changed or not; it is for the link to thin them out.
    std::function<void(const HelmOrder&)> send;

    // The server's last report of the fleet.
    bool HasPos = false;
    Vec2 Pos{};
    float Heading = 0.0f;
    float Speed = 0.0f;  // km/s
    float MaxSpeed = 0.0f;
    float TargetFrac = 0.0f;
    float Age = 0.0f;   // real seconds since the report
    float Rate = 1.0f;  // how far the fleet really moves, over speed x time
    Course RoutePts;

    std::set<std::string, std::less<>> Visited;
    std::map<std::string, std::string, std::less<>> PortFlags;  // port id to nation, or to ""

    bool SendsOrders() const { return On && !Applying; }

    void Send(const HelmOrder& order) const {
        if (send) {
            send(order);
        }
    }
};

}  // namespace Korvane
