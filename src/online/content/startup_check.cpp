/*
 * Carries the start-up check forward a little at each Step, without waiting for the network or for
 * hashing. While checking, StepManifest fetches the manifest and Consider either finishes or fills
 * missing_ and turns to downloading. There StepDownload takes one entry at a time through
 * transfer, inspection in a pool task and renaming, and EndFile moves to the next. The same
 * transfer_ serves the manifest and then the files, so it must be empty between uses. The offered
 * manifest reaches the library only through AdoptOffered.
 */
#include "online/content/startup_check.h"

#include "core/clock.h"
#include "core/crypto.h"
#include "core/log.h"
#include "core/maths.h"
#include "online/content/content_host.h"
#include "online/content/library.h"

namespace Korvane::ContentStore {
namespace {

constexpr std::int64_t LargestManifest = 16 << 20;

std::string Inspect(const Path& file, const ContentFile& entry) {
    // The length is compared first, which spares hashing a file that is cut short. This runs in a
    // pool task, so it uses nothing of StartupCheck but the copies it is handed.
    if (!HasLength(file, entry.size)) return "size";
    try {
        return Sha256HexOfFile(file) == entry.sha256 ? "" : "sha256";
    } catch (const FileError&) {
        return "read";
    }
}

}  // namespace

void StartupCheck::Step() {
    if (phase_ == Phase::Checking) {
        StepManifest();
    } else if (phase_ == Phase::Downloading) {
        StepDownload();
    }
}

std::string StartupCheck::Status() const {
    const int version = library_.Version();
    const std::string numbered = version > 0 ? Format(" (v{0})", version) : "";
    switch (phase_) {
        case Phase::Checking: return "Checking content…";
        case Phase::Downloading:
            // doneN_ counts the files that are finished, so the one under way is the next: with 2
            // of 5 done this reads "3 of 5". Min keeps it from passing the total. The bytes
            // include what the running transfer has received so far.
            return Format("Downloading content {0} of {1} ({2} of {3} MB)",
                          Min(doneN_ + 1, Count(missing_)), Count(missing_),
                          Mb(doneBytes_ + (transfer_ ? transfer_->Received() : 0)),
                          Mb(totalBytes_));
        case Phase::UpToDate: return "Content is up to date" + numbered;
        case Phase::Offline:
            return version > 0 ? "Content: offline, saved copy" + numbered : "Content: built-in";
        default:
            return "Content: update failed, using " +
                   (version > 0 ? "saved copy" + numbered : "built-in");
    }
}

void StartupCheck::StepManifest() {
    if (!transfer_) {
        // Nothing has been started yet, so the next Step simply tries again.
        if (HostStarting()) return;
        // The time keeps caches along the way from answering.
        const std::int64_t now = Clock::System().UtcTicks() / TicksPerSecond;
        transfer_.emplace(Net::HttpRequest{.url = UrlOf(Format("{0}?t={1}", ManifestFile, now)),
                                           .timeoutSeconds = ManifestTimeout,
                                           .maxBytes = LargestManifest});
    }
    if (!transfer_->Done()) return;
    // The response is copied out before the reset destroys the transfer. StepDownload takes an
    // empty transfer_ as its cue to start the first file.
    const Net::HttpResponse response = transfer_->Response();
    transfer_.reset();
    if (response.Ok()) {
        Consider(response.body);
    } else {
        GoOffline(response);
    }
}

void StartupCheck::GoOffline(const Net::HttpResponse& response) {
    // The library is left as it was, so a saved manifest stays in force.
    phase_ = Phase::Offline;
    // A status above 0 means that the server did answer; otherwise the transfer's own error is
    // logged.
    Log::Info("[Content] no manifest ({0}): {1} data",
              response.status > 0 ? Format("HTTP {0}", response.status) : response.error,
              library_.Local() ? Format("saved v{0}", library_.Version()) : "built-in");
}

void StartupCheck::Consider(std::string_view manifestText) {
    const std::optional<ContentManifest> manifest = ParseManifest(manifestText);
    if (std::string why; !Valid(manifest, why)) {
        phase_ = Phase::Failed;
        Log::Warn("[Content] server manifest ignored: {0}", why);
        return;
    }
    offered_ = *manifest;
    for (const ContentFile& entry : *offered_.files) {
        // Have measures against the offered entry, so a file whose size differs from the offer
        // counts as missing even if it fits the manifest in force. Entries that are optional or in
        // an unknown format do not hold up the update.
        if (entry.required && Usable(entry) && !library_.Have(entry)) missing_.push_back(entry);
    }
    if (!missing_.empty()) {
        BeginDownloads();
        return;
    }
    const auto& local = library_.Local();
    const bool unchanged =
        local && local->version == offered_.version && SameFiles(*local, offered_);
    // An unchanged manifest is not written again. If, say, v5 replaces v4 and its required files
    // are already there, it is adopted at once. AdoptOffered sets the failed phase itself, so
    // there is no other branch here.
    if (unchanged || AdoptOffered()) {
        phase_ = Phase::UpToDate;
        Log::Info("[Content] up to date, v{0}", offered_.version);
    }
}

void StartupCheck::BeginDownloads() {
    std::error_code error;
    // On a first run the folder may not exist; one that is already there is no error.
    std::filesystem::create_directories(library_.Folder(), error);
    if (error) {
        phase_ = Phase::Failed;
        Log::Warn("[Content] no folder: {0}", error.message());
        return;
    }
    for (const ContentFile& entry : missing_) {
        totalBytes_ += entry.size;
        // One irreplaceable file is enough to make the whole download blocking.
        blocking_ = blocking_ || Irreplaceable(entry);
    }
    phase_ = Phase::Downloading;
}

bool StartupCheck::Irreplaceable(const ContentFile& entry) const {
    // PathOf looks in the manifest in force, not the offered one, so an older copy under the same
    // name counts as a replacement. "geo_relief" has a packaged resource and therefore never
    // blocks.
    return BuiltinOf(entry.name).empty() && !library_.PathOf(entry.name) && entry.group != "tiles";
}

void StartupCheck::StepDownload() {
    // missing_ does not change while downloading, so the reference stays valid when EndFile
    // advances current_.
    const ContentFile& entry = missing_[current_];
    // This must be tested before transfer_: during an inspection transfer_ is empty, and the next
    // branch would start the same file again.
    if (inspection_.Active()) {
        if (!inspection_.Done()) return;
        std::string fault = inspection_.Take();
        if (fault.empty()) fault = PutInPlace(entry);
        if (!fault.empty()) Log::Warn("[Content] {0} rejected: {1}", entry.file, fault);
        EndFile(fault.empty());
    } else if (!transfer_) {
        transfer_.emplace(Net::HttpRequest{.url = UrlOf(entry.file),
                                           .timeoutSeconds = FileTimeout,
                                           .maxBytes = entry.size,
                                           .saveTo = TemporaryOf(entry)});
    } else if (transfer_->Done()) {
        const std::string error = transfer_->Response().error;
        transfer_.reset();
        if (error.empty()) {
            // The task gets its own copies of the path and the entry, so it does not depend on
            // this object while it runs.
            inspection_ = TaskPool::Shared().Run(
                [file = TemporaryOf(entry), entry] { return Inspect(file, entry); });
        } else {
            Log::Warn("[Content] {0}: {1}", entry.file, error);
            EndFile(false);
        }
    }
}

// Gives the fault, or nothing.
std::string StartupCheck::PutInPlace(const ContentFile& entry) {
    std::error_code error;
    // The file gets its final name only after passing the inspection; until then a former file of
    // that name stays in place.
    std::filesystem::rename(TemporaryOf(entry), library_.Folder() / entry.file, error);
    if (error) return "rename: " + error.message();
    // The digest has just been confirmed, so Library::Read need not compute it again in this run.
    library_.MarkVerified(entry);
    return {};
}

void StartupCheck::EndFile(bool good) {
    // The index advances after a failure too, so one bad file does not keep the rest from being
    // fetched.
    const ContentFile& entry = missing_[current_++];
    if (good) {
        ++doneN_;
        doneBytes_ += entry.size;
    } else {
        // After a success there is nothing to delete, since the rename has taken the temporary
        // file away.
        TryDelete(TemporaryOf(entry));
    }
    if (current_ == missing_.size()) EndDownloads();
}

void StartupCheck::EndDownloads() {
    // Failure is assumed until all is done. With 4 of 5 files arrived the offered manifest is not
    // adopted, but the 4 stay in the folder and the next check finds them there.
    phase_ = Phase::Failed;
    if (doneN_ < Count(missing_) || !AdoptOffered()) return;
    phase_ = Phase::UpToDate;
    Log::Info("[Content] updated to v{0}, {1} file(s), {2} bytes", offered_.version, doneN_,
              totalBytes_);
}

bool StartupCheck::AdoptOffered() {
    try {
        library_.Adopt(offered_);
        return true;
    } catch (const std::runtime_error& error) {
        phase_ = Phase::Failed;
        Log::Warn("[Content] save manifest: {0}", error.what());
        return false;
    }
}

Path StartupCheck::TemporaryOf(const ContentFile& entry) const {
    // Lying in the same folder, it can be renamed without copying. No listed file can have this
    // name, because ".tmp" is not among the data extensions.
    return library_.Folder() / (entry.file + ".tmp");
}

}  // namespace Korvane::ContentStore
