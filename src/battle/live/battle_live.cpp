#include "battle/live/battle_live.h"

#include "battle/film/battle_film.h"
#include "battle/live/battle_overlay.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/audio/audio.h"
#include "engine/platform/device.h"
#include "model/captain.h"
#include "online/announcer.h"
#include "protocol/arena_lines.h"
#include "stage/battle_screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr double PayOffCloseS = 1.8;
constexpr double BlockedCloseS = 3.5;

bool Starts(std::string_view m, std::string_view prefix) {
    return m.starts_with(prefix);
}

// What the game tells of the device for the report; "-" for what it does not know.
std::string Told(const std::function<std::string()>& hook) {
    std::string text = hook ? hook() : std::string();
    return text.empty() ? "-" : text;
}

// The caller has matched the key. A number that does not read throws ParseError, and the
// dispatcher reports it.
template <class Record>
Record ReadLine(std::string_view m) {
    return Wire::Read<Record>(m).value();
}

}  // namespace

double BattleLive::now() {
    if (Now) return Now();
    using namespace std::chrono;
    // A steady clock, so setting the device's wall clock cannot make playback jump.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

// Microseconds, read apart from Now. CloseTurns sends this value with a turn, and the answer's
// tick is subtracted from a new reading in Msg: a difference of 84000 gives a round trip of 84 ms.
int64_t BattleLive::Ticks() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- Opening ----

bool BattleLive::Open(std::unique_ptr<BattleLive> session) {
    if (I) return false;
    I = std::move(session);
    return true;
}

bool BattleLive::TryContact(const Captain& attacker, const Captain& defender,
                            bool playerIsAttacker) {
    if (I) return false;
    if (!BattleReady || !BattleReady()) return false;
    const Captain& foe = playerIsAttacker ? defender : attacker;
    const int64_t number = ContactNo ? ContactNo(foe) : -1;
    if (number < 0) return false;
    try {
        auto session = std::make_unique<BattleLive>();
        session->send = RemoteSend;
        session->contact = true;
        session->startReal = now();
        session->status = "Preparing the battle...";
        session->foeName = foe.name;
        session->fallback = std::move(OpenLocal);
        // A moved-from std::function may still hold something, so it is emptied by hand; otherwise
        // a later contact could inherit this battle's local screen. The early returns above leave
        // OpenLocal untouched.
        OpenLocal = nullptr;
        // Opened before the request is sent, so an answer delivered from inside the sender already
        // finds the session.
        Open(std::move(session));
        I->SendRecord(Wire::BattleAttack{.contact = number, .playerAttacks = playerIsAttacker});
        return true;
    } catch (const std::exception& error) {
        Log::Warn("BattleLive.TryContact: {0}", error.what());
        I.reset();
        return false;
    }
}

bool BattleLive::BeginArena(Send sendFn, int scenario, std::function<void()> closed) {
    if (!sendFn || I) return false;
    // These three are static and outlive a session, so what an earlier battle left in them is
    // cleared here.
    LastFail.clear();
    BattleFilm::TopView = false;
    DrillRate = 1;
    try {
        auto session = std::make_unique<BattleLive>();
        session->send = std::move(sendFn);
        // An arena battle is also a contact battle: it shares the time limits, failures and
        // orders, while the arena flag takes it out of the link watch and lengthens the wait for
        // an answer.
        session->contact = true;
        session->arena = true;
        session->arenaSid = scenario;
        session->onClose = std::move(closed);
        session->startReal = now();
        session->status = "Preparing the battle...";
        Open(std::move(session));
        I->SendRecord(Wire::ArenaStart{.scenario = scenario});
        return true;
    } catch (const std::exception& error) {
        Log::Warn("BattleLive.BeginArena: {0}", error.what());
        I.reset();
        return false;
    }
}

void BattleLive::Rejoin(const Wire::BattleRejoin& line) {
    if (I) return;
    try {
        auto session = std::make_unique<BattleLive>();
        session->send = RemoteSend;
        session->contact = true;
        session->startReal = now();
        session->status = "Returning to the battle...";
        session->battleId = line.battle;
        // A negative playedS means no jump, and the film plays from its start. Otherwise the
        // anchor is where the battle's zero lies on this clock: at 100 s with 42 s played it is
        // 58, so tPlay comes out as 42. The -1 lets Update open the jump's window at the first
        // frame that plays.
        if (RejoinJumpLive && line.playedS >= 0) {
            session->rejoinAnchor = session->startReal - line.playedS;
            session->rejoinJump = true;
            session->rejoinUntil = -1;
        }
        Open(std::move(session));
    } catch (const std::exception& error) {
        Log::Warn("BattleLive.Rejoin: {0}", error.what());
        I.reset();
    }
}

// Leaves contact false, and with that the answer limits, Fail, Blocked, the orders and the turn
// timer do nothing for this session.
void BattleLive::Begin(Send sendFn, int count) {
    if (I) return;
    auto session = std::make_unique<BattleLive>();
    session->send = std::move(sendFn);
    session->n = count;
    session->startReal = now();
    Open(std::move(session));
    I->SendLine(Format("bstart|{0}", count));
}

void BattleLive::AbortArena(std::string_view why) {
    if (!I || !I->arena) return;
    // Set before Fail, which fills LastFail only when it is empty.
    LastFail = why;
    if (I->built) {
        I->Close();
    } else {
        I->Fail(why);
    }
}

// ---- Lines from the server ----

void BattleLive::OnMsg(std::string_view m) {
    // The shortest key, "bgo|", has four characters, so a line must carry something after it to be
    // looked at.
    if (m.size() <= 4) return;
    if (I) return I->Msg(m);
    if (Starts(m, "brejoin|")) {
        Rejoin(ReadLine<Wire::BattleRejoin>(m));
    }
}

void BattleLive::Msg(std::string_view m) {
    const double t = now();
    if (Starts(m, "brejoin|")) {
        // While the link holds, the server has nothing to give back.
        if (!linkLost) return;
        TakeUpAgain(ReadLine<Wire::BattleRejoin>(m));
    } else if (Starts(m, "bpre|")) {
        OnPrep(ReadLine<Wire::BattlePrep>(m));
    } else if (Starts(m, "bbuy|")) {
        const auto buy = Wire::Read<Wire::BattleBuy>(m);
        // An answer that yields no record counts as a refusal.
        if (buy && buy->accepted) {
            notice = "They accepted. The battle is avoided.";
            choiceMade = true;
            closeAt = t + PayOffCloseS;
        } else {
            notice = "They refuse! Prepare for battle.";
            preOffer = false;
            // choiceMade is left as it is, so after a refused offer the player is not asked again
            // and the battle is shown as a fight.
            chosenCh = Wire::BattleChoice::Fight;
        }
    } else if (Starts(m, "bgo|")) {
        const auto go = Wire::Read<Wire::BattleGo>(m);
        // A go that names another preparation is dropped; one that names none is taken as meant
        // for this one.
        if (go && go->prep && *go->prep != preId) return;
        goRecv = true;
        // Moving startReal gives the first segment a full answer limit of its own, and loadAt
        // starts the shortest loading time that Update waits for.
        loadAt = startReal = t;
        status = "Preparing the battle...";
    } else if (Starts(m, "bcancel|")) {
        const auto cancel = Wire::Read<Wire::BattleCancel>(m);
        const std::string reason = cancel ? cancel->reason : std::string();
        // Only a contact battle that is not built yet stays open to show the reason; a plain
        // cancel, or one without a reason, closes at once.
        if (reason.empty() || reason == Wire::BattleCancel::Cancel || built || !contact) {
            Close();
        } else {
            Blocked(reason);
        }
    } else if (Starts(m, "bnack|blocked|")) {
        // Has to be tested before the general "bnack|" below, which matches this line too and
        // would end in Fail instead of showing the reason.
        Blocked(ReadLine<Wire::BattleRefused>(m).reason);
    } else if (Starts(m, "bhello|")) {
        const auto hello = ReadLine<Wire::BattleHello>(m);
        segCount = hello.segments;
        segSec = hello.segmentS;
        lead = hello.leadS;
        status = contact ? "Playing" : Format("Battle {0}v{0}", n);
        Report(
            Format("device {0} | {1} cores {2} MHz | gpu {3} | ram {4} MB | screen {5} | "
                   "{6} | {7} ships, {8} bytes",
                   Device::Model(), Device::ProcessorCount(), Device::ProcessorMegahertz(),
                   Told(GpuName), Device::MemoryMegabytes(), Told(ScreenSize),
                   Told(GraphicsInterface), hello.ships, hello.bytes));
    } else if (Starts(m, "bseg|")) {
        OnSegment(ReadLine<Wire::BattleSegment>(m));
    } else if (Starts(m, "bres|")) {
        const auto answer = ReadLine<Wire::BattleTurnAnswer>(m);
        rttLast = static_cast<double>(Ticks() - answer.tick) / 1000;
        procLast = answer.serverMs;
        rtts.push_back(rttLast);
        Report(Format("act k={0} roundtripMs={1:0} serverProcMs={2:0}", answer.segment, rttLast,
                      procLast));
    } else if (Starts(m, "bnack|")) {
        const auto refused = Wire::Read<Wire::BattleRefused>(m);
        Fail(refused ? refused->reason : std::string(Wire::BattleRefused::Key));
    } else if (Starts(m, "bdone|")) {
        OnDone();
    }
}

void BattleLive::OnPrep(const Wire::BattlePrep& prep) {
    // The preparation's id serves as the battle's number as well, and TakeUpAgain compares it with
    // the number in a rejoin.
    preId = prep.id;
    battleId = prep.id;
    preRole = prep.role;
    preWin = prep.window;
    preOffer = prep.offer;
    prePct = prep.chance;
    preCost = prep.price;
    preAt = now();
    status = "Decision";
    preTotal = 0;
    if (prep.total > 0) {
        preTotal = prep.total;
        preEnd = preAt + std::max(0.0, prep.left);
    }
    // A preparation that lists no sides keeps those of an earlier one.
    if (prep.ours && prep.theirs) {
        sidesA = ParseFleets(*prep.ours);
        sidesB = ParseFleets(*prep.theirs);
    }
    // The world's attack opens a session that knows no foe yet.
    if (foeName.empty() && !sidesB.empty()) foeName = sidesB.front().name;
    // Static state of the film, so it is written on each preparation, false included; a pirate foe
    // does not carry over into the next battle.
    BattleFilm::PirateFoe =
        prep.theirs && std::ranges::any_of(*prep.theirs, [](const Wire::SideFleet& fleet) {
            return fleet.kind == Wire::SideFleet::Pirate;
        });
}

// Takes in one segment and measures it. The first starts the clock if there was no preparation,
// and builds the scene. The time measured covers reading and, for the first segment, Build too;
// for a segment that is held back it covers little more than the copy.
void BattleLive::OnSegment(const Wire::BattleSegment& segment) {
    const double t = now();
    const auto started = std::chrono::steady_clock::now();
    const int k = segment.number;
    // segsHeld is 0 until TakeUpAgain sets it, so this drops only repeats that follow a rejoin.
    // Appending them would put the same stretch of battle into rec twice.
    if (k <= segsHeld) return;
    const int bytes = static_cast<int>(segment.bytes);
    // The first segment is not held back, since Build needs it in rec.
    if (Paced() && k > 1 && built) {
        pendK.push_back(k);
        pendJson.push_back(segment.json);
    } else if (!AppendSegment(k, segment.json)) {
        // An unreadable segment is left out of the metrics. If it is the first, the scene is not
        // built, and the answer limit in Update ends a contact battle.
        return;
    }
    if (k == 1) {
        // Without a preparation there is no go to wait for, so playback starts lead seconds from
        // now: at t = 10 with a lead of 2 the clock starts at tPlay = -2. With one, Update starts
        // it after the go and the loading time.
        if (preId < 0) {
            playStartReal = t + lead;
            playing = true;
        }
        Build();
    }
    // A film that exists learns of the growth from the recording's version.
    const double handled =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    parseLast = handled;
    parseMax = std::max(parseMax, handled);
    bytesTotal += bytes;
    bytesLast = bytes;
    if (k >= 1) {
        // Entry k - 1 belongs to segment k, and gaps stay -1: if 4 follows 2, entry 2 is -1.
        if (static_cast<int>(arrive.size()) < k) arrive.resize(k, -1);
        arrive[k - 1] = t;
    }
    // Seconds left before playback needs this segment. With playStartReal 12, segments of 30 s and
    // k = 3 it is needed at 72; arriving at 50 leaves 22. A negative margin means it came late.
    // Before playback starts, a start lead seconds from now is assumed.
    const double margin = (playing ? playStartReal : t + lead) + segSec * (k - 1) - t;
    marginLast = margin;
    marginMin = std::min(marginMin, margin);
    margins.push_back(margin);
    Report(Format("seg {0} bytes={1} handleMs={2:0.0} margin={3:0.00}s {4} frames={5} volleys={6}",
                  k, bytes, handled, margin, Stats(), rec.times.size(), rec.volleys.size()));
}

bool BattleLive::AppendSegment(int k, const std::string& json) {
    try {
        rec.Append(json);
        return true;
    } catch (const std::exception& error) {
        Log::Warn("[BattleLive] segment {0} does not read: {1}", k, error.what());
        return false;
    }
}

// While segments are held back the end is only noted, and FeedPaced declares it once the last has
// joined rec; otherwise ended would be set with film still missing. A contact battle that is done
// before its first segment has nothing to show and fails.
void BattleLive::OnDone() {
    if (!pendK.empty()) {
        doneHeld = true;
    } else if (!contact || built) {
        ended = true;
        status = "All segments received";
        Summary();
    } else {
        Fail("bdone before the first segment");
    }
}

void BattleLive::WatchLink() {
    if (!contact || arena) return;
    // Latched: a link that comes up again does not clear it, only TakeUpAgain does. Msg relies on
    // this to tell a rejoin it needs from one it can ignore.
    if (LinkUp && !LinkUp()) linkLost = true;
    // The server has closed this link and given the battle to the other game, which may be
    // fighting it now: nothing more goes out of this one. It signs in again only when the player
    // asks, so there is no rejoin to wait for either.
    if (SignedInElsewhere && SignedInElsewhere()) {
        Log::Info("[BattleLive] another game signed in with the account and has the battle");
        Retire();
    }
}

void BattleLive::TakeUpAgain(const Wire::BattleRejoin& line) {
    linkLost = false;
    if (!built || line.battle != battleId || line.playedS < 0) {
        Retire();
        return Rejoin(line);
    }
    // The server sends every segment again; the film keeps those it has.
    segsHeld = static_cast<int>(arrive.size());
    // The turns whose answer was lost with the link are closed again.
    std::erase_if(actDone, [this](int k) { return k >= segsHeld; });
    waitRun = 0;
    status = "Returning to the battle...";
    if (RejoinJumpLive) {
        rejoinAnchor = now() - line.playedS;
        rejoinJump = true;
        rejoinUntil = -1;
    }
    Report(Format("rejoined after a lost link at t={0:0.0}, the server at {1:0.0}", tPlay,
                  line.playedS));
}

// ---- Refusals and failures ----

void BattleLive::Blocked(std::string_view why) {
    // Keeps the session open for BlockedCloseS so that the reason can be read. Setting failed
    // stops the answer limit and any later Fail, and dropping the fallback means a refusal does
    // not open the local screen.
    if (!contact || failed) return;
    if (built) return Close();
    failed = true;
    fallback = nullptr;
    notice = why;
    status = why;
    closeAt = now() + BlockedCloseS;
    Report(Format("contact battle refused: {0}", why));
}

void BattleLive::Fail(std::string_view why) {
    if (!contact || failed) return;
    failed = true;
    if (arena && LastFail.empty()) LastFail = why;
    const bool wasBuilt = built;
    // The local battle screen may take over only a battle that never began.
    std::function<void()> local = wasBuilt ? nullptr : std::move(fallback);
    fallback = nullptr;
    if (::Korvane::BattleScreen::Legacy2DFallback) {
        Report(Format("contact battle: {0}{1}", why,
                      local ? " -> the 2D screen opens" : " -> back to the map"));
        Close();
        if (local) local();
        return;
    }
    Report(Format("contact battle: {0} -> cancelled, no 2D fallback", why));
    const std::string text = FailText(why);
    Close();
    if (!wasBuilt && Toast) {
        try {
            Toast(text);
        } catch (const std::exception&) {
        }
    }
}

// Searches inside the reason whatever its case; the first match wins, and an unknown reason gets
// the general text.
std::string BattleLive::FailText(std::string_view why) {
    const std::string lower = ToLower(why);
    if (lower.find(Wire::BattleRefused::Busy) != std::string::npos) return "Target is busy";
    if (lower.find(Wire::BattleRefused::Far) != std::string::npos) return "Too far away";
    if (lower.find(Wire::BattleRefused::NoFoe) != std::string::npos) return "Target lost";
    return "Cannot start battle";
}

// ---- The frame ----

void BattleLive::Update() {
    const double t = now();
    const double dt = lastFrameReal < 0 ? 0 : t - lastFrameReal;
    // The first frame has no frame before it to time: a zero there would read a million frames a
    // second until the ring filled.
    if (lastFrameReal >= 0) FrameStats(dt);
    lastFrameReal = t;
    WatchLink();
    // WatchLink may have retired this session, and the rest of the frame must not run on it.
    if (I.get() != this) return;

    if (closeAt > 0 && t >= closeAt) {
        closeAt = -1;
        return Close();
    }
    // Waiting for the first segment. A pending closeAt suspends the limit, so a notice on screen
    // is not cut short by a failure.
    if (contact && !built && !failed && closeAt < 0) {
        const bool dialog = preId >= 0 && !goRecv;
        // Counted from startReal, which the go resets. In the dialog, a window of 30 s and a total
        // of 60 s allow 80 s.
        const double limit =
            dialog ? std::max(preWin, preTotal) + DialogGraceS : (arena ? ArenaAnswerS : AnswerS);
        if (t - startReal > limit) {
            // The seconds in these texts repeat ArenaAnswerS and AnswerS and have to change with
            // them.
            return Fail(dialog  ? "no answer from the server in the dialog"
                        : arena ? "no answer from the arena server in 60 s"
                                : "no answer from the server in 25 s");
        }
        return;
    }
    // Sent once, when the go has come, the scene stands and the loading screen has had its
    // shortest time. Playback then begins lead seconds later.
    if (preId >= 0 && built && !readySent && !playing && goRecv && t - loadAt >= LoadMin()) {
        readySent = true;
        SendRecord(Wire::BattleReady{.prep = preId});
        fadeAt = t;
        playStartReal = t + lead;
        playing = true;
    }
    if (!built || !playing) return;

    if (rejoinJump) {
        // For one second the clock is set back to the anchor each frame, because the segments up
        // to that point may still be arriving. With 30 s recorded and the battle at 42, the code
        // below pulls the clock back to 30; the next frame tries 42 again.
        if (rejoinUntil < 0) rejoinUntil = t + 1;
        if (t < rejoinUntil) playStartReal = rejoinAnchor;
    }
    if (DrillOn()) DrillStep(dt);
    if (dt > HitchS) {
        // Takes the gap out of the clock but for 0.05 s: after a freeze of 3 s at normal speed,
        // tPlay moves on by 0.05.
        playStartReal += dt - 0.05;
        Report(
            Format("hitch {0:0.0} s (app paused / frozen): the playback clock is held, no "
                   "fast-forward",
                   dt));
    }
    tPlay = t - playStartReal;
    // Before the duration is read, so that a segment fed now already counts and causes no false
    // stall.
    if (!pendK.empty() || doneHeld) FeedPaced();

    const double end = rec.Duration();
    if (tPlay > end) {
        if (!ended) {
            ++stalls;
            stallMs += dt * 1000;
            status = "Waiting for data";
        }
        // Holds the clock at the last recorded moment: with tPlay 31.2 and an end of 30 the start
        // moves by 1.2. When more film arrives, playback goes on from 30 and skips nothing.
        playStartReal += tPlay - end;
        tPlay = end;
    } else {
        status = ended && tPlay >= end - 0.01 ? "End of the recording" : "Playing";
    }
    if (linkLost) status = "Waiting for the server...";

    if (contact) {
        if (tPlay >= end - 0.01) {
            if (ended) {
                waitRun = 0;
                endHoldOn = true;
            } else {
                waitRun += dt;
                if (waitRun > DryS) return Fail("the stream has stopped for 20 s");
            }
        } else {
            waitRun = 0;
            // After a stop order the hold begins as soon as the stream has ended, without playing
            // the rest of the film.
            if (ended && EndNoIdle && stopPursuitSent) endHoldOn = true;
        }
        if (endHoldOn) {
            EndHoldStep(dt);
            // The hold may have closed the session, and CloseTurns would still send for it.
            if (!I || I.get() != this) return;
        }
    }
    CloseTurns();
}

// Decides when the finished battle leaves the screen. Without EndWaitSink it goes after
// EndBannerS, or almost at once if EndNoIdle is off. With both on, it waits for sinking ships
// between a least and a most time: with a least of 3.5 s, a ship that goes down for 9 s closes it
// at about 9 s.
void BattleLive::EndHoldStep(double dt) {
    endHold += dt;
    if (EndNoIdle && !resDone) MakeResult();
    const bool sinking = FilmSinking && BattleFilm::SinkReal && FilmSinking();
    bool close = false;
    if (!EndWaitSink) {
        close = EndNoIdle ? endHold > EndBannerS : endHold > 0;
    } else if (EndNoIdle) {
        const double least = stopPursuitSent ? 6 : EndBannerS;
        // However long a ship takes to go down, the battle does not stay on screen for ever.
        const double most = BattleFilm::SinkingV2 ? 40 : EndHoldMax;
        close = (endHold > least && !sinking) || endHold > most;
    } else {
        close = endHold > (BattleFilm::SinkReal ? BattleFilm::SinkS + 2 : 4);
    }
    if (close) Close();
}

// ---- The drill ----

bool BattleLive::DrillOn() {
    const bool film = FilmUp ? FilmUp() : BattleFilm::LiveInstance != nullptr;
    return BattleOverlay::DrillHud && I && I->arena && I->arenaSid == DrillScenario && film;
}

bool BattleLive::Paced() const {
    return DrillPacedFeed && BattleOverlay::DrillHud && arena && arenaSid == DrillScenario;
}

double BattleLive::PlayDur() {
    if (!I) return 0;
    const double recorded = I->rec.Duration();
    // While segments are held back, rec is shorter than the battle. Ten announced segments of 30 s
    // give 300 even if only 60 s are recorded; once ended, the recorded length counts.
    if (I->Paced() && !I->ended && I->segCount >= 1)
        return std::max(recorded, I->segSec * I->segCount);
    return recorded;
}

void BattleLive::DrillStep(double dt) {
    // As tPlay is the time minus playStartReal, shifting the start by (1 - rate) * dt advances
    // playback by rate * dt. At rate 4 and a frame of 0.02 s the start moves back 0.06 and tPlay
    // gains 0.08.
    DrillRate = std::clamp(DrillRate, 0.0, 10.0);
    // The clock runs at the drill's rate: still at 0, ten times as fast at 10.
    playStartReal += (1 - DrillRate) * dt;
    if (drillAudioOn && DrillRate == drillLastRate) return;
    // Saved once, before the first change, and each factor applies to this value, so reductions do
    // not pile up: from 0.8, rate 4 gives 0.44 and rate 10 then gives 0.24.
    if (drillVol0 < 0) drillVol0 = Audio::ListenerVolume();
    drillAudioOn = true;
    drillLastRate = DrillRate;
    Audio::SetPaused(DrillRate <= 0);
    const double k = DrillRate >= 9 ? 0.3 : DrillRate >= 2.5 ? 0.55 : 1;
    Audio::SetListenerVolume(static_cast<float>(drillVol0 * k));
}

// Runs from Close, Retire and the destructor, so more than once for a session. The guard puts the
// volume back a single time, and a volume set afterwards is kept.
void BattleLive::DrillReset() {
    if (drillAudioOn) {
        Audio::SetPaused(false);
        if (drillVol0 >= 0) Audio::SetListenerVolume(static_cast<float>(drillVol0));
        drillAudioOn = false;
        drillVol0 = -1;
    }
    DrillRate = 1;
    BattleFilm::TopView = false;
}

void BattleLive::FeedPaced() {
    // Each held segment joins the recording two seconds of battle before its own start, however
    // fast the drill's clock runs.
    while (!pendK.empty() && tPlay >= segSec * (pendK.front() - 1) - 2) {
        // Segment 3 of 30 s joins at tPlay 58. It leaves the queue even if it does not read, so it
        // cannot block those behind it. pendK and pendJson run in step and must be erased
        // together.
        const int k = pendK.front();
        const auto started = std::chrono::steady_clock::now();
        AppendSegment(k, pendJson.front());
        const double handled =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        Report(Format("fed seg {0} at t={1:0.0} handleMs={2:0.0}", k, tPlay, handled));
        pendK.erase(pendK.begin());
        pendJson.erase(pendJson.begin());
    }
    if (doneHeld && pendK.empty()) {
        doneHeld = false;
        ended = true;
        status = "All segments received";
        Summary();
    }
}

void BattleLive::CloseTurns() {
    // The last segment has no turn to close, and before the hello segCount is 0, so nothing is
    // sent. With segments of 30 s turn 1 closes at 25 and turn 2 at 55; after a jump, several may
    // close in one frame.
    for (int k = 1; k < segCount; ++k) {
        if (actDone.contains(k) || tPlay < segSec * k - DecisionLeadS) continue;
        actDone.insert(k);
        SendRecord(Wire::BattleTurnClose{.segment = k, .tick = Ticks()});
    }
}

void BattleLive::FrameStats(double dt) {
    ++frames;
    sumDt += dt;
    maxDt = std::max(maxDt, dt);
    if (dt > 0.033) ++slow33;
    if (dt > 0.05) ++slow50;
    // Keeps the latest 300 frames while ringN goes on counting. The slow counters overlap: a frame
    // of 60 ms adds to both.
    ring[static_cast<size_t>(ringN % 300)] = static_cast<float>(dt);
    ++ringN;
    const double t = now();
    if (t >= nextStat) {
        nextStat = t + 0.5;
        CalcStats();
    }
}

void BattleLive::OnPause(bool paused) {
    if (I) I->Report(paused ? "app paused" : "app resumed");
}

// ---- Answers and orders ----

void BattleLive::Choose(int ch) {
    if (choiceMade) return;
    chosenCh = ch;
    choiceMade = true;
    // A cancel sends no choice; Close tells the server that the battle is over.
    if (ch == 3) return Close();
    SendRecord(Wire::BattleChoice{.prep = preId, .choice = ch});
}

bool BattleLive::CanOrder() {
    return I && I->contact && I->built && !I->ended && I->send;
}

void BattleLive::SendOrders(int man, int tactic, int ammo, int focus, int range) {
    if (!CanOrder()) return;
    I->SendRecord(Wire::BattleOrder{.man = man,
                                    .tactic = tactic,
                                    .ammo = ammo,
                                    .focus = focus,
                                    .range = range,
                                    .arena = I->arena});
}

void BattleLive::SendStop() {
    if (!CanOrder()) return;
    I->SendRecord(Wire::BattleOrder::Stop());
    I->stopPursuitSent = true;
}

void BattleLive::SendGoto(double x, double y, double hdg) {
    if (!CanOrder()) return;
    // Any negative heading is sent as -1.
    I->SendRecord(Wire::BattleOrder::Goto(x, y, hdg < 0 ? -1 : hdg));
}

void BattleLive::SendGotoClear() {
    if (CanOrder()) I->SendRecord(Wire::BattleOrder::ClearGoto());
}

void BattleLive::SendDoctrine(int form, int fire, int stance) {
    if (CanOrder()) I->SendRecord(Wire::BattleOrder::Doctrine(form, fire, stance));
}

std::optional<BattleLive::Timer> BattleLive::TurnTimer() {
    if (!KnbFuseUi || !I || !I->contact || !I->built || I->ended || !I->playing)
        return std::nullopt;
    // The fallback of 30 also keeps a zero out of fmod. At tPlay 72 with segments of 30 s, 18 s
    // remain; during the lead, when tPlay is negative, the timer stands at the full 30.
    const double s = I->segSec > 1 ? I->segSec : 30;
    return Timer{.remSec = std::max(0.0, s - std::fmod(std::max(0.0, I->tPlay), s)),
                 .segDurSec = s,
                 .decisionDurSec = std::max(1.0, s - DecisionLeadS)};
}

void BattleLive::SendLine(std::string line) const {
    if (send) send(std::move(line));
}

// ---- Texts ----

std::string BattleLive::HeadLine() const {
    if (!notice.empty()) return notice;
    const std::string foe = foeName.empty() ? "a fleet" : foeName;
    if (preRole == Wire::BattlePrep::Attacks) return "You are about to attack " + foe + ".";
    return foe + " is attacking you!";
}

std::string BattleLive::ChosenText() const {
    if (preRole == Wire::BattlePrep::Attacks) return "Attack";
    return chosenCh == Wire::BattleChoice::PayOff ? "Pay off" : "Fight";
}

std::vector<PFleet> BattleLive::ParseFleets(const std::vector<Wire::SideFleet>& side) {
    std::vector<PFleet> fleets;
    for (const Wire::SideFleet& fleet : side) {
        fleets.push_back(
            {Remote::StripFleetNum(fleet.name), fleet.kind, fleet.culture, fleet.ships});
    }
    return fleets;
}

// In a running contact battle the way out appears only once the stream has been dry for more than
// ExitDryS; watched, arena and ended battles offer it throughout.
bool BattleLive::ExitShown() const {
    if (!contact || arena || ended) return true;
    return playing && waitRun > ExitDryS;
}

// ---- Closing ----

void BattleLive::Build() {
    if (built) return;
    // Set before the scene is built, so a call back into the session from BuildScene finds it
    // built and cannot build it twice.
    built = true;
    if (BuildScene) BuildScene(*this);
    status = "Playing";
}

BattleLive::~BattleLive() {
    // Covers a session dropped without Close, as when an entry throws and resets I.
    DrillReset();
}

// Ends the session without a word to the server, which no longer holds it as this one.
void BattleLive::Retire() {
    DrillReset();
    ended = true;
    if (RestoreScene) RestoreScene(*this);
    if (I.get() == this) Retired().push_back(std::move(I));
}

void BattleLive::Close() {
    DrillReset();
    // Has to come before ended is set, as the summary is skipped for a battle that has already
    // ended and been summed up.
    if (built && !ended) Summary();
    SendRecord(Wire::BattleEnd{});
    ended = true;
    if (RestoreScene) RestoreScene(*this);
    std::function<void()> closed = std::move(onClose);
    onClose = nullptr;
    // The session ends here; keep it alive until this call returns.
    std::unique_ptr<BattleLive> self = I.get() == this ? std::move(I) : nullptr;
    if (closed) {
        try {
            closed();
        } catch (const std::exception& error) {
            // Caught here because an exception leaving Close would destroy self while its own
            // methods are still on the call stack.
            Log::Warn("BattleLive arena close: {0}", error.what());
        }
    }
    if (self) Retired().push_back(std::move(self));
}

}  // namespace Korvane::Battle::Director
