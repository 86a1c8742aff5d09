// Masts, their standing rigging, and the cut of the sails on each.
#include "bake/ships/sails.h"

namespace Korvane::Shipwright {
namespace {

constexpr float RopeRadius = 0.04f;
constexpr float RatlineRadius = 0.022f;
constexpr float RatlinePitch = 1.1f;
constexpr float Headroom = 2.3f;  // Between a deck and the foot of the sail over it.
constexpr float BowspritSteeve = 27 * DegToRad;

// One mast as it stands in the hull.
class SteppedMast {
public:
    // Keeps references to the ship and to the mast's dimensions, so both must stay in place while
    // it is used. The heel stands on the highest deck at its station.
    SteppedMast(Ship& hull, const Mast& dimensions)
        : ship(hull), mast(dimensions), heel(hull.lines.OnDeck(dimensions.station)) {}

    // `height` counts from the water, not from the deck, and the rake is the shift ahead per metre
    // climbed: a rake of -0.1 puts a point 10 above the heel 1 further aft.
    Vec3 At(float height) const { return heel + Vec3(0, mast.rake, 1) * (height - heel.z); }
    Vec3 Truck() const { return At(mast.height); }

    // The head of each mast that it is built of: lower mast, topmast, topgallant mast.
    Vec3 Head(int tier) const {
        // The row goes by the number of sails, which must be 1 to 3, and `tier` must be lower than
        // it. Shares count from the heel: with the heel at 3 and the truck at 23, the second head
        // of two is at 3 + 0.93 * 20 = 21.6.
        constexpr float usual[3][3] = {{0.88f}, {0.56f, 0.93f}, {0.46f, 0.77f, 0.95f}};
        const float share = tier == 0 && mast.lower > 0 ? mast.lower : usual[mast.sails - 1][tier];
        return At(Lerp(heel.z, mast.height, share));
    }

    void Build() {
        AddTrunk();
        AddShrouds();
        if (mast.rig == Rig::Lateen) AddLateen();
        if (mast.rig == Rig::Gaff) AddGaffSail();
        // Run for every rig: under a lateen or a gaff it starts at the second tier, so such a mast
        // with one sail gets nothing here.
        AddSquareSails();
        if (mast.rig != Rig::Lateen) AddPennant();
    }

    // Stays lead from each head forward to `anchor`(tier).
    void AddStays(const std::function<Vec3(int)>& anchor) {
        for (int tier = 0; tier < mast.sails; ++tier) {
            ship(mast.name + "_stay", Role::Mast).Rod(Head(tier), anchor(tier), 1.4f * RopeRadius);
        }
        // The lowest stay alone can be hit.
        ship.HitCapsule(mast.name + "_stay", Head(0), anchor(0), 0.08f);
    }

private:
    float Girth() const { return 0.1f + 0.0095f * mast.height; }
    std::string TrunkName() const {
        return mast.name == "bonaventure" ? "bonaventure_mast" : mast.name + "mast";
    }
    // Halves from the first top to the second: a mast of 30 has tops of 1.45 and 0.725.
    float TopRadius(int tier) const { return (0.045f * mast.height + 0.1f) / (tier + 1); }

    void AddTrunk() {
        Surface& trunk = ship(TrunkName(), Role::Mast);
        // The heel is sunk 0.2 into the deck, so that no gap shows where the planks slope.
        trunk.Spar(heel - Up * 0.2f, Head(0), Girth(), 0.68f * Girth(), 7)
            .Spar(Head(0), Truck(), 0.55f * Girth(), 0.06f);
        // A mast of one sail has no topmast but still gets a small top, at 0.4 of the radius.
        for (int tier = 0; tier < Max(mast.sails - 1, 1); ++tier) {
            const float radius = mast.sails > 1 ? TopRadius(tier) : 0.4f * TopRadius(tier);
            const float wall = Min(0.5f * radius + 0.2f, 0.75f);
            trunk.Turned(Head(tier), {{0.1f, -0.35f}, {0.8f * radius, 0}, {radius, wall}}, 10);
        }
        ship.HitCapsule(TrunkName(), heel, Truck(), 0.8f * Girth());
    }

    // Shrouds from `feet` up to `head` on the starboard side, with ratlines if men must climb them.
    static Surface Gang(Edge feet, Vec3 head, int count, bool climbed) {
        Surface gang;
        // `count` must be at least 2, because the feet are spread by dividing by one less.
        for (int shroud = 0; shroud < count; ++shroud)
            gang.Rod(feet.At(shroud / (count - 1.0f)), head, RopeRadius);
        // Ratlines leave out the feet and the head: a climb of 11.5 makes 10 steps and so 9
        // ratlines, strung between the first and the last shroud.
        const int rungs = climbed ? FloorToInt((head.z - feet.from.z) / RatlinePitch) : 0;
        for (int rung = 1; rung < rungs; ++rung) {
            const float up = static_cast<float>(rung) / rungs;
            gang.Rod(Lerp(feet.from, head, up), Lerp(feet.to, head, up), RatlineRadius);
        }
        return gang;
    }

    void AddShrouds() {
        const Lines& lines = ship.lines;
        const bool square = mast.rig == Rig::Square;
        // A square-rigged mast of 30 gets 4 shrouds, with feet from 0.3 to 3.3 abaft it.
        const int count = square ? Clamp(RoundToInt(mast.height / 7), 3, 5) : 3;
        const float level = lines.TopLevel(mast.station) + ship.design.rail;
        // A point `aft` metres behind the mast, held 0.3 off the planks at the rail of the highest
        // deck there. The lower limit of 0 stops a mast near the stern from setting its shrouds up
        // beyond the hull.
        const auto chain = [&](float aft) {
            return lines.Skin(Max(lines.Forward(mast.station, -aft), 0), level, 0.3f);
        };
        const Edge feet{chain(0.3f), chain(0.3f + 0.75f * count)};
        Surface gang = Gang(feet, Head(0) + Vec3(0.2f, 0, -0.3f), count, square);
        for (int tier = 1; tier < mast.sails; ++tier) {
            // The upper shrouds start from the rim of the top below, and of these the topmast's
            // alone have ratlines.
            const Vec3 rim = Head(tier - 1) + Starboard * (0.85f * TopRadius(tier - 1));
            gang.Add(Gang({rim + Ahead * 0.1f, rim - Ahead * 0.6f}, Head(tier), 2, tier == 1));
        }
        // A single backstay, set up behind the last shroud, for masts that have a second head to
        // lead it to.
        if (mast.sails > 1) gang.Rod(chain(1.2f + 0.75f * count), Head(1), RopeRadius);
        ship(mast.name + "_shrouds", Role::Mast).AddPair(gang);
        ship("channels", Role::DarkHull)
            .AddPair(Surface().Spar(feet.from - Starboard * 0.12f, feet.to - Starboard * 0.12f,
                                    0.2f, 0.2f, 4));
        for (const Vec3& foot : {feet.At(0.5f), ToPort(feet.At(0.5f))}) {
            ship.HitCapsule(mast.name + "_shrouds", foot, Head(0), 0.25f);
        }
    }

    // Each yard spreads the foot of the sail above it.
    void AddSquareSails() {
        constexpr std::array names = {"_sail", "_topsail", "_topgallant_sail"};
        const auto across = [](Vec3 middle, float span) {
            return Edge{middle - Starboard * (span / 2), middle + Starboard * (span / 2)};
        };
        const bool squareCourse = mast.rig == Rig::Square;
        const Vec3 clear = Ahead * (Girth() + 0.15f);
        // Where the lowest sail is a lateen or a gaff sail, the square ones above start from a
        // narrower spread, with the foot set just over the lower masthead.
        float span = squareCourse ? mast.span : 0.55f * mast.span;
        Edge foot = across(squareCourse ? At(heel.z + Headroom) + clear : Head(0) + clear + Up,
                           0.95f * span);
        for (int tier = squareCourse ? 0 : 1; tier < mast.sails; ++tier) {
            const Vec3 sling = Head(tier) + clear - Up * (tier == 0 ? 0.9f : 0.5f);
            // Upper yards shorten according to the height of their sail: a span of 16 below a sail
            // 8 high is multiplied by 0.35 + 0.45 * 8 / 16 = 0.575, giving 9.2.
            if (tier > 0)
                span *= Clamp(0.35f + 0.45f * (sling.z - foot.from.z) / span, 0.4f, 0.68f);
            const std::string name = mast.name + names[tier];
            const Edge head = across(sling, 0.92f * span);
            Sail sail{name, SailKind::Square, Head(tier), 0, tier};
            // The first square sail has no yard at its foot; those above are laced to the one that
            // the previous pass crossed.
            if (tier > (squareCourse ? 0 : 1)) sail.lacedFoot = {foot.from, foot.to};
            BendSail(ship, std::move(sail), head, foot);
            CrossYard(ship, name, across(sling, span));
            ship(name + "_yard", Role::Mast)
                .AddPair(Surface().Rod(head.to, Head(tier) + Up * 0.9f, RatlineRadius));
            // Hands the next pass its foot, just over this yard and a little shorter. The tiers
            // must therefore be built from the bottom up.
            foot = across(sling + Up * 0.25f, 0.88f * span);
        }
    }

    // The height of the highest deck under a point.
    float DeckUnder(float y) const {
        // Turns a distance along the hull back into a station, leaving out the rakes. Points
        // beyond either end take the deck at that end.
        return ship.lines.OnDeck(Clamp01(y / ship.design.length + 0.5f)).z;
    }

    void AddLateen() {
        constexpr float foreShare = 0.44f;  // Of the yard, ahead of the mast.
        const Vec3 sling = Head(0) + Vec3(Girth() + 0.1f, 0, -0.7f);
        const float foreArm = foreShare * mast.span;
        // The forward arm dips towards the deck, so the tack must clear both the deck at the mast
        // and the one further ahead, such as a forecastle.
        const float tackHeight = Max(heel.z, DeckUnder(sling.y + 0.7f * foreArm)) + 0.7f * Headroom;
        // The rise is the sine of the yard's slope. A forward arm of 13.2 that climbs 8 gives
        // 0.61, and the level part 0.8 follows, so `toPeak` has unit length. The clamp keeps the
        // yard neither flat nor steep.
        const float rise = Clamp((sling.z - tackHeight) / foreArm, 0.4f, 0.68f);
        const Vec3 toPeak(0, -std::sqrt(1 - rise * rise), rise);
        const Edge yard{sling - toPeak * foreArm, sling + toPeak * (mast.span - foreArm)};
        const float clewY = Lerp(sling.y, yard.to.y, 0.92f);
        const Vec3 clew(sling.x, clewY, DeckUnder(clewY) + Headroom);
        const std::string name = mast.name + "_lateen_sail";
        const Edge head{yard.At(0.02f), yard.At(0.98f)};
        // Head and foot start almost at the same point, which makes the sail a triangle.
        BendSail(ship, {name, SailKind::ForeAndAft, Head(0)}, head, {head.from - Up * 0.05f, clew});
        CrossYard(ship, name, yard);
    }

    void AddGaffSail() {
        const Vec3 behind = -Ahead * (Girth() + 0.05f);
        const Vec3 throat = Head(0) + behind - Up * 0.8f;
        const Vec3 tack = At(heel.z + 0.8f * Headroom) + behind;
        const Edge gaff{throat, throat + Vec3(0, -0.56f, 0.34f) * mast.span};
        // The after end of the boom takes its height from the deck under it, so it rises to clear
        // a raised deck aft.
        const Edge boom{
            tack, Vec3(0, tack.y - mast.span, DeckUnder(tack.y - mast.span) + 0.8f * Headroom)};
        const std::string name = mast.name + "_sail";
        BendSail(ship, {name, SailKind::ForeAndAft, Head(0)}, gaff, boom);
        CrossYard(ship, name, gaff);
        CrossYard(ship, name, boom);
    }

    void AddPennant() {
        const float length = 0.2f * mast.height;
        ship("pennants__flag", Role::Flag).Patch(8, 1, Starboard, [&](float fly, float down) {
            // Tapers towards the fly, while the swing and the droop below grow from zero at the
            // hoist, so the flag stays fast to the truck.
            const float breadth = Lerp(0.6f, 0.06f, fly);
            const Vec3 offset(0.3f * fly * std::sin(fly * 9), -fly * length,
                              -0.3f + (0.5f - down) * breadth - 0.4f * fly * fly);
            return Vertex{Truck() + offset, Vec2(fly, 1 - down)};
        });
    }

    Ship& ship;
    const Mast& mast;
    Vec3 heel;
};

// With no bowsprit this is the stem head, where the stays are then set up.
Edge AddBowsprit(Ship& ship) {
    const Design& design = ship.design;
    const Vec3 stemHead = ship.lines.Middle(1, ship.lines.TopLevel(1) + design.rail);
    // Both ends coincide, so At gives the stem head for whatever share a stay asks.
    if (design.bowsprit <= 0) return {stemHead, stemHead};
    // A jib brings the bowsprit down to half the usual angle.
    const float steeve = design.jib ? BowspritSteeve / 2 : BowspritSteeve;
    const Vec3 forward(0, std::cos(steeve), std::sin(steeve));
    const Edge bowsprit{stemHead - forward * 2.0f, stemHead + forward * design.bowsprit};
    const float girth = 0.1f + 0.018f * design.bowsprit;
    ship("bowsprit", Role::Mast).Spar(bowsprit.from, bowsprit.to, girth, 0.4f * girth);
    ship.HitCapsule("bowsprit", bowsprit.from, bowsprit.to, girth);
    return bowsprit;
}

void AddSpritsail(Ship& ship, Edge bowsprit) {
    const Vec3 sling = bowsprit.At(0.8f) - Up * 0.3f;
    const Vec3 arm = Starboard * (0.42f * ship.design.beam);
    // Half the height of the yard is the limit, so the foot stays above the water: a bowsprit of
    // 15 with its yard at 8 drops 4, not 6.
    const Vec3 drop = Up * Min(0.4f * ship.design.bowsprit, 0.5f * sling.z);
    BendSail(ship, {"spritsail", SailKind::Square, sling, 0, 1}, {sling - arm, sling + arm},
             {sling - arm - drop, sling + arm - drop});
    CrossYard(ship, "spritsail", {sling - arm * 1.08f, sling + arm * 1.08f});
}

void AddJib(Ship& ship, Edge stay) {
    // Leaves the ends of the stay bare; the clew is then set low, most of the way back to the
    // foremast.
    const Edge luff{stay.At(0.03f), stay.At(0.9f)};
    const Vec3 clew(0, Lerp(stay.from.y, stay.to.y, 0.82f), stay.from.z + 0.3f);
    BendSail(ship, {"jib_sail", SailKind::Headsail, luff.from}, luff,
             {luff.from - Up * 0.05f, clew});
}

}  // namespace

void BuildRig(Ship& ship) {
    const Edge bowsprit = AddBowsprit(ship);
    std::vector<SteppedMast> masts;
    // Masts must be listed from the bow aft, because the stays of each lead to the one listed
    // before it.
    for (const Mast& mast : ship.design.masts) {
        masts.emplace_back(ship, mast).Build();
        if (mast.rig == Rig::Lateen) continue;  // A stay would foul her yard.
        masts.back().AddStays([&](int tier) {
            // The foremast has no mast ahead, so its stays go to the bowsprit: the lower stay of a
            // square rig part of the way out, the others to its end.
            if (masts.size() == 1)
                return bowsprit.At(tier == 0 && mast.rig == Rig::Square ? 0.55f : 1);
            // The lower stay comes down to 0.45 of the height of the head in front, the upper ones
            // to that head itself. A lateen mast is skipped for stays but still counts as the mast
            // ahead.
            const SteppedMast& ahead = masts[masts.size() - 2];
            return tier == 0 ? ahead.At(ahead.Head(0).z * 0.45f) : ahead.Head(0);
        });
    }
    if (ship.design.spritsail) AddSpritsail(ship, bowsprit);
    // The jib hangs on a line to the first mast in the list, so a design with a jib needs at least
    // one mast.
    if (ship.design.jib) AddJib(ship, {bowsprit.to, masts.front().Head(0)});
}

}  // namespace Korvane::Shipwright
