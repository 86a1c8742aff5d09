// The caravans page and the card of one caravan. They are made, manned and sent out in the caravan
// manager, a window of the game screen that brings the player back here.
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/person.h"
#include "model/ship.h"
#include "online/remote.h"
#include "simulation/player/caravan.h"
#include "stage/hub_windows.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/icons.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

namespace Korvane::Hub {
namespace {

constexpr Color ArmadaEdge{0.9f, 0.75f, 0.3f, 0.95f};
constexpr Color PendingEdge{1, 0.72f, 0.4f, 0.95f};

// Who commands ship `s` of a caravan, as the roster has him.
std::optional<RosterCapRow> CaptainOfCaravanShip(int caravan, int s) {
    // The id joins the caravan's index and the ship's, both from zero: the first ship of the third
    // caravan is "j2_0". The result is empty when the roster has no such row.
    return RosterRow(Format("j{0}_{1}", caravan, s));
}

}  // namespace

// Opens the manager for one caravan, or its list when no id is given. The check for a connected
// handler and the call below must pick the same signal. The first callback captures by reference,
// so it is valid just while this call lasts; the second captures nothing and leads back to the
// caravans tab.
void OpenCarMgr(std::optional<std::string> caravanId) {
    const bool there = caravanId ? OpenCaravanMgr.Connected() : OpenCaravanList.Connected();
    HandOver(
        there,
        [&](Back back) {
            if (caravanId) return OpenCaravanMgr(*caravanId, std::move(back));
            OpenCaravanList(std::move(back));
        },
        [] { OpenInfoNow(TabCaravans, -1, false); });
}

void ITabCaravans(const Rect& body) {
    std::vector<ICardE> cards;
    // Offline the caravans are at hand at once; online they are shown after they have arrived, and
    // until then a notice takes the place of both cards.
    if (!Remote::On || CarsGot()) {
        const Captain& me = P();
        // The cap below is worked out from the rounded-down value, so 99.7 counts as 99 and the
        // fleets allowed agree with the Leadership printed on the card.
        const int lead = FloorToInt(Remote::LeadPts(me));
        const int armada = Remote::ArmadaNow(GameUI::Sim(), me);
        cards.push_back(E(Format("Admiral Armada: {0}/{1} fleets", armada, ArmadaCap(float(lead))),
                          Format("Leadership {0} · 90 → 2, 100 → 3, 110 → 4 fleets", lead), nullptr,
                          {}, armada >= 2 ? std::optional(ArmadaEdge) : std::nullopt));
        const auto caravans = MyCaravans();
        // A caravan counts as waiting when it has a pending text. One or more adds the number to
        // the card and colours its edge.
        const int pending = int(std::ranges::count_if(
            caravans, [](const CaptainPtr& caravan) { return !CarPendText(*caravan).empty(); }));
        cards.push_back(E(
            "Caravan Manager",
            Counted(int(caravans.size()), "caravan") +
                (pending >= 1 ? Format(" · waiting for the capital: {0}", pending) : "") +
                "\nCreate, equip and command your caravans",
            nullptr, [] { OpenCarMgr(std::nullopt); },
            pending >= 1 ? std::optional(PendingEdge) : std::nullopt));
    } else {
        cards.push_back(E("Not available online yet", "The server does not send your caravans yet",
                          nullptr, {}, iWarn));
    }
    IPage(body, "Your trade caravans", cards);
}

// `id` is the caravan's index as text. It finds the caravan and, as a number, forms the roster ids
// of its captains, so both must refer to the same list.
void ICardCaravan(const Rect& body, std::string_view id) {
    const CaptainPtr caravan = CarOf(id);
    if (!caravan) return IEmptyNote(body, "No such caravan.");
    const int k = TryParseInt(id).value_or(0);
    std::vector<ICardE> cards;
    // The manager is opened by the caravan's own id, copied into the tap, and not by its index on
    // this page.
    cards.push_back(E("Caravan Manager",
                      "Ships, captains, role, gold and orders\nTap: manage this caravan", nullptr,
                      [carId = caravan->id] { OpenCarMgr(carId); }));
    // Each ship gives one card: its captain's if the roster has him, otherwise the ship's own with
    // a warning edge. A captain without a person record gets a portrait seeded from his name. The
    // tap on a bare ship copies the pointer, as the loop's reference ends with the loop.
    for (int s = 0; s < int(caravan->ships.size()); ++s) {
        const ShipPtr& ship = caravan->ships[size_t(s)];
        if (const auto captain = CaptainOfCaravanShip(k, s)) {
            cards.push_back(
                E(captain->name,
                  (s == 0 ? "Flagship Captain of " : "Captain of ") + ship->name +
                      "\nTap: Captain Overview",
                  captain->p ? PortraitOfPerson(*captain->p) : Portrait(Seed(captain->name), false),
                  [id = captain->id] { OpenW(W::CapOv, id); }));
        } else {
            cards.push_back(E(
                ship->name, "No captain\nTap: Ship Characteristics", ShipTex(*ship),
                [ship] { OpenSpecsOf(ship, false); }, iWarn));
        }
    }
    // A role outside the table reads "Trade"; the cast turns a negative value into a huge one, so
    // the one comparison covers both ends.
    const size_t role = size_t(caravan->carRole);
    IPage(body,
          Counted(int(caravan->ships.size()), "ship") + " · " +
              std::string(role < CarRoleNames.size() ? CarRoleNames[role] : "Trade") + " · " +
              LocOf(*caravan),
          cards);
}

}  // namespace Korvane::Hub
