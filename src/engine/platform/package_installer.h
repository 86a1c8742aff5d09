// The system's installer of application packages, reached through the platform's bridge. Where
// there is none, as on a desktop, every call throws std::runtime_error saying so.
#pragma once

#include "core/files.h"

namespace Korvane::PackageInstaller {

// Whether the user lets this app ask for packages to be installed.
bool CanRequestInstalls();

// Opens the system's page where the user allows installs from this app.
void OpenInstallPermission();

// Opens the system's installer on the package, which asks the user to confirm.
void Install(const Path& package);

}  // namespace Korvane::PackageInstaller
