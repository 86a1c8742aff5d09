// The film's one camera and who holds it. In a recording played outside a battle, and in a live
// battle without the new HUD, the camera director frames the fight. With the HUD the player picks
// among the director and four orbits (his fleet, his flagship, the enemy's fleet or flagship),
// which he turns and tilts by dragging and brings closer by pinching or with the wheel; during the
// drill a top view looks straight down on every ship. Going back to the director blends over
// 1.4 s. Without a director, a plain camera follows the player's leading ship.
//
// In a live battle a press held on the sea becomes a move order for the player's fleet: dragging
// away from the point sets the heading to arrive on, and letting go sends it. An arrow on the water
// shows the order being made, fades once it is sent, and then shows the order the fleet sails by.
#pragma once

#include "battle/film/cam_director.h"
#include "core/vector.h"
#include "engine/scene/handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Korvane {
class Camera;
}

namespace Korvane::Battle::Director {

class BattleFilm;
class BattleWaterArrow;

// What the cameras and the move orders ask of the battle HUD and the live session, which connect
// these; each default stands for a HUD that claims nothing.
struct FilmLink {
    // The HUD's camera mode: 0 "Director", 1 "My Fleet", 2 "My Flagship", 3 "Enemy Fleet",
    // 4 "Enemy Flagship". By default the stored preference "battle_cam_mode".
    std::function<int()> camMode;
    // A screen point, in pixels from the bottom left, lies on the HUD.
    std::function<bool(Vec2)> hitUi = [](Vec2) { return false; };
    std::function<bool()> ordersOn = [] { return true; };
    std::function<int()> uiState = [] { return 0; };  // 0 while no HUD panel is open
    // Recording time at which the HUD cleared the standing move order; -1 for never.
    std::function<double()> goClearedT = [] { return -1.0; };
    // The top of the HUD's controls along the foot of the screen, in pixels from the top; 0 for
    // none.
    std::function<float()> controlsTop = [] { return 0.0f; };
    int playerTeam = 0;
    // The session.
    std::function<bool()> canOrder = [] { return false; };
    std::function<bool()> drillOn = [] { return false; };
    std::function<void(double, double, double)> sendGoto = [](double, double, double) {};
};

class FilmCamera {
public:
    static constexpr float UserPitchMin = 6;  // degrees, limits of base pitch + user pitch
    static constexpr float UserPitchMax = 70;
    static constexpr float UserZoomMin = 0.45f;
    static constexpr float UserZoomMax = 2.5f;
    static constexpr float TopFovDeg = 40;  // of the top view's height on a wide screen
    static constexpr float TopMarginM = 90;
    static constexpr float TopAltMin = 160;
    static constexpr float TopAltMax = 3200;
    static constexpr float BackBlendS = 1.4f;

    static constexpr float OrderHoldS = 0.25f;  // a press held this long becomes an order
    static constexpr float OrderHeadingM = 20;  // dragged this far, it sets a heading
    static constexpr float OrderFadeS = 1.2f;   // the arrow fades this long once sent
    static constexpr float OrderSlopPx = 14;    // moved further, a press is a camera drag

    static inline FilmLink Link;

    explicit FilmCamera(BattleFilm& film);
    ~FilmCamera();
    FilmCamera(const FilmCamera&) = delete;
    FilmCamera& operator=(const FilmCamera&) = delete;

    // Once a frame, after ships, balls and puffs have moved and before the effects are drawn.
    void UpdateCamera();
    // The recording grew: the director plans again.
    void Appended();
    // Eases the player's turn, tilt and zoom back; the HUD calls it when its camera button of the
    // mode already chosen is pressed again.
    void ResetUserCam();

    BattleCamDirector* Director() const { return director.get(); }
    // Every camera of a recording played outside a battle: "[t,x,y,fx,fy]" entries.
    const std::string& CamLog() const { return camLog; }
    float UserYaw() const { return userYaw; }
    float UserPitch() const { return userPitch; }
    float UserZoom() const { return userZoom; }
    bool OrderOn() const { return ordOn; }
    BattleWaterArrow* Arrow() const { return wArrow.Get(); }

    // The sea point under a screen point, in the film's plane.
    std::optional<Vec2> PickSea(Vec2 screenPoint) const;
    // The heading from an order's point to where the finger is, or -1 closer than OrderHeadingM.
    static float HeadingTo(Vec2 from, Vec2 to);
    // Within 45 degrees of where the wind comes from, a heading is into it.
    static bool IntoWind(float hdgDeg, double windFrom);
    // The arrow's size for a camera that far from the point: about the same on the screen.
    static float ArrowSize(float distance);

    // One of the two sides, for the orbit cameras: the mean place of its ships alive now, the
    // furthest of them from it, and the heading of its first.
    struct SideView {
        float cx = 0, cy = 0, rad = 0, hdg = 0;
    };
    std::optional<SideView> Side(bool enemySide, bool flagOnly) const;

private:
    // The pointers of this frame: the touches that have not ended, else the held left button.
    struct Pointers {
        int n = 0;
        Vec2 p0{0};
        Vec2 p1{0};
    };
    static Pointers ReadPointers();

    void UpdateCameraDir(bool apply);
    void UpdateCameraHud();
    void UpdateCameraTop();
    void UpdateFollow();
    void ReadUserInput(float basePitchDeg, float dt);
    void WaterOrderUpdate();
    void ShowArrow(double realNow);
    void Place(Vec3 position, Quat rotation, float fov);
    void LogCam();
    float FrameDt() const;
    int CamMode() const;

    BattleFilm& film;
    std::unique_ptr<BattleCamDirector> director;
    std::string camLog;
    int logged = 0;

    // The director's camera of this frame, in the film's frame.
    Vec3 dirPos{0};
    Quat dirRot{1, 0, 0, 0};
    float dirFov = 45;

    Vec3 camPos{0};
    Vec3 camLook{0};
    bool camInit = false;
    int lastCamMode = 0;
    bool cuInit = false;
    bool hudHadCam = false;
    Vec3 cuPos{0};
    Vec3 cuLook{0};
    float cuFov = 55;
    float backBlend = 0;
    Vec3 bbPos{0};
    Quat bbRot{1, 0, 0, 0};
    float bbFov = 45;
    float userYaw = 0, userPitch = 0, userZoom = 1;
    float tYaw = 0, tPitch = 0, tZoom = 1;
    double lastInputT = -10;
    float lastPinchD = 0;
    bool ptrDown = false, ptrBlocked = false, ptrHavePrev = false;
    Vec2 ptrPrev{0};
    float dirAng = 0;  // bearing from the focus toward the opponent, radians
    float oppK = 0;    // how much the opponent counts in the orbit, 0..1
    bool dirInit = false;
    bool topWas = false, topInit = false;
    Vec3 topPos{0};
    Quat topRot{1, 0, 0, 0};
    float topFov = TopFovDeg;

    // The move order being made.
    bool ordPend = false, ordOn = false, ordDown = false;
    Vec2 ordStart{0};
    double ordT0 = 0;
    float ordX = 0, ordY = 0, ordHdg = -1;
    double ordFadeT0 = -10;
    float ordFX = 0, ordFY = 0, ordFH = -1;
    Handle<BattleWaterArrow> wArrow;
    bool arrowFailed = false;
};

}  // namespace Korvane::Battle::Director
