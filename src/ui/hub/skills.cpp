// The skills grid, the card of one skill, and the words for skills that the captain's pages use.
#include "ui/hub/skills.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/experience.h"
#include "model/provisions.h"
#include "online/remote.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/skill_icons.h"

#include <algorithm>
#include <numeric>

namespace Korvane::Hub {
namespace {

// Turns a captain's skill values into what the pages show: levels, ceilings, groups, effects in
// words, a grid and a card for one skill. Ids lead through SkOf to the skills of the player ("p")
// or of a person, and everything else works on that reference. A tap in the grid pushes the card
// with "id:skill" as its argument, which the card splits and checks again. Levels and ceilings go
// through SkLv and SkCap in both places, so grid and card agree. The pages are redrawn from the
// model and keep no copy of it.
constexpr float SpecialistCode = 1000;
// Values grow in fractions, so one a hair under its ceiling already counts as full.
constexpr float AtPeak = 0.001f;
// The sixteen lowest bits of a packed ceiling mark skills, one bit each; the specialist's level is
// counted in units of 2 to the 16th above them.
constexpr int SpecLevelShift = 65536;

// Indexed by skill number, so the order must follow Skill. A skill added without its hint would
// still compile and show an empty text.
constexpr std::array<std::string_view, Skills::Count> SkillHints{
    "Men learn to follow a captain who has brought them home. Command more ships than you are "
    "used to, and the sea teaches faster.",
    "Every league under canvas leaves its mark on the hands and on the helm.",
    "Powder smoke is the only true teacher of the guns.",
    "Galley masters are made at the oars, sprint after sprint.",
    "Each hold you fill shows you a little more room than the last.",
    "A battered hull is a lesson of its own. The yards remember those who mend their ships.",
    "Hungry passages and hard fights make a surgeon of any captain.",
    "Feed men across long passages and you learn to stretch every barrel.",
    "Unknown coasts and long passages sharpen the eye for stars and charts.",
    "Every bargain struck makes the next trader easier to read.",
    "Gifts given, fines paid with grace and promises kept open doors at every court.",
    "Steel is learned on a heaving deck, blade against blade.",
    "A crew that held together under fire teaches its captain how to hold it.",
    "Slip past those who hunt you, and you learn to leave no wake behind.",
    "Long watches on open water train the eye to catch a sail on the horizon.",
    "Every prize you take shows you where the real treasure hides.",
};

constexpr Color DarkGold{0.11f, 0.10f, 0.07f, 0.96f};
constexpr Color LevelGold{1, 0.88f, 0.5f, 1};
constexpr Color GroupBlue{0.7f, 0.85f, 1, 1};
constexpr Color HintColor{0.85f, 0.85f, 0.75f, 1};

float Value(const Skills& skills, int skill) {
    return skills.v[Skill(skill)];
}

bool IsPlayer(std::string_view id) {
    return id == "p";
}

std::string LeadershipEffect(std::string_view id, float v, float b) {
    const Captain& me = P();
    // The player's fleet limits come from Remote::LeadPts, which need not equal the plain value;
    // the wage cut in b is still based on the value itself.
    const float lead = IsPlayer(id) ? Remote::LeadPts(me) : v;
    // The thresholds in brackets are plain text, while the counts come from FleetCap and
    // ArmadaCap, so a change to those functions must be repeated here.
    std::string text =
        "• Fleet: up to " + Counted(FleetCap(lead), "ship") +
        " under one command (Leadership 45 → 2, 60 → 3, 70 → 4, 80 → 5).\n• "
        "Armada: up to " +
        Counted(ArmadaCap(lead), "fleet") + " (90 → 2, 100 → 3, 110 → 4).\n• Crew wages -" +
        Pc(0.2f * b) +
        ".\n• Large ships and every extra ship ask for Leadership: below the need the "
        "fleet is slower and the wages climb.";
    if (!IsPlayer(id)) return text;
    // The need is rounded up and the points down, so a small shortfall stays visible: 52.3 against
    // 52.1 reads 53 and 52, not 52 twice. Whether there is a penalty is decided by CommandPenalty,
    // not by these rounded figures.
    text += Format("\n• Your fleet needs {0}, you have {1}", CeilToInt(CommandNeed(me)),
                   FloorToInt(lead));
    // A fraction: 0.1 reads as speed -6% and wages +10%. Anything up to 0.001 is shown as no
    // penalty.
    const float penalty = CommandPenalty(me);
    return text + (penalty > 0.001f
                       ? ": speed -" + Pc(0.6f * penalty) + ", wages +" + Pc(penalty) + "."
                       : ": no penalty.");
}

// Shared by drawing and measuring, so that the skill card can work out its layout before it
// paints.
float SkParaHeight(std::string_view text, bool bold, float w, float size) {
    return HK(text, size, w, bold) + 0.3f * K();
}

// From the top of `y`, one wrapped paragraph; gives the y under it.
float SkPara(std::string_view text, bool bold, float x, float y, float w, float size,
             const Color& color, float after) {
    const float h = SkParaHeight(text, bold, w, size);
    // The box is 2 taller than the height counted in the result, so the extra does not push down
    // what follows.
    TK(text, Anchor::UpperLeft, bold, true, {x, y, w, h + 2}, size, color);
    return y + h + K() * after;
}

bool SkillCell(const Rect& cell, std::string_view id, const Skills& skills, int i) {
    const float k = K();
    const float cap = SkCap(id, skills, i);
    const float v = Value(skills, i);
    const int lv = SkLv(v);
    // Ceilings of 90 and more get the dark gold tile and bright edge, those above 60 a dim gold
    // edge, the rest a plain one. It is the potential that is marked, not the present level.
    const bool gold = cap >= 90;
    TileBox(cell, gold ? DarkGold : iTile,
            gold       ? cGoldEdge
            : cap > 60 ? cGoldDim
                       : iEdge,
            std::max(1.0f, 0.2f * k));
    if (cap > 60) {
        Frame(cell, gold ? cGoldEdge : cGoldDim, std::max(1.0f, (gold ? 0.45f : 0.25f) * k));
    }
    // The smallest of three limits wins, so the icon never takes more than 45% of the width and
    // leaves room for the number.
    const float side = std::min({11 * k, cell.height - 2.4f * k, 0.45f * cell.width});
    // The icon can still be null in the first frames; its space is reserved regardless, so the
    // number does not jump when it arrives.
    Img({cell.x + 1.2f * k, cell.y + (cell.height - side) / 2, side, side}, SkillIcon(i));
    const float size = std::min(6 * k, 0.42f * cell.height);
    const float textX = cell.x + 1.2f * k + side + 1.2f * k;
    const float barH = std::max(1.0f, 1.3f * k);
    // The height of number, gap and bar together, so that they are centred in the cell as one
    // block.
    const float blockH = 1.25f * size + 0.8f * k + barH;
    const float top = cell.y + (cell.height - blockH) / 2;
    TK(std::to_string(lv), Anchor::MiddleLeft, true, false,
       {textX, top, cell.Right() - 1.2f * k - textX, 1.25f * size}, size,
       gold ? LevelGold : Colors::White);
    const Rect bar{textX, top + 1.25f * size + 0.8f * k, cell.Right() - 1.2f * k - textX, barH};
    // At the ceiling there is no next level to fill towards, so the bar is full and gold.
    // Otherwise it shows the part after the point: 42.5 fills half.
    if (v >= cap - AtPeak) {
        Bar(bar, 1, cBarGold);
    } else {
        Bar(bar, v - float(lv), cBarGreen);
    }
    return Tap(cell);
}

}  // namespace

int SkLv(float value) {
    // The small addition makes up for float error: 41.99995 counts as level 42, not 41.
    return FloorToInt(value + 0.0001f);
}

std::string Pc(float fraction) {
    return Format("{0}%", RoundToInt(fraction * 100));
}

// Gives a borrowed pointer into the model, or null when the person is not found. Look it up again
// on each draw, as the pages here do, because a captain can leave between two of them.
const Skills* SkOf(std::string_view id) {
    if (IsPlayer(id)) return &P().skills;
    const PersonPtr person = PersonOf(id);
    return person ? &person->sk : nullptr;
}

float SkCap(std::string_view id, const Skills& skills, int skill) {
    const float cap = skills.CapOf(Skill(skill));
    // Skill 0 is Leadership: the player's ceiling there is at least HumanLeadCap, whatever his
    // skills say.
    return IsPlayer(id) && skill == 0 ? std::max(cap, HumanLeadCap) : cap;
}

// Below 1000, skills.cap is an ordinary ceiling and both results are -1. From 1000 on it is a
// packed code: 131074 is 2 * 65536 + 2, so the level is 1 and bit 1 names skill 1, whose group is
// returned.
int SpecOfCap(const Skills& skills, int& level) {
    level = -1;
    if (skills.cap < SpecialistCode) return -1;
    const int code = int(skills.cap);
    // Held to 1 to 3 and then counted from 0, so callers get 0, 1 or 2 even from a code with no
    // level part.
    level = std::max(std::min(code / SpecLevelShift, 3), 1) - 1;
    for (int group = 0; group < 4; ++group) {
        for (const Skill skill : Skills::SpecSkills[size_t(group)]) {
            // The first group with any of its skills marked wins, so the order of the groups
            // decides if a code marks skills from several.
            if (code & (1 << int(skill))) return group;
        }
    }
    return -1;
}

int SkillGroupOf(int skill) {
    for (int group = 0; group < 4; ++group) {
        if (std::ranges::find(Skills::SpecSkills[size_t(group)], Skill(skill)) !=
            Skills::SpecSkills[size_t(group)].end()) {
            return group;
        }
    }
    // A skill in no group falls into the last one, so SkillGroupName always gets an index from 0
    // to 3.
    return 3;
}

std::string_view SkillGroupName(int skill) {
    return SkillGroups[size_t(SkillGroupOf(skill))];
}

std::string_view SkillHint(int skill) {
    return skill >= 0 && skill < Skills::Count ? SkillHints[size_t(skill)] : "";
}

std::string SkillEffect(std::string_view id, const Skills& skills, int skill) {
    const float v = Value(skills, skill);
    // Three scales of the same value: b has no ceiling, m stops at 100 and e at 120. A value of
    // 130 gives 1.3, 1 and 1.2, so the choice of letter in each text decides whether growth past
    // mastery still counts.
    const float b = v / 100, m = std::min(b, 1.0f), e = std::min(b, 1.2f);
    const Captain& me = P();
    const bool player = IsPlayer(id);
    switch (Skill(skill)) {
        case Skill::Leadership: return LeadershipEffect(id, v, b);
        case Skill::Seamanship:
            return "• Fleet speed +" + Pc(0.12f * b) +
                   ".\n• A full hold slows you less: the load penalty is cut by " + Pc(0.7f * m) +
                   ".\n• In battle the fleet manoeuvres with the average Seamanship of its "
                   "captains.";
        case Skill::Gunnery:
            return "• Reload time -" + Pc(0.35f * b) + ".\n• Aiming error -" + Pc(0.7f * m) +
                   ": more hits at long range and in a fresh breeze.\n• Your own motion spoils the "
                   "shot less.\n• Every ship fires with the Gunnery of its own captain.";
        case Skill::Rowing:
            // At 100 this gives 85 s at x1.80 and 50 s of rest. The rest never drops under 35 s, a
            // floor reached at 115.
            return Format(
                "• Oar sprint: {0} s at x{1:0.00} speed, then {2} s of rest.\n• Only "
                "galleys and other oared ships row.",
                RoundToInt(25 + 60 * e), 1.45f + 0.35f * e,
                RoundToInt(std::max(35.0f, 150 - 100 * e)));
        case Skill::Cunning:
            return "• Hold +" + Pc(0.15f * b) + " by clever stowage" +
                   (player ? Format(" (your fleet: {0})", HoldGross(me)) : "") + ".\n• Draught -" +
                   Pc(0.2f * e) +
                   ": shallow harbours and coasts come within reach.\n• Cargo is harder to find "
                   "for a plunderer.";
        case Skill::Repair:
            return "• Shipyard repairs -" + Pc(0.35f * m) +
                   ".\n• In battle: fixes damage and critical breakdowns.\n• A beaten ship keeps "
                   "up "
                   "to +" +
                   Pc(0.2f * b) + " of its hull.";
        case Skill::Medicine:
            return "• Crew lost to hunger and disease -" + Pc(0.6f * m) +
                   ".\n• The wounded after battle: later.";
        case Skill::Provisioning: {
            std::string text =
                "• Rations eaten -" + Pc(0.3f * m) + ": longer voyages between ports.";
            // The figures for rations and days describe the player's ships, so they need at least
            // one.
            if (player && !me.ships.empty()) {
                text += Format(
                    "\n• Your fleet eats {0:0.#} rations a day; provisions for {1:0.0} days.",
                    DailyRations(me), Supplies(me));
            }
            return text;
        }
        case Skill::Navigation: {
            // Only the player's gear is looked at. At 50 without the spyglass the reach is 1.25 *
            // 160 = 200 km, shown with +25%; with it the base is 240.
            const bool spyglass = player && me.HasGear("spyglass");
            const float reach = spyglass ? 240 : 160;
            return std::string("• ") +
                   (player ? "Ports are revealed within "
                           : "As commander he would reveal ports within ") +
                   Format("{0} km (+", RoundToInt((1 + 0.5f * e) * reach)) + Pc(0.5f * e) + ")" +
                   (spyglass ? ", spyglass included" : "") +
                   ".\n• Long passages through unknown waters.";
        }
        case Skill::Haggling:
            return "• Market markups -" + Pc(0.5f * e) +
                   ": you buy cheaper and sell dearer.\n• Helps to buy your way out of a lost "
                   "fight.";
        case Skill::Diplomacy:
            return "• Gifts raise your standing +" + Pc(0.5f * e) + " faster.\n• Fines -" +
                   Pc(0.3f * e) +
                   Format(" (a fine now: {0} gold).\n• Privateer patents -",
                          RoundToInt((1 - 0.3f * e) * 1500)) +
                   Pc(0.2f * e) +
                   ".\n• A ransom is likelier, and a winner spares more of your crew.";
        case Skill::Swordplay:
            // Runs from x0.50 at zero to x1.00 at 100 and stays there, since m is capped.
            return Format("• Boarding strength x{0:0.00} (x1.00 for a master).\n• Duels: later.",
                          0.5f + 0.5f * m);
        case Skill::Discipline:
            return Format(
                "• Boarding morale x{0:0.00}.\n• Holds the crew together under fire; "
                "mutiny risk: later.",
                0.8f + 0.4f * m);
        case Skill::Stealth:
            // The text names the range that is left, not the cut: at 50 it reads 80%.
            return "• Other fleets spot you only at " + Pc(1 - 0.4f * e) +
                   " of their usual range: pirates notice you later.\n• Smuggling: later.";
        case Skill::Lookout:
            return "• View range +" + Pc(0.6f * e) +
                   ": you see other fleets farther away.\n• Later: earlier storm warnings and more "
                   "detail about other fleets.";
        case Skill::Plunder:
            return "• A beaten ship is stripped harder: up to " + Pc(0.2f * b) +
                   " more of its hull taken, " + Pc(0.3f * b) +
                   " fewer of its crew spared.\n• A larger share of the prize cargo.";
        default: return {};
    }
}

// Leadership and Navigation come first however low they are; the second line holds the two highest
// of the other fourteen.
std::string KeySkills(const Skills& skills) {
    const auto named = [&](int skill) {
        return Format("{0} {1}", Skills::Names[Skill(skill)], SkLv(Value(skills, skill)));
    };
    std::vector<int> rest;
    for (int i = 0; i < Skills::Count; ++i) {
        if (i != int(Skill::Leadership) && i != int(Skill::Navigation)) rest.push_back(i);
    }
    // A stable sort leaves equal values in skill order, so the two names do not change places from
    // one draw to the next.
    std::ranges::stable_sort(rest,
                             [&](int a, int b) { return Value(skills, a) > Value(skills, b); });
    return named(int(Skill::Leadership)) + " · " + named(int(Skill::Navigation)) + "\n" +
           named(rest[0]) + " · " + named(rest[1]);
}

void ICardSkillsGrid(const Rect& body, std::string_view id) {
    const Skills* skills = SkOf(id);
    if (!skills) return IEmptyNote(body, "This captain is no longer in your service.");
    const float g = 1.4f * K();
    const bool landscape = body.width >= body.height;
    // Both layouts must hold all sixteen skills: 4 by 4 or 2 by 8. Cells are filled row by row, so
    // with four columns skill 5 lands in the second column of the second row.
    const int columns = landscape ? 4 : 2, rows = landscape ? 4 : 8;
    const float w = (body.width - g * float(columns - 1)) / float(columns);
    const float h = (body.height - g * float(rows - 1)) / float(rows);
    for (int i = 0; i < Skills::Count; ++i) {
        const Rect cell{body.x + float(i % columns) * (w + g),
                        body.y + float(i / columns) * (h + g), w, h};
        // Returns at once after a tap, leaving the remaining cells undrawn in this pass, because
        // another card is now on top.
        if (SkillCell(cell, id, *skills, i)) return Push(W::SkillCard, Format("{0}:{1}", id, i));
    }
}

void ICardSkill(const Rect& body, std::string_view arg) {
    // Splits at the last colon, so an id may contain colons of its own: "p:3" is skill 3 of the
    // player.
    const size_t colon = arg.rfind(':');
    const std::string id(arg.substr(0, colon == std::string_view::npos ? 0 : colon));
    // No colon, or nothing before it, leaves the index empty, and the check below turns that into
    // the "No such skill" note.
    const auto index = colon == std::string_view::npos || colon < 1
                           ? std::nullopt
                           : TryParseInt(arg.substr(colon + 1));
    const Skills* skills = SkOf(id);
    // One test for a captain who is gone, a number that cannot be read and a number out of range;
    // everything after it may index by skill freely.
    if (!skills || !index || *index < 0 || *index >= Skills::Count) {
        return IEmptyNote(body, "No such skill.");
    }
    const int i = *index;
    const float k = K();
    const float v = Value(*skills, i);
    const float cap = SkCap(id, *skills, i);
    const int lv = SkLv(v);
    const bool atCap = v >= cap - AtPeak;
    // At 42.5 this reads "Level 42 · 50% to 43". The percentage is rounded down, so it does not
    // reach 100 before the level does.
    const std::string level =
        Format("Level {0}", lv) +
        (atCap ? " · at its peak"
               : Format(" · {0}% to {1}", FloorToInt((v - float(lv)) * 100), lv + 1));
    std::string potential = Format("Potential: {0}", RoundToInt(cap));
    // The player's raised Leadership comes from SkCap and gets its own words. The specialty needs
    // both a packed ceiling and more than 60 for this very skill, so a specialist's other skills
    // stay unmarked.
    if (IsPlayer(id) && i == 0) {
        potential += " (an admiral's Leadership)";
    } else if (cap > 60 && skills->cap >= SpecialistCode) {
        potential += " (his specialty)";
    }
    const std::string effect = SkillEffect(id, *skills, i);

    // Gives its height; with `draw` off it only measures.
    const auto head = [&](float x, float y, float w, float iconSide, bool draw) {
        // Moves down by the same amount whether it draws or not; if the two branches differed, the
        // measured height would no longer fit the drawn tile.
        const auto para = [&](float at, std::string_view text, bool bold, float size,
                              const Color& color, float after) {
            return draw ? SkPara(text, bold, x, at, w, size, color, after)
                        : at + SkParaHeight(text, bold, w, size) + k * after;
        };
        if (draw) Img({x + (w - iconSide) / 2, y, iconSide, iconSide}, SkillIcon(i));
        float at = y + iconSide + 1.5f * k;
        at = para(at, Skills::Names[Skill(i)], true, TitleK * k, iHead, 0.4f);
        at = para(at, SkillGroupName(i), true, TabK * k, GroupBlue, 0.8f);
        at = para(at, level, true, InfoK * k, Colors::White, 0.5f);
        const Rect bar{x, at, w, 1.6f * k};
        if (draw) Bar(bar, atCap ? 1 : v - float(lv), atCap ? cBarGold : cBarGreen);
        at = para(bar.y + 2.6f * k, potential, false, InfoK * k, cap >= 90 ? LevelGold : iInfo(),
                  0.8f);
        // A height and not a position, so the caller can add it to whatever y it started from.
        return at - y;
    };
    // Returns the y under the last paragraph, which EndList needs as the end of the list's
    // content.
    const auto bodyText = [&](float x, float y, float w) {
        y = SkPara("What it affects", true, x, y, w, TabK * k, iHead, 0.5f);
        y = SkPara(effect, false, x, y, w, InfoK * k, iInfo(), 2);
        y = SkPara("How it grows", true, x, y, w, TabK * k, iHead, 0.5f);
        return SkPara(SkillHint(i), false, x, y, w, InfoK * k, HintColor, 1);
    };
    if (body.width > 1.15f * body.height) {
        const float tileW = std::min(64 * k, 0.36f * body.width);
        const Rect tile{body.x, body.y, tileW, body.height};
        TileBox(tile, iTile, atCap || cap >= 90 ? cGoldEdge : iEdge, std::max(1.0f, 0.2f * k));
        // The icon gives way, so that the potential stays on the tile of a short screen.
        const float words = head(0, 0, tileW - 4 * k, 0, false);
        // The icon gets what the words leave, within three upper limits. With k = 10, a tile 500
        // high and words of 400, only 500 - 40 - 400 = 60 is left; when nothing is left it shrinks
        // to 0 and not below.
        const float iconSide = std::max(0.0f, std::min({tileW - 4 * k, 30 * k, 0.36f * body.height,
                                                        tile.height - 4 * k - words}));
        head(tile.x + 2 * k, tile.y + 2 * k, tileW - 4 * k, iconSide, true);
        const Rect view =
            Rect::FromEdges(tile.Right() + 2 * k, body.y, body.Right(), body.Bottom());
        const float y = BeginList("skc", view);
        // Inside the list x is counted from its own left edge, so the text starts at k and not at
        // view.x + k.
        EndList("skc", bodyText(k, y + k, view.width - 2 * k));
    } else {
        const float y = BeginList("skc", body);
        // Here the head scrolls along with the text, so the icon need not give way to the words
        // and takes up to 40% of the width. The height returned places the text below it.
        const float headH = head(0, y, body.width, std::min(0.4f * body.width, 26 * k), true);
        EndList("skc", bodyText(0, y + headH + k, body.width));
    }
}

}  // namespace Korvane::Hub
