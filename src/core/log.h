// The log. A line starts with its tag, and its arguments are placed as Format places them:
//
//   Log::Warn("[Ships] no model for {0}", id);
//
// With no arguments the text is written as it stands. Any thread may log.
#pragma once

#include "core/format.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

// Writes a given line only the first time.
void WriteOnce(Level level, std::string_view line);

// Lines below this level stay off the console (standard error). The default is Info.
void SetConsoleLevel(Level level);

// Also writes every line to this file, which is rotated as it grows.
void AlsoToFile(const std::filesystem::path& file);

template <class... Arguments>
std::string Line(std::string_view text, const Arguments&... arguments) {
    return sizeof...(arguments) == 0 ? std::string(text) : Format(text, arguments...);
}

template <class... Arguments>
void Info(std::string_view text, const Arguments&... arguments) {
    Write(Level::Info, Line(text, arguments...));
}

template <class... Arguments>
void Warn(std::string_view text, const Arguments&... arguments) {
    Write(Level::Warning, Line(text, arguments...));
}

template <class... Arguments>
void WarnOnce(std::string_view text, const Arguments&... arguments) {
    WriteOnce(Level::Warning, Line(text, arguments...));
}

template <class... Arguments>
void Error(std::string_view text, const Arguments&... arguments) {
    Write(Level::Error, Line(text, arguments...));
}

// Collects the lines that are logged while it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> Lines() const;
    int CountContaining(std::string_view part) const;

private:
    std::vector<std::string> lines;
};

}  // namespace Korvane::Log
