// The panel of the sign-in screen that offers a newer build.
#pragma once

#include "core/rect.h"

namespace Korvane {

class ApkUpdater;
class ServerProbe;

namespace SignIn {

float UpdatePanelHeight(const ApkUpdater& updater, float width);
void DrawUpdatePanel(const Rect& panel, ApkUpdater& updater, const ServerProbe& probe);

}  // namespace SignIn
}  // namespace Korvane
