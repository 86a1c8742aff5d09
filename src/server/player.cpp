/*
 * Keeps a player's fog of war and holds back lines that would tell him nothing new. The fog's grid
 * and its encoded text go together: a change to the grid clears or replaces the text, and Encoded
 * makes it again when asked.
 */
#include "server/player.h"

#include "navigation/chart.h"
#include "navigation/seat.h"

namespace Korvane::Server {

void PlayerFog::Look(Vec2 position, float radius) {
    constexpr float LeastMove = 15;
    // Measured from the last look that counted, not the last call, so many small moves add up.
    if (lookedFrom && Distance(*lookedFrom, position) <= LeastMove) return;
    lookedFrom = position;
    if (grid.Reveal(position, radius)) encoded.clear();
}

void PlayerFog::ChartKnownPorts(const Seat& seat) {
    constexpr float ChartedRadius = 350;
    for (const PortData& port : seat.chart->ports.All()) {
        if (seat.View(port).known) grid.Reveal(port.Dock(), ChartedRadius);
    }
    encoded.clear();
}

const std::string& PlayerFog::Encoded() {
    if (encoded.empty()) encoded = grid.Encode();
    return encoded;
}

void PlayerFog::Decode(std::string_view text) {
    grid = text.empty() ? FogGrid() : FogGrid::Decode(text);
    encoded = text;
}

void Player::SendIfChanged(std::string_view key, const std::string& line) {
    if (!client) return;
    // The map keeps only the view, so the key's characters must outlive the client. A new key
    // starts with an empty line, so an empty first line is not sent.
    std::string& last = client->lastLines[key];
    if (last == line) return;
    last = line;
    client->send(line);
}

void Player::MarkChanged() {
    unsaved = true;
    if (client) client->stateDue = 0;
}

}  // namespace Korvane::Server
