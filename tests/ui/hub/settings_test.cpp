// The settings page: its choice cards and volume sliders, as a player taps and drags them, and what
// of that the next start finds again.
#include "ui/kit/settings.h"
#include "audio/music/music_player.h"
#include "audio/sea/sea_audio.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "render/sky/weather_view.h"
#include "stage/directors.h"
#include "support/hub_screen.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"

#include <gmock/gmock.h>

#include <functional>

namespace Korvane::Hub {
namespace {

class SettingsPage : public testing::Test, protected HubScreen {
protected:
    SettingsPage() {
        SeaAudio::SetMasterVol(0.7f);
        SeaAudio::SetMuted(false);
        OpenMenuNow();
        Push(W::Settings);
        engine.Frame();
    }
    ~SettingsPage() override { CloseAll(); }

    // Turns the pages of cards until the card's title shows.
    bool ShowCard(std::string_view title) {
        hub.iPage = 0;
        engine.Frame();
        for (int page = 0; page < 8 && !Shows(title); ++page) {
            ++hub.iPage;
            engine.Frame();
        }
        return Shows(title);
    }

    // As at the next start: the stored file is read again, and the sound reads its levels anew.
    static void Restart() {
        const Path profile = Folders::Profile();
        {
            const TempFolder elsewhere;
            Folders::UseProfile(elsewhere.Root());
            Preferences::Has("any");
        }
        Folders::UseProfile(profile);
        SeaAudio::ForgetLevels();
        MusicPlayer::ForgetLevels();
    }
};

TEST_F(SettingsPage, DraggingTheEffectsToTheFarLeftMutesThemKeepsTheLevelAndHoldsAfterARestart) {
    const std::string title = "Effects volume (sea, harbor, battle)";
    ASSERT_TRUE(ShowCard(title));
    const Rect head = Gui::FindText(title)->area;
    const float k = K();
    // Inside the track, under the title; the press sets a level, the drag then goes past the left.
    const float y = head.y + head.height / 2 + 4.5f * k;
    const Vec2 from{head.x + 12 * k, y};
    engine.Drag(from, {head.x - 8 * k, y});
    engine.Frame();
    EXPECT_TRUE(SeaAudio::Muted());
    const float kept = SeaAudio::MasterVol();
    EXPECT_GT(kept, 0.005f);
    EXPECT_LT(kept, 0.7f);
    EXPECT_TRUE(Shows("Off"));
    EXPECT_TRUE(Shows("Unmute"));
    EXPECT_EQ(hub.sldId, -1);

    Restart();
    EXPECT_TRUE(SeaAudio::Muted());
    EXPECT_FLOAT_EQ(SeaAudio::MasterVol(), kept);
    ASSERT_TRUE(ShowCard(title));
    ASSERT_TRUE(engine.Tap("Unmute"));
    EXPECT_FALSE(SeaAudio::Muted());
    // The drag passed through the lowest levels on its way, so what it kept may be too quiet to
    // hear: then the effects come back at half.
    const float back = kept < 0.02f ? 0.5f : kept;
    EXPECT_FLOAT_EQ(SeaAudio::MasterVol(), back);
    EXPECT_TRUE(Shows(Format("{0}%", int(std::nearbyint(back * 100)))));
}

TEST_F(SettingsPage, UnmutingANearlySilentLevelBringsBackItsCardsOwnLevel) {
    struct Case {
        std::string title;
        std::function<void()> quiet;  // at 1 %, muted
        std::function<float()> level;
        float back;
    };
    const std::vector<Case> cases{
        {"Effects volume (sea, harbor, battle)",
         [] {
             SeaAudio::SetMasterVol(0.01f);
             SeaAudio::SetMuted(true);
         },
         SeaAudio::MasterVol, 0.5f},
        {"Music volume (soundtrack)",
         [] {
             MusicPlayer::SetVolume(0.01f);
             MusicPlayer::SetMuted(true);
         },
         MusicPlayer::Volume, GameSettings::MusicVolume},
        {"Shanties volume (lute, drums, sailors' songs)",
         [] {
             SeaAudio::SetMusicVol(0.01f);
             SeaAudio::SetMusicMuted(true);
         },
         SeaAudio::MusicVol, GameSettings::ShantiesVolume},
    };
    for (const Case& c : cases) {
        c.quiet();
        ASSERT_TRUE(ShowCard(c.title)) << c.title;
        ASSERT_TRUE(engine.Tap("Unmute")) << c.title;
        EXPECT_FLOAT_EQ(c.level(), c.back) << c.title;
        EXPECT_FALSE(Shows("Unmute")) << c.title;
    }
}

TEST_F(SettingsPage, LowWeatherQualityTurnsTheShadowsOffWhileTheirChoiceStaysOn) {
    WeatherView::SetQuality(1);
    WeatherView::Shadows = true;
    const AtScopeExit restore([] { WeatherView::SetQuality(1); });
    ASSERT_TRUE(ShowCard("Weather quality: medium"));
    ASSERT_TRUE(engine.Tap("Low"));
    EXPECT_EQ(WeatherView::Quality(), 0);
    EXPECT_EQ(Preferences::GetInt("wx_q", -1), 0);
    ASSERT_TRUE(ShowCard("Cloud shadows: off on low quality"));
    EXPECT_TRUE(WeatherView::Shadows);
    ASSERT_TRUE(engine.Tap("Off"));
    EXPECT_FALSE(WeatherView::Shadows);
    EXPECT_TRUE(Shows("Cloud shadows: off"));
    WeatherView::Shadows = true;
}

TEST_F(SettingsPage, APromoCodeGoesOnlyWithATapOnRedeemAndNeverBlank) {
    std::vector<std::string> sent;
    GodMode::Redeem.Connect([&](std::string_view code) { sent.emplace_back(code); });
    const AtScopeExit disconnect([] { GodMode::Redeem.Disconnect(); });
    ASSERT_TRUE(ShowCard("Promo code"));
    EXPECT_TRUE(engine.Tap("Redeem"));
    EXPECT_TRUE(sent.empty());

    const auto title = std::ranges::find(Gui::DrawnTexts(), "Promo code", &DrawnText::text);
    ASSERT_NE(title, Gui::DrawnTexts().end());
    // The field lies under the title's start: the title's middle is 2.9 K down, the field's 7.8.
    const Vec2 field{title->area.x + 3 * K(), title->area.Center().y + 4.9f * K()};
    engine.Tap(field);
    engine.Type("  ");
    EXPECT_TRUE(engine.Tap("Redeem"));
    EXPECT_TRUE(sent.empty());
    engine.Tap(field);
    engine.Type("SEA42");
    engine.Press(Key::Enter);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(engine.Tap("Redeem"));
    EXPECT_THAT(sent, testing::ElementsAre("  SEA42"));
}

// The mute button is 11 KK wide and its caption 3.2 KK high: "Unmute" in bold is wider than that.
TEST(SettingsPagePictures, UnmuteStandsWholeOnOneLineInItsButton) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        HubScreen rig(size.x, size.y);
        const AtScopeExit close([] {
            CloseAll();
            MusicPlayer::SetMuted(false);
        });
        MusicPlayer::SetMuted(true);
        OpenMenuNow();
        Push(W::Settings);
        rig.engine.Frame();
        for (hub.iPage = 0; hub.iPage < 8 && !rig.Shows("Music volume (soundtrack)"); ++hub.iPage)
            rig.engine.Frame();
        const auto caption = Gui::FindText("Unmute");
        ASSERT_TRUE(caption) << size.x << "x" << size.y;
        EXPECT_LE(caption->area.width, 11 * K()) << size.x << "x" << size.y;
        EXPECT_LT(caption->area.height, 1.5f * 3.2f * K()) << size.x << "x" << size.y;
    }
}

TEST(SettingsPagePictures, TheCardsFitBothShapesOfScreen) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        HubScreen rig(size.x, size.y);
        const AtScopeExit close([] { CloseAll(); });
        OpenMenuNow();
        Push(W::Settings);
        rig.engine.Frame();
        for (int page = 0; page < 4; ++page) {
            hub.iPage = page;
            rig.engine.Frame();
            EXPECT_EQ(rig.LayoutFaults(Format("hub_settings_{0}", page),
                                       "Settings · " + GameUI::Me().name),
                      "")
                << size.x << "x" << size.y << " page " << page;
        }
    }
}

}  // namespace
}  // namespace Korvane::Hub
