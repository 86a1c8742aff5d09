/*
 * Drives the Hub, a stack of menu pages over the game, and checks the stack, the words on its
 * cards and the changes its controls make to the player's captain. A typical test opens a page,
 * draws a frame, then finds or taps the text that the frame drew; after changing state by hand it
 * draws again before looking. The stack, the settings and the player are reached through globals,
 * so several tests guard what they alter and the fixture closes the Hub at the end. Tests that
 * need the game's rules to run locally first switch the remote mode off.
 */
#include "ui/hub/hub.h"
#include "core/scope.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/loadout.h"
#include "model/person.h"
#include "model/provisions.h"
#include "model/quest_records.h"
#include "model/ship.h"
#include "model/tables.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "render/ships/ship_viewer.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "stage/helm_view.h"
#include "support/hub_screen.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/view_state.h"
#include "ui/hub/fleet.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/skill_icons.h"
#include "ui/hub/skills.h"
#include "ui/kit/settings.h"

#include <gmock/gmock.h>

namespace Korvane::Hub {
namespace {

class HubAtSea : public testing::Test, protected HubScreen {
protected:
    HubAtSea() {}
    // Closes the Hub and puts back two globals that tests here switch, even when a failed
    // assertion ended the test early. The caller setting goes back to true, the value the first
    // part of the caller test relies on.
    ~HubAtSea() override {
        CloseAll();
        GameSettings::MuReturnCaller = true;
        Remote::On = wasOnline;
    }

    // Where the Back control of the header lies.
    static Vec2 BackControl() {
        const float k = K();
        // The middle of the control, 6.5k from the left and 6k from the top: its margin plus half
        // its size of 9k.
        return {2 * k + 4.5f * k, 1.5f * k + 4.5f * k};
    }

    // Turns the pages of cards until the text shows.
    bool ShowsOnSomePage(const std::string& text) {
        // Starts from the first page of cards and makes at most eight turns. On success it stops
        // with the text still on the screen, which is what lets a tap follow.
        hub.iPage = 0;
        engine.Frame();
        for (int page = 0; page < 8 && !Shows(text); ++page) {
            ++hub.iPage;
            engine.Frame();
        }
        return Shows(text);
    }
    // The same, and taps it.
    bool TapOnSomePage(const std::string& text) {
        // The tap is tried only when the text was found, and then on the page where the search
        // stopped.
        return ShowsOnSomePage(text) && engine.Tap(text);
    }

    // Read while the fixture is built, before a test's body can switch the mode off.
    const bool wasOnline = Remote::On;

    // In port, with the rules run here rather than by a server.
    void DockOffline() {
        Remote::On = false;
        const PortData& port = *Port(GameUI::Sim(), "lisboa");
        // The seat's port, the captain's docked port and his state describe one fact in three
        // places and are set together, so that code reading one of them agrees with code reading
        // another.
        GameUI::MySeat().Current = &port;
        GameUI::Me().dockedPort = port.id;
        GameUI::Me().state = CaptainState::Docked;
        engine.Frame();
    }
};

TEST_F(HubAtSea, APushOfThePageOnTopDoesNothingAndBackRestoresThePageBelow) {
    OpenSecNow(SecFleet, -1, false);
    // A mark on the Fleet page: it must read 0 on the page pushed above and come back as 2 when
    // that page is popped.
    hub.iPage = 2;
    Push(W::Cap, "c1");
    Push(W::Cap, "c1");
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home, W::Fleet, W::Cap));
    EXPECT_EQ(hub.iPage, 0);

    Push(W::Ship, "f2");
    Push(W::Ship, "f2");
    // A push without an id also counts as the page on top, so the stack stays at Home, Fleet, Cap
    // and Ship, four in all.
    Push(W::Ship);
    EXPECT_EQ(hub.stack.size(), 4u);
    // A captain being picked for f2 belongs to f2's page. Pushing f1 clears the pick, and popping
    // back restores it together with the selected ship.
    hub.capPickShip = "f2";
    Push(W::Ship, "f1");
    EXPECT_EQ(hub.shipSel, "f1");
    EXPECT_FALSE(hub.capPickShip);

    ASSERT_TRUE(Pop());
    EXPECT_EQ(hub.shipSel, "f2");
    EXPECT_EQ(hub.capPickShip, "f2");
    ASSERT_TRUE(Pop());
    ASSERT_TRUE(Pop());
    EXPECT_EQ(hub.iPage, 2);
    // Fleet gives way to Home here. Home is the last page, so the next Pop has nothing to uncover
    // and returns false.
    EXPECT_TRUE(Pop());
    EXPECT_FALSE(Pop());
}

TEST_F(HubAtSea, EveryOpeningStandsOnTheHome) {
    struct Case {
        std::function<void()> open;
        std::vector<W> stack;
    };
    // An index equal to the count lies one past the last valid one and must leave the Hub closed
    // with an empty stack. The other cases show which pages are laid between the Home and the one
    // asked for.
    const std::vector<Case> cases{
        {[] { OpenInfoNow(TabMore, -1, false); }, {W::Home}},
        {[] { OpenInfoNow(InfoTabCount, -1, false); }, {}},
        {[] { OpenSecNow(SecSettings, -1, false); }, {W::Home, W::Settings}},
        {[] { OpenSecNow(SectionCount, -1, false); }, {}},
        {[] { OpenTabNow(0); }, {W::Home, W::Char}},
        {[] { OpenTabNow(4); }, {W::Home}},
        {[] { OpenCapOvNow("j1_0"); }, {W::Home, W::Roster, W::CapOv}},
        {[] { OpenInfoNow(TabShip, 2, true); }, {W::Home, W::Ship}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CloseAll();
        cases[i].open();
        engine.Frame();
        EXPECT_EQ(Kinds(), cases[i].stack) << "case " << i;
        EXPECT_EQ(Open, !cases[i].stack.empty()) << "case " << i;
    }
    // Depends on the last case above, which opens the ship at index 2; a case added after it may
    // change the selection.
    EXPECT_EQ(hub.shipSel, "f2");
}

TEST_F(HubAtSea, BackOnAPageThatACallerOpenedReturnsToTheCaller) {
    // The last argument marks the page as opened from outside the Hub, so Back closes the Hub and
    // does not uncover the Home lying beneath.
    OpenSecNow(SecFleet, -1, true);
    BackPressed();
    EXPECT_FALSE(Open);

    // With the setting off, the same page steps back to Home first and only a second Back closes.
    GameSettings::MuReturnCaller = false;
    OpenSecNow(SecFleet, -1, true);
    BackPressed();
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home));
    BackPressed();
    EXPECT_FALSE(Open);

    GameSettings::MuReturnCaller = true;
    // This opening lays the Roster under the overview. The first Back shows the Roster, and the
    // second leaves the Hub without stopping at Home.
    OpenCapOvNow("p");
    BackPressed();
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home, W::Roster));
    BackPressed();
    EXPECT_FALSE(Open);
}

TEST_F(HubAtSea, AReturnActionRebuildsThePageAfterTheHubClosed) {
    OpenSecNow(SecFleet, -1, false);
    GoShip("f2");
    hub.iPage = 1;
    // The action must carry the stack, the selected ship and the page of cards as they are now.
    // Reopening the Hub and selecting f0 in between proves that it does not read them when it is
    // called.
    const auto back = ReturnHere();
    CloseAll();
    OpenMenuNow();
    hub.shipSel = "f0";
    CloseAll();

    back();
    EXPECT_TRUE(Open);
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home, W::Fleet, W::Ship));
    EXPECT_EQ(hub.shipSel, "f2");
    EXPECT_EQ(hub.iPage, 1);
}

// A ship whose model is missing says so where its picture would turn.
TEST_F(HubAtSea, TheShipCardSaysWhyItsPictureIsMissing) {
    Ship& flagship = *GameUI::Me().ships.front();
    // A class with no model forces the missing picture; the scoped value gives the flagship her
    // own class back.
    const ScopedValue<std::string> unknown(flagship.cls, "raft");
    OpenMenuNow();
    Push(W::View3D, "f0");
    // The rig has no views of the world, whose update renders the viewer.
    for (int frame = 0; frame < 3; ++frame) {
        ShipViewer::Tick();
        engine.Frame();
    }
    EXPECT_TRUE(Shows("3D: no model raft"));
    EXPECT_TRUE(Shows("Class: "));
}

// Leadership alone sets the size of the fleet, whatever the number of captains hired.
TEST_F(HubAtSea, TheFleetPageAndTheCaptainOverviewCountTheShipsThatLeadershipAllows) {
    Captain& me = GameUI::Me();
    me.ships.resize(1);
    for (int i = 0; i < 2; ++i)
        me.ships.push_back(std::make_shared<Ship>(*me.ships.front()));
    // One hired captain for three ships: were the limit taken from the captains, it could not come
    // out at the 5 that Leadership 85 gives.
    me.captains = {std::make_shared<Person>()};
    me.skills.v[Skill::Leadership] = 85;
    OpenSecNow(SecFleet, -1, false);
    engine.Frame();
    EXPECT_TRUE(Shows("3/5 ships · hold"));
    Push(W::CapOv, "p");
    EXPECT_TRUE(ShowsOnSomePage("3/5 ships · "));
}

// The captain card names the rank alone; its tier is the career page's.
TEST_F(HubAtSea, TheCaptainCardNamesTheNobleRankAlone) {
    Captain& me = GameUI::Me();
    const ScopedValue<int> noble(me.noble, 4);
    OpenSecNow(SecCaptain, -1, false);
    engine.Frame();
    EXPECT_TRUE(Shows(" · Knight Bachelor"));
    // The opening bracket is where a tier would begin, so this fails if one is added after the
    // rank.
    EXPECT_FALSE(Shows("Knight Bachelor ("));
    me.noble = 0;
    engine.Frame();
    EXPECT_TRUE(Shows(" · no noble rank"));
}

TEST_F(HubAtSea, IdsNameWhatIsThereAndNothingElse) {
    const Captain& me = GameUI::Me();
    ASSERT_FALSE(me.ships.empty());
    EXPECT_EQ(ShipOf("f0"), me.ships.front());
    // In turn: no number, a wrong letter, a number past the fleet, a negative number, another
    // wrong letter and an empty id. Each must give a null ship.
    for (const char* id : {"f", "x3", "f99", "f-1", "w0", ""})
        EXPECT_FALSE(ShipOf(id)) << id;

    struct Case {
        std::string_view id;
        bool accepted;
        int caravan, ship;
    };
    for (const Case& c :
         {Case{"j1_0", true, 1, 0}, Case{"j12_3", true, 12, 3}, Case{"j_1", false, -1, -1},
          Case{"j1_", false, -1, -1}, Case{"j-1_0", false, -1, -1}, Case{"j10", false, -1, -1}}) {
        // Starting at 9 shows that a refused id still writes both results, as -1. An accepted id
        // needs digits on both sides of the underscore: "j12_3" is caravan 12, ship 3.
        int caravan = 9, ship = 9;
        EXPECT_EQ(ParseJ(c.id, caravan, ship), c.accepted) << c.id;
        EXPECT_EQ(caravan, c.caravan) << c.id;
        EXPECT_EQ(ship, c.ship) << c.id;
    }
    EXPECT_EQ(Seed(""), 7);
    // Agrees with a hash that starts at 7 and multiplies by 31 before adding a character: 7 * 31 +
    // 97 = 314, where 97 is the code of "a".
    EXPECT_EQ(Seed("a"), 314);
    EXPECT_EQ(CapInfo("p").service, "Commands " + me.ships.front()->name + " (flagship)");
    EXPECT_EQ(CapInfo("m7").name, "?");
    // The skills pointer must be usable even for an id that names nobody, since it is read here
    // without a check.
    EXPECT_EQ(CapInfo("m7").skills->v[Skill::Gunnery], 0);  // a vanished captain shows zeros
    EXPECT_EQ(NationLabel("dutch"), "Netherlands");
    EXPECT_EQ(NationLabel("nobody"), "local authorities");
}

// One emblem is painted in a frame, and each texture is named for its skill.
TEST_F(HubAtSea, SkillEmblemsComeOneAFrameEachUnderItsOwnName) {
    EXPECT_EQ(SkillIcon(-1), nullptr);
    EXPECT_EQ(SkillIcon(Skills::Count), nullptr);
    const auto made = [] {
        int count = 0;
        for (int skill = 0; skill < Skills::Count; ++skill)
            count += SkillIcon(skill) != nullptr;
        return count;
    };
    // Counted rather than taken as zero, because emblems may already exist from earlier frames.
    // Each further frame must add exactly one, and the loop is bounded by the number of skills.
    int before = made();
    for (int frame = 0; frame < Skills::Count && before < Skills::Count; ++frame) {
        engine.Frame();
        const int now = made();
        EXPECT_EQ(now, before + 1);
        before = now;
    }
    for (int skill = 0; skill < Skills::Count; ++skill) {
        ASSERT_NE(SkillIcon(skill), nullptr) << skill;
        EXPECT_EQ(SkillIcon(skill)->name, "skill_icon_" + std::to_string(skill));
    }
}

TEST(HubWords, SkillsGunsAndJobsReadAsTheCardsSayThem) {
    // A value a hair under a whole number counts as that number, while 44.9 still drops to 44, so
    // a tiny float error does not cost a level.
    EXPECT_EQ(SkLv(44.99995f), 45);
    EXPECT_EQ(SkLv(44.9f), 44);
    // Halves go to the even number: 12.5 becomes 12 and 13.5 becomes 14.
    EXPECT_EQ(Pc(0.125f), "12%");
    EXPECT_EQ(Pc(0.135f), "14%");

    Skills skills;
    skills.v[Skill::Gunnery] = 55;
    skills.v[Skill::Rowing] = 55;
    // Both skills stand at 55, so this also fixes the order of equals: Gunnery comes before
    // Rowing.
    EXPECT_EQ(TopSkills(skills, 2), "Gunnery 55 · Rowing 55");
    EXPECT_EQ(KeySkills(skills), "Leadership 10 · Navigation 10\nGunnery 55 · Rowing 55");

    struct Spec {
        float cap;
        int group, level;
    };
    // A plain 100 means no speciality and gives -1 twice. The last value gives a level without a
    // group, so a level alone does not prove that there is a group.
    for (const Spec& c :
         {Spec{100, -1, -1}, Spec{Skills::Encode(0, 1 << int(Skill::Navigation)), 1, 0},
          Spec{Skills::Encode(5, 1 << int(Skill::Repair)), 3, 2}, Spec{65536 * 2, -1, 1}}) {
        Skills specialist;
        specialist.cap = c.cap;
        int level = 9;
        EXPECT_EQ(SpecOfCap(specialist, level), c.group) << c.cap;
        EXPECT_EQ(level, c.level) << c.cap;
    }

    GunSpec gun{};
    gun.shotLb = 12;
    gun.penCm = 9.46f;
    gun.reloadS = 40;
    gun.maxRange = 3;
    EXPECT_EQ(GunStats(gun), "12 lb shot · penetration 9.5 cm · reload 40 s · long range");
    Loadout arm;
    EXPECT_EQ(GunLine(arm), "No guns");
    arm.count[Sector::Port] = 3;
    arm.count[Sector::Starboard] = 3;
    EXPECT_EQ(GunLine(arm), "Port 3 · Starboard 3");
}

TEST_F(HubAtSea, EveryTileOpensItsPageAndBackComesHome) {
    std::vector<std::string> opened;
    // Catches the link instead of handing it to the system. It holds a reference to the local
    // list, which is why it is cleared before the test returns.
    Links::Opener = [&](const std::string& link) {
        opened.push_back(link);
        return true;
    };
    OpenMenuNow();
    engine.Frame();
    for (int section = 0; section < SectionCount; ++section) {
        ASSERT_TRUE(engine.Tap(TileNames[size_t(section)])) << TileNames[size_t(section)];
        // The names and the root pages are both looked up by section number, so the two tables
        // must keep the same order.
        EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home, TileRoots[size_t(section)]));
        engine.Tap(BackControl());
        EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home)) << TileNames[size_t(section)];
    }
    // This tile opens a link and pushes no page. The stack is still at Home, and the Back below
    // therefore closes the Hub.
    ASSERT_TRUE(engine.Tap("Telegram"));
    EXPECT_EQ(opened.size(), 1u);
    Links::Opener = nullptr;
    engine.Tap(BackControl());
    EXPECT_FALSE(Open);
}

TEST_F(HubAtSea, AWindowBeneathDoesNotShowThroughThePage) {
    // A bright page under the Hub, between the header and the first row of tiles.
    Gui::AddLayer(100, [] { Gui::Fill({0, 0, 1280, 720}, Colors::White); });
    OpenMenuNow();
    const auto brightness = [this] {
        engine.Frame();
        const Color32 pixel = engine.Pixel(640, 252);
        // The sum of three channels, so the limits below stand for an average of 60 and of 40 for
        // each channel.
        return pixel.r + pixel.g + pixel.b;
    };
    // Over the sea the page is a veil.
    EXPECT_GT(brightness(), 3 * 60);
    // With a building's window open the page must be darker than over the sea, to hide what lies
    // beneath it.
    const ScopedValue market(GameUI::bld, GameUI::Bld::Market);
    EXPECT_LT(brightness(), 3 * 40);
}

TEST_F(HubAtSea, WithoutTheTilesARowOfTabsLeadsToThePages) {
    const ScopedValue tabs(TileMenu, false);
    OpenSecNow(SecSettings, -1, false);
    // Without tiles there is no Home under a page: Settings, which has no tab of its own, leads to
    // More as the root.
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::More));
    OpenInfoNow(TabFleet, -1, false);
    engine.Frame();
    EXPECT_TRUE(Shows("Fleet · " + GameUI::Me().name));
    ASSERT_TRUE(engine.Tap("Cargo"));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Cargo));
    Push(W::Good, "salt");
    engine.Tap(BackControl());
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Cargo));
}

TEST_F(HubAtSea, TheWardrobesBarSaysWhatCanBeDoneWithTheItemTriedOn) {
    // Enough for the hat at 2,500 and too little for the colour at 15,000, so both answers about
    // the price appear.
    GameUI::Me().gold = 5000;
    OpenSecNow(SecCaptain, -1, false);
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Wardrobe"));
    EXPECT_TRUE(Shows("Select an item to equip or buy it."));
    struct Case {
        std::string tab, item, action;
    };
    // The tab the wardrobe opens on. The exchange in the loop returns the previous tab, so the bar
    // is checked for its empty prompt only when the tab really changes.
    std::string tab = "Look";
    for (const Case& c :
         {Case{"Look", "Admiral's Sideburns", "Reach Rank 6"},
          Case{"Look", "Sailor's Beard", "Not sold yet"}, Case{"Look", "Clean-shaven", "Equipped"},
          Case{"Hat", "Cavalier Hat", "Buy · 2,500 g"},
          Case{"Hat", "Admiral's Bicorne", "Reach Rank 7"},
          Case{"Color", "Black & Gold", "Need 15,000 g"},
          Case{"Color", "Ivory & Gold", "Premium Store - Coming Soon"}}) {
        ASSERT_TRUE(engine.Tap(c.tab)) << c.tab;
        // Another tab forgets the item tried on.
        if (std::exchange(tab, c.tab) != c.tab) {
            EXPECT_TRUE(Shows("Select an item to equip or buy it.")) << c.tab;
        }
        ASSERT_TRUE(TapOnSomePage(c.item)) << c.item;
        EXPECT_TRUE(Shows(c.action)) << c.item;
    }
}

TEST_F(HubAtSea, TheCompassOpensTheHome) {
    engine.Frame(10);
    engine.Tap(GameUI::CompassCtr());
    EXPECT_TRUE(Open);
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home));
}

TEST_F(HubAtSea, GodModeTurnsTheHubOffUntilItCloses) {
    OpenMenuNow();
    GodMode::Active = true;
    engine.Frame();
    EXPECT_FALSE(Enabled());
    EXPECT_FALSE(Open);
    // Forced open by hand: even then the Hub must not claim a point of the screen while god mode
    // is on.
    Open = true;
    EXPECT_FALSE(Covers(Vec2(10, 10)));

    GodMode::Active = false;
    Open = false;
    engine.Frame();
    EXPECT_TRUE(Enabled());
    engine.Tap(GameUI::CompassCtr());
    EXPECT_TRUE(Open);
}

TEST_F(HubAtSea, WhileTheQuitQuestionIsUpNothingElseTakesATap) {
    OpenMenuNow();
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Exit"));
    EXPECT_TRUE(ExitAskOpen);
    // Whether this tap finds the word does not matter; the stack must not change. The tap in the
    // corner shows that touching elsewhere does not dismiss the question either.
    engine.Tap("Fleet");
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Home));
    engine.Tap(Vec2(5, 700));
    EXPECT_TRUE(ExitAskOpen);
    ASSERT_TRUE(engine.Tap("No"));
    EXPECT_FALSE(ExitAskOpen);
    EXPECT_TRUE(Open);
}

TEST_F(HubAtSea, TheDoctrineCardsStepTheOrdersOn) {
    // Behaviour starts at 2, Aggressive, and one tap wraps it round to 0, Passive. Formation and
    // fire style start at 0 and step to 1.
    SetDoctrine({2, 0, 0});
    OpenSecNow(SecFleet, -1, false);
    engine.Frame();
    ASSERT_TRUE(TapOnSomePage("Behavior: Aggressive"));
    EXPECT_EQ(CurrentDoctrine().stance, 0);
    EXPECT_TRUE(Shows("Behavior: Passive"));
    ASSERT_TRUE(TapOnSomePage("Formation: Line Ahead"));
    ASSERT_TRUE(TapOnSomePage("Fire style: Free"));
    const Doctrine now = CurrentDoctrine();
    EXPECT_EQ(now.form, 1);
    EXPECT_EQ(now.fire, 1);
}

TEST_F(HubAtSea, TwoTapsMakeAnotherShipTheFlagship) {
    Captain& me = GameUI::Me();
    ASSERT_GE(me.ships.size(), 2u);
    const ShipPtr second = me.ships[1];
    // The helm view makes the change; here it only swaps the two ships.
    HelmView3D::MakeFlagshipFromHub.Connect([](Captain& captain, int ship) {
        std::swap(captain.ships.front(), captain.ships[size_t(ship)]);
        return true;
    });
    const AtScopeExit unhook([] { HelmView3D::MakeFlagshipFromHub.Disconnect(); });
    // Index 1 opens the escort. The first tap on her card only arms the change, so the order of
    // the ships must stay as it was.
    OpenInfoNow(TabShip, 1, false);
    engine.Frame();
    ASSERT_TRUE(TapOnSomePage("Make flagship"));
    EXPECT_EQ(me.ships[1], second);
    // Five seconds on, the card has forgotten the first tap, and a tap only arms it again.
    Wait(5);
    EXPECT_TRUE(Shows("Make flagship"));
    ASSERT_TRUE(engine.Tap("Make flagship"));
    EXPECT_EQ(me.ships[1], second);
    // Three seconds is still within the time for the second tap, while the five above were past
    // it.
    Wait(3);
    ASSERT_TRUE(engine.Tap("Tap again to confirm"));
    EXPECT_EQ(me.ships.front(), second);
    // The selection follows the ship, not the slot: once swapped to the front she is f0.
    EXPECT_EQ(hub.shipSel, "f0");
    EXPECT_TRUE(Shows(second->name + " is your flagship now."));
}

TEST_F(HubAtSea, InPortAPickedCaptainTakesCommandOfTheShip) {
    Captain& me = GameUI::Me();
    ASSERT_GE(me.ships.size(), 2u);
    auto newcomer = std::make_shared<Person>();
    newcomer->id = "cap_newcomer";
    newcomer->name = "Rui Newcomer";
    me.manor.push_back(newcomer);
    DockOffline();
    OpenInfoNow(TabShip, 1, false);
    engine.Frame();
    // Candidates are listed only after picking has begun, so the name must be absent here for the
    // later taps to prove anything.
    EXPECT_FALSE(Shows("Rui Newcomer"));
    // The card's wording depends on whether the ship already has a captain, so the test asks for
    // the state it finds.
    const std::string title = CapOfShip(1) ? "Change captain" : "Assign a captain";
    ASSERT_TRUE(TapOnSomePage(title));
    ASSERT_TRUE(TapOnSomePage("Rui Newcomer"));
    EXPECT_EQ(CapOfShip(1), newcomer);
    EXPECT_FALSE(hub.capPickShip);
}

// The player's career in figures; and for a captain of his, what his skills may grow to.
TEST_F(HubAtSea, TheCareerCardMeasuresTheRankAndNamesWhatEachCaptainMayBecome) {
    Remote::On = false;
    Captain& me = GameUI::Me();
    // These add up to 350. The next rank asks for 700, which leaves the 350 to go expected below.
    me.fameTrade = 200;
    me.fameCombat = 100;
    me.fameExplore = 50;
    me.guildRank = {7, -1, 2};
    me.debt = 1000;
    // The card shows debt and interest as one sum, 1000 + 50 = 1050.
    me.debtInterest = 50;
    OpenMenuNow();
    Push(W::Career, "p");
    const std::string next(Career::RankNames[3]);
    EXPECT_TRUE(ShowsOnSomePage("Rank: " + std::string(Career::RankNames[2]) + " (" +
                                std::string(Career::StageNames[0]) + ")"));
    EXPECT_TRUE(ShowsOnSomePage("Fame 350 · next: " + next + " at 700 (350 to go)"));
    EXPECT_TRUE(ShowsOnSomePage("Trade 200 · Combat 100 · Exploration 50"));
    // Ranks past either end of the table read as its ends.
    EXPECT_TRUE(ShowsOnSomePage(
        "Trade: Grand Master · Military: Novice · Explorers: Journeyman\nBank debt 1050 gold: "
        "the palace is closed to you"));

    ASSERT_FALSE(me.captains.empty());
    Skills& navigator = me.captains.front()->sk;
    // The shifts bind before the bar, so this joins two skill bits into one mask. Level 0 in the
    // encoding is shown on the card as "Level 1 of 3".
    navigator.cap = Skills::Encode(0, 1 << int(Skill::Navigation) | 1 << int(Skill::Lookout));
    Push(W::Career, "c0");
    EXPECT_TRUE(ShowsOnSomePage("Specialist: Navigator (Seamanship)"));
    EXPECT_TRUE(ShowsOnSomePage("Level 1 of 3 · the other skills stop at 60"));
    EXPECT_TRUE(ShowsOnSomePage("Navigation 90 · Lookout 90"));
    // A plain number carries no speciality, so the same page must fall back to the common limit.
    navigator.cap = 100;
    engine.Frame();
    EXPECT_TRUE(ShowsOnSomePage("Every skill can grow to 100"));
}

// A good runs out of the hold when its count does; one still carried says where it was bought.
TEST_F(HubAtSea, TheCargoPageListsOnlyWhatTheHoldCarries) {
    Remote::On = false;
    Captain& me = GameUI::Me();
    me.cargo.clear();
    // An entry with a count of zero stays in the map, and the page must treat it as if it were not
    // there.
    me.cargo["fish"] = 0;
    OpenMenuNow();
    OpenSecNow(SecCargo, -1, false);
    engine.Frame();
    EXPECT_TRUE(Shows("The hold is empty"));
    me.cargo["fish"] = 12;
    me.cargoFrom["fish"] = "lisboa";
    engine.Frame();
    EXPECT_TRUE(Shows(GoodName("fish") + "  x12"));
    EXPECT_TRUE(Shows("From " + PortName("lisboa")));
    ASSERT_TRUE(engine.Tap(GoodName("fish") + "  x12"));
    engine.Frame();
    EXPECT_TRUE(Shows("In the hold: 12\nBought in: " + PortName("lisboa")));
}

// At sea the Fleet tile warns of short stores; in port only a battered ship that still floats does.
TEST_F(HubAtSea, TheFleetAlertWeighsTheStoresOnlyAtSea) {
    Captain& me = GameUI::Me();
    ASSERT_GE(me.ships.size(), 2u);
    Ship& escort = *me.ships[1];
    SetSupplies(me, 10);
    // Required before going on: an alert already raised by something else would make the checks
    // below meaningless.
    ASSERT_FALSE(FleetAlert());
    SetSupplies(me, 2);
    EXPECT_TRUE(FleetAlert()) << "two days of stores at sea";
    DockOffline();
    EXPECT_FALSE(FleetAlert()) << "two days of stores in port";
    escort.hull = 0.3f;
    EXPECT_TRUE(FleetAlert()) << "a ship at 30% in port";
    // The hull stays at 0.3, so only the wreck mark can silence the alert.
    escort.wrecked = true;
    EXPECT_FALSE(FleetAlert()) << "a wreck is past mending";

    // The Quests tile counts the jobs taken.
    for (int i = 0; i < 3; ++i)
        me.jobs.push_back(std::make_shared<QJob>());
    OpenMenuNow();
    engine.Frame();
    EXPECT_TRUE(Shows("3"));
}

// Whichever window of the port lay under the Hub, leaving the Hub at its right-hand control takes
// the player back to the city, with the stack's header or without it.
TEST_F(HubAtSea, LeavingTheHubInPortClosesEveryKindOfPortWindow) {
    DockOffline();
    const std::string shipClass = GameUI::Me().ships.front()->cls;
    // Each kind of window is kept in a different variable, so leaving the Hub has to clear all
    // three. The checks at the end of a round also ensure that the next one starts with none open.
    const std::pair<std::string_view, std::function<void()>> windows[] = {
        {"a building", [] { GameUI::bld = GameUI::Bld::Market; }},
        {"a ship on view", [&] { GameUI::viewShip = shipClass; }},
        {"a window of the preview", [] { GameUI::psStack.push_back({}); }},
    };
    const AtScopeExit restore([] { NavStackV2 = true; });
    for (const bool stack : {true, false}) {
        NavStackV2 = stack;
        for (const auto& [what, open] : windows) {
            open();
            ASSERT_TRUE(GameUI::PortWindowActive()) << what;
            OpenMenuNow();
            engine.Frame();
            const float k = K();
            // The mirror of the Back control, measured from the right edge of the screen.
            engine.Tap(Vec2{float(Screen::Width()) - 2 * k - 4.5f * k, 1.5f * k + 4.5f * k});
            engine.Frame();
            EXPECT_FALSE(Open) << what << (stack ? "" : ", classic header");
            EXPECT_FALSE(GameUI::PortWindowActive()) << what << (stack ? "" : ", classic header");
        }
    }
}

// The admiral's two lines of potential under a tall icon ran off a wide screen's foot.
TEST_F(HubAtSea, ASkillCardsHeadStaysOnItsTile) {
    OpenSecNow(SecCaptain, -1, false);
    // The id joins a captain and a skill number with a colon: the player's skill 0.
    Push(W::SkillCard, "p:0");
    engine.Frame();
    ASSERT_TRUE(Shows("Potential: "));
    EXPECT_EQ(LayoutFaults("hub_skill_card"), "");
}

TEST(HubPortrait, ASummaryThatNeedsASecondPageOfCardsKeepsClearOfThePager) {
    HubScreen rig(720, 1280);
    // Declared after the rig, so the Hub is closed while the rig still exists.
    const AtScopeExit close([] { CloseAll(); });
    // Three ships and the formation's card fill one page until the long summary takes its room.
    Captain& me = GameUI::Me();
    ASSERT_FALSE(me.ships.empty());
    while (me.ships.size() < 3)
        me.ships.push_back(std::make_shared<Ship>(*me.ships.front()));
    OpenSecNow(SecFormation, -1, false);
    rig.engine.Frame();
    // Makes sure that a pager is there at all; with a single page of cards the layout check would
    // not test the clearance.
    ASSERT_TRUE(rig.Shows("1/2"));
    EXPECT_EQ(rig.LayoutFaults("hub_formation", "Formation · " + me.name), "");
}

}  // namespace
}  // namespace Korvane::Hub
