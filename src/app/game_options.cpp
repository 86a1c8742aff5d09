/*
 * Declares the command line's options on a CLI11 parser, which writes most values straight into
 * GameOptions. The host and the size go through callbacks that check and convert the text first,
 * and a bad value leaves them as CLI::ValidationError. The parser keeps references to `options`,
 * so that object must outlive the parse.
 */
#include "app/game_options.h"

#include "core/development_build.h"
#include "core/parse.h"
#include "core/text.h"
#include "net/url.h"

#include <CLI/CLI.hpp>

namespace Korvane {
namespace {

constexpr int HttpsPort = 443;
constexpr int SmallestSide = 64;
constexpr int LargestSide = 8192;

int ReadSide(std::string_view text) {
    const std::optional<int> side = TryParseInt(text);
    if (!side || *side < SmallestSide || *side > LargestSide) {
        throw CLI::ValidationError("--size", "give it as WIDTHxHEIGHT, such as 1280x720");
    }
    return *side;
}

void ReadSize(std::string_view text, WindowOptions& window) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    window.width = ReadSide(sides.front());
    // The height is read from the text only when there are exactly two parts: 1280x720 gives 1280
    // and 720, while the last part of 1280x720x2 is not taken for a height.
    window.height = ReadSide(sides.size() == 2 ? sides.back() : "");
}

std::string ReadHost(std::string_view text) {
    const std::optional<Net::Endpoint> endpoint = Net::ParseEndpoint(text, HttpsPort);
    if (!endpoint) throw CLI::ValidationError("--host", "give it as HOST:PORT");
    // Keeps the parsed endpoint's text, not what was typed.
    return endpoint->Text();
}

}  // namespace

void AddMockupOption(CLI::App& commandLine, GameOptions& options) {
    commandLine.add_flag("--mockup", options.mockup,
                         "Show the overview mock-up, with its demo data, in place of the game's "
                         "screens");
}

void AddGameOptions(CLI::App& commandLine, GameOptions& options) {
    commandLine.add_option("--profile", options.profile, "Keep settings and saves in this folder")
        ->option_text("DIR");
    commandLine
        .add_option_function<std::string>(
            "--host", [&options](const std::string& text) { options.host = ReadHost(text); },
            "Play on this server instead of starting one")
        ->option_text("HOST:PORT");
    commandLine.add_option("--trust", options.trust, "Also trust this server certificate")
        ->check(CLI::ExistingFile)
        ->option_text("CERT");
    commandLine
        .add_option_function<std::string>(
            "--size", [&options](const std::string& text) { ReadSize(text, options.window); },
            "The window's size (default 1280x720)")
        ->option_text("WxH");
    commandLine.add_flag("--fullscreen", options.window.fullScreen,
                         "Fill the display; F11 switches");
    // A caller of both functions would declare --mockup twice in a development build, which CLI11
    // refuses by throwing.
    if constexpr (DevelopmentBuild) AddMockupOption(commandLine, options);
}

}  // namespace Korvane
