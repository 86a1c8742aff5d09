// The player's standing with each crown and what the crown of the port he lies in will do for him;
// and the wind and sea where his fleet is. Both are drawn afresh in every pass from the world.
#include "audio/music/music_player.h"
#include "audio/sea/sea_audio.h"
#include "core/format.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "model/weather_net.h"
#include "model/wind.h"
#include "navigation/sea.h"
#include "online/actions.h"
#include "online/remote.h"
#include "render/sky/weather_view.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"
#include "simulation/core/zone_notices.h"
#include "simulation/player/allegiance.h"
#include "simulation/player/capitals.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/patents.h"
#include "simulation/shipping/crown_patrols.h"
#include "ui/game/view_state.h"
#include "ui/hub/classic.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Hub {
namespace {

constexpr Color PatentCard{0.14f, 0.24f, 0.2f, 0.97f};
constexpr Color HuntedCard{0.28f, 0.12f, 0.12f, 0.97f};
constexpr Color CardColor{0.10f, 0.14f, 0.22f, 0.95f};
constexpr Color GiveBack{0.5f, 0.25f, 0.2f, 1};
constexpr Color ActionColor{0.45f, 0.35f, 0.12f, 1};
constexpr Color StatusColor{1, 0.6f, 0.4f, 1};

// The crown's action labels in pixels, at three quarters of the windows' point size and so below
// their least. At that least (13 units, 50 px on a 720 x 1280 phone) "Swear allegiance · fee 3000
// (fame and standing reset)" takes three lines, 174 px, in a 36-unit button of 138 px; at this
// size two lines, 74 px. Every other text of these pages keeps the windows' own size.
float ActionPx(float size) {
    return size * Un() * 0.75f;
}

// The height of a wrapped text's box: `least`, or what its lines take when that is more, as they do
// on a narrow screen at the windows' least size.
float TallestOf(std::string_view text, float px, float width, float least, bool bold = false) {
    return std::max(least, HK(text, px, width, bold));
}

// A text wrapped at the windows' size, in a box `least` high or as tall as its lines, with its
// lines centred in the box as the single lines of a wide screen are. Returns the box's height.
float Wrapped(std::string_view text, const Rect& area, float size, bool bold, const Color& color) {
    const float px = Pt(size);
    const Rect box{area.x, area.y, area.width, TallestOf(text, px, area.width, area.height, bold)};
    TK(text, Anchor::MiddleLeft, bold, true, box, px, color);
    return box.height;
}

std::string Signed(float rep) {
    const int r = int(std::lround(rep));
    return r > 0 ? "+" + std::to_string(r) : std::to_string(r);
}

}  // namespace

std::vector<CrownRow> CrownRows(std::string_view nation) {
    WorldSim& sim = GameUI::Sim();
    const Captain& me = P();
    const PortData* port = GameUI::DockedPort();
    std::vector<CrownRow> rows;
    if (!port) return rows;
    const std::string n(nation);
    const bool mine = n == me.culture;
    const bool capital = port->type == PortType::Capital;
    const bool freeElsewhere = port->free && port->owner != n;
    if (NeedsAtonement(sim, me, n) && (port->owner == n || freeElsewhere)) {
        const int fine = SurrenderFine(sim, me, n) * (freeElsewhere ? 3 : 2) / 2;
        rows.push_back({"Surrender to the governor · fine " + std::to_string(fine), me.gold >= fine,
                        [n] { return Actions::Surrender(n); }});
    }
    const bool letters = HasLetters(sim, me);
    if (capital && port->owner == n && !mine) {
        if (CanSwitchLight(me)) {
            const int fee = SwitchFee(me);
            rows.push_back(
                {"Swear allegiance · fee " + std::to_string(fee) + " (fame and standing reset)",
                 me.gold >= fee, [n] { return Actions::SwitchNation(n, SwitchPaid); }});
        }
        if (letters && me.switchTo == n) {
            rows.push_back({"Deliver the letters (free allegiance)", true,
                            [n] { return Actions::SwitchNation(n, SwitchByLetters); }});
        }
        if (me.title == Title::Viceroy) {
            rows.push_back({"Betray the crown · fee " + std::to_string(ViceroyBetrayalFee),
                            me.gold >= ViceroyBetrayalFee,
                            [n] { return Actions::SwitchNation(n, SwitchByBetrayal); }});
        }
    }
    if (capital && port->owner == me.culture && !mine && CanSwitchLight(me) &&
        !(letters && me.switchTo == n)) {
        rows.push_back({"Take sealed letters to " + NationLabel(n) + " (free allegiance later)",
                        true, [n] { return Actions::TakeLetters(n); }});
    }
    if (capital && !port->owner.empty() && port->owner != n && !PatentActive(sim, me)) {
        const int price = PatentPrice(me);
        rows.push_back({"Privateer patent of " + NationLabel(port->owner) + " against " +
                            NationLabel(n) + " · " + std::to_string(price),
                        me.gold >= price, [n] { return Actions::BuyPatent(n); }});
    }
    return rows;
}

std::string CrownStatus(std::string_view nation) {
    WorldSim& sim = GameUI::Sim();
    const Captain& me = P();
    const float rep = me.Rep(nation);
    if (Access::Wanted(me, nation, sim.clock)) {
        return "WANTED for a grave crime: " +
               Format("{0:0.0}", Access::WantedLeftHours(me, nation, sim.clock)) +
               " h left (standing cannot improve)";
    }
    if (Hunted(sim, me, nation)) return "The nation hunts you: patrols are sent after you";
    if (Access::Fined(me, nation, sim.clock)) return "Attack penalty: its ports are closed to you";
    if (rep < -50) return "Its ports are closed to you";
    if (rep < -20) return "Recovers on its own up to -20";
    return "";
}

namespace {

// The patent's card over the nations; returns its height. Its two lines may wrap, and the button
// moves down by what they grew.
float PatentCardAt(float y, float w) {
    WorldSim& sim = GameUI::Sim();
    const Captain& me = P();
    const float u = Un();
    const float textWidth = w - 20 * u;
    const std::string grant = "Privateer patent of " + NationLabel(me.patent);
    const std::string terms = "You may attack ships of " + NationLabel(me.patentEnemy) + " · " +
                              Format("{0:0.0}", PatentLeftHours(sim, me)) + " h left";
    const float grown = TallestOf(grant, Pt(12), textWidth, 20 * u, true) - 20 * u +
                        TallestOf(terms, Pt(11), textWidth, 20 * u) - 20 * u;
    const float h = 96 * u + grown;
    Fill({0, y, w, h}, PatentCard);
    const float grantH = Wrapped(grant, {10 * u, y + 4 * u, textWidth, 20 * u}, 12, true, iHead);
    Wrapped(terms, {10 * u, y + 6 * u + grantH, textWidth, 20 * u}, 11, false, Colors::White);
    // No wider than the card, which a portrait phone makes narrower than the button.
    const float giveBackWidth = std::min(180 * u, textWidth);
    if (Btn({10 * u, y + 52 * u + grown, giveBackWidth, 36 * u}, "Give the patent back", GiveBack,
            Pt(11)))
        Do(Actions::CancelPatent());
    return h;
}

// One nation's card: flag, heading, standing bar, status line and what its crown offers here;
// returns its height. The heading and the status line may wrap, and what lies below each moves
// down by what it grew.
float NationCardAt(std::string_view n, float y, float w) {
    WorldSim& sim = GameUI::Sim();
    const Captain& me = P();
    const float u = Un();
    const float rep = me.Rep(n);
    const bool mine = n == me.culture;
    const std::vector<CrownRow> rows = CrownRows(n);
    const std::string heading = NationLabel(n) + (mine ? " (your nation)" : "") + ": " +
                                Access::TierName(rep) + "  (" + Signed(rep) + ")";
    const std::string status = CrownStatus(n);
    const float textX = 58 * u;
    const float textWidth = w - 66 * u;
    const float headingGrew = TallestOf(heading, Pt(12), textWidth, 24 * u, true) - 24 * u;
    const float statusGrew =
        status.empty() ? 0 : TallestOf(status, Pt(10), textWidth, 22 * u) - 22 * u;
    const float h = 76 * u + 42 * u * float(rows.size()) + headingGrew + statusGrew;

    Fill({0, y, w, h}, Hunted(sim, me, n) ? HuntedCard : CardColor);
    Fill({8 * u, y + 10 * u, 40 * u, 40 * u}, FlagOf(n));
    Wrapped(heading, {textX, y + 4 * u, textWidth, 24 * u}, 12, true, Colors::White);
    const Rect track{textX, y + 32 * u + headingGrew, w - 70 * u, 8 * u};
    Fill(track, {0, 0, 0, 0.5f});
    const float share = std::clamp((rep + 100) / 200, 0.0f, 1.0f);
    if (share > 0) {
        Fill({track.x, track.y, track.width * share, track.height},
             rep < 0 ? Color{0.85f, 0.3f, 0.25f, 1} : Color{0.35f, 0.75f, 0.45f, 1});
    }
    Fill({track.x + track.width / 2 - 1, track.y - 3 * u, 2, track.height + 6 * u},
         {1, 1, 1, 0.5f});
    if (!status.empty())
        Wrapped(status, {textX, track.y + 14 * u, textWidth, 22 * u}, 10, false, StatusColor);
    float by = y + 74 * u + headingGrew + statusGrew;
    for (const CrownRow& row : rows) {
        if (Btn({10 * u, by, w - 20 * u, 36 * u}, row.label, ActionColor, ActionPx(11),
                row.enabled))
            Do(row.act());
        by += 42 * u;
    }
    return h;
}

}  // namespace

// Positions inside the list start at its own left edge.
void WinCrown(const Rect& body) {
    WorldSim& sim = GameUI::Sim();
    const Captain& me = P();
    const float u = Un();
    const float w = body.width;
    float y = BeginList("crown", body);
    if (!me.patent.empty() && PatentActive(sim, me)) y += PatentCardAt(y, w) + 6 * u;
    if (!me.switchTo.empty() && HasLetters(sim, me)) {
        const std::string letters = "You carry sealed letters to " + NationLabel(me.switchTo) +
                                    ": deliver them at its capital.";
        const Rect area{0, y, w, TallestOf(letters, Pt(11), w, 24 * u)};
        TK(letters, Anchor::UpperLeft, false, true, area, Pt(11), iHead);
        y += area.height + 6 * u;
    }
    for (std::string_view n : CrownNations)
        y += NationCardAt(n, y, w) + 6 * u;
    constexpr std::string_view Footer =
        "Surrender in a port of the nation (or a free port: dearer). Patents and allegiance are "
        "handled in a capital. Wanted lasts 24 real hours.";
    const Rect footer{0, y, w, TallestOf(Footer, Pt(10), w, 70 * u)};
    TK(Footer, Anchor::UpperLeft, false, true, footer, Pt(10), {1, 1, 1, 0.6f});
    EndList("crown", footer.Bottom() + 4 * u);
}

std::string WindLine() {
    const WindSample wind = WeatherView::WindAt(P().pos);
    return "Wind: " + Wind::Describe(wind.from, wind.strength);
}

std::string SeaLine() {
    return "Sea: " + Sea::Describe(WeatherView::SeaAt(P().pos));
}

void WinWind(const Rect& body) {
    const float u = Un();
    const float windH =
        Wrapped(WindLine(), {body.x, body.y, body.width, 26 * u}, 13, true, Colors::White);
    const float seaY = body.y + windH + 4 * u;
    const float seaH =
        Wrapped(SeaLine(), {body.x, seaY, body.width, 26 * u}, 13, true, Colors::White);
    TK(ZoneText(GameUI::Sim(), P().pos), Anchor::UpperLeft, false, true,
       {body.x, seaY + seaH + 8 * u, body.width, 60 * u}, Pt(12), {1, 1, 1, 0.8f});
}

void ITabMore(const Rect& body) {
    const Captain& me = P();
    const PortData* port = GameUI::DockedPort();
    std::vector<ICardE> cards;
    const std::vector<std::string> hunting = HuntingNations(GameUI::Sim(), me);
    std::string hunted;
    for (const std::string& n : hunting)
        hunted += (hunted.empty() ? "" : ", ") + NationLabel(n);
    cards.push_back(E(
        "Nations and the Crown",
        CrownAlert() ? "Hunted by " + hunted : std::string("Standing, wanted, patent, allegiance"),
        nullptr, [] { OpenW(W::Crown); },
        CrownAlert() ? std::optional(Color{1, 0.4f, 0.3f, 0.9f}) : std::nullopt));
    cards.push_back(
        E("Wind and sea", WindLine() + "\n" + SeaLine(), nullptr, [] { OpenW(W::Wind); }));
    if (Remote::On && WeatherNet::HaveWl) cards.push_back(Drawn(DrawStormRule));
    const auto add = [&cards](void (*draw)(const Rect&)) { cards.push_back(Drawn(draw)); };
    add(DrawWxQuality);
    if (SeaAudio::On) add(DrawSfxSlider);
    if (SeaAudio::On && MusicPlayer::Enabled) add(DrawMusicSlider);
    if (SeaAudio::On && SeaAudio::MusicOn) add(DrawShantiesSlider);
    add(DrawWxShadows);
    add(DrawWxMap);
    AddTestCards(cards);
    IPage(body, port ? "In " + PortName(me.dockedPort) : std::string("At sea"), cards);
}

}  // namespace Korvane::Hub
