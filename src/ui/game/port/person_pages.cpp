/*
 * Draws two full-screen pages for hiring, one for the candidate of a specialty and one for a given
 * person. Both leave the skills to DrawSkills, which sets out the names and calls the DrawSkillBar
 * it was given for the rest of each row: the candidate's shows caps alone, the other levels
 * against caps. A hire goes out through Do, and then `close` is called. Header and buttons are cut
 * from the body first, so the skills get what remains.
 */
#include "ui/game/port/person_pages.h"

#include "model/captain.h"
#include "online/actions.h"
#include "simulation/player/tavern.h"
#include "ui/game/page_parts.h"

namespace Korvane::GameUI {
namespace {

constexpr float HeaderHeight = 6;
constexpr float ButtonHeight = 9;
constexpr float FullBar = 120;  // points of a skill

using DrawSkillBar = void (*)(const Rect& area, const Skills& skills, Skill skill);

// In two columns. `nameShare` of a row goes to the skill's name, and the rest to its bar.
void DrawSkills(const Rect& area, const Skills& skills, float nameShare, DrawSkillBar drawBar) {
    // Needs an even count of skills: with an odd one, i / Rows below would reach 2 and put the
    // last skill in another's cell.
    constexpr int Rows = Skills::Count / 2;
    const std::vector<Rect> cells = Grid(area, Skills::Count, 2, Gap() / 2, area.height);
    const float margin = 0.8f * FixK();
    // One size serves all names. It goes through FitPx name by name, each starting from the last
    // result, so the name that needs the most room decides.
    float px = Min(3 * FixK(), 0.8f * cells[0].height);
    for (const std::string_view name : Skills::Names)
        px = FitPx(name, nameShare * cells[0].width - 2 * margin, px, true);

    for (int i = 0; i < Skills::Count; ++i) {
        // Cells are numbered along the rows, but the skills run down the columns. With eight rows,
        // skill 1 takes cell 2, under skill 0, and skill 8 takes cell 1, at the top right.
        const Rect& box = cells[i % Rows * 2 + i / Rows];
        const Rect row = box.Inset(margin, 0);
        Fill(box, mTile);
        // The name is given the whole row; it is the size fitted above that keeps it off the bar.
        TextWrap(row, Skills::Names[Skill(i)], px, Colors::White, Anchor::MiddleLeft, true);
        drawBar(row.Portion(nameShare, 0, 1 - nameShare, 1), skills, Skill(i));
    }
}

void DrawFigure(const Rect& area, std::string_view figure) {
    TextWrap(area, figure, Min(2.8f * FixK(), 0.7f * area.height), Colors::White,
             Anchor::MiddleCenter, true);
}

// Tested from the top down, with each bound inside its step: 80 and 89 share a colour, and 90 has
// the next.
Color CapColor(float cap) {
    if (cap >= 90) return {0.25f, 0.6f, 0.3f, 0.95f};
    if (cap >= 80) return {0.5f, 0.6f, 0.25f, 0.95f};
    return cap >= 70 ? Color{0.6f, 0.55f, 0.25f, 0.95f} : Color{0.2f, 0.22f, 0.28f, 0.95f};
}

// The bar has the same length for any cap; only its colour and figure tell caps apart.
void DrawCapBar(const Rect& area, const Skills& skills, Skill skill) {
    Fill(area.Portion(0, 0.22f, 1, 0.56f), CapColor(skills.CapOf(skill)));
    DrawFigure(area, Format("max {0}", RoundToInt(skills.CapOf(skill))));
}

Color LevelColor(float level) {
    if (level >= 70) return {0.35f, 0.8f, 0.4f};
    return level >= 40 ? Color{0.9f, 0.8f, 0.3f} : Color{0.75f, 0.45f, 0.35f};
}

void DrawLevelBar(const Rect& area, const Skills& skills, Skill skill) {
    const float level = skills.v[skill];
    const float cap = skills.CapOf(skill);
    const Rect track = area.Portion(0, 0.3f, 1, 0.4f);
    Fill(track, {0.1f, 0.12f, 0.16f, 0.95f});
    // A level of 60 fills half the track, as FullBar is 120. Higher values than that are held at
    // the track's end.
    Fill(track.Portion(0, 0, Clamp01(level / FullBar), 1), LevelColor(level));
    // The cap's mark starts as a strip of no width, at three quarters of the track for a cap of
    // 90. The negative inset widens it to U(), or 2 if that is more, and lets it stand out by 1
    // above and below.
    Fill(track.Portion(Clamp01(cap / FullBar), 0, 0, 1).Inset(-Max(U(), 2) / 2, -1),
         Colors::White.WithAlpha(0.9f));
    // The level is rounded down, so 69.9 reads 69 and agrees with LevelColor, which changes only
    // at 70.
    DrawFigure(area, Format("{0} / {1}", FloorToInt(level), RoundToInt(cap)));
}

}  // namespace

std::string_view GiftedTag(const Person& person) {
    return person.sk.Gifted() ? " · GIFTED" : "";
}

void DrawCandidateWindow(const PortData& port, int specialty, const Back& close) {
    // Null when nobody suits. The header, the skills and the hire button each check for it, while
    // refreshing stays possible.
    const PersonPtr candidate = Candidate(Sim(), Me(), port, specialty);
    const int refreshCost = RefreshCost(Sim(), Me(), port);
    const int gold = Me().gold;
    Rect body = FullScreen(Skills::Specs[specialty], close);
    BoldLine(CutTop(body, HeaderHeight),
             candidate ? Format("{0} · price {1} gold · you have {2}", candidate->name,
                                candidate->price, gold)
                       : Format("Nobody suitable here today · refresh {0} gold · you have {1}",
                                refreshCost, gold),
             3.4f, pGold);
    const std::vector<Rect> buttons = Across(CutBottom(body, ButtonHeight), 3);
    if (candidate) DrawSkills(body, candidate->sk, 0.46f, DrawCapBar);

    if (Button(buttons[0], candidate ? Format("Hire {0}", candidate->price) : "Hire", 3.8f, gGreen,
               candidate && gold >= candidate->price)) {
        Do(Actions::HireCandidate(specialty));
        close();
    }
    // A refresh leaves the page open, and the next draw looks the candidate up again.
    if (Button(buttons[1], Format("Refresh {0}", refreshCost), 3.8f, mBlue, gold >= refreshCost)) {
        Do(Actions::RefreshCandidate(specialty));
    }
    if (Button(buttons[2], "Close", 3.8f, gRed)) close();
}

void DrawPersonDetail(const Person& recruit, const Back& close) {
    Rect body = FullScreen(recruit.name + " · " + recruit.role, close);
    BoldLine(CutTop(body, HeaderHeight),
             Format("Price {0} gold · you have {1} · skill limit {2}{3}", recruit.price, Me().gold,
                    RoundToInt(recruit.sk.MaxCap()), GiftedTag(recruit)),
             3.4f, pGold);
    const Rect hire = CutBottom(body, ButtonHeight);
    DrawSkills(body, recruit.sk, 0.36f, DrawLevelBar);
    if (Button(hire, Format("Hire for {0}", recruit.price), 4.4f, gGreen,
               Me().gold >= recruit.price)) {
        // Nothing reads `recruit` after this order, so the page does not depend on what the hire
        // does to him.
        Do(Actions::HirePerson(recruit.id));
        close();
    }
}

}  // namespace Korvane::GameUI
