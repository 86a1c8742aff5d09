/*
 * Puts a comma-joined provider list and three flags on one line, and reads them back by position.
 */
#include "protocol/linking_lines.h"

namespace Korvane::Wire {

std::optional<LinkInfo> LinkInfo::Read(const Fields& line) {
    return LinkInfo{ReadList(line[1]), line.Flag(2), line.Flag(3), line.Flag(4)};
}

std::string LinkInfo::Write() const {
    return Line(Key, List(providers), telegram, google, apple);
}

}  // namespace Korvane::Wire
