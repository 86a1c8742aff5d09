#include "engine/loop/engine.h"

#include "core/clock.h"
#include "engine/audio/audio.h"
#include "engine/gui/pass.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace Korvane::Engine {
namespace {

struct LoopState {
    Stopwatch sinceLastFrame;
    double nextFrameAt = 0;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
};

LoopState loop;

// A phone may end a game that is out of sight without a word, hence the saving.
void ReportWindowChanges() {
    if (std::exchange(loop.focused, Screen::Focused()) != loop.focused) {
        Scene::SetFocused(loop.focused);
        Preferences::Save();
    }
    if (std::exchange(loop.paused, Window::Minimized()) != loop.paused) {
        Scene::SetPaused(loop.paused);
        Audio::SetPaused(loop.paused);  // a game out of sight is silent
        Preferences::Save();
    }
}

}  // namespace

Session::Session(const WindowOptions& options) {
    Window::Open(options);
    Gpu::Start();
    loop = LoopState();
}

Session::~Session() {
    Scene::Quit();
    Preferences::Save();
    Gui::Stop();
    Gpu::Stop();
    Input::Reset();
    Window::Close();
}

void Frame() {
    const double seconds = loop.sinceLastFrame.Seconds();
    loop.sinceLastFrame.Restart();
    Frame(seconds);
}

// A minimised game goes on updating, so that it stays in touch with its server.
void Frame(double seconds) {
    Input::BeginFrame();
    if (Input::Pressed(Key::F11)) Window::ToggleFullScreen();
    Window::BeginFrame();
    ReportWindowChanges();
    Scene::Update(seconds);
    Audio::Update();
    if (!loop.paused) {
        Rendering::DrawCameras();
        BeforeScreens();
        Gui::RunPass();
    }
    Rendering::EndFrame();
    Scene::EndFrame();
    if (!loop.paused) Window::Present();
}

// Keeps to a schedule, so that oversleeping does not add up, but never hurries to catch up.
void WaitForNextFrame() {
    if (TargetFrameRate <= 0) return;
    const double now = Clock::System().Seconds();
    loop.nextFrameAt = std::max(loop.nextFrameAt + 1.0 / TargetFrameRate, now);
    std::this_thread::sleep_for(std::chrono::duration<double>(loop.nextFrameAt - now));
}

void Quit() {
    loop.quitting = true;
}

bool Quitting() {
    return loop.quitting || Input::CloseRequested();
}

}  // namespace Korvane::Engine
