#include "online/weather_feed.h"

#include "core/log.h"
#include "navigation/sea.h"
#include "online/remote_world.h"
#include "online/switches.h"
#include "protocol/weather_lines.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane::Remote {
namespace {

std::optional<Vec2> PlayerPosition() {
    if (!WorldSim::I || !WorldSim::I->Player) return std::nullopt;
    return WorldSim::I->Player->pos;
}

std::optional<WeatherNet::Berth> PlayerBerth() {
    if (!WeatherOn || !WorldSim::I || !WorldSim::I->Player) return std::nullopt;
    const Captain& player = *WorldSim::I->Player;
    const PortData* port = Port(*WorldSim::I, player.dockedPort);
    if (!port) return std::nullopt;
    return WeatherNet::Berth{port->id, port->Dock(), Sea::Capacity(Sea::FleetRating(player))};
}

// The empty list is turned away first, since min_element would return the end iterator, which must
// not be read. Of two ports equally far away, the earlier in the list wins.
std::string NearestPort(Vec2 point) {
    if (!WorldSim::I || WorldSim::I->ports.empty()) return {};
    const auto distance = [&](const PortData& port) { return Dist(point, port.Dock()); };
    return std::ranges::min_element(WorldSim::I->ports, {}, distance)->name;
}

void ApplyTiles(const Wire::WeatherTiles& line) {
    WeatherNet::ApplyWxt(line.step, line.tiles);
}

// A grid that does not read costs the player only some clouds, so it is merely logged.
template <class Record, class Apply>
void OnGridMessage(Dispatcher& dispatcher, Apply apply) {
    // The bar belongs to the prefix, so a longer key that merely begins with this one does not
    // match. The handler returns true even when the weather is off, the grid reads as none or a
    // ParseError was logged.
    dispatcher.OnPrefix(std::string(Record::Key) + '|', [apply](std::string_view message) {
        try {
            const auto grid = WeatherOn ? Wire::Read<Record>(message) : std::nullopt;
            if (grid) apply(*grid);
        } catch (const ParseError& error) {
            Log::Warn("[Weather] bad {0} line: {1}", Record::Key, error.what());
        }
        return true;
    });
}

}  // namespace

void ConnectWeather(RemoteWorld& link) {
    WeatherNet::PlayerPosition.Connect(PlayerPosition);
    WeatherNet::PlayerBerth.Connect(PlayerBerth);
    WeatherNet::NearestPort.Connect(NearestPort);

    Dispatcher& dispatcher = link.dispatcher;
    OnGridMessage<Wire::WeatherTiles>(dispatcher, ApplyTiles);
    OnGridMessage<Wire::WeatherBlock>(dispatcher, WeatherNet::ApplyWx);
    dispatcher.OnLine<Wire::WeatherTiles>(ApplyTiles, WeatherOn);
    dispatcher.OnLine<Wire::LocalWeather>(WeatherNet::ApplyWl, WeatherOn);
    dispatcher.OnLine<Wire::StormWarning>(WeatherNet::ApplySwn, WeatherOn);
    dispatcher.OnLine<Wire::Storms>(
        [](Wire::Storms line) { WeatherNet::ApplySt(std::move(line.storms)); }, WeatherOn);
    dispatcher.OnLacking(Wire::StormWarning::Key, [] {
        if (WeatherOn) WeatherNet::ClearSwn();
    });
    link.events.sessionReset.Connect(WeatherNet::Reset);
}

}  // namespace Korvane::Remote
