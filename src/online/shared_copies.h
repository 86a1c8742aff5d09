// The wire holds ships, persons and jobs by value; the world holds them by pointer.
#pragma once

#include <memory>
#include <vector>

namespace Korvane {

template <class Record>
std::vector<std::shared_ptr<Record>> SharedCopies(const std::vector<Record>& records) {
    std::vector<std::shared_ptr<Record>> copies;
    copies.reserve(records.size());
    for (const Record& record : records) {
        copies.push_back(std::make_shared<Record>(record));
    }
    return copies;
}

}  // namespace Korvane
