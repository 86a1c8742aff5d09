// God mode: a developer's editor of the sea-lane network and the harbours, unlocked by the server
// (or offline by the access code of the settings). Its state is static, like that of every tool.
// The access flags that others read are in stage/directors.h.
#pragma once

#include "core/vector.h"
#include "stage/directors.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Korvane::GodMode {

struct NNode {
    std::string id;
    char kind = 'W';  // 'P' port, 'G' gate, anything else a waypoint
    Vec2 p{};
};

struct NEdge {
    std::string id;  // the edge key of a live tunnel, a new id for a new one
    std::string a, b;
    std::vector<Vec2> pts;
    std::vector<Vec2> draw;  // pts simplified for drawing
    Vec2 min{1e9f, 1e9f};
    Vec2 max{-1e9f, -1e9f};
};

// The live network, as built from the lanes or sent by the server.
struct LiveLayer {
    std::map<std::string, NNode> nodes;
    std::vector<NEdge> edges;
    std::map<std::string, int> edgeByKey;
    int source = 0;  // 0 not built, 1 from the lanes, 2 from the server
};

// The developer's edits, kept apart from the live network.
struct StagedLayer {
    std::vector<NNode> nodes;
    std::vector<NEdge> tunnels;
    std::map<std::string, NEdge> mods;  // by edge key
    std::set<std::string> dropNodes;
    std::set<std::string> dropTunnels;                 // edge keys
    std::map<std::string, std::vector<Vec2>> laneOut;  // by port id
};

inline constexpr int MostUndo = 60;
inline constexpr int MostLiveLines = 200'000;
inline constexpr int MostStagedLines = 20'000;
inline constexpr std::string_view StagedKey = "god_nav_staged";
inline constexpr std::string_view OfflineCodeKey = "god_offline_code";

inline LiveLayer live;
inline StagedLayer staged;
inline std::vector<std::vector<std::string>> undo;
inline std::string status;  // the editor's status line
inline int LodOverride = -1;
inline bool FreeCam = false;
inline bool HarborEdit = false;

std::string KindName(char kind);
// The ids in ordinal order, joined by "~".
std::string EdgeKey(std::string_view a, std::string_view b);
std::vector<Vec2> Simplify(const std::vector<Vec2>& points, float tolerance);
NEdge MakeEdge(std::string id, std::string a, std::string b, std::vector<Vec2> points);
void Recalc(NEdge& edge);

std::vector<std::string> StageLines();
void StageFromLines(const std::vector<std::string>& lines);
int StagedCount();
void PushUndo();
void UndoStage();
// Stores the staged edits on the device.
void Changed();
void LoadStagedLocalOnce();
void SendStaged();

bool OnMsg(std::string_view line);
void RedeemCode(std::string_view code);
void Enter();
void Exit();
bool IsOpen();

// Applies a harbour-override line to the harbour pilot. False when it names no port.
bool ApplyOvrLine(std::string_view line);
inline constexpr std::string_view OvrIdsKey = "god_port_ovr_ids";
inline constexpr std::string_view OvrKeyPrefix = "god_port_ovr_";
// Keeps an override line on the device.
void SaveLocal(std::string_view portId, std::string_view line);
// Offline, 6 s after the start, applies the overrides kept on the device; once a run.
void LoadLocalOnce();

void Install();

}  // namespace Korvane::GodMode
