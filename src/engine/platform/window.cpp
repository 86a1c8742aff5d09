// Implements screen.h too: the screen is the window as game code sees it.
#include "engine/platform/window.h"

#include "core/maths.h"
#include "engine/platform/screen.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Korvane {
namespace {

constexpr int SmallestWindowSide = 320;
// Keeps the scale above zero: at 0.1 a window of 1280 by 720 pixels still draws 128 by 72.
constexpr float SmallestResolutionScale = 0.1f;

// Holds the picture while it has fewer pixels than the window.
struct ReducedTarget {
    // 0 means that no target exists and the picture goes straight into the window, whose own
    // framebuffer GL also calls 0.
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depthStencil = 0;
};

// One instance serves the whole process. `size` is `native` times `scale`, and `reduced` holds GL
// objects only while the two sizes differ.
struct WindowState {
    SDL_Window* handle = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    // The default options give Screen a usable size even before a window is open.
    glm::ivec2 native{WindowOptions().width, WindowOptions().height};
    glm::ivec2 size = native;
    float scale = 1;
    float dpi = 0;
    ReducedTarget reduced;
    GLsync inFlight = nullptr;  // the frame before this one, while the driver may still draw it
};

WindowState window;

// Copies SDL's message before Close, whose own SDL calls could replace it. Closing before the
// throw leaves no half-made window to whoever catches the error.
[[noreturn]] void Fail(const std::string& sentence) {
    const std::string reason = SDL_GetError();
    Window::Close();
    throw WindowError(sentence + " (" + reason + ").");
}

void StartVideo(bool offscreen) {
    if (offscreen) {
        // The override priority wins over a driver named in the environment. These hints must be
        // set before the video subsystem starts, as it reads them then.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // In a real window SDL turns SIGINT and SIGTERM into a quit event; offscreen it installs no
    // handlers, so the signals keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("The game found no display to open its window on");
    }
    // With no display SDL falls back on a driver that shows nothing.
    const bool unseen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    // A driver that was asked for by hint or environment is accepted, even one that shows nothing.
    if (unseen && !offscreen && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
        // SDL started without an error here, so this supplies the reason that Fail puts in
        // parentheses.
        SDL_SetError("neither X11 nor Wayland answers");
        Fail("The game found no display to open its window on");
    }
}

// SDL applies these attributes to windows and contexts made later, so this must run before
// SDL_CreateWindow. The channel, depth and stencil sizes are minimums.
void AskForGles3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Works on the framebuffer bound to GL_FRAMEBUFFER and takes its dimensions from window.size, so
// both must be in place before the call.
GLuint AttachRenderbuffer(GLenum attachment, GLenum format) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, window.size.x, window.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
    return name;
}

// GL ignores the deletion of name 0, so this also works when no target exists yet. At equal sizes
// the target stays empty, and Framebuffer then returns 0.
void RebuildReducedTarget() {
    ReducedTarget& target = window.reduced;
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.color);
    glDeleteRenderbuffers(1, &target.depthStencil);
    target = {};
    if (window.size == window.native) return;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    target.color = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8);
    target.depthStencil = AttachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8);
}

// The floor of 1 keeps the target from having an empty side: 3 pixels at scale 0.1 round to 0 and
// become 1.
int ScaledSide(int side) {
    return std::max(1, RoundToInt(static_cast<float>(side) * window.scale));
}

void FollowWindowSize() {
    glm::ivec2 native{0};
    SDL_GL_GetDrawableSize(window.handle, &native.x, &native.y);
    const glm::ivec2 size{ScaledSide(native.x), ScaledSide(native.y)};
    // Both sizes are compared because a new scale changes `size` alone: at 0.5 a window of 1280 by
    // 720 keeps its `native` while `size` becomes 640 by 360.
    if (native == window.native && size == window.size) return;
    window.native = native;
    window.size = size;
    RebuildReducedTarget();
}

float DisplayDpi() {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window.handle);
    return !window.offscreen && SDL_GetDisplayDPI(display, nullptr, nullptr, &dpi) == 0 ? dpi : 0;
}

// False while there is no window, so callers need not check for one.
bool HasFlag(Uint32 flag) {
    return window.handle != nullptr && (SDL_GetWindowFlags(window.handle) & flag) != 0;
}

std::string GlText(GLenum name) {
    const GLubyte* text = window.context != nullptr ? glGetString(name) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Keeps one frame in flight. The driver goes on filling this frame's pixels while the next one is
// built, and the wait is for the frame before, so that the game's work and the driver's overlap
// and the frame costs the longer of them rather than their sum. Whatever reads the picture back
// still gets this frame whole: the driver finishes the draws before a read of their target.
void HandOverFrame() {
    // Placed behind all the commands of this frame, the fence signals once they are complete.
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the fence to the driver. The later wait passes no flush flag, so an unflushed fence
    // might never signal.
    glFlush();
    if (window.inFlight != nullptr) {
        constexpr GLuint64 Second = 1'000'000'000;
        // A timeout only repeats the wait, so a frame that takes 2.5 seconds is still waited for.
        // A failed wait ends the loop just as a signal does.
        while (glClientWaitSync(window.inFlight, 0, Second) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(window.inFlight);
    }
    // Frame 3 thus waits for the fence of frame 2 and leaves its own for frame 4.
    window.inFlight = drawn;
}

}  // namespace

// The order matters: driver hints and GL attributes come before the window, the window before its
// context, and the context before the swap interval. A failure on the way goes through Fail, which
// undoes the earlier steps.
void Window::Open(const WindowOptions& options) {
    StartVideo(options.offscreen);
    AskForGles3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen && !options.offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window.offscreen = options.offscreen;
    window.handle = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    window.context = window.handle != nullptr ? SDL_GL_CreateContext(window.handle) : nullptr;
    // Covers both failures, as the context also stays null when the window could not be made.
    if (window.context == nullptr) {
        Fail("The game needs OpenGL ES 3.0, which this computer's graphics driver does not offer");
    }
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(window.handle, SmallestWindowSide, SmallestWindowSide);
        SDL_GL_SetSwapInterval(0);  // the frame loop keeps its own pace
    }
    window.dpi = DisplayDpi();
    // The drawable may differ from the size asked for, as on a high-density display, so the real
    // one is taken before the first frame.
    FollowWindowSize();
}

// Copes with a window that is only partly open, since Fail calls it at any stage. The fence goes
// while its context still exists, and the context goes before its window.
void Window::Close() {
    if (window.context != nullptr) {
        glDeleteSync(window.inFlight);
        SDL_GL_DeleteContext(window.context);
    }
    if (window.handle != nullptr) {
        SDL_DestroyWindow(window.handle);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The reduced target's GL objects went with the context, so their names only need forgetting.
    window = {};
}

void Window::ToggleFullScreen() {
    if (!window.offscreen) {
        // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test recognises the mode set
        // below.
        const bool full = HasFlag(SDL_WINDOW_FULLSCREEN);
        SDL_SetWindowFullscreen(window.handle, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

bool Window::Minimized() {
    return HasFlag(SDL_WINDOW_MINIMIZED);
}

// After Open, this is the only place where a resize or a new scale takes effect, so the picture
// keeps one size throughout a frame.
void Window::BeginFrame() {
    FollowWindowSize();
}

unsigned Window::Framebuffer() {
    return window.reduced.framebuffer;
}

std::vector<std::uint8_t> Window::ReadPixels() {
    constexpr std::size_t Channels = 4;
    // Four bytes a pixel, so 1280 by 720 takes 3,686,400. Each row is a multiple of four bytes
    // long, so GL's default packing adds no padding.
    std::vector<std::uint8_t> pixels(Channels * window.size.x * window.size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glReadPixels(0, 0, window.size.x, window.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void Window::Present() {
    if (!window.offscreen) {
        // Without a reduced target the picture is already in the window's framebuffer and needs no
        // copy.
        if (Framebuffer() != 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, window.size.x, window.size.y, 0, 0, window.native.x,
                              window.native.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        SDL_GL_SwapWindow(window.handle);
    }
    // Comes last so that the fence also covers the copy to the window.
    HandOverFrame();
}

// On a high-density display there are fewer points than pixels: a window 1280 points wide may have
// 2560 pixels.
Vec2 Window::SizeInPoints() {
    glm::ivec2 points{1};
    SDL_GetWindowSize(window.handle, &points.x, &points.y);
    return points;
}

std::string Window::GraphicsDevice() {
    return GlText(GL_RENDERER);
}

// "OpenGL ES 3.2" of "OpenGL ES 3.2 Mesa 22.3.6": the interface and its version, not the driver.
std::string Window::GraphicsInterface() {
    const std::string full = GlText(GL_VERSION);
    size_t end = 0;
    // Walks the words until one starts with a digit. In the example above, `end` goes from 6 after
    // "OpenGL" to 9 after "ES" and 13 after "3.2", and the first 13 characters are returned.
    // Without such a word the whole text is.
    while (end < full.size()) {
        const size_t start = full.find_first_not_of(' ', end);
        if (start == std::string::npos) break;
        end = std::min(full.find(' ', start), full.size());
        if (std::isdigit(static_cast<unsigned char>(full[start]))) return full.substr(0, end);
    }
    return full;
}

int Screen::Width() {
    return window.size.x;
}

int Screen::Height() {
    return window.size.y;
}

Rect Screen::Bounds() {
    return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
}

Rect Screen::SafeArea() {
    return Bounds();  // SDL keeps its window clear of a phone's cut-outs.
}

int Screen::NativeWidth() {
    return window.native.x;
}

int Screen::NativeHeight() {
    return window.native.y;
}

float Screen::Dpi() {
    return window.dpi;
}

void Screen::SetResolutionScale(float scale) {
    if (window.handle != nullptr && !window.offscreen) {
        // Only stored here, for BeginFrame to apply: 1.5 becomes 1 and 0.05 becomes 0.1.
        window.scale = std::clamp(scale, SmallestResolutionScale, 1.0f);
    }
}

float Screen::ResolutionScale() {
    return window.scale;
}

bool Screen::Focused() {
    return window.offscreen || HasFlag(SDL_WINDOW_INPUT_FOCUS);
}

}  // namespace Korvane
