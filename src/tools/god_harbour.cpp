// God mode's harbour editor: the draft of one port's approach, its taps, and saving it as an
// override that the port, the device and the server keep.
#include "core/format.h"
#include "map/harbour/piers.h"
#include "navigation/chart.h"
#include "online/remote.h"
#include "protocol/developer_lines.h"
#include "render/towns/towns.h"
#include "simulation/core/world_sim.h"
#include "tools/god_mode.h"

namespace Korvane::GodMode {
namespace {

// Null means that no OUT lane is staged for the port. The pointer leads into sLaneOut, so use it
// before that map changes, as Save does.
const std::vector<Vec2>* StagedOut(std::string_view id) {
    const auto found = sLaneOut.find(std::string(id));
    return found == sLaneOut.end() ? nullptr : &found->second;
}

}  // namespace

// ClearDraft leaves dEntry, dPier, dCity and dStop as they were, so each has to be filled here.
// The harbour comes from the pilot and the OUT lane from the staged edits. A NaN heading or a
// false dHasStop stands for a value the pilot does not give.
void LoadDraft(const PortData* port) {
    if (!port) return;
    ClearDraft();
    draftId = port->id;
    dEntry = HarborPilot::DockOf(*port);
    dCity = {port->x, port->y};
    dPier = HarborPilot::PierOf(*port);
    dCh = HarborPilot::ChannelOf(*port);
    if (const auto* out = StagedOut(port->id)) dOut = *out;
    dPierDir = HarborPilot::TryPierDir(*port).value_or(NAN);
    const std::optional<Vec2> stop = HarborPilot::TryStop(*port);
    dHasStop = stop.has_value();
    dStop = stop.value_or(HarborPilot::StopOf(*port));
    dStopDir = HarborPilot::TryStopDir(*port).value_or(NAN);
    dDirty = false;
}

void HarborTap(Vec2 gui) {
    const PortData* port = EditPort();
    if (!port) return;
    // The edited port may have changed since the draft was loaded; loading first keeps the point
    // out of another port's draft.
    if (draftId != port->id) LoadDraft(port);
    const std::optional<Vec2> w = WorldPoint(gui);
    if (!w) return;
    const auto append = [&](std::vector<Vec2>& points, std::string_view name) {
        // At MostLanePoints (60) the tap adds nothing and the status goes on showing 60.
        if (static_cast<int>(points.size()) < MostLanePoints) points.push_back(*w);
        status = Format("{0} point {1}", name, points.size());
    };
    switch (harbourTool) {
        case HarbourTool::D:
            dEntry = *w;
            status = "D (entry / mooring) placed";
            break;
        case HarbourTool::In: append(dCh, "IN"); break;
        case HarbourTool::B:
            dPier = *w;
            status = "B (shore pier) placed";
            break;
        case HarbourTool::Out: append(dOut, "OUT"); break;
    }
    dDirty = true;
}

// D and B return to the pilot's present harbour in one step, while IN and OUT lose their last
// point, if there is one. The undo stack of the staged edits is not touched.
void HarborUndo() {
    const PortData* port = EditPort();
    if (!port) return;
    switch (harbourTool) {
        case HarbourTool::D: dEntry = HarborPilot::DockOf(*port); break;
        case HarbourTool::In:
            if (!dCh.empty()) dCh.pop_back();
            break;
        case HarbourTool::B: dPier = HarborPilot::PierOf(*port); break;
        case HarbourTool::Out:
            if (!dOut.empty()) dOut.pop_back();
            break;
    }
    status = "Undone";
}

// The port records are shared with the route planners, so the moved dock D goes into the harbour
// that the pilot, the shore and the towns go by. The town stays, as no tool moves it.
void ApplyDraft(const PortData& port) {
    HarborPilot::SetOverride(
        port.id, {.pier = dPier,
                  .dock = dEntry,
                  .channel = dCh,
                  .pierDir = std::isnan(dPierDir) ? std::nullopt : std::optional(dPierDir),
                  .stop = dHasStop ? std::optional(dStop) : std::nullopt,
                  .stopDir = std::isnan(dStopDir) ? std::nullopt : std::optional(dStopDir)});
    // Has to follow SetOverride, as the towns go by the harbour set there.
    Towns::Rebuild(port.id);
}

// The harbour takes effect at once, is kept on the device and, when online, sent. The OUT lane
// only joins the staged edits and leaves with SendStaged.
void Save(const PortData& port) {
    ApplyDraft(port);
    Wire::HarbourOverride fields;
    fields.port = port.id;
    fields.x = dCity.x, fields.y = dCity.y;
    fields.dockX = dEntry.x, fields.dockY = dEntry.y;
    fields.pierX = dPier.x, fields.pierY = dPier.y;
    fields.channel = dCh;
    fields.pierDir = dPierDir;
    if (dHasStop) fields.stopX = dStop.x, fields.stopY = dStop.y;
    fields.stopDir = dStopDir;
    SaveLocal(port.id, fields.Write());

    const std::vector<Vec2>* stagedOut = StagedOut(port.id);
    // The lanes are compared in their written form, and an empty draft counts as unchanged only
    // when nothing is staged. Without this test, saving would add undo steps that change nothing.
    const bool unchanged =
        dOut.empty() ? !stagedOut
                     : stagedOut && Wire::PointList(*stagedOut, 1) == Wire::PointList(dOut, 1);
    std::string suffix;
    if (!unchanged) {
        // Taken before sLaneOut changes, so that undoing brings the earlier lane back.
        PushUndo();
        if (dOut.empty()) {
            sLaneOut.erase(port.id);
        } else {
            sLaneOut[port.id] = dOut;
        }
        Changed();
        suffix = " · OUT lane staged (press Send)";
    }
    if (Remote::On) {
        Remote::Send(Wire::SaveHarbour{fields});
        status = "Harbour sent: " + port.name + suffix;
    } else {
        status = "Saved locally (offline): " + port.name;
    }
    dDirty = false;
}

}  // namespace Korvane::GodMode
