// The pages reached from the mock-up's bar: Captain, Fleet with its three sub-tabs, Quests,
// Caravans and More, and under More the nations, the wind and season, and the settings.
#include "core/clock.h"
#include "core/format.h"
#include "core/maths.h"
#include "legacy/prototypes/ui_proto.h"
#include "legacy/prototypes/ui_proto_look.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"

#include <algorithm>
#include <cmath>

namespace Korvane::UiProto {
namespace {

using namespace Colours;

constexpr Color TutorialButton{0.4f, 0.3f, 0.15f, 1};
constexpr Color Hostile{0.85f, 0.3f, 0.25f, 1};
constexpr Color WantedNote{1, 0.6f, 0.4f, 1};
constexpr Color TransferNote{1, 0.8f, 0.3f, 1};
// Positions in Nations, which NationNames and NationRep follow as well. If that order changes
// these must change with it, or WinCrown puts its special notes under the wrong nation.
constexpr int Spain = 1;
constexpr int Italy = 4;
// The season shown turns once a real day, from the first of this month.
constexpr DateTime SeasonStart{.year = 2026, .month = 11, .day = 1};

// Only the plus has to be added, as a negative number brings its own minus. Zero is shown without
// a sign.
std::string Signed(float standing) {
    return (standing > 0 ? "+" : "") + ToText(standing);
}

}  // namespace

// Shared by the Captain tab and the captain's page. Each skill takes a row of 22 * u whatever the
// height of r, so the caller must leave room: the 132 * u that both pass holds six rows. Values
// are fractions in the order of SkillNames, so 0.35 fills about a third of the bar and is written
// as 35.
void Overview::SkillBars(const Rect& r, const Cap& captain) {
    for (size_t k = 0; k < SkillNames.size(); ++k) {
        const float y = r.y + 22 * u * static_cast<float>(k);
        Txt({r.x, y, 100 * u, 22 * u}, SkillNames[k], 11, White);
        Bar({r.x + 104 * u, y + 6 * u, r.width - 140 * u, 10 * u}, captain.sk[k], GreenBar);
        Txt({r.x + r.width - 32 * u, y, 32 * u, 22 * u},
            std::to_string(RoundToInt(captain.sk[k] * 100)), 10, Faint(0.8f), Anchor::MiddleRight);
    }
}

// Every section sits at a fixed distance from y0, so adding or resizing one means moving all those
// below it and the height given to EndList. If the player is not found, the upper part stays blank
// and the rest keeps its place.
void Overview::WinChar(const Rect& page) {
    const float y0 = BeginList("char", page);
    const float w = page.width;
    const Cap* player = FindCap("player");
    if (player) {
        Card({0, y0, w, 110 * u});
        Img({8 * u, y0 + 7 * u, 96 * u, 96 * u}, PortraitOf(*player));
        Txt({114 * u, y0 + 6 * u, w - 120 * u, 26 * u}, player->name, 17, White, Anchor::MiddleLeft,
            true);
        Txt({114 * u, y0 + 32 * u, w - 120 * u, 20 * u}, "Portugal  |  Skipper (1 rank, step 1)",
            12, Cream);
        Txt({114 * u, y0 + 54 * u, w - 120 * u, 20 * u},
            "Fame 70: trade 0 | combat 0 | exploration 70", 11, Faint(0.8f));
        Txt({114 * u, y0 + 74 * u, w - 120 * u, 20 * u},
            "Wage (you): none | Reputation: Friend (+42)", 11, Faint(0.8f));
        Txt({0, y0 + 118 * u, w, 22 * u}, "Skills", 13, Heading, Anchor::MiddleLeft, true);
        Card({0, y0 + 140 * u, w, 138 * u});
        SkillBars({4 * u, y0 + 142 * u, w - 8 * u, 132 * u}, *player);
    }
    Txt({0, y0 + 286 * u, w, 22 * u}, "Flagship (tap to open)", 13, Heading, Anchor::MiddleLeft,
        true);
    const Rect flagship{0, y0 + 310 * u, w, 76 * u};
    Card(flagship, BlueCard);
    if (const Shp* ship = FindShip("s1")) {
        Img({6 * u, y0 + 316 * u, 64 * u, 64 * u}, ShipTex(*ship));
        Txt({78 * u, y0 + 316 * u, w - 90 * u, 26 * u}, ship->name + "  (" + ship->cls + ")", 14,
            White, Anchor::MiddleLeft, true);
        Txt({78 * u, y0 + 344 * u, w - 90 * u, 22 * u},
            "Hull " + std::to_string(RoundToInt(ship->hull * 100)) + "% | crew " +
                ToText(ship->crew) + "/" + ToText(ship->crewMax),
            11, Faint(0.8f));
    }
    // Asked for outside the lookup, so the card answers even without the ship; WinShip then says
    // that it was not found.
    if (Tap(flagship)) Open(W::Ship, "s1");

    Txt({0, y0 + 394 * u, w, 22 * u}, "Standing with nations (tap)", 13, Heading,
        Anchor::MiddleLeft, true);
    const Rect standing{0, y0 + 418 * u, w, 48 * u};
    Card(standing);
    Fill({8 * u, y0 + 426 * u, 32 * u, 32 * u}, Hub::FlagOf("portuguese"));
    Txt({48 * u, y0 + 418 * u, w - 56 * u, 48 * u},
        "Portugal: " + std::string(Tiers[TierIndex(NationRep[0])]) + " (+42).  Spain: WANTED.", 12,
        White, Anchor::MiddleLeft, false, true);
    if (Tap(standing)) Open(W::Crown);
    EndList("char", y0 + 474 * u);
}

// The three tabs are drawn before the list opens, so they stay put while the rows scroll, and they
// need page.x and page.y, which the rows do not. The function for each tab returns the y where its
// rows ended, and EndList turns that into the height for the next pass.
void Overview::WinFleet(const Rect& page) {
    const float w = page.width;
    constexpr std::array<std::string_view, 3> SubTabs = {"Fleet", "Ships", "Captains"};
    for (int i = 0; i < 3; ++i) {
        const Rect tab{page.x + w / 3 * static_cast<float>(i) + 2 * u, page.y, w / 3 - 4 * u,
                       34 * u};
        if (Btn(tab, SubTabs[static_cast<size_t>(i)], i == fleetMode ? Selected : Unselected)) {
            // Tabs already drawn in this pass keep their old colours until the next one, while the
            // list below follows the new choice at once.
            fleetMode = i;
        }
    }
    // Each tab has a key of its own, "fleet0" to "fleet2", so each keeps its own scroll position
    // and height. With a shared key, a short list would pull back the offset of a long one.
    const std::string key = "fleet" + std::to_string(fleetMode);
    const float y0 = BeginList(key, {page.x, page.y + 40 * u, w, page.height - 40 * u});
    const float end = fleetMode == 0   ? FleetGrid(y0, w)
                      : fleetMode == 1 ? ShipRows(y0, w)
                                       : CaptainRows(y0, w);
    EndList(key, end);
}

// Lays out the ships that sail with the player, those whose where is "me", in the order of
// shipOrder. Returns the y below the closing hint, already scrolled, as EndList expects.
float Overview::FleetGrid(float y0, float w) {
    std::vector<std::string> fleet;
    for (const std::string& id : shipOrder)
        if (ships.at(id).where == "me") fleet.push_back(id);
    // As many tiles of at least 150 * u as fit, and one even on a narrower page. A width of 480
    // with u at 1 gives three columns, and cw is then 160 - 6 = 154.
    const int columns = Max(1, FloorToInt(w / (150 * u)));
    const float cw = w / static_cast<float>(columns) - 6 * u;
    for (size_t k = 0; k < fleet.size(); ++k) {
        const Shp& ship = ships.at(fleet[k]);
        // Tiles fill row by row: with three columns, the tile with k at 4 lands in the second
        // column of the second row.
        const float x = (cw + 6 * u) * static_cast<float>(static_cast<int>(k) % columns);
        const float y = y0 + 196 * u * static_cast<float>(static_cast<int>(k) / columns);
        Card({x, y, cw, 190 * u});
        Img({x + 10 * u, y + 4 * u, cw - 20 * u, 76 * u}, ShipTex(ship));
        Txt({x, y + 80 * u, cw, 20 * u}, ship.name, 12, White, Anchor::MiddleCenter, true);
        // The ship may have no captain, or an id that caps does not hold; both end as null, which
        // shows a dash and no portrait.
        const Cap* captain = ship.cap ? Korvane::Find(caps, *ship.cap) : nullptr;
        if (captain) Img({x + cw / 2 - 24 * u, y + 104 * u, 48 * u, 48 * u}, PortraitOf(*captain));
        Txt({x, y + 154 * u, cw, 18 * u}, captain ? captain->name : "-", 11, Cream,
            Anchor::MiddleCenter);
        if (ship.id == "s1") {
            Txt({x + 4 * u, y + 2 * u, 70 * u, 16 * u}, "FLAGSHIP", 9, Gold, Anchor::MiddleLeft,
                true);
        }
        // The same limit of two days at which WinShip turns the food bar red; change the two
        // together.
        if (ship.supplies < 2) Fill({x + cw - 20 * u, y + 4 * u, 16 * u, 16 * u}, Alert);
        // The two areas overlap by 2 * u, and the captain is asked first, so he wins there.
        // Without a captain the first test fails before Tap is called, and only the upper part of
        // the tile, with the picture and the name, opens the ship.
        if (captain && Tap({x + cw / 2 - 30 * u, y + 100 * u, 60 * u, 74 * u})) {
            Open(W::Cap, captain->id);
        } else if (Tap({x, y, cw, 102 * u})) {
            Open(W::Ship, ship.id);
        }
    }
    // Rounds up, so a part-filled row counts in full: seven ships in three columns give (7 + 2) /
    // 3 = 3 rows. With no ships it is 0, and the hint moves to the top.
    const int rows = (static_cast<int>(fleet.size()) + columns - 1) / columns;
    const float y = y0 + 196 * u * static_cast<float>(rows);
    Txt({0, y, w, 36 * u}, "Tap a ship for its details, a captain portrait for the captain.", 11,
        Faint(0.6f), Anchor::MiddleCenter, false, true);
    return y + 40 * u;
}

// Unlike the grid, this shows every ship in shipOrder, wherever it is. The map's at throws on an
// unknown id, so whatever removes a ship must take it out of shipOrder as well. Returns the y
// after the last row.
float Overview::ShipRows(float y0, float w) {
    float y = y0;
    for (const std::string& id : shipOrder) {
        const Shp& ship = ships.at(id);
        const Rect card{0, y, w, 64 * u};
        Card(card);
        Img({4 * u, y + 4 * u, 56 * u, 56 * u}, ShipTex(ship));
        Txt({66 * u, y + 4 * u, w - 70 * u, 22 * u}, ship.name + "  (" + ship.cls + ")", 13, White,
            Anchor::MiddleLeft, true);
        Txt({66 * u, y + 24 * u, w - 70 * u, 18 * u}, ShipStatus(ship), 11, Status);
        Txt({66 * u, y + 42 * u, w - 70 * u, 18 * u},
            "Captain: " + (ship.cap ? CapName(ship.cap) : "none"), 11, Faint(0.75f));
        if (Tap(card)) Open(W::Ship, id);
        y += 70 * u;
    }
    return y;
}

// The counterpart of ShipRows for captains, with the same need: each id in capOrder must be in
// caps, or at throws. Cards are 64 * u high and 70 * u apart.
float Overview::CaptainRows(float y0, float w) {
    float y = y0;
    for (const std::string& id : capOrder) {
        const Cap& captain = caps.at(id);
        const Rect card{0, y, w, 64 * u};
        Card(card);
        Img({4 * u, y + 4 * u, 56 * u, 56 * u}, PortraitOf(captain));
        Txt({66 * u, y + 4 * u, w - 70 * u, 22 * u},
            captain.name + (id == "player" ? " (you)" : ""), 13, White, Anchor::MiddleLeft, true);
        Txt({66 * u, y + 24 * u, w - 70 * u, 36 * u}, CapStatus(captain), 11, Status,
            Anchor::UpperLeft, false, true);
        if (Tap(card)) Open(W::Cap, id);
        y += 70 * u;
    }
    return y;
}

// Draws one card for each quest, in stored order. The card passes on the quest's id rather than
// its place in the list, and WinQuest looks the quest up by it. With no quests, the list is simply
// empty.
void Overview::WinQuests(const Rect& page) {
    const float w = page.width;
    float y = BeginList("quests", page);
    for (const Quest& quest : quests) {
        const Rect card{0, y, w, 78 * u};
        Card(card);
        Txt({10 * u, y + 4 * u, w - 20 * u, 24 * u}, quest.title, 14, White, Anchor::MiddleLeft,
            true);
        Txt({10 * u, y + 28 * u, w - 20 * u, 20 * u}, quest.target, 11, Status);
        Txt({10 * u, y + 48 * u, 0.6f * w, 20 * u}, "Reward: " + quest.reward, 11, Money);
        Bar({0.62f * w, y + 56 * u, 0.34f * w, 8 * u}, quest.prog, GreenBar);
        if (Tap(card)) Open(W::Quest, quest.id);
        y += 84 * u;
    }
    EndList("quests", y);
}

void Overview::WinCaravans(const Rect& page) {
    const float w = page.width;
    float y = BeginList("cars", page);
    for (const Car& caravan : cars) {
        const Rect card{0, y, w, 96 * u};
        Card(card);
        Img({6 * u, y + 6 * u, 58 * u, 58 * u}, Hub::TabIcon(3, false));
        Txt({72 * u, y + 4 * u, w - 80 * u, 24 * u}, caravan.name, 14, White, Anchor::MiddleLeft,
            true);
        Txt({72 * u, y + 28 * u, w - 80 * u, 20 * u}, caravan.route, 11, Status);
        Txt({72 * u, y + 48 * u, w - 80 * u, 20 * u},
            std::to_string(caravan.ships.size()) + " ship(s) | profit so far ~" +
                std::to_string(caravan.profit) + " g",
            11, Money);
        Bar({10 * u, y + 76 * u, w - 20 * u, 8 * u}, caravan.progress, Progress);
        // A transfer of any kind counts here, while the caravan's own page lists only those of a
        // captain or a ship. The mark can therefore show on a card whose page has no matching
        // line.
        if (std::ranges::any_of(xfers, [&](const Xfer& x) { return x.car == caravan.id; })) {
            Txt({w - 150 * u, y + 4 * u, 144 * u, 22 * u}, "transfer in progress", 10, TransferNote,
                Anchor::MiddleRight, true);
        }
        if (Tap(card)) Open(W::Caravan, caravan.id);
        y += 102 * u;
    }
    Txt({0, y, w, 40 * u}, "Caravans are not shown on the map; changes happen by timers.", 11,
        Faint(0.6f), Anchor::MiddleCenter, false, true);
    EndList("cars", y + 44 * u);
}

// There is no list here, so the buttons are placed from page.x and page.y and do not scroll. A new
// entry needs only a row in Choices, as long as its page opens without an id; W::None marks the
// one that shows a message instead of a page.
void Overview::WinMore(const Rect& page) {
    struct Choice {
        std::string_view text;
        std::optional<Color> color;
        W opens;
    };
    static constexpr std::array<Choice, 4> Choices = {{
        {"Nations and the Crown  (standing, wanted, titles)", std::nullopt, W::Crown},
        {"Wind and season", std::nullopt, W::Wind},
        {"Settings", std::nullopt, W::Settings},
        {"Start the tutorial  (port only, separate instance)", TutorialButton, W::None},
    }};
    for (size_t k = 0; k < Choices.size(); ++k) {
        const Choice& choice = Choices[k];
        if (!Btn({page.x, page.y + 60 * u * static_cast<float>(k), page.width, 54 * u}, choice.text,
                 choice.color)) {
            continue;
        }
        if (choice.opens == W::None) {
            Toast("The tutorial would start in a separate instance (available in port only).");
        } else {
            Open(choice.opens);
        }
    }
}

// Goes through the nations by position, so Nations, NationNames and NationRep must be equally long
// and in the same order. Each nation gets one card of fixed height, and its last line depends on
// which nation it is.
void Overview::WinCrown(const Rect& page) {
    const float w = page.width;
    float y = BeginList("crown", page);
    for (size_t i = 0; i < Nations.size(); ++i) {
        const float r = NationRep[i];
        Card({0, y, w, 74 * u});
        Fill({8 * u, y + 10 * u, 40 * u, 40 * u}, Hub::FlagOf(Nations[i]));
        Txt({58 * u, y + 4 * u, w - 66 * u, 22 * u},
            std::string(NationNames[i]) + ": " + std::string(Tiers[TierIndex(r)]) + "  (" +
                Signed(r) + ")",
            12, White, Anchor::MiddleLeft, true);
        const float track = w - 70 * u;
        Fill({58 * u, y + 32 * u, track, 8 * u}, {0, 0, 0, 0.5f});
        // Marks a standing of zero. It is 2 wide, hence the step back by 1 to centre it, and
        // taller than the track so that it shows on both sides.
        Fill({58 * u + track / 2 - 1, y + 29 * u, 2, 14 * u}, Faint(0.5f));
        // Maps a standing from -100 to 100 onto the track: 42 fills 142 / 200, or 71 percent of
        // it, zero ends at the middle mark and -100 is empty. Fill does not clamp as Bar does, so
        // a standing outside that range would run off the track.
        Fill({58 * u, y + 32 * u, track * (r + 100) / 200, 8 * u}, r < 0 ? Hostile : GreenBar);
        const Rect note{58 * u, y + 46 * u, w - 66 * u, 24 * u};
        if (i == Spain) {
            Txt(note,
                "WANTED for a grave crime: " + Mmss(spainWantedUntil - Now()) + " left (24 h rule)",
                10, WantedNote);
        } else if (i == Italy) {
            Txt(note, "Hunter fleet may be sent after you", 10, Faint(0.55f));
        } else {
            Txt(note, "Recovers on its own up to -20 (if below)", 10, Faint(0.55f));
        }
        y += 80 * u;
    }
    Txt({0, y, w, 50 * u},
        "In a port of a nation that wants you: surrender to the governor and pay the fine.", 11,
        Faint(0.6f), Anchor::UpperLeft, false, true);
    EndList("crown", y + 54 * u);
}

void Overview::WinWind(const Rect& page) {
    const double days = static_cast<double>(clock->UtcTicks() - SeasonStart.Ticks()) / TicksPerDay;
    // Wraps the days into 0 to 11, one month for each real day. 13.25 days gives 1. Before the
    // start the count is negative, and fmod keeps the sign: -0.5 becomes 11.5 and so 11. Without
    // the added 12, the cast would turn a negative number into a huge index.
    const auto month = static_cast<size_t>(std::floor(std::fmod(std::fmod(days, 12) + 12, 12)));
    Txt({page.x, page.y, page.width, 30 * u},
        "Season: " + std::string(Months[month]) + "  (changes once a real day)", 15, White,
        Anchor::MiddleLeft, true);
    Txt({page.x, page.y + 40 * u, page.width, 120 * u},
        "On the overview map the wind layer is switched on and off with a button; next to it the "
        "current month is written, so a player understands why today's winds are different. "
        "(Prototype: the wind layer itself is not drawn here.)",
        12, Cream, Anchor::UpperLeft, false, true);
}

// The two switches flip as soon as they are tapped, but the caption was already drawn with the old
// value, so the mark changes in the next pass.
void Overview::WinSettings(const Rect& page) {
    if (Btn({page.x, page.y, page.width, 46 * u},
            Checked(captions) + "Icon captions under the round icons")) {
        captions = !captions;
    }
    if (Btn({page.x, page.y + 52 * u, page.width, 46 * u},
            Checked(demoFast) + "Demo timers (seconds instead of minutes)")) {
        demoFast = !demoFast;
    }
    Txt({page.x, page.y + 104 * u, page.width, 60 * u},
        "Orientation: both portrait and landscape are supported; rotate the device to check.", 11,
        Faint(0.6f), Anchor::UpperLeft, false, true);
}

}  // namespace Korvane::UiProto
