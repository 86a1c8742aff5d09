/*
 * Fetches a newer package in two transfers and installs it only once its digest matches. Trigger
 * drives everything from its frame calls: it starts the download, passes the finished transfer to
 * Received, which requests the manifest, and passes that to Verify, which checks the part file and
 * renames it into place. InstallApk then hands the result to the system. updState holds the stage
 * reached, while the open transfers mark which answer is awaited. A failure reported through Fail
 * leaves the state at Failed, so Trigger starts nothing again until the state is back at Idle.
 */
#include "legacy/prototypes/thin_update.h"

#include "core/crypto.h"
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "engine/platform/folders.h"
#include "engine/platform/package_installer.h"
#include "net/http_client.h"
#include "online/content/content_store.h"
#include "online/content/manifest.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr double DownloadSeconds = 600;
// 4 GiB, or 4294967296 bytes; the shift is done in 64 bits because the result does not fit a
// 32-bit int.
constexpr std::int64_t LargestPackage = std::int64_t{4} << 30;

// The query and fragment are cut first, since they may contain slashes themselves:
// "/get/a.apk?x=1/2" gives "a.apk". Without any slash rfind gives npos, which plus 1 wraps to 0,
// so the whole text is kept.
std::string FileOfUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    return std::string(url.substr(url.rfind('/') + 1));
}

}  // namespace

// Defined here and not in the header, because the unique_ptr members need the complete
// HttpTransfer to destroy it, and the header only declares that class.
PackageUpdate::PackageUpdate() = default;
PackageUpdate::~PackageUpdate() = default;

void PackageUpdate::Announce(std::string url, int build, std::string manifestAt) {
    updateUrl = std::move(url);
    updateBuild = build;
    manifestUrl = std::move(manifestAt);
}

void PackageUpdate::StartUpdate() {
    if (updState == Downloading) return;
    updState = Downloading;
    updProgress = 0;
    updMsg = "Downloading update ...";
    // Must be set before the request is built, because PartFile derives its name from it: build 12
    // is saved as update_12.apk.part and later becomes update_12.apk.
    updPath = std::filesystem::absolute(Folders::Data()) / Format("update_{0}.apk", updateBuild);
    updTriedBuild = updateBuild;
    download =
        std::make_unique<Net::HttpTransfer>(Net::HttpRequest{.url = updateUrl,
                                                             .timeoutSeconds = DownloadSeconds,
                                                             .maxBytes = LargestPackage,
                                                             .saveTo = PartFile()});
}

void PackageUpdate::Trigger(bool connected) {
    // Remembering the tried build keeps this from starting the same build twice, even when the
    // state has returned to Idle.
    if (!connected && !updateUrl.empty() && updState == Idle && updTriedBuild != updateBuild) {
        StartUpdate();
    }
    if (download) {
        if (download->Total() > 0) {
            updProgress = InverseLerp(0, download->Total(), download->Received());
        }
        if (download->Done()) Received();
    }
    if (manifest && manifest->Done()) Verify();
    // The message doubles as the mark that the package has not been handed over yet. InstallApk
    // replaces it on each of its paths, so this runs once per verified download and not every
    // frame.
    if (updState == Downloaded && !updWaitPerm && updMsg.starts_with("Update downloaded")) {
        InstallApk();
    }
}

void PackageUpdate::Received() {
    const Net::HttpResponse response = download->Response();
    // Both this and the response are taken before the reset, which destroys the transfer. With no
    // known total, a short file is left for the size check in Verify.
    const bool cutShort = download->Total() > 0 && download->Received() < download->Total();
    download.reset();
    if (!response.Ok()) return Fail(response.error);
    if (cutShort) return Fail("the package arrived incomplete");
    // Nothing replaces an earlier download until the server's digest vouches for it.
    manifest = std::make_unique<Net::HttpTransfer>(Net::HttpRequest{.url = manifestUrl});
}

void PackageUpdate::Verify() {
    const Net::HttpResponse response = manifest->Response();
    manifest.reset();
    if (!response.Ok()) return Fail("no digest to check it by: " + response.error);
    const std::optional<ContentManifest> parsed = ContentStore::ParseManifest(response.body);
    if (!parsed || !parsed->files) return Fail("no digest to check it by: a manifest unread");
    // Packages are no content, so the manifest's checks for data files do not apply.
    const std::string file = FileOfUrl(updateUrl);
    const auto entry = std::ranges::find(*parsed->files, file, &ContentFile::file);
    // An entry whose digest has the wrong length is treated like a missing one.
    if (entry == parsed->files->end() || entry->sha256.size() != ContentStore::DigestLength) {
        return Fail("the server lists no digest for " + file);
    }

    std::error_code error;
    const std::int64_t got =
        static_cast<std::int64_t>(std::filesystem::file_size(PartFile(), error));
    std::string digest;
    try {
        // A missing file or a size other than the listed one skips the hashing; digest then stays
        // empty and ends in the mismatch branch below.
        if (!error && got == entry->size) digest = Sha256HexOfFile(PartFile());
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    if (digest != entry->sha256) {
        std::filesystem::remove(PartFile(), error);
        return Fail("the package does not match its digest");
    }
    std::filesystem::remove(updPath, error);
    // The rename overwrites the error left by the removal, so only the rename decides whether the
    // update failed.
    std::filesystem::rename(PartFile(), updPath, error);
    if (error) return Fail(error.message());
    updMsg = Format("Update downloaded ({0} MB)", ContentStore::Mb(got));
    updState = Downloaded;
    Log::Info("[Update] {0}", updMsg);
}

void PackageUpdate::InstallApk() {
    try {
        if (!PackageInstaller::CanRequestInstalls()) {
            // The state stays Downloaded here, which together with this flag lets FocusRegained
            // resume the install.
            updWaitPerm = true;
            updMsg = "Allow installs from this app, then come back";
            PackageInstaller::OpenInstallPermission();
            return;
        }
        updWaitPerm = false;
        PackageInstaller::Install(updPath);
        updMsg = "Installer opened - confirm the installation";
    } catch (const std::exception& failure) {
        updMsg = "Install failed: " + std::string(failure.what());
        updState = Failed;
        Log::Warn("[Update] {0}", updMsg);
    }
}

void PackageUpdate::FocusRegained() {
    if (updWaitPerm && updState == Downloaded) InstallApk();
}

void PackageUpdate::Again() {
    updState = Idle;
    // Forgets the attempt, so that Trigger may start the same build again while there is no
    // connection.
    updTriedBuild = -1;
}

// The tried build is kept: if the same build is announced again, Trigger does not start it by
// itself.
void PackageUpdate::Withdraw() {
    updateUrl.clear();
    updState = Idle;
}

Path PackageUpdate::PartFile() const {
    return updPath.string() + ".part";
}

void PackageUpdate::Fail(std::string_view why) {
    updMsg = "Download failed: " + std::string(why);
    updState = Failed;
    Log::Warn("[Update] {0}", updMsg);
}

}  // namespace Korvane
