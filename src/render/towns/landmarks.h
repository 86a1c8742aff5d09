// The landmarks of a port town, each of about one cell in the frame and colours of port_city.h:
// its place of worship in the culture's form, a cathedral, a chapel, a castle, a watch tower on the
// shore and a warehouse. None of them depends on a seed or the grade.
#pragma once

#include "render/towns/brush.h"
#include "render/towns/city_style.h"

namespace Korvane::PortCity {

// Its form follows the palette's tower kind: two front towers (0 and any unknown kind), a spire
// (1), a domed mosque (2), a pagoda (3), a temple of onion domes (4) or a campanile (5).
void Church(Br& b, const CityStyle& st);
// The church with a domed crossing and transepts, where its form allows.
void Cathedral(Br& b, const CityStyle& st);
void Chapel(Br& b, const CityStyle& st);
void Castle(Br& b, const CityStyle& st);
void ShoreTower(Br& b, const CityStyle& st);
void Warehouse(Br& b, const CityStyle& st);

}  // namespace Korvane::PortCity
