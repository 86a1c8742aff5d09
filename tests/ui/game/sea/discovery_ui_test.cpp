/*
 * Plays the discovery windows at sea: the logbook and the album behind it, a card window, the
 * lookout's medals and a landing told in pages. A test builds a SeaRig, puts cards, log entries, a
 * sighting or a job in place by hand, draws a frame, then taps captions or looks up where texts
 * were drawn. The rig must come first, because the data belongs to the world it enters. Where the
 * layout matters, the test runs on a wide and an upright screen.
 */
#include "ui/game/sea/discovery_ui.h"
#include "engine/gui/drawn_texts.h"
#include "online/quests.h"
#include "quests/jobs.h"
#include "sea_rig.h"
#include "ui/game/modal.h"
#include "ui/game/sea/discovery_album.h"
#include "ui/game/sea/discovery_windows.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/kit/glass.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

DiscCard CardNamed(const std::string& name, int rank) {
    DiscCard card;
    card.id = card.name = name;
    card.rank = rank;
    card.fromLog = true;
    return card;
}

TEST(DiscoveryWindows, TheLogbookLeadsToTheAlbumWhichCoversTheHud) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        const std::string shape = size.x > size.y ? "" : "_portrait";
        Me().cards = {CardNamed("Cape St Vincent", 0), CardNamed("The Peak of Tenerife", 3)};
        // The log is filled to its page limit with copies of one card, enough for the window to
        // list some and sum up the rest in a closing line.
        Quests::Mine().logNew.assign(QuestState::LogbookPages, Me().cards.front());
        rig.engine.Frame();

        ASSERT_TRUE(rig.engine.Tap("Logbook: 20 new entries"));
        EXPECT_TRUE(rig.Shows("… and "));
        rig.engine.SavePicture("logbook" + shape);
        ASSERT_TRUE(rig.engine.Tap("Open the collection"));
        // Going on to the collection counts as having read the log, so its new entries are gone
        // while the album is still open.
        EXPECT_TRUE(Quests::Mine().logNew.empty());
        rig.engine.SavePicture("album" + shape);

        ASSERT_TRUE(rig.engine.Tap("The Peak of Tenerife"));
        EXPECT_TRUE(rig.Shows("Not shown yet: can serve a Crown title quest."));
        rig.engine.SavePicture("album_card" + shape);
        rig.engine.Tap("Back");  // it lies over the minimap
        EXPECT_TRUE(DiscoveryUI::AlbumOpen());
        // The first Back closed only the card; this one closes the album under it.
        rig.engine.Tap("Back");
        EXPECT_FALSE(DiscoveryUI::AlbumOpen());
        EXPECT_FALSE(Modal());
    }
}

// The logbook's button waits below the sea's notices: what the sea does to the fleet stays in
// sight, and the autopilot can still be stopped.
TEST(DiscoveryWindows, TheLogbookButtonLeavesTheNoticesAtTheTopInSight) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        // The route sets the autopilot going and the storm brings its own notice, so that both
        // stand at the top, where the button must not cover them.
        MySeat().fleet.StartRoute({Me().pos, Me().pos + Vec2(300, 0)});
        WeatherNet::ApplyWl({.waveHeight = 5.2f, .flags = WeatherNet::InStorm, .waveRatio = 0.9f});
        Me().cards = {CardNamed("Cape St Vincent", 0)};
        Quests::Mine().logNew = Me().cards;
        rig.engine.Frame(2);

        const std::optional<DrawnText> rough = Gui::FindText("Rough sea, waves 5.2 m");
        ASSERT_TRUE(rough && rig.Shows("Logbook: 1 new entry")) << size.x;
        EXPECT_FALSE(DiscoveryUI::Covers(rough->area.Center())) << size.x;
        rig.engine.SavePicture(size.x > size.y ? "logbook_button" : "logbook_button_portrait");
        // The tap lands where Stop is drawn, so a button lying over it would take the tap and
        // leave the autopilot running.
        ASSERT_TRUE(rig.engine.Tap("Stop"));
        EXPECT_FALSE(MySeat().fleet.Auto()) << size.x;
        EXPECT_FALSE(Modal()) << size.x;
    }
}

// A card window is as tall as its text needs, its buttons close under the text, at either size.
TEST(DiscoveryWindows, ACardWindowFitsItsText) {
    constexpr std::string_view Page =
        "A wall of grey limestone rises out of the strait: the northern Pillar of Hercules, the "
        "end of the old world.\n\nCategory: Geography · rank C\nThe card goes to your collection.";
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        DiscoveryUI::OpenModal(
            {"The Rock of Gibraltar", {std::string(Page)}, "Take the card", [] {}});
        rig.engine.Frame();
        const auto text = Gui::FindText("A wall of grey limestone");
        const auto button = Gui::FindText("Take the card");
        ASSERT_TRUE(text && button);
        // Measured from the text's lower edge to the caption's upper one: a window of fixed height
        // would leave a wide gap here after so short a page.
        EXPECT_LT(button->area.y - text->area.Bottom(), 60 * GlassUi::Dp()) << size.x;
        DiscoveryUI::CloseCardWindow();
    }
}

// An explorers' step that lands the captain where his fleet lies.
void LandHere() {
    // One step at the fleet's own position makes the landing possible without sailing. It reads
    // Me().pos, so a rig must have placed the fleet before.
    const auto job = std::make_shared<QJob>();
    job->kind = Quests::Kind::Expedition;
    job->discId = "colosseum";
    job->steps.resize(1);
    job->steps[0].kind = Quests::StepKind::Land;
    job->steps[0].at = Me().pos;
    Me().jobs.push_back(job);
}

// The lookout's medals, the spyglass over its line and the landing below them, stand down the
// right edge and end above what the HUD has below them there: a galley's oar button, or the sail's
// step name.
TEST(DiscoveryWindows, TheLookoutsMedalsEndAboveTheControlsBelowThem) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        for (const auto& [ship, below] :
             {std::pair("galley", ""), std::pair("caravel", "Anchor")}) {
            SeaRig rig(size.x, size.y);
            Me().ships = {ShipOfClass(ship)};
            Quests::Mine().sight = Discovery::Point{.id = "cabo_sao_vicente"};
            LandHere();
            rig.engine.Frame();

            const std::optional<DrawnText> step = Gui::FindText(below);
            // The empty string marks the galley, measured against its oar button; for the caravel
            // value() throws, and so fails the test, if the step name was not drawn.
            const float foot = *below ? step.value().area.y : OarBtnG().y;
            for (const char* text : {"Lookout: something on the horizon", "Go ashore"}) {
                const std::optional<DrawnText> drawn = Gui::FindText(text);
                ASSERT_TRUE(drawn) << text;
                EXPECT_LT(drawn->area.Bottom(), foot) << text << ", " << ship << " at " << size.x;
            }
            EXPECT_EQ(rig.LayoutFaults(std::string("lookout_medals_") + ship), "");
        }
    }
}

TEST(DiscoveryWindows, GoingAshoreIsToldInThreePages) {
    SeaRig rig;
    LandHere();
    rig.engine.Frame();

    ASSERT_TRUE(rig.engine.Tap("Go ashore"));
    ASSERT_TRUE(rig.engine.Tap("Continue"));
    ASSERT_TRUE(rig.engine.Tap("Continue"));
    EXPECT_TRUE(rig.Shows("At last: The Colosseum."));
    // The third page ends the tale; with no server to report to, Done leads to the message about
    // the missing connection.
    ASSERT_TRUE(rig.engine.Tap("Done"));
    rig.engine.Frame();
    EXPECT_TRUE(rig.Shows("Not connected."));
}

}  // namespace
}  // namespace Korvane::GameUI
