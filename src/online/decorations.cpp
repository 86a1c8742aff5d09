/*
 * Remembers how ships were decorated, in the preferences, and puts that back on ships that arrive
 * bare; it also sends changes of decoration and skin to the server. ConnectDecorations ties
 * DecoRemember and DecoRestore to the link's events. Both load the whole store afresh, and
 * DecoRemember writes it back whole, so no copy is held between calls.
 */
#include "online/decorations.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/platform/preferences.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "online/switches.h"

#include <algorithm>

namespace Korvane::Remote {
namespace {

using Store = OrderedMap<std::string, Wire::DecoRecord>;  // oldest first

constexpr size_t MostShips = 60;

std::string PreferenceKey() {
    // Slots, and online and offline play, have separate stores: slot 2 online gives
    // "ship_deco_v1_s2_net". A negative slot counts as 0.
    return Format("ship_deco_v1_s{0}_{1}", Max(Connection().slots.PickedSlot, 0),
                  On ? "net" : "off");
}

// A line to a ship: its key and its texts, between tabs. Older lines have no skin.
Store Load() {
    constexpr size_t LeastFields = 7;
    const std::string text = Preferences::GetString(PreferenceKey());
    Store store;
    for (const std::string_view line : Split(text, '\n')) {
        const Wire::Fields fields(line, '\t');
        // The key and six texts are the least a line may hold; shorter lines and those without a
        // key are skipped.
        if (fields.size() < LeastFields || fields[0].empty()) continue;
        Wire::DecoRecord& record = store[fields.Text(0)];
        for (size_t i = 0; i < record.size(); ++i) {
            record[i] = fields[i + 1];
        }
    }
    return store;
}

void Save(const Store& store) {
    Preferences::SetString(PreferenceKey(), Join(store, "\n", [](const auto& entry) {
                               return entry.first + '\t' +
                                      Join(entry.second, "\t", Wire::CleanDeco);
                           }));
    Preferences::Save();
}

}  // namespace

std::string DecoKey(const Ship& ship) {
    // Tabs part the fields and line breaks the records, so neither may occur in a key. Ships of
    // the same name and class share one record.
    return Replace(Replace(ship.name + '|' + ship.cls, "\t", " "), "\n", " ");
}

void DecoRemember(const Ship& ship) {
    if (!DecoKeep) return;
    Store store = Load();
    const std::string key = DecoKey(ship);
    // An unchanged record ends here, which spares writing the preferences.
    if (ValueOr(store, key) == Wire::DecoOf(ship)) return;
    if (Wire::DecoEmpty(ship)) {
        // A bare ship is forgotten rather than stored, or an emptied decoration would come back
        // from the old record.
        store.erase(key);
    } else {
        store[key] = Wire::DecoOf(ship);
    }
    // At most one record goes per call: the 61st pushes out the oldest, unless that is the ship
    // just stored.
    if (store.size() > MostShips && store.begin()->first != key) store.erase(store.begin());
    Save(store);
}

void DecoRestore(Captain& captain) {
    if (!DecoKeep) return;
    const Store store = Load();
    for (const ShipPtr& ship : captain.ships) {
        const Wire::DecoRecord* record = Find(store, DecoKey(*ship));
        // Only a bare ship is filled, so decorations that it already carries win over remembered
        // ones.
        if (record && Wire::DecoEmpty(*ship)) Wire::DecoSet(*ship, *record);
    }
}

void SendDeco(int index, const Ship& ship) {
    // Nothing is sent offline or for a negative index.
    if (On && index >= 0) Send(Wire::Decorate{index, Wire::DecoOf(ship)});
}

void SendSkin(int index, std::string_view skinId) {
    if (On && index >= 0) Send(Wire::ShipSkin{index, Wire::CleanDeco(skinId)});
}

void ConnectDecorations(RemoteWorld& link) {
    link.events.restoreDecorations.Connect(DecoRestore);
    link.events.decorated.Connect(DecoRemember);
}

}  // namespace Korvane::Remote
