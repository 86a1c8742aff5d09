/*
 * Draws the pier's window as one of three pages, held in pierDest: the fleet's tiles, the regions,
 * and the ports of the chosen region. TurnTo moves between them, and the regions page sets the
 * shared `region` before the ports page reads it. The tiles are built afresh on each draw by
 * TilesOf and then drawn by DrawTile according to their kind. The labels, the prices and the state
 * of the provisions' buttons all rest on RoomFor, so the tile and the quick row agree.
 */
#include "ui/game/port/pier.h"

#include "core/text.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/provisions.h"
#include "navigation/port_registry.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/actions.h"
#include "online/remote.h"
#include "online/switches.h"
#include "quests/jobs.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/voyage_costs.h"
#include "stage/hub.h"
#include "ui/game/names.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/bullion.h"
#include "ui/game/port/leaving.h"
#include "ui/game/sea_points.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr float ButtonHeight = 8;
constexpr float TopUpDays = 10;
constexpr float FillUpDays = 40;
constexpr float FewDays = 3;
constexpr int MostCrownTiles = 4;
constexpr Color WarningEdge{1, 0.6f, 0.3f, 0.8f};

enum class PierPage { Pier, Regions, Ports };
PierPage pierDest = PierPage::Pier;

void TurnTo(PierPage page) {
    pierDest = page;
    // The page number is shared by the lists, so a new list has to start from its first page.
    bPage = 0;
}

// ---- Provisions ----

float MaxDays() {
    // Never below 1, so a fleet without room for stores still has a limit to be measured against.
    return Max(MaxSupplyDaysFor(Me()), 1);
}

// How many of `days` the stores have room for.
float RoomFor(float days) {
    // With stores for 25 of 30 days, both 10 and 40 come down to 5. The result is negative if the
    // fleet holds more than its limit.
    return Min(days, MaxDays() - Supplies(Me()));
}

bool StoresFull() {
    // The label shows whole days, so with less than half a day of room the button would offer "+0
    // d".
    return RoomFor(TopUpDays) < 0.5f;
}

std::string TopUpLabel(std::string_view whenFull) {
    const float days = RoomFor(TopUpDays);
    // `whenFull` is itself used as the format, so it must not contain braces; the days and the
    // cost are then left out.
    return Format(StoresFull() ? whenFull : "+{0:0} d · {1}", days, SupplyCost(Me(), days));
}

std::string FillUpLabel(std::string_view name) {
    // The price is for the days that fit, not for all 40.
    return Format(StoresFull() ? "{0}" : "{0} · {1}", name, SupplyCost(Me(), RoomFor(FillUpDays)));
}

// ---- The tiles ----

struct InfoTile {
    enum class Kind { Plain, Warning, Provisions, Bullion };

    std::string title;
    std::string text;
    Kind kind = Kind::Plain;
    // Left empty, the tile is for reading only.
    std::optional<int> hubTab{};  // that a tap opens
};

std::vector<InfoTile> FleetTiles() {
    const Captain& me = Me();
    // The line on old parcels needs all three conditions; otherwise `old` is empty and adds
    // nothing to the text.
    const bool parcels = Remote::QuestHoldUi && Remote::On && Remote::QuestQtyTotal() > 0;
    const std::string old = parcels ? Format("\nold parcels {0}", Remote::QuestQtyTotal()) : "";
    const std::string ships = Format("{0} ships · speed x{1:0.00}", Count(me.ships), SpeedMul(me));
    const std::string crew = Format("crew {0}/{1}", Crew(me), CrewMax(me));
    const std::string hold = Format("{0}/{1}", Remote::HoldUsed(me), Hold(me));
    // Without the hub's pages there is nothing for a tap to open, so the fleet and its hold share
    // one tile.
    if (!Hub::InfoUi) return {{"Fleet", Format("{0}\nhold {1} · {2}{3}", ships, hold, crew, old)}};
    return {{.title = "Fleet", .text = ships + "\n" + crew, .hubTab = Hub::TabFleet},
            {.title = "Hold", .text = hold + old, .hubTab = Hub::TabCargo}};
}

// Gives one warning at most, the gravest first. Having no crew comes before being short of it, or
// the advice to hire would give way to the milder message.
std::optional<std::string> FleetWarning(const PortData& port) {
    const Captain& me = Me();
    if (Crew(me) < 1) return "No crew: hire sailors in the " + ToLower(TavernName(port)) + ".";
    if (CrewShort(me)) {
        return Format("Crew is short ({0}, minimum {1}): the fleet sails slower.", Crew(me),
                      FleetMinCrew(me));
    }
    if (Supplies(me) < FewDays) return "Almost out of provisions!";
    return std::nullopt;
}

void AddCrownTiles(std::vector<InfoTile>& tiles) {
    int shown = 0;
    for (const QJobPtr& job : Me().jobs) {
        // The order of the tests matters: a job without a deadline is passed over before `shown`
        // rises, so it takes none of the four places. With five dated jobs, the fifth raises
        // `shown` to 5 and is left out.
        if (job->deadline < 0 || ++shown > MostCrownTiles) continue;
        tiles.push_back(
            {.title = job->title,
             .text = Format("Crown · {0} days left", CeilToInt(Quests::DaysLeft(Sim(), *job))),
             .hubTab = Hub::TabQuests});
    }
}

std::vector<InfoTile> TilesOf(const PortData& port) {
    using enum InfoTile::Kind;
    std::vector<InfoTile> tiles = FleetTiles();
    tiles.push_back({"Provisions",
                     Format("{0:0.0} / {1:0} d · {2:0.0} t · {3} men", Supplies(Me()), MaxDays(),
                            ProvT(Me()), Crew(Me())),
                     Provisions});
    if (const auto warning = FleetWarning(port)) tiles.push_back({"Warning", *warning, Warning});
    // A tile of its own, so the storm can stand beside a warning about the fleet.
    if (const auto storm = WxPierTile()) tiles.push_back({"Storm warning", *storm, Warning});
    AddCrownTiles(tiles);
    if (BarsHeld() > 0) {
        const std::string use =
            TakesBullion(port) ? "invest into " + port.name : "this port is not friendly";
        tiles.push_back(
            {"Crown Bullion", Format("{0} bars in the hold\n{1}", BarsHeld(), use), Bullion});
    }
    return tiles;
}

void DrawTile(const Rect& area, const InfoTile& tile, const PortData& port) {
    // The answer tells which button was tapped: 0 for none, 1 for the first, and otherwise the
    // second.
    const auto withButtons = [&](std::string_view first, std::string_view second, bool enabled) {
        return Tile(area, tile.title, tile.text, gEdgeOn, {first, enabled, gGreen},
                    {second, enabled, gGreen});
    };
    if (tile.kind == InfoTile::Kind::Provisions) {
        const int tapped = withButtons(TopUpLabel("Full"), FillUpLabel("Fill up"), !StoresFull());
        // The order carries the full 10 or 40 days, even where the label offers fewer; the cut to
        // what fits is not made here.
        if (tapped) Do(Actions::Resupply(tapped == 1 ? TopUpDays : FillUpDays));
    } else if (tile.kind == InfoTile::Kind::Bullion) {
        const int tapped = withButtons("Invest 1", "Invest all", TakesBullion(port));
        if (tapped) BullionDo(true, tapped == 1 ? 1 : BarsHeld());
    } else {
        Tile(area, tile.title, tile.text,
             tile.kind == InfoTile::Kind::Warning ? WarningEdge : gEdge);
        // HitRect is asked last, so taps are looked for only on tiles that have something to open.
        if (Hub::InfoUi && tile.hubTab && HitRect(area)) Hub::OpenInfo(*tile.hubTab, -1, true);
    }
}

void DrawDepartureRow(const Rect& row) {
    // "Set sail" takes the last cell, which is also the only one when the quick row is off. The
    // other two buttons give the same orders as the provisions tile.
    const std::vector<Rect> cells = Across(row, PierQuickRow ? 3 : 1);
    if (PierQuickRow) {
        if (Button(cells[0], TopUpLabel("Stores full"), 3.8f, gGreen, !StoresFull())) {
            Do(Actions::Resupply(TopUpDays));
        }
        if (Button(cells[1], FillUpLabel("Fill stores"), 3.8f, gGreen, !StoresFull())) {
            Do(Actions::Resupply(FillUpDays));
        }
    }
    if (Button(cells.back(), "Set sail", 5, {0.15f, 0.5f, 0.3f, 0.98f})) SetSail();
}

void DrawPierPage(const PortData& port) {
    Rect body = BuildingFrame("Pier", port);
    // Cuts from the bottom stack upwards: the departure row is lowest, the choice of destination
    // lies above it, and the tiles get the rest.
    DrawDepartureRow(CutBottom(body, ButtonHeight));
    const Rect choose = CutBottom(body, ButtonHeight);
    const std::vector<InfoTile> tiles = TilesOf(port);
    DrawPage(CellPage(body, Count(tiles), 28, TileH), tiles,
             [&](const Rect& cell, const InfoTile& tile) { DrawTile(cell, tile, port); });
    if (Button(choose, "Choose destination", 5, gSteel)) TurnTo(PierPage::Regions);
}

// ---- Destinations ----

Page DestinationPage(const Rect& body, int total) {
    return CellPage(body, total, 28, 12);
}

void DrawPierRegions() {
    struct Choice {
        std::string_view name;
        int ports;
    };
    const Rect body = FullScreen("Destination · region", [] { TurnTo(PierPage::Pier); });
    std::vector<Choice> choices;
    for (const std::string_view name : Ports::RegionOrder) {
        // A region with no destination gets no button, so the ports page is not opened on an empty
        // list from here.
        if (const int ports = Count(Destinations(name))) choices.push_back({name, ports});
    }
    if (choices.empty())
        Line(body, "No known open ports yet.", 3.8f, Colors::White, Anchor::MiddleCenter);
    DrawPage(DestinationPage(body, Count(choices)), choices, [](const Rect& cell, Choice choice) {
        if (!Button(cell, Format("{0}\n{1} ports", choice.name, choice.ports), 3.8f, mBlue)) return;
        // Must be set before the page turns, since DrawPierPorts takes both its title and its
        // ports from it.
        region = choice.name;
        TurnTo(PierPage::Ports);
    });
}

void DrawPierPorts() {
    const Rect body = FullScreen(region, [] { TurnTo(PierPage::Regions); });
    const std::vector<const PortData*> ports = Destinations(region);
    DrawPage(DestinationPage(body, Count(ports)), ports, [](const Rect& cell, const PortData* to) {
        // A captain who stays for stores is taken back to where the pier sells them.
        if (Button(cell, Format("{0}\n{1:0} km", to->name, KmTo(*to)), 3.8f, mBlue))
            SailTo(*to, [] { TurnTo(PierPage::Pier); });
    });
}

}  // namespace

void DrawPierFull(const PortData& port) {
    switch (pierDest) {
        case PierPage::Pier: return DrawPierPage(port);
        case PierPage::Regions: return DrawPierRegions();
        case PierPage::Ports: return DrawPierPorts();
    }
}

void ResetPier() {
    // `region` can stay as it is: the ports page is reached only through the regions page, which
    // sets it anew. The page number is left to the caller.
    pierDest = PierPage::Pier;
}

}  // namespace Korvane::GameUI
