/*
 * Gives a recipe's code its folders, its file writing and its worker threads. Input finds the
 * products of a declared need, while Output and Write place files in the draft folder. ForEach
 * shares out numbered steps among threads and passes the first failure on to the caller, so the
 * steps must bear running at once and in any order.
 */
#include "bake/recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

namespace Korvane::Bake {
namespace {

std::string Describe(const Source& source, std::string_view problem) {
    std::string text = fmt::format("{}: {}", source.path.string(), problem);
    if (!source.package.empty()) {
        text += fmt::format(". Install or reinstall the package {}.", source.package);
    }
    return text;
}

}  // namespace

SourceError::SourceError(const Source& source, std::string_view problem)
    : std::runtime_error(Describe(source, problem)) {}

Job::Job(std::filesystem::path outputFolder, Folders neededFolders, Progress onProgress)
    : output(std::move(outputFolder)),
      needed(std::move(neededFolders)),
      progress(std::move(onProgress)) {}

std::filesystem::path Job::Input(std::string_view recipe, std::string_view file) const {
    const auto found = needed.find(recipe);
    if (found == needed.end()) {
        throw std::logic_error(fmt::format("\"{}\" is not among the recipe's needs", recipe));
    }
    return found->second / file;
}

std::filesystem::path Job::Output(std::string_view file) const {
    const std::filesystem::path path = output / file;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void Job::Write(std::string_view file, std::string_view bytes) const {
    const std::filesystem::path path = Output(file);
    std::ofstream stream(path, std::ios::binary);
    stream << bytes;
    // Closing writes out what is still buffered, so a full disk may show only now; the check must
    // come after it.
    stream.close();
    if (!stream) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void Job::ForEach(int count, const std::function<void(int)>& step) const {
    std::atomic<int> next = 0;
    std::mutex gate;
    int done = 0;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (int index = next++; index < count; index = next++) {
                step(index);
                // Keeps the progress calls one at a time and their percentages in rising order, so
                // the callback needs no lock of its own.
                const std::scoped_lock lock(gate);
                progress(++done * 100 / count);
            }
        } catch (...) {
            // Leaves the other workers no further index; steps already under way still run to
            // their end.
            next = count;
            const std::scoped_lock lock(gate);
            failure = failure ? failure : std::current_exception();
        }
    };
    {
        // The threads join at the end of this block, before the failure is read and while all that
        // they refer to still exists. The number of cores may be reported as 0, so at least one
        // thread is made.
        std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
        std::ranges::generate(workers, [&] { return std::jthread(work); });
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace Korvane::Bake
