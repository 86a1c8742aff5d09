// Ships' decorations as this device remembers them, for each captain slot, so that they outlive a
// restart and a server that forgets them. A ship is known by its name and class.
// Wire::DecoOf, DecoSet and DecoEmpty (protocol/fleet_lines.h) read and write a ship's own.
#pragma once

#include "model/fwd.h"

#include <string>
#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace Remote {

std::string DecoKey(const Ship& ship);

// Remembering a plain ship forgets it.
void DecoRemember(const Ship& ship);
// Only ships without any decoration are touched.
void DecoRestore(Captain& captain);

// Tell the server of the ship at that place in the fleet. They do nothing unless online.
void SendDeco(int index, const Ship& ship);
void SendSkin(int index, std::string_view skinId);

void ConnectDecorations(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
