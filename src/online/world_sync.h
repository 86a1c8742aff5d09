// Copies the mirror into a world, once a frame and in a fixed order, so that every screen and query
// that reads the world shows the server's truth. A frame in which nothing came allocates nothing.
#pragma once

#include "online/caravan_mirror.h"
#include "online/contacts.h"
#include "online/known_ports.h"

#include <optional>
#include <string>

namespace Korvane {

struct Mirror;
struct Session;

class WorldSync {
public:
    WorldSync(Mirror& mirror, const LinkEvents& events) : mirror(mirror), events(events) {}

    // The world must have its Player seated.
    void ApplyTo(WorldSim& sim, const Session& session, double now);

    // The world feels these at the next ApplyTo.
    void ResetKnownSync();
    void ResetForSignIn();
    void ResetSession();
    // Another server's standing means nothing on this one, even where the session is kept.
    void ForgetServerStanding() { toForget.standing = true; }

    Contacts contacts;
    CaravanMirror caravans;
    KnownPortsSync known;

private:
    void ForgetWhatWasReset(WorldSim& sim, Seat& seat);
    void ApplyPlayer(WorldSim& sim, Seat& seat, double now, float frameSeconds);
    void ApplyCaptain(Seat& seat);
    void ApplyTavern(WorldSim& sim, Seat& seat);

    Mirror& mirror;
    const LinkEvents& events;
    std::optional<double> lastFrame;
    bool stubCapsDone = false;
    std::string tavFor;  // the port whose tavern was last filled
    struct {
        bool visited = false;
        bool caravans = false;
        bool quests = false;
        bool standing = false;
        bool session = false;
    } toForget;
};

}  // namespace Korvane
