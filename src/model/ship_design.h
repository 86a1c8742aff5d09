// A custom ship as it is drawn at a shipyard: its wood, size, rig and gun decks, the limits that
// the yard and the class put on them, and the figures of the finished ship.
#pragma once

#include "model/enum_array.h"
#include "model/loadout.h"

#include <string>
#include <string_view>

namespace Korvane {

// The two broadside decks count the guns of both sides, so they always hold an even number.
enum class GunDeck { Lower, Upper, Bow, Stern };
constexpr std::array<GunDeck, 4> GunDecks{GunDeck::Lower, GunDeck::Upper, GunDeck::Bow,
                                          GunDeck::Stern};
template <class Value>
using ByDeck = EnumArray<GunDeck, Value, GunDecks.size()>;

constexpr bool IsBroadside(GunDeck deck) {
    return deck == GunDeck::Lower || deck == GunDeck::Upper;
}

struct DeckLimit {
    int maxPorts = 0;
    int maxTier = -1;  // of the heaviest gun; -1 when the hull has no such deck
    float maxWeightT = 0;
};

struct ShipDesignStats {
    float speedKn = 0;
    float turnK = 0;
    float draughtM = 0;
    float oakCm = 0;  // mean planking, as if it were oak
    float hullMax = 0;
    float rigMax = 0;
    int cargoT = 0;
    int crewMax = 0;
    int crewMin = 0;  // to sail and serve one side's guns
    float broadsideLb = 0;
    int totalGuns = 0;
    float totalGunWeightT = 0;
    ByDeck<float> deckWeights{};
    ByDeck<DeckLimit> deckLimits{};
    int buildDays = 0;
    int costGold = 0;
};

// `cls` is the class that the design is built on; an unknown one counts as a caravel.
struct ShipDesign {
    struct Wood {
        std::string_view name;
        int reqLv;  // of the shipyard
        float armorK;
        float speedK;
        float turnK;
        float costK;
        float daysK;
        std::string_view hint;
    };

    struct Rig {
        std::string_view name;
        int reqLv;
        float speedK;
        float hpK;
        float cargoK;
        float draught;  // metres added by its ballast
        float costK;
        float extraDays;  // share added to the building time
        std::string_view hint;
    };

    static const std::array<Wood, 4> Woods;
    static const std::array<Rig, 4> Rigs;
    static constexpr ByDeck<std::string_view> DeckNames{"Lower Deck", "Upper Deck", "Bow Chasers",
                                                        "Stern Chasers"};
    static constexpr std::array<std::string_view, 4> PresetNames{"Merchant", "Fast Raider",
                                                                 "Balanced", "Heavy Warship"};
    static constexpr int AsManyAsFit = -1;

    int wood = 1;
    float hullScale = 1;
    int rigType = 0;
    float gunDeckShare = 0.5f;  // of the hull, 0..1
    float crewShare = 0.5f;
    ByDeck<std::string> gun{"saker", "minion", "saker", "minion"};
    ByDeck<int> count{AsManyAsFit, AsManyAsFit, AsManyAsFit, AsManyAsFit};

    static float MinScaleForYard(int yardLv);
    static float MaxScaleForYard(int yardLv);
    static float GunCarriageWeightT(std::string_view gunId);
    static ShipDesign Preset(std::string_view cls, int preset, int yardLv);

    ByDeck<DeckLimit> ComputeDeckLimits(std::string_view cls) const;
    void ClampToLimits(std::string_view cls, int yardLv);
    // Clamp first: until then a deck of `AsManyAsFit` counts as empty.
    ShipDesignStats Calc(std::string_view cls) const;
    Loadout ToLoadout(std::string_view cls) const;

    bool operator==(const ShipDesign&) const = default;
};

}  // namespace Korvane
