// The one place where a client's TLS context learns whom to trust. For net/ only.
#pragma once

struct ssl_ctx_st;

namespace Korvane::Net {

// Makes the context verify its peer against the system's roots and the trusted file.
void RequireTrustedPeer(ssl_ctx_st* context);

}  // namespace Korvane::Net
