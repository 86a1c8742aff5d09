/*
 * Draws the port labels afresh at each repaint and keeps their rectangles for hit tests.
 * DrawLabels gathers the ports whose docks lie on or near the screen, sorts them by priority and
 * lets each PortLabel draw itself in turn. A label that is drawn adds its rectangle to the shared
 * list, and later labels test themselves against that list. The sort therefore decides which label
 * keeps its name, which shrinks to an icon and which gives way. A PortLabel lasts for one repaint:
 * its constructor fixes the sizes, and drawing picks the place.
 */
#include "map/ports/port_labels.h"

#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fleet_names.h"
#include "map/fleets/fog.h"
#include "map/player_seat.h"
#include "map/ports/approach_marks.h"
#include "map/ports/map_names.h"
#include "map/ports/port_icons.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "stage/game_ui.h"
#include "stage/helm_view.h"
#include "ui/kit/metrics.h"

namespace Korvane::Ports {
namespace {

constexpr float DeckLabelRange = 650;
constexpr float OffScreenMargin = 50;
constexpr float UnknownDotsOrtho = 420;
// A village's, a city's and a capital's icon, as shares of the screen's height.
constexpr std::array IconShares{0.03f, 0.042f, 0.06f};

constexpr Color BoxColor{0.2f, 0.22f, 0.26f, 0.92f};
constexpr Color NoFlagColor{0.55f, 0.58f, 0.62f, 0.9f};

struct Palette {
    Color anchor, border, icon, name;
};
constexpr Palette VisitedPort{
    {0.98f, 0.86f, 0.45f}, {0.95f, 0.82f, 0.45f}, Colors::White, Colors::White};
constexpr Palette NewPort{
    {0.72f, 0.8f, 0.94f}, {0.62f, 0.7f, 0.82f}, {0.78f, 0.84f, 0.95f, 0.9f}, {0.78f, 0.84f, 0.95f}};
constexpr Palette ClosedPort{
    {0.62f, 0.62f, 0.68f}, {0.5f, 0.5f, 0.55f}, {0.7f, 0.7f, 0.75f}, {0.75f, 0.75f, 0.8f}};

// Filled in drawing order and left alone between repaints, so that it can be read during other GUI
// events.
std::vector<LabelBox> boxes;

bool Portrait() {
    return Screen::Height() > Screen::Width();
}

// Empty when the dock has no place in the GUI or lies outside the screen. The negative inset
// widens the screen: with a margin of 50, a dock 40 beyond the edge still counts, and its label
// can reach into view.
std::optional<Vec2> DockOnScreen(const PortData& port, float margin) {
    const std::optional<Vec2> point = FleetCamera::ToGui({port.Dock(), 0});
    return point && Screen::Bounds().Inset(-margin).Contains(*point) ? point : std::nullopt;
}

// One port's label: a sign if it is closed, a flag or an icon, and the name if there is room.
class PortLabel {
public:
    PortLabel(const Seat& viewer, const PortData& shown, Vec2 dock)
        : seat(&viewer), port(&shown), point(dock) {
        const bool closedNearBy = !Open() && Dist(*seat, *port) <= ApproachMarks::Near;
        sign = NoEntrySign && closedNearBy ? 18 * u : 0;
        if (FlagLabels) {
            const std::string& owner = OwnerOf(*seat, *port);
            if (!owner.empty()) icon = FleetLabels::FlagTex(owner);
            // Three to two: at u = 1 a capital's flag is 24 by 16 and any other port's 19.5 by 13.
            iconSize = Vec2(1.5f, 1) * (port->type == PortType::Capital ? 16 * u : 13 * u);
            height = 2 * pad + 18 * u;
        } else {
            icon = GetIcon(port->type, port->culture);
            // The port's type is the index, so IconShares must keep the order of PortType. On a
            // screen 1000 high a village gets 30 and a capital 60, unless 18 * u is more.
            iconSize =
                Vec2(Max(18 * u, IconShares[static_cast<int>(port->type)] * Screen::Height()));
            height = 2 * pad + iconSize.y;
        }
    }

    // Higher goes first. Being the destination adds 5, a visit 0.5 and being open 0.1, so the last
    // only parts ports that are otherwise level.
    float Priority() const {
        return 3 - MapNames::Rank(port->type) + (Visited(*seat, *port) ? 0.5f : 0) +
               (seat->Dest == port ? 5 : 0) + (Open() ? 0.1f : 0);
    }

    void Draw(const Camera& camera) const {
        if (MapLabelPrefs::HidePortNames()) return DrawAnchor();
        bool named = !MapNames::AlwaysDots || FleetCamera::Cine ||
                     MapNames::TopNameOn(port->type, camera.orthoHalfHeight);
        // A name that would overlap an earlier label is dropped first, and the smaller box is then
        // worked out anew, perhaps at another place.
        named = named && !Taken(Box(camera, true));
        Rect box = Box(camera, named);
        // With AlwaysDots on, the nameless box is drawn even over another label, so that no port
        // is lost to crowding.
        if (!MapNames::AlwaysDots && Taken(box)) return;

        constexpr float Edge = 2;
        // In portrait a long name is pulled back from the right edge: on a screen 400 wide, a box
        // of 120 starts at 278 at most. A box wider than the screen keeps its left end in view.
        const float rightmost = Screen::Width() - Edge - box.width;
        if (Portrait() && box.x > rightmost) box.x = Max(rightmost, Edge);
        // The helm view's medals stand along the sides of the screen, and the HUD's buttons in
        // its corners; a label there would be half hidden, and gives way.
        if (HelmView3D::CoversAny(box) || GameUI::HudCovers(box)) return;
        // Added only once the label is sure to be drawn, so one that gave way takes no room from
        // those after it.
        boxes.push_back({port, box});
        DrawBox(box, named);
    }

private:
    static bool Taken(const Rect& box) {
        return std::ranges::any_of(boxes,
                                   [&](const LabelBox& other) { return box.Overlaps(other.area); });
    }

    bool Open() const { return seat->View(*port).open; }

    const Palette& Tints() const {
        if (!Open()) return ClosedPort;
        return Visited(*seat, *port) ? VisitedPort : NewPort;
    }

    // Both the measuring of the box and the drawing of the name use this style; if they differed,
    // the name would not fit its box.
    TextStyle Style() const {
        return {.size = RoundToInt(14 * u * (Portrait() ? 0.85f : 1)),
                .bold = true,
                .anchor = Anchor::MiddleLeft};
    }

    float SignRoom() const { return sign > 0 ? pad + sign : 0; }

    // Without a flag, a label that has no name shows a grey square.
    float IconWidth(bool named) const {
        if (icon) return iconSize.x;
        return named ? 0 : iconSize.y;
    }

    float NameInset() const { return SignRoom() + pad + (icon ? iconSize.x + pad : 0); }

    // The box starts out with the icon's middle on the dock, or the start of the name if there is
    // no flag. At u = 1 a nameless 19.5 wide flag without a sign makes a box 27.5 wide, from 13.75
    // left of the dock. Outside the Cine view it then tries above, below, left and right, and
    // takes the first place whose middle is on a blocked cell of the chart. If none is, it stays
    // on the dock.
    Rect Box(const Camera& camera, bool named) const {
        const float width = named ? NameInset() + Gui::TextSize(port->name, Style()).x + 2 + pad
                                  : SignRoom() + 2 * pad + IconWidth(false);
        const Rect box(point.x - pad - IconWidth(named) / 2 - SignRoom(), point.y - height / 2,
                       width, height);
        if (FleetCamera::Cine) return box;

        const float aside = (IconWidth(named) + width) / 2;
        for (const Rect& moved : {box.Moved(0, -height), box.Moved(0, height), box.Moved(-aside, 0),
                                  box.Moved(aside, 0)}) {
            // GUI heights count down from the top and ScreenToWorld's count up, hence the flip.
            const Vec2 middle(moved.Center().x, Screen::Height() - moved.Center().y);
            if (seat->chart->grid.IsBlocked(camera.ScreenToWorld(middle, 1))) return moved;
        }
        return box;
    }

    // Takes its place without an overlap test, yet still records its area, so the port can be
    // tapped.
    void DrawAnchor() const {
        const float side = Max(20 * u, 0.9f * height);
        boxes.push_back({port, Rect::Centered(point, side, side)});
        Gui::Picture(boxes.back().area, MapLabelPrefs::AnchorTex(), Tints().anchor);
    }

    void DrawBox(const Rect& box, bool named) const {
        const float border = Max(u, 1);
        Gui::Fill(box, BoxColor);
        for (const float top : {box.y, box.Bottom() - border})
            Gui::Fill({box.x, top, box.width, border}, Tints().border);
        for (const float left : {box.x, box.Right() - border})
            Gui::Fill({left, box.y, border, box.height}, Tints().border);

        const Rect iconArea(box.x + pad + SignRoom(), box.Center().y - iconSize.y / 2,
                            IconWidth(named), iconSize.y);
        icon ? Gui::Picture(iconArea, icon, Tints().icon) : Gui::Fill(iconArea, NoFlagColor);
        Gui::Picture({box.x + pad, box.Center().y - sign / 2, sign, sign}, NoEntryTex());
        if (!named) return;
        constexpr float NameSlack = 4;
        const float nameWidth = Gui::TextSize(port->name, Style()).x + NameSlack;
        Gui::Label({box.x + NameInset(), box.y, nameWidth, box.height}, port->name, Style(),
                   Tints().name);
    }

    const Seat* seat;
    const PortData* port;
    Vec2 point;
    // Must stay above pad, whose initialiser reads it; both are ready before the constructor's
    // body runs.
    float u = GameUI::U();
    float pad = 4 * u;
    TexturePtr icon;
    Vec2 iconSize{0};
    float sign = 0;  // its side; 0 for none
    float height = 0;
};

// These dots are not recorded, so they neither block labels nor answer taps.
void DrawUnknownDots(const Seat& seat) {
    const float side = Max(5 * GameUI::U(), 3);
    for (const PortData& port : seat.chart->ports.All()) {
        if (seat.View(port).known || port.type == PortType::Village) continue;
        if (const std::optional<Vec2> point = DockOnScreen(port, 0)) {
            const Rect dot = Rect::Centered(*point, side, side);
            Gui::Fill(dot.Inset(-Max(GameUI::U(), 1)), {0.08f, 0.08f, 0.1f, 0.9f});
            Gui::Fill(dot, {0.78f, 0.8f, 0.84f});
        }
    }
}

bool InSightFromDeck(const Camera& camera, const PortData& port) {
    return Korvane::Dist(camera.Object().Position(), port.Dock()) <= DeckLabelRange &&
           !FleetCamera::BelowHorizon(port.Dock(), FleetCamera::HidePortH()) &&
           (!FogHidesLabels() || Fog::Seen(port.Dock()));
}

std::vector<PortLabel> LabelsInView(const Seat& seat, const Camera& camera) {
    std::vector<PortLabel> labels;
    for (const PortData& port : seat.chart->ports.All()) {
        if (!Visible(seat, port, camera.orthoHalfHeight)) continue;
        if (FleetCamera::Cine && !InSightFromDeck(camera, port)) continue;
        if (const std::optional<Vec2> point = DockOnScreen(port, OffScreenMargin))
            labels.emplace_back(seat, port, *point);
    }
    // Stable, so ports of equal priority keep the chart's order and do not swap places from one
    // repaint to the next.
    std::ranges::stable_sort(labels, std::greater(), &PortLabel::Priority);
    return labels;
}

}  // namespace

bool Visible(const Seat& seat, const PortData& port, float ortho) {
    return seat.View(port).known &&
           (MapNames::AlwaysDots || port.type != PortType::Village || ortho <= showVillageBelow);
}

// A view of the live list: the next repaint clears it, so do not hold on to the span.
std::span<const LabelBox> Boxes() {
    return boxes;
}

void DrawLabels() {
    if (!Gui::Repainting()) return;
    // Comes before the early return, so that a hidden map leaves no boxes to tap.
    boxes.clear();
    const Seat* seat = PlayerSeat();
    const Camera* camera = Camera::Main();
    if (!seat || !camera || seat->Current || GameUI::Overlay() || InterfaceHidden()) return;

    // Drawn before the labels, which therefore cover them.
    if (UnknownDots && !FleetCamera::Cine && camera->orthoHalfHeight > UnknownDotsOrtho)
        DrawUnknownDots(*seat);
    for (const PortLabel& label : LabelsInView(*seat, *camera))
        label.Draw(*camera);
}

}  // namespace Korvane::Ports
