// The catalogue of trade goods. It never changes and may be read from any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct GoodDef {
    // Kinds and tiers also index the market's tables, so they stay plain numbers.
    enum Kind { Common, Rare, Unique };
    enum Tier { Staple, Middle, Luxury };
    using Names = std::vector<std::string>;

    int index = -1;  // in `Eco::Goods`; -1 for the bullion
    std::string id;
    std::string name;
    float price = 0;
    Names makes;  // cultures
    Names wants;
    Names bans;
    int group = 0;  // in `Eco::Groups`
    // Where it is made: in these ports, else in these regions, else by the cultures of `makes`.
    std::optional<Names> ports;
    std::optional<Names> regions;
    int kind = Common;
    int tier = Staple;
    float amp = 0;    // of the seasonal swing in price
    int peak = 0;     // the day of the year on which it is dearest
    float elast = 0;  // how strongly stock moves the price
    float lo = 0;     // and the limits of that factor
    float hi = 0;

    bool BannedIn(std::string_view culture) const;
    bool WantedBy(std::string_view culture) const;
    bool MadeIn(std::string_view portId, std::string_view region, std::string_view culture) const;
};

namespace Eco {

constexpr int GoodCount = 64;
constexpr std::string_view BullionId = "crown_bullion";
constexpr std::array<std::string_view, 8> Groups{"Provisions",
                                                 "Fruit and plants",
                                                 "Drinks and stimulants",
                                                 "Spices and sweets",
                                                 "Textiles, wool and hides",
                                                 "Naval stores",
                                                 "Metals, arms and money",
                                                 "Crafts and luxury"};

const std::vector<GoodDef>& Goods();
// Bought at a palace and invested with the crown. No market trades it, so it is not in `Goods`.
const GoodDef& CrownBullion();
// Finds the bullion too; null for an unknown id.
const GoodDef* Good(std::string_view id);

}  // namespace Eco
}  // namespace Korvane
