/*
 * Holds the rules by which skills grow under their caps, and writes skills out as text. A cap is
 * either a plain level or a specialist's code packed into the same float, so callers must go
 * through CapOf to learn what limits a given skill. Experience and gains both stop at that limit,
 * while Randomize ignores it. The text lines share one helper for an entry and take the skills in
 * enum order unless they are sorted by level.
 */
#include "model/skills.h"

#include "core/maths.h"
#include "core/random.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Korvane {
namespace {

// Caps below this are plain levels. Codes for level 0 and up start at 65536, so the two cannot be
// confused.
constexpr float FirstEncodedCap = 1000;
constexpr int MaskRange = 1 << Skills::Count;
constexpr float UnspecialisedCap = 60;
// Keeps rounding from turning a nearly finished level into the next one before it is paid for.
constexpr float AlmostALevel = 0.999f;
constexpr std::string_view Separator = " · ";

// Example: level 1 with only bit 2 set is 2 * 65536 + 4 = 131076. Gunnery is skill 2, so its cap
// is the second of `SpecLevels`, 80; Seamanship's bit is clear, so it gets 60.
float UsualCap(float cap, Skill skill) {
    if (cap < FirstEncodedCap) return cap;
    const int code = RoundToInt(cap);
    if (((code >> static_cast<int>(skill)) & 1) == 0) return UnspecialisedCap;
    const int levels = Skills::SpecLevels.size();
    return Skills::SpecLevels[std::clamp(code / MaskRange, 1, levels) - 1];
}

// Rounds to the nearest level, so 79.6 reads as 80 although level 80 is not yet reached.
std::string Entry(std::string_view name, float level) {
    return std::string(name) + " " + std::to_string(RoundToInt(level));
}

std::vector<int> AllSkills() {
    std::vector<int> order(Skills::Count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::string ShortLine(const Skills& skills, const std::vector<int>& order) {
    std::string line;
    for (const int skill : order) {
        if (!line.empty()) line += Separator;
        line += Entry(Skills::Short[skill], skills.v[skill]);
    }
    return line;
}

}  // namespace

// This table and the two below are indexed by skill number, so their entries must stay in the
// order of `Skill`.
const Skills::Table<std::string_view> Skills::Names{
    "Leadership", "Seamanship",   "Gunnery",    "Rowing",   "Cunning",   "Repair",
    "Medicine",   "Provisioning", "Navigation", "Haggling", "Diplomacy", "Swordplay",
    "Discipline", "Stealth",      "Lookout",    "Plunder"};

const Skills::Table<std::string_view> Skills::Short{"Lead", "Sea",  "Gun",  "Row", "Cun", "Rep",
                                                    "Med",  "Prov", "Nav",  "Hag", "Dip", "Sword",
                                                    "Disc", "Ste",  "Look", "Plu"};

const Skills::Table<std::string_view> Skills::Effects{
    "Leadership: commanding large ships, lower crew wages",
    "Seamanship: ship speed and maneuverability",
    "Gunnery: gun reload speed and accuracy",
    "Rowing: efficiency of oars on galleys and oared ships",
    "Cunning: cargo stowage (hold capacity), lower draught, protecting cargo from plunder",
    "Repair: cheaper ship repair, fixing damage and critical breakdowns in battle",
    "Medicine: fewer crew losses (disease, hunger, battle)",
    "Provisioning: lower consumption of provisions",
    "Navigation: wider discovery radius for ports, fewer storm losses (later)",
    "Haggling: smaller trade markups when buying and selling",
    "Diplomacy: faster reputation growth, cheaper fines",
    "Swordplay: boarding fights and duels (duel quests later)",
    "Discipline: morale under fire, less risk of mutiny (later)",
    "Stealth: less visible at sea (pirates notice you later), smuggling (later)",
    "Lookout: wider view of other ships; warns of approaching storms earlier (later, warning time "
    "grows with level); smaller fog penalty (later); more detail about other fleets at higher "
    "levels (later)",
    "Plunder: share of the cargo taken from beaten ships; spares less of the loser's crew and hull "
    "(the counterweight to Cunning and Diplomacy)"};

const std::array<std::string_view, 4> Skills::Specs{"Trader", "Navigator", "Fighter",
                                                    "Quartermaster"};

// Row i belongs to `Specs[i]`. Each skill appears in exactly one row.
const std::array<std::array<Skill, 4>, 4> Skills::SpecSkills{{
    {Skill::Haggling, Skill::Diplomacy, Skill::Cunning, Skill::Stealth},
    {Skill::Navigation, Skill::Seamanship, Skill::Lookout, Skill::Rowing},
    {Skill::Gunnery, Skill::Swordplay, Skill::Discipline, Skill::Leadership},
    {Skill::Repair, Skill::Medicine, Skill::Provisioning, Skill::Plunder},
}};

// Adding one to the level keeps even level 0 with an empty mask above the plain caps. A float
// holds these whole numbers exactly up to 2^24, which covers levels up to 254.
float Skills::Encode(int level, int mask) {
    return static_cast<float>((level + 1) * MaskRange + mask);
}

// The cost grows with the square of the next level, and steepens past mastery: 1000 from level 99,
// 2040.2 from level 100, 4928.4 from level 110.
float Skills::LevelCost(int level) {
    const int steepness = level < 100 ? 1 : level < 110 ? 2 : 4;
    // In floating point: a level that a server sends may be far out of range.
    const double next = static_cast<double>(level) + 1;
    return static_cast<float>(steepness * next * next / 10);
}

float Skills::Avg() const {
    return std::accumulate(v.begin(), v.end(), 0.0f) / Count / MasterLevel;
}

// `leadCap` can only raise the limit: a specialist without Leadership has 60 there, or 75 if
// `leadCap` is 75.
float Skills::CapOf(Skill skill) const {
    const float usual = UsualCap(cap, skill);
    return skill == Skill::Leadership ? std::max(usual, leadCap) : usual;
}

float Skills::MaxCap() const {
    if (cap < FirstEncodedCap) return cap;
    float highest = 0;
    for (int skill = 0; skill < Count; ++skill) {
        highest = std::max(highest, CapOf(Skill{skill}));
    }
    return highest;
}

// The upper test keeps out specialists, whose codes are also greater than 100.
bool Skills::Gifted() const {
    return cap > MasterLevel && cap < FirstEncodedCap;
}

// Pays for one level after another. From 10.5, the rest of level 10 costs half of 12.1; 10 points
// leave 3.95 of the 14.4 for level 11, giving about 11.27.
void Skills::AddXp(Skill skill, float xp) {
    // Written this way round so that NaN is turned away too.
    if (!(xp > 0)) return;
    const float limit = CapOf(skill);
    int level = FloorToInt(v[skill]);
    float progress = v[skill] - level;
    while (xp > 0 && level < limit) {
        const float cost = LevelCost(level);
        const float need = (1 - progress) * cost;
        if (xp < need) {
            progress += xp / cost;
            break;
        }
        xp -= need;
        ++level;
        progress = 0;
    }
    // Experience left over at the cap is lost.
    v[skill] = level >= limit ? limit : level + std::min(progress, AlmostALevel);
}

// Half way to a cap of 100, an amount of 0.1 adds 10 * 0.625 = 6.25 levels. Even at the cap a
// quarter of the gain would remain, so the minimum is needed.
void Skills::Gain(Skill skill, float amount) {
    const float limit = CapOf(skill);
    v[skill] = std::min(limit, v[skill] + amount * MasterLevel * (1 - 0.75f * v[skill] / limit));
}

void Skills::Randomize(Random& random, float lo, float hi) {
    for (float& level : v) {
        level = (lo + (hi - lo) * random.NextFloat()) * MasterLevel;
    }
}

// Set the caps first, since they bound the result. With `around` 0.5 and `jitter` 0.2, draws of 0
// and 1 give 40 and 60.
void Skills::Spread(Random& random, float around, float jitter) {
    for (int skill = 0; skill < Count; ++skill) {
        const float level = around * MasterLevel * (1 - jitter + 2 * jitter * random.NextFloat());
        v[skill] = std::clamp(level, 0.0f, CapOf(Skill{skill}));
    }
}

std::string Skills::Line() const {
    return ShortLine(*this, AllSkills());
}

std::string Skills::LineTop(int count) const {
    std::vector<int> order = AllSkills();
    std::ranges::stable_sort(order, [this](int a, int b) { return v[a] > v[b]; });
    // Without the clamp, a count above sixteen would pad the list with zeros and repeat
    // Leadership.
    order.resize(std::clamp(count, 0, Count));
    return ShortLine(*this, order);
}

std::string Skills::LineLong() const {
    constexpr int SkillsToALine = 5;
    std::string text;
    for (int skill = 0; skill < Count; ++skill) {
        if (skill > 0) text += skill % SkillsToALine == 0 ? "\n" : Separator;
        text += Entry(Names[skill], v[skill]);
    }
    return text;
}

}  // namespace Korvane
