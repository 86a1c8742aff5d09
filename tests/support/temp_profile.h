// Gives a test preferences, secrets and folders of its own, away from the developer's.
#pragma once

#include "core/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/secrets.h"

namespace Korvane {

class TempProfile {
public:
    TempProfile() {
        Secrets::UseKeyring = false;
        Folders::UseProfile(folder_.Root());
    }
    ~TempProfile() { Folders::UseProfile({}); }

    const Path& Root() const { return folder_.Root(); }

private:
    TempFolder folder_;
};

}  // namespace Korvane
