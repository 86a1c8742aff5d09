// The old 3D view of the port the fleet lies in, drawn on demand into a texture that the port
// screen lays full-screen behind its medals and windows, and which maps taps on that picture back
// to buildings and ships. It has two modes, chosen as it is built: a flat, straight-on picture of
// the port screen's layout, and a perspective camera low over the water, looking at a town built
// for it, with the layout's cells mapped onto the ground. The camera flies to a building, a ship
// or the inland city when the port screen asks.
//
// All of it stands behind `Legacy`, which is off and which nothing sets: with it off, a request
// only closes what is still open, so the game never shows this view.
//
// The city frame: x along the shore, y inland (the sea at y < 0), z down, the sea at z = 10. The
// view's root stands at `Far`, away from everything else in the world.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "engine/scene/handle.h"
#include "model/fwd.h"
#include "render/towns/towns.h"
#include "stage/port_elem.h"

#include <string>

namespace Korvane {

class PortSceneModel;
class SceneObject;
struct PortData;

namespace PortScene3D {

enum class FocusKind { Harbor, City, Elem, Ship };

// One of the player's ships as the view shows her.
struct Bob {
    Handle<SceneObject> t;
    Vec3 pos{0};  // in the world, as built
    Quat rot{1, 0, 0, 0};
    float phase = 0;
    float len = 20;  // in city units
    int idx = -1;    // in the player's fleet
};

// A building of the perspective view that the port screen can open.
struct Anchor {
    PortElem elem = PortElem::None;
    std::string look;
    Vec3 pos{0};        // its foot, in the city frame
    float cw = 0;       // the width of its footprint
    float h = 0;        // it is about h * cw high
    bool city = false;  // it stands in the inland town
};

struct Pose {
    Vec3 pos{0};  // in the city frame
    Quat rot{1, 0, 0, 0};
    float fov = 52;        // vertical, in degrees
    float sx = 0, sy = 0;  // the lens shift, in normalised device units

    // `t` is clamped to 0..1; the rotation turns by the shorter way.
    static Pose Lerp(const Pose& a, const Pose& b, float t);
};

inline bool Legacy = false;  // nothing sets it
inline bool PerspOn = true;  // a perspective view that came out one colour turns it off
inline bool Flights = true;  // off, the perspective camera stays at its home pose
// Shared with the towns of the map, which read it where they lay out a town.
inline bool& InlandSplit = Towns::InlandSplit;
inline bool AllowDrag = false;  // nothing sets it
// The port screen's title adds what the picture holds and how it was made, for a developer.
inline bool ShowDebugHeader = false;
inline std::string Status = "-";
// Written by the port screen: the layout's scroll and its largest, the height of its header band
// in pixels, and the share of the picture and its centre (-1..1) that an open window leaves free.
inline float Scroll = 0;
inline float ScrollMax = 0;
inline float HeaderPx = 0;
inline bool Dragging = false;
inline Vec2 ViewFrac{1, 1};
inline Vec2 ViewCentre{0, 0};

inline constexpr float CityShiftU = 15;  // how far inland an inland town stands, in city units
inline constexpr float SeaZ = 10;
inline constexpr float FocalPerSide = 2.3f;
inline constexpr float FlyDur = 1.15f;  // unscaled seconds
inline constexpr Vec3 Far{-90000, 60000, 0};
inline constexpr Vec3 UpW{0, 0, -1};

// Of the current perspective build.
bool Inland();
int Tier();  // 0 town, 1 city, 2 and 3 capital
int Grade();

// Asks for the view of `model` at w by h pixels for this frame; does anything only while
// `Legacy` is on. The port screen calls it in every GUI pass.
void Request(const PortSceneModel& model, const PortData& port, CaptainPtr player, int w, int h);
// Destroys the scene, its camera and texture, and forgets the focus.
void Close();
// Null until a frame has been drawn.
TexturePtr Tex();
bool Ready();

bool Persp();
FocusKind Focus();
PortElem FocusedElem();
int FocusedShip();
bool AtCity();
bool Flying();
void FocusHarbor();
// The harbour, for a town that is not inland.
void FocusCity();
void FocusElem(PortElem e);
void FocusShip(int shipIndex);
bool HasElem(PortElem e);
int AnchorCount();
// Where a badge of anchor i goes, and how wide its building is on the screen; false when it is off
// the picture by more than that width.
bool AnchorScreen(int i, PortElem& e, std::string& look, Vec2& gui, float& px);
enum class Hit { Nothing, Building, Ship };
// Ships before buildings, the nearest of each. `gui` is in pixels of the picture from the top.
Hit HitTest(Vec2 tap, PortElem& elem, int& ship);
bool DragRecently();
// A point of the city frame, by the camera last drawn.
bool Project(Vec3 local, Vec2& gui, float& depth);

// Once a frame, after the updates: draws the frame that was asked for, or closes a view that has
// not been asked for in a while. The view's driver calls it.
void Tick();
void PollInput();

// Connects the port screen's preview to the view.
void Install();

}  // namespace PortScene3D
}  // namespace Korvane
