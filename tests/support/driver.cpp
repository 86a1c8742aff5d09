#include "support/driver.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/parse.h"
#include "core/text.h"
#include "engine/gui/drawn_texts.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "support/gestures.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>

namespace Korvane {
namespace {

// A caption that is sliding in gets this many frames to come to rest before it is tapped.
constexpr int FramesToSettle = 20;
// How long a text that may or may not come is looked for.
constexpr double MaybeSeconds = 2;

void Require(bool condition, std::string_view complaint) {
    if (!condition) throw std::runtime_error(std::string(complaint));
}

std::vector<Vec2> ReadPoints(std::string_view arguments, std::size_t count) {
    const std::vector<std::string_view> numbers = SplitNonEmpty(arguments, ' ');
    Require(numbers.size() == 2 * count, Format("it takes {0} numbers", 2 * count));
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        points.emplace_back(ParseFloat(numbers[i]), ParseFloat(numbers[i + 1]));
    }
    return points;
}

bool OnScreen(std::string_view text) {
    Require(!text.empty(), "it takes a text");
    return Gui::FindText(text).has_value();
}

void PrintTexts(std::ostream& out) {
    for (const auto& [text, area] : Gui::DrawnTexts()) {
        out << Format("{0} [{1:0} {2:0} {3:0} {4:0}]\n", Replace(text, "\n", "\\n"), area.x, area.y,
                      area.width, area.height);
    }
}

double ThreadCpuMilliseconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return spent.tv_sec * 1e3 + spent.tv_nsec / 1e6;
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples[static_cast<std::size_t>(std::ceil(share * samples.size())) - 1];
}

}  // namespace

Driver::Driver(std::function<void()> frame, std::ostream& out, std::ostream& errors)
    : frame_(std::move(frame)), out_(out), errors_(errors) {
    Gui::RecordTexts = true;
    pacedFrame_ = [this] {
        Engine::WaitForNextFrame();
        if (!Engine::Quitting()) frame_();
    };
}

bool Driver::Run(std::istream& script) {
    frame_();
    int lineNumber = 0;
    for (std::string text; std::getline(script, text);) {
        ++lineNumber;
        const std::string_view line = Trim(text);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            RunStep(line);
        } catch (const std::runtime_error& failure) {
            ReportFailure(lineNumber, line, failure.what());
            return false;
        }
        out_.flush();
    }
    return true;
}

void Driver::RunStep(std::string_view line) {
    static const std::map<std::string_view, void (Driver::*)(std::string_view)> steps = {
        {"tap", &Driver::Tap},      {"tap-at", &Driver::TapAt}, {"tap-if", &Driver::TapIf},
        {"drag", &Driver::Drag},    {"wheel", &Driver::Wheel},  {"type", &Driver::Type},
        {"key", &Driver::PressKey}, {"wait", &Driver::Wait},    {"gone", &Driver::Gone},
        {"sleep", &Driver::Sleep},  {"shot", &Driver::Shot},    {"texts", &Driver::Texts},
        {"stats", &Driver::Stats},
    };
    const std::string_view name = line.substr(0, line.find(' '));
    const auto step = steps.find(name);
    Require(step != steps.end(), "there is no such step");
    Require(!Engine::Quitting(), "the game has quit");
    (this->*step->second)(TrimStart(line.substr(name.size())));
}

void Driver::ReportFailure(int lineNumber, std::string_view line, std::string_view reason) {
    errors_ << Format("Line {0}, \"{1}\", failed: {2}\nOn screen:\n", lineNumber, line, reason);
    PrintTexts(errors_);
    try {
        Shot(failurePicture);
        errors_ << "Picture: " << std::filesystem::absolute(failurePicture).string() << '\n';
    } catch (const FileError& error) {
        errors_ << error.what() << '\n';
    }
}

void Driver::Await(const std::function<bool()>& condition, std::string_view complaint) {
    for (const Stopwatch waited; !condition(); pacedFrame_()) {
        Require(!Engine::Quitting(), "the game has quit");
        Require(waited.Seconds() < patienceSeconds, complaint);
    }
}

void Driver::Tap(std::string_view text) {
    std::optional<Vec2> place;
    int framesSeen = 0;
    const auto atRest = [&] {
        const std::optional<Vec2> before = std::exchange(place, std::nullopt);
        if (!OnScreen(text)) return false;
        place = Gui::FindText(text)->area.Center();
        return place == before || ++framesSeen > FramesToSettle;
    };
    Await(atRest, "that text did not appear");
    Gestures::Tap(*place, pacedFrame_);
}

// For what a living world may or may not put on the screen, such as a report on arrival.
void Driver::TapIf(std::string_view text) {
    for (const Stopwatch waited; !OnScreen(text); pacedFrame_()) {
        Require(!Engine::Quitting(), "the game has quit");
        if (waited.Seconds() >= MaybeSeconds) return;
    }
    Tap(text);
}

void Driver::TapAt(std::string_view arguments) {
    Gestures::Tap(ReadPoints(arguments, 1).front(), pacedFrame_);
}

void Driver::Drag(std::string_view arguments) {
    const std::vector<Vec2> ends = ReadPoints(arguments, 2);
    Gestures::Drag(ends.front(), ends.back(), pacedFrame_);
}

// A notch a frame, as a hand turns it: some screens count a frame's turning as one notch.
void Driver::Wheel(std::string_view arguments) {
    const int notches = ParseInt(arguments);
    if (!Input::MousePresent()) Synthetic::MoveMouse(Screen::Bounds().Center());
    for (int turned = 0; turned < std::abs(notches); ++turned) {
        Synthetic::TurnWheel(notches > 0 ? 1 : -1);
        pacedFrame_();
    }
    pacedFrame_();
}

void Driver::Type(std::string_view text) {
    Gestures::Type(text, pacedFrame_);
}

void Driver::PressKey(std::string_view name) {
    const std::optional<Key> key = KeyNamed(name);
    Require(key.has_value(), "there is no such key");
    Gestures::Press(*key, pacedFrame_);
}

void Driver::Wait(std::string_view text) {
    Await([&] { return OnScreen(text); }, "that text did not appear");
}

void Driver::Gone(std::string_view text) {
    Await([&] { return !OnScreen(text); }, "that text stayed");
}

void Driver::Sleep(std::string_view arguments) {
    const double seconds = ParseDouble(arguments);
    for (const Stopwatch slept; slept.Seconds() < seconds;)
        pacedFrame_();
}

void Driver::Shot(std::string_view file) {
    Require(!file.empty(), "it takes a file name");
    WriteFileAtomic(std::filesystem::absolute(file), Rendering::ReadScreen().EncodePng());
}

void Driver::Texts(std::string_view arguments) {
    Require(arguments.empty(), "it takes nothing");
    PrintTexts(out_);
}

void Driver::Stats(std::string_view arguments) {
    const int frames = ParseInt(arguments);
    Require(frames > 0, "it takes a number of frames");
    std::vector<double> wall, cpu, draws;
    for (int frame = 0; frame < frames; ++frame) {
        const Stopwatch watch;
        const double cpuBefore = ThreadCpuMilliseconds();
        frame_();
        cpu.push_back(ThreadCpuMilliseconds() - cpuBefore);
        wall.push_back(watch.Milliseconds());
        draws.push_back(Gpu::Stats().draws);
    }
    out_ << Format("frame_ms={0:0.00} p99_ms={1:0.00} cpu_ms={2:0.00} draws={3:0} rss_mb={4:0}\n",
                   Percentile(wall, 0.5), Percentile(wall, 0.99), Percentile(cpu, 0.5),
                   Percentile(draws, 0.5), Device::ResidentMegabytes());
}

}  // namespace Korvane
