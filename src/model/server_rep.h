// One player's reputation as the server last told it.
#pragma once

#include "core/ordered_map.h"
#include "model/fwd.h"

#include <string>

namespace Korvane {

class ServerRep {
public:
    struct Row {
        float rep = 0;
        bool closed = false;  // the nation's ports bar the player
        int tradePct = 0;
        std::string why;
    };

    struct Report {
        float banSeconds = 0;
        float pvpSeconds = 0;
        OrderedMap<std::string, Row> rows;  // by culture
    };

    static inline bool FromServer = true;

    OrderedMap<std::string, Row> Rows;
    bool Got = false;  // a report has arrived since the last reset

    // Whether the server's figures rule in place of the local ones.
    bool Active() const { return FromServer && Got; }
    // Real seconds for which every port is closed after an attack.
    float BanLeft(const GameClock& clock) const;
    // Real seconds left of the player-versus-player timer.
    float PvpLeft(const GameClock& clock) const;

    // Replaces all rows and both timers.
    void Apply(const Report& report, const GameClock& clock);
    // Copies the standings, and fines the captain by exactly the nations that are closed.
    void WriteTo(Captain& captain, const GameClock& clock) const;
    void Reset() { *this = {}; }

private:
    double banEnd = 0;
    double pvpEnd = 0;
};

}  // namespace Korvane
