// The career card: the player's rank, fame, court and guilds; or what a captain of his can become.
#include "model/career.h"
#include "core/format.h"
#include "core/maths.h"
#include "model/captain.h"
#include "model/person.h"
#include "online/remote.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/skill_icons.h"
#include "ui/hub/skills.h"

#include <algorithm>

namespace Korvane::Hub {
namespace {

constexpr Color TradeGreen{0.35f, 0.75f, 0.45f, 1};
constexpr Color CombatRed{0.85f, 0.35f, 0.30f, 1};
constexpr Color ExploreBlue{0.35f, 0.60f, 0.95f, 1};
// The cap of skills outside a speciality. Only caps above it are listed as peaks.
constexpr float PlainCapBelow = 60;

// `share` is a part of the full bar width, from 0 to 1. Parts are not scaled to fit together, so
// the shares given to one bar should add up to 1 at most.
struct BarPart {
    float share;
    Color color;
};

// A card with a title, a line and a bar of parts laid end to end.
ICardE BarCard(std::string title, std::string info, std::vector<BarPart> parts) {
    ICardE card = E(std::move(title), std::move(info));
    // The drawing runs after this function has returned, so it owns copies of the texts and parts.
    // The texts are taken from the card because the parameters have already been moved into it.
    card.draw = [title = card.t, info = card.i, parts = std::move(parts)](const Rect& area) {
        const float k = K(), a = 1.4f * k, w = area.width - 2 * a;
        float size = TabK * k;
        // The title shrinks in steps of 0.2 units until it fits about one line, or reaches 2.6
        // units. One that is still too long may wrap, but its box is limited to 2.7 times the text
        // size, about two lines.
        while (size > 2.6f * k && HK(title, size, w, true) > 1.45f * size)
            size -= 0.2f * k;
        const float titleH = std::min(HK(title, size, w, true), 2.7f * size);
        TK(title, Anchor::UpperLeft, true, true, {area.x + a, area.y + a, w, titleH + 2}, size,
           Colors::White);
        // The bar is fixed to the bottom of the card and the title to the top; the info line gets
        // what is left between them. It shrinks to fit that space and is dropped when there is
        // none.
        const Rect bar{area.x + a, area.Bottom() - a - 1.6f * k, w, 1.6f * k};
        const float top = area.y + a + titleH + 0.6f * k;
        const float space = bar.y - 0.8f * k - top;
        if (!info.empty() && space > 1) {
            float infoSize = InfoK * k;
            while (infoSize > 1.85f * k && HK(info, infoSize, w) > space)
                infoSize -= 0.15f * k;
            TK(info, Anchor::UpperLeft, false, true, {bar.x, top, w, space}, infoSize, iInfo());
        }
        Fill(bar, {0, 0, 0, 0.45f});
        // `x` moves on by the length of each part, so the next one begins where the last ended.
        float x = bar.x;
        for (const BarPart& part : parts) {
            const float length = w * Clamp(part.share, 0.0f, 1.0f);
            Fill({x, bar.y, length, bar.height}, part.color);
            x += length;
        }
    };
    return card;
}

void PlayerCards(std::vector<ICardE>& cards, const Captain& me) {
    // Without fame by kind from the server neither bar can be worked out, so one notice with the
    // career name replaces both.
    if (Remote::FameKnown()) {
        const int fame = me.Fame();
        const int r = Career::RankIndex(fame);
        const int base = Career::RankFame[size_t(r)];
        const int next = Career::NextRankFame(fame);
        const bool last = r + 1 >= int(Career::RankNames.size());
        // Three ranks make a stage: ranks 0 to 2 give stage 0 and 3 to 5 give stage 1. Ranks past
        // the last full group stay in the last stage.
        const size_t stage = std::min<size_t>(size_t(r / 3), Career::StageNames.size() - 1);
        // The bar shows progress within the present rank. If that began at 100 and the next is at
        // 200, a fame of 150 fills half and leaves 50 to go. When there is no higher threshold the
        // bar is full, which also avoids dividing by zero.
        cards.push_back(BarCard(
            Format("Rank: {0} ({1})", Career::RankNames[size_t(r)], Career::StageNames[stage]),
            Format("Fame {0} · next: {1} at {2} ({3} to go)", fame,
                   last ? std::string_view("a Crown title") : Career::RankNames[size_t(r + 1)],
                   next, std::max(0, next - fame)),
            {{base < next ? float(fame - base) / float(next - base) : 1, cBarGold}}));
        // The divisor never falls below 1, so a captain without fame gets an empty bar and no
        // division by zero. With 200 in all, 50 from trade takes a quarter of the bar.
        const float d = fame >= 2 ? float(fame) : 1;
        cards.push_back(BarCard(Format("Total fame {0}", fame),
                                Format("Trade {0} · Combat {1} · Exploration {2}", me.fameTrade,
                                       me.fameCombat, me.fameExplore),
                                {{float(me.fameTrade) / d, TradeGreen},
                                 {float(me.fameCombat) / d, CombatRed},
                                 {float(me.fameExplore) / d, ExploreBlue}}));
    } else {
        cards.push_back(E("Rank: " + Remote::CareerName(me),
                          "Fame by kind is not sent by the server yet", nullptr, {}, iWarn));
    }

    // A step below 1 means nothing is left to earn; both this card and the title card then show
    // the text in `top`.
    const int step = Career::NextStep(me);
    const Career::StepReq req = Career::ReqFor(step);
    std::string paths;
    const int mask = Career::BranchMask(me, req);
    // Bit `b` of the mask stands for the branch at index `b`, so a mask of 5 lists the first and
    // third names.
    for (size_t b = 0; b < Career::BranchNames.size(); ++b) {
        if (mask & (1 << b))
            paths += (paths.empty() ? "" : ", ") + std::string(Career::BranchNames[b]);
    }
    const std::string top = "The highest title of the Crown is yours";
    cards.push_back(
        E("Noble rank: " + (me.noble < 1 ? std::string("none") : Career::NobleName(me.noble)),
          step < 1 ? top
                   : Format("Next: {0} · total fame {1}, {2} of one kind, standing {3}, "
                            "no bank debt\nOpen paths: {4} · a Crown title quest at the palace",
                            Career::StepName(step), req.total, req.profile, RoundToInt(req.rep),
                            paths.empty() ? "none yet" : paths)));
    std::string title = me.title == Title::None ? "none" : Career::TitleName(me.title);
    if (me.title != Title::None && !me.titleCrown.empty())
        title += " of " + NationLabel(me.titleCrown);
    // Steps 1 to 9 are the court steps, which the card above describes; from step 10 on, the next
    // step is named here.
    cards.push_back(E("Crown title: " + title, step < 1 ? top
                                               : step < 10
                                                   ? std::string("After the nine court steps")
                                                   : "Next: " + Career::StepName(step)));

    // The order must match `guildRank`, which is read by the same index.
    constexpr std::array<std::string_view, 3> Guilds{"Trade", "Military", "Explorers"};
    std::string ranks;
    for (size_t g = 0; g < Guilds.size(); ++g) {
        // Clamped so that a rank outside the table still finds a name.
        const int rank = Clamp(me.guildRank[g], 0, int(Career::GuildRankNames.size()) - 1);
        ranks +=
            (g ? " · " : "") + Format("{0}: {1}", Guilds[g], Career::GuildRankNames[size_t(rank)]);
    }
    if (me.Debtor()) {
        ranks +=
            Format("\nBank debt {0} gold: the palace is closed to you", me.debt + me.debtInterest);
    }
    cards.push_back(E("Guild ranks", ranks));
}

// A captain with a speciality gets a card for it and one for his peak skills; the others get a
// single card with their common limit. Average level and service follow for both.
void PersonCards(std::vector<ICardE>& cards, std::string_view id, const Skills& skills) {
    int level = -1;
    const int group = SpecOfCap(skills, level);
    if (group < 0) {
        // A cap of 1000 or more is not shown as a limit; the highest cap among the skills is used
        // instead.
        const float cap = skills.cap >= 1000 ? skills.MaxCap() : skills.cap;
        cards.push_back(E(skills.Gifted() ? "Gifted captain" : "All-round captain",
                          Format("Every skill can grow to {0}", RoundToInt(cap))));
    } else {
        // The first skill of the group lends its icon to the card. `level` counts from zero, so 0
        // reads "Level 1 of 3".
        const auto& group4 = Skills::SpecSkills[size_t(group)];
        cards.push_back(E(Format("Specialist: {0} ({1})", Skills::Specs[size_t(group)],
                                 SkillGroups[size_t(group)]),
                          Format("Level {0} of 3 · the other skills stop at 60", level + 1),
                          SkillIcon(int(group4[0]))));
        std::string peaks;
        for (const Skill skill : group4) {
            const float cap = skills.CapOf(skill);
            if (cap > PlainCapBelow) {
                peaks += (peaks.empty() ? "" : " · ") +
                         Format("{0} {1}", Skills::Names[skill], RoundToInt(cap));
            }
        }
        cards.push_back(E("Peak skills", peaks));
    }
    // The average is a fraction, so 0.42 reads 42.
    cards.push_back(E(Format("Average level {0}", RoundToInt(skills.Avg() * 100)),
                      "Best: " + TopSkills(skills, 3)));
    const CapDetails details = CapInfo(id);
    cards.push_back(E("Service", details.service, details.portrait));
}

}  // namespace

// The player and a hired captain share the lookup of skills but nothing after it; the player's
// branch returns early with his career as the title. A captain can have skills without a person
// record, and his title is then "?".
void ICardCareer(const Rect& body, std::string_view id) {
    const Skills* skills = SkOf(id);
    if (!skills) return IEmptyNote(body, "This captain is no longer in your service.");
    std::vector<ICardE> cards;
    if (id == "p") {
        PlayerCards(cards, P());
        return IPage(body, Remote::CareerName(P()), cards);
    }
    PersonCards(cards, id, *skills);
    const PersonPtr person = PersonOf(id);
    IPage(body, person ? person->name : "?", cards);
}

}  // namespace Korvane::Hub
