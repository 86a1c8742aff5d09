/*
 * Starts a program by fork and execv with its output going to a file, and stops it when the owning
 * object is destroyed. Running polls the child and stores its exit status; FatalSignal reads only
 * that stored status, so it reports nothing until a call of Running has seen the end.
 */
#include "core/child_process.h"

#include "core/clock.h"
#include "core/scope.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace Korvane {
namespace {

constexpr double SecondsToStop = 15;
constexpr auto StopPollInterval = std::chrono::milliseconds(5);
constexpr int CouldNotRun = 127;

[[noreturn]] void ThrowSystemError(const Path& file) {
    throw std::system_error(errno, std::generic_category(), file.string());
}

// Other threads' locks are frozen after a fork, so nothing here may allocate.
[[noreturn]] void BecomeProgram(char* const* arguments, int output, pid_t parent) {
    // An ignored signal stays ignored across execv, which would leave the program deaf to the
    // request to stop.
    signal(SIGTERM, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent ended before prctl took effect, no signal would come; the changed parent id
    // reveals that.
    if (getppid() == parent) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        closefrom(STDERR_FILENO + 1);
        execv(arguments[0], arguments);
    }
    _exit(CouldNotRun);
}

}  // namespace

ChildProcess::ChildProcess(const Path& program, std::vector<std::string> arguments,
                           const Path& output) {
    if (access(program.c_str(), X_OK) != 0) ThrowSystemError(program);
    const int outputFile = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (outputFile < 0) ThrowSystemError(output);
    const AtScopeExit closing([outputFile] { close(outputFile); });

    arguments.insert(arguments.begin(), program.string());
    // Built before the fork because the child may not allocate. The pointers lead into
    // `arguments`, which must stay unchanged from here on.
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const pid_t parent = getpid();
    id_ = fork();
    if (id_ < 0) ThrowSystemError(program);
    if (id_ == 0) BecomeProgram(pointers.data(), outputFile, parent);
}

ChildProcess::~ChildProcess() {
    if (!Running()) return;
    kill(id_, SIGTERM);
    for (const Stopwatch waited; Running(); std::this_thread::sleep_for(StopPollInterval)) {
        if (waited.Seconds() > SecondsToStop) kill(id_, SIGKILL);
    }
}

bool ChildProcess::Running() {
    int status = 0;
    // waitpid returns 0 while the child runs. Once reaped, its id may be reused, so it is not
    // queried again. An error also counts as ended, with status 0.
    if (!status_ && waitpid(id_, &status, WNOHANG) != 0) status_ = status;
    return !status_;
}

std::optional<int> ChildProcess::FatalSignal() const {
    return status_ && WIFSIGNALED(*status_) ? std::optional(WTERMSIG(*status_)) : std::nullopt;
}

}  // namespace Korvane
