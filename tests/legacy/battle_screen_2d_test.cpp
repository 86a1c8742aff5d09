#include "legacy/battle_screen_2d.h"

#include "battle/live/battle_live.h"
#include "battle/live/live_install.h"
#include "core/format.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/scene/time.h"
#include "model/captain.h"
#include "model/ship_classes.h"
#include "stage/battle_screen.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane::BattleScreen {
namespace {

using namespace Battle;
using Battle::Director::BattleLive;

// Each class must be known to Eco::Ship, because its result is dereferenced unchecked to get the
// full crew. Ships are named after their class.
CaptainPtr CaptainOf(std::string name, const std::vector<std::string>& classes, bool pirate) {
    auto captain = std::make_shared<Captain>();
    captain->name = std::move(name);
    captain->isPirate = pirate;
    for (const std::string& cls : classes) {
        auto ship = std::make_shared<Ship>();
        ship->cls = cls;
        ship->name = cls;
        ship->crew = Eco::Ship(cls)->crew;
        captain->ships.push_back(ship);
    }
    return captain;
}

class Battle2D : public testing::Test {
protected:
    void SetUp() override {
        Gui::RecordTexts = true;
        // The hook captures the fixture, so TearDown has to clear it before the fixture is gone.
        Local::Now = [this] { return clock; };
        encounter = {.attacker = CaptainOf("Red Hand", {"sloop_p", "sloop_p"}, true),
                     .defender = CaptainOf("Ana Reis", {"caravel", "carrack"}, false),
                     .seed = 7};
    }
    // A test may end with its battle still open, which would leave the world stopped and the next
    // Open refused.
    void TearDown() override {
        Local::I.reset();
        LocalShown = false;
        Time::Scale = 1;
        Local::Now = nullptr;
        Legacy2DFallback = false;
        BattleLive::BeginLocal = nullptr;
        BattleLive::Toast = nullptr;
        Gui::RecordTexts = false;
    }

    static bool Shows(std::string_view text) { return Gui::FindText(text).has_value(); }

    // By default the player is the defender, Ana Reis, and Red Hand is the foe. The callback
    // counts its calls, so a result reported twice would show.
    bool Open(bool playerAttacks = false) {
        return Local::BeginLocal(encounter, playerAttacks, [this](const BattleBridge::Result& r) {
            ++results;
            outcome = r.outcome;
        });
    }

    // Members are built in this order and destroyed in reverse, so the engine exists for as long
    // as the layer does.
    OffscreenEngine engine;
    GuiLayer screen{Local::Depth, Local::Draw};
    double clock = 100;
    Encounter encounter;
    int results = 0;
    Outcome outcome = Outcome::Ongoing;
};

TEST_F(Battle2D, AResolverBattleIsPlayedTurnByTurnToItsEnd) {
    // Two warships meet close: both stand and fight.
    encounter = {.attacker = CaptainOf("Ana Reis", {"galleon", "carrack"}, false),
                 .defender = CaptainOf("Dom Luis", {"carrack", "caravel", "caravel"}, false),
                 .seed = 3,
                 .caughtClose = true};
    ASSERT_TRUE(Open(true));
    EXPECT_FALSE(Open(true)) << "one battle at a time";
    EXPECT_TRUE(BattleScreen::Active());
    EXPECT_EQ(Time::Scale, 0) << "the world stands still";
    engine.Frame();
    engine.SavePicture("battle_2d_orders");
    EXPECT_TRUE(Shows("Battle · turn 1/"));
    EXPECT_TRUE(Shows("You attack Dom Luis."));
    EXPECT_TRUE(Shows("Orders: 20 s"));
    EXPECT_TRUE(Shows("Enemy: Dom Luis"));

    engine.Press(Key::Space);
    Local& screen = *Local::I;
    EXPECT_EQ(screen.phase, Local::Phase::Play);
    EXPECT_EQ(screen.sim->turn, 1);
    EXPECT_TRUE(Shows("Skip playback (S)"));

    // Halfway through the first turn with gunfire, its balls are in the air.
    bool pictured = false;
    // The limit of 60 turns keeps a battle that never ends from hanging the test. On the first
    // pass Space has already locked the orders, so Lock is skipped.
    for (int turn = 0; turn < 60 && screen.phase != Local::Phase::End; ++turn) {
        if (screen.phase == Local::Phase::Order) screen.Lock();
        const bool fired = std::ranges::any_of(screen.turnEv, [](const BattleEvent& e) {
            return e.kind == EvKind::Volley && e.shots > 0;
        });
        if (fired && !pictured) {
            clock += Local::PlaySeconds * 0.55;
            engine.Frame();
            engine.SavePicture("battle_2d_play");
            EXPECT_TRUE(Shows("Battle turn playing..."));
            pictured = true;
        }
        // A full playback length is added even after the picture at 0.55, so the frame below
        // always finds the playback over.
        clock += Local::PlaySeconds;
        engine.Frame();
    }
    EXPECT_TRUE(pictured);
    ASSERT_EQ(screen.phase, Local::Phase::End);
    engine.Frame();
    engine.SavePicture("battle_2d_end");
    EXPECT_TRUE(Shows(Format("Battle length: {0} turns.", screen.sim->turn)));
    EXPECT_TRUE(screen.resultMade);
    // Copied now because Continue destroys the battle that screen refers to.
    const Outcome ended = screen.sim->outcome;

    ASSERT_TRUE(engine.Tap("Continue"));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(outcome, ended);
    EXPECT_EQ(Local::I, nullptr);
    EXPECT_FALSE(BattleScreen::Active());
    EXPECT_EQ(Time::Scale, 1);
}

TEST_F(Battle2D, OrdersCloseInTimeAndPlaybackCanBeSkipped) {
    ASSERT_TRUE(Open());
    Local& screen = *Local::I;
    // Nothing is pressed: once the order time has run out, the next frame locks the orders itself.
    clock += Local::OrderSeconds;
    engine.Frame();
    EXPECT_EQ(screen.phase, Local::Phase::Play);
    EXPECT_EQ(screen.sim->turn, 1) << "the turn is fought once";
    // The clock has not moved, so a further frame must not fight another turn.
    engine.Frame();
    EXPECT_EQ(screen.sim->turn, 1);

    engine.Press(Key::S);
    engine.Frame();
    // The first turn may already decide the battle, and then no second order phase follows.
    if (screen.sim->outcome == Outcome::Ongoing) {
        EXPECT_EQ(screen.phase, Local::Phase::Order);
        EXPECT_TRUE(Shows("Battle · turn 2/"));
    }
}

TEST_F(Battle2D, TheRansomShareStepsOnlyOnceTheOfferIsChosen) {
    // The share is static and outlives a battle, so the test sets its own starting point.
    Local::ransomPct = 0.25f;
    ASSERT_TRUE(Open());
    engine.Frame();
    // The first label stands twice because the first tap only chooses the offer. Later taps add
    // ten points, and after 45% the share starts again at 10%.
    const std::vector<std::string> shown{"Offer ransom 25%", "Offer ransom 25%", "Offer ransom 35%",
                                         "Offer ransom 45%", "Offer ransom 10%"};
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        ASSERT_TRUE(engine.Tap(shown[i])) << i;
        EXPECT_EQ(Local::I->cur.act, BAction::OfferRansom);
        // The button must be drawn with its new label before the next pass can tap it by that
        // text.
        engine.Frame();
        EXPECT_TRUE(Shows(shown[i + 1])) << i;
    }
    EXPECT_FLOAT_EQ(Local::I->cur.ransom, 0.1f);
}

TEST_F(Battle2D, EventsReadAsLogLines) {
    ASSERT_TRUE(Open());
    const Local& screen = *Local::I;
    const int you = screen.me->id;
    const int foe = screen.foeMain->id;
    // Losses are rounded to whole men: 3.6 reads as 4 and 21.5 as 22, while 0.4 becomes 0 and its
    // part is left out, as is a ricochet count of 0. Fields left unset show their defaults, Round
    // and Bow. No ship has the id 99, so its name is a question mark.
    const std::vector<std::pair<BattleEvent, std::string>> cases{
        {{.kind = EvKind::Volley,
          .a = you,
          .shots = 12,
          .hits = 5,
          .ric = 2,
          .sec = Sector::Port,
          .ammo = AmmoKind::Chain,
          .crewD = 3.6f},
         "You fired Chain (Port): 5/12 hits, 2 ricochet, crew -4"},
        {{.kind = EvKind::Volley, .a = foe, .shots = 4, .hits = 0, .crewD = 0.4f},
         "Red Hand fired Round (Bow): 0/4 hits"},
        {{.kind = EvKind::Maneuver, .a = foe, .man = Maneuver::GoAstern},
         "Red Hand: GoAstern - failed"},
        {{.kind = EvKind::Board, .a = you, .ok = true, .lossA = 10.4f, .lossD = 21.5f},
         "You boarding: fight, lost 10, killed 22"},
        {{.kind = EvKind::Board, .a = 99}, "? boarding: grapple failed"},
        {{.kind = EvKind::Captured, .a = foe}, "Red Hand struck the colours"},
        {{.kind = EvKind::Sunk, .a = you}, "A ship of You sank!"},
    };
    for (const auto& [event, line] : cases)
        EXPECT_EQ(screen.Describe(event).value_or("none"), line);
    // A range event has no line at all, which callers must tell apart from an empty one.
    EXPECT_FALSE(screen.Describe({.kind = EvKind::Range}));
}

// The gateway tells of a battle that cannot begin itself, so its callers have no sentence to show.
TEST_F(Battle2D, ABattleTheServerCannotRunOpensTheScreenOnlyWithTheSwitch) {
    BattleLive::BeginLocal = Local::BeginLocal;
    // The toast hook holds a reference to this local list, so it must not be called once the test
    // body has returned.
    std::vector<std::string> toasts;
    BattleLive::Toast = [&toasts](std::string_view text) { toasts.emplace_back(text); };
    const std::unique_ptr<BattleGateway> gateway = Battle::Director::MakeGateway();
    const BattleDone done = [this](const BattleBridge::Result&) { ++results; };
    // An empty string means the battle was refused and the player already told by a toast;
    // nullopt, as below, means it has begun.
    EXPECT_EQ(gateway->Begin(encounter, done), "");
    EXPECT_EQ(toasts, std::vector<std::string>{"Cannot start battle"});
    EXPECT_EQ(Local::I, nullptr);

    Legacy2DFallback = true;
    EXPECT_EQ(gateway->Begin(encounter, done), std::nullopt);
    EXPECT_NE(Local::I, nullptr);
    EXPECT_TRUE(encounter.attacker->inBattle);
    EXPECT_EQ(gateway->Begin(encounter, done), "") << "refused while one is on screen";
    // The second refusal adds no toast; the only one is from before the switch was set.
    EXPECT_EQ(toasts.size(), 1u);
    // The callback reports finished battles, so neither a refusal nor a start may call it.
    EXPECT_EQ(results, 0);
}

}  // namespace
}  // namespace Korvane::BattleScreen
