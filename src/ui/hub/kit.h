// What every page of the Hub is drawn with: fills, shadowed text, buttons, cards, scrolling lists
// and the paged grid of cards that nearly every page hands its cards to.
//
// The Hub is a GUI layer of its own, called for each event of the frame. Drawing does anything only
// in the repaint; a control acts on the release of a press that did not drag, and the first one
// drawn under it wins. Sizes are pixels, most of them multiples of K().
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/gui/text.h"
#include "engine/render/fwd.h"
#include "model/refusal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Hub {

// ---- The Hub's colours ----

inline constexpr Color Gold{0.95f, 0.78f, 0.35f, 1};
inline constexpr Color Navy{0.08f, 0.13f, 0.22f, 1};
inline constexpr Color Cream{0.95f, 0.92f, 0.82f, 1};
inline constexpr Color Wood{0.45f, 0.28f, 0.14f, 1};
inline constexpr Color iTile{0.07f, 0.10f, 0.16f, 0.95f};
inline constexpr Color iBlue{0.16f, 0.30f, 0.50f, 0.97f};
inline constexpr Color iGold{0.70f, 0.50f, 0.15f, 0.98f};
inline constexpr Color iEdge{0.40f, 0.45f, 0.60f, 0.60f};
inline constexpr Color iWarn{1, 0.60f, 0.30f, 0.85f};
inline constexpr Color iHead{1, 0.90f, 0.60f, 1};
inline constexpr Color iInfoOld{0.93f, 0.96f, 1, 1};
inline constexpr Color iDim{0.85f, 0.92f, 1, 1};
inline constexpr Color cGoldEdge{1, 0.82f, 0.35f, 1};
inline constexpr Color cGoldDim{0.78f, 0.60f, 0.25f, 0.90f};
inline constexpr Color cBarGreen{0.35f, 0.75f, 0.45f, 1};
inline constexpr Color cBarGold{0.95f, 0.78f, 0.30f, 1};
inline constexpr Color BadgeRed{0.85f, 0.15f, 0.15f, 1};

// ---- Sizes ----

// The Hub's unit: a 60th of the short side of the screen, or a 100th of the long one if less.
float K();
// Shrinks K() while it lives, for a page whose parts cannot all fit at the usual size.
class KScale {
public:
    explicit KScale(float factor);
    ~KScale();
    KScale(const KScale&) = delete;
    KScale& operator=(const KScale&) = delete;

private:
    float outer;
};

// The game screen's unit, by which text sizes are bounded below.
float U();
Color iInfo();

inline constexpr float TitleK = 4.6f;
inline constexpr float TabK = 3.6f;
inline constexpr float CardTitleK = 3.6f;  // a card title's first size, before it shrinks to fit
inline constexpr float InfoK = 3.2f;
inline constexpr float CardHK = 17;
inline constexpr float CardMinWK = 44;
inline constexpr float OldUiK = 0.32f;  // the unit of the classic window bodies

// ---- Drawing ----

void Fill(const Rect& area, const Color& color);
// Four bands along the inside of the edge.
void Frame(const Rect& area, const Color& color, float thickness);
// Fitted, keeping its shape.
void Img(const Rect& area, const TexturePtr& texture);
// `px` is the size of the em in pixels; no text is smaller than the game's smallest.
void TK(std::string_view text, Anchor anchor, bool bold, bool wrap, const Rect& area, float px,
        const Color& color);
float HK(std::string_view text, float px, float width, bool bold = false);
float WK(std::string_view text, float px, bool bold = false);
void Bar(const Rect& area, float share, const Color& color);
void TileBox(const Rect& area, const Color& body, const Color& edge, float thickness);

// ---- Controls ----

// True once, for the release of a tap inside `area`, which nothing drawn before took.
bool Tap(const Rect& area);
// A disabled button takes no tap.
bool Btn(const Rect& area, std::string_view label, const Color& color = iBlue, float px = 0,
         bool enabled = true);
bool RoundBtn(const Rect& area, const TexturePtr& icon, const Color& tint);
bool ExitBtn(const Rect& area);
bool LeaveBtn(const Rect& area);
bool SubPill(const Rect& area, std::string_view label, bool selected, float px);

// ---- Lists and cards ----

// A list that a drag scrolls; what lies between the two is drawn in its own coordinates, from the
// y that BeginList gives. It learns its height from its last drawing.
float BeginList(std::string_view key, const Rect& view);
void EndList(std::string_view key, float endY);
void IParagraph(const Rect& area, std::string_view text, std::string_view key);
void IEmptyNote(const Rect& area, std::string_view text);

// One card of a grid: a picture, a title and some lines; or drawn by `draw` in its rectangle.
struct ICardE {
    std::string t;
    std::string i;
    TexturePtr pic;
    std::optional<Color> edge;
    std::optional<Color> bg;
    std::function<void()> tap;
    std::function<void(const Rect&)> draw;
};
ICardE E(std::string title, std::string info, TexturePtr pic = nullptr,
         std::function<void()> tap = {}, std::optional<Color> edge = {},
         std::optional<Color> bg = {});

// A card that `draw` fills in the rectangle that the grid gives it.
ICardE Drawn(std::function<void(const Rect&)> draw);

// The cards of a page in a grid, a page of them at a time, under a line that sums them up. `lead`
// pixels on the left of that line are kept for the page's own controls.
void IPage(const Rect& area, std::string_view summary, const std::vector<ICardE>& cards,
           float lead = 0);
bool ICard(const Rect& area, const TexturePtr& pic, std::string_view title, std::string_view info,
           std::optional<Color> edge = {}, std::optional<Color> bg = {});

// The number of rows of cards that fit in `height`.
int RowsFor(float height);

// ---- Words ----

// Shown in a box over the top of the page for four seconds.
void Toast(std::string text);
// Shows a refusal; none shows nothing.
void Do(const Refusal& refusal);
// The toast while it lasts, else none.
std::optional<std::string> ToastNow();

// A number below 997 from a text, from which portraits are drawn.
int Seed(std::string_view text);
Color FlagOf(std::string_view nation);

// ---- The pointer ----

// Kept from the events of the frame, before anything is drawn.
void TrackPointer();

}  // namespace Korvane::Hub
