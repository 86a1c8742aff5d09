// The check that runs once at start-up: it fetches the manifest, downloads the required files that
// are missing, one at a time, and puts the new manifest in force only when all have arrived. What
// did arrive stays, so the next start goes on from there.
#pragma once

#include "core/tasks.h"
#include "net/http_client.h"
#include "online/content/content_store.h"
#include "online/content/manifest.h"

namespace Korvane::ContentStore {

class Library;

class StartupCheck {
public:
    explicit StartupCheck(Library& library) : library_(library) {}

    // Call it every frame.
    void Step();

    Phase State() const { return phase_; }
    bool Over() const { return phase_ > Phase::Downloading; }
    bool Blocking() const { return phase_ == Phase::Downloading && blocking_; }
    std::string Status() const;

private:
    void StepManifest();
    void GoOffline(const Net::HttpResponse& response);
    void Consider(std::string_view manifestText);
    void BeginDownloads();
    bool Irreplaceable(const ContentFile& entry) const;

    void StepDownload();
    std::string PutInPlace(const ContentFile& entry);
    void EndFile(bool good);
    void EndDownloads();
    bool AdoptOffered();
    Path TemporaryOf(const ContentFile& entry) const;

    Library& library_;
    Phase phase_ = Phase::Checking;
    bool blocking_ = false;

    ContentManifest offered_;
    std::vector<ContentFile> missing_;
    std::size_t current_ = 0;
    std::optional<Net::HttpTransfer> transfer_;
    Task<std::string> inspection_;  // gives what is wrong with the file, or nothing

    int doneN_ = 0;
    std::int64_t doneBytes_ = 0;
    std::int64_t totalBytes_ = 0;
};

}  // namespace Korvane::ContentStore
