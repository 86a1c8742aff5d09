// Plays a running game by a script, through pointer and key events alone. docs/gui.md lists the
// steps.
#pragma once

#include "core/vector.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

class Driver {
public:
    // `frame` runs one frame of the game. Steps print to `out`, failures to `errors`.
    Driver(std::function<void()> frame, std::ostream& out, std::ostream& errors);

    // Runs each line as soon as it is read. At a step that fails it prints the texts on screen,
    // saves `failurePicture` and returns false.
    bool Run(std::istream& script);

    double patienceSeconds = 60;
    std::string failurePicture = "drive-failure.png";

private:
    void RunStep(std::string_view line);
    void ReportFailure(int lineNumber, std::string_view line, std::string_view reason);

    void AwaitHand();
    void TapSettled(const std::function<std::optional<Vec2>()>& place, std::string_view complaint);
    void Tap(std::string_view text);
    void TapField(std::string_view caption);
    void TapIf(std::string_view text);
    void TapAt(std::string_view arguments);
    void Drag(std::string_view arguments);
    void Hold(std::string_view arguments);
    void Wheel(std::string_view arguments);
    void Type(std::string_view text);
    void PressKey(std::string_view name);
    void Wait(std::string_view text);
    void Gone(std::string_view text);
    void Sleep(std::string_view arguments);
    void Shot(std::string_view file);
    void Texts(std::string_view arguments);
    void Stats(std::string_view arguments);
    void Monkey(std::string_view arguments);

    void Await(const std::function<bool()>& condition, std::string_view complaint);

    std::function<void()> frame_;
    std::function<void()> pacedFrame_;
    std::ostream& out_;
    std::ostream& errors_;
};

}  // namespace Korvane
