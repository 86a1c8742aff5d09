/*
 * Starts a program with posix_spawnp and returns without waiting for it, leaving a detached thread
 * to collect its exit status.
 */
#include "engine/platform/programs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace Korvane::Programs {

std::error_code Launch(std::vector<std::string> command) {
    if (command.empty()) return std::make_error_code(std::errc::invalid_argument);
    std::vector<char*> words;
    for (std::string& word : command)
        words.push_back(word.data());
    // The argument array must end in a null pointer. Its entries point into `command`, which has
    // to stay unchanged until the spawn.
    words.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Closes everything above descriptor 2 in the child, so that it does not hold the game's files
    // open.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, words[0], &files, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // Only so that it leaves no zombie.
    if (error == 0) std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return {error, std::generic_category()};
}

}  // namespace Korvane::Programs
