/*
 * Runs a sea battle as a full-window screen, one turn at a time. Install connects it to the live
 * battle code; BeginLocal then creates the single Local, held in I, and Draw lets Tick move the
 * phase on before it paints. Order is followed by Play, and that by Order again or by End. Lock
 * has the simulation resolve the player's order, cur, at once, so Play merely shows a turn already
 * decided, from the snapshot before it to the state after it. phaseStart times the phases. Finish
 * reports the result and destroys the object.
 */
#include "legacy/battle_screen_2d.h"

#include "battle/live/battle_live.h"
#include "battle/resolver/battle_ai.h"
#include "battle/resolver/maneuvers.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "model/wind.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "ui/game/text.h"

#include <algorithm>
#include <cmath>

namespace Korvane::BattleScreen {

using namespace Battle;

namespace {

constexpr Color Gold{1, 0.9f, 0.6f, 1};
constexpr Color Pale{0.75f, 0.8f, 0.9f, 1};

// A share as a whole percentage; rounding hides the error of repeated float sums, so 0.1f added
// three times still gives 30.
int P(double x) {
    return RoundToInt(x * 100);
}

// This name table and the two below are indexed by the value of the enum, so they must follow its
// order. A value beyond the table makes at() throw.
std::string NameOfManeuver(Maneuver m) {
    constexpr std::array<const char*, 5> names{"Hold", "Close", "Open", "Broadside", "GoAstern"};
    return names.at(static_cast<size_t>(m));
}

std::string NameOfShot(AmmoKind a) {
    constexpr std::array<const char*, 3> names{"Round", "Chain", "Grape"};
    return names.at(static_cast<size_t>(a));
}

std::string NameOfSector(Sector s) {
    constexpr std::array<const char*, 4> names{"Bow", "Port", "Starboard", "Stern"};
    return names.at(static_cast<size_t>(s));
}

std::unique_ptr<GuiLayer> layer;

}  // namespace

// ---- Opening and closing ----

bool Local::BeginLocal(const Encounter& encounter, bool playerAttacks, BattleDone done) {
    if (I || !encounter.attacker || !encounter.defender) return false;
    I = std::make_unique<Local>(encounter, playerAttacks, std::move(done));
    return true;
}

Local::Local(const Encounter& e, bool playerAttacks, BattleDone done)
    : sim(std::make_unique<BattleSim>(e.seed)), encounter(e), onDone(std::move(done)) {
    // The fleets are 1 the attacker, 2 the defender, then the allies of each, in that order.
    const GameClock clock = WorldSim::I ? WorldSim::I->clock : GameClock{};
    // Deploy gets a copy without allies, so that members begins with the attacker and the
    // defender; the allies are made one by one below.
    Encounter main = e;
    main.attAllies.clear();
    main.defAllies.clear();
    members = BattleBridge::Deploy(*sim, clock, main);
    attackerF = members[0].fleet;
    defenderF = members[1].fleet;
    me = playerAttacks ? attackerF : defenderF;
    foeMain = playerAttacks ? defenderF : attackerF;
    meName = me->name;
    foeName = foeMain->name;

    logLines.push_back("Wind: " + Wind::Describe(sim->windDeg, sim->windStrength) + ".");
    logLines.push_back(playerAttacks ? "You attack " + foeName + "." : foeName + " attacks you!");
    // Ids run on through both lists: two allies of the attacker get 3 and 4, and the defender's
    // first ally then gets 5.
    int id = 3;
    for (const CaptainPtr& ally : e.attAllies) {
        auto fleet = BattleBridge::Make(*ally, id++, AttackingTeam);
        sim->Join(fleet);
        members.push_back({ally, fleet});
        logLines.push_back(ally->name + " joins the attackers.");
    }
    for (const CaptainPtr& ally : e.defAllies) {
        auto fleet = BattleBridge::Make(*ally, id++, DefendingTeam);
        sim->Join(fleet);
        members.push_back({ally, fleet});
        logLines.push_back(ally->name + " comes to the aid of " + defenderF->name + ".");
    }
    SetInBattle(encounter, true);
    LocalShown = true;
    // The world stands still during the battle, which is why now() reads unscaled time. Finish
    // sets the scale again.
    Time::Scale = 0;
    // This comes last because the automatic order and the list of enemies are drawn from the
    // fleets that have joined.
    BeginOrderPhase();
}

// This object is destroyed when the function returns, so a caller must not touch a member
// afterwards. The battle flags and the time scale are put back before done is called; if done
// opens another battle, that one's settings are then left alone.
void Local::Finish() {
    LocalShown = false;
    SetInBattle(encounter, false);
    Time::Scale = WorldSim::I ? static_cast<float>(WorldSim::I->clock.speed) : 1;
    // Emptying onDone means that the outcome can be reported just once.
    BattleDone done = std::exchange(onDone, nullptr);
    const BattleBridge::Result copy = result;
    // The screen goes before the world hears of the outcome, which may open the next battle.
    std::unique_ptr<Local> self = std::move(I);
    if (done) done(copy);
}

// The guard lets BattleBridge::Finish run once for a battle; later calls keep the first result.
void Local::MakeResult() {
    if (resultMade) return;
    result = BattleBridge::Finish(*sim, members);
    resultMade = true;
}

double Local::now() const {
    // Now, when set, replaces the clock for the phases of the battle.
    return Now ? Now() : Time::UnscaledNow();
}

// ---- The turn ----

const BFleet* Local::Target() const {
    // The order holds an id and not a pointer, so the fleet is looked up afresh and callers allow
    // for null.
    return sim->Fleet(cur.target);
}

// The fleet shown opposite the player. The list of enemies may have become shorter since targetIdx
// was chosen, so the index is clamped: 2 becomes 1 when two are left. At the end, or with no
// enemies, it is the main foe.
const BFleet* Local::ShownEnemy() const {
    const std::vector<const BFleet*> enemies = sim->EnemiesOf(*me);
    if (phase == Phase::End || enemies.empty()) return foeMain.get();
    return enemies[static_cast<size_t>(std::clamp(targetIdx, 0, Count(enemies) - 1))];
}

void Local::BeginOrderPhase() {
    phase = Phase::Order;
    phaseStart = now();
    // The automatic order is filled in first, so a player who does nothing still has one when the
    // time runs out.
    cur = BattleAI::Auto(*sim, *me);
    cur.set = true;
    const std::vector<const BFleet*> enemies = sim->EnemiesOf(*me);
    if (!enemies.empty()) {
        // The player's choice of target carries over from the last turn by its index and replaces
        // the automatic one.
        targetIdx = std::clamp(targetIdx, 0, Count(enemies) - 1);
        cur.target = enemies[static_cast<size_t>(targetIdx)]->id;
    }
}

// Records the hull, rigging and crew of the ships as fractions of their full strength, and whether
// they are afloat, for the playback to start from. Resolve alters the fleets in place, so this
// must be done before it. A maximum below 1 counts as 1, which avoids dividing by zero.
void Local::Snapshot() {
    before.clear();
    for (const auto& fleet : sim->fleets) {
        for (size_t s = 0; s < fleet->ships.size(); ++s) {
            const BShip& ship = fleet->ships[s];
            before[Key(fleet->id, static_cast<int>(s))] = {
                ship.structure / std::max(1.0f, ship.structMax),
                ship.rigging / std::max(1.0f, ship.rigMax),
                ship.crew / std::max(1.0f, ship.crewMax), ship.Alive() ? 1.0f : 0.0f};
        }
    }
    const BFleet* target = Target();
    // Without a target the playback starts from range 3.
    prevRange = target ? sim->Range(*me, *target) : 3;
}

// Ends the ordering, whether the time ran out or the player pressed a key or the button. The turn
// is resolved here in full; its events go into the log at once, while the picture catches up
// during Play.
void Local::Lock() {
    Snapshot();
    cur.set = true;
    sim->SetOrder(me->id, cur);
    turnEv = sim->Resolve();
    for (const BattleEvent& e : turnEv) {
        if (std::optional<std::string> line = Describe(e)) logLines.push_back(std::move(*line));
    }
    // The oldest lines go first. The test on the size keeps end() - LogKeep inside the vector.
    if (logLines.size() > LogKeep) logLines.erase(logLines.begin(), logLines.end() - LogKeep);
    phase = Phase::Play;
    phaseStart = now();
}

// While the battle is undecided the next order phase begins; otherwise the result is made here,
// before the closing panel needs its figures.
void Local::AfterPlay() {
    if (sim->outcome == Outcome::Ongoing) return BeginOrderPhase();
    phase = Phase::End;
    phaseStart = now();
    MakeResult();
}

void Local::Tick() {
    // Measured once, before Lock or AfterPlay moves phaseStart. It says nothing about the phase
    // they begin, so one call makes at most one change.
    const double t = now() - phaseStart;
    // A turn just locked has just begun to play.
    if (phase == Phase::Order && t >= OrderSeconds) {
        Lock();
    } else if (phase == Phase::Play && t >= PlaySeconds) {
        AfterPlay();
    }
}

// The fixed values outside Play let the painters use the same formulas in each phase: nothing has
// moved yet during Order, and all has come to rest at End.
double Local::PlayProgress() const {
    if (phase == Phase::End) return 1;
    if (phase == Phase::Order) return 0;
    return std::clamp((now() - phaseStart) / PlaySeconds, 0.0, 1.0);
}

std::string Local::FName(int id) const {
    if (id == me->id) return "You";
    const BFleet* fleet = sim->Fleet(id);
    return fleet ? fleet->name : "?";
}

// A line for the log, or none for the kinds that have nothing to tell the player; Lock leaves
// those out.
std::optional<std::string> Local::Describe(const BattleEvent& e) const {
    const std::string f = FName(e.a);
    switch (e.kind) {
        case EvKind::Maneuver: return f + ": " + NameOfManeuver(e.man) + (e.ok ? "" : " - failed");
        case EvKind::Volley: {
            std::string line = Format("{0} fired {1} ({2}): {3}/{4} hits", f, NameOfShot(e.ammo),
                                      NameOfSector(e.sec), e.hits, e.shots);
            if (e.ric >= 1) line += Format(", {0} ricochet", e.ric);
            // A loss of half a man or less is not mentioned.
            if (e.crewD > 0.5f) line += Format(", crew -{0:0}", e.crewD);
            return line;
        }
        case EvKind::Repair: return f + " is repairing";
        case EvKind::Sunk: return "A ship of " + f + " sank!";
        case EvKind::Left: return f + " broke away from the battle";
        case EvKind::Board:
            return f + " boarding: " +
                   (e.ok ? Format("fight, lost {0:0}, killed {1:0}", e.lossA, e.lossD)
                         : std::string("grapple failed"));
        case EvKind::Captured:
            return e.note.empty() ? f + " struck the colours" : f + " - " + e.note;
        case EvKind::Ransom: return "Ransom offer from " + f + ": " + e.note;
        case EvKind::Start:
        case EvKind::Range:
        case EvKind::End: return std::nullopt;
    }
    return std::nullopt;
}

void Local::KeyInput(Korvane::Key k) {
    if (phase == Phase::Play && k == Korvane::Key::S) {
        // Moving the start back makes the playback look finished, so the next Tick goes on through
        // AfterPlay as usual.
        phaseStart = now() - PlaySeconds;
        return;
    }
    if (phase != Phase::Order) return;
    const BFleet* target = Target();
    constexpr std::array digits{Korvane::Key::Digit1, Korvane::Key::Digit2, Korvane::Key::Digit3,
                                Korvane::Key::Digit4, Korvane::Key::Digit5};
    for (size_t i = 0; i < digits.size(); ++i) {
        // Digit 1 is the first value of Maneuver. A manoeuvre that CanDo refuses against the
        // target leaves the order as it was; without a target there is nothing to test against.
        const auto m = static_cast<Maneuver>(i);
        if (k == digits[i] && (!target || CanDo(*sim, *me, *target, m))) cur.man = m;
    }
    if (k == Korvane::Key::Enter || k == Korvane::Key::Space) Lock();
    if (k == Korvane::Key::F) cur.act = BAction::Fire;
    if (k == Korvane::Key::R) cur.act = BAction::Repair;
    if (k == Korvane::Key::B) cur.act = BAction::Board;
}

// ---- The screen ----

void Local::Install() {
    // The layer is owned by this file, so it outlives the call. It draws nothing until a battle
    // sets I.
    layer = std::make_unique<GuiLayer>(Depth, Draw);
    Battle::Director::BattleLive::BeginLocal = [](const Encounter& encounter, bool playerAttacks,
                                                  BattleDone done) {
        return BeginLocal(encounter, playerAttacks, std::move(done));
    };
}

// Tick goes by elapsed time and not by the number of calls, so it does no harm if Draw runs
// several times in a frame. It comes first so that a phase that has run out is not painted again.
void Local::Draw() {
    if (!I || !I->sim) return;
    I->Tick();
    if (I) I->DrawScreen();
}

void Local::DrawScreen() {
    const float u = U();
    const auto W = static_cast<float>(Screen::Width());
    const auto H = static_cast<float>(Screen::Height());
    const double t = now() - phaseStart;
    const double pt = PlayProgress();

    Fill({0, 0, W, H}, {0.05f, 0.08f, 0.13f, 1});
    const BFleet* shown = ShownEnemy();
    DrawArena({0, 44 * u, W, 0.46f * H - 44 * u}, shown, pt);
    DrawStatus({6 * u, 50 * u, 250 * u, 0}, me.get(), true, pt);
    DrawStatus({W - 256 * u, 50 * u, 250 * u, 0}, shown, false, pt);

    // The top bar.
    Fill({0, 0, W, 40 * u}, {0.1f, 0.14f, 0.22f, 1});
    // While orders are given, the turn shown is the one to come, one more than the simulation's
    // count.
    const int turn = std::max(1, phase == Phase::Order ? sim->turn + 1 : sim->turn);
    Txt({12 * u, 0, 400 * u, 40 * u},
        Format("Battle · turn {0}/{1} · {2} vs {3}", turn, sim->maxTurns, meName, foeName), 14,
        Gold, Anchor::MiddleLeft, true);
    // Rounding up means that 0.2 seconds still shows as 1, and 0 appears when the time is up.
    const std::string right =
        phase == Phase::Order  ? Format("Orders: {0} s", CeilToInt(std::max(0.0, OrderSeconds - t)))
        : phase == Phase::Play ? "Battle turn playing..."
                               : "Battle over";
    const bool hurry = phase == Phase::Order && OrderSeconds - t < 5;
    Txt({W - 330 * u, 0, 320 * u, 40 * u}, right, 14,
        hurry ? Color(1, 0.5f, 0.4f, 1) : Colors::White, Anchor::MiddleRight, true);
    if (phase == Phase::Order) {
        // The strip shrinks with the time left: half the window's width when half of it has gone.
        Fill({0, 38 * u, static_cast<float>(std::clamp(1 - t / OrderSeconds, 0.0, 1.0)) * W, 3 * u},
             {1, 0.8f, 0.3f, 1});
    }

    const Rect lower = Rect::FromEdges(0, 0.46f * H + 6 * u, W, H);
    if (phase == Phase::End) {
        DrawEnd(lower);
        // DrawEnd may have called Finish and so destroyed this object; nothing after it may use a
        // member.
        return;
    }
    DrawControls(lower, *me, nullptr, phase == Phase::Order);
    if (I && Gui::Event().type == GuiEvent::Type::Key) KeyInput(Gui::Event().key);
}

// Paints the order buttons and takes their taps in the same pass. A tap changes cur, which takes
// effect when Lock hands it over. With canOrder false, during the playback, the buttons stay
// visible but disabled.
void Local::DrawControls(const Rect& g, const BFleet& f, const BFleet*, bool canOrder) {
    const float u = U();
    const float bh = std::min(40 * u, (g.height - 24 * u) / 5.2f);
    const float r0 = g.y + 20 * u;
    const auto row = [&](float x, int i) {
        return Rect(g.x + x, r0 + i * (bh + 4 * u), 168 * u, bh);
    };
    const auto header = [&](float x, std::string_view text) {
        Txt({g.x + x, g.y, 168 * u, 18 * u}, text, 11, Gold, Anchor::MiddleLeft, true);
    };
    const BFleet* target = Target();

    header(8 * u, "Manoeuvre (1-5)");
    // The index of a label is cast to the enum, here and for the actions and shots below, so the
    // labels must stand in the enum's order.
    constexpr std::array<const char*, 5> moves{"Hold course", "Close in", "Open range",
                                               "Show broadside", "Go astern"};
    for (int i = 0; i < 5; ++i) {
        const auto m = static_cast<Maneuver>(i);
        // The same rule as for the digit keys in KeyInput.
        const bool enabled = canOrder && (!target || CanDo(*sim, f, *target, m));
        if (Btn(row(8 * u, i), moves[i], enabled, cur.man == m, {0.16f, 0.3f, 0.5f, 0.97f}, 12)) {
            cur.man = m;
        }
    }

    header(184 * u, "Action");
    constexpr std::array<const char*, 5> acts{"Fire (F)", "Hold fire", "Repair (R)", "Board (B)",
                                              "Surrender"};
    // With no target the range counts as 4, which keeps boarding, possible at range 0, disabled.
    const int range = target ? sim->Range(f, *target) : 4;
    for (int i = 0; i < 5; ++i) {
        const auto a = static_cast<BAction>(i);
        const bool enabled = canOrder && (a != BAction::Board || range == 0);
        const Color fill = a == BAction::Surrender ? Color(0.5f, 0.2f, 0.2f, 0.97f)
                                                   : Color(0.18f, 0.4f, 0.3f, 0.97f);
        if (Btn(row(184 * u, i), acts[i], enabled, cur.act == a, fill, 12)) cur.act = a;
    }

    header(360 * u, "Shot");
    constexpr std::array<const char*, 3> shots{"Round", "Chain", "Grape"};
    for (int i = 0; i < 3; ++i) {
        // The stock is added up over the ships still alive; a kind that has run out cannot be
        // chosen.
        int n = 0;
        for (const BShip& ship : f.AliveShips())
            n += ship.ammo[static_cast<AmmoKind>(i)];
        const auto a = static_cast<AmmoKind>(i);
        if (Btn(row(360 * u, i), Format("{0} ({1})", shots[i], n), canOrder && n > 0, cur.ammo == a,
                {0.4f, 0.32f, 0.15f, 0.97f}, 12)) {
            cur.ammo = a;
        }
    }
    const bool offering = cur.act == BAction::OfferRansom;
    // Further clicks go 10, 20, 30, 40, 50% and back to 10. The step tests against 0.45 because a
    // sum of floats may not be exactly 0.5. Pirates, and a fleet that has already made an offer,
    // cannot use it.
    if (Btn(row(360 * u, 3), Format("Offer ransom {0}%", P(ransomPct)),
            canOrder && !f.offered && f.role != Role::Pirate, offering, {0.45f, 0.38f, 0.1f, 0.97f},
            11)) {
        // The first click takes the share shown; each further one steps it.
        if (offering) ransomPct = ransomPct >= 0.45f ? 0.1f : ransomPct + 0.1f;
        cur.ransom = ransomPct;
        cur.act = BAction::OfferRansom;
    }
    const std::vector<const BFleet*> enemies = sim->EnemiesOf(f);
    if (Btn(row(360 * u, 4), "Target: " + (target ? target->name : std::string("-")),
            canOrder && enemies.size() > 1, false, {0.25f, 0.25f, 0.3f, 0.97f}, 11)) {
        // The button works with two enemies or more, so the remainder is well defined and the
        // choice wraps from the last to the first.
        targetIdx = (targetIdx + 1) % Count(enemies);
        cur.target = enemies[static_cast<size_t>(targetIdx)]->id;
    }

    // The battle's log, the newest lines at the bottom.
    const float lx = g.x + 540 * u;
    const float lw = g.width - 548 * u;
    // The log stops short of the bottom by the height of a button and its margins, which leaves
    // room for the buttons below it.
    const float lh = g.height - bh - 16 * u;
    Fill({lx, g.y, lw, lh}, {0, 0, 0, 0.35f});
    Frame({lx, g.y, lw, lh}, {1, 1, 1, 0.15f}, 1);
    // As many lines of 15 units as fit: a log 156 units high shows ten. At least one is shown
    // however small the window.
    const int n = std::max(1, FloorToInt((lh - 6 * u) / (15 * u)));
    const int first = std::max(0, Count(logLines) - n);
    for (int i = first; i < Count(logLines); ++i) {
        const bool newest = i >= Count(logLines) - 3;
        Txt({lx + 6 * u, g.y + 3 * u + 15 * u * (i - first), lw - 10 * u, 15 * u},
            logLines[static_cast<size_t>(i)], 10, newest ? Colors::White : Pale, Anchor::MiddleLeft,
            false);
    }

    const float by = g.y + lh + 6 * u;
    if (phase == Phase::Order) {
        if (Btn({lx, by, lw * 0.6f, bh}, "READY (Space)", true, false, {0.15f, 0.5f, 0.25f, 0.98f},
                14)) {
            Lock();
        }
        if (Btn({lx + lw * 0.6f + 6 * u, by, lw * 0.4f - 6 * u, bh}, "Auto", true, false,
                {0.25f, 0.3f, 0.45f, 0.98f}, 12)) {
            // This replaces the whole order, including what the player had already chosen.
            cur = BattleAI::Auto(*sim, *me);
            cur.set = true;
        }
    } else if (phase == Phase::Play) {
        if (Btn({lx, by, lw, bh}, "Skip playback (S)", true, false, {0.25f, 0.3f, 0.45f, 0.98f},
                13)) {
            // Ends the playback in the same way as the S key.
            phaseStart = now() - PlaySeconds;
        }
    }
}

void Local::DrawEnd(const Rect& g) {
    const float u = U();
    // Decided by team, so a battle that an ally won also counts as the player's.
    const bool ours = sim->winnerTeam == me->team;
    std::string title;
    switch (sim->outcome) {
        case Outcome::Victory: title = ours ? "VICTORY" : "DEFEAT"; break;
        case Outcome::Escape: title = "THE CHASE IS BROKEN"; break;
        case Outcome::Ransom: title = ours ? "RANSOM RECEIVED" : "RANSOM PAID"; break;
        default: title = "DRAW: the fight fizzled out";
    }
    // This compares the wording chosen above, so a title must be changed in both places.
    const bool good = title == "VICTORY" || title == "RANSOM RECEIVED";
    constexpr std::array<const char*, 5> fates{"you kept your ships", "your ships were sunk",
                                               "you surrendered", "your ships were boarded",
                                               "you bought your way out"};
    // Indexed by the value of the fleet's fate, so the phrases must follow the order of that enum.
    std::string body = Format("Outcome: {0}.", fates.at(static_cast<size_t>(me->fate)));
    if (sim->outcome == Outcome::Ransom) {
        // The player's own offer if one was made, otherwise that of the main foe.
        const float offer = me->offered ? me->offer : foeMain->offer;
        body +=
            Format("\nRansom: {0}% of the cargo value, safe passage for {1} days.", P(offer), 10);
    } else if (resultMade && (result.pirateWon || result.victimWon)) {
        body +=
            Format("\nBooty: {0}% of the cargo · crew kept {1}% · hull {2}%", P(result.report.loot),
                   P(result.report.crewKept), P(result.report.hullAfter));
    }
    body += Format("\nBattle length: {0} turns.", sim->turn);

    const Rect panel(g.x + g.width / 2 - 280 * u, g.y + 6 * u, 560 * u, g.height - 20 * u);
    Fill(panel, {0.07f, 0.1f, 0.16f, 0.97f});
    Frame(panel, {0.85f, 0.7f, 0.35f, 0.9f}, std::max(2.0f, u));
    Txt({panel.x, panel.y + 8 * u, panel.width, 32 * u}, title, 20,
        good ? Color(0.5f, 1, 0.6f, 1) : Color(1, 0.75f, 0.5f, 1), Anchor::MiddleCenter, true);
    Txt({panel.x + 16 * u, panel.y + 46 * u, panel.width - 32 * u, panel.height - 110 * u}, body,
        13, Colors::White, Anchor::UpperLeft, false, true);
    if (Btn({panel.x + panel.width / 2 - 90 * u, panel.Bottom() - 52 * u, 180 * u, 42 * u},
            "Continue", true, false, {0.15f, 0.5f, 0.25f, 0.98f}, 15)) {
        // This must stay the last step, since it destroys the object.
        Finish();
    }
}

// ---- Drawing primitives ----

float Local::U() {
    return GameUI::U();
}

void Local::Fill(const Rect& g, const Color& c) {
    Gui::Fill(g, c);
}

// The four strips lie inside g, so a frame does not spill over its panel.
void Local::Frame(const Rect& g, const Color& c, float th) {
    Fill({g.x, g.y, g.width, th}, c);
    Fill({g.x, g.Bottom() - th, g.width, th}, c);
    Fill({g.x, g.y, th, g.height}, c);
    Fill({g.Right() - th, g.y, th, g.height}, c);
}

void Local::Txt(const Rect& g, std::string_view s, float dp, const Color& col, Anchor a, bool bold,
                bool wrap) {
    // Fitting the text means measuring it, which would be wasted on an event that paints nothing.
    if (!Gui::Repainting()) return;
    // dp is the size wished for in interface units; the fitting starts from it in pixels.
    const float start = U() * dp;
    const float px = wrap ? GameUI::FitWrap(s, g.width, g.height, start, bold)
                          : GameUI::FitText(s, g, start, bold);
    const TextStyle style{
        .size = RoundToInt(px), .bold = bold, .anchor = a, .wrap = wrap, .clip = true};
    // A dark copy one pixel to the right and below goes first, so that the text stays legible on a
    // light ground.
    Gui::Label({g.x + 1, g.y + 1, g.width, g.height}, s, style, {0, 0, 0, 0.8f});
    Gui::Label(g, s, style, col);
}

// Paints a button and tells whether it was tapped just now. Being disabled decides the fill before
// being selected does, but a selected button keeps its golden rim even then, so the order can
// still be read during the playback.
bool Local::Btn(const Rect& g, std::string_view text, bool enabled, bool selected, const Color& col,
                float dp) {
    const float u = U();
    Color fill = col;
    if (!enabled) {
        fill = {0.2f, 0.21f, 0.25f, 0.95f};
    } else if (selected) {
        // Moves each channel 35% of the way to 1: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48.
        fill = {col.r + (1 - col.r) * 0.35f, col.g + (1 - col.g) * 0.35f,
                col.b + (1 - col.b) * 0.35f, col.a + (1 - col.a) * 0.35f};
    }
    Fill(g, fill);
    const Color rim = selected ? Color(1, 0.9f, 0.4f, 1) : Color(1, 1, 1, enabled ? 0.35f : 0.12f);
    Frame(g, rim, std::max(1.0f, u * (selected ? 1.8f : 0.8f)));
    Txt(g, text, dp, enabled ? Colors::White : Color(1, 1, 1, 0.4f), Anchor::MiddleCenter, true);
    // Tapped is asked for a disabled button too, but its answer is then discarded.
    return Gui::Tapped(g, enabled) && enabled;
}

void Local::Bar(const Rect& g, float v, const Color& c) {
    Fill(g, {0.1f, 0.12f, 0.16f, 0.95f});
    // The share is clamped, so a value above 1 fills the bar without running past its end.
    Fill({g.x, g.y, g.width * std::clamp(v, 0.0f, 1.0f), g.height}, c);
}

}  // namespace Korvane::BattleScreen
