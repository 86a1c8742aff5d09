// The catalogue of the world's wonders, read from the packaged "discoveries.tsv" at the first
// query.
//
// Loads never throw: what is wrong is listed in Errors. A load replaces the catalogue as a whole
// and keeps the old one alive, so queries take no lock and their results stay valid. Lists are in
// file order.
#pragma once

#include "core/files.h"
#include "quests/discovery_def.h"

#include <functional>
#include <set>

namespace Korvane::DiscoveriesCatalog {

using Entries = std::vector<const DiscoveryDef*>;
using Names = std::set<std::string>;

inline constexpr std::string_view FileName = "discoveries.tsv";

// These say whether at least one discovery was read.
bool LoadText(std::string_view text, std::string source);
bool LoadFile(const Path& file);
bool LoadDefault();

// These three load nothing.
bool Loaded();
std::vector<std::string> Errors();
std::string Source();

const std::vector<DiscoveryDef>& All();
const DiscoveryDef* Get(std::string_view id);
Entries Where(const std::function<bool(const DiscoveryDef&)>& passes);
Entries ByRegion(std::string_view region);
Entries ByCategory(DiscCat cat);
Entries ByRank(DiscRank rank);
Entries ByMode(DiscMode mode);
// Those of the port, or with a step in it.
Entries ByPort(std::string_view portId);
// Null `openRegions` admits every region.
Entries QuestCandidates(const Names* openRegions, DiscRank min, DiscRank max, const Names& ownedIds,
                        int month);
// Appends the sea-direct discoveries whose circles hold the point. It does not look across the
// seam.
void SeaDirectNear(float x, float y, int month, Entries& into);
bool AtFinalPoint(const DiscoveryDef& entry, float x, float y, float tolerance);
// Counts by region, in Markdown.
std::string RegionTable();

}  // namespace Korvane::DiscoveriesCatalog
