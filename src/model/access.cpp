/*
 * Keeps a captain's standing with each nation between -100 and 100, and derives prices, stock and
 * entry to port from it. Penalties and gains change the standing at once, while recovery moves it
 * by the time passed and has to be called again and again to do so. Two clocks are in use: fines
 * end on a day of `totalDays`, but warrants and recovery go by UTC ticks. All the state lives in
 * the captain; the functions here keep none.
 */
#include "model/access.h"

#include "model/captain.h"
#include "model/game_clock.h"

#include <algorithm>

namespace Korvane::Access {
namespace {

// The highest standing of each tier but the last.
constexpr std::array<float, TierCount - 1> TierTops{-76, -51, -26, -11, 10, 30, 55, 80};
constexpr std::int64_t TicksPerHour = TicksPerDay / 24;
constexpr float WantedPenalty = 40;
constexpr double ShortestRecoveryHours = 0.02;

enum class Custom { None, European, Muslim };

// `custom` decides which dress the nation's ports ask for; `None` asks for nothing.
struct Nation {
    std::string_view culture;
    const char* name;
    Custom custom;
    Color color;
};

constexpr Nation Strangers{"", "the local authorities", Custom::None, {0.5f, 0.5f, 0.5f}};
constexpr Nation Nations[] = {
    {"portuguese", "Portugal", Custom::European, {0.2f, 0.7f, 0.3f}},
    {"spanish", "Spain", Custom::European, {0.9f, 0.75f, 0.15f}},
    {"english", "England", Custom::European, {0.95f, 0.95f, 0.95f}},
    {"french", "France", Custom::European, {0.4f, 0.55f, 1}},
    {"italian", "Italy", Custom::European, {0.9f, 0.4f, 0.4f}},
    {"dutch", "the Netherlands", Custom::European, {1, 0.55f, 0.1f}},
    {"swedish", "Sweden", Custom::European, {0.15f, 0.45f, 0.85f}},
    {"ottoman", "the Ottoman Empire", Custom::Muslim, {0.85f, 0.15f, 0.2f}},
    {"arab", "Arab rulers", Custom::Muslim, {0.2f, 0.85f, 0.75f}},
    {"indian", "Indian rulers", Custom::None, {0.95f, 0.5f, 0.8f}},
    {"southeast_asian", "the sultanates of Southeast Asia", Custom::None, {0.6f, 0.9f, 0.3f}},
    {"chinese", "the Ming Empire", Custom::None, {0.95f, 0.8f, 0.2f}},
    {"japanese", "Japan", Custom::None, {0.8f, 0.8f, 1}},
};

// An unknown culture gets `Strangers`, so callers need no check: it has a name and a colour, and
// no rule of dress.
const Nation& NationOf(std::string_view culture) {
    const Nation* found = std::ranges::find(Nations, culture, &Nation::culture);
    return found == std::end(Nations) ? Strangers : *found;
}

// Negative when `later` comes first. Callers rely on this to tell that a warrant has run out or is
// still running.
double HoursBetween(std::int64_t earlier, std::int64_t later) {
    return static_cast<double>(later - earlier) / TicksPerHour;
}

// Standing stops at the limits, so 95 raised by 10 becomes 100 and the excess is lost.
void ChangeStanding(Captain& captain, std::string_view culture, float amount) {
    const float standing = std::clamp(captain.Rep(culture) + amount, -MaxStanding, MaxStanding);
    captain.rep[std::string(culture)] = standing;
}

// Favour fades slowly and a grudge faster, but an enemy of the nation is never forgiven.
float Recovered(float standing, float hours) {
    constexpr float LastingFavour = 30;
    constexpr float LastingGrudge = -20;
    constexpr float HoursPerPointOfFavour = 24;
    constexpr float HoursPerPointWhileBarred = 8;
    constexpr float HoursPerPointOfGrudge = 4;

    if (standing > LastingFavour) {
        return std::max(LastingFavour, standing - hours / HoursPerPointOfFavour);
    }
    // Only the standing at the start is tested, so the lowest tier, -76 and below, stays put
    // however long the time. From -20 to 30 nothing drifts either.
    if (TierIndex(standing) == 0 || standing >= LastingGrudge) return standing;
    // The time is split at -50, because the way up to it is slower. From -52 with 20 hours, 16 go
    // on the 2 points up to -50, and the other 4 give 1 point more, which ends at -49. Above -50
    // the product is negative and clamps to 0.
    const float barredHours =
        std::clamp((BadThreshold - standing) * HoursPerPointWhileBarred, 0.0f, hours);
    standing += barredHours / HoursPerPointWhileBarred;
    return std::min(LastingGrudge, standing + (hours - barredHours) / HoursPerPointOfGrudge);
}

}  // namespace

int TierIndex(float standing) {
    // Finds the first top that is not below the standing, so a top belongs to its own tier: 10
    // gives 4, and 10.5 gives 5. Above 80 no top is found and the index is 8, the last tier.
    return static_cast<int>(std::ranges::lower_bound(TierTops, standing) - TierTops.begin());
}

std::string TierName(float standing) {
    return std::string(TierNames[TierIndex(standing)]);
}

float BuyMul(float standing) {
    return TierBuy[TierIndex(standing)];
}

float SellMul(float standing) {
    // Moves the selling price the other way by half as much: a buying factor of 1.25 gives 0.875,
    // and 0.9 gives 1.05.
    return 1 - 0.5f * (BuyMul(standing) - 1);
}

float StockMul(float standing) {
    return TierStock[TierIndex(standing)];
}

bool Fined(const Captain& captain, std::string_view culture, const GameClock& clock) {
    const double* until = Find(captain.fineUntil, culture);
    return until && clock.totalDays < *until;
}

bool Wanted(const Captain& captain, std::string_view culture, const GameClock& clock) {
    return WantedLeftHours(captain, culture, clock) > 0;
}

float WantedLeftHours(const Captain& captain, std::string_view culture, const GameClock& clock) {
    const std::int64_t* until = Find(captain.wantedUntil, culture);
    return until ? static_cast<float>(std::max(0.0, HoursBetween(clock.UtcTicks(), *until))) : 0;
}

// `amount` is given as a positive number. The fine and the warrant are counted afresh from now, in
// place of any earlier end; a penalty below 40 leaves an existing warrant as it is.
void Penalize(Captain& captain, std::string_view culture, float amount, double fineDays,
              const GameClock& clock) {
    ChangeStanding(captain, culture, -amount);
    captain.fineUntil[std::string(culture)] = clock.totalDays + fineDays;
    if (amount >= WantedPenalty) {
        const auto term = static_cast<std::int64_t>(WantedHours * TicksPerHour);
        captain.wantedUntil[std::string(culture)] = clock.UtcTicks() + term;
    }
}

void Gain(Captain& captain, std::string_view culture, float amount, const GameClock& clock) {
    if (amount > 0 && Wanted(captain, culture, clock)) return;
    ChangeStanding(captain, culture, amount);
}

void Recover(Captain& captain, const GameClock& clock) {
    const std::int64_t now = clock.UtcTicks();
    // 0 means that recovery has never run. The count then starts now, and this first call changes
    // nothing.
    if (captain.repStamp == 0) captain.repStamp = now;
    const std::int64_t last = captain.repStamp;
    // Returns before the stamp is moved, so the time of frequent calls adds up until it reaches
    // 0.02 hours, or 72 seconds.
    if (HoursBetween(last, now) < ShortestRecoveryHours) return;

    captain.repStamp = now;
    for (auto entry = captain.rep.begin(); entry != captain.rep.end(); ++entry) {
        // Time spent wanted does not count.
        const std::int64_t since = std::max(last, ValueOr(captain.wantedUntil, entry->first));
        const auto hours = static_cast<float>(HoursBetween(since, now));
        if (hours > 0) entry.value() = Recovered(entry->second, hours);
    }
}

// An empty result lets the captain in. The first reason that holds is the one given, so a fine
// hides bad standing, and both hide the wrong dress. A standing of exactly -50 still passes.
Refusal Evaluate(const Captain& captain, std::string_view culture, const GameClock& clock) {
    if (Fined(captain, culture, clock)) return "Attack penalty: the port is closed to you";
    if (captain.Rep(culture) < BadThreshold) return "Bad reputation with " + NationName(culture);
    if (IsMuslim(culture) && captain.dress != Dress::Eastern) {
        return "Clothing too European for a Muslim port";
    }
    if (IsEuropean(culture) && captain.dress != Dress::EuropeanFormal) {
        return "Appearance too informal for a European port";
    }
    return std::nullopt;
}

bool IsMuslim(std::string_view culture) {
    return NationOf(culture).custom == Custom::Muslim;
}

bool IsEuropean(std::string_view culture) {
    return NationOf(culture).custom == Custom::European;
}

std::string NationName(std::string_view culture) {
    return NationOf(culture).name;
}

Color CultureColor(std::string_view culture) {
    return NationOf(culture).color;
}

std::string DressName(Dress dress) {
    if (dress == Dress::EuropeanFormal) return "European formal";
    return dress == Dress::EuropeanCasual ? "Plain clothes" : "Eastern";
}

}  // namespace Korvane::Access
