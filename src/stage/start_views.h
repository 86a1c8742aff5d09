// The 3D views behind sign-in and captain creation. A screen says that it wants its view; the view
// says when it is ready, and until then the screen paints a backdrop of its own.
#pragma once

#include "core/hook.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

class PortRegistry;
struct PortData;

namespace LoginScene3D {
inline bool Enabled = true;
inline bool Wanted = false;
inline bool Ready = false;

// What the player has chosen on the sign-in screen. The ship and the camera act it out.
enum class Step { None, Enter, Account, Arena, Credits, Quit };
inline Step State = Step::None;

// How the view wants its ship shown.
inline float WindStr = 0;    // the least wind
inline float Roll = 0;       // added degrees
inline float LoadFrac = -1;  // negative for her own

// Sets the view up, holds it or takes it down. Call it every frame, after setting `Wanted`.
inline Hook<void()> Pin;

// The sign-in screen covers the world and the game screen.
inline bool Hide() {
    return Enabled && Wanted;
}
inline bool On() {
    return Hide() && Ready;
}
}  // namespace LoginScene3D

namespace CharacterCreate3D {
inline bool Enabled = true;
inline bool Wanted = false;
inline bool Ready = false;
inline bool Sailing = false;               // The captain is confirmed, and the ship gets under way.
inline std::string Nation = "portuguese";  // whose capital is to be shown

// The view's answers.
inline std::optional<std::string> CapitalId;  // the port whose town is shown, none until then
inline std::string CapitalName;               // empty until it shows one
inline float Fade = 0;  // falls from 1 to 0 after the ship has moved to another capital

inline Hook<void()> Pin;    // as LoginScene3D::Pin
inline Hook<void()> Refog;  // opens the fog of war around the ship again

inline bool On() {
    return Enabled && Wanted && Ready && !LoginScene3D::Hide();
}

// A capital that the nation holds, else any port that it holds, else one of its culture, else null.
const PortData* CapitalOf(const PortRegistry& ports, std::string_view nation);
}  // namespace CharacterCreate3D

}  // namespace Korvane
