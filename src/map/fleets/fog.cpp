#include "map/fleets/fog.h"

#include "core/base64.h"
#include "core/log.h"
#include "core/parse.h"
#include "engine/gui/paint.h"
#include "engine/platform/preferences.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "navigation/fog_grid.h"
#include "online/remote.h"

#include <cstring>

namespace Korvane::Fog {
namespace {

constexpr Color32 Cloud{150, 156, 166, 255};
constexpr Color32 Clear{150, 156, 166, 0};

// How often a moving fleet is looked round, and the picture brought up to date.
struct Pace {
    float distance;
    float seconds;
};
constexpr Pace LivePace{15, 0.5f};
constexpr Pace ReplayPace{10, 0.25f};
constexpr float SaveSeconds = 30;

struct State {
    FogGrid seen;
    std::optional<FogGrid> lpKeep;  // the live grid, during a replay
    TexturePtr texture;             // null until Init
    std::string key;
    std::optional<Vec2> last;  // where the fog was last cleared
    bool texDirty = false;
    bool saveDirty = false;
    bool wasRemote = false;  // the first online tick has dropped what was seen offline
    double nextTex = 0;
    double nextSave = 0;
} fog;

void Refresh() {
    Image picture(FogGrid::W, FogGrid::H);
    for (int row = 0; row < FogGrid::H; ++row) {
        for (int column = 0; column < FogGrid::W; ++column) {
            std::memcpy(picture.Pixel(column, row),
                        fog.seen.CellSeen(column, row) ? &Clear : &Cloud, sizeof Cloud);
        }
    }
    fog.texture->Upload(std::move(picture));
    fog.texDirty = false;
}

void RefreshWhenDue(const Pace& pace) {
    if (!fog.texDirty || Time::UnscaledNow() < fog.nextTex) return;
    fog.nextTex = Time::UnscaledNow() + pace.seconds;
    Refresh();
}

void Replace(FogGrid grid) {
    fog.seen = std::move(grid);
    fog.last.reset();
    fog.texDirty = true;
}

FogGrid Stored() {
    try {
        return FogGrid::Unpack(FromBase64(Preferences::GetString(fog.key)));
    } catch (const ParseError&) {
        return {};
    }
}

void Init() {
    if (fog.texture) return;
    fog.key = "fog_" + AccountId();
    Replace(Remote::On ? FogGrid() : Stored());
    fog.texture = Texture::Create(Image(1, 1), {.wrapU = Wrap::Repeat});
    fog.texture->name = "Fog";
    ShaderGlobals().Set("_FogTex", fog.texture);
    ShaderGlobals().Set("_FogOn", 1.0f);
    Refresh();
}

void Reveal(Vec2 position, float radius, const Pace& pace) {
    if (fog.last && Distance(*fog.last, position) <= pace.distance) return;
    fog.last = position;
    if (!fog.seen.Reveal(position, radius)) return;
    fog.texDirty = true;
    fog.saveDirty |= !Locked();
}

void SaveWhenDue() {
    if (!fog.saveDirty || Locked() || Time::UnscaledNow() < fog.nextSave) return;
    fog.nextSave = Time::UnscaledNow() + SaveSeconds;
    Preferences::SetString(fog.key, ToBase64(fog.seen.Pack()));
    fog.saveDirty = !Preferences::Save();
}

bool ReplaceFromText(std::string_view encoded, std::string_view complaint) {
    try {
        Replace(FogGrid::Decode(encoded));
        return true;
    } catch (const ParseError& error) {
        Log::Warn("{0}{1}", complaint, error.what());
        return false;
    }
}

}  // namespace

bool Seen(Vec2 point) {
    return fog.seen.Seen(point);
}

void Tick(Vec2 position, float radius) {
    Init();
    // The server's copy replaces what this machine revealed before going online.
    if (Remote::On && !Locked() && !fog.wasRemote) {
        fog.wasRemote = true;
        Replace({});
        fog.saveDirty = false;
    }
    if (!Remote::On) {
        Reveal(position, radius, LivePace);
        SaveWhenDue();
    }
    RefreshWhenDue(LivePace);
}

void Suspend(bool suspended) {
    ShaderGlobals().Set("_FogOn", !suspended && fog.texture ? 1.0f : 0.0f);
}

void ApplyRemote(std::string_view payload) {
    if (Locked()) return;
    Init();
    // A copy that came before the first online tick is not to be dropped by it.
    fog.wasRemote |= ReplaceFromText(payload, "[Fog] bad server fog: ");
    fog.nextTex = 0;
}

void Reset() {
    Replace({});
    fog.saveDirty = true;
}

void Unload() {
    fog = {};
    ShaderGlobals().Set("_FogOn", 0.0f);
}

const TexturePtr& Tex() {
    return fog.texture;
}

void DrawOver(const Rect& screen, const Rect& uv) {
    Gui::PicturePart(screen, fog.texture, uv);
}

std::string SnapshotB64() {
    return fog.texture ? fog.seen.Encode() : "";
}

bool Locked() {
    return fog.lpKeep.has_value();
}

void LpBegin(std::string_view snapshot) {
    Init();
    if (!Locked()) fog.lpKeep = fog.seen;
    fog.last.reset();
    if (!snapshot.empty()) ReplaceFromText(snapshot, "[Fog] bad clip fog: ");
    Refresh();
}

void LpStep(Vec2 position, float radius) {
    if (!fog.texture) return;
    Reveal(position, radius, ReplayPace);
    RefreshWhenDue(ReplayPace);
}

void LpEnd() {
    if (!Locked()) return;
    Replace(*std::exchange(fog.lpKeep, std::nullopt));
    fog.saveDirty = false;
    Refresh();
}

}  // namespace Korvane::Fog
