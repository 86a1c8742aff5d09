// The developer's right: codes that only the operator makes, which grant it to an account, and what
// the right lets him keep on the server: lane edits staged apart from the live routes, and harbours
// drawn anew, which every client is given.
#pragma once

#include "protocol/developer_lines.h"
#include "server/store.h"

#include <map>

namespace Korvane::Server {

// Every operation may throw StorageError.
class DeveloperAccess {
public:
    // The most lane edits that one developer may stage at a time.
    static constexpr int MostLaneEdits = 20'000;

    explicit DeveloperAccess(Store& storage) : store(storage) {}

    // A new code, good once. Only its hash is kept, so it is shown to the operator and never again.
    std::string MakeCode();
    // False for a code that was never made, or was used.
    bool Redeem(AccountId account, std::string_view code);
    bool Holds(AccountId account);

    // What is staged replaces what was, whole.
    std::vector<Wire::LaneEdit> LaneEdits();
    void StageLaneEdits(const std::vector<Wire::LaneEdit>& edits);

    // By port id, in the order they were first saved.
    std::vector<Wire::HarbourOverride> Harbours();
    void SaveHarbour(const Wire::HarbourOverride& harbour);

private:
    Store& store;
};

// Reads what a data folder keeps, for the start, before the server opens it for itself.
std::vector<Wire::LaneEdit> StagedLaneEdits(const Path& databaseFile);

}  // namespace Korvane::Server
