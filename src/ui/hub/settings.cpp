/*
 * Draws the Hub's settings page, where a card is a function that gets a rectangle and both paints
 * itself and answers taps in the same call. ITabSettings picks the cards that apply and hands them
 * to IPage. The cards keep no copy of a setting: they read it from its owner on a pass and write a
 * tap straight back, so a change shows when the card is next drawn. What lasts between passes is
 * the slider under the finger, in hub.sldId, and the typed promo code. ToggleCard, Card2x2 and
 * VolCard hold the layouts that several cards share.
 */
#include "ui/kit/settings.h"
#include "audio/music/music_player.h"
#include "audio/sea/sea_audio.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/widgets.h"
#include "engine/platform/device.h"
#include "map/ports/map_names.h"
#include "online/signin/sign_in.h"
#include "render/sky/weather_view.h"
#include "stage/directors.h"
#include "stage/sea_tools.h"
#include "ui/game/shortcuts.h"
#include "ui/hub/hub.h"
#include "ui/hub/pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Korvane::Hub {
namespace {

// The layout every settings card shares, in K().
constexpr float InsetK = 1.2f;
constexpr float TitleTopK = 0.8f;
constexpr float TitleHK = 4.2f;
constexpr float TitlePxK = 3.6f;
// The title line ends at 0.8 + 4.2 = 5.0, which leaves 0.4 before the first row. That row ends at
// 10.2, and a second one, a gap further down, runs from 11.0 to 15.8.
constexpr float RowTopK = 5.4f;
constexpr float RowHK = 4.8f;
constexpr float RowPxK = 3.2f;
constexpr float GapK = 0.8f;
constexpr float StatusPxK = 2.6f;
// Below this a level that is unmuted comes back at its card's own level.
constexpr float AudibleLevel = 0.02f;
// Dragged levels are whole hundredths, so of those just 0 falls under this limit; 0.01 still
// counts as sound.
constexpr float SilentLevel = 0.005f;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for a negative char other than EOF, and bytes
    // above 127 are negative where char is signed.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Rounds to whole percents, so the stored level agrees with the figure on the card: 0.637 becomes
// 63.7, then 64, then 0.64.
float Hundredths(float level) {
    return std::nearbyint(level * 100) / 100;
}

}  // namespace

// Draws a card's title and returns the y where it ends, which is at least the bottom of the
// standard title line. The text first shrinks to fit its share of the card's width, and wraps if
// the smallest size is still too wide. Callers with content below can use the result to move it
// down.
float CardTitleLine(const Rect& r, std::string_view title, float widthShare) {
    const float k = K();
    const float width = (r.width - 2 * InsetK * k) * widthShare;
    float px = TitlePxK * k;
    // Steps down by 0.2 from 3.6 to about 2.4, in K(). The lower limit keeps the title readable
    // and ends the loop for a text that would not fit at any size.
    while (px > 2.4f * k && WK(title, px, true) > width)
        px -= 0.2f * k;
    const Rect line{r.x + InsetK * k, r.y + TitleTopK * k, width, TitleHK * k};
    // The loop ends either on a fit or on the lower limit, so the width is measured again to tell
    // the two apart.
    if (WK(title, px, true) <= width) {
        TK(title, Anchor::MiddleLeft, true, false, line, px, Colors::White);
        return line.Bottom();
    }
    // Its lines run down from the top of the title line, not out over the card's edge.
    const float height = HK(title, px, width, true);
    TK(title, Anchor::UpperLeft, true, true, {line.x, line.y, width, height}, px, Colors::White);
    // A wrapped title may still be lower than the standard line, so the larger bottom is returned
    // and rows below do not creep up.
    return std::max(line.Bottom(), line.y + height);
}

namespace {

// One button shows the present state, and a tap passes the opposite to set. The card stores
// nothing, so the caller must pass a freshly read value on each pass.
void ToggleCard(const Rect& r, std::string_view title, bool on, void (*set)(bool)) {
    const float k = K();
    CardTitleLine(r, title);
    const Rect button{r.x + InsetK * k, r.y + RowTopK * k, r.width - 2 * InsetK * k, RowHK * k};
    if (Btn(button, on ? "On" : "Off", on ? iGold : iBlue, RowPxK * k)) set(!on);
}

void SetShadows(bool on) {
    WeatherView::Shadows = on;
}

// The order carries meaning: index 0 is off and 1 is on. The cards that use it test i == 1 in
// their callbacks and pass on ? 1 : 0 as the current choice.
constexpr std::array<std::string_view, 2> OffOn{"Off", "On"};

}  // namespace

// Lays out up to four choices, two to a row, with the current one in gold. Options past the fourth
// are not drawn, and a current index outside the list leaves them all blue. Tapping the choice
// already in force calls chosen again, so the callback must bear repeats.
void Card2x2(const Rect& r, std::string_view title, const std::vector<std::string_view>& options,
             int current, const std::function<void(int)>& chosen) {
    const float k = K();
    // A title that takes more than its line pushes the choices down by as much.
    const float top =
        std::max(r.y + RowTopK * k, CardTitleLine(r, title) + (RowTopK - TitleTopK - TitleHK) * k);
    const float inner = r.width - 2 * InsetK * k;
    const float cellW = (inner - GapK * k) / 2;
    for (int i = 0; i < int(options.size()) && i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so option 3 stands at the right
        // of the second row, 5.6 K() below the first.
        const Rect cell{r.x + InsetK * k + float(i % 2) * (cellW + GapK * k),
                        top + float(i / 2) * (RowHK + GapK) * k, cellW, RowHK * k};
        if (Btn(cell, options[size_t(i)], i == current ? iGold : iBlue, RowPxK * k)) chosen(i);
    }
}

// Volume slider with a mute button. The press that starts a drag stores id in hub.sldId, and until
// release that slider alone follows the pointer. live runs on the press and on each drag step,
// save once at the end. Ids must differ between sliders on the page, or two of them would move
// together.
void VolCard(const Rect& r, int id, std::string_view title, float level, bool muted,
             const std::function<void(float)>& live, const std::function<void()>& save,
             const std::function<void()>& toggleMute) {
    const float k = K();
    const float left = r.x + InsetK * k;
    const float inner = r.width - 2 * InsetK * k;
    // The width leaves room for the mute button, 11 wide, and a gap. The height fills the card
    // below the title but stays at least 5.5, so there is enough to grab.
    const Rect track{left, r.y + 5.2f * k, inner - 11 * k - GapK * k,
                     std::max(5.5f * k, r.height - 5.6f * k)};
    // The bar is set in by 1.6 on both sides of the track, so a finger can go past either end and
    // still be on the track: 0 and 100% are easy to reach. The minimum width of 1 keeps the
    // division below from dividing by zero.
    const float barLeft = track.x + 1.6f * k;
    const float barW = std::max(1.0f, track.width - 3.2f * k);

    const GuiEvent event = Gui::Event();
    // A press is taken just when no slider holds the pointer. Later steps do not test the track
    // again, so a drag goes on when the finger slides off it.
    if (event.type == GuiEvent::Type::Press && hub.sldId < 0 && track.Contains(event.position)) {
        hub.sldId = id;
    }
    // A muted slider is drawn at zero while its level stays untouched with the caller.
    float shown = muted ? 0 : level;
    bool silent = muted;
    if (hub.sldId == id) {
        if (event.type == GuiEvent::Type::Press || event.type == GuiEvent::Type::Drag) {
            // With barLeft 100 and barW 300, a pointer at x 200 gives 0.333, rounded to 0.33; one
            // at x 90 is clamped to 0.
            const float fraction =
                Hundredths(Clamp((event.position.x - barLeft) / barW, 0.0f, 1.0f));
            live(fraction);
            Gui::Consume();
            // level was read before live ran, so the new value is shown from here, or the knob
            // would lag one pass behind the finger.
            shown = fraction;
            silent = fraction <= SilentLevel;
        } else if (Gui::RawType() == GuiEvent::Type::Release) {
            // The slider is let go before saving, and the release counts wherever the pointer is.
            // Without this reset no slider could be grabbed again.
            hub.sldId = -1;
            save();
            Gui::Consume();
        }
    }
    shown = Clamp(shown, 0.0f, 1.0f);

    // The title keeps to three quarters of the width, since the percentage or "Off" is drawn at
    // the right end of the same line.
    CardTitleLine(r, title, 0.75f);
    const Rect titleLine{left, r.y + TitleTopK * k, inner, TitleHK * k};
    if (silent) {
        TK("Off", Anchor::MiddleRight, true, false, titleLine, TitlePxK * k,
           {0.7f, 0.75f, 0.85f, 1});
    } else {
        TK(Format("{0}%", int(std::nearbyint(shown * 100))), Anchor::MiddleRight, true, false,
           titleLine, TitlePxK * k, {1, 0.85f, 0.4f, 1});
    }
    // The bar is painted just on repaint passes, while the texts and the button are called on
    // every pass.
    if (Gui::Repainting()) {
        Fill(track, Colors::White.WithAlpha(hub.sldId == id ? 0.10f : 0.04f));
        const float cy = track.y + track.height / 2;
        const float grooveH = 1.8f * k;
        Fill({barLeft, cy - grooveH / 2, barW, grooveH}, {0, 0, 0, 0.55f});
        Fill({barLeft, cy - grooveH / 2, barW * shown, grooveH}, {0.95f, 0.75f, 0.25f, 1});
        // Half the knob's width is taken off to centre it on the end of the fill. At 0 or 100% it
        // sticks out 0.9 past the bar, within the 1.6 inset.
        const Rect knob{barLeft + barW * shown - 0.9f * k, cy - 2.2f * k, 1.8f * k, 4.4f * k};
        Fill(knob, {1, 0.92f, 0.65f, 1});
        Frame(knob, {0.3f, 0.2f, 0.05f, 0.9f}, std::max(1.0f, 0.2f * k));
    }
    const float buttonH = std::min(track.height, RowHK * k);
    const Rect mute{r.Right() - InsetK * k - 11 * k, track.y + (track.height - buttonH) / 2, 11 * k,
                    buttonH};
    if (Btn(mute, silent ? "Unmute" : "Mute", silent ? iGold : iBlue, RowPxK * k)) toggleMute();
}

void DrawWxQuality(const Rect& r) {
    static const std::function<void(int)> pick = [](int level) {
        WeatherView::SetQuality(Clamp(level, 0, 3));
    };
    // The level is clamped for the name lookup, so a stored value outside 0 to 3 cannot index past
    // the four names. The callback is static and captures nothing, so it is built once and not on
    // each pass.
    const int quality = WeatherView::Quality();
    Card2x2(r, "Weather quality: " + Lower(WeatherView::QualityNames[size_t(Clamp(quality, 0, 3))]),
            {WeatherView::QualityNames.begin(), WeatherView::QualityNames.end()}, quality, pick);
}

void DrawWxShadows(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) { SetShadows(i == 1); };
    const bool on = WeatherView::Shadows;
    // The title tells the effect and the gold button the setting. With shadows on and quality 0
    // the title reads "off on low quality" while "On" stays lit.
    const char* state = !on ? "off" : WeatherView::Quality() > 0 ? "on" : "off on low quality";
    Card2x2(r, std::string("Cloud shadows: ") + state, {OffOn.begin(), OffOn.end()}, on ? 1 : 0,
            pick);
}

void DrawWxMap(const Rect& r) {
    static const std::function<void(int)> pick = [](int i) { WeatherView::SetMapClouds(i == 1); };
    const bool on = WeatherView::MapClouds();
    Card2x2(r, std::string("Clouds on the map: ") + (on ? "on" : "off"),
            {OffOn.begin(), OffOn.end()}, on ? 1 : 0, pick);
}

void DrawFleetLabelsToggle(const Rect& r) {
    ToggleCard(r, "Fleet labels at sea", MapLabelPrefs::FleetNames(), MapLabelPrefs::SetFleetNames);
}

void DrawSfxSlider(const Rect& r) {
    static const std::function<void(float)> live = SeaAudio::SetSfxLive;
    static const std::function<void()> save = SeaAudio::SaveSfx;
    static const std::function<void()> mute = [] {
        // The state is flipped first and then read back, so the level is touched just after
        // unmuting. A level of 0.01 comes back as 0.5, and one of 0.3 is kept.
        SeaAudio::SetMuted(!SeaAudio::Muted());
        if (!SeaAudio::Muted() && SeaAudio::MasterVol() < AudibleLevel)
            SeaAudio::SetMasterVol(0.5f);
    };
    VolCard(r, 1, "Effects volume (sea, harbor, battle)", SeaAudio::MasterVol(), SeaAudio::Muted(),
            live, save, mute);
}

void DrawMusicSlider(const Rect& r) {
    static const std::function<void(float)> live = MusicPlayer::SetLive;
    static const std::function<void()> save = MusicPlayer::SaveNow;
    static const std::function<void()> mute = [] {
        MusicPlayer::SetMuted(!MusicPlayer::Muted());
        // Same rule as for the effects, but a level too low to hear returns to the music's own
        // default from GameSettings.
        if (!MusicPlayer::Muted() && MusicPlayer::Volume() < AudibleLevel) {
            MusicPlayer::SetVolume(GameSettings::MusicVolume);
        }
    };
    VolCard(r, 2, "Music volume (soundtrack)", MusicPlayer::Volume(), MusicPlayer::Muted(), live,
            save, mute);
}

// Works on SeaAudio's separate music channel, not on MusicPlayer, so the soundtrack keeps its own
// level and mute.
void DrawShantiesSlider(const Rect& r) {
    static const std::function<void(float)> live = SeaAudio::SetMusicLive;
    static const std::function<void()> save = SeaAudio::SaveMusic;
    static const std::function<void()> mute = [] {
        SeaAudio::SetMusicMuted(!SeaAudio::MusicMuted());
        if (!SeaAudio::MusicMuted() && SeaAudio::MusicVol() < AudibleLevel) {
            SeaAudio::SetMusicVol(GameSettings::ShantiesVolume);
        }
    };
    VolCard(r, 3, "Shanties volume (lute, drums, sailors' songs)", SeaAudio::MusicVol(),
            SeaAudio::MusicMuted(), live, save, mute);
}

void DrawCinemaIdle(const Rect& r) {
    ToggleCard(r, "Cinematic Camera (10s idle)", TrailerDirector::IdleOn(),
               TrailerDirector::SetIdleOn);
}

// Its title takes two lines, and so its one row of choices stands where a second row would.
void DrawVideoRecMode(const Rect& r) {
    constexpr std::array<std::string_view, 2> Modes{"Cinematic (no UI)", "UI + Taps (Let's Play)"};
    const float k = K();
    const float inner = r.width - 2 * InsetK * k;
    // The title gets the space from 0.8 down to 10.2, the end of the usual first row. The buttons
    // then start at 11.0.
    const Rect title{r.x + InsetK * k, r.y + TitleTopK * k, inner,
                     (RowTopK + RowHK - TitleTopK) * k};
    TK("Video recording: UI and taps (Let's Play) vs cinematic (no UI)", Anchor::UpperLeft, true,
       true, title, RowPxK * k, Colors::White);
    const float cellW = (inner - GapK * k) / 2;
    // The captions keep to one line, smaller on a narrow screen.
    float px = RowPxK * k;
    // Measuring the second caption is enough, as it is the longer one, and both buttons use the
    // resulting size. The limit leaves a gap on either side of the text.
    while (px > 2.2f * k && WK(Modes[1], px, true) > cellW - 2 * GapK * k)
        px -= 0.2f * k;
    const int current = TrailerDirector::LetsPlayOn() ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        const Rect cell{r.x + InsetK * k + float(i) * (cellW + GapK * k),
                        r.y + (RowTopK + RowHK + GapK) * k, cellW, RowHK * k};
        if (Btn(cell, Modes[size_t(i)], i == current ? iGold : iBlue, px)) {
            TrailerDirector::SetLetsPlayOn(i == 1);
        }
    }
}

void DrawTrailerCard(const Rect& r) {
    using namespace TrailerDirector;
    const float k = K();
    // The status names folders and files, too long for the title line: it goes under the buttons.
    CardTitleLine(r, "Video / Trailer Director");
    const float inner = r.width - 2 * InsetK * k;
    const float cellW = (inner - GapK * k) / 2;
    const auto cell = [&](int i) {
        return Rect{r.x + InsetK * k + float(i % 2) * (cellW + GapK * k),
                    r.y + RowTopK * k + float(i / 2) * (RowHK + GapK) * k, cellW, RowHK * k};
    };
    const bool recording = ClipRecorder::Recording;
    // A phone plays the plan to watch; elsewhere it is filmed, a picture a frame.
    const bool capture = !Device::IsMobile();
    const std::string_view planCaption = capture ? "Trailer + Frames" : "Play Trailer Plan";
    // The captions keep to one line, smaller on a narrow screen.
    float px = RowPxK * k;
    // px carries over from one caption to the next, so the final size suits the wider of the two,
    // down to the limit of about 2.2. The scene log captions are shorter and use the same size.
    for (const std::string_view caption : {std::string_view("Start Cinematic Now"), planCaption}) {
        while (px > 2.2f * k && WK(caption, px, true) > cellW - 2 * GapK * k)
            px -= 0.2f * k;
    }
    if (Btn(cell(0), "Start Cinematic Now", iBlue, px)) Card.startNow();
    if (Btn(cell(1), recording ? "Stop REC" : "REC Scene Log", recording ? iGold : iBlue, px)) {
        Card.recToggle();
    }
    if (Btn(cell(2), "Play Scene Log", iBlue, px)) Card.playClip();
    // Connected is tested first, so without a listener the fourth cell stays empty and playPlan is
    // not called.
    if (Card.playPlan.Connected() && Btn(cell(3), planCaption, iBlue, px)) Card.playPlan(capture);
    // Measured from the third cell, which is in the second row, so the status keeps its place
    // whether or not the plan button is drawn. It gets what is left of the card, less a gap.
    const float statusTop = cell(2).Bottom() + GapK * k;
    TK(Status, Anchor::UpperLeft, false, true,
       {r.x + InsetK * k, statusTop, inner, r.Bottom() - statusTop - GapK * k}, StatusPxK * k,
       iDim);
}

void DrawAccountLink(const Rect& r) {
    const float k = K();
    CardTitleLine(r, "Account");
    const Rect button{r.x + InsetK * k, r.y + RowTopK * k, r.width - 2 * InsetK * k, RowHK * k};
    if (Btn(button, "Account / Link", iBlue, RowPxK * k)) SignIn::OpenAccount();
}

namespace {
std::string promoInput;  // kept between passes and visits of the page
}  // namespace

// A developer's code unlocks god mode: the server checks it, or the offline code does.
void DrawPromoCard(const Rect& r) {
    constexpr int MostCodeCharacters = 32;
    constexpr float FieldShare = 0.6f;
    constexpr int LeastFieldPx = 10;
    constexpr Color Accepted{0.7f, 1, 0.7f, 1};
    constexpr Color Refused{1, 0.6f, 0.5f, 1};
    const float k = K();
    CardTitleLine(r, GodMode::Authorized ? "Promo code · God Mode active" : "Promo code");
    const float inner = r.width - 2 * InsetK * k;
    const Rect field{r.x + InsetK * k, r.y + RowTopK * k, FieldShare * (inner - GapK * k),
                     RowHK * k};
    // The text size is in whole pixels and at least 10: at K() 5 it is 15.2, rounded to 15, while
    // at K() 2 the 6 is raised to 10.
    const TextStyle style{.size = std::max(LeastFieldPx, RoundToInt(3.04f * k)),
                          .anchor = Anchor::MiddleLeft,
                          .clip = true,
                          .padding = {float(RoundToInt(GapK * k)), 2}};
    // Enter does not send it: a code goes only with a tap on the button.
    (void)Gui::TextField(field, promoInput, MostCodeCharacters, style);
    // The button takes what the field leaves. With an inner width of 100.8, the field has 60, the
    // gap 0.8 and the button 40, so both edges line up with the title.
    const float buttonLeft = field.Right() + GapK * k;
    const Rect button{buttonLeft, field.y, r.x + InsetK * k + inner - buttonLeft, field.height};
    // A text of blanks alone counts as nothing typed. Trimming serves this test alone: Redeem gets
    // the text as it was typed.
    const bool typed = !Trim(promoInput).empty();
    if (Btn(button, "Redeem", iGold, RowPxK * k, typed)) GodMode::Redeem(promoInput);
    if (GodMode::PromoMsg.empty()) return;
    TK(GodMode::PromoMsg, Anchor::MiddleLeft, false, false,
       {field.x, field.Bottom() + 0.5f * k, inner, 3.4f * k}, 2.72f * k,
       GodMode::PromoOk ? Accepted : Refused);
}

// Builds the list anew on each pass, so a card comes or goes as soon as its condition changes. The
// order of the calls is the order in which the cards reach IPage.
void ITabSettings(const Rect& body) {
    std::vector<ICardE> cards;
    const auto add = [&cards](void (*draw)(const Rect&)) { cards.push_back(Drawn(draw)); };
    add(DrawWxQuality);
    add(DrawWxShadows);
    add(DrawWxMap);
    add(DrawCinemaIdle);
    add(DrawFleetLabelsToggle);
    add(DrawVideoRecMode);
    // With SeaAudio off, all three sliders are left out, the soundtrack's included, though that
    // one is driven by MusicPlayer.
    if (SeaAudio::On) add(DrawSfxSlider);
    if (SeaAudio::On && MusicPlayer::Enabled) add(DrawMusicSlider);
    if (SeaAudio::On && SeaAudio::MusicOn) add(DrawShantiesSlider);
    add(DrawAccountLink);
    // The director's own card, for whoever runs the game as a developer.
    if (GameUI::DevelopmentKeys) add(DrawTrailerCard);
    if (GodMode::Enabled) add(DrawPromoCard);
    IPage(body, "Picture and sound settings", cards);
}

}  // namespace Korvane::Hub
