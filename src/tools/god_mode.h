// God mode: a developer's editor of the sea-lane network and the harbours, unlocked by the server
// (or offline by the access code of the settings). Its state is static, like that of every tool.
// The access flags that others read are in stage/directors.h.
#pragma once

#include "core/ordered_map.h"
#include "core/rect.h"
#include "core/vector.h"
#include "stage/directors.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Korvane {
struct PortData;
class PortRegistry;
}  // namespace Korvane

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
inline std::map<std::string, NNode> bNodes;
inline std::vector<NEdge> bEdges;              // in the order they were built
inline std::map<std::string, int> bEdgeByKey;  // into bEdges
inline int baseSrc = 0;                        // 0 not built, 1 from the lanes, 2 from the server
void ClearLive();

// The developer's edits, kept apart from the live network.
// Each kind is kept, written and sent in the order the edits were made.
inline std::vector<NNode> sNodes;                            // new nodes
inline std::vector<NEdge> sTun;                              // new tunnels
inline OrderedMap<std::string, NEdge> sMod;                  // new lines of live tunnels, by key
inline OrderedSet<std::string> sDelN;                        // live nodes to delete
inline OrderedSet<std::string> sDelE;                        // live tunnels to delete, by key
inline OrderedMap<std::string, std::vector<Vec2>> sLaneOut;  // harbours' out lanes, by port id
void ClearStaged();

inline constexpr int MostUndo = 60;
inline constexpr int MostLiveLines = 200'000;
inline constexpr int MostStagedLines = 20'000;
inline constexpr std::string_view StagedKey = "god_nav_staged";
inline constexpr std::string_view OfflineCodeKey = "god_offline_code";

inline std::vector<std::vector<std::string>> undo;
inline std::string status;  // the editor's status line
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

// Applies a harbour-override line to the registry's port and the harbour pilot. False when it names
// no port of the registry.
bool ApplyOvrLine(std::string_view line, const PortRegistry* ports);
// A line from the server, for the world simulation's ports; dropped while there is none.
void ApplyOvr(std::string_view line);
inline constexpr std::string_view OvrIdsKey = "god_port_ovr_ids";
inline constexpr std::string_view OvrKeyPrefix = "god_port_ovr_";
// Keeps an override line on the device.
void SaveLocal(std::string_view portId, std::string_view line);
// Offline, 6 s after the start, applies the overrides kept on the device; once a run.
void LoadLocalOnce();

// ---- The editor: its categories, camera, input and tools ----

enum class Category { Harbour = 0, Network = 1, Geometry = 2 };
enum class NetTool { Select = 0, Node = 1, Tunnel = 2, Delete = 3 };
enum class HarbourTool { D = 0, In = 1, B = 2, Out = 7 };

inline Category category = Category::Harbour;
inline NetTool netTool = NetTool::Select;
inline HarbourTool harbourTool = HarbourTool::D;
inline char nodeKind = 'G';
inline std::optional<std::string> tunA;  // the first node of a tunnel in progress
inline std::vector<Vec2> tunBends;
inline int selKind = 0;  // 0 none, 1 node, 2 live tunnel, 3 new tunnel
inline std::string selId;

inline Vec2 camLook{0};
inline float camDist = 90;
inline float camDistT = 90;
inline bool camInit = false;
inline int portIdx = -1;

// The harbour being drawn anew, for one port.
inline std::optional<std::string> draftId;
inline Vec2 dEntry{0};          // D, the entry and mooring point
inline Vec2 dPier{0};           // B, the pier on the shore
inline Vec2 dCity{0};           // the town, which no tool moves
inline std::vector<Vec2> dCh;   // IN, the channel from the sea towards D
inline std::vector<Vec2> dOut;  // OUT, the departure lane from D towards the sea
inline float dPierDir = NAN;
inline bool dHasStop = false;
inline Vec2 dStop{0};
inline float dStopDir = NAN;
inline bool dDirty = false;  // changed by a tap since it was loaded or saved
void ClearDraft();
inline constexpr int MostLanePoints = 60;

// Layout of the last GUI pass, for the input; empty while not shown.
inline Rect panelR{};
inline Rect enterR{};

// Where the last repaint drew each node and tunnel, for the hit tests. NaN x is a break.
struct ScreenEdge {
    int kind = 2;  // 2 live, 3 new
    std::string id;
    int first = 0;
    int count = 0;
};
inline std::vector<Vec2> scrPts;
inline std::vector<ScreenEdge> scrEdges;
inline std::vector<std::string> scrNodeIds;
inline std::vector<Vec2> scrNodePos;

std::string NewId(std::string_view prefix);
const NNode* FindNode(std::string_view id);
NEdge* FindTun(std::string_view id);
void BuildBaseFromLanes();
void DropTunnelInProgress();

// The editor's camera and input.
void Tick();
float Dp();
bool Over(Vec2 gui);
bool ConsumeTap(Vec2 gui);
std::optional<Vec2> WorldPoint(Vec2 gui);
void WorldTap(Vec2 gui);
std::optional<std::string> NearestPortId();
void SyncIdx();
const PortData* EditPort();
void Teleport(int step);
void AutoReturn();

// The harbour draft.
void LoadDraft(const PortData* port);
void HarborTap(Vec2 gui);
void HarborUndo();
void ApplyDraft(const PortData& port);
void Save(const PortData& port);
void DrawHarbor();

// The network and geometry tools.
void Select(Vec2 gui);
void NetworkTap(Vec2 gui);
void ApplyGeo(int operation);
std::optional<std::vector<Vec2>> SelPts();
bool Water(Vec2 point);
bool ClearSeg(Vec2 a, Vec2 b);
bool Clear(const std::vector<Vec2>& points);
std::vector<Vec2> Smooth(const std::vector<Vec2>& points);
std::vector<Vec2> Straighten(const std::vector<Vec2>& points);
std::vector<Vec2> FixAngles(const std::vector<Vec2>& points, int& blocked);

// The panel and the drawing over the map.
void DrawGUI();
void DrawWorld();
void SetCat(int category);
std::string Hint();
std::optional<std::string> HitNode(Vec2 gui);
std::optional<ScreenEdge> HitEdge(Vec2 gui);

// Forgets the press and pinch that the input follows.
void EndPress();
void InstallEditor();
void Install();

}  // namespace Korvane::GodMode
