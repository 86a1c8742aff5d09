#include "support/driver.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "core/random.h"
#include "core/text.h"
#include "engine/gui/drawn_texts.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "map/harbour/harbor_pilot.h"
#include "render/characters/studio_splash.h"
#include "stage/start_views.h"
#include "support/gestures.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The text field that goes with a caption: the nearest to it of those that lie level with it or
// below it.
std::optional<Rect> FieldBy(const Rect& caption) {
    const Vec2 from = caption.Center();
    std::optional<Rect> nearest;
    float nearestDistance = 0;
    for (const Rect& field : Gui::DrawnFields()) {
        if (field.Bottom() <= caption.y) continue;
        const Vec2 closest{Clamp(from.x, field.x, field.Right()),
                           Clamp(from.y, field.y, field.Bottom())};
        const float distance = Length(closest - from);
        if (!nearest || distance < nearestDistance) {
            nearest = field;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void PrintTexts(std::ostream& out) {
    for (const auto& [text, area] : Gui::DrawnTexts()) {
        out << Format("{0} [{1:0} {2:0} {3:0} {4:0}]\n", Replace(text, "\n", "\\n"), area.x, area.y,
                      area.width, area.height);
    }
}

// The monkey leaves these alone: they close the game, or throw the player's captain away.
constexpr std::string_view WaysOut[] = {"Exit", "Quit", "Delete"};
// The monkey says no to these. The title screen's has a picture for its tick, and Enter answers it.
constexpr std::string_view WayOutQuestions[] = {"Quit game?", "Quit the game?", "Leave the game?"};

// Places that the monkey goes to now and then, so that it gets deep into the port and the court
// and does not linger in the first screen that it happens on.
constexpr std::string_view Landmarks =
    "|To City|Market|Tavern|Shop|Pier|Guild|Governor|Palace|Bank|Throne Room|Crown Quests|Treasury|"
    "Admiralty|Chancery|Cartography Hall|New Regions|Quests|Captains|Rumors|Crew|Sell|Buy|Price|"
    "Military|Explorers|Trade|Album|Choose destination|Nation Development|Back to Ship|Set sail|"
    "World map|Globe|Map|Accept|";

bool IsLandmark(std::string_view text) {
    return !Contains(text, "|") && Contains(Landmarks, Format("|{0}|", text));
}

bool IsWayOut(std::string_view text) {
    return std::ranges::any_of(WaysOut,
                               [text](std::string_view way) { return Contains(text, way); });
}

bool OnWayOut(Vec2 place) {
    return std::ranges::any_of(Gui::DrawnTexts(), [place](const DrawnText& drawn) {
        return IsWayOut(drawn.text) && drawn.area.Inset(-8).Contains(place);
    });
}

// What the game reads, and a few that it does not.
constexpr std::string_view MonkeyKeys[] = {
    "Escape", "Enter", "Space", "Tab", "Backspace", "Left", "Right", "Up", "Down", "W",
    "A",      "S",     "D",     "Q",   "E",         "R",    "N",     "M",  "T",    "L",
    "G",      "P",     "H",     "J",   "Y",         "F1",   "F2",    "F3", "F4",   "0",
    "1",      "2",     "3",     "4",   "5",         "6",    "7",     "8",  "9"};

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
    Gpu::CountShadedVertices(true);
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
        {"tap", &Driver::Tap},      {"tap-at", &Driver::TapAt},
        {"tap-if", &Driver::TapIf}, {"drag", &Driver::Drag},
        {"wheel", &Driver::Wheel},  {"type", &Driver::Type},
        {"key", &Driver::PressKey}, {"wait", &Driver::Wait},
        {"gone", &Driver::Gone},    {"sleep", &Driver::Sleep},
        {"shot", &Driver::Shot},    {"texts", &Driver::Texts},
        {"stats", &Driver::Stats},  {"monkey", &Driver::Monkey},
        {"hold", &Driver::Hold},    {"tap-field", &Driver::TapField},
    };
    std::string_view name = line.substr(0, line.find(' '));
    // A step for one shape of screen alone, where what it taps has no text and lies elsewhere
    // when the screen stands upright.
    bool thisScreen = true;
    if (name == "portrait" || name == "landscape") {
        thisScreen = (name == "portrait") == (Screen::Height() > Screen::Width());
        line = TrimStart(line.substr(name.size()));
        name = line.substr(0, line.find(' '));
    }
    const auto step = steps.find(name);
    Require(step != steps.end(), "there is no such step");
    Require(!Engine::Quitting(), "the game has quit");
    if (thisScreen) (this->*step->second)(TrimStart(line.substr(name.size())));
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

// A hand waits for the studio's splash to pass, which would take its first tap, for the sign-in's
// backdrop to be set up, which puts back what was chosen before it, and for the harbour pilot to
// bring the ship in: the port's controls move up when his line gives way to the clock, and a tap
// aimed while he sails may land below its button.
void Driver::AwaitHand() {
    Await([] { return !StudioSplash::Showing(); }, "the splash did not end");
    Await([] { return !LoginScene3D::Hide() || LoginScene3D::Ready; },
          "the sign-in's backdrop was not set up");
    Await([] { return !HarborPilot::Driving() || HarborPilot::Outbound(); },
          "the pilot did not bring the ship in");
}

// Taps where `place` points once it points to the same place in two frames running, or has had
// some frames to come to rest.
void Driver::TapSettled(const std::function<std::optional<Vec2>()>& place,
                        std::string_view complaint) {
    AwaitHand();
    std::optional<Vec2> target;
    int framesSeen = 0;
    const auto atRest = [&] {
        const std::optional<Vec2> before = std::exchange(target, place());
        return target && (target == before || ++framesSeen > FramesToSettle);
    };
    Await(atRest, complaint);
    Gestures::Tap(*target, pacedFrame_);
}

void Driver::Tap(std::string_view text) {
    TapSettled(
        [text]() -> std::optional<Vec2> {
            if (!OnScreen(text)) return std::nullopt;
            return Gui::FindText(text)->area.Center();
        },
        "that text did not appear");
}

// For a field that is known by its caption, since an empty one shows no text of its own.
void Driver::TapField(std::string_view caption) {
    TapSettled(
        [caption]() -> std::optional<Vec2> {
            if (!OnScreen(caption)) return std::nullopt;
            const std::optional<Rect> field = FieldBy(Gui::FindText(caption)->area);
            return field ? std::optional(field->Center()) : std::nullopt;
        },
        "no text field came with that caption");
}

// For what a living world may or may not put on the screen, such as a report on arrival, or a
// label that moves with a ship and may leave the screen before it is tapped.
void Driver::TapIf(std::string_view text) {
    AwaitHand();
    std::optional<Vec2> place;
    int framesSeen = 0;
    for (const Stopwatch waited;; pacedFrame_()) {
        Require(!Engine::Quitting(), "the game has quit");
        const std::optional<Vec2> before = std::exchange(place, std::nullopt);
        if (OnScreen(text)) {
            place = Gui::FindText(text)->area.Center();
            if (place == before || ++framesSeen > FramesToSettle) break;
        } else if (framesSeen > 0 || waited.Seconds() >= MaybeSeconds) {
            return;  // gone again, or never there
        }
    }
    Gestures::Tap(*place, pacedFrame_);
}

void Driver::TapAt(std::string_view arguments) {
    AwaitHand();
    Gestures::Tap(ReadPoints(arguments, 1).front(), pacedFrame_);
}

void Driver::Drag(std::string_view arguments) {
    AwaitHand();
    const std::vector<Vec2> ends = ReadPoints(arguments, 2);
    Gestures::Drag(ends.front(), ends.back(), pacedFrame_);
}

// A press held still for the seconds given, then dragged to the second point and let go there.
void Driver::Hold(std::string_view arguments) {
    const size_t last = arguments.find_last_of(' ');
    Require(last != std::string_view::npos, "it takes X Y X Y SECONDS");
    const std::vector<Vec2> ends = ReadPoints(arguments.substr(0, last), 2);
    const double seconds = ParseDouble(arguments.substr(last + 1));
    Synthetic::MoveMouse(ends.front());
    Synthetic::PressMouse(ends.front());
    for (const Stopwatch held; held.Seconds() < seconds;)
        pacedFrame_();
    constexpr int Steps = 12;
    for (int step = 1; step <= Steps; ++step) {
        Synthetic::MoveMouse(glm::mix(ends.front(), ends.back(), static_cast<float>(step) / Steps));
        pacedFrame_();
    }
    Synthetic::ReleaseMouse(ends.back());
    pacedFrame_();
    pacedFrame_();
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

// Taps, drags, wheel turns, keys and typing at random, as a restless player would. Half the taps
// land on a text on the screen, so that it goes through the menus and not only over the sea.
// MONKEY_SECONDS makes it run longer, for the sanitizers.
void Driver::Monkey(std::string_view arguments) {
    const std::vector<std::string_view> numbers = SplitNonEmpty(arguments, ' ');
    Require(numbers.size() == 2, "it takes seconds and a seed");
    const char* asked = std::getenv("MONKEY_SECONDS");
    const double seconds = asked ? ParseDouble(asked) : ParseDouble(numbers[0]);
    Random random(ParseInt(numbers[1]));
    const auto anywhere = [&random] {
        return Vec2(random.Range(0, Screen::Width()), random.Range(0, Screen::Height()));
    };
    for (const Stopwatch played; played.Seconds() < seconds;) {
        if (std::ranges::any_of(WayOutQuestions,
                                [](auto asked) { return Gui::FindText(asked).has_value(); })) {
            const std::optional<DrawnText> no = Gui::FindText("No");
            out_ << (no ? "tap No\n" : "key Escape\n");
            no ? Gestures::Tap(no->area.Center(), pacedFrame_) : PressKey("Escape");
            continue;
        }
        std::vector<const DrawnText*> texts, landmarks;
        for (const DrawnText& drawn : Gui::DrawnTexts()) {
            if (IsWayOut(drawn.text)) continue;
            texts.push_back(&drawn);
            if (IsLandmark(drawn.text)) landmarks.push_back(&drawn);
        }
        const int action = random.Next(100);
        std::string done;
        if (action < 10 && !landmarks.empty()) {
            const DrawnText& drawn = *random.Pick(landmarks);
            done = Format("tap {0}", drawn.text);
            Gestures::Tap(drawn.area.Center(), pacedFrame_);
        } else if (action < 10) {
            // Where a full-screen window has its back button, out of a panel with no way on.
            const Vec2 back = Vec2(0.085f, 0.08f) * float(Min(Screen::Width(), Screen::Height()));
            done = Format("tap-at {0:0} {1:0}", back.x, back.y);
            Gestures::Tap(back, pacedFrame_);
        } else if (action < 45 && !texts.empty()) {
            const DrawnText& drawn = *random.Pick(texts);
            done = Format("tap {0}", Replace(drawn.text, "\n", " "));
            Gestures::Tap(drawn.area.Center(), pacedFrame_);
        } else if (const Vec2 place = anywhere(); action < 75) {
            if (OnWayOut(place)) continue;
            done = Format("tap-at {0:0} {1:0}", place.x, place.y);
            Gestures::Tap(place, pacedFrame_);
        } else if (action < 82) {
            const Vec2 to = anywhere();
            if (OnWayOut(place) || OnWayOut(to)) continue;
            done = Format("drag {0:0} {1:0} {2:0} {3:0}", place.x, place.y, to.x, to.y);
            Gestures::Drag(place, to, pacedFrame_);
        } else if (action < 86) {
            const int notches = random.Next(-5, 6);
            done = Format("wheel {0}", notches);
            Synthetic::MoveMouse(place);
            Wheel(std::to_string(notches));
        } else if (action < 98) {
            const std::string_view key = random.Pick(MonkeyKeys);
            done = Format("key {0}", key);
            PressKey(key);
        } else {
            done = "type Ana Reis 12";
            Gestures::Type("Ana Reis 12", pacedFrame_);
        }
        out_ << done << '\n';
        Require(!Engine::Quitting(), "the game has quit");
    }
}

void Driver::Stats(std::string_view arguments) {
    const int frames = ParseInt(arguments);
    Require(frames > 0, "it takes a number of frames");
    std::vector<double> wall, cpu, draws, triangles, shaded;
    for (int frame = 0; frame < frames; ++frame) {
        const Stopwatch watch;
        const double cpuBefore = ThreadCpuMilliseconds();
        frame_();
        cpu.push_back(ThreadCpuMilliseconds() - cpuBefore);
        wall.push_back(watch.Milliseconds());
        draws.push_back(Gpu::Stats().draws);
        triangles.push_back(Gpu::Stats().triangles);
        shaded.push_back(Gpu::Stats().shadedVertices);
    }
    out_ << Format(
        "frame_ms={0:0.00} p99_ms={1:0.00} cpu_ms={2:0.00} draws={3:0} triangles={4:0} "
        "vertices={5:0} rss_mb={6:0}\n",
        Percentile(wall, 0.5), Percentile(wall, 0.99), Percentile(cpu, 0.5), Percentile(draws, 0.5),
        Percentile(triangles, 0.5), Percentile(shaded, 0.5), Device::ResidentMegabytes());
}

}  // namespace Korvane
