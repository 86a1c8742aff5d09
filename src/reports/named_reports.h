// The reports that `ellowmere-sim report` prints, by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct ReportOptions {
    int seed = 0;
    double days = 3;  // that the world runs first, for the reports on what has happened in it
    std::vector<std::string> classes{"caravel", "carrack"};  // of the route study
    std::optional<std::string> devLogFolder;                 // of that run
};

std::vector<std::string> ReportNames();

// Makes a world for the report. Throws for an unknown name.
std::string NamedReport(std::string_view name, const ReportOptions& options);

}  // namespace Korvane
