// The old battle screen: a battle fought on this device with the turn-based resolver, drawn flat
// in the GUI pass. It opens only while `BattleScreen::Legacy2DFallback` is on, for a battle that
// the server cannot run; otherwise such a battle is refused with "Cannot start battle".
//
// A battle is a loop of turns. For 20 s the player composes his fleet's orders with the buttons or
// keys, until he presses READY; the resolver then fights the whole turn, and the screen plays it
// back for 12 s from a snapshot taken before it. When the battle is over an end panel shows the
// outcome, and "Continue" hands the result to the world. The world's time stands still meanwhile,
// and the screen runs on unscaled time.
#pragma once

#include "battle/resolver/battle_bridge.h"
#include "core/color.h"
#include "core/rect.h"
#include "core/vector.h"
#include "engine/gui/text.h"
#include "engine/input/key.h"
#include "simulation/shipping/battle_gateway.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane::BattleScreen {

class Local {
public:
    enum class Phase { Order, Play, End };

    static constexpr double OrderSeconds = 20;
    static constexpr double PlaySeconds = 12;
    static constexpr int Depth = -100;
    static constexpr size_t LogKeep = 60;
    static constexpr std::array<const char*, 5> RangeNames{"point-blank", "close", "medium", "far",
                                                           "out of reach"};

    // The one screen, while a battle is open on it.
    static inline std::unique_ptr<Local> I;
    // Unscaled seconds; tests may replace it.
    static inline std::function<double()> Now;

    // Opens a battle; false while one is open.
    static bool BeginLocal(const Encounter& encounter, bool playerAttacks, BattleDone done);
    // Draws the open battle and keeps its time; the GUI layer's function.
    static void Draw();
    // Opens the layer and connects the gateway's fallback.
    static void Install();

    Local(const Encounter& encounter, bool playerAttacks, BattleDone done);

    // ---- The flow ----
    void BeginOrderPhase();
    void Snapshot();
    void Lock();
    void AfterPlay();
    void KeyInput(Key key);
    // Phase timing at the start of each pass.
    void Tick();
    // The resolver's result, made once at the end.
    void MakeResult();
    // Closes the screen and hands the result over.
    void Finish();
    std::optional<std::string> Describe(const Battle::BattleEvent& e) const;
    // "You", another fleet's name, or "?".
    std::string FName(int id) const;
    // Play progress, 0 to 1.
    double PlayProgress() const;

    // ---- The picture ----
    void DrawScreen();
    void DrawControls(const Rect& g, const Battle::BFleet& f, const Battle::BFleet* foe,
                      bool canOrder);
    void DrawEnd(const Rect& g);
    void DrawArena(const Rect& a, const Battle::BFleet* foe, double pt);
    void DrawFleetShips(const Battle::BFleet& f, Vec2 c, float dir, double pt,
                        std::map<int, Vec2>& pos, const Color& tint);
    void DrawStatus(const Rect& r, const Battle::BFleet* f, bool mine, double pt);

    // ---- Drawing primitives ----
    static float U();
    static void Fill(const Rect& g, const Color& c);
    static void Frame(const Rect& g, const Color& c, float th);
    static void Txt(const Rect& g, std::string_view s, float dp, const Color& col, Anchor a,
                    bool bold, bool wrap = false);
    static bool Btn(const Rect& g, std::string_view text, bool enabled, bool selected,
                    const Color& col, float dp);
    static void Bar(const Rect& g, float v, const Color& c);

    static int64_t Key(int f, int s) { return static_cast<int64_t>(f) * 100 + s; }
    // The enemy the player looks at: his target, or the foe's main fleet at the end.
    const Battle::BFleet* ShownEnemy() const;
    const Battle::BFleet* Target() const;

    std::unique_ptr<Battle::BattleSim> sim;
    std::shared_ptr<Battle::BFleet> me;
    std::shared_ptr<Battle::BFleet> foeMain;
    std::shared_ptr<Battle::BFleet> attackerF;
    std::shared_ptr<Battle::BFleet> defenderF;
    std::string meName;
    std::string foeName;
    std::vector<BattleBridge::Member> members;
    Encounter encounter;
    Phase phase = Phase::Order;
    double phaseStart = 0;
    Battle::Order cur;
    int targetIdx = 0;
    std::vector<Battle::BattleEvent> turnEv;
    std::vector<std::string> logLines;
    std::map<int64_t, std::array<float, 4>> before;
    int prevRange = 3;
    BattleBridge::Result result;
    bool resultMade = false;
    BattleDone onDone;

    // Kept between battles: the last share of the cargo the player offered.
    static inline float ransomPct = 0.25f;

private:
    double now() const;
};

}  // namespace Korvane::BattleScreen
