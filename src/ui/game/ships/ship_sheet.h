// What a ship is, and what it would do to the player's fleet: the command block of coloured lines
// on leadership, crew and payload; the sheet of its hull, guns and rig; and a short brief that
// opens the full characteristics screen.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "core/scope.h"
#include "model/fwd.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
struct Loadout;
struct ShipClass;
}  // namespace Korvane

namespace Korvane::GameUI {

inline bool ShipSpecsUi = true;

// Held while a ship window that covers the whole screen is drawn: its unit is small enough on a low
// screen for its rows to fit, as the port's windows are, and the theme that its frame leaves for
// the content is put back afterwards.
class ShipWindowScope {
public:
    ShipWindowScope();

private:
    ScopedValue<float> unit;
    ScopedValue<float> glass;
    ScopedValue<Color> accent;
};

struct SheetSection {
    std::string heading;  // empty for none
    std::string body;
};

// Whose ship the command block speaks of.
enum class CommandKind { Candidate = 0, OwnFleet = 1 };

// Gives the height used.
float DrawCommandBlock(const Rect& area, std::string_view cls, const ShipClass& shipClass,
                       const Ship* own, CommandKind kind);
std::vector<SheetSection> ShipSheet(std::string_view cls, const ShipClass& shipClass,
                                    const Ship* own);
float DrawSheet(const Rect& area, std::span<const SheetSection> sections);

// Three lines; empty for a class that the catalogue lacks.
std::string ShipBrief(std::string_view cls, const Ship* own);
// A tap opens the characteristics screen.
void ShipBriefBox(const Rect& area, std::string_view cls, const ShipPtr& own);
// The same on glass, in the caller's unit `dp`. A tap runs `open`, or without one opens the
// characteristics screen.
void ShipBriefGlass(const Rect& area, std::string_view cls, const ShipPtr& own, float dp,
                    const std::function<void()>& open = {});
// -1 when the loadout cannot be had.
int SpecGuns(std::string_view cls, const Ship* own);

// The shortfall of Leadership as it slows the fleet, 0..0.5.
Color PenCol(float penalty);
std::string PenTxt(float penalty);
std::string Lb(float pounds);
std::string Cm(float centimetres);
std::string CalibreList(const Loadout& loadout, std::span<const int> sectors);

// The characteristics screen, which covers the port and the sea while `specOn` is set.
void OpenShipSpecs(std::string_view cls, ShipPtr own, std::function<void()> back);
void CloseShipSpecs();
void DrawShipSpecs();
// Closes it without running its back action.
void DropShipSpecs();

}  // namespace Korvane::GameUI
