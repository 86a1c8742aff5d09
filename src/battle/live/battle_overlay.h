// The battle's HUD: what is drawn over the film of a live battle, and the player's command of his
// fleet from it. It marks every ship afloat with her condition, every fleet with a badge of its
// role and orders, the enemy fleet the player has targeted and the ship he focuses; it holds the
// doctrine panel with the turn's fuse (or the three-order panel), the drill's bar, the help legend,
// the interface toggle and the overlay and camera buttons. A tap on an enemy ship that lands on no
// control cycles the target, and every order goes to the server through the live session.
//
// One HUD lives under each live film's object and dies with it. It reads the recording at the
// film's play time, draws in the GUI pass at depth -1900 (under the session's screens, over the
// compass) and tells the film, through stage/battle_overlay.h, which screen points are its own.
// Positions are GUI pixels from the top left; most sizes are multiples of the unit u, a 720th of
// the screen's short side, between 1 and 3.
#pragma once

#include "battle/recording/battle_recording.h"
#include "core/color.h"
#include "core/rect.h"
#include "core/vector.h"
#include "engine/gui/gui.h"
#include "engine/gui/text.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
class Camera;
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

class BattleFilm;

// The three kinds of fleet order: 0 range, 1 primary order (tactic or maneuver), 2 execution.
enum OrderKind { KindRange = 0, KindPrimary = 1, KindExecution = 2 };

class BattleOverlay final : public Component {
public:
    static constexpr int Depth = -1900;
    static constexpr std::string_view KeyOverlay = "battle_overlay_mode";
    static constexpr std::string_view KeyCam = "battle_cam_mode";
    static constexpr std::array<std::string_view, 4> OverlayNames{"Off", "Bars", "Numbers", "Ship"};
    static constexpr int PlayerTeam = 0;
    static constexpr bool OrdersOn = true;
    static constexpr bool GlassHud = true;      // the kit's glass look, not the brass one
    static constexpr bool ManeuverLive = true;  // a finished one-off maneuver returns to the line
    static constexpr bool FleetBadges = true;
    static inline bool DirectOrderV3 = true;  // the doctrine panel, not the three-order panel
    static inline bool DrillHud = true;       // the drill's bar; without it there is no drill
    static inline double drillLast = 1;       // the drill's last speed above 0

    static constexpr Color SurrGrey{0.58f, 0.60f, 0.64f, 0.92f};
    static constexpr Color Gold{1, 0.82f, 0.28f, 1};
    static constexpr Color Ivory{1, 0.96f, 0.80f, 1};

    static constexpr float TapMoveU = 14;     // a press that moves this far is no tap
    static constexpr double TapHoldS = 0.45;  // nor one held this long
    static constexpr double AfterWaterS = 0.25;
    static constexpr double LockS = 5;  // the orders lock this long before the turn ends
    static constexpr double LockEaseS = 0.35;

    // Unscaled seconds, for the pointer and the animations; tests may replace it.
    static inline std::function<double()> Clock;
    static double Unscaled();
    // The screen's size in GUI pixels.
    static float W();
    static float H();

    // The HUD of a live film.
    static BattleOverlay* Attach(BattleFilm& film, const BattleRecording* recording);
    // A HUD over a recording that the caller plays, seen through `camera`: for tests and tools.
    static BattleOverlay* AttachTo(SceneObject& parent, const BattleRecording* recording,
                                   Camera* camera, std::function<double()> playTime);

    // The stored modes; reading loads and clamps, writing clamps, stores and saves.
    static int CamMode();
    static void SetCamMode(int mode);
    static int OverlayMode();
    static void SetOverlayMode(int mode);
    static int UiState();
    static void SetUiState(int state);
    // Whether a point with y running up lies on a control drawn in the last pass.
    static bool HitUi(Vec2 point);
    // The top of the controls along the bottom at the left in the last pass ("Retreat", or "Stop
    // Pursuit" over it), in pixels from the top; 0 when none was shown. The wind compass keeps
    // above them.
    static inline float controlsTop = 0;
    // The columns of overlay and camera buttons at the top in the last pass; empty when they were
    // not shown. The session's result banner keeps clear of them.
    static inline std::array<Rect, 2> modeColumns{};
    // The drill's bar stands in for the order panel.
    static bool DrillMode();

    // ---- Shared lookups ----

    static Color Heat(double fraction);
    static std::string Hex(const Color& colour);
    static std::string Pct(double fraction);
    static std::string MS(double seconds);
    static Color TeamCol(int team);
    static std::vector<Vec2> Spline(const std::vector<Vec2>& points, int samples);
    // Hull length and beam, for picking and for the bars drawn on a ship.
    Vec2 Dims(const RecShip& ship);
    const RecShip* FindShip(int id) const;
    // Enemy ships of the fleet still afloat.
    int FleetAlive(int fleet) const;
    static bool Afloat(const RecPose& pose) { return pose.hull > BattleRecording::LostHull; }
    static bool IsSurrendered(const RecShip* ship, const RecPose& pose);

    struct Projected {
        bool visible = false;
        Vec2 point{0};
        float depth = 0;
    };
    // A point of a ship: lx to starboard, ly to the bow, h up.
    Projected Proj(const Camera& camera, const RecPose& pose, float lx, float ly, float h) const;
    // The enemy ship under a tap, or -1.
    int PickEnemy(Vec2 point, float u);

    // ---- Fleet orders and targeting ----

    static std::span<const int> Ids(int kind);
    static std::span<const std::string_view> Names(int kind);
    static int Clean(int value, std::span<const int> ids);
    static std::string_view OptName(int kind, int value);
    // The order's icon, or null.
    static const TexturePtr& IconFor(int kind, int id);
    static int PrimOf(const RecFleetInfo& info);
    int WirePrim() const;
    const RecFleetInfo* ActiveManeuver() const;
    void Send();
    void TapEnemy(int shipId);
    // Adopts the recorded orders, drops dead targets and ends finished maneuvers.
    void OrderUpkeep();

    // ---- Doctrine ----

    static constexpr std::array<std::string_view, 3> DocCaps{"FORMATION", "FIRE STYLE", "STANCE"};
    static constexpr int Retreat = 3;  // the stance the "Retreat" button sets
    int DocCur(int part, const RecFleetInfo* own, const RecFleetSet* set) const;
    bool RetreatNow(const RecFleetInfo* own, const RecFleetSet* set) const;
    void SendDoc(int part, int choice);
    const RecFleetInfo* OwnInfo(const RecFleetSet** set) const;
    static std::string EnemyFlags(const std::array<int, 3>& flag);
    // The up and down signs, the enemy's colours and the fuse are shown.
    static bool KnbFuseUi();
    // How much of the fuse is left with `remSec` of the turn to go: none once the orders lock.
    static float FuseShare(double remSec, double decisionSec);

    // ---- The drill ----

    // Screen degrees of the drill compass's arrow, clockwise, 0 when the wind blows away.
    float WindArrowDeg() const;
    static std::string_view CompassPoint(double windFrom);
    static std::string TurnText(double playT, double duration, double turnSec, int turns,
                                bool ended);

    // Each frame before the GUI pass: the lock, the order upkeep and the pointer.
    void Step();
    void DrawPass();

    // ---- Per battle ----

    BattleFilm* film = nullptr;
    const BattleRecording* rec = nullptr;
    Camera* cam = nullptr;  // without a film
    std::function<double()> playTime;
    std::map<int, Vec2> dims;
    float fovK = 1;

    int pPrim = -1;
    int pExe = -1;
    int pRange = -1;
    int pFocus = -1;  // a ship's id; -10 less a fleet for the fleet alone; -1 Auto
    int pTargetFleet = -1;
    int openDd = -1;  // the open card
    int adoptN = 0;
    bool sentAny = false;
    bool stopSent = false;
    bool manSeen = false;

    bool helpOpen = false;
    float helpScroll = 0;
    float helpH = 0;

    bool tDown = false;
    bool tBlocked = false;
    Vec2 tStart{0};
    double tStartT = 0;
    float tMove = 0;

    int pForm = -1;
    int pFire = -1;
    int pStance = -1;
    std::array<double, 3> docT{-1, -1, -1};
    float lockAnim = 0;
    double stepT = -1;  // of the last Step, unscaled

    struct BadgeJob {
        Vec2 sc{0};
        const RecFleetInfo* fi = nullptr;
        Rect r;
    };
    std::vector<BadgeJob> badgeJobs;
    std::vector<Rect> badgePlaced;
    // Puts a badge of `size` above its anchor, clear of the badges placed before it, and adds it
    // to `placed`. `left`, `right` and `top` bound the safe area.
    static Rect PlaceBadge(Vec2 anchor, Vec2 size, std::vector<Rect>& placed, float dp, float left,
                           float right, float top);

    Camera* Cam() const;
    double NowT() const;

    // ---- Drawing, in the GUI pass ----

    // The HUD's text styles at a size in pixels: buttons, figures (with tags), labels, and
    // wrapped paragraphs.
    static TextStyle sBtn(float px) {
        return {.size = Px(px), .bold = true, .anchor = Anchor::MiddleCenter, .clip = true};
    }
    static TextStyle sNum(float px) { return {.size = Px(px), .rich = true}; }
    static TextStyle sLab(float px, Anchor anchor = Anchor::MiddleLeft) {
        return {.size = Px(px), .bold = true, .anchor = anchor, .clip = true};
    }
    static TextStyle sTxt(float px) { return {.size = Px(px), .wrap = true, .clip = true}; }
    static int Px(float px);

    static void Rc(const Rect& r, const Color& colour);
    static void Line(Vec2 a, Vec2 b, float width, const Color& colour);
    static void Lab(const Rect& r, std::string_view text, float px, const Color& colour,
                    Anchor anchor);
    static void DrawIcon(const TexturePtr& icon, Vec2 centre, float size, const Color& tint);
    static void SlotIcon(Vec2 centre, float size, const TexturePtr& icon, std::string_view empty,
                         const Color& tint, float alpha);
    static void Hit(const Rect& r);
    static bool Btn(const Rect& r, std::string_view text, float alpha, float u, float font,
                    bool active);
    static void GlassBg(const Rect& r, bool active, float alpha, float u);
    static void BtnBg(const Rect& r, bool active, float alpha, float u);
    static Color A(const Color& colour, float alpha) { return colour.WithAlpha(colour.a * alpha); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override { Step(); }

    void TopControls(float u);
    void DrawShips(const Camera& camera, float u);
    void DrawTopMarkers(const Camera& camera, float u);
    void DrawFleetBadges(const Camera& camera);
    void DrawTargets(const Camera& camera, float u);
    void DrawFocus(const Camera& camera, float u);
    static void Brackets(Vec2 centre, float r, float w, const Color& colour);
    static void DrawSurrenderedTag(Vec2 anchor, float s);
    // A ship's box of bars or figures, or a fleet's badge, that would lie under a button is left
    // out: neither could be read.
    static bool UnderControls(const Rect& box);
    void DrawBars(Vec2 anchor, float s, const RecShip& ship, const RecPose& pose);
    void DrawNumbers(Vec2 anchor, float s, const RecShip& ship, const RecPose& pose);
    void DrawShipMode(const Camera& camera, float u, const RecShip& ship, const RecPose& pose,
                      Vec3 camPos);
    struct BarOut {
        bool drawn = false;
        Vec2 a{0};
        Vec2 b{0};
        float thick = 0;
    };
    BarOut Bar(const Camera& camera, const RecPose& pose, Vec3 from, Vec3 to, double fraction,
               bool centred, Vec2 normal, Vec2 camLocal, float u);

    void DrawOrders(float u, float left, float right);
    void DrawThreeOrders(float u, float left, float right);
    void DrawCard(int kind, const Rect& button, float u, bool portrait, const JsonValue* ctl);
    bool CmdBtn(const Rect& r, std::string_view caption, std::string_view title,
                std::string_view subtitle, const TexturePtr& icon, bool aiBadge, bool enabled,
                bool active, bool warning, float u, float titleSize);
    // A caption, title and subtitle, centred as a block down `r`.
    static void TextColumn(const Rect& r, std::string_view caption, std::string_view title,
                           std::string_view subtitle, bool active, const Color& subtitleInk,
                           float u, float titleSize, float alpha);
    void DrawManeuverActive(const Rect& r, const RecFleetInfo& info, float u);
    bool StopPursuit(const Rect& r, float u, const JsonValue* ctl);

    void DrawOrdersV3(float u, float left, float right);
    static bool DocBtn(const Rect& r, std::string_view caption, std::string_view title,
                       std::string_view subtitle, bool active, float u, float titleSize,
                       float alpha);
    static void DrawKnbBadge(const Rect& button, int value, float alpha, float u);
    static void DrawFuseBar(const Rect& r, float fraction, bool locked, float u);
    static void DrawLockStrip(const Rect& r, float alpha, float u);

    void DrawDrill(float left, float right);
    void DrawHelp(float u);

    std::unique_ptr<GuiLayer> layer;
    bool filmGone = false;
};

}  // namespace Korvane::Battle::Director
