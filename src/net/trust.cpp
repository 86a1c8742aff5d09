#include "net/trust.h"

#include "net/certificates.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace Korvane::Net {

void RequireTrustedPeer(ssl_ctx_st* context) {
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);

    // The folder is searched on demand; the bundle of the same roots takes 50 ms to parse.
    SSL_CTX_set_default_verify_dir(context);

    // A file that cannot be read only leaves its server untrusted.
    const Path trusted = TrustedCertificate();
    if (!trusted.empty() && !SSL_CTX_load_verify_file(context, trusted.c_str())) ERR_clear_error();
}

}  // namespace Korvane::Net
