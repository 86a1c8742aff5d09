#include "engine/platform/media_store.h"

#include <stdexcept>

namespace Korvane::MediaStore {

// This build has no bridge to a phone's system: every call says so.
namespace {

[[noreturn]] void NoBridge() {
    throw std::runtime_error("no bridge to the system's media store on this platform");
}

}  // namespace

int ApiLevel() {
    NoBridge();
}

std::string PackageId() {
    NoBridge();
}

void Insert(std::string_view, std::string_view, std::string_view, Collection, std::string_view) {
    NoBridge();
}

}  // namespace Korvane::MediaStore
