// Any text, as segments split at line feeds, must leave a recording that can be queried.
#include "battle/recording/battle_recording.h"
#include "core/parse.h"
#include "core/text.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace Korvane;
    using namespace Battle::Director;

    BattleRecording recording;
    for (const auto segment : Split({reinterpret_cast<const char*>(bytes), size}, '\n')) {
        // A ParseError is a proper refusal of one segment, and later segments are still appended
        // to what the earlier ones left. Any other exception escapes and ends the run as a
        // failure.
        try {
            recording.Append(segment);
        } catch (const ParseError&) {
        }
    }
    // The results below are ignored: the queries only have to finish, whatever mix of segments was
    // accepted.
    const double middle = recording.Duration() / 2;
    for (const RecShip& ship : recording.ships) {
        SideFrac(ship, recording.PoseAt(ship.id, middle), 3);
        recording.LostTime(ship.id);
    }
    for (const RecVolley& volley : recording.VolleysBetween(0, middle)) {
        for (const RecBall& ball : volley.perBall)
            ball.HasWorldVel();
    }
    CtlInt3(recording.CtlAt(middle), "eflag");
    recording.FinfoAt(middle);
    return 0;
}
