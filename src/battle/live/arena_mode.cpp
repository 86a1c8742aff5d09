/*
 * Takes the player from the choice of a scenario through launch and battle to the debrief, with
 * the current stage in I.st. Launch only prepares the state and asks for a connection; Update,
 * called once a frame, then begins the battle or gives up, and takes up a battle whose connection
 * dropped. OnMsg stores what the server's lines bring, above all arenaOk, I.kept and I.res, for
 * Update and OnBattleClosed to act on.
 */
#include "battle/live/arena_mode.h"

#include "battle/live/battle_live.h"
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "core/parse.h"

#include <utility>

namespace Korvane::ArenaMode {
namespace {

using Battle::Director::BattleLive;

constexpr double OkGraceS = 3;       // waiting for "arena_ok" before starting anyway
constexpr double UnreachableS = 15;  // with no connection
// In a launch this is the wait before Update asks again; in a battle it is the least time between
// two tries.
constexpr double ReconnectAfterS = 1;

}  // namespace

// Scenarios are numbered from 1, so number 6, the drill, is Cards[5].
const std::array<Card, 6> Cards{{
    {"Convoy Defense", "10 vs 10", "2 galleons, 2 caravels, 1 xebec escorting 5 merchant fluyts",
     "4 xebecs, 3 sloops, 3 caravels (two raider squadrons)",
     "Wind from the north-north-east. The raiders come down from the north with the wind behind "
     "them; the convoy keeps its own course.",
     "Bring at least 3 of the 5 merchant fluyts through alive."},
    {"Caravan Intercept", "5 vs 8", "3 xebecs, 2 sloops (fast raiders)",
     "3 caravels escorting 5 merchant fluyts",
     "Wind from the west-north-west: you hold the weather gage. The caravan crosses ahead of you "
     "on an easterly course.",
     "Take out at least 3 of the 5 fluyts before they escape."},
    {"Flagship Duel", "1 vs 3", "Heavy refitted galleon with 32-lb demi-cannons",
     "Pirate caravel, xebec and sloop",
     "Head-on approach with a beam wind from the west. The pirates are faster and will try to "
     "surround you.",
     "Defeat all three raiders and keep your galleon afloat."},
    {"Breaking the Trap", "5 vs 10", "1 galleon, 2 caravels, 2 xebecs",
     "2 galleons, 4 caravels, 2 xebecs, 2 sloops",
     "Two enemy squadrons block your way north and hold the wind (wind from the north, dead "
     "ahead).",
     "Keep at least 3 of your 5 ships afloat: fight through or escape."},
    {"Grand Fleet Battle", "20 vs 20",
     "4 armada galleons, 8 galleons, 4 caravels, 4 xebecs (4 squadrons)",
     "8 galleons, 4 galleasses, 4 caravels, 4 xebecs (4 squadrons)",
     "The fleets meet on opposite courses with a southerly wind. Your orders go to all four of "
     "your squadrons.",
     "Rout the enemy fleet, or take out at least 8 enemy ships and more than you lose."},
    {"Fleet Maneuvers (Drill)", "5 vs 5 · drill",
     "2 galleons, 2 caravels, 1 xebec in formation (the squadron is set in the server file "
     "arena_drill.txt)",
     "A sparring squadron of the same size",
     "Opposite courses with a southerly wind (default). No win or loss: watch the formations. On "
     "the battle screen: Pause, x1 / x3 / x10 speed and a Top View camera.",
     "Practice fleet maneuvers and keep your ships afloat."},
}};

// I.sel and I.page are left alone, so the choice opens on the page last shown.
void Enter() {
    Active = true;
    I.st = St::Select;
    I.msg.clear();
}

void Leave() {
    Active = false;
    I.msg.clear();
    I.st = St::Select;
    // A later launch then waits for a fresh "arena_ok".
    arenaOk = false;
    if (Disconnect) Disconnect();
}

// The last result is cleared because OnBattleClosed takes whatever I.res holds for this battle's
// debrief. The start time comes from BattleLive::Seconds, so Update must be given the same clock.
void Launch(int sid) {
    I.sel = sid;
    I.res.reset();
    I.kept.reset();
    I.failText.clear();
    I.msg.clear();
    I.launchT = BattleLive::Seconds();
    I.st = St::Launch;
    if (!Connected || !Connect) {
        I.msg = "No connection object.";
        I.st = St::Select;
        return;
    }
    // A connection that is already open is used again.
    if (!Connected()) Connect();
}

void ChooseAnother() {
    I.msg.clear();
    I.st = St::Select;
    // Pages count from 0: scenario 3 is on page 2.
    I.page = I.sel - 1;
}

void DebriefButton(int index) {
    if (index == 0) return Launch(I.sel);
    if (index == 1) return ChooseAnother();
    Leave();
}

// A battle whose connection dropped, by a fault of the network or a restart of the server, is
// taken up again on a new one: the server sends what the recording lacks, and the turns that
// were closed while no one heard are closed again.
void ComeBack(double now) {
    // Update calls this only with I.kept, Connected and Send set and an arena session open, so
    // they are not tested again here.
    if (!Connected()) {
        I.away = true;
        // An empty Connecting counts as no attempt under way. After a try at 20 s, the next can
        // come only after 21 s.
        if (!(Connecting && Connecting()) && now - I.triedAt > ReconnectAfterS && Connect) {
            I.triedAt = now;
            Connect();
        }
        return;
    }
    // Update clears arenaOk while the connection is down, so this waits for the "arena_ok" of the
    // new one.
    if (!I.away || !arenaOk) return;
    I.away = false;
    BattleLive& session = *BattleLive::I;
    const int held = static_cast<int>(session.arrive.size());
    // With 5 turns held, turns 5 and up are no longer marked as done, and 0 to 4 stay marked.
    std::erase_if(session.actDone, [held](int turn) { return turn >= held; });
    Send(Wire::Write(Wire::ArenaBack{I.kept->battle, I.kept->key, held}));
}

void Update(double now) {
    if (!Active) return;
    if (Connected && !Connected()) arenaOk = false;
    if (I.st == St::Battle && I.kept && BattleLive::IsArena() && Connected && Send) {
        return ComeBack(now);
    }
    if (I.st != St::Launch || !Connected) return;
    const double t = now - I.launchT;
    // With a connection, an "arena_ok" after 0.5 s starts the battle at once; without one, it
    // starts when 3 s have passed.
    if (Connected() && (arenaOk || t > OkGraceS)) {
        if (BattleLive::BeginArena(Send, I.sel, OnBattleClosed)) {
            I.st = St::Battle;
        } else {
            I.msg = "Another battle is still open.";
            I.st = St::Select;
        }
        return;
    }
    // Reached only without a connection, since with one the branch above has returned well before
    // 15 s.
    if (t > UnreachableS) {
        I.msg = "The battle server is not reachable. Please try again.";
        I.st = St::Select;
    } else if (!Connected() && !(Connecting && Connecting()) && t > ReconnectAfterS && Connect) {
        Connect();
    }
}

std::string Reason(std::string_view code) {
    if (code == Wire::ArenaError::Full)
        return "All arena slots on the server are busy. Please try again in a minute.";
    if (code == Wire::ArenaError::IpBusy) return "You already have an arena battle running.";
    if (code == Wire::ArenaError::Off) return "The arena is closed on this server right now.";
    if (code == Wire::ArenaError::Busy) return "Finish your current battle first.";
    if (code == Wire::ArenaError::BadScenario) {
        return I.sel == Drill ? "The Fleet Maneuvers drill is not available on this server yet."
                              : "Unknown scenario.";
    }
    // A code not listed above is shown to the player as it came.
    return Format("The battle could not start ({0}).", code);
}

void OnMsg(std::string_view m) {
    if (m.starts_with("arena_ok|")) {
        arenaOk = true;
    } else if (m.starts_with("arena_err|")) {
        const auto error = Wire::Read<Wire::ArenaError>(m);
        const std::string why = Reason(error ? error->code : std::string());
        // A session that is already open has to be closed with the reason; before that, only the
        // launch is called off.
        if (BattleLive::IsArena()) return BattleLive::AbortArena(why);
        I.msg = why;
        if (I.st == St::Launch) I.st = St::Select;
    } else if (m.starts_with("arena_kept|")) {
        I.kept = Wire::Read<Wire::ArenaKept>(m);
    } else if (m.starts_with("arena_result|")) {
        try {
            I.res = Wire::ArenaResult::Parse(m.substr(m.find('|') + 1)).debrief;
        } catch (const ParseError& error) {
            // I.res stays as it was, so if Launch had emptied it, the debrief shows a failure
            // text.
            Log::Warn("arena_result: {0}", error.what());
        }
    }
}

// Passed to BeginArena as its callback. The result must have arrived by now, or the player reads
// the reason for the failure instead. Clearing I.kept stops Update from trying to come back to
// this battle.
void OnBattleClosed() {
    I.kept.reset();
    I.away = false;
    if (I.res) {
        I.failText.clear();
    } else {
        I.failText = BattleLive::LastFail.empty() ? "Battle abandoned" : BattleLive::LastFail;
    }
    I.st = St::Debrief;
}

// So 2.5 gives 2 and 3.5 gives 4.
std::string I0(double value) {
    return Format("{0}", RoundToInt(value));
}

std::string Fleet(const std::optional<Wire::DebriefSide>& side) {
    if (!side) return "-";
    std::string text =
        Format("{0} ships: {1} afloat, {2} sunk", I0(side->start), I0(side->alive), I0(side->sunk));
    // I0 turns 0.5 into 0 and anything above it into at least 1, so the text never says "0
    // disabled" or "0 escaped".
    if (side->disabled > 0.5) text += Format(", {0} disabled", I0(side->disabled));
    if (side->escaped > 0.5) text += Format(", {0} escaped", I0(side->escaped));
    return text;
}

}  // namespace Korvane::ArenaMode
