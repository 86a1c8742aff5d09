#include "ui/game/sea/discovery_ui.h"

#include "core/format.h"
#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "model/captain.h"
#include "model/quest_text.h"
#include "online/actions.h"
#include "online/quests.h"
#include "online/remote_world.h"
#include "quests/discoveries.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/helm_view.h"
#include "stage/hub.h"
#include "stage/start_views.h"
#include "ui/game/dialogs.h"
#include "ui/game/modal.h"
#include "ui/game/sea/chips.h"
#include "ui/game/sea/discovery_album.h"
#include "ui/game/sea/discovery_windows.h"
#include "ui/game/sea/helm_cards.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/kit/canvas.h"
#include "ui/kit/glass.h"
#include "ui/kit/metrics.h"

#include <algorithm>
#include <functional>

namespace Korvane::DiscoveryUI {
namespace {

using GameUI::Do;
using GameUI::Me;
using GlassUi::Dp;

// The windows lie over the Hub, and the buttons under it.
constexpr int WindowDepth = -30;
constexpr int ButtonDepth = -15;

std::vector<Rect> buttons;  // as last drawn
bool wasDocked = false;

bool Hidden() {
    return !Discovery::On || TrailerDirector::HideUi || LoginScene3D::Hide() || GodMode::Active ||
           BattleScreen::Active() || !GameUI::HasWorld() || GameUI::NoWorldYet() ||
           GameUI::WizardOpen;
}

bool WindowOpen() {
    return AlbumOpen() || CardWindowOpen() || logOpen;
}

bool ScreenBusy() {
    using namespace GameUI;
    if (Hub::Open || BuildingOpen) return true;
    return Docked() ? panel != Panel::None || Asking() || PopupShown() || RewardOn() : Modal();
}

// Within w of the segment from a to b.
bool Seg(Vec2 p, Vec2 a, Vec2 b, float w) {
    const Vec2 along = b - a;
    const float t = Clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    const Vec2 off = p - (a + t * along);
    return glm::dot(off, off) <= w * w;
}

// 64 pixels a side, each filled or clear as the shape says at its column and its row from the
// top, in the colour of old paper.
TexturePtr Ico(const std::function<bool(Vec2)>& shape) {
    constexpr Color paper{1, 240 / 255.0f, 200 / 255.0f, 1};
    return Texture::Create(Canvas::Indexed(64).Paint(
        [&](Vec2 p) {
            return shape({p.x, 63 - p.y}) ? paper : Colors::Clear;
        },
        1));
}

const TexturePtr& IcoBoot() {
    static const TexturePtr icon = Ico([](Vec2 p) {
        return Seg(p, {26, 12}, {26, 44}, 7) || Seg(p, {26, 46}, {48, 50}, 6);
    });
    return icon;
}

// ---- What the buttons open ----

std::string TextOr(const Discovery::Point* point, std::string otherwise) {
    return point && !point->text.empty() ? point->text : otherwise;
}

void Inspect(const Discovery::Point& point) {
    const std::string page =
        Format("{0}\n\nCategory: {1} · rank {2}\nThe card goes to your collection.",
               TextOr(&point, "You raise the spyglass: " + point.name + "."), QText::Cat(point.cat),
               QText::Rank(point.rank));
    OpenModal({point.name, {page}, "Take the card", [id = point.id] {
                   const Refusal refusal = Actions::DiscLook(id);
                   Do(refusal);
                   if (!refusal) Quests::Mine().sight.reset();
               }});
}

void Trek(const QJob& job) {
    const Discovery::Point* point = Discovery::Find(job.discId);
    const std::string& name = point ? point->name : job.title;
    OpenModal({"Ashore · " + name,
               {"The boat grinds onto the shingle. You leave the ship's master in charge and go "
                "ashore with a dozen men, water and three days of bread.",
                "The old road climbs away from the coast. Shepherds point the way for a coin; at "
                "night you sleep under the walls of a ruined post-house.",
                "At last: " + name + ".\n\n" +
                    TextOr(point, "At last you reach the place: " + name + ".")},
               "Done",
               [job] {
                   Do(job.discId.empty() ? Quests::Step(job, "land")
                                         : Actions::DiscLand(job.discId));
               }});
}

void AskPort(const QJob& job) {
    const std::string next = Discovery::Next(GameUI::Sim(), job);
    const std::string outcome =
        next.empty() ? TextOr(Discovery::Find(job.discId), "You have seen it with your own eyes.")
                     : "You learn where to go next: " + next;
    OpenModal({job.title, {job.Cur()->text + "\n\n" + outcome}, "Done", [job] {
                   Do(Quests::Step(job, "ask"));
               }});
}

// ---- The buttons ----

bool TopPill(float top, float height, std::string_view text, std::optional<Color> fill = {}) {
    const float dp = Dp();
    buttons.emplace_back(Screen::Width() / 2.0f - 160 * dp, top * dp, 320 * dp, height * dp);
    return GlassUi::PillBtn(buttons.back(), text, 14 * dp, true, fill);
}

bool Medal(const Rect& area, const TexturePtr& icon, std::string_view caption, bool selected) {
    // The caption is part of the button.
    buttons.push_back(area.Inset(-16 * Dp(), -12 * Dp()).Moved(0, 12 * Dp()));
    return GlassUi::MedalBtn(area, icon, caption, selected);
}

// The helm view has a column of medals of its own along the right; ours stand left of it, their
// captions too.
Rect ClearOfTheHelm(Rect medal) {
    if (!HelmView3D::On || !HelmView3D::Covers.Connected()) return medal;
    const auto covered = [](const Rect& area) {
        for (float x = area.x; x <= area.Right(); x += 8 * Dp()) {
            for (const float y : {area.y, area.Center().y, area.Bottom()})
                if (HelmView3D::Covers({x, y})) return true;
        }
        return false;
    };
    const auto withCaption = [](const Rect& area) {
        return Rect::FromEdges(area.x - 40 * Dp(), area.y, area.Right() + 40 * Dp(),
                               area.Bottom() + 24 * Dp());
    };
    while (covered(withCaption(medal)) && medal.x > Screen::Width() / 2.0f)
        medal.x -= 8 * Dp();
    return medal;
}

// The medals stand a little above the middle of the right edge, the spyglass over the lookout's
// line and the landing below them. On a wide screen that is low enough to meet what the HUD has
// below: at 1280 x 720 the lookout's line lay across a galley's oar button, and "Go ashore" over
// the sail's step name. So the column rises until its foot clears the HUD there, but no higher
// than the buttons along the top; where even that leaves too little room for both medals (227 px
// between those buttons and the oar button, for a column of 245 px), the landing stands beside the
// spyglass, left of it.
//
// In dp below a medal's foot: the end of its caption, the lookout's line, and the next medal.
constexpr float CaptionHeight = 24;
constexpr float LookoutLineAt = 20;
constexpr float LookoutLineHeight = 20;
constexpr float NextMedalAt = 48;

struct MedalColumn {
    float top = 0;
    bool sideBySide = false;
};

MedalColumn ColumnFor(bool sighting, bool landing, float side) {
    const float dp = Dp();
    const float lookoutFoot = side + (LookoutLineAt + LookoutLineHeight) * dp;
    const float captionFoot = side + CaptionHeight * dp;
    const float stacked = sighting && landing ? side + NextMedalAt * dp + captionFoot
                          : sighting          ? lookoutFoot
                                              : captionFoot;
    const GameUI::HudReach reach = GameUI::EdgeBands();
    MedalColumn column;
    column.sideBySide = sighting && landing && reach.botR - reach.topR < stacked;
    const float height = column.sideBySide ? lookoutFoot : stacked;
    column.top = Max(reach.topR, Min(0.42f * Screen::Height(), reach.botR - height));
    return column;
}

void DrawSeaButtons() {
    const float dp = Dp();
    const float side = Max(56 * dp, 64);
    const QuestState& state = Quests::Mine();
    const QJobPtr landing = Discovery::LandStep(Me());
    const MedalColumn column = ColumnFor(state.sight.has_value(), landing != nullptr, side);
    Rect medal = ClearOfTheHelm({Screen::Width() - side - 18 * dp, column.top, side, side});

    if (state.sight) {
        if (Medal(medal, IcoSpyglass(), QText::Look(), true)) Inspect(*state.sight);
        GlassUi::Txt({medal.x - 170 * dp, medal.y + side + LookoutLineAt * dp, side + 170 * dp,
                      LookoutLineHeight * dp},
                     Format("Lookout: {0}", state.sightForced ? "the place of your quest!"
                                                              : "something on the horizon"),
                     12 * dp, GlassUi::Amber, Anchor::MiddleRight);
        // Each tap reaches 16 dp beside its medal, for the caption; side by side they keep apart.
        if (column.sideBySide) {
            medal.x -= side + 32 * dp;
        } else {
            medal.y += side + NextMedalAt * dp;
        }
    }
    if (landing) {
        if (Medal(medal, IcoBoot(), "Go ashore", false)) Trek(*landing);
    }
}

// In dp. At sea it keeps below the notices at the top of the HUD, and upright below the minimap
// and its buttons too, which leave no room beside them; but not down over a card of the helm
// view, which begins there.
float LogbookTop() {
    constexpr float top = 64;
    if (GameUI::Docked() || HelmView3D::Layout().cardOn) return top;
    const float clear = Screen::Height() > Screen::Width()
                            ? GameUI::EdgeBands().topMid
                            : GameUI::ChipsBottom() + 4 * GameUI::U();
    return Max(top, clear / Dp());
}

void DrawButtons() {
    if (!GameUI::Docked()) {
        DrawSeaButtons();
    } else if (const QJobPtr job = Discovery::PortStep(Me())) {
        if (TopPill(104, 38, "Explorers' task: ask around here", GlassUi::TabSel)) AskPort(*job);
    }
    const int unread = Count(Quests::Mine().logNew);
    if (unread > 0 &&
        TopPill(LogbookTop(), 34,
                Format("Logbook: {0} new {1}", unread, unread == 1 ? "entry" : "entries"))) {
        logOpen = true;
    }
}

void OpenLogbookOnDocking() {
    const bool docked = GameUI::Docked();
    if (docked && !wasDocked && !Quests::Mine().logNew.empty()) logOpen = true;
    wasDocked = docked;
}

void Draw() {
    buttons.clear();
    if (Hidden()) return;
    OpenLogbookOnDocking();
    Gui::SetDepth(WindowOpen() ? WindowDepth : ButtonDepth);
    if (AlbumOpen()) {
        DrawAlbum();
    } else if (CardWindowOpen()) {
        DrawCardWindow();
    } else if (logOpen) {
        DrawLogbook();
    } else if (!ScreenBusy()) {
        DrawButtons();
    }
    if (WindowOpen()) Gui::ConsumePointer();
}

}  // namespace

void Install() {
    ClearNet();
    if (RemoteWorld::I) RemoteWorld::I->events.signedIn.Connect(ClearNet);
    Gui::AddLayer(ButtonDepth, Draw);
}

void ClearNet() {
    CloseAlbum();
    CloseCardWindow();
    logOpen = false;
}

bool Covers(Vec2 point) {
    if (Hidden()) return false;
    return WindowOpen() ||
           std::ranges::any_of(buttons, [&](const Rect& area) { return area.Contains(point); });
}

const TexturePtr& IcoSpyglass() {
    static const TexturePtr icon = Ico([](Vec2 p) {
        return Seg(p, {12, 44}, {30, 32}, 5) || Seg(p, {30, 32}, {44, 23}, 7) ||
               Seg(p, {44, 23}, {54, 16}, 9);
    });
    return icon;
}

}  // namespace Korvane::DiscoveryUI
