/*
 * Makes a self-signed P-256 certificate with its key, and keeps the path of the extra file that
 * clients trust. CreateCertificate fills in the fields, the name and the extensions, and signs
 * last, since the signature covers what was set before it. A step that fails throws through
 * Require, before either file is written. The trusted path is shared between threads, so it is
 * read and set under a lock.
 */
#include "net/certificates.h"

#include "core/base64.h"
#include "core/crypto.h"
#include "net/url.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <mutex>

namespace Korvane::Net {
namespace {

constexpr long SecondsPerDay = 86'400;
constexpr int ValidDays = 20 * 365;

std::mutex trustMutex;
Path trustedFile;

template <class Object>
using Owned = std::unique_ptr<Object, void (*)(Object*)>;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("Cannot create a certificate.");
}

std::string AlternativeNames(const std::vector<std::string>& moreHosts) {
    std::string names = "DNS:localhost,IP:127.0.0.1,IP:::1";
    for (const std::string& host : moreHosts) {
        const Owned<ASN1_OCTET_STRING> address(a2i_IPADDRESS(host.c_str()), ASN1_OCTET_STRING_free);
        // A host that is no address must pass ParseEndpoint, whose character check keeps a comma
        // in a name from starting another entry in this list.
        Require(address || ParseEndpoint(host, 0));
        names += (address ? ",IP:" : ",DNS:") + host;
    }
    return names;
}

void AddExtension(X509* certificate, int kind, const std::string& value) {
    const Owned<X509_EXTENSION> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, kind, value.c_str()), X509_EXTENSION_free);
    // X509_add_ext stores a copy, so the extension is still freed here. The -1 appends it.
    Require(extension && X509_add_ext(certificate, extension.get(), -1));
}

// Every certificate has a name of its own, so that two of them are never taken for each other.
void NameAfterItself(X509* certificate) {
    const std::string title = "Ellowmere server " + ToHex(SecureRandomBytes(8));
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* letters = reinterpret_cast<const unsigned char*>(title.c_str());
    // The issuer is a copy of the subject, so the entry must be added first. Equal names mark the
    // certificate as self-signed.
    Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, letters, -1, -1, 0) &&
            X509_set_issuer_name(certificate, name));
}

template <class Write>
std::string PemText(Write write) {
    // BIO_free returns an int and would not fit the deleter type of Owned; BIO_free_all returns
    // nothing.
    const Owned<BIO> memory(BIO_new(BIO_s_mem()), BIO_free_all);
    Require(memory && write(memory.get()));
    char* text = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &text);
    // The text belongs to the BIO, so it is copied before the BIO is freed.
    return std::string(text, length);
}

}  // namespace

void SetTrustedCertificate(const Path& file) {
    const std::lock_guard lock(trustMutex);
    trustedFile = file;
}

Path TrustedCertificate() {
    const std::lock_guard lock(trustMutex);
    return trustedFile;
}

void CreateCertificate(const Path& certificateFile, const Path& keyFile,
                       const std::vector<std::string>& moreHosts) {
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> owned(X509_new(), X509_free);
    X509* certificate = owned.get();
    // The start lies a day back, for peers whose clocks run behind. The end is 7300 * 86,400 =
    // 630,720,000 seconds ahead, which fits even a 32-bit long.
    Require(key && certificate && X509_set_version(certificate, X509_VERSION_3) &&
            ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) &&
            X509_gmtime_adj(X509_getm_notBefore(certificate), -SecondsPerDay) &&
            X509_gmtime_adj(X509_getm_notAfter(certificate), ValidDays * SecondsPerDay) &&
            X509_set_pubkey(certificate, key.get()));
    NameAfterItself(certificate);
    AddExtension(certificate, NID_subject_alt_name, AlternativeNames(moreHosts));
    AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    Require(X509_sign(certificate, key.get(), EVP_sha256()) > 0);

    // The key goes first: whoever finds the certificate may rely on it.
    const auto writeKey = [&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    };
    const auto writeCertificate = [&](BIO* out) { return PEM_write_bio_X509(out, certificate); };
    WriteFileAtomic(keyFile, PemText(writeKey), FileAccess::OwnerOnly);
    WriteFileAtomic(certificateFile, PemText(writeCertificate));
}

}  // namespace Korvane::Net
