// The arena: without signing in to the world, the player fights one of six prepared battles on the
// server and then reads its debrief. The server runs the battle, and the live session shows it.
// `ArenaMode::Active` and `ArenaMode::Open` are on the stage, for the sign-in screen.
#pragma once

#include "protocol/arena_lines.h"
#include "stage/battle_screen.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::ArenaMode {

struct Card {
    std::string_view name;
    std::string_view size;
    std::string_view ours;
    std::string_view theirs;
    std::string_view situation;
    std::string_view objective;
};
extern const std::array<Card, 6> Cards;
inline constexpr int Drill = 6;

enum class St { Select, Launch, Battle, Debrief };

struct State {
    St st = St::Select;
    int sel = 1;
    int page = 0;
    double launchT = 0;
    std::string msg;
    std::optional<Wire::ArenaDebrief> res;
    std::string failText;
    // The battle under way, which the server keeps for a client that loses its connection.
    std::optional<Wire::ArenaKept> kept;
    bool away = false;  // the connection dropped during the battle
    double triedAt = -1;
};
// The mode's one instance, for the whole run.
inline State I;

inline bool arenaOk = false;
inline bool GlassStyle = true;

// What the arena asks of the server link; each may be empty.
inline std::function<bool()> Connected;
inline std::function<bool()> Connecting;
inline std::function<void()> Connect;     // opens an arena connection
inline std::function<void()> Disconnect;  // closes it, and lets the sign-in resume
inline std::function<void(std::string)> Send;

void Enter();  // what Open does
void Leave();
void Launch(int sid);
// Back to the choice, on the page of the scenario just played.
void ChooseAnother();
// The debrief's three buttons, by their place: replay, choose another, leave.
void DebriefButton(int index);
// Lines beginning with "arena_".
void OnMsg(std::string_view m);
std::string Reason(std::string_view code);
void OnBattleClosed();
// Once a frame, while the mode is on.
void Update(double now);

// The selection and the debrief, in the GUI pass.
inline constexpr int Depth = -1500;
void Draw();
// The same in the plain look, in arena_screens_plain.cpp.
void DrawPlain();
// The height of a button that a finger hits: 48 points of the display, and never under 44 of the
// plain look's units.
float Dp48();

// A count of the debrief, rounded half to even, in plain digits.
std::string I0(double value);
std::string Fleet(const std::optional<Wire::DebriefSide>& side);

}  // namespace Korvane::ArenaMode
