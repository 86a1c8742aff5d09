// Files that the game asks for while it runs. Each is served from its cache folder when a verified
// copy lies there and downloaded otherwise, two at a time, the most urgent first.
//
// Call Want for as long as you need the file. When the record is Done, take its bytes, mark it
// Taken and Forget it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::ContentStore {

// Beyond this the least recently used files are deleted.
inline std::int64_t CacheMax = 300 << 20;

// How many files are fetched on demand at once, the time-out of each in seconds, and the seconds
// after a failure before a file is asked for again.
inline int OnDemandParallel = 2;
inline double OnDemandTimeout = 30;
inline double RetryAfter = 30;

struct Fetch {
    enum class State { Waiting, Running, Done, Failed, Taken };

    std::string sub;  // the folder, both on the host and in the cache
    std::string file;
    std::string sha256;
    std::int64_t size = 0;
    float prio = 0;  // the smallest is served first
    State state = State::Waiting;
    std::string bytes;
    double failT = 0;  // unscaled time of the last failure
};

using FetchPtr = std::shared_ptr<Fetch>;

// The one record of that file, with its priority renewed; a failed one is tried again after a
// while. Null for a request that is not acceptable, and when the store does not run.
FetchPtr Want(std::string_view sub, std::string_view file, std::int64_t size,
              std::string_view sha256, float prio);

// Drops the record, unless it is running.
void Forget(const FetchPtr& fetch);

// These files, and no others, are safe from eviction.
void Keep(const std::vector<std::string>& files);

// Held in the cache's sub-folders; -1 until they have been counted.
std::int64_t CacheBytes();

}  // namespace Korvane::ContentStore
