/*
 * Runs the engine without a display, in frames of fixed length, and reads back what it drew. The
 * screen is read once, when a picture is first wanted, and kept until the next frame; gestures go
 * through the same Frame, so they drop it too.
 */
#include "support/offscreen_engine.h"

#include "engine/gui/drawn_texts.h"
#include "engine/render/rendering.h"
#include "support/gestures.h"

namespace Korvane {

OffscreenEngine::OffscreenEngine(int width, int height)
    : session_({.width = width, .height = height, .offscreen = true}) {
    // Tapping by text finds its target among these records.
    Gui::RecordTexts = true;
}

void OffscreenEngine::Frame(int count) {
    // This ends the life of a reference that Picture gave earlier.
    picture_.reset();
    for (int frame = 0; frame < count; ++frame)
        Engine::Frame(FrameSeconds);
}

const Image& OffscreenEngine::Picture() {
    if (!picture_) picture_ = Rendering::ReadScreen();
    return *picture_;
}

Color32 OffscreenEngine::Pixel(int x, int y) {
    // Turns the row over: at height 720, y = 5 is row 714.
    return ToColor32(Picture().At(x, Picture().height - 1 - y));
}

Path OffscreenEngine::SavePicture(std::string_view name) {
    const Path file = ProgramFolder().parent_path() / "pictures" / (std::string(name) + ".png");
    WriteFileAtomic(file, Picture().EncodePng());
    return file;
}

void OffscreenEngine::Tap(Vec2 position) {
    Gestures::Tap(position, [this] { Frame(); });
}

bool OffscreenEngine::Tap(std::string_view drawnText) {
    const std::optional<DrawnText> found = Gui::FindText(drawnText);
    // Taps the middle, which takes three frames: one after the press and two after the release.
    if (found) Tap(found->area.Center());
    return found.has_value();
}

void OffscreenEngine::Drag(Vec2 from, Vec2 to) {
    Gestures::Drag(from, to, [this] { Frame(); });
}

void OffscreenEngine::Type(std::string_view text) {
    Gestures::Type(text, [this] { Frame(); });
}

void OffscreenEngine::Press(Key key) {
    Gestures::Press(key, [this] { Frame(); });
}

}  // namespace Korvane
