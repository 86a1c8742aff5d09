/*
 * Draws the tavern's window: four tabs, or in their place the page of one captain candidate or one
 * recruit. DrawTavernFull decides which from the selection kept in `tavern`; cards write that
 * selection when tapped, and ResetTavern clears the two that open a page. Figures come from the
 * server when it has sent them and otherwise from the local simulation, while hiring and treating
 * go out as Actions. HireHint stands apart from the drawing and works out the effect of a hire on
 * a copy of the captain.
 */
#include "ui/game/port/tavern.h"

#include "core/text.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/crew.h"
#include "model/provisions.h"
#include "online/actions.h"
#include "online/journal.h"
#include "online/remote.h"
#include "simulation/core/port_state.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"
#include "simulation/player/rumors.h"
#include "simulation/player/tavern.h"
#include "ui/game/names.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/job_board.h"
#include "ui/game/port/person_pages.h"

namespace Korvane::GameUI {
namespace {

constexpr float RowHeight = 7;
// Stands for as many as can be had: the button sends this number, and HireHint has SailorsForHire
// cut it down to the real one.
constexpr int AllSailors = 999;
constexpr int None = -1;
constexpr Color ChosenEdge{1, 0.85f, 0.3f};
constexpr Color CaptainsGrey{0.8f, 0.86f, 0.96f};
constexpr Color NoRumorsGrey{0.75f, 0.8f, 0.9f};
constexpr Color NobodyGrey{0.65f, 0.7f, 0.8f};

// The order must match the captions in DrawTavernFull, as bTab indexes both.
enum Tab { CrewTab, RumorsTab, QuestsTab, CaptainsTab };

struct {
    int capSel = None;   // the specialty whose candidate is shown
    // An id and not an index or pointer, because the list of recruits can change between frames;
    // it is looked up anew in each one.
    std::string perSel;  // the id of the recruit who is shown
    // An index into the captain's rumors, checked against their count before use.
    int rumSel = None;
} tavern;

// As the server tells it, or else as this world has it.
Wire::Tavern TavernFigures(const PortData& port) {
    if (Remote::On && Remote::State().tavern) return *Remote::State().tavern;
    // No price for a treat is filled in here; DrawTreatButton works one out itself when the figure
    // is not above zero.
    return {.treated = TreatedToday(Sim(), Me(), port),
            .captains = TotalCaptains(Sim(), Me()),
            .captainCap = Career::ManorCap(Me()),
            .recruits = {}};
}

// ---- Crew ----

void DrawHireRow(const Rect& row) {
    static constexpr std::pair<std::string_view, int> Offers[] = {
        {"+10", 10}, {"+25", 25}, {"All", AllSailors}};
    const std::vector<Rect> cells = Across(row, Count(Offers));
    for (int i = 0; i < Count(Offers); ++i) {
        const auto [label, men] = Offers[i];
        if (Button(cells[i], label, 4, gGreen)) Do(Actions::HireSailors(men));
    }
}

void RecruitCard(const Rect& area, const PersonPtr& recruit) {
    const Skills& skills = recruit->sk;
    // The first letter of the role in capitals stands in for a portrait, so "gunner" gives G; an
    // empty role gives a question mark.
    Card(area, nullptr, recruit->role.empty() ? "?" : ToUpper(Left(recruit->role, 1)),
         Format("{0} · {1}{2}", recruit->name, recruit->role, GiftedTag(*recruit)),
         Format("{0} gold · limit {1}\n{2}", recruit->price, RoundToInt(skills.MaxCap()),
                skills.LineTop(3)),
         skills.Gifted() ? ChosenEdge.WithAlpha(0.9f) : gEdge);
    if (HitRect(area)) tavern.perSel = recruit->id;
}

void DrawCrewTab(Rect area, const PortData& port) {
    const PortState& state = State(Sim(), port);
    // The port's stock of sailors can hold a fraction, which is rounded down: 12.7 reads as 12,
    // since part of a man cannot be hired.
    BoldLine(CutTop(area, RowHeight),
             Format("Sailors in port {0} · crew {1}/{2} · {3} gold per man",
                    FloorToInt(state.sailors), Crew(Me()), CrewMax(Me()), TavernSailorPrice),
             3.2f, StatusBlue);
    DrawHireRow(CutTop(area, RowHeight));
    // Tells what the "All" button would do to the provisions. Its line is cut from the area just
    // when there is a hint, so otherwise the rows below move up.
    if (const auto hint = HireHint(Me(), port, AllSailors)) {
        Line(CutTop(area, 0.8f * RowHeight), *hint, 3, cWarnY);
    }
    const Wire::Tavern figures = TavernFigures(port);
    Line(CutTop(area, 0.8f * RowHeight),
         Format("Captains {0}/{1}", figures.captains, figures.captainCap), 3, CaptainsGrey);

    // A copy, because the erase below would otherwise take officers and captains out of the port's
    // own list.
    std::vector<PersonPtr> recruits = state.recruits;
    std::erase_if(recruits, [](const PersonPtr& person) {
        return person->kind == "officer" || person->kind == "captain";
    });
    DrawPage(CardPage(area, Count(recruits), 25), recruits, RecruitCard);
}

// ---- Rumours ----

void DrawTreatButton(const Rect& area, const PortData& port) {
    const Wire::Tavern figures = TavernFigures(port);
    // The server's price wins when it gives one; otherwise the local rule sets it, so label and
    // purse check use the same number.
    const int cost = figures.treatCost > 0 ? figures.treatCost : TreatCost(port);
    const std::string label = figures.treated ? "The patrons have been treated today"
                                              : Format("Treat everyone · {0} gold", cost);
    if (Button(area, label, 3.8f, mGold, !figures.treated && Me().gold >= cost)) {
        // Treat returns a text when it is refused, and that is shown as it is; an empty result
        // means success and gets the line about the patrons.
        Say(Actions::Treat().value_or("The patrons are talking..."));
    }
}

void DrawJournalButton(const Rect& area) {
    const bool chosen = tavern.rumSel != None;
    if (Button(area,
               chosen ? "Save the selected rumor to the journal"
                      : "Tap a rumor to save it to the journal",
               3.6f, mBlue, chosen)) {
        // The choice is cleared in the same step that hands it over, so a second tap cannot save
        // the same rumor again.
        Remote::JournalSave(std::exchange(tavern.rumSel, None));
    }
}

void DrawRumorsTab(Rect area, const PortData& port) {
    DrawTreatButton(CutTop(area, RowHeight), port);
    const std::vector<Rumor>& rumors = Me().rumors;
    // The list may have shrunk since the tap: index 4 with three rumors left is dropped here,
    // before the journal button or the cards use it. None is -1 and passes untouched.
    if (tavern.rumSel >= Count(rumors)) tavern.rumSel = None;
    const bool journal = Remote::On && Remote::JournalTabOn;
    if (journal) DrawJournalButton(CutTop(area, RowHeight));
    if (rumors.empty()) {
        Line(area, "No rumors yet. Treat the patrons.", 3.6f, NoRumorsGrey, Anchor::UpperLeft);
    }
    const Page page = CardPage(area, Count(rumors), 12);
    for (int i = 0; i < Count(page.cells); ++i) {
        // Cells count from the start of the page, the selection from the start of the list. On a
        // page whose first is 6, the third cell is rumor 8.
        const int index = page.first + i;
        const bool chosen = index == tavern.rumSel;
        TextCard(page.cells[i], rumors[index].text, chosen ? ChosenEdge : gEdge);
        // A second tap on the chosen rumor lets it go. Without the journal the cards do not react,
        // as a choice would serve nothing.
        if (journal && HitRect(page.cells[i])) tavern.rumSel = chosen ? None : index;
    }
}

// ---- Errands and captains ----

void DrawQuestsTab(Rect area, const PortData& port) {
    Line(
        CutTop(area, 0.9f * RowHeight),
        "Errands inside " + port.region + ": they take no room in the hold and have no time limit.",
        3, pPale);
    DrawBoardList(area, QBoard::Tavern, port);
}

void DrawCaptainsTab(const Rect& area, const PortData& port) {
    // Indexed by specialty together with Skills::Specs, so the two must keep the same order.
    static constexpr std::string_view Trades[] = {
        "Trade, bargaining, diplomacy.", "Navigation, seamanship, lookout.",
        "Guns, swords, discipline.", "Repair, medicine, provisions."};
    const std::vector<Rect> cards = Grid(area, Count(Trades), 2, Gap(), area.height);
    for (int specialty = 0; specialty < Count(Trades); ++specialty) {
        const PersonPtr candidate = Candidate(Sim(), Me(), port, specialty);
        const std::string offer = candidate
                                      ? Format("{0} · {1} gold", candidate->name, candidate->price)
                                      : "Nobody suitable today";
        const std::string text =
            Format("{0}\n{1}\n{2}", Skills::Specs[specialty], Trades[specialty], offer);
        const Rect inner = cards[specialty].Inset(1.5f * FixK());
        CardBox(cards[specialty], mTile, candidate ? gEdge : SpentEdge);
        Paragraph(inner, text,
                  FitWrap(text, inner.width, inner.height, 4.4f * FixK(), true) / FixK(),
                  candidate ? Colors::White : NobodyGrey, Anchor::MiddleCenter, true);
        if (HitRect(cards[specialty])) tavern.capSel = specialty;
    }
}

}  // namespace

void DrawTavernFull(const PortData& port) {
    static const std::string Tabs[] = {"Crew", "Rumors", "Quests", "Captains"};
    // A candidate goes before a recruit, and both before the tabs; either page returns early, so
    // the frame and tabs are not drawn with it.
    if (tavern.capSel != None) return DrawCandidateWindow(port, tavern.capSel, ResetTavern);
    const std::vector<PersonPtr>& recruits = State(Sim(), port).recruits;
    if (const int index = PersonIndex(recruits, tavern.perSel); index >= 0) {
        // The extra pointer keeps the recruit alive for the whole call, even if hiring him on this
        // page takes him off the port's list.
        return DrawPersonDetail(*PersonPtr(recruits[index]), ResetTavern);
    }
    // Reached when the id matches nobody here, for instance after he was hired. Forgetting it
    // keeps his page from springing open later.
    tavern.perSel.clear();

    Rect body = BuildingFrame(TavernName(port), port);
    CutTabs(body, Tabs, bTab, OpenTabTap::FirstPage);
    switch (bTab) {
        case RumorsTab: return DrawRumorsTab(body, port);
        case QuestsTab: return DrawQuestsTab(body, port);
        case CaptainsTab: return DrawCaptainsTab(body, port);
        default: return DrawCrewTab(body, port);
    }
}

// The chosen rumor and the tab stay, so closing a person's page leads back to the tab it was
// opened from.
void ResetTavern() {
    tavern.capSel = None;
    tavern.perSel.clear();
}

std::optional<std::string> HireHint(const Captain& captain, const PortData& port, int men) {
    const int hired = SailorsForHire(Sim(), captain, port, men);
    // Nothing to tell when no man can be had, or when the provisions model is off.
    if (hired < 1 || !ProvModel) return std::nullopt;

    Captain manned = captain;
    // Copying the captain copies just the pointers to his ships. Without ships of its own, the
    // trial would put the new men aboard the real fleet.
    for (ShipPtr& ship : manned.ships)
        ship = std::make_shared<Ship>(*ship);
    manned.prov = ProvAmt(captain);  // A stock that is not yet set would grow with the crew.
    // Boards the number that can be had, not the number asked for, so the days shown fit the count
    // in the hint.
    BoardFleet(manned, hired);
    return Format("Hire {0}: Provisions {1:0} d → {2:0} d", hired, Supplies(captain),
                  Supplies(manned));
}

}  // namespace Korvane::GameUI
