/*
 * Draws the status coins on each repaint, first over the player's fleet and then over sighted
 * fleets whose gauges are known, and remembers each row's rectangle for taps. Draw empties the
 * remembered rows before it asks Hidden, so coins that aren't shown can't be tapped.
 */
#include "map/fleets/fleet_coins.h"

#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/fleets/fleet_labels.h"
#include "map/fleets/fleet_sighting.h"
#include "map/player_seat.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "stage/game_ui.h"
#include "ui/kit/status_coins.h"

namespace Korvane::FleetCoins {
namespace {

constexpr int MostFleets = 40;
constexpr float OffScreenMargin = 120;

std::vector<FleetLabels::Hit> rows;
std::optional<Rect> ownRow;

// Also rules out a missing camera, which DrawOver dereferences without a test.
bool Hidden() {
    return !StatusCoins::On || !PlayerSeat() || !Camera::Main() || InterfaceHidden() ||
           BattleScreen::Active() || (FleetLabels::NewCard && GameUI::Overlay()) || PlayerInPort();
}

std::optional<Rect> DrawOver(const Captain& captain, const Wire::FleetGauges& gauges) {
    const Vec3 point(ShipMarker::PosOf(captain), FleetLabels::AnchorZ());
    const std::optional<Vec2> anchor = FleetCamera::ToGui(point);
    // The negative inset widens the screen, as coins may reach into view from an anchor just
    // outside.
    if (!anchor || !Screen::Bounds().Inset(-OffScreenMargin).Contains(*anchor)) return {};

    const Camera& camera = *Camera::Main();
    const Vec3 above = point + camera.Object().Up() * StatusCoins::CoinWorld;
    // GUI y grows downwards, so the higher point has the smaller y: 400 against 380 gives coins of
    // 20 pixels. If the higher point can't be projected, the size is 0.
    const float coinPixels = anchor->y - FleetCamera::ToGui(above).value_or(*anchor).y;
    return StatusCoins::DrawRow(gauges, *anchor, coinPixels, camera.orthographic);
}

}  // namespace

void Draw() {
    // Other GUI passes leave the rows alone, so taps are tested against what was last painted.
    if (!Gui::Repainting()) return;
    rows.clear();
    ownRow.reset();
    if (Hidden()) return;
    const Captain& me = *WorldSim::I->Player;
    if (StatusCoins::Demo) {
        ownRow = DrawOver(me, StatusCoins::DemoGauges());
    } else if (const Wire::FleetGauges* own = Remote::CoinsOf(me)) {
        ownRow = DrawOver(me, *own);
    }

    int drawn = 0;
    for (const FleetLabels::Sighting& fleet : FleetLabels::Sightings()) {
        const Wire::FleetGauges* gauges = Remote::CoinsOf(*fleet.captain);
        // Fleets without gauges don't count towards the limit. Those with gauges do, even if their
        // row turns out to be off screen.
        if (!gauges || drawn++ >= MostFleets) continue;
        if (const std::optional<Rect> row = DrawOver(*fleet.captain, *gauges))
            rows.push_back({fleet.captain, *row});
    }
}

std::span<const FleetLabels::Hit> Rows() {
    return rows;
}

std::optional<Rect> OwnRow() {
    return ownRow;
}

}  // namespace Korvane::FleetCoins
