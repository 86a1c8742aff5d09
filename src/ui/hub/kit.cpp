/*
 * Draws the Hub's text, buttons, scrolling lists and card grids, and decides which control a tap
 * belongs to. TrackPointer has to see an event before any control does, because Tap judges a
 * release by the press, drag and position recorded there. Buttons and cards draw themselves and
 * then end in Tap, which marks the release as consumed so that one control at most gets it. Scroll
 * offsets, list heights and the grid's page live in `hub` between events, and nearly all sizes
 * follow K(), which a living KScale reduces.
 */
#include "ui/hub/kit.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "stage/hub.h"
#include "ui/hub/hub.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Korvane::Hub {
namespace {

// In units of U(): when U() is 2, moving more than 20 pixels makes the press a drag.
constexpr float DragSlopU = 10;  // a gesture that moves further is not a tap
constexpr double ToastSeconds = 4;
constexpr Color Shadow{0, 0, 0, 0.6f};
constexpr Color CardBody{0.12f, 0.17f, 0.26f, 0.97f};
constexpr Color DisabledBody{0.2f, 0.21f, 0.25f, 0.95f};

struct Pointer {
    // Both positions are in the coordinates TrackPointer sees, not in those of a list's group.
    Vec2 down{0};
    Vec2 up{0};
    // Stays set until the next press, even if the pointer returns to where it went down.
    bool dragged = false;
    bool consumed = false;
    // The press came while the Hub was closed: the tap that opened it is not one on it.
    bool beforeOpening = true;
};
Pointer pointer;

// The list being drawn between BeginList and EndList. There is one slot, so lists cannot be
// nested.
struct OpenList {
    Rect view;
    std::optional<Gui::Group> group;
};
std::optional<OpenList> list;

std::string toast;
double toastUntil = 0;
float kScale = 1;

TextStyle Style(float px, bool bold, bool wrap, Anchor anchor = Anchor::UpperLeft) {
    return {.size = RoundToInt(px), .bold = bold, .anchor = anchor, .wrap = wrap};
}

// Titles shrink in steps until they fit in a box of so many lines.
float FittedTitle(std::string_view title, float width, float k) {
    float size = CardTitleK * k;
    while (size > 2.6f * k && HK(title, size, width, true) > 1.45f * size)
        size -= 0.2f * k;
    return size;
}

float WidestWord(std::string_view label, float px) {
    float widest = 0;
    for (const std::string_view word : Split(label, ' '))
        widest = std::max(widest, WK(word, px, true));
    return widest;
}

// A button's label wraps between its words and never inside one: a word wider than the button
// sets the whole label smaller, until that word fits in `width`.
float LabelPx(std::string_view label, float px, float width) {
    const float widest = WidestWord(label, px);
    if (widest <= width) return px;
    float fitted = std::floor(px * width / widest);
    while (fitted > 1 && WidestWord(label, fitted) > width)
        --fitted;
    return fitted;
}

}  // namespace

// On a 1920 by 1080 screen, 1080 / 60 = 18 is less than 1920 / 100 = 19.2, so the unit is 18. On a
// square one of 1000 the long side decides, with 10.
float K() {
    const float w = float(Screen::Width());
    const float h = float(Screen::Height());
    return kScale * std::min(std::min(w, h) / 60, std::max(w, h) / 100);
}

// Scales multiply when nested. The destructor puts back the saved value instead of dividing, so no
// rounding error builds up; this needs them destroyed in reverse order, as locals are.
KScale::KScale(float factor) : outer(kScale) {
    kScale *= factor;
}

KScale::~KScale() {
    kScale = outer;
}

float U() {
    return GameUI::U();
}

Color iInfo() {
    return HudStyle::Glass ? GlassUi::Ice : iInfoOld;
}

void Fill(const Rect& area, const Color& color) {
    if (Gui::Repainting()) Gui::Fill(area, color);
}

void Frame(const Rect& area, const Color& color, float th) {
    Fill({area.x, area.y, area.width, th}, color);
    Fill({area.x, area.Bottom() - th, area.width, th}, color);
    // The side bands stop short of the top and bottom ones, so that a translucent colour is not
    // laid twice in the corners.
    Fill({area.x, area.y + th, th, area.height - 2 * th}, color);
    Fill({area.Right() - th, area.y + th, th, area.height - 2 * th}, color);
}

void Img(const Rect& area, const TexturePtr& texture) {
    if (texture && Gui::Repainting()) Gui::PictureFitted(area, texture);
}

void TK(std::string_view text, Anchor anchor, bool bold, bool wrap, const Rect& area, float px,
        const Color& color) {
    if (!Gui::Repainting() || text.empty()) return;
    const float u = U();
    // The size is compared in units of U(), so a request below GameUI::MinDp is raised to it.
    const TextStyle style = Style(u * std::max(GameUI::MinDp, px / u), bold, wrap, anchor);
    // The shadow is the same text one pixel right and down, and must be drawn first to lie
    // underneath.
    Gui::Label(area.Moved(1, 1), text, style, Shadow);
    Gui::Label(area, text, style, color);
}

float HK(std::string_view text, float px, float width, bool bold) {
    return Gui::WrappedHeight(text, Style(px, bold, true), width);
}

float WK(std::string_view text, float px, bool bold) {
    return Gui::TextSize(text, Style(px, bold, false)).x;
}

void Bar(const Rect& area, float share, const Color& color) {
    Fill(area, {0, 0, 0, 0.45f});
    // The clamp keeps a share below 0 or above 1 from drawing outside the bar.
    Fill({area.x, area.y, area.width * Clamp(share, 0.0f, 1.0f), area.height}, color);
}

void TileBox(const Rect& area, const Color& body, const Color& edge, float th) {
    if (!Gui::Repainting()) return;
    // The styled card takes no thickness, so `th` counts only for the plain look.
    if (GameUI::StyledHud) return HudStyle::Card(area, body, edge);
    Fill(area, body);
    Frame(area, edge, th);
}

// Takes a release if the press did not drag, was not used already, and did not begin before the
// Hub opened; none is taken while ExitAskOpen is set. Whoever asks first wins, so the order of
// drawing calls decides between overlapping controls.
bool Tap(const Rect& area) {
    const GuiEvent event = Gui::Event();
    if (event.type != GuiEvent::Type::Release || pointer.consumed || pointer.dragged ||
        (Open && pointer.beforeOpening) || ExitAskOpen) {
        return false;
    }
    // A card scrolled partly out of its list still has its full rectangle. This test, made with
    // the position TrackPointer stored, stops the hidden part from taking taps meant for what lies
    // outside the view.
    if (list && !list->view.Contains(pointer.up)) return false;
    if (!Gui::PointerIn(area)) return false;
    pointer.consumed = true;
    Gui::Consume();
    return true;
}

bool Btn(const Rect& area, std::string_view label, const Color& color, float px, bool enabled) {
    const float u = U();
    // A size of zero or less asks for the default.
    if (px <= 0) px = 14 * u;
    if (Gui::Repainting()) {
        const bool hover = !Device::IsMobile() && Gui::Hovering(area);
        if (GameUI::StyledHud) {
            HudStyle::Button(area, color, enabled, hover);
        } else {
            Fill(area, enabled ? color : DisabledBody);
            Frame(area, Colors::White.WithAlpha(enabled ? 0.35f : 0.12f), std::max(1.0f, 0.8f * u));
        }
        // Clear of the rounded ends that a glass button has.
        const float ends = std::min(area.width, area.height) / 4;
        TK(label, Anchor::MiddleCenter, true, true, area, LabelPx(label, px, area.width - 2 * ends),
           Colors::White.WithAlpha(enabled ? 1 : 0.4f));
    }
    // A disabled button does not call Tap, so the release stays free for a control drawn later in
    // the same place.
    return enabled && Tap(area);
}

bool RoundBtn(const Rect& area, const TexturePtr& icon, const Color& tint) {
    if (Gui::Repainting()) GlassUi::DrawMedal(area, icon, false, true, tint);
    return Tap(area);
}

bool ExitBtn(const Rect& area) {
    if (HudStyle::Glass) return RoundBtn(area, GlassUi::IcoClose(), GlassUi::NoRed);
    return Btn(area, "Close", {0.5f, 0.2f, 0.18f, 0.98f}, 3.4f * K());
}

bool LeaveBtn(const Rect& area) {
    if (HudStyle::Glass) return RoundBtn(area, GlassUi::IcoExit(), GlassUi::NoRed);
    return Btn(area, "Leave", {0.5f, 0.2f, 0.18f, 0.98f}, 3.4f * K());
}

bool SubPill(const Rect& area, std::string_view label, bool selected, float px) {
    if (!HudStyle::Glass) return Btn(area, label, selected ? iGold : iBlue, px);
    if (Gui::Repainting()) GlassUi::DrawTab(area, label, selected, px);
    return Tap(area);
}

// Opens a group at `view` and returns the y at which the content starts, zero or negative. Each
// call needs its EndList with the same key, which closes the group and records the height.
float BeginList(std::string_view key, const Rect& view) {
    const std::string name(key);
    float& offset = hub.scroll[name];
    const auto known = hub.contentH.find(name);
    // A list never drawn before counts as exactly as high as its view, so it cannot scroll until
    // EndList has measured it once.
    const float content = known != hub.contentH.end() ? known->second : view.height;
    const float most = std::max(0.0f, content - view.height);
    const GuiEvent event = Gui::Event();
    // A drag scrolls only the list in which the press began, and only while hub.sldId is negative;
    // TrackPointer makes it so at each press.
    if (event.type == GuiEvent::Type::Drag && hub.sldId < 0 && view.Contains(pointer.down)) {
        offset = Clamp(offset - event.delta.y, 0.0f, most);
    }
    // Clamped again without a drag, because content that has become shorter may leave the old
    // offset past its end.
    offset = Clamp(offset, 0.0f, most);
    list.emplace();
    list->view = view;
    // Built in place, and it lasts until EndList resets the list.
    list->group.emplace(view);
    return -offset;
}

void EndList(std::string_view key, float endY) {
    list.reset();
    const std::string name(key);
    // endY already includes the shift by the offset, so adding the offset gives the full height:
    // scrolled by 120 and ending at 480, the content is 600 high.
    hub.contentH[name] = hub.scroll[name] + endY;
}

void IParagraph(const Rect& area, std::string_view text, std::string_view key) {
    const float k = K();
    const float y = BeginList(key, area);
    const float h = HK(text, 3.6f * k, area.width);
    TK(text, Anchor::UpperLeft, false, true, {0, y, area.width, h + k}, 3.6f * k, iInfo());
    // Two units of space are added so that the last line can scroll clear of the lower edge.
    EndList(key, y + h + 2 * k);
}

void IEmptyNote(const Rect& area, std::string_view text) {
    TK(text, Anchor::UpperLeft, false, true, area, 3.8f * K(), {0.75f, 0.8f, 0.9f, 1});
}

ICardE E(std::string title, std::string info, TexturePtr pic, std::function<void()> tap,
         std::optional<Color> edge, std::optional<Color> bg) {
    return {.t = std::move(title),
            .i = std::move(info),
            .pic = std::move(pic),
            .edge = edge,
            .bg = bg,
            .tap = std::move(tap)};
}

ICardE Drawn(std::function<void(const Rect&)> draw) {
    return {.draw = std::move(draw)};
}

int RowsFor(float height) {
    const float k = K();
    const float g = 1.6f * k;
    const int most = TileMenu ? 8 : 4;
    // n rows need only n - 1 gaps, so one gap is added to the height. With k = 10, (542 + 16) /
    // 186 gives 3 rows. At least one row is returned even when a card does not fit, so the grid
    // always has something to show.
    return Clamp(FloorToInt((height + g) / (g + CardHK * k)), 1, most);
}

// Works out the page size, places the summary, draws the pager, then lays out the cards of page
// hub.iPage. The summary's width depends on whether there is a pager, and the pager on the room
// the summary leaves, so the first steps may run twice.
void IPage(const Rect& area, std::string_view summary, const std::vector<ICardE>& cards,
           float lead) {
    const float k = K();
    const float g = 1.6f * k;
    const int cols = std::max(1, FloorToInt((area.width + g) / (CardMinWK * k + g)));
    const int count = int(cards.size());
    const auto pagesFor = [&](float height) {
        const int n = RowsFor(height) * cols;
        // Rounds up: 13 cards at 6 to a page make (13 + 5) / 6 = 3 pages, and no cards still make
        // one.
        return std::pair(n, std::max(1, (count + n - 1) / n));
    };
    int perPage = 0, pages = 1;
    // A first estimate that allows the summary its least height of 6 units.
    std::tie(perPage, pages) = pagesFor(area.height - 6 * k - g);

    // The summary keeps clear of the pager and, on a narrow page with controls of its own, goes
    // under them; a taller summary leaves less room for cards.
    float below = 0;  // the summary's own line under the pager, when it needs one
    Rect textArea;
    const auto placeSummary = [&] {
        // The pager takes three cells of 9 units; 30 leaves a gap of 3 beside it.
        float textWidth = area.width - lead - (pages > 1 ? 30 * k : 0);
        below = 0;
        textArea = {area.x + lead, area.y + 0.5f * k, textWidth, 0};
        // With controls on the left as well as a pager, the summary moves down 6.8 units, clear of
        // the 6 that the pager's row takes, if under 28 units are left for it or the page is
        // taller than wide.
        if (lead > 0 && pages > 1 && (textWidth < 28 * k || area.height > area.width)) {
            below = 6.8f * k;
            textArea = {area.x, area.y + below, area.width, 0};
        }
        textArea.height = std::max(6 * k, k + HK(summary, InfoK * k, textArea.width, true));
        if (textArea.height > 6 * k || below > 0)
            std::tie(perPage, pages) = pagesFor(area.height - below - textArea.height - g);
    };
    placeSummary();
    // Fewer cards to a page may call for the pager that the summary was measured without.
    if (pages > 1 && textArea.width > area.width - lead - 30 * k && below == 0) placeSummary();
    const float th = textArea.height;
    TK(summary, Anchor::UpperLeft, true, true, textArea, InfoK * k, iDim);

    int& page = hub.iPage;
    // hub.iPage outlasts this call, so it may point past the end once there are fewer cards.
    page = Clamp(page, 0, pages - 1);
    if (pages > 1) {
        const float cell = 9 * k;
        const Rect prev{area.Right() - 3 * cell, area.y, cell, 6 * k};
        // The arrows change `page` before the cards are chosen, and Tap has then consumed the
        // release, so no card of the new page can take the same tap.
        if (Btn(prev, "<", iBlue, 4.2f * k, page > 0)) --page;
        TK(Format("{0}/{1}", page + 1, pages), Anchor::MiddleCenter, true, false,
           prev.Moved(cell, 0), 3.4f * k, Colors::White);
        if (Btn(prev.Moved(2 * cell, 0), ">", iBlue, 4.2f * k, page < pages - 1)) ++page;
    }

    const float top = area.y + below + th + g;
    const int first = page * perPage;
    // The last page may be partly filled: with 13 cards and 6 to a page, page index 2 shows 1.
    const int shown = std::min(perPage, count - first);
    if (shown <= 0) return;
    const int rows = (shown + cols - 1) / cols;
    // Cards stretch to fill the height within limits. With k = 10, two rows in 500 pixels get (500
    // - 16) / 2 = 242, between 170 and 251.6.
    const float cardH =
        Clamp((area.Bottom() - top - g * float(rows - 1)) / float(rows), CardHK * k, 25.16f * k);
    const float cardW = (area.width - g * float(cols - 1)) / float(cols);
    for (int j = 0; j < shown; ++j) {
        const ICardE& card = cards[size_t(first + j)];
        // j runs along the rows: with 2 columns, card 3 lands in column 1 of row 1.
        const Rect place{area.x + float(j % cols) * (cardW + g),
                         top + float(j / cols) * (cardH + g), cardW, cardH};
        // A card with `draw` runs its own controls, and its `tap` is not looked at.
        if (card.draw) {
            TileBox(place, card.bg.value_or(iTile), card.edge.value_or(iEdge),
                    std::max(1.0f, 0.2f * k));
            card.draw(place);
        } else if (ICard(place, card.pic, card.t, card.i, card.edge, card.bg) && card.tap) {
            const auto tap = card.tap;  // the page's cards may change under it
            tap();
            // The tap may have changed the vector that `card` refers to, so the loop must not go
            // on.
            return;
        }
    }
}

bool ICard(const Rect& area, const TexturePtr& pic, std::string_view title, std::string_view info,
           std::optional<Color> edge, std::optional<Color> bg) {
    const float k = K();
    const float p = 1.4f * k;
    TileBox(area, bg.value_or(iTile), edge.value_or(iEdge), std::max(1.0f, 0.2f * k));
    float column = area.x + p;
    if (pic) {
        // The picture is at most 11 units wide and stays inside the padding; the text begins after
        // it.
        const float side = std::min(11 * k, area.height - 2 * p);
        Img({area.x + p, area.y + (area.height - side) / 2, side, side}, pic);
        column += side + p;
    }
    const float width = area.Right() - p - column;
    // Text is measured only in the repaint, where the sizes are used, while Tap below runs for
    // each event.
    if (Gui::Repainting()) {
        const float size = FittedTitle(title, width, k);
        // The box holds about two lines at most, so a very long title cannot push the info out of
        // the card.
        const float titleH = std::min(HK(title, size, width, true), 2.7f * size) + 2;
        TK(title, Anchor::UpperLeft, true, true, {column, area.y + p, width, titleH}, size,
           Colors::White);
        if (!info.empty()) {
            const float top = area.y + p + titleH + 0.6f * k;
            const float space = std::max(1.0f, area.Bottom() - p - top);
            float infoSize = InfoK * k;
            // The info shrinks from 3.2 units to about 1.85 until it fits below the title; what is
            // still too long keeps that smallest size.
            while (infoSize > 1.85f * k && HK(info, infoSize, width) > space)
                infoSize -= 0.15f * k;
            TK(info, Anchor::UpperLeft, false, true, {column, top, width, space}, infoSize,
               iInfo());
        }
    }
    return Tap(area);
}

void Toast(std::string text) {
    toast = std::move(text);
    // Unscaled time is used, so the toast's life does not depend on the game's speed. A new toast
    // replaces the old one and restarts the time.
    toastUntil = Time::UnscaledNow() + ToastSeconds;
}

void Do(const Refusal& refusal) {
    if (refusal) Toast(*refusal);
}

std::optional<std::string> ToastNow() {
    if (toast.empty() || Time::UnscaledNow() >= toastUntil) return std::nullopt;
    return toast;
}

// Multiplies by 31 and adds each UTF-16 unit, starting from 7: "a" gives 7 * 31 + 97 = 314, and
// "ab" gives 314 * 31 + 98 = 9832, which leaves 859. The result depends on the text alone, so one
// name keeps one portrait.
int Seed(std::string_view text) {
    std::int32_t h = 7;
    for (const char16_t unit : ToUtf16(text)) {
        // Done unsigned because overflow there wraps, while signed overflow is undefined.
        h = std::int32_t(std::uint32_t(h) * 31u + std::uint32_t(unit));
    }
    // The least 32-bit number has no positive counterpart, so it cannot be negated below. Its
    // remainder is written out: 2147483648 is 997 * 2153945 + 483, with the sign kept.
    if (h == std::numeric_limits<std::int32_t>::min()) return -483;
    return (h < 0 ? -h : h) % 997;
}

Color FlagOf(std::string_view nation) {
    struct Flag {
        std::string_view nation;
        Color color;
    };
    static constexpr std::array<Flag, 6> Flags{{{"portuguese", {0.2f, 0.6f, 0.3f, 1}},
                                                {"spanish", {0.85f, 0.7f, 0.15f, 1}},
                                                {"english", {0.8f, 0.8f, 0.85f, 1}},
                                                {"french", {0.3f, 0.4f, 0.8f, 1}},
                                                {"italian", {0.75f, 0.3f, 0.35f, 1}},
                                                {"ottoman", {0.7f, 0.15f, 0.2f, 1}}}};
    // Names must match exactly, including case; any other gets the blue below.
    const auto found = std::ranges::find(Flags, nation, &Flag::nation);
    return found != Flags.end() ? found->color : Color{0.15f, 0.45f, 0.85f, 1};
}

void TrackPointer() {
    const GuiEvent event = Gui::Event();
    switch (event.type) {
        case GuiEvent::Type::Press:
            // Replaces the whole record, which also clears the `dragged` and `consumed` of the
            // previous press.
            pointer = {.down = event.position, .beforeOpening = !Open};
            hub.sldId = -1;
            break;
        case GuiEvent::Type::Drag:
            if (Length(event.position - pointer.down) > DragSlopU * U()) pointer.dragged = true;
            break;
        case GuiEvent::Type::Release: pointer.up = event.position; break;
        default: break;
    }
}

}  // namespace Korvane::Hub
