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

Vec2 EntryOf(const PortData& port) {
    const auto found = entries.find(port.id);
    return found == entries.end() ? port.Dock() : found->second;
}

const std::vector<Vec2>* StagedOut(std::string_view id) {
    const auto found = staged.laneOut.find(std::string(id));
    return found == staged.laneOut.end() ? nullptr : &found->second;
}

}  // namespace

void LoadDraft(const PortData* port) {
    if (!port) return;
    draft = {};
    draft.id = port->id;
    draft.entry = EntryOf(*port);
    draft.city = {port->x, port->y};
    draft.pier = HarborPilot::PierOf(*port);
    draft.in = HarborPilot::ChannelOf(*port);
    if (const auto* out = StagedOut(port->id)) draft.out = *out;
    draft.pierDir = HarborPilot::TryPierDir(*port).value_or(NAN);
    const std::optional<Vec2> stop = HarborPilot::TryStop(*port);
    draft.hasStop = stop.has_value();
    draft.stop = stop.value_or(HarborPilot::StopOf(*port));
    draft.stopDir = HarborPilot::TryStopDir(*port).value_or(NAN);
    draft.dirty = false;
}

void HarborTap(Vec2 gui) {
    const PortData* port = EditPort();
    if (!port) return;
    if (draft.id != port->id) LoadDraft(port);
    const std::optional<Vec2> w = WorldPoint(gui);
    if (!w) return;
    const auto append = [&](std::vector<Vec2>& points, std::string_view name) {
        if (static_cast<int>(points.size()) < MostLanePoints) points.push_back(*w);
        status = Format("{0} point {1}", name, points.size());
    };
    switch (harbourTool) {
        case HarbourTool::D:
            draft.entry = *w;
            status = "D (entry / mooring) placed";
            break;
        case HarbourTool::In: append(draft.in, "IN"); break;
        case HarbourTool::B:
            draft.pier = *w;
            status = "B (shore pier) placed";
            break;
        case HarbourTool::Out: append(draft.out, "OUT"); break;
    }
    draft.dirty = true;
}

void HarborUndo() {
    const PortData* port = EditPort();
    if (!port) return;
    switch (harbourTool) {
        case HarbourTool::D: draft.entry = port->Dock(); break;
        case HarbourTool::In:
            if (!draft.in.empty()) draft.in.pop_back();
            break;
        case HarbourTool::B: draft.pier = HarborPilot::PierOf(*port); break;
        case HarbourTool::Out:
            if (!draft.out.empty()) draft.out.pop_back();
            break;
    }
    status = "Undone";
}

// The registry's ports are fixed for the run, and the lanes were built for their docks; so the
// draft moves the harbour's pier and channel, its D is kept beside the port, and the town and the
// dock travel in the override.
void ApplyDraft(const PortData& port) {
    entries[port.id] = draft.entry;
    HarborPilot::SetOverride(
        port.id,
        {.pier = draft.pier,
         .channel = draft.in,
         .pierDir = std::isnan(draft.pierDir) ? std::nullopt : std::optional(draft.pierDir),
         .stop = draft.hasStop ? std::optional(draft.stop) : std::nullopt,
         .stopDir = std::isnan(draft.stopDir) ? std::nullopt : std::optional(draft.stopDir)});
    Towns::Rebuild(port.id);
}

void Save(const PortData& port) {
    ApplyDraft(port);
    Wire::HarbourOverride fields;
    fields.port = port.id;
    fields.x = draft.city.x, fields.y = draft.city.y;
    fields.dockX = draft.entry.x, fields.dockY = draft.entry.y;
    fields.pierX = draft.pier.x, fields.pierY = draft.pier.y;
    fields.channel = draft.in;
    fields.pierDir = draft.pierDir;
    if (draft.hasStop) fields.stopX = draft.stop.x, fields.stopY = draft.stop.y;
    fields.stopDir = draft.stopDir;
    SaveLocal(port.id, fields.Write());

    const std::vector<Vec2>* stagedOut = StagedOut(port.id);
    const bool unchanged = draft.out.empty() ? !stagedOut
                                             : stagedOut && Wire::PointList(*stagedOut, 1) ==
                                                                Wire::PointList(draft.out, 1);
    std::string suffix;
    if (!unchanged) {
        PushUndo();
        if (draft.out.empty()) {
            staged.laneOut.erase(port.id);
        } else {
            staged.laneOut[port.id] = draft.out;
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
    draft.dirty = false;
}

}  // namespace Korvane::GodMode
