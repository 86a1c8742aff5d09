// A stand-alone mock-up of the in-port overview screen: a title strip with the port and the gold,
// a window of stacked pages, and a bar of five round icons below (Captain, Fleet, Quests,
// Caravans, More). It shows demo data of its own, ten captains, nine ships, two caravans and three
// quests in Lisbon, and lets the player sell ships, rest, dismiss and assign captains, and change
// the captains and ships of a caravan, which arrive by real-time timers. Nothing is sent or
// stored: the demo lives as long as the component.
//
// The game never places it. While it runs it switches the game screen and the fleet labels off,
// once a second, so that only the mock-up is seen; it never switches them on again.
#pragma once

#include "core/clock.h"
#include "core/color.h"
#include "core/ordered_map.h"
#include "core/rect.h"
#include "engine/gui/gui.h"
#include "engine/gui/scopes.h"
#include "engine/gui/text.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvane::UiProto {

using Id = std::optional<std::string>;  // of a record; none where a Part of the demo has none

inline constexpr std::array<std::string_view, 6> SkillNames = {
    "Seamanship", "Navigation", "Leadership", "Haggling", "Gunnery", "Diplomacy"};
inline constexpr std::array<std::string_view, 12> Months = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<std::string_view, 7> Nations = {
    "portuguese", "spanish", "english", "french", "italian", "ottoman", "swedish"};
inline constexpr std::array<std::string_view, 7> NationNames = {
    "Portugal", "Spain", "England", "France", "Italy", "Ottoman Empire", "Sweden"};
// The player's standing with each nation, in the order of `Nations`.
inline constexpr std::array<float, 7> NationRep = {42, -64, 8, -22, 17, -8, 0};
inline constexpr std::array<std::string_view, 9> Tiers = {
    "Enemy of the nation", "Hated", "Disliked", "Wary", "Neutral", "Favoured", "Friend", "Ally",
    "Hero of the nation"};

inline constexpr Color Gold{0.95f, 0.78f, 0.35f, 1};
inline constexpr Color Navy{0.08f, 0.13f, 0.22f, 1};
inline constexpr Color Cream{0.95f, 0.92f, 0.82f, 1};
inline constexpr Color Wood{0.45f, 0.28f, 0.14f, 1};

// Whether colours are turned from gamma to linear before drawing: -1 not yet decided, 0 off, 1 on.
inline int fixMode = -1;

struct Cap {
    std::string id;  // "player" for the player himself
    std::string name;
    std::string status = "port";  // "ship", "port", "estate", "relieve" or "home"
    Id ship;                      // commanded while the status is "ship"
    bool female = false;
    int seed = 0;               // the portrait's variant, and the wage
    std::array<float, 6> sk{};  // 0..1, in the order of SkillNames
    int wage = 0;               // gold a day
    float until = 0;            // when the journey to relieve, or home, ends
    Id forShip;                 // to be taken over while the status is "relieve"
};

struct Shp {
    std::string id;
    std::string name;
    std::string cls;  // "sloop", "caravel", "fluyt", "carrack", "galleon" or "galleass"
    Id cap;
    std::string where =
        "port";  // "me" (the player's own fleet), "port", "caravan", "joining", "home"
    Id car;      // while `where` is "caravan"
    float hull = 1;
    float crew = 0;
    float crewMax = 0;
    float supplies = 5;  // days of food
    bool joining = false;
    bool homing = false;
    float until = 0;  // when the voyage to join, or home, ends
    int price = 0;    // selling gives half
    std::vector<std::pair<std::string, int>> cargo;
};

struct Car {
    std::string id;
    std::string name;
    std::string route;
    std::vector<std::string> ships;
    float progress = 0;  // of the way, 0..1
    int profit = 0;
    int dist = 0;  // for freight and travel times
};

struct Quest {
    std::string id;
    std::string title;
    std::string giver;
    std::string reward;
    std::string text;  // the giver's words
    std::string target;
    std::string nation;  // of the giver: the flag's colour
    float prog = 0;
};

// A change that completes by timer. By kind: "cap" a = the old captain, b = the new one, c = the
// ship; "homeCap" a = the captain going home; "ship" a = the old ship, b = the new one, c = its
// new captain or none when the old one moves over, with `sell` and its `gold`; "homeShip" a = the
// ship sailing home.
struct Xfer {
    std::string kind;
    std::string car;
    Id a;
    Id b;
    Id c;
    bool sell = false;
    float until = 0;
    int gold = 0;  // what the old ship sells for, fixed when the change was paid
};

// The choices of a caravan change, or of an assignment, in progress.
struct Flow {
    std::string kind;  // "cap", "ship" or "assign"
    std::string car;
    Id oldShip;
    Id newShip;
    Id newCap;  // for "ship", none means that the old captain moves over
    bool sell = false;
};

// The page kinds. The five after None are the bar's tabs, in its order.
enum class W {
    None,
    Char,
    Fleet,
    Quests,
    Caravans,
    More,
    Ship,
    Cap,
    Cargo,
    Quest,
    Caravan,
    Crown,
    Wind,
    Settings,
    FlowShip,
    PickCap,
    PickShip,
    Confirm,
};

// A frame of the navigation stack: a page and the record that it shows.
struct Nv {
    W w = W::None;
    Id id;
    bool operator==(const Nv&) const = default;
};

// From gamma to linear space when the colour fix is on.
Color Fix(const Color& color);

// The overview mock-up. Its operations and records are public, for the pages and for tests.
class Overview final : public Component {
public:
    static constexpr int Depth = -20;  // above the game screen, below the sign-in screen

    // Times are read from `clock`, which does not follow the game's time scale.
    explicit Overview(const Clock& clock = Clock::System());

    // Navigation.
    void Root(W w);
    void Open(W w, Id id = std::nullopt);
    void Back();
    void Close();
    Nv Top() const;
    static int TabOf(W w);

    float Dur(int distance) const;
    static std::string Mmss(float seconds);
    void Toast(std::string text);
    std::string CapStatus(const Cap& captain) const;
    std::string ShipStatus(const Shp& ship) const;
    std::string CarName(const Id& id) const;
    std::string CapName(const Id& id) const;
    static bool FreeCap(const Cap& captain);
    static bool FreeShip(const Shp& ship);
    bool HasFreeShip() const;
    static int CargoTotal(const Shp& ship);
    static int TierIndex(float standing);
    bool FleetAlert() const;

    void AddCap(std::string id, std::string name, bool female, int seed, std::string status,
                Id ship, std::vector<float> skills);
    void AddShip(std::string id, std::string name, std::string cls, Id captain, std::string where,
                 Id caravan, float crew, float crewMax, float supplies, int price,
                 std::vector<std::pair<std::string, int>> cargo);

    Cap* FindCap(const Id& id);
    Shp* FindShip(const Id& id);
    Car* FindCar(const Id& id);
    const Quest* FindQuest(const Id& id) const;

    // Freight and timing of a caravan change, by the caravan's distance.
    static int CaptainFreight(int distance) { return distance / 12 + 30; }
    static int ReplacementFreight(int distance) { return distance / 8 + 60; }
    static int ReturnFreight(int distance) { return ReplacementFreight(distance) / 2; }
    static int SalePrice(int price);

    // The per-frame work: the game's screens off, and the transfers that are due.
    void Tick();

    TextMap<Cap> caps;
    TextMap<Shp> ships;
    std::vector<Car> cars;
    std::vector<Quest> quests;
    std::vector<Xfer> xfers;
    std::vector<std::string> capOrder;  // in the order of creation
    std::vector<std::string> shipOrder;
    int gold = 5765;
    std::string port = "Lisbon";
    bool demoFast = true;  // timers of seconds instead of minutes
    bool captions = true;  // under the bar's icons
    int unread = 0;        // toasts since the Caravans tab was last opened
    float spainWantedUntil = 0;
    std::vector<Nv> stack;  // the last frame is shown
    int fleetMode = 0;      // the Fleet page's sub-tab: 0 the grid, 1 ships, 2 captains
    std::optional<Flow> flow;
    std::string toast;
    float toastUntil = 0;
    float nextHide = 0;

private:
    void OnCreate() override;
    void Update() override;

    float Now() const;
    void BuildDemo();
    void HideGameScreens();
    void Apply(const Xfer& due);
    void JourneyHome(Cap& captain, const Car* caravan);
    void JourneyHome(Shp& ship, const Car* caravan);
    void RemoveShip(const std::string& id);
    void RemoveCap(const std::string& id);

    // The drawing kit: the pointer model, widgets and scrolling lists.
    void ReadPointer();
    void Fill(const Rect& r, const Color& color) const;
    void Frame(const Rect& r, const Color& color, float thickness) const;
    void Img(const Rect& r, const TexturePtr& texture) const;
    void Txt(const Rect& r, std::string_view text, float dp, const Color& color,
             Anchor anchor = Anchor::MiddleLeft, bool bold = false, bool wrap = false);
    bool Tap(const Rect& r);
    bool Btn(const Rect& r, std::string_view text, std::optional<Color> color = std::nullopt,
             float dp = 13, bool enabled = true);
    void Bar(const Rect& r, float value, const Color& color) const;
    void Card(const Rect& r, std::optional<Color> color = std::nullopt) const;
    float BeginList(const std::string& key, const Rect& view);
    void EndList(const std::string& key, float endY);

    // The drawn icons, which the Hub paints and keeps by the same keys: every demo ship flies
    // the Portuguese flag.
    static TexturePtr PortraitOf(const Cap& captain);
    static TexturePtr ShipTex(const Shp& ship);

    // The screen frame and the pages reached from the bar.
    void DrawGui();
    void DrawScreen();
    void DrawWindow(const Rect& win, const Nv& frame);
    void DrawPage(const Rect& page, const Nv& frame);
    void DrawBar(const Rect& bar);
    std::string Crumb(const Nv& frame) const;
    void DrawToast(float x, float top, float w);
    void WinChar(const Rect& page);
    void WinFleet(const Rect& page);
    // Each draws its list's content from y0 and gives the y below it.
    float FleetGrid(float y0, float w);
    float ShipRows(float y0, float w);
    float CaptainRows(float y0, float w);
    void WinQuests(const Rect& page);
    void WinCaravans(const Rect& page);
    void WinMore(const Rect& page);
    void WinCrown(const Rect& page);
    void WinWind(const Rect& page);
    void WinSettings(const Rect& page);
    void SkillBars(const Rect& r, const Cap& captain);

    // The caravan change flows.
    void WinFlowShip(const Rect& page);
    void WinPickCap(const Rect& page);
    void WinPickShip(const Rect& page);
    void WinConfirm(const Rect& page);
    // Each draws its summary and choices from y0 and gives the y of its confirm button, or none
    // once the change has been paid for.
    std::optional<float> ConfirmCaptainChange(float y0, float w, Car& caravan, Shp& old);
    std::optional<float> ConfirmReplacement(float y0, float w, Car& caravan, Shp& old);
    void ReturnToCaravan(const std::string& car);

    // The detail pages.
    void WinShip(const Rect& page, const Id& id);
    void WinCap(const Rect& page, const Id& id);
    void WinCargo(const Rect& page, const Id& id);
    void WinQuest(const Rect& page, const Id& id);
    void WinCaravan(const Rect& page, const Id& id);

    const Clock* clock;
    std::optional<GuiLayer> layer;

    GuiEvent ev;
    float u = 1;
    TextStyle st;
    Vec2 downPos{0};
    Vec2 upPos{0};
    bool dragged = false;
    bool consumed = false;
    Rect clipView;
    bool clipActive = false;
    std::optional<Gui::Group> clip;
    TextMap<float> scroll;
    TextMap<float> contentH;
};

// Places the mock-up in the scene, on an object of its own.
Overview& Place();

}  // namespace Korvane::UiProto
