/*
 * Splits a table into lines and each line into trimmed fields, and hands the rows to the caller's
 * reader in order. A reader that throws ends the walk at its row.
 */
#include "bake/table.h"

#include "core/files.h"
#include "core/text.h"

#include <fmt/format.h>

namespace Korvane::Bake {

void ForEachRow(const Source& table, const std::function<void(const Row&)>& read) {
    const std::string text = ReadFile(table.path);
    int lineNumber = 0;
    for (const auto& line : Split(text, '\n')) {
        ++lineNumber;
        if (Trim(line).empty() || line.starts_with('#')) {
            continue;
        }
        Row row;
        for (const auto& field : Split(line, '|')) {
            row.emplace_back(Trim(field));
        }
        // The line count includes blank and comment lines, so it matches an editor's.
        try {
            read(row);
        } catch (const std::out_of_range&) {
            throw SourceError(table, fmt::format("line {}: a field is missing", lineNumber));
        } catch (const std::exception& error) {
            throw SourceError(table, fmt::format("line {}: {}", lineNumber, error.what()));
        }
    }
}

}  // namespace Korvane::Bake
