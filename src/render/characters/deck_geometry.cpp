/*
 * Turns a ship's part boxes and description text into the places where her crew may stand, then
 * shares those places out. BuildGeo first gathers helm, masts, decks and gunports, then runs the
 * placing functions, which ask Floor or Flat for the deck's height and half-width at a point along
 * the keel. The captain goes first, because TryAdd keeps later stations clear of his two places.
 * PickSlots works on the finished Geo and takes slots from the front of each list, so the order in
 * which a list is filled is its order of importance.
 */
#include "render/characters/deck_geometry.h"

#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"
#include "render/ships/ship_parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <span>

namespace Korvane::Deckhands {
namespace {

// A rail slot: clamped to the usable half-width on that side.
constexpr float Rail = 1000;
// The captain's shoulders stand this high over the floor.
constexpr float ShoulderM = 1.44f;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The part's own name: without "ship_<model>_", cut at "__", in lower case.
std::string PartName(std::string_view node, std::string_view model) {
    // The prefix is matched before lowering, so its case must agree with the node's. With model
    // "sloop", "ship_sloop_Mainmast__2" becomes "mainmast".
    const std::string prefix = "ship_" + std::string(model) + "_";
    if (node.starts_with(prefix)) node.remove_prefix(prefix.size());
    if (const size_t cut = node.find("__"); cut != std::string_view::npos)
        node = node.substr(0, cut);
    return Lower(node);
}

// Adds nothing and returns false where the floor is missing or stepped, where under 0.15 m of
// half-width is left after the margin, or where the captain stands. The placing functions ignore
// the result, so a cramped ship simply gets shorter lists.
bool TryAdd(const Geo& g, std::vector<Slot>& list, float x, float y, float yaw, Pose pose, int sub,
            float margin) {
    float h = 0, w = 0;
    if (!g.Flat(y, h, w)) return false;
    const float m = w - margin;
    if (m < 0.15f) return false;
    // With w = 2.5 and a margin of 0.45, a Rail slot asked for at x = 1000 lands at 2.05. The
    // captain tests below use this clamped x, not the one asked for.
    const float xc = Clamp(x, -m, m);
    const bool atWheel =
        std::abs(xc - g.capExt.p.x) < 0.75f && y > g.capExt.p.y - 0.3f && y < g.capExt.p.y + 4.5f;
    const bool besideIt = std::abs(xc - g.capHelm.p.x) < 0.6f && std::abs(y - g.capHelm.p.y) < 0.8f;
    if (atWheel || besideIt) return false;
    list.push_back({Vec3(xc, y, h), yaw, pose, static_cast<std::uint8_t>(sub)});
    return true;
}

// None when the description cannot be read.
std::vector<PortJ> GunportsOf(std::string_view description) {
    try {
        return ShipParts::Parse(description).gunports;
    } catch (const ParseError&) {
        return {};
    }
}

// Stands the captain aft of the wheel or tiller, or 15% along the main deck when there is no helm.
// If no floor lies there he moves level with the helm, and failing that gets a made-up floor 1 m
// under its centre, since Floor has zeroed both outputs.
void PlaceCaptain(Geo& g, float& height, float& w) {
    const float a = g.helm ? g.helmC.y : g.y0 + 0.15f * (g.y1 - g.y0);
    float y = !g.helm ? a : g.tiller ? a - 0.45f : a - g.helmE.y - 0.4f;
    if (!g.Floor(y, height, w)) {
        y = a;
        if (!g.Floor(a, height, w)) {
            height = g.helm ? g.helmC.z - 1 : 0;
            w = 1;
        }
    }
    float x = g.helm ? g.helmC.x : 0;
    // Beside a tiller he shifts up to 0.35 m to starboard but stays 0.3 m inside the edge: a
    // half-width of 0.5 allows only 0.2.
    if (g.helm && g.tiller) x += std::min(std::max(w - 0.3f, 0.0f), 0.35f);
    g.capExt = {Vec3(x, y, height), 0, PCap, 0};

    float reach = 0.4f, dz = 1.05f;
    if (g.helm) {
        dz = g.helmC.z - height;
        if (g.tiller) {
            reach = 0.35f;
            dz = std::max(dz, 0.75f);
        } else {
            reach = g.helmC.y - g.helmE.y - y;
            dz += 0.05f;
        }
    }
    // The angle is measured from an arm hanging straight down. The defaults, reach 0.4 and dz
    // 1.05, give atan2(0.4, 0.39), about 46 degrees. The 0.05 floors matter when he stands level
    // with the wheel, where reach is negative, or when the grip is above his shoulders.
    g.gripPitch =
        Clamp(Degrees(std::atan2(std::max(reach, 0.05f), std::max(ShoulderM - dz, 0.05f))), 20.0f,
              110.0f);

    // The place aside clears the wheel's half-width but stops 0.35 m short of the edge. With a
    // centred wheel of half-width 0.5 on a deck of half-width 1, the 0.8 wanted becomes 0.65. On a
    // very narrow deck it is still 0.3 m from his place at the helm.
    float side = HelmSideM;
    if (g.helm && !g.tiller) side = std::max(side, g.helmE.x + HelmWheelClearM);
    const float x0 = g.helm ? g.helmC.x : 0;
    const float x2 = std::min(x0 + side, std::max(x + 0.3f, w - 0.35f));
    g.capHelm = {Vec3(x2, y, height), 12, PCap, 0};
}

void PlaceLookout(Geo& g) {
    float y = g.y1 - 1.6f;
    for (const Deck& d : g.decks) {
        if (!d.inner && (d.name == "forecastle" || d.name == "bow_platform")) {
            y = std::max(d.y0 + 0.4f, d.y1 - 0.9f);
            break;
        }
    }
    // Steps aft 0.3 m at a time, at most 3.3 m in all, until the floor is flat and wide enough. If
    // that fails haveLook stays false, and PickSlots and Enclose pass over the look-out.
    for (int attempt = 0; attempt < 12; ++attempt, y -= 0.3f) {
        float h = 0, w = 0;
        if (g.Flat(y, h, w) && w >= 0.4f) {
            g.look = {Vec3(0, y, h), 0, PLook, 0};
            g.haveLook = true;
            return;
        }
    }
}

void PlaceMastHands(Geo& g) {
    struct Pass {
        float x;  // from the mast, or a rail
        bool rail;
        float y, yaw;
        Pose pose;
        int sub;
        float margin;
    };
    // The first two stand either side of the mast and face it, the next two are at the rails, and
    // the last is astern of it facing the bow.
    static constexpr Pass Passes[] = {
        {0.75f, false, -0.15f, -90, PHaul, 0, 0.3f}, {-0.75f, false, -0.15f, 90, PHaul, 0, 0.3f},
        {Rail, true, 0.5f, 90, PShroud, 0, 0.45f},   {-Rail, true, 0.5f, -90, PShroud, 0, 0.45f},
        {0, false, -1.1f, 0, PHaul, 1, 0.3f},
    };
    // Passes are the outer loop, so the list holds the first place at each mast before the second
    // at any. A small crew is thus spread over the masts.
    for (const Pass& pass : Passes) {
        for (const Vec2& m : g.masts) {
            TryAdd(g, g.mast, pass.rail ? pass.x : m.x + pass.x, m.y + pass.y, pass.yaw, pass.pose,
                   pass.sub, pass.margin);
        }
    }
}

// Ports on the same side less than 1 m apart along the keel count as one, so guns stacked on
// several decks give one station. A port with no named side goes by the sign of its x.
void PlaceGuns(Geo& g, const std::vector<PortJ>& ports) {
    std::vector<float> star, port;
    auto addTo = [](std::vector<float>& list, float y) {
        if (std::ranges::none_of(list, [y](float v) { return std::abs(v - y) < 1; }))
            list.push_back(y);
    };
    for (const PortJ& gp : ports) {
        if (gp.pos.size() < 2) continue;
        const bool starboard = gp.side == "starboard" || (gp.side != "port" && gp.pos[0] > 0);
        addTo(starboard ? star : port, gp.pos[1]);
    }
    if (star.empty() && port.empty()) {
        // Without gunports, stations are spaced 2 m apart from midships. A 10 m deck gives offsets
        // 0, 2 and -2 on each side, as the loop ends at 3.5.
        for (float a = 0; a < (g.y1 - g.y0) / 2 - 1.5f; a += 2) {
            star.push_back(g.midY + a);
            port.push_back(g.midY + a);
            if (a > 0) {
                star.push_back(g.midY - a);
                port.push_back(g.midY - a);
            }
        }
    }
    auto nearestFirst = [&g](float a, float b) {
        return std::abs(a - g.midY) < std::abs(b - g.midY);
    };
    std::ranges::stable_sort(star, nearestFirst);
    std::ranges::stable_sort(port, nearestFirst);
    // Starboard and port take turns, working outward from midships, so a short crew mans both
    // sides evenly. The variants are crossed, so the two sides differ at the same k.
    for (int k = 0; k < std::max(Count(star), Count(port)); ++k) {
        if (k < Count(star)) TryAdd(g, g.guns, Rail, star[k] + 0.55f, 90, PGun, k % 2, 0.55f);
        if (k < Count(port)) TryAdd(g, g.guns, -Rail, port[k] + 0.55f, -90, PGun, 1 - k % 2, 0.55f);
    }
}

void PlaceBoarders(Geo& g) {
    for (int j = 1; j <= 40 && Count(g.board) <= 27; ++j) {
        const int q = j / 2;
        // Works outward from midships: j = 1, 2, 3 give offsets 0, -0.85 and +0.85. The count is
        // tested only before each pair, so the list can run past 28 by one.
        const float y = j % 2 == 1 ? g.midY + q * 0.85f : g.midY - q * 0.85f;
        if (y < g.y0 + 1 || y > g.y1 - 1) continue;
        TryAdd(g, g.board, Rail, y, 90, PBoard, 0, 0.38f);
        TryAdd(g, g.board, -Rail, y, -90, PBoard, 0, 0.38f);
    }
}

void PlaceBraces(Geo& g) {
    for (const float o : {-1.4f, 1.3f, -2.7f}) {
        for (const Vec2& m : g.masts) {
            // Heading 55 looks outboard and forward, 125 outboard and aft, so hands astern of the
            // mast and ahead of it both turn towards it. The factor s mirrors this to port.
            for (const float s : {1.0f, -1.0f})
                TryAdd(g, g.brace, s * Rail, m.y + o, s * (o < 0 ? 55 : 125), PBrace, 0, 0.4f);
        }
    }
    for (const float s : {1.0f, -1.0f}) {
        TryAdd(g, g.brace, s * Rail, g.y0 + 1.5f, 55 * s, PBrace, 1, 0.4f);
        TryAdd(g, g.brace, s * Rail, g.y1 - 1.5f, 125 * s, PBrace, 1, 0.4f);
        if (g.masts.empty()) {
            TryAdd(g, g.brace, s * Rail, g.midY - 1.5f, 55 * s, PBrace, 0, 0.4f);
            TryAdd(g, g.brace, s * Rail, g.midY + 1.5f, 125 * s, PBrace, 0, 0.4f);
        }
    }
}

void PlacePumpAndLashings(Geo& g) {
    const float m0 = g.masts.empty() ? g.midY : g.masts.front().y;
    TryAdd(g, g.pump, 0.5f, m0 - 1.7f, -90, PPump, 0, 0.3f);
    TryAdd(g, g.pump, -0.5f, m0 - 1.7f, 90, PPump, 1, 0.3f);

    // Finds the nearest mast more than 1 m ahead of the first one. Masts at 0, 8 and -7 put the
    // lashings at 4, halfway to the one ahead; with none ahead they go 2.2 m forward.
    std::optional<float> next;
    for (const Vec2& m : g.masts) {
        if (m.y > m0 + 1 && (!next || m.y < *next)) next = m.y;
    }
    const float yl = next ? (m0 + *next) / 2 : m0 + 2.2f;
    TryAdd(g, g.lash, 0.55f, yl - 0.35f, -90, PLash, 0, 0.3f);
    TryAdd(g, g.lash, -0.55f, yl + 0.35f, 90, PLash, 1, 0.3f);
    if (m0 - 3.3f > g.y0 + 1.5f) {
        const float ya = m0 - 3.3f;
        TryAdd(g, g.lash, -0.55f, ya - 0.35f, 90, PLash, 0, 0.3f);
        TryAdd(g, g.lash, 0.55f, ya + 0.35f, -90, PLash, 1, 0.3f);
    }
}

// Room for a figure 3.6 m tall and 1.8 m around, at every place one may stand.
void Enclose(Geo& g) {
    g.bounds = Bounds{ToModel(g, g.capExt.p), ToModel(g, g.capExt.p)};
    auto around = [&g](const Slot& s) {
        const Vec3 q = ToModel(g, s.p);
        // Model z points down, so adding 0.5 reaches below the floor and subtracting 3.6 reaches
        // overhead.
        g.bounds.Include(q + Vec3(1.8f, 1.8f, 0.5f));
        g.bounds.Include(q - Vec3(1.8f, 1.8f, 3.6f));
    };
    around(g.capExt);
    around(g.capHelm);
    if (g.haveLook) around(g.look);
    for (const auto* list : {&g.mast, &g.guns, &g.board, &g.brace, &g.pump, &g.lash}) {
        for (const Slot& s : *list)
            around(s);
    }
}

}  // namespace

// The pointers lead into the vectors of `g`, so they hold only while `g` lives and its lists are
// not changed.
std::vector<const Slot*> PickSlots(const Geo& g, int need, Duty duty, bool storm,
                                   float boardShare) {
    std::vector<const Slot*> pick;
    // Compares squared distance in three dimensions, 0.36 being 0.6 squared, so people on
    // different levels may stand one above the other.
    auto free = [&pick](const Slot& s) {
        return std::ranges::none_of(pick, [&s](const Slot* p) {
            const Vec3 d = p->p - s.p;
            return glm::dot(d, d) < 0.36f;
        });
    };
    auto take = [&](const std::vector<Slot>& list, int cap) {
        int taken = 0;
        for (const Slot& s : list) {
            if (Count(pick) >= need || taken >= cap) break;
            if (free(s)) {
                pick.push_back(&s);
                ++taken;
            }
        }
    };
    // By turns from each kind of station, as the weather's pattern has it.
    auto stations = [&] {
        if (g.haveLook && Count(pick) < need && free(g.look)) pick.push_back(&g.look);
        enum { Masts = 1, Braces, Pump, Lashings };
        static constexpr std::uint8_t CalmPat[] = {Masts, Braces, Masts, Braces, Masts, Braces};
        static constexpr std::uint8_t StormPat[] = {Masts,  Pump,     Braces, Masts,  Pump,
                                                    Braces, Lashings, Masts,  Braces, Lashings};
        const std::span<const std::uint8_t> pattern =
            storm ? std::span<const std::uint8_t>(StormPat) : std::span(CalmPat);
        // The pattern's values index this array; entry 0 is null because the enum starts at 1. The
        // cursors in `next` carry on between rounds, and a slot refused once need not be tried
        // again, as `pick` only grows.
        const std::vector<Slot>* lists[] = {nullptr, &g.mast, &g.brace, &g.pump, &g.lash};
        int next[5] = {};
        auto one = [&](int kind) {
            const std::vector<Slot>& list = *lists[kind];
            while (next[kind] < Count(list)) {
                const Slot& s = list[next[kind]++];
                if (free(s)) {
                    pick.push_back(&s);
                    return true;
                }
            }
            return false;
        };
        while (Count(pick) < need) {
            bool any = false;
            for (const std::uint8_t kind : pattern) {
                if (Count(pick) >= need) break;
                // The call must come before `any`: the other way round, the first success in a
                // round would short-circuit the remaining kinds. A round that places nobody ends
                // the loop, which would otherwise never finish on a ship with too few slots.
                any = one(kind) || any;
            }
            if (!any) break;
        }
    };
    if (duty == Duty::Boarding) {
        // The share is rounded up: 10 sailors at 0.25 send 3 to the rails. Guns and stations come
        // next, and whoever is left goes back to the rails.
        take(g.board, CeilToInt(boardShare * static_cast<float>(need)));
        take(g.guns, 999);
        stations();
        take(g.board, 999);
    } else if (duty == Duty::Battle) {
        take(g.guns, 999);
        stations();
    } else {
        stations();
    }
    return pick;
}

// Expects lower case, as PartName gives. "foremast" counts, while "fore_mast" does not because of
// its underscore.
bool IsMast(std::string_view name) {
    if (name.ends_with("mast") && name.find('_') == std::string_view::npos) return true;
    return name.starts_with("bonaventure") && !Contains(name, "stay") && !Contains(name, "shroud");
}

int MastOrder(std::string_view name) {
    if (name == "mainmast") return 0;
    if (name == "foremast") return 1;
    if (name == "mizzenmast") return 2;
    return 3;
}

// Needs at least one point and ys in ascending order, both of which ParseDecks ensures. Beyond the
// ends the end values hold. Between heights 2 at y = 0 and 3 at y = 4, y = 1 gives 2.25.
void Geo::Interp(const Deck& d, float y, float& z, float& w) {
    const int n = Count(d.ys);
    if (n == 1 || y <= d.ys.front()) {
        z = d.zs.front();
        w = d.ws.front();
        return;
    }
    if (y >= d.ys.back()) {
        z = d.zs.back();
        w = d.ws.back();
        return;
    }
    int i = 1;
    while (i < n && d.ys[i] < y)
        ++i;
    const float span = d.ys[i] - d.ys[i - 1];
    const float t = span == 0 ? 0 : Clamp01((y - d.ys[i - 1]) / span);
    z = Lerp(d.zs[i - 1], d.zs[i], t);
    w = Lerp(d.ws[i - 1], d.ws[i], t);
}

// The fallback box counts only where no outer deck covers y, even if it is higher. On failure both
// outputs are set to 0.
bool Geo::Floor(float y, float& z, float& w) const {
    bool any = false;
    for (const Deck& d : decks) {
        if (d.inner || y < d.y0 - 0.02f || y > d.y1 + 0.02f) continue;
        float dz = 0, dw = 0;
        Interp(d, y, dz, dw);
        if (!any || dz > z) {
            z = dz;
            w = dw;
        }
        any = true;
    }
    if (any) return true;
    if (fb && y >= fbY0 && y <= fbY1) {
        z = fbZ;
        w = fbW;
        return true;
    }
    z = w = 0;
    return false;
}

// A change of up to 0.12 m over 0.3 m passes, so a gentle slope is still flat. The outputs may be
// written even when the answer is false.
bool Geo::Flat(float y, float& z, float& w) const {
    float za = 0, wa = 0, zb = 0, wb = 0;
    if (!Floor(y, z, w) || !Floor(y - 0.3f, za, wa) || !Floor(y + 0.3f, zb, wb)) return false;
    return std::abs(za - z) <= 0.12f && std::abs(zb - z) <= 0.12f;
}

void ParseDecks(std::string_view text, Geo& g) {
    const size_t key = text.find("\"decks\"");
    if (key == std::string_view::npos) return;
    const size_t open = text.find('[', key);
    if (open == std::string_view::npos) return;
    size_t close = std::string_view::npos;
    int depth = 0;
    // Finds the bracket that closes the list: the opening one makes the depth 1, and the inner
    // "yzw" lists go deeper and come back.
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') {
            ++depth;
        } else if (text[i] == ']') {
            if (depth == 1) {
                close = i;
                break;
            }
            --depth;
        }
    }
    if (close == std::string_view::npos) return;

    std::string body;
    // Stripping white space keeps the patterns simple, but also takes spaces out of deck names.
    for (const char c : text.substr(open, close - open + 1)) {
        if (!std::isspace(static_cast<unsigned char>(c))) body.push_back(c);
    }
    static const std::regex deckRx(R"re(\{"name":"([^"]*)"([^\[\]{}]*)"yzw":\[([^{}]*?)\]\})re");
    static const std::regex tripRx(R"re(\[([^\[\]]*)\])re");
    for (auto m = std::sregex_iterator(body.begin(), body.end(), deckRx);
         m != std::sregex_iterator(); ++m) {
        struct Point {
            float y, z, w;
        };
        std::vector<Point> points;
        // Kept in a named string because the regex iterator refers to its characters throughout
        // the loop.
        const std::string list = (*m)[3].str();
        for (auto t = std::sregex_iterator(list.begin(), list.end(), tripRx);
             t != std::sregex_iterator(); ++t) {
            const std::string triple = (*t)[1].str();
            const auto parts = Split(triple, ',');
            if (parts.size() < 3) continue;
            const auto y = TryParseFloat(parts[0]);
            const auto z = TryParseFloat(parts[1]);
            const auto w = TryParseFloat(parts[2]);
            if (y && z && w) points.push_back({*y, *z, *w});
        }
        // A deck without a readable point is dropped, since Interp reads the front of each list
        // unchecked.
        if (points.empty()) continue;
        std::ranges::stable_sort(points, {}, &Point::y);
        Deck d{.name = (*m)[1].str(), .inner = Contains((*m)[2].str(), "\"internal\":true")};
        for (const Point& p : points) {
            d.ys.push_back(p.y);
            d.zs.push_back(p.z);
            d.ws.push_back(std::abs(p.w));
        }
        d.y0 = d.ys.front();
        d.y1 = d.ys.back();
        g.decks.push_back(std::move(d));
    }
}

// Expects a fresh `g`, as decks, masts and slots are appended. The early returns leave `ok` false.
void BuildGeo(const std::vector<PartBox>& parts, std::string_view model,
              const std::optional<std::string>& description, Geo& g) {
    std::optional<Bounds> helm, deckBox;
    std::optional<float> starX;
    std::multimap<int, Vec2> masts;  // by order; equal keys keep the scan's order
    for (const PartBox& part : parts) {
        const std::string pn = PartName(part.node, model);
        if (pn.starts_with("shipcrew")) continue;
        const Vec3 c = part.box.Center();
        if (!helm && Contains(pn, "helm_wheel")) {
            helm = part.box;
        } else {
            if (!starX && Contains(pn, "starboard") && std::abs(c.x) > 0.2f) starX = c.x;
            if (IsMast(pn)) {
                // The order weighs 1000 and the running count settles ties: a foremast found first
                // gets 1000, a mainmast found third gets 2 and still leads.
                masts.emplace(Count(masts) + 1000 * MastOrder(pn), Vec2(c.x, c.y));
            } else if (pn == "deck") {
                deckBox ? deckBox->Include(part.box) : void(deckBox = part.box);
            }
        }
    }
    // Settled only after the scan, as the starboard part may come after the masts and helm whose x
    // it flips.
    g.star = starX && *starX < 0 ? -1.0f : 1.0f;
    for (const auto& [order, m] : masts)
        g.masts.push_back({g.star * m.x, m.y});
    if (helm) {
        const Vec3 c = helm->Center(), e = helm->HalfSize();
        g.helm = true;
        g.helmC = {c.x * g.star, c.y, -c.z};
        g.helmE = e;
        // A wheel facing along the keel is both broad and tall; a half-extent under 0.15 m either
        // way marks a tiller.
        g.tiller = e.x < 0.15f || e.z < 0.15f;
    }

    std::vector<PortJ> gunports;
    if (description) {
        ParseDecks(*description, g);
        gunports = GunportsOf(*description);
    }
    if (deckBox) {
        const Vec3 c = deckBox->Center(), e = deckBox->HalfSize();
        g.fb = true;
        // With z down the top of the box is its least z: centre -1 and half-height 0.2 give a
        // floor 1.2 high.
        g.fbZ = -(c.z - e.z);
        g.fbW = 0.85f * std::max(std::abs(c.x - e.x), std::abs(c.x + e.x));
        g.fbY0 = c.y - e.y + 0.6f;
        g.fbY1 = c.y + e.y - 0.6f;
    }

    const Deck* main = nullptr;
    for (const Deck& d : g.decks) {
        if (!d.inner && d.name == "deck") {
            main = &d;
            break;
        }
    }
    if (!main) {
        for (const Deck& d : g.decks) {
            if (!d.inner && (!main || d.y1 - d.y0 > main->y1 - main->y0)) main = &d;
        }
    }
    if (main) {
        g.y0 = main->y0;
        g.y1 = main->y1;
    } else if (g.fb) {
        g.y0 = g.fbY0;
        g.y1 = g.fbY1;
    } else {
        return;
    }
    if (g.y1 - g.y0 < 2) return;
    g.midY = (g.y0 + g.y1) / 2;
    // A 20 m deck gives 0.52 * 19 = 9.88, so 10 sailors, and 11 with the captain.
    const int n = RoundToInt(FigsPerDeckM * std::max(0.0f, g.y1 - g.y0 - FigDeckOffM));
    g.maxFig = Clamp(n + 1, MinFigures, MaxFigures);

    float height = 0, w = 0;
    PlaceCaptain(g, height, w);
    PlaceLookout(g);
    PlaceMastHands(g);
    PlaceGuns(g, gunports);
    PlaceBoarders(g);
    PlaceBraces(g);
    PlacePumpAndLashings(g);
    Enclose(g);
    g.ok = true;
}

}  // namespace Korvane::Deckhands
