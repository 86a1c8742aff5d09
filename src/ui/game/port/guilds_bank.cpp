/*
 * Lays out three windows of a port: the guilds, the bank's tasks for debtors, and the captains
 * docked here. Each draw function opens a building frame and then cuts strips off the top of what
 * remains, so the order of the cuts is the order on the screen. The guild and bank windows hand
 * the rest to DrawBoardList, which shows the jobs and acts on the taps. One tab number picks the
 * guild's wing, its board and the player's standing together.
 */
#include "ui/game/port/guilds_bank.h"

#include "model/access.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/ship_classes.h"
#include "simulation/core/world_sim.h"
#include "ui/game/names.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/discovery_cards.h"
#include "ui/game/port/job_board.h"

namespace Korvane::GameUI {
namespace {

constexpr float RowHeight = 7;

struct GuildWing {
    QBoard board;
    std::string_view fame;
    std::string_view purpose;
};

// In the order of the kinds of fame.
constexpr GuildWing Wings[] = {
    {QBoard::GuildTrade, "Trade fame",
     "Buy the named good and bring it here: the guild buys it at this market's price +10%. A "
     "higher rank opens large merchant ships (Class III–IV)."},
    {QBoard::GuildCombat, "Combat fame",
     "Contracts on pirates only. The higher your rank, the more ships and the farther away."},
    {QBoard::GuildExplore, "Explore fame",
     "Historical, legendary and real discoveries; the cards can be shown at the palace of your "
     "capital."}};

// The same number indexes the tab names, Wings and the player's guild tracks, so all of them must
// keep one order.
int guildTab = 0;  // kept between visits

std::string GuildStanding(int track) {
    using namespace Career;
    // A rank outside the table is pulled to its nearest end, so it still has a name.
    const int rank = Clamp(Me().guildRank[track], 0, Count(GuildRankNames) - 1);
    // The points needed for a rank stand at that rank's own index, so the next goal is at rank +
    // 1. Where the table has no such entry, the player is at the top.
    const std::string progress = HasIndex(GuildRankPts, rank + 1)
                                     ? Format("{0}/{1} to {2}", Me().guildPts[track],
                                              GuildRankPts[rank + 1], GuildRankNames[rank + 1])
                                     : "the highest rank";
    return Format("{0} · {1} · {2} · {3} {4}", GuildNames[track], GuildRankNames[rank], progress,
                  Wings[track].fame, ProfileFame(Me(), track));
}

std::string_view WhoHeIs(const Captain& captain) {
    if (&captain == &Me()) return "that's you";
    // A captain whose owner is gone, or who never had one, gives null here and goes on to the last
    // test. This one comes first, so that the player's own caravan is named as his whether or not
    // it is a bot.
    if (captain.owner.lock().get() == &Me()) return "your caravan";
    return captain.isBot ? "NPC" : "player";
}

void CaptainTile(const Rect& area, const CaptainPtr& captain) {
    // The first ship stands for the whole fleet. With no ships, or a class that isn't found, the
    // tile shows "-" instead of a name.
    const ShipClass* flagship =
        captain->ships.empty() ? nullptr : Eco::Ship(captain->ships[0]->cls);
    Tile(area, captain->name,
         Format("{0} · {1}\n{2} · ships: {3}", WhoHeIs(*captain), CultureName(captain->culture),
                flagship ? flagship->name : "-", Count(captain->ships)),
         Access::CultureColor(captain->culture));
}

}  // namespace

void DrawGuildsFull(const PortData& port) {
    static const std::string Tabs[] = {"Trade", "Military", "Explorers"};
    Rect body = BuildingFrame("Guild", port);
    CutTabs(body, Tabs, guildTab);
    const GuildWing& wing = Wings[guildTab];

    Rect status = CutTop(body, RowHeight, 0);
    // The button takes its part of the row first, so that the standing is written in what is left.
    if (wing.board == QBoard::GuildExplore) {
        CutAlbumButton(status, Format("My cards {0}", Count(Me().cards)));
    }
    BoldLine(status, GuildStanding(guildTab), 3.4f, pGold);
    Line(CutTop(body, 0.9f * RowHeight), wing.purpose, 3, pPale);
    DrawBoardList(body, wing.board, port);
}

void DrawBankFull(const PortData& port) {
    Rect body = BuildingFrame("Bank", port);
    // Without a debt the window ends here, and the board is never asked for its tasks.
    if (!Me().Debtor()) {
        return TextCard(CutTop(body, 16),
                        "You owe the bank nothing. Bank tasks are given to debtors only.", gEdge);
    }
    BoldLine(CutTop(body, RowHeight, 0),
             Format("Debt {0} gold · unpaid interest {1} gold", Me().debt, Me().debtInterest), 3.6f,
             pOrange);
    Line(CutTop(body, 0.9f * RowHeight),
         "Tasks like the guilds' with a larger reward; all of it goes to your debt: interest "
         "first, then the principal. No fame for these.",
         3, pPale);
    DrawBoardList(body, QBoard::Bank, port);
}

void DrawViewFull(const PortData& port) {
    Rect body = BuildingFrame("Port view", port);
    const std::vector<CaptainPtr> captains = DockedAt(Sim(), port.id);
    BoldLine(CutTop(body, 5.5f, 0.7f), Format("Ships and captains in port: {0}", Count(captains)),
             3.4f, pGold);
    DrawPage(CellPage(body, Count(captains), 28, 15), captains, CaptainTile);
}

void OpenBank() {
    // Also keeps the window shut at sea, where there is no port to draw it for.
    if (!Docked()) return;
    bPage = 0;
    bld = Bld::Bank;
}

}  // namespace Korvane::GameUI
