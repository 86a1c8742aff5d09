// The 3D views behind sign-in and captain creation. A screen says that it wants its view; the view
// says when it is ready, and until then the screen paints a backdrop of its own.
#pragma once

namespace Korvane {

namespace LoginScene3D {
inline bool Enabled = true;
inline bool Wanted = false;
inline bool Ready = false;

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
inline bool Sailing = false;  // The captain is confirmed, and the ship gets under way.

inline bool On() {
    return Enabled && Wanted && Ready && !LoginScene3D::Hide();
}
}  // namespace CharacterCreate3D

}  // namespace Korvane
