// The open Hub: backdrop, header with Back, Exit and Close, the page of the stack's top, and the
// toast over it.
#include "ui/hub/frame.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "engine/gui/gui.h"
#include "engine/platform/links.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "model/captain.h"
#include "model/quest_records.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/skills.h"
#include "render/ships/ship_viewer.h"
#include "simulation/core/world_sim.h"
#include "ui/game/resets.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/hub/classic.h"
#include "ui/hub/exit.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"
#include "ui/kit/settings.h"

namespace Korvane::Hub {
namespace {

// Draws the open Hub for one GUI event and handles its input in the same pass. InfoDraw settles
// the stack, copies its top frame, chooses a title, draws one of two headers, then hands the
// remaining area to the page through Dispatch and lays the toast over it. Controls act on the
// shared hub state at once, so after one has changed the stack the pass ends early rather than
// draw a page that is no longer on top. NavStackV2 picks the header, and TileMenu picks between
// the tile home and the row of tabs. Sizes are multiples of the scale k.
constexpr Color Backdrop{0.03f, 0.06f, 0.12f, 1};
constexpr Color HeaderFill{0.07f, 0.1f, 0.17f, 1};
constexpr Color BackBlue{0.16f, 0.2f, 0.28f, 0.97f};
constexpr Color CloseRed{0.5f, 0.2f, 0.18f, 0.98f};
constexpr Color ToastFill{0.1f, 0.4f, 0.25f, 0.97f};
constexpr Color ChatBlue{0.16f, 0.45f, 0.62f, 0.98f};
constexpr std::string_view ChatLinkKey = "hub_chat_link";
constexpr std::string_view TelegramUrl = "https://t.me/ellowmere";

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

Insets SafeInsets() {
    const Rect safe = Screen::SafeArea();  // y runs up
    const float w = float(Screen::Width()), h = float(Screen::Height());
    // The safe area is measured from the bottom while the GUI counts from the top, so its y is the
    // bottom inset and the top inset is what remains above it. On a screen 1000 high, a safe area
    // at y 40 with height 900 gives 40 at the bottom and 60 at the top.
    return {safe.x, h - (safe.y + safe.height), std::max(0.0f, w - safe.Right()), safe.y};
}

std::string Where() {
    const auto* port = GameUI::DockedPort();
    return port ? "in " + PortName(P().dockedPort) : "at sea";
}

void TitleBand(const Rect& band, bool divider) {
    // Bands are only painted and take no input, so other GUI events skip them.
    if (!Gui::Repainting()) return;
    if (GameUI::StyledHud) return HudStyle::Header(band, divider);
    Fill(band, HeaderFill);
}

// Gives the bottom of the header, or none when a control acted and the frame must stop.
std::optional<float> HeaderV2(const std::string& title, const Insets& in, float k) {
    const float w = float(Screen::Width());
    const float bar = 12 * k;
    // The controls are 9k high in a bar of 12k, which leaves 1.5k above and below them.
    const float b = bar - 3 * k;
    const float top = in.top + 1.5f * k;
    const float left = std::max(2 * k, in.left + 2 * k);
    const float right = std::max(2 * k, 2 * k + in.right);
    const float bw = HudStyle::Glass ? b : 14 * k;

    const Rect back{left, top, bw, b};
    // Glass buttons are square and carry an icon, the plain ones are wider and carry a letter.
    // Either way the press may change the stack, so the header gives nothing and InfoDraw stops.
    if (HudStyle::Glass ? RoundBtn(back, GlassUi::IcoBack(), GlassUi::Cream)
                        : Btn(back, "<", BackBlue, 6 * k)) {
        BackPressed();
        return std::nullopt;
    }
    const Rect close{w - right - bw, top, bw, b};
    if (HudStyle::Glass ? RoundBtn(close, GlassUi::IcoClose(), GlassUi::NoRed)
                        : Btn(close, "X", CloseRed, 5 * k)) {
        ClosePressed();
        return std::nullopt;
    }
    const float pillLeft = left + bw + 1.6f * k;
    const float pillRight = close.x - 1.6f * k;
    // The pill takes the gap between Back and Close, held to 8k..24k, and is centred on the screen
    // before being pushed clear of its neighbours. With k = 1, a width of 60, glass buttons and a
    // left inset of 10, the gap runs from 22.6 to 47.4; the centred pill would start at 18, so it
    // moves to 22.6.
    const float pillW = std::max(8 * k, std::min(24 * k, pillRight - pillLeft));
    float pillX = w / 2 - pillW / 2;
    if (pillX < pillLeft) pillX = pillLeft;
    // The left limit is applied last, so when the gap is narrower than the smallest pill, the pill
    // keeps clear of Back and runs over on the side of Close.
    if (pillX + pillW > pillRight) pillX = std::max(pillLeft, pillRight - pillW);
    // Exit raises the question and leaves the stack alone, so unlike Back and Close it lets the
    // rest of the page be drawn.
    if (ExitPill({pillX, top, pillW, b}, k)) {
        if (Top().w == W::View3D) ShipViewer::Close();
        ExitAskOpen = true;
    }

    const float titleX = left + bw + 2 * k;
    const float titleW = pillX - 2 * k - titleX;
    const float size = TitleK * k;
    // The title shares the bar if it fits on one line between Back and the pill. With k = 1, glass
    // and no insets, a width of 100 puts the pill at 38 and leaves 23 for the title; a width of 60
    // leaves 3, which is under the minimum of 6, and the title goes to a band of its own below.
    if (titleW > 6 * k && WK(title, size, true) <= titleW) {
        TK(title, Anchor::MiddleLeft, true, false, {titleX, top, titleW, b}, size, iHead);
        // InfoDraw paints the bar without a divider, because only here is it known whether the
        // header ends at the bar or goes on into a title band that draws its own.
        if (GameUI::StyledHud && Gui::Repainting()) HudStyle::Divider(in.top + bar, w);
        return in.top + bar;
    }
    const float bandW = w - left - right;
    // The height is measured at the width the text is drawn with, so a wrapped title fits, with
    // 0.8k of padding above and below. The band's bottom is returned so that the page starts
    // beneath it.
    const float bandH = 1.6f * k + HK(title, size, bandW, true);
    const Rect band{0, in.top + bar, w, bandH};
    TitleBand(band, true);
    TK(title, Anchor::UpperLeft, true, true, {left, band.y + 0.8f * k, bandW, bandH}, size, iHead);
    return band.Bottom();
}

// The header without the stack: Back, and on the right the way out of the Hub that fits where the
// player is.
std::optional<float> ClassicHeader(const std::string& title, const Insets& in, float k) {
    const float w = float(Screen::Width());
    const float bar = 12 * k, b = bar - 3 * k, top = in.top + 1.5f * k;
    const float left = std::max(2 * k, 2 * k + in.left);
    const float right = std::max(2 * k, 2 * k + in.right);
    const Rect back{left, top, HudStyle::Glass ? b : 16 * k, b};
    if (HudStyle::Glass ? RoundBtn(back, GlassUi::IcoBack(), GlassUi::Cream)
                        : Btn(back, "<", BackBlue, 6 * k)) {
        BackPressed();
        return std::nullopt;
    }
    const float rw = HudStyle::Glass ? b : 20 * k;
    const Rect exit{w - right - rw, top, rw, b};
    // This looks at the top of the stack, so it has to run before CloseAll.
    const auto leave = [] {
        if (Top().w == W::View3D) ShipViewer::Close();
    };
    bool control = true;
    if (!GameUI::Docked()) {
        if (LeaveBtn(exit)) {
            leave();
            // These three are copied before CloseAll because the action handed to ExitAtSea is run
            // later, when the stack no longer tells where the player was. The second page of the
            // stack is the section standing on the home; with one page the home itself is used.
            const W second = hub.stack.size() >= 2 ? hub.stack[1].w : W::Home;
            const int tab = InfoTabOf(Top().w);
            const bool retCaller = hub.retCaller;
            CloseAll();
            GameUI::ExitAtSea([second, tab, retCaller] {
                // Rebuilds the Hub in the form in use: with tiles, the remembered section on top
                // of the home; with tabs, the remembered tab, where -1 for a page that roots no
                // tab becomes the first one.
                if (TileMenu) {
                    Open = true;
                    hub.retCaller = retCaller;
                    IRoot(second);
                    hub.iPage = 0;
                } else {
                    OpenInfoNow(std::max(tab, 0), -1, false);
                }
            });
            return std::nullopt;
        }
    } else if (GameUI::PortWindowActive()) {
        // In port there is a button if a port window is active, which then leads out to the city,
        // or if MuReturnCaller is set, which just closes the Hub. Otherwise none is drawn.
        if (ExitBtn(exit)) {
            leave();
            CloseAll();
            GameUI::PortExitToCity();
            return std::nullopt;
        }
    } else if (GameSettings::MuReturnCaller) {
        if (ExitBtn(exit)) {
            leave();
            CloseAll();
            return std::nullopt;
        }
    } else {
        control = false;
    }
    const float titleX = back.Right() + 2 * k;
    // Without a button on the right the title gains its width and the 2k gap beside it.
    const float titleW = w - titleX - right - (control ? 2 * k + rw : 0);
    const float size = TitleK * k;
    if (WK(title, size, true) <= titleW) {
        TK(title, Anchor::MiddleLeft, true, false, {titleX, top, titleW, b}, size, iHead);
        return in.top + bar;
    }
    const float bandW = w - left - right;
    const Rect band{0, in.top + bar, w, 1.6f * k + HK(title, size, bandW, true)};
    TitleBand(band, true);
    TK(title, Anchor::UpperLeft, true, true, {left, band.y + 0.8f * k, bandW, band.height}, size,
       iHead);
    return band.Bottom();
}

void Badge(const Rect& tile, float k, std::optional<int> count) {
    // The square is 3.6k wide and sits 0.4k inside the top right corner, so its left edge lies 4k
    // from the tile's right edge.
    const Rect badge{tile.Right() - 0.4f * k - 3.6f * k, tile.y + 0.4f * k, 3.6f * k, 3.6f * k};
    Fill(badge, BadgeRed);
    Frame(badge, Colors::White, 1);
    if (count)
        TK(std::to_string(*count), Anchor::MiddleCenter, true, false, badge, 2.8f * k,
           Colors::White);
}

// The outer optional says whether there is a badge at all, the inner one whether it carries a
// number. An empty std::optional<int> therefore means a plain red square, while nullopt means no
// badge.
std::optional<std::optional<int>> BadgeOf(W root) {
    if (root == W::Fleet && FleetAlert()) return std::optional<int>();
    if (root == W::Quests && !P().jobs.empty()) return std::optional<int>(int(P().jobs.size()));
    if (root == W::Nation && CrownAlert()) return std::optional<int>();
    return std::nullopt;
}

// The row of information tabs that stands in for the tiles while they are off; gives the tab
// tapped, or -1.
int InfoTabRow(const Rect& area, int selected, float& usedHeight) {
    const float k = K(), g = 1.6f * k, px = TabK * k, tabH = 7 * k;
    const int count = InfoTabCount;
    float widest = 0;
    for (const std::string_view name : InfoTabs)
        widest = std::max(widest, WK(name, px, true));
    // All cells share one width, which must hold the longest label. While it does not, a row is
    // added and the tabs per row become the count divided by the rows, rounded up: ten tabs go 10,
    // 5, 4, 3, 2. The lambda reads perRow by reference, so each test sees the new value. The loop
    // ends at one per row even if the label is still too wide.
    int rows = 1, perRow = count;
    const auto cellW = [&] { return (area.width - g * float(perRow - 1)) / float(perRow); };
    while (perRow >= 2 && cellW() < widest + g && rows < count) {
        ++rows;
        perRow = (count + rows - 1) / rows;
    }
    const float w = cellW();
    int tapped = -1;
    for (int i = 0; i < count; ++i) {
        // The remainder gives the column and the quotient the row: with four per row, tab 7 lands
        // in column 3 of row 1, both counted from zero.
        const Rect tab{area.x + float(i % perRow) * (w + g),
                       area.y + float(i / perRow) * (tabH + g), w, tabH};
        const std::string_view label = InfoTabs[size_t(i)];
        bool hit = false;
        if (HudStyle::Glass) {
            if (Gui::Repainting()) GlassUi::DrawTab(tab, label, i == selected, px);
            hit = Tap(tab);
        } else {
            hit = Btn(tab, label, i == selected ? iGold : iBlue, px);
        }
        // Badges come after their tab so that they lie on top of it. The Crown's alert goes on
        // More here, whereas the tile home puts it on the Nation tile.
        if (i == TabFleet && FleetAlert()) Badge(tab, k, std::nullopt);
        if (i == TabQuests && !P().jobs.empty()) Badge(tab, k, int(P().jobs.size()));
        if (i == TabMore && CrownAlert()) Badge(tab, k, std::nullopt);
        // The first hit is kept and the loop goes on, so the remaining tabs are still drawn and
        // the height is still reported.
        if (hit && tapped < 0) tapped = i;
    }
    // The rows are counted again from perRow, since the loop above can add a row without needing
    // it: six rows of ten tabs still means two per row, which fills five. The total includes a gap
    // under the last row, which separates it from the page.
    usedHeight = float((count + perRow - 1) / perRow) * (tabH + g);
    return tapped;
}

void ITileHome(const Rect& area) {
    const float k = K();
    const float g = 3 * k, labelPx = TabK * k, tileH = 7 * k;
    // One more than the sections, for the chat link, which takes the last place.
    constexpr int Tiles = SectionCount + 1;
    float widest = WK("Telegram", labelPx, true);
    for (const std::string_view name : TileNames)
        widest = std::max(widest, WK(name, labelPx, true));
    int rows = 1, perRow = Tiles;
    const auto cellW = [&] { return (area.width - g * float(perRow - 1)) / float(perRow); };
    while (perRow >= 2 && cellW() < widest + 1.6f * k && rows < Tiles) {
        ++rows;
        perRow = (Tiles + rows - 1) / rows;
    }
    const float w = cellW();
    // On a low landscape screen the rows close up rather than run off its bottom.
    const int rowCount = (Tiles + perRow - 1) / perRow;
    // Every row has a gap above it, the first included. Four rows take 28k, so a height of 36k
    // leaves gaps of 2k, 50k is held to the full 3k, and 24k gives none.
    const float rowGap = Clamp((area.height - float(rowCount) * tileH) / float(rowCount), 0.0f, g);
    for (int i = 0; i < Tiles; ++i) {
        const Rect tile{area.x + float(i % perRow) * (w + g),
                        area.y + rowGap + float(i / perRow) * (tileH + rowGap), w, tileH};
        // The last tile has no entry in TileRoots or TileNames, so it is handled before either is
        // indexed.
        if (i == SectionCount) {
            if (Btn(tile, "Telegram", ChatBlue, labelPx)) {
                // A link stored in the preferences takes precedence over the built-in one.
                Links::Open(Preferences::GetString(ChatLinkKey, TelegramUrl));
            }
            continue;
        }
        const W root = TileRoots[size_t(i)];
        const bool tapped = Btn(tile, TileNames[size_t(i)], iBlue, labelPx);
        if (const auto badge = BadgeOf(root)) Badge(tile, k, *badge);
        // The tap is acted on after the badge is drawn. IRoot replaces the stack, so the page
        // number and scroll positions of the old page are cleared and the loop is left at once.
        if (tapped) {
            IRoot(root);
            hub.iPage = 0;
            ClearScroll();
            return;
        }
    }
}

void DrawToast(const Rect& body, float k) {
    const auto text = ToastNow();
    if (!text) return;
    const float px = InfoK * k;
    // The text is measured at the same width it is drawn with, 2k in from each side; a different
    // width would wrap it differently and spoil the box's height.
    const Rect box{body.x, body.y, body.width, 3 * k + HK(*text, px, body.width - 4 * k, true)};
    Fill(box, ToastFill);
    Frame(box, Colors::White, std::max(1.0f, 0.25f * k));
    TK(*text, Anchor::UpperLeft, true, true,
       {box.x + 2 * k, box.y + 1.5f * k, box.width - 4 * k, box.height - 1.5f * k}, px,
       Colors::White);
}

void Dispatch(const NavFrame& top, const Rect& body) {
    // A missing id has two readings: most pages get an empty string, while the career and skills
    // pages fall back to "p", the player.
    const std::string id = top.id.value_or("");
    const std::string captain = top.id.value_or("p");
    // Every kind is listed and there is no default, so a compiler that warns about unhandled enum
    // values points here when a page is added.
    switch (top.w) {
        case W::Home: return ITileHome(body);
        case W::Char: return ITabCaptain(body);
        case W::Cap: {
            if (CapCards) return ICardCaptain(body, id);
            // The Scaled object has to live until the window has been drawn, so it is a named
            // local, and the braces end its life with the case.
            const Scaled scaled;
            return WinCap(body, id);
        }
        case W::Me: {
            if (CapCards) return ICardCaptain(body, "p");
            const Scaled scaled;
            return WinChar(body);
        }
        case W::Career: return ICardCareer(body, captain);
        case W::SkillsGrid: return ICardSkillsGrid(body, captain);
        case W::SkillCard: return ICardSkill(body, id);
        case W::Gear: return ICardGear(body);
        case W::Fleet: return ITabFleet(body);
        case W::Ship: return ITabShip(body);
        case W::View3D: return ICardView(body, id);
        case W::GunsT: return ITabGuns(body);
        case W::Guns: return ICardGuns(body, id);
        case W::Form: return ITabFormation(body);
        case W::Cargo: return ITabCargo(body);
        case W::Good: return ICardGood(body, id);
        case W::Roster: return ITabRoster(body);
        case W::CapOv: return ICardCapOv(body, id);
        case W::Caravans: return ITabCaravans(body);
        case W::Caravan: {
            if (NavStackV2) return ICardCaravan(body, id);
            const Scaled scaled;
            return WinCaravan(body, id);
        }
        case W::Quests: return ITabQuests(body);
        // The job page gets the optional itself, so it can tell a missing id from an empty one.
        case W::Quest: return ICardJob(body, top.id);
        case W::Journal: return ITabJournal(body);
        case W::JrCard: return ICardJournal(body, id);
        case W::Intel: return ICardIntel(body, id);
        case W::Diplo: return ITabDiplo(body);
        case W::Weather: return ITabWeather(body);
        case W::Settings: return ITabSettings(body);
        case W::Tests: return ITabTests(body);
        case W::DipNat: return ICardDipNat(body, id);
        case W::Crown:
        case W::Nation: {
            const Scaled scaled;
            return WinCrown(body);
        }
        case W::Wind: {
            const Scaled scaled;
            return WinWind(body);
        }
        case W::More: return ITabMore(body);
        case W::None: return;
    }
}

}  // namespace

// Builds the long title, usually a kind and the name of its subject, with a plain word as fallback
// where the lookup finds nothing. Kinds without a long form use Crumb, so one that is unknown
// there too has an empty title.
std::string CardTitle(const NavFrame& frame) {
    const std::string id = frame.id.value_or("");
    const auto shipName = [&](std::string_view fallback) {
        const ShipPtr ship = ShipOf(id);
        return ship ? ship->name : std::string(fallback);
    };
    switch (frame.w) {
        case W::Quest: {
            const QJobPtr job = JobOf(frame.id);
            return job ? BoardName(job->board) + " · " + job->title : "Quest";
        }
        case W::Caravan: return "Caravan · " + CarTitle(CarOf(id).get());
        case W::Crown: return "Nations and the Crown";
        case W::Me: return "Captain · " + P().name;
        case W::Guns: return "Guns · " + shipName("?");
        case W::Good: return "Cargo · " + GoodName(id);
        case W::View3D: {
            const ShipPtr ship = ShipOf(id);
            return ship ? ship->name + " · " + Eco::Label(ship->cls) : "Ship";
        }
        case W::JrCard: return "Journal · " + JrTitle(id);
        case W::Intel: return GoodName(id) + ": Buyers & Sellers";
        case W::Career: {
            const std::string who = frame.id.value_or("p");
            return (who == "p" ? "Career · " : "Profile · ") + CapName(who);
        }
        case W::Gear: return "Wardrobe & Gear · " + P().name;
        case W::SkillsGrid: return "Skills · " + CapName(frame.id.value_or("p"));
        case W::SkillCard: {
            // A skill card's id is a captain's id, a colon and the skill's number: "c2:5" is skill
            // 5 of captain c2. The split is at the last colon, and the captain's part may not be
            // empty. The number is checked against Skills::Count before it indexes the names; an
            // id that fails a check gives just "Skill".
            const size_t colon = id.rfind(':');
            if (colon != std::string::npos && colon >= 1) {
                const auto index = TryParseInt(std::string_view(id).substr(colon + 1));
                if (index && *index >= 0 && *index < Skills::Count) {
                    return std::string(Skills::Names[Skill(*index)]) + " · " +
                           CapName(id.substr(0, colon));
                }
            }
            return "Skill";
        }
        case W::DipNat: return "Diplomacy · " + NationLabel(id);
        case W::CapOv: return "Captain · " + CapName(id);
        default: return Crumb(frame);
    }
}

std::string Crumb(const NavFrame& frame) {
    const std::string id = frame.id.value_or("");
    switch (frame.w) {
        case W::Char: return "Captain";
        case W::Fleet: return "Fleet";
        case W::Quests: return "Quests";
        case W::Caravans: return "Caravans";
        case W::More: return "More";
        case W::Ship: {
            // A Ship page opened without an id shows the ship selected, so its name is that one's.
            const ShipPtr ship = ShipOf(id.empty() ? hub.shipSel.value_or("") : id);
            return ship ? "Ship " + ship->name : "Ship";
        }
        case W::Cap: return CapInfo(id).name;
        case W::Cargo: return "Cargo";
        case W::Quest: return "Quest";
        case W::Caravan: {
            const CaptainPtr caravan = CarOf(id);
            return caravan ? caravan->name : "Caravan";
        }
        case W::Crown: return "Nations";
        case W::Wind: return "Wind and sea";
        default: return {};
    }
}

void InfoDraw() {
    const float k = K();
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const Insets in = SafeInsets();
    // This may rebuild the stack, so it comes before the top frame and the depth are read.
    Normalise();
    // A copy, so the title and the page of this pass stay the same even if a control changes the
    // stack on the way.
    const NavFrame top = Top();
    const size_t frames = hub.stack.size();
    const bool tabRow = !TileMenu && frames == 1 && InfoTabOf(top.w) >= 0;
    const bool home = TileMenu && frames == 1 && top.w == W::Home;
    // With NavStackV2 a section's page carries the section's title at any depth. Without it that
    // holds just for the page directly on the home, and the same page deeper down gets its card
    // title.
    const bool sectionTitle = TileMenu && (NavStackV2 || frames == 2) && SecOf(top.w) >= 0;

    if (Gui::Repainting()) {
        // The glass veil lets the sea show through, but a window's text beneath it would be read
        // through the page's own.
        if (GameUI::PortWindowActive() || GameUI::panel != GameUI::Panel::None)
            Fill(Screen::Bounds(), Backdrop);
        if (GameUI::StyledHud) {
            HudStyle::Backdrop(Screen::Bounds(), Backdrop);
        } else {
            Fill(Screen::Bounds(), Backdrop);
        }
    }
    // The tab row and the home need TileMenu in opposite states, so those two cannot both hold.
    // CardTitle is the last resort and serves the pages that root nothing here.
    const std::string title =
        tabRow         ? std::string(InfoTabs[size_t(InfoTabOf(top.w))]) + " · " + P().name
        : home         ? P().name + " · " + Where()
        : sectionTitle ? std::string(TileNames[size_t(SecOf(top.w))]) + " · " + P().name
                       : CardTitle(top);
    // Painted before the header so that the controls lie on top of it. Its 12k matches the bar
    // height in both headers and has to change with them.
    TitleBand({0, 0, w, 12 * k + in.top}, false);
    const auto headerBottom = NavStackV2 ? HeaderV2(title, in, k) : ClassicHeader(title, in, k);
    if (!headerBottom) return;

    const float left = std::max(2 * k, 2 * k + in.left);
    const float right = std::max(2 * k, 2 * k + in.right);
    Rect body = Rect::FromEdges(left, *headerBottom + 2 * k, w - right, h - in.bottom - 2 * k);
    if (tabRow) {
        float used = 0;
        const int tapped = InfoTabRow(body, InfoTabOf(top.w), used);
        // Tapping the tab already open does nothing, so its page and scroll position are kept.
        // Another tab replaces the stack, and the pass stops because top still describes the old
        // page.
        if (tapped >= 0 && tapped != InfoTabOf(top.w)) {
            Root(InfoRoots[size_t(tapped)]);
            hub.iPage = 0;
            ClearScroll();
            return;
        }
        // The top edge alone moves down by the height of the tabs; the page keeps its other three
        // edges.
        body = Rect::FromEdges(body.x, body.y + used, body.Right(), body.Bottom());
    }
    Dispatch(top, body);
    DrawToast(body, k);
}

}  // namespace Korvane::Hub
