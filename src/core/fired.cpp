/*
 * Keeps the counts of named sounds, effects and overlays in one state for the whole process, under
 * its mutex. Known, Started and Shown do nothing unless Counting is set, while Count, Report and
 * Forget work regardless.
 */
#include "core/fired.h"

#include <array>
#include <map>
#include <mutex>

namespace Korvane::Fired {
namespace {

// Indexed by the value of Kind, so the two must keep the same order.
constexpr std::array KindNames = {"sound", "effect", "overlay"};

struct Counts {
    std::mutex lock;
    std::map<std::string, int, std::less<>> started;    // by "kind name"
    std::map<std::string, int, std::less<>> lastShown;  // by key, the last frame drawn
};

Counts& State() {
    static Counts counts;
    return counts;
}

std::string Key(Kind kind, std::string_view name) {
    std::string key = KindNames[static_cast<int>(kind)];
    key += ' ';
    key += name;
    return key;
}

int& Entry(Counts& counts, Kind kind, std::string_view name) {
    // The lookup adds a missing name at zero, which is all that Known needs. The caller must hold
    // the lock.
    return counts.started[Key(kind, name)];
}

}  // namespace

void Known(Kind kind, std::string_view name) {
    if (!Counting) return;
    Counts& counts = State();
    const std::lock_guard guard(counts.lock);
    Entry(counts, kind, name);
}

void Started(Kind kind, std::string_view name) {
    if (!Counting) return;
    Counts& counts = State();
    const std::lock_guard guard(counts.lock);
    ++Entry(counts, kind, name);
}

void Shown(Kind kind, std::string_view name, int frame) {
    if (!Counting) return;
    Counts& counts = State();
    const std::lock_guard guard(counts.lock);
    const std::string key = Key(kind, name);
    auto it = counts.lastShown.find(key);
    // A first drawing on frame 10 is entered as if last drawn on frame 8, so the gap of 2 counts
    // as a start. Frame 11 then adds nothing, and frame 13 counts again.
    if (it == counts.lastShown.end()) it = counts.lastShown.emplace(key, frame - 2).first;
    // Drawn twice in one frame, or again on the next, is the same showing.
    if (frame - it->second > 1) ++counts.started[key];
    it->second = frame;
}

int Count(Kind kind, std::string_view name) {
    Counts& counts = State();
    const std::lock_guard guard(counts.lock);
    // Looks without inserting, so that asking for a name does not add it to the report.
    const auto it = counts.started.find(Key(kind, name));
    return it == counts.started.end() ? 0 : it->second;
}

std::string Report() {
    Counts& counts = State();
    const std::lock_guard guard(counts.lock);
    std::string report;
    for (const auto& [key, count] : counts.started) {
        report += key + ' ' + std::to_string(count) + '\n';
    }
    return report;
}

void Forget() {
    Counts& counts = State();
    const std::lock_guard guard(counts.lock);
    counts.started.clear();
    counts.lastShown.clear();
}

}  // namespace Korvane::Fired
