/*
 * Answers each request with the same std::runtime_error; NoInstaller does not return, which is why
 * CanRequestInstalls has no return statement.
 */
#include "engine/platform/package_installer.h"

#include <stdexcept>

namespace Korvane::PackageInstaller {
namespace {

[[noreturn]] void NoInstaller() {
    throw std::runtime_error("this platform has no package installer");
}

}  // namespace

bool CanRequestInstalls() {
    NoInstaller();
}

void OpenInstallPermission() {
    NoInstaller();
}

void Install(const Path&) {
    NoInstaller();
}

}  // namespace Korvane::PackageInstaller
