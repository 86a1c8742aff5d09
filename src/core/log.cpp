/*
 * Sends each line to one shared spdlog logger and to the live captures, all under one mutex. The
 * sinks are spdlog's unsynchronised `_st` kind, so that mutex is what lets several threads log. It
 * is not recursive: code that holds it must not call Write, or anything that ends there.
 */
#include "core/log.h"

#include "core/ordered_map.h"
#include "core/text.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace Korvane::Log {
namespace {

constexpr size_t MaxFileBytes = 2 << 20;
constexpr size_t OldFilesKept = 1;
constexpr const char* LinePattern = "%H:%M:%S.%e %L %v";

struct State {
    State() {
        logger.set_pattern(LinePattern);
        // Info is the lowest level here, so each line is flushed as it is written.
        logger.flush_on(spdlog::level::info);
    }

    std::mutex mutex;
    spdlog::sink_ptr console = std::make_shared<spdlog::sinks::stderr_sink_st>();
    spdlog::logger logger{"", console};
    TextSet writtenOnce;
    std::vector<std::vector<std::string>*> captures;
};

// Never destroyed, since background tasks may still log while the program exits.
State& Shared() {
    static State* const state = new State;
    return *state;
}

spdlog::level::level_enum Severity(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        default: return spdlog::level::err;
    }
}

}  // namespace

void Write(Level level, std::string_view line) {
    const std::lock_guard lock(Shared().mutex);
    Shared().logger.log(Severity(level), spdlog::string_view_t(line.data(), line.size()));
    // Captures get the line whatever the console level, which belongs to the console sink alone.
    for (auto* lines : Shared().captures)
        lines->emplace_back(line);
}

void WriteOnce(Level level, std::string_view line) {
    {
        // The inner scope releases the mutex before Write locks it again; holding it across that
        // call would deadlock.
        const std::lock_guard lock(Shared().mutex);
        if (!Shared().writtenOnce.emplace(line).second) return;
    }
    Write(level, line);
}

void SetConsoleLevel(Level level) {
    Shared().console->set_level(Severity(level));
}

void AlsoToFile(const std::filesystem::path& file) {
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
            file.string(), MaxFileBytes, OldFilesKept);
        // The logger's own pattern reached only the sinks it had at the time, so a later one needs
        // it set here.
        sink->set_pattern(LinePattern);
        const std::lock_guard lock(Shared().mutex);
        Shared().logger.sinks().push_back(std::move(sink));
    } catch (const spdlog::spdlog_ex& error) {
        // Unwinding has already released the lock, so Warn can take it.
        Warn("[Log] {0}", error.what());
    }
}

Capture::Capture() {
    const std::lock_guard lock(Shared().mutex);
    Shared().captures.push_back(&lines);
}

Capture::~Capture() {
    const std::lock_guard lock(Shared().mutex);
    std::erase(Shared().captures, &lines);
}

std::vector<std::string> Capture::Lines() const {
    // Copied under the lock, since another thread may be appending.
    const std::lock_guard lock(Shared().mutex);
    return lines;
}

int Capture::CountContaining(std::string_view part) const {
    const auto holdsPart = [part](const std::string& line) { return Contains(line, part); };
    return static_cast<int>(std::ranges::count_if(Lines(), holdsPart));
}

}  // namespace Korvane::Log
