// The port screen over the old view: the picture full-screen under a header bar, a badge over each
// building, the medals, taps on the picture that open a building or a ship, and pages of their own
// for the places that have no window. While a building's window is open the picture lies behind it,
// and the camera looks at that building.
#pragma once

#include "render/harbour/port_layout.h"
#include "ui/game/view_state.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {
struct Captain;
struct CityTemplate;
struct BuildingLook;
struct PortData;
}  // namespace Korvane

namespace Korvane::GameUI {

inline bool PortMedals = true;    // the old view's row of medals over its picture
inline bool PortShipTabs = true;  // a ship's page has the Hub's tabs

// What the screen keeps between frames.
struct PortPreview {
    std::optional<PortSceneModel> psModel;
    std::string psKey;                 // what the model was laid out for
    std::optional<std::string> fault;  // what the model's own checks found wrong with it
    float psAz = 0;                    // degrees the ship of a ship's page has turned
    int psShipPending = -1;            // the ship whose Hub page opens when the camera is there
    double psShipAt = 0;               // unscaled time at which it opens
    bool psBackCity = false;           // closing goes back to the city, where the camera was
};
inline PortPreview preview;

// True when it has drawn the whole screen; false with the switch off, and while a building's
// window is open, which the port's layer then draws over the picture.
bool DrawPortScenePreview(const PortData& port);

// Lays the model out again for another port, screen, fleet or shipyard.
void PsEnsureModel(const PortData& cur, const Captain& c, bool clearStack);
// Tells the view which part of the screen it has, and what to look at.
void PsSyncFocus(bool win);
// A building's window, or a page of the old view's own; a ship's Hub page.
void PsOpen(const PortSceneObject& o, const Captain& c);
void PsPop();
// The place of the view that shows a building window's building; None for those it has not.
PortElem BldElem(Bld b);

void DrawPsWindow(const Captain& c);

// Sizes are in units of `u` pixels; `sx` shifts the flat picture by its scroll.
void DrawBadges3D(float u);
void DrawLabels(const std::vector<PortSceneObject>& slots, float sx, float u);
void DrawBlueprint(const PortSceneModel& m, const PortData& cur, float sx, float u);
void DrawSlots(const std::vector<PortSceneObject>& slots, const CityTemplate& tpl, float sx,
               float u);
void DrawHouse(const Rect& r, const CityTemplate& tpl);
void DrawLook(const Rect& r, const BuildingLook& look, const CityTemplate& tpl, int variant);

// Along the bottom of the screen, or beside a window that lies over the picture.
void DrawPortMedals();

}  // namespace Korvane::GameUI
