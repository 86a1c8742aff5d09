// The thin client's only screen: the world drawn flat, its bars and buttons, the connect and
// update panels, and the market of the port that the player lies in.
#include "core/format.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "engine/input/input.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "legacy/prototypes/thin_client.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane {
namespace {

// Limits for pixels per world unit. At the least, the 40000 units of the world take 800 pixels.
constexpr float LeastPpu = 0.02f;
constexpr float MostPpu = 3;
constexpr float HalfWorld = NetClient::WorldW / 2;

// By the server's numbering of cultures.
constexpr std::array<Color, 10> Cul = {Color(0.2f, 0.75f, 0.3f),   Color(0.95f, 0.8f, 0.15f),
                                       Color(0.92f, 0.92f, 0.96f), Color(0.35f, 0.55f, 1.0f),
                                       Color(0.3f, 0.85f, 0.8f),   Color(0.9f, 0.25f, 0.25f),
                                       Color(0.25f, 0.45f, 0.85f), Color(0.95f, 0.6f, 0.2f),
                                       Color(0.95f, 0.45f, 0.1f),  Color(0.7f, 0.7f, 0.7f)};
// The place of a name is its index into Cul, so the order must follow the colours: "french" at
// index 3 takes the fourth one.
constexpr std::array<std::string_view, 7> OwnerNames = {
    "portuguese", "spanish", "english", "french", "italian", "ottoman", "swedish"};

// Asked anew on each call, so the layout follows a window or phone that changes its size.
float W() {
    return static_cast<float>(Screen::Width());
}
float H() {
    return static_cast<float>(Screen::Height());
}

// A ship's arrow, its point on the bottom row and its base on the top one.
const TexturePtr& Tri() {
    // Painted once, at the first call, and shared by all the arrows, which get their colour from
    // the tint.
    static const TexturePtr made = [] {
        Image image(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The half width grows with the row, from 0.01 of the image to 0.435. Row 1 fills
                // columns 15 and 16, and row 31 fills columns 3 to 28.
                const bool inside = std::abs(static_cast<float>(x) / 31 - 0.5f) <=
                                    static_cast<float>(y) / 31 * 0.5f * 0.85f + 0.01f;
                // Outside pixels are white with no alpha rather than black, so that bilinear
                // filtering does not darken the edge.
                image.Set(x, y, inside ? Colors::White : Color(1, 1, 1, 0));
            }
        }
        return Texture::Create(std::move(image), {.filter = Filter::Bilinear});
    }();
    return made;
}

const TexturePtr& Disc() {
    static const TexturePtr made = [] {
        Image image(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The centre lies between pixels 15 and 16, and a radius of 15 leaves the
                // outermost rows and columns clear, which keeps the smoothed edge inside the
                // image.
                const bool inside = std::hypot(x - 15.5f, y - 15.5f) <= 15;
                image.Set(x, y, inside ? Colors::White : Color(1, 1, 1, 0));
            }
        }
        return Texture::Create(std::move(image), {.filter = Filter::Bilinear});
    }();
    return made;
}

// The size is the full side of the square, not a radius, and the point is its centre.
void Quad(const TexturePtr& texture, Vec2 at, float size, const Color& tint, float angle = 0) {
    const Rect square = Rect::Centered(at, size, size);
    if (angle == 0) return Gui::Picture(square, texture, tint);
    // Has to be a named local: the turn must still be in force when the picture below is drawn,
    // and it ends with the function.
    const Gui::Rotated turned(angle, at);
    Gui::Picture(square, texture, tint);
}

int FontSize(float size) {
    return static_cast<int>(std::nearbyint(size));  // halves to the even size
}

struct Styles {
    TextStyle label;
    TextStyle button;
    TextStyle field;
};

// Built anew for each drawing, since the font sizes depend on the scale and the scale on the
// screen.
Styles StylesFor(float u) {
    return {{.size = FontSize(16 * u), .bold = true, .anchor = Anchor::MiddleLeft},
            {.size = FontSize(16 * u), .bold = true, .anchor = Anchor::MiddleCenter},
            {.size = FontSize(18 * u), .anchor = Anchor::MiddleLeft}};
}

std::string OneDecimal(float value) {
    return ToText(value, "0.#");
}

}  // namespace

// A screen of 1920 by 1080 gives 1.5 either way up. Sides of 720 and less give 1, and of 2160 and
// more give 3.
float NetClient::U() const {
    // By the shorter side: a phone held upright has room for the bottom row and the market's
    // buttons only at the scale that it would have lying down.
    return std::clamp(std::min(W(), H()) / 720, 1.0f, 3.0f);
}

// Changes the scale alone, so the point in the middle of the screen stays where it is.
void NetClient::Zoom(float k) {
    ppu = std::clamp(ppu * k, LeastPpu, MostPpu);
}

// Takes the shorter way round the world: with the view at x 39000, a ship at 500 is 38500 to the
// left, which becomes 1500 to the right. One correction is enough only while both positions lie
// between 0 and WorldW. World y grows upwards and screen y downwards, hence the minus.
Vec2 NetClient::ToScreen(float wx, float wy) const {
    float dx = wx - center.x;
    if (dx > HalfWorld) dx -= WorldW;
    if (dx < -HalfWorld) dx += WorldW;
    return {W() / 2 + dx * ppu, H() / 2 - (wy - center.y) * ppu};
}

// An owner not in the list is drawn grey.
Color NetClient::OwnerColor(std::string_view owner) {
    const auto found = std::ranges::find(OwnerNames, owner);
    if (found == OwnerNames.end()) return {0.65f, 0.65f, 0.65f};
    return Cul[static_cast<size_t>(found - OwnerNames.begin())];
}

// Counts from the right edge in steps of 126 units: at a scale of 1 on a screen 1280 wide, button
// 0 starts at 1154 and button 4 at 650. DrawGui uses the same rectangles to keep presses away from
// the map.
Rect NetClient::BottomBtn(int i) const {
    const float u = U();
    return {W() - (118 * u + 8 * u) * static_cast<float>(i + 1), H() - 50 * u - 10 * u, 118 * u,
            50 * u};
}

Rect NetClient::ConnectPanel() const {
    const float u = U();
    // The margin of 20 pixels on each side is not scaled, which leaves more room to the panel on
    // narrow screens.
    const float w = std::min(W() - 40, 560 * u);
    return {(W() - w) / 2, (H() - 300 * u) / 2, w, 300 * u};
}

// Runs for every GUI event, while the world is painted only on a repaint. The map's gestures are
// settled before DrawHud handles the buttons, so the areas of the interface have to be worked out
// beforehand.
void NetClient::DrawGui() {
    const float u = U();
    if (Gui::Repainting()) DrawWorld(u);

    const GuiEvent event = Gui::Event();
    const Vec2 p = event.position;
    // With a market to show, the whole map is out of reach while connected. Without a connection
    // only the panel covers it. The five button areas are added in both cases, even when a button
    // is not drawn.
    bool overUi = connected ? dock != "-" && !goods.empty() : ConnectPanel().Contains(p);
    for (int i = 0; i < 5; ++i)
        overUi |= BottomBtn(i).Contains(p);
    if (mapTex && !overUi && !pinching) {
        if (event.type == GuiEvent::Type::Press) {
            downPos = p;
            dragging = true;
            moved = false;
        } else if (event.type == GuiEvent::Type::Drag && dragging) {
            // A finger may tremble by 14 units, 21 pixels at a scale of 1.5, and still tap. Once
            // passed, the flag stays set until the next press, so a drag that returns to its start
            // is no tap.
            if (Distance(downPos, p) > 14 * u) moved = true;
            if (moved) {
                // Adding a world's width before the remainder keeps the result from going
                // negative: from x 100, a drag of 60 pixels to the right at 0.3 pixels per unit
                // gives -100, which becomes 39900.
                center.x = std::fmod(center.x - event.delta.x / ppu + WorldW, WorldW);
                // The world does not wrap from north to south, so the centre stops at the map's
                // edges.
                center.y = std::clamp(center.y + event.delta.y / ppu, 0.0f, mapH);
            }
        } else if (event.type == GuiEvent::Type::Release && dragging) {
            dragging = false;
            if (!moved) Tap(p.x, p.y, u);
        }
    }
    // Covers a release over a button or during a pinch, which the block above skips. Without it
    // the drag would stay alive.
    if (event.type == GuiEvent::Type::Release) dragging = false;
    DrawHud(u);
}

// Two fingers zoom by the ratio of their distances in successive frames: from 200 to 220 pixels is
// a factor of 1.1. The first frame of a pinch has no earlier distance and only records one.
// Distances of 5 pixels or less are left out, as the ratio would jump.
void NetClient::ReadInput() {
    const auto touches = Input::Touches();
    if (touches.size() >= 2) {
        const float d = Distance(touches[0].position, touches[1].position);
        if (d > 5 && prevPinch > 5) Zoom(d / prevPinch);
        prevPinch = d;
        pinching = true;
    } else {
        // Forgotten as soon as a finger lifts, so the next pinch is not measured against this one.
        // The pinching flag lasts until no finger is left, which stops the remaining finger from
        // dragging the map or tapping on it.
        prevPinch = 0;
        if (touches.empty()) pinching = false;
    }
    if (const float notches = Input::Wheel() / Input::WheelPerNotch;
        Input::MousePresent() && std::abs(notches) > 0.1f) {
        // Only the direction of the wheel counts, not how far it turned, and a step out exactly
        // undoes a step in.
        Zoom(notches > 0 ? 1.15f : 1 / 1.15f);
    }
}

void NetClient::DrawWorld(float u) {
    if (!mapTex) return;
    // Copies on both sides close the seam of the round world. With the centre at x 1000, a screen
    // 1200 wide and a scale of 0.3, the middle copy starts at pixel 300, and a left copy 40000
    // units wide ends just there.
    for (int k = -1; k <= 1; ++k) {
        const float left = W() / 2 + (static_cast<float>(k) * WorldW - center.x) * ppu;
        if (left > W() || left + ppu * mapW < 0) continue;
        Gui::Picture({left, H() / 2 - (mapH - center.y) * ppu, ppu * mapW, ppu * mapH}, mapTex);
    }
    const Styles styles = StylesFor(u);
    for (const PortV& port : ports) {
        const Vec2 s = ToScreen(port.x, port.y);
        // The margin keeps a port drawn while its middle is just off the screen but its disc or
        // name may still show.
        if (s.x < -80 || s.x > W() + 80 || s.y < -40 || s.y > H() + 40) continue;
        const bool capital = port.type == "capital";
        const float r = (capital ? 15 : port.type == "city" ? 11 : 8) * u;
        // The larger black disc lies beneath and shows as a thin rim around the owner's colour.
        Quad(Disc(), s, r + 3 * u, Colors::Black);
        Quad(Disc(), s, r, OwnerColor(port.owner));
        // Names appear by scale to avoid a crowd: those of capitals above 0.05 and the rest above
        // 0.12.
        if (ppu > 0.12f || (ppu > 0.05f && capital)) {
            Gui::Label({s.x + 0.7f * r, s.y - 12 * u, 220 * u, 24 * u}, port.name, styles.label,
                       Colors::White);
        }
    }
    for (const ShipV& ship : ships) {
        const Vec2 s = ToScreen(ship.x, ship.y);
        if (s.x < -20 || s.x > W() + 20 || s.y < -20 || s.y > H() + 20) continue;
        if (ship.fl == 1) {
            Quad(Tri(), s, 17 * u, {0.9f, 0.1f, 0.1f}, ship.h);
            Quad(Tri(), s, 12 * u, {0.1f, 0.1f, 0.1f}, ship.h);
        } else if (ship.fl == 2) {
            Quad(Tri(), s, 17 * u, Colors::White, ship.h);
        } else {
            // The number comes straight from the server's line, so it is held within the ten
            // colours: 12 takes the last one.
            Quad(Tri(), s, 12 * u, Cul[static_cast<size_t>(std::clamp(ship.cu, 0, 9))], ship.h);
        }
    }
    // Drawn last so that it lies over the other ships, and left out in port or before the first
    // snapshot has given a position.
    if (hasCentered && dock == "-") {
        const Vec2 s = ToScreen(youX, youY);
        Quad(Tri(), s, 30 * u, Colors::Black, youH);
        Quad(Tri(), s, 24 * u, {1, 0.85f, 0.2f}, youH);
    }
}

// A port near the finger wins over open water. The nearest one within 36 units is taken, and at
// equal distance the earlier in the list. The command goes through Cmd, with no action number.
void NetClient::Tap(float sx, float sy, float u) {
    if (!connected) return;
    const PortV* pick = nullptr;
    float nearest = 36 * u;
    for (const PortV& port : ports) {
        const float d = Distance(ToScreen(port.x, port.y), Vec2(sx, sy));
        if (d < nearest) {
            nearest = d;
            pick = &port;
        }
    }
    if (pick) {
        Cmd("sail|" + pick->id);
        // Shown at once, without waiting for the server. The next snapshot replaces it with its
        // own notice.
        notice = "Sailing to " + pick->name;
        return;
    }
    // Undoes ToScreen. The inner remainder may be negative, so a world's width is added and the
    // remainder taken again: a tap 1000 units left of x 500 gives -500, then 39500.
    const float wx = std::fmod(std::fmod(center.x + (sx - W() / 2) / ppu, WorldW) + WorldW, WorldW);
    const float wy = center.y - (sy - H() / 2) / ppu;
    Cmd("goto|" + OneDecimal(wx) + "|" + OneDecimal(wy));
}

void NetClient::DrawHud(float u) {
    const Styles styles = StylesFor(u);
    Gui::Fill({0, 0, W(), 42 * u}, {0, 0, 0, 0.6f});
    // The status text is seen only without a connection; once connected, the player's figures take
    // its place.
    std::string top = status;
    if (connected) {
        top = Format("{0}   {1}   gold {2}   speed {3}   supplies {4} d", date, youName, gold,
                     OneDecimal(youSp) + " km/s", OneDecimal(youSup));
        if (dock != "-") top += "   IN PORT: " + dock;
    }
    Gui::Label({10 * u, 0, W() - 20 * u, 42 * u}, top, styles.label, Colors::White);
    if (connected && !notice.empty()) {
        Gui::Fill({0, 44 * u, W(), 30 * u}, {0, 0, 0, 0.55f});
        Gui::Label({10 * u, 44 * u, W() - 20 * u, 30 * u}, notice, styles.label, {1, 0.95f, 0.7f});
    }
    if (connected) {
        if (Gui::Button(BottomBtn(0), "Stop", styles.button)) Cmd("stop");
        if (Gui::Button(BottomBtn(1), "Center", styles.button)) center = {youX, youY};
        if (Gui::Button(BottomBtn(2), "+", styles.button)) Zoom(1.4f);
        if (Gui::Button(BottomBtn(3), "-", styles.button)) Zoom(1 / 1.4f);
        // The dock is tested first, so at sea the button is neither drawn nor able to take a
        // click.
        if (dock != "-" && Gui::Button(BottomBtn(4), "Leave port", styles.button)) Cmd("leave");
        // Drawn last, over the map and the bars, and only once a market row has supplied both
        // goods and a port name.
        if (dock != "-" && !goods.empty() && !mktPort.empty()) DrawMarket(u);
        return;
    }
    DrawPanels(u);
}

void NetClient::DrawPanels(float u) {
    const Styles styles = StylesFor(u);
    const Rect panel = ConnectPanel();
    Gui::Fill(panel, {0.08f, 0.12f, 0.2f, 0.96f});
    const float x0 = panel.x + 20 * u;
    const float y0 = panel.y + 16 * u;
    const float w0 = panel.width - 40 * u;
    // An empty address means that no update is announced, so the panel shows the connect form.
    if (update.updateUrl.empty()) {
        Gui::Label({x0, y0, w0, 44 * u}, "Ellowmere - connect to server", styles.label,
                   Colors::White);
        const float y1 = y0 + 50 * u;
        Gui::Label({x0, y1, 120 * u, 44 * u}, "Server IP", styles.label, Colors::White);
        Gui::TextField({x0 + 130 * u, y1, w0 - 130 * u, 44 * u}, ip, 40, styles.field);
        const float y2 = y1 + 52 * u;
        Gui::Label({x0, y2, 120 * u, 44 * u}, "Captain", styles.label, Colors::White);
        Gui::TextField({x0 + 130 * u, y2, w0 - 130 * u, 44 * u}, capName, 24, styles.field);
        const float y3 = y2 + 56 * u;
        if (Gui::Button({x0, y3, w0, 52 * u}, "Connect", styles.button)) Connect();
        const float y4 = y3 + 58 * u;
        Gui::Label({x0, y4, w0, 44 * u},
                   Format("{0}   [v{1}-{2} build {3}]", status, Ver, Stage, BuildNo), styles.label,
                   Colors::White);
        return;
    }
    std::string text = Format("New version: build {0} (yours {1}).\n{2}", update.updateBuild,
                              BuildNo, update.updMsg);
    if (update.updState == PackageUpdate::Downloading) {
        // The progress runs from 0 to 1: 0.37 reads as 37 % here and fills 37 hundredths of the
        // bar below.
        text += Format("  {0} %", static_cast<int>(std::lround(update.updProgress * 100)));
    }
    TextStyle wrapped = styles.label;
    wrapped.wrap = true;
    Gui::Label({x0, y0, w0, 88 * u}, text, wrapped, Colors::White);
    float y = y0 + 98 * u;
    if (update.updState == PackageUpdate::Downloading) {
        Gui::Fill({x0, y, w0, 14 * u}, {0.3f, 0.3f, 0.3f});
        Gui::Fill({x0, y, w0 * update.updProgress, 14 * u}, {0.4f, 0.8f, 0.4f});
        y += 24 * u;
    }
    if (update.updState == PackageUpdate::Downloaded &&
        Gui::Button({x0, y, w0, 52 * u}, "Install update", styles.button)) {
        update.InstallApk();
    }
    if (update.updState == PackageUpdate::Failed) {
        if (Gui::Button({x0, y, w0, 52 * u}, "Try again", styles.button)) {
            // The second button hangs on the else, so in the call where "Try again" is clicked the
            // browser button is not handled as well.
            update.Again();
        } else if (Gui::Button({x0, y + 62 * u, w0, 44 * u}, "Open in browser", styles.button)) {
            Links::Open(update.updateUrl);
        }
    }
    // Offered in every state but a running download. Its offset clears the two buttons of a
    // failure and ends at 282 of the panel's 300 units.
    if (update.updState != PackageUpdate::Downloading &&
        Gui::Button({x0, y + 124 * u, w0, 44 * u}, "Retry connect", styles.button)) {
        // Connect then starts a fresh probe, whose answer decides again between the update panel
        // and the socket.
        update.Withdraw();
        Connect();
    }
}

void NetClient::DrawMarket(float u) {
    const Styles styles = StylesFor(u);
    const float pw = std::min(W() - 20 * u, 760 * u);
    const Rect panel{(W() - pw) / 2, 80 * u, pw, H() - 160 * u};
    Gui::Fill(panel, {0.06f, 0.09f, 0.15f, 0.95f});
    const float ix = panel.x + 10 * u;
    const float iw = pw - 20 * u;
    Gui::Label({ix, 86 * u, iw, 36 * u},
               Format("{0}   hold {1}/{2}   crew {3}/{4}   gold {5}", mktPort, used, hold, crew,
                      crewMax, gold),
               styles.label, Colors::White);
    Gui::Label({ix, 122 * u, iw, 36 * u}, fleetTxt, styles.label, Colors::White);

    const float ry = 158 * u;
    Gui::Label({ix, ry, 90 * u, 36 * u}, "Amount", styles.label, Colors::White);
    if (Gui::Button({ix + 90 * u, ry, 50 * u, 36 * u}, "-", styles.button)) {
        // Steps of ten above 10 and of one up to it, never below 1: 30 goes to 20, 11 to 1, 10 to
        // 9, and 1 stays.
        qty = std::max(1, qty > 10 ? qty - 10 : qty - 1);
    }
    Gui::Label({ix + 145 * u, ry, 70 * u, 36 * u}, ToText(qty), styles.label, Colors::White);
    if (Gui::Button({ix + 215 * u, ry, 50 * u, 36 * u}, "+", styles.button)) {
        // Climbs by ones to 10 and by tens from there: 9, 10, 20.
        qty += qty >= 10 ? 10 : 1;
    }
    if (Gui::Button({ix + 290 * u, ry, 130 * u, 36 * u}, "Repair " + ToText(repairCost),
                    styles.button)) {
        Act("Repair");
    }
    // The supply cost is per day, so the label multiplies it by the same ten days that the action
    // asks for.
    if (Gui::Button({ix + 425 * u, ry, 150 * u, 36 * u}, "Supplies 10d " + ToText(supplyCost * 10),
                    styles.button)) {
        Act("Resupply", 10);
    }
    // Takes the width that the row has left, but at least 60 units.
    if (Gui::Button({ix + 580 * u, ry, std::max(60 * u, iw - 580 * u), 36 * u}, "Crew +10",
                    styles.button)) {
        Act("HireSailors", 10);
    }

    const float top = ry + 42 * u;
    const Rect list{ix, top, iw, panel.Bottom() - 6 * u - top};
    // Lives until the end of the function, so the rows below are placed from the top of the list's
    // content and not of the screen. Each row is 38 units high, so 20 goods make 760. The offset
    // is a member and lasts from one drawing to the next.
    const Gui::ScrollView scroll(list, mktScroll, 38 * u * static_cast<float>(goods.size()));
    for (size_t i = 0; i < goods.size(); ++i) {
        const GoodV& good = goods[i];
        const float y = 38 * u * static_cast<float>(i);
        const auto found = cargo.find(good.id);
        // A good missing from the cargo counts as none held, which also hides its "Sell" button.
        const int held = found == cargo.end() ? 0 : found->second;
        Gui::Label({0, y, 0.32f * iw, 38 * u}, good.name, styles.label, Colors::White);
        Gui::Label({0.32f * iw, y, 0.2f * iw, 38 * u}, Format("{0}/{1}", good.buy, good.sell),
                   styles.label, Colors::White);
        Gui::Label({0.5f * iw, y, 0.14f * iw, 38 * u}, "st " + ToText(good.stock), styles.label,
                   Colors::White);
        Gui::Label({0.6f * iw, y, 0.1f * iw, 38 * u}, "x" + ToText(held), styles.label,
                   Colors::White);
        if (Gui::Button({0.7f * iw, y + 2 * u, 0.13f * iw, 34 * u}, "Buy", styles.button)) {
            // Becomes a line such as "act|n|Buy|id|10", with n the next action number. The amount
            // is not checked against gold, stock or room here; the server's answer arrives as the
            // notice.
            Act("Buy", good.id, qty);
        }
        if (held > 0 &&
            Gui::Button({0.84f * iw, y + 2 * u, 0.13f * iw, 34 * u}, "Sell", styles.button)) {
            // Offers no more than is aboard: an amount of 30 with 12 held sells 12. The chosen
            // amount itself is left as it was.
            Act("Sell", good.id, std::min(qty, held));
        }
    }
}

}  // namespace Korvane
