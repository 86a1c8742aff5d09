// The client's side of one battle that the server fights: it asks for the battle, lets the player
// answer the preparation, gathers the segments that the server streams into one recording, plays
// them back on a clock of its own, closes each turn in time, and shows the outcome.
//
// At most one session lives, `BattleLive::I`. It opens by one of four entries (an attack on a
// fleet met at sea, an arena scenario, a rejoin the server announces, or a stream to watch) and
// ends in Close, which tells the server and gives the world view back. Everything runs on the main
// thread: lines come through OnMsg, timers run in Update, and the screens draw in the GUI pass.
// Times are real seconds from `Now`, which tests may replace.
#pragma once

#include "battle/recording/battle_recording.h"
#include "core/color.h"
#include "protocol/battle_lines.h"
#include "simulation/shipping/battle_gateway.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
struct Captain;
}

namespace Korvane::Battle::Director {

class BattleFilm;

// One fleet of a side list.
struct PFleet {
    std::string name;
    std::string kind;
    std::string cult;
    int ships = 0;
};

class BattleLive {
public:
    using Send = std::function<void(std::string)>;

    static constexpr double LoadMinS = 2.5;
    static constexpr double FadeS = 0.8;
    static constexpr double EndBannerS = 3.5;
    static constexpr double EndHoldMax = 12.0;
    static constexpr double HitchS = 1.5;
    static constexpr double AnswerS = 25;       // for the first answer, or a segment after the go
    static constexpr double ArenaAnswerS = 60;  // the same in the arena
    static constexpr double DialogGraceS = 20;  // after the preparation
    static constexpr double DryS = 20;          // a stream dry this long has stopped
    static constexpr double ExitDryS = 5;       // after which the player may leave anyway
    static constexpr double DecisionLeadS = 5;  // a turn closes this long before its end

    static inline std::unique_ptr<BattleLive> I;

    static inline bool RejoinJumpLive = true;
    static inline bool KnbFuseUi = true;
    static inline std::string LastFail;
    static inline bool LoadFast = true;
    static inline bool EndNoIdle = true;
    static inline bool EndWaitSink = false;
    static inline bool GlassPrep = true;  // and the UI preset's battle glass, for the glass look
    static inline bool PrepWindow = true;

    // The drill: the arena's scenario in which the player may pause the battle, run it faster
    // and look at it from above.
    static constexpr int DrillScenario = 6;
    static inline double DrillRate = 1;        // playback speed, 0 paused; clamped to 0..10
    static inline bool DrillPacedFeed = true;  // hold segments back until shortly before use

    // ---- What the session asks of the game; each may be empty ----

    // Real seconds since the start.
    static inline std::function<double()> Now;
    // The server link's sender, and whether it is signed in with a captain.
    static inline Send RemoteSend;
    static inline std::function<bool()> BattleReady;
    // Whether the server link is connected; a battle that lost it is taken up again when the
    // server gives it back.
    static inline std::function<bool()> LinkUp;
    // Whether another game has since signed in with the account: the server has given it the
    // captain, and the battle with him.
    static inline std::function<bool()> SignedInElsewhere;
    // The server's number of a mirrored fleet; negative for none.
    static inline std::function<int64_t(const Captain&)> ContactNo;
    static inline std::function<void(std::string_view)> Toast;
    // For the device's report: the graphics device, the graphics interface, and the screen as
    // "WxH".
    static inline std::function<std::string()> GpuName;
    static inline std::function<std::string()> GraphicsInterface;
    static inline std::function<std::string()> ScreenSize;
    // Turns the world view into the battle's and back (see hand_over.h).
    static inline std::function<void(BattleLive&)> BuildScene;
    static inline std::function<void(BattleLive&)> RestoreScene;
    // The local battle screen for the battle that TryContact asks for next, should the server not
    // begin it; the session takes it over as its `fallback`.
    static inline std::function<void()> OpenLocal;
    // Opens the local battle screen, while `BattleScreen::Legacy2DFallback`; false while one is
    // open.
    static inline std::function<bool(const Encounter&, bool playerAttacks, BattleDone)> BeginLocal;
    // Whether a ship of the film is still going down.
    static inline std::function<bool()> FilmSinking;
    // Whether the battle's film exists; without it, whether a live film runs.
    static inline std::function<bool()> FilmUp;

    // ---- Entries ----

    // The session's clock: `Now`, or real seconds since the first call.
    static double Seconds() { return now(); }

    static bool Active() { return I != nullptr; }
    static bool CanOrder();
    static bool IsArena() { return I && I->arena; }
    static int ArenaSid() { return I && I->arena ? I->arenaSid : 0; }

    // False when a session is open, the link is not ready or the foe has no number.
    static bool TryContact(const Captain& attacker, const Captain& defender, bool playerIsAttacker);
    // False without a sender or with a session open. `closed` runs once when it closes.
    static bool BeginArena(Send sendFn, int scenario, std::function<void()> closed);
    static void AbortArena(std::string_view why);
    static void Begin(Send sendFn, int n);
    // The game was put in the background, or came back.
    static void OnPause(bool paused);
    // Every battle line of the server. Without a session only a rejoin is acted on.
    static void OnMsg(std::string_view m);

    // ---- Orders; each sends nothing unless CanOrder ----

    static void SendOrders(int man, int tactic, int ammo, int focus, int range = -1);
    static void SendStop();
    static void SendGoto(double x, double y, double hdg);
    static void SendGotoClear();
    static void SendDoctrine(int form, int fire, int stance);

    // ---- Playback, for the drill's HUD and the film ----

    static bool DrillOn();
    // The film scales its simulated time by this.
    static double SimScale() { return DrillOn() ? DrillRate : 1; }
    static double PlayT() { return I ? I->tPlay : 0; }
    static double PlayDur();
    static int PlaySegs() { return I ? I->segCount : 0; }
    static int PlaySegsTotal() { return I ? std::max(I->segCount, 1) : 1; }
    static double PlaySegSec() { return I ? I->segSec : 30; }
    static double PlayWindFrom() { return I ? I->rec.windFrom : 0; }
    static double PlayWind() { return I ? I->rec.wind : 0; }
    static bool PlayEnded() { return I && I->ended; }
    // Segments are held back until playback nears them.
    bool Paced() const;

    struct Timer {
        double remSec = 30;
        double segDurSec = 30;
        double decisionDurSec = 25;
    };
    // For the turn's timer of the HUD; none unless a contact battle plays.
    static std::optional<Timer> TurnTimer();

    // ---- The session's own ----

    // Once a frame, before the screens.
    void Update();
    // The player's answer to the preparation: 1 fight or attack, 2 pay off, 3 cancel.
    void Choose(int ch);
    // Tells the server, gives the world back and ends the session. The session itself lives on
    // until the next Reap, so that a caller within it may return.
    void Close();
    static void Reap() { Retired().clear(); }

    std::string HeadLine() const;
    std::string ChosenText() const;
    static std::string FailText(std::string_view why);
    static std::vector<PFleet> ParseFleets(const std::vector<Wire::SideFleet>& side);
    double LoadMin() const { return LoadFast ? 1 : LoadMinS; }
    bool ExitShown() const;

    // The result, made once in the end hold.
    void MakeResult();
    // The metrics.
    void Report(std::string_view text);
    std::string Stats() const;
    void Summary();
    void CalcStats();

    // Kind and link.
    bool contact = false;
    bool arena = false;
    int arenaSid = 0;
    int n = 0;
    std::function<void()> onClose;
    std::function<void()> fallback;  // a contact battle's 2D screen, while the fallback is on
    std::string foeName;
    Send send;

    // Preparation.
    int preId = -1;
    int preRole = Wire::BattlePrep::Attacked;
    double preWin = 0;
    bool preOffer = false;
    int prePct = 0;
    int64_t preCost = 0;
    double preAt = 0;
    double preTotal = 0;
    double preEnd = 0;
    std::vector<PFleet> sidesA;
    std::vector<PFleet> sidesB;
    bool choiceMade = false;
    int chosenCh = 0;
    std::string notice;
    bool goRecv = false;
    bool readySent = false;
    double loadAt = 0;
    double fadeAt = -1;
    double closeAt = -1;

    // Stream and clock.
    BattleRecording rec;
    int segCount = 0;
    double segSec = 30;
    double lead = 2;
    bool built = false;
    bool ended = false;
    // The clock runs from `playStartReal`, which the drill and the end hold move, and which may
    // then lie before the session's time zero.
    bool playing = false;
    double playStartReal = -1;
    double tPlay = 0;
    bool rejoinJump = false;  // the clock starts where the server says the battle stands
    double rejoinAnchor = -1;
    double rejoinUntil = -1;
    std::set<int> actDone;
    double startReal = 0;
    bool failed = false;
    double waitRun = 0;
    double endHold = 0;
    bool endHoldOn = false;
    bool stopPursuitSent = false;
    std::string status = "Waiting for the server...";
    // The server's number of the battle, once a line has named it; -1 before.
    int64_t battleId = -1;
    // The link went down while this world battle ran. Its server, or the same server after a
    // restart, gives the battle back with a rejoin when the link is up again.
    bool linkLost = false;
    int segsHeld = 0;  // of those that the server sends again after a rejoin, the ones we have

    // The drill.
    double drillVol0 = -1;  // the listener's volume before the drill changed it
    double drillLastRate = 1;
    bool drillAudioOn = false;
    std::vector<int> pendK;  // segments held back, in arrival order
    std::vector<std::string> pendJson;
    bool doneHeld = false;  // the end came while segments were held back

    BattleLive() = default;
    BattleLive(const BattleLive&) = delete;
    BattleLive& operator=(const BattleLive&) = delete;
    ~BattleLive();

    // The result.
    bool resDone = false;
    std::string resHead;
    std::string resWhy;
    Color resCol = Colors::White;

    // The metrics.
    int64_t frames = 0;
    double sumDt = 0;
    double maxDt = 0;
    int slow33 = 0;
    int slow50 = 0;
    std::vector<float> ring = std::vector<float>(300);
    int64_t ringN = 0;
    std::vector<float> tmp = std::vector<float>(300);
    float avgFps = 0;
    float p95ms = 0;
    double nextStat = 0;
    double parseLast = 0;
    double parseMax = 0;
    double bytesTotal = 0;
    int bytesLast = 0;
    std::vector<double> arrive;
    std::vector<double> margins;
    double marginLast = 99;
    double marginMin = 99;
    std::vector<double> rtts;
    double rttLast = -1;
    double procLast = -1;
    int stalls = 0;
    double stallMs = 0;
    double lastFrameReal = -1;

    // The loading bar of the screens.
    float loadShown = 0;
    float loadVel = 0;
    double loadFrameT = -1;

private:
    static std::vector<std::unique_ptr<BattleLive>>& Retired() {
        static std::vector<std::unique_ptr<BattleLive>> retired;
        return retired;
    }
    static double now();
    static int64_t Ticks();
    static bool Open(std::unique_ptr<BattleLive> session);

    void Msg(std::string_view m);
    void OnPrep(const Wire::BattlePrep& prep);
    void OnSegment(const Wire::BattleSegment& segment);
    void OnDone();
    void Blocked(std::string_view why);
    void Fail(std::string_view why);
    static void Rejoin(const Wire::BattleRejoin& line);
    // A rejoin after the link was lost: the same battle goes on in this session, where the server
    // says it stands; any other is opened afresh.
    void TakeUpAgain(const Wire::BattleRejoin& line);
    // Notes a lost link, and leaves a battle that another game has taken over.
    void WatchLink();
    void Retire();
    void Build();
    void SendLine(std::string line) const;
    template <class Record>
    void SendRecord(const Record& record) const {
        SendLine(Wire::Write(record));
    }
    void FrameStats(double dt);
    void EndHoldStep(double dt);
    void CloseTurns();
    void DrillStep(double dt);
    void DrillReset();
    void FeedPaced();
    bool AppendSegment(int k, const std::string& json);
};

}  // namespace Korvane::Battle::Director
