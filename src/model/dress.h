// What a captain wears ashore, which decides the ports that let him in.
#pragma once

namespace Korvane {

enum class Dress { EuropeanFormal, EuropeanCasual, Eastern };

}  // namespace Korvane
