// A film of a recording file, run by the engine at a fixed rate or by its caller frame by frame,
// and what it leaves behind: its frames as pictures in one archive, and its camera log with the
// tables of shots, hits and splashes.
#include "battle/film/battle_film.h"

#include "audio/battle/battle_audio.h"
#include "battle/film/film_camera.h"
#include "core/format.h"
#include "core/log.h"
#include "engine/assets/image.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "render/ships/gun_state.h"
#include "render/ships/ship_visual.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Korvane::Battle::Director {
namespace {

constexpr std::string_view CamSuffix = "_cam.json";

// Every picture in the archive is dated the first day a zip can hold, 1 January 1980 at midnight,
// not when it was written: the same recording gives the same archive.
constexpr zip_uint16_t PictureDosTime = 0;
constexpr zip_uint16_t PictureDosDate = (0 << 9) | (1 << 5) | 1;  // years after 1980, month, day

// Beside `camLog`, with its "_cam.json" replaced by `suffix`; the log's own path without it.
Path TablePath(const Path& camLog, std::string_view suffix) {
    std::string text = camLog.string();
    const size_t at = text.rfind(CamSuffix);
    if (at == std::string::npos) return camLog;
    text.replace(at, CamSuffix.size(), suffix);
    return text;
}

void WriteText(const Path& file, std::string_view text) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw FileError(Format("cannot write {0}", file.string()));
}

// The archive beside a folder: its path without the trailing separators, and ".zip".
Path ArchiveOf(const Path& folder) {
    std::string text = folder.string();
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text + ".zip";
}

}  // namespace

// ---- Film mode and batch mode ----

void BattleFilm::StartFilm() {
    if (!booted) Boot();
}

BattleFilm& BattleFilm::CreateBatch(Handle<SceneObject>& host) {
    BatchDefer = true;
    try {
        SceneObject& object = SceneObject::Create("BattleFilm");
        host = object;
        BattleFilm& film = object.Add<BattleFilm>();
        BatchDefer = false;
        return film;
    } catch (...) {
        BatchDefer = false;
        throw;
    }
}

void BattleFilm::InitBatch(const Path& recPath, double startT, double maxT, int fps, float ballSlow,
                           RenderTexturePtr target) {
    batch = true;
    RecPath = recPath;
    StartT = startT;
    MaxT = maxT;
    BallSlow = ballSlow;
    Fps = std::max(1, fps);
    Speed = 1;
    CamLogPath.clear();
    dumpDir.clear();
    batchRt = std::move(target);
    frame = 0;
    simU = 0;
    simClock = 0;
    Boot();
    BatchShipTick();
    AttachTarget(batchRt);
    // The wakes keep the film's time, not the program's, while a batch renders.
    ShaderGlobals().Set("_FilmOn", 1.0f);
    ShaderGlobals().Set("_FilmT", 0.0f);
}

void BattleFilm::AttachTarget(RenderTexturePtr target) {
    batchRt = std::move(target);
    if (!cam || !batchRt) return;
    cam->target = batchRt;
    cam->SetEnabled(false);
}

bool BattleFilm::StepBatch() {
    if (!batch || !rec || Done) return false;
    simClock += 1.0 / Fps;
    ShaderGlobals().Set("_FilmT", static_cast<float>(simClock));
    Frame();
    return !Done;
}

void BattleFilm::EndBatch() {
    ShaderGlobals().Set("_FilmOn", 0.0f);
    RecoilSetup(false);
    if (!Done && rec) {
        try {
            Finish();
        } catch (const std::exception& failure) {
            Log::Warn("[BattleFilm] EndBatch: {0}", failure.what());
        }
    }
    batch = false;
}

void BattleFilm::BatchShipTick() {
    // Before the first frame the wakes and guns need a second pass to settle.
    const int passes = frame == 0 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& ship : ships) {
            if (ship->visual && ship->root && ship->root->ActiveInScene())
                ship->visual->BatchTick();
        }
    }
}

void BattleFilm::RecoilSetup(bool on) {
    if (on) {
        if (!BattleFx::BallisticsV4 || oldKickOut >= 0) return;
        oldKickOut = ShipGuns::KickOutS;
        oldKickBackK = ShipGuns::KickBackK;
        oldKickBackS = ShipGuns::KickBackS;
        ShipGuns::KickOutS = RecoilOutS;
        ShipGuns::KickBackK = RecoilBackK;
        ShipGuns::KickBackS = RunOutS;
    } else if (oldKickOut >= 0) {
        ShipGuns::KickOutS = oldKickOut;
        ShipGuns::KickBackK = oldKickBackK;
        ShipGuns::KickBackS = oldKickBackS;
        oldKickOut = -1;
    }
}

double BattleFilm::FramePixelHeight() const {
    if (dumpRt) return dumpH;
    if (batchRt) return batchRt->Height();
    return -1;
}

// ---- The frames ----

void BattleFilm::DumpFrame(int k) {
    if (!cam || !dumpRt) return;
    cam->Render();
    // A texture's rows come back from the top of the picture down, as JPEG wants them.
    const Image picture = dumpRt->ReadBack();
    const Path file = dumpDir / Format("{0:D5}.jpg", k);
    WriteText(file, picture.EncodeJpeg(dumpQ));
}

void BattleFilm::ZipFrames() const {
    const Path archive = ArchiveOf(dumpDir);
    std::error_code ignored;
    std::filesystem::remove(archive, ignored);
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw FileError(Format("cannot make {0} (libzip error {1})", archive.string(), error));
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dumpDir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    for (const Path& file : files) {
        zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
        const std::string name = file.filename().string();
        const zip_int64_t index =
            source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            const std::string why = zip_strerror(zip);
            zip_discard(zip);
            throw FileError(Format("cannot pack {0}: {1}", name, why));
        }
        // The pictures are compressed already.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        zip_file_set_dostime(zip, static_cast<zip_uint64_t>(index), PictureDosTime, PictureDosDate,
                             0);
    }
    if (zip_close(zip) != 0) {
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        throw FileError(Format("cannot write {0}: {1}", archive.string(), why));
    }
    Log::Info("[BattleFilm] frames zipped: {0}", archive.string());
}

// ---- The logs ----

void BattleFilm::WriteTables() const {
    std::string shots = "[";
    std::string hits = "[";
    for (const DBall& b : balls) {
        const ShipObj* shooter = ById(b.shooter);
        if (!shooter) continue;
        // The weight that the battle's sound hears in the gun's name.
        const int lb = BattleAudio::ParsePounds(shooter->s.gun);
        const char* comma = shots.size() > 1 ? "," : "";
        shots += Format("{0}[{1:0.000},{2},{3},{4:0.00},{5:0.00}]", comma, b.t0, b.shooter, lb,
                        b.p0.x, b.p0.y);
        hits += Format(
            "{0}[{1:0.000},{2:0.000},{3},{4:0.0},{5:0.0},{6:0.0},{7:0.0},{8},{9:0.0},{10},{11}]",
            comma, b.t0, b.tf, lb, b.p0.x, b.p0.y, b.p1.x, b.p1.y, b.kindSnd, b.thick,
            std::max(0, b.srvPath), b.pierce || b.sail ? 1 : 0);
    }
    std::string splash = "[";
    for (const auto& [t, x, y, size] : BattleFx::SplashLog) {
        splash += Format("{0}[{1:0.000},{2:0.0},{3:0.0},{4:0.00}]", splash.size() > 1 ? "," : "", t,
                         x, y, size);
    }
    WriteText(TablePath(CamLogPath, "_shots.json"), shots + "]");
    WriteText(TablePath(CamLogPath, "_hits.json"), hits + "]");
    WriteText(TablePath(CamLogPath, "_splash.json"), splash + "]");
}

void BattleFilm::Finish() {
    Done = true;
    if (!CamLogPath.empty()) {
        WriteText(CamLogPath, "[" + (camera ? camera->CamLog() : std::string()) + "]");
        WriteTables();
    }
    if (!dumpDir.empty()) ZipFrames();
    Log::Info("[BattleFilm] finished: {0} frames, camera log {1}", frame, CamLogPath.string());
}

}  // namespace Korvane::Battle::Director
