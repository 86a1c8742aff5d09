// ellowmere-server: the authoritative world, without a window. See docs/server.md.
#include "core/command_line.h"
#include "core/crash_trace.h"
#include "core/text.h"
#include "server/host.h"
#include "simulation/core/world_sim.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {

constexpr int DefaultPort = 7580;
constexpr float MostTimeScale = 1000;

// Set from a signal handler, where only a lock-free atomic may be shared with the rest of the
// program, and handed to Serve below.
std::atomic<bool> stop = false;

void StopOnSignals() {
    // The three signals share one path: the handler does nothing but set the flag, since little
    // else is allowed inside one.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, [](int) { stop = true; });
    }
    // A closed pipe or a full disk must fail the write, and not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Korvane;

    TraceFatalSignals();
    Server::HostOptions options{.dataFolder = UserDataFolder() / "server", .seed = SimSeed};
    std::string listen = Net::Endpoint{"127.0.0.1", DefaultPort}.Text();
    CLI::App commandLine("Runs the game's world for any number of players.", "ellowmere-server");
    commandLine.add_option("--data", options.dataFolder, "Where the world is saved")
        ->option_text("DIR");
    commandLine.add_option("--listen", listen, "Port 0 picks a free one; the default is " + listen)
        ->check([](const std::string& text) {
            // CLI11 takes an empty string as a pass and other text as the error to print.
            return Net::ParseEndpoint(text, DefaultPort) ? "" : "expected ADDR:PORT";
        })
        ->option_text("ADDR:PORT");
    CLI::Option* certificate =
        commandLine.add_option("--cert", options.certificateFile, "In place of DIR/server.crt");
    CLI::Option* key = commandLine.add_option("--key", options.keyFile, "That certificate's key");
    // Each option needs the other, so a certificate without its key, or a key without its
    // certificate, is refused while parsing. The rules are attached here because both options must
    // exist first.
    certificate->check(CLI::ExistingFile)->needs(key)->option_text("F");
    key->check(CLI::ExistingFile)->needs(certificate)->option_text("F");
    commandLine.add_option("--seed", options.seed, "Of a new world")->option_text("N");
    commandLine.add_option("--time-scale", options.timeScale, "Speed the world up")
        ->check(CLI::Range(0.01f, MostTimeScale))
        ->option_text("N");
    bool makeDeveloperCode = false;
    commandLine.add_flag("--make-developer-code", makeDeveloperCode,
                         "Print a code that grants one account the developer's tools, and stop");
    Path uploadTokenFile;
    commandLine
        .add_option("--upload-token-file", uploadTokenFile,
                    "Take developers' clips, posted with the token that this file holds")
        ->check(CLI::ExistingFile)
        ->option_text("F");
    // Until this has run, the options hold only their defaults. A value means that the program
    // should end now with that exit code.
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    // A text file often ends in a newline, which is no part of the token: "abc\n" becomes "abc".
    if (!uploadTokenFile.empty())
        options.uploadToken = std::string(Trim(ReadFile(uploadTokenFile)));
    // Handled before the signal handlers and Serve, so this run prints its code and ends without
    // listening.
    if (makeDeveloperCode) {
        try {
            std::cout << Server::MakeDeveloperCode(options.dataFolder) << std::endl;
            return EXIT_SUCCESS;
        } catch (const std::exception& failure) {
            std::cerr << failure.what() << '\n';
            return EXIT_FAILURE;
        }
    }
    // Dereferenced without a test: a given value has passed the same parse in the option's check,
    // and the default was made by Endpoint itself.
    options.listen = *Net::ParseEndpoint(listen, DefaultPort);

    StopOnSignals();
    try {
        // With port 0 this line is how the user learns which port was picked. std::endl flushes
        // it, so a program reading through a pipe sees it at once.
        Server::Serve(options, stop, [](const Net::Endpoint& endpoint) {
            std::cout << "listening on " << endpoint.Text() << std::endl;
        });
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
