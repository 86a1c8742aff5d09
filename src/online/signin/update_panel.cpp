/*
 * Shows the offer of a newer build and drives the updater through its phases with a single
 * control. That control is a button that begins the download, then a progress bar, then a button
 * that installs; after a failure it begins again. The caller asks for the height first and passes
 * a panel of that height and the same width, since both functions measure the note from the width.
 */
#include "online/signin/update_panel.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "online/server_probe.h"
#include "online/signin/apk_updater.h"
#include "online/signin/signin_widgets.h"
#include "protocol/session_lines.h"
#include "ui/kit/glass.h"

namespace Korvane::SignIn {
namespace {

using GlassUi::Dp;
using Phase = ApkUpdater::Phase;

// In Dp.
constexpr float Margin = 16;
constexpr float NoteSize = 13;

// Why the update failed. It may hold a path, too long for the title's line, so it gets lines of
// its own below it.
std::string_view NoteOf(const ApkUpdater& updater) {
    return updater.State() == Phase::Failed ? updater.Msg() : std::string_view();
}

float NoteHeight(const ApkUpdater& updater, float panelWidth) {
    if (NoteOf(updater).empty()) return 0;
    // The width must equal that of the inner area in DrawUpdatePanel, or the text would wrap
    // differently from what was measured.
    return GlassUi::TextH(NoteOf(updater), NoteSize * Dp(), panelWidth - 2 * Margin * Dp());
}

void DrawControl(const Rect& row, ApkUpdater& updater, const ServerProbe& probe) {
    const auto button = [&](std::string_view text) {
        return Btn(row, text, 20 * Dp(), ButtonGreen);
    };
    if (updater.State() == Phase::Downloading) {
        const Rect track = row.Inset(0, 16 * Dp());
        Gui::Fill(track, {0.3f, 0.3f, 0.3f});
        // Progress runs from 0 to 1 and is used directly as the share of the track's width.
        Gui::Fill(track.Portion(0, 0, updater.Progress(), 1), {0.4f, 0.8f, 0.4f});
    } else if (updater.State() == Phase::Downloaded) {
        if (button("Install")) updater.Install();
    } else if (button(updater.State() == Phase::Failed ? "Update again" : "Update")) {
        updater.Begin(probe.updateUrl, probe.updateBuild);
    }
}

}  // namespace

float UpdatePanelHeight(const ApkUpdater& updater, float width) {
    const float note = NoteHeight(updater, width);
    // The control ends at 56 + 48 = 104 dp, and 8 more close the panel. A note of 30 dp starts at
    // 108 and makes the panel 146 high, which again leaves 8 below it.
    return 112 * Dp() + (note > 0 ? note + 4 * Dp() : 0);
}

void DrawUpdatePanel(const Rect& panel, ApkUpdater& updater, const ServerProbe& probe) {
    const float dp = Dp();
    const Rect inner = panel.Inset(Margin * dp, 8 * dp);
    const Rect control{inner.x, panel.y + 56 * dp, inner.width, 48 * dp};
    std::string title = Format("New version available (build {0}, yours {1})", probe.updateBuild,
                               Wire::ClientBuild);
    if (updater.State() == Phase::Downloading)
        title += Format("  {0:0} %", updater.Progress() * 100);

    Panel3(panel);
    Txt3({panel.x + 8 * dp, inner.y, panel.width - 16 * dp, 26 * dp}, title, 15 * dp,
         GlassUi::TitleGold);
    GlassUi::Txt(
        {inner.x, control.Bottom() + 4 * dp, inner.width, NoteHeight(updater, panel.width)},
        NoteOf(updater), NoteSize * dp, GlassUi::Amber, Anchor::UpperCenter, false, true);
    // Drawn last because a press can change the updater's phase; the title and the note then still
    // belong to the phase that the panel was measured for.
    DrawControl(control, updater, probe);
}

}  // namespace Korvane::SignIn
