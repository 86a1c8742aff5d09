// Whom a client trusts, and the certificate that a server makes for itself.
//
// Every connection verifies its peer's certificate and host name, against the system's roots and
// one trusted file. Nothing switches that off.
#pragma once

#include "core/files.h"

#include <string>
#include <vector>

namespace Korvane::Net {

// A PEM file to trust beside the system's roots, or empty for none. It is read anew for each
// connection, so it need not exist yet.
void SetTrustedCertificate(const Path& file);
Path TrustedCertificate();

// Writes a self-signed certificate for localhost, 127.0.0.1, ::1 and `moreHosts` (names or
// addresses), and its key, which only the owner can read. Throws std::runtime_error.
void CreateCertificate(const Path& certificateFile, const Path& keyFile,
                       const std::vector<std::string>& moreHosts = {});

}  // namespace Korvane::Net
