/*
 * Runs the server as a child process whose output goes to a file, and rereads that file until it
 * announces the address it listens on.
 */
#include "support/server_process.h"

#include "core/clock.h"
#include "core/text.h"
#include "net/certificates.h"

#include <signal.h>

#include <chrono>
#include <thread>

namespace Korvane {

void ServerProcess::Start() {
    constexpr std::string_view Announcement = "listening on ";
    constexpr double PatienceSeconds = 60;
    // `host` asks for port 0 at first; after a start it holds the announced address, so a restart
    // asks for the same port.
    std::vector<std::string> arguments{"--data", Folder(), "--listen", host};
    arguments.insert(arguments.end(), options.begin(), options.end());
    Stop();
    child.emplace(ProgramFolder().parent_path() / "bin/ellowmere-server", arguments,
                  folder / "output.txt");
    for (const Stopwatch waited; waited.Seconds() < PatienceSeconds && child->Running();) {
        const std::string output = Output();
        for (const std::string_view line : Split(output, '\n')) {
            // Output that stops in the middle of a line is read again later, as an address ending
            // in 43121 might so far show just 43.
            if (!line.starts_with(Announcement) || !output.ends_with('\n')) continue;
            host = line.substr(Announcement.size());
            Net::SetTrustedCertificate(folder / "server.crt");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    throw std::runtime_error("The server did not start: " + Output());
}

void ServerProcess::Signal(int signal) const {
    kill(Id(), signal);
}

std::string ServerProcess::Output() const {
    return TryReadFile(folder / "output.txt").value_or("");
}

}  // namespace Korvane
