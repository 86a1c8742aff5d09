/*
 * Grades the link's timings and draws them as a page. DrawNet takes one LinkFigures snapshot per
 * call for the verdict, its colour and the rows, so they agree with each other. ShipsShown stands
 * apart and picks the source of the ship count.
 */
#include "ui/game/net_panel.h"

#include "core/format.h"
#include "model/captain.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "ui/game/bug_report.h"
#include "ui/game/layout.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"

namespace Korvane::GameUI {
namespace {

constexpr std::string_view NotReported = "not reported";
// Indexed by Quality, as is Verdicts: both must keep the order Good, SoSo, Poor.
constexpr Color Grades[] = {QGood, QMid, QBad};
constexpr std::string_view Verdicts[] = {"Connection: good", "Connection: so-so",
                                         "Connection: poor"};

struct Figure {
    std::string_view label;
    std::string value;
};

// A bound belongs to the worse grade: with 100 and 250, 99 is good, 100 so-so and 250 poor. A
// negative, unknown time comes out as good, so callers must deal with it.
Quality Grade(float ms, float good, float bad) {
    if (ms < good) return Quality::Good;
    return ms < bad ? Quality::SoSo : Quality::Poor;
}

std::array<Figure, 6> Figures(const LinkFigures& link) {
    return {{{"Network (round trip)", Ms(link.pingMs)},
             {"Server handling", Ms(link.srvMs)},
             {"Server tick, average", Ms(link.tickAverageMs)},
             {"Worst tick, last 60 s", Ms(link.tickWorstMs)},
             {"Tick lag", Ms(link.tickLagMs)},
             {"Players online", link.online < 0 ? std::string(NotReported) : ToText(link.online)}}};
}

void DrawFigure(const Rect& row, const Figure& figure, float k) {
    Fill(row, {0.1f, 0.15f, 0.24f, 0.95f});
    Text({row.x + 1.5f * k, row.y, 0.6f * row.width, row.height}, figure.label, Units(3.4f * k),
         {0.85f, 0.9f, 1}, Anchor::MiddleLeft);
    Text({row.x + 0.6f * row.width, row.y, 0.4f * row.width - 1.5f * k, row.height}, figure.value,
         Units(3.6f * k), Colors::White, Anchor::MiddleRight, true);
}

}  // namespace

Quality LatQ(float net, float server) {
    // The larger grade is the worse one because Quality is declared from best to worst: a net time
    // of 80 and a server time of 160 give Poor.
    return std::max(Grade(net, NetGoodMs, NetBadMs), Grade(server, SrvGoodMs, SrvBadMs));
}

Color LatColor(float net, float server) {
    return net < 0 ? Color{0.7f, 0.7f, 0.7f} : Grades[static_cast<int>(LatQ(net, server))];
}

Color LatOne(float ms) {
    if (ms <= LatGreenMs) return QGood;
    return ms <= LatYellowMs ? QMid : QBad;
}

std::string Ms(float ms) {
    return ms < 0 ? std::string(NotReported) : Format("{0} ms", RoundToInt(ms));
}

void DrawNet() {
    const Rect body = FullScreen("Connection", [] { panel = Panel::None; });
    const LinkFigures link = LinkFigures::Now();
    const auto figures = Figures(link);
    const int columns = body.width > 1.1f * body.height ? 2 : 1;
    // Six figures divide evenly over one or two columns; with an odd count the last figure would
    // start a third column.
    const int rows = Count(figures) / columns;
    // Of the 32, the heading takes 10, the note with its space 10, the button 9 and the insets 2,
    // which leaves 1 spare. Three rows make the total 56.
    const float k = FittedK(body.height, 32 + 8.0f * rows);
    const Rect content = body.Inset(2 * k, k);

    const auto grade = static_cast<int>(LatQ(link.pingMs, link.srvMs));
    Text({content.x, content.y, content.width, 8 * k},
         link.pingMs < 0 ? "Not connected" : Verdicts[grade], Units(5 * k),
         LatColor(link.pingMs, link.srvMs), Anchor::MiddleLeft, true);

    const Rect first{content.x, content.y + 10 * k,
                     (content.width - 2 * k * (columns - 1)) / columns, 7 * k};
    for (int i = 0; i < Count(figures); ++i) {
        // Cells fill one column before the next: with three rows, figure 4 goes to column 1, row
        // 1, counted from zero.
        DrawFigure(first.Moved(i / rows * (first.width + 2 * k), i % rows * 8 * k), figures[i], k);
    }
    Text({content.x, first.y + (8 * rows + 1) * k, content.width, 9 * k},
         "Something lags? Tap \"Report a bug\": these numbers go into the letter.", Units(3.2f * k),
         {0.8f, 0.85f, 0.95f}, Anchor::UpperLeft);
    if (Btn({content.x, content.Bottom() - 9 * k, Min(content.width, 70 * k), 9 * k},
            "Report a bug", true, Color{0.45f, 0.18f, 0.18f, 0.97f}, Units(4 * k))) {
        SendBug();
    }
}

int ShipsShown() {
    // A negative count means that the server has given none; then the captain's own list is used,
    // or the seat's fleet if that list is empty.
    if (O45ShipsReal && Remote::On && Remote::MeShips() >= 0) return Remote::MeShips();
    return O45ShipsReal && !Me().ships.empty() ? Count(Me().ships) : MySeat().fleet.ships;
}

}  // namespace Korvane::GameUI
